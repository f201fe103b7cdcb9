/*
 * Creates a uniquely named folder under the system's temp directory and deletes it with its
 * contents when the object goes. The destructor uses the error_code overloads for its file
 * operations, so a failed cleanup does not throw.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brimvale-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern itself, which is why the buffer is
  // writable and is then kept as the path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may have taken write permission away; give it back so removal works.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Only directories matter, since removing a file needs write permission on its folder. The
    // change comes before the iterator steps into that directory.
    if (it->is_directory(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
