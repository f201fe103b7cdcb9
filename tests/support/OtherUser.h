#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

// Permission tests need a user that permissions apply to. Run as root (as
// CI does), they run their part as the unprivileged user "nobody"; run as
// anyone else, as that user.
class OtherUser {
 public:
  static constexpr unsigned kNobody = 65534;

  static bool IsRoot();
  // Runs fn in a child process under the other user and returns what it
  // returned (by convention empty when every check held), or a line on why
  // the child failed.
  static std::string Run(const std::function<std::string()>& fn);
  // A prefix for a shell command that runs it as the other user; empty
  // when not root.
  static std::string CommandPrefix();

  // Makes path (a folder or file) belong to the other user, so that it can
  // write there; does nothing when not root.
  static void GiveTo(const std::filesystem::path& path);
  // Makes a file or folder the other user cannot read (mode 0600 owned by
  // root, or 0000 when not root), only read (0644 by root, 0444), or, for a
  // folder, only enter and read (0755 by root, 0555).
  static void MakeUnreadable(const std::filesystem::path& path);
  static void MakeReadOnly(const std::filesystem::path& path);
  // Lets the other user reach everything below path's parents.
  static void OpenUp(const std::filesystem::path& dir);
};

}  // namespace testing_support
