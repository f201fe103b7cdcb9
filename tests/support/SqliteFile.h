#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Direct access to a store file, as another program (or a damaging one)
// would have it: the store's own code is not used.
class SqliteFile {
 public:
  // Runs statements; returns SQLite's error text, empty on success.
  static std::string Exec(const std::filesystem::path& file, const std::string& sql);
  // One line per row, the columns joined by '|'; errors come back as
  // "error: ...".
  static std::string Query(const std::filesystem::path& file, const std::string& sql);
};

}  // namespace testing_support
