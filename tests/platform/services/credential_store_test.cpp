/*
 * Works on real files in a temporary folder: values saved by one store must be found by the next
 * one opened there, and the file must end up readable and writable by its owner alone. Get answers
 * an empty string for a key that is absent, which is how an erased value or an unreadable file
 * shows.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/services/CredentialStore.h"
#include "support/TempDir.h"

namespace {

using platform::CredentialStore;
using testing_support::TempDir;

TEST(CredentialStoreTest, KeepsValuesAcrossARunInAFileOnlyThePlayerCanRead) {
  TempDir dir;
  {
    auto store = CredentialStore::Open(dir.path());
    store->Set("token", "s3cret");
    store->Set("other", "x");
    store->Erase("other");
    ASSERT_TRUE(store->Save());
  }
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / CredentialStore::FILE_NAME).c_str(), &st), 0);
  // st_mode also carries the file type, so the mask leaves just the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto again = CredentialStore::Open(dir.path());
  EXPECT_EQ(again->Get("token"), "s3cret");
  EXPECT_EQ(again->Get("other"), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "credentials.json.tmp"));
}

TEST(CredentialStoreTest, AFileWithWiderRightsIsNarrowedWhenSaved) {
  TempDir dir;
  const auto path = dir.path() / CredentialStore::FILE_NAME;
  // The unnamed stream closes at the end of this statement, so the text is on disk before the mode
  // is changed and the store opened.
  std::ofstream(path) << R"({"token":"t"})";
  ::chmod(path.c_str(), 0644);
  auto store = CredentialStore::Open(dir.path());
  EXPECT_EQ(store->Get("token"), "t");
  ASSERT_TRUE(store->Save());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(CredentialStoreTest, AFileThatCannotBeReadCountsAsEmpty) {
  TempDir dir;
  // JSON cut off after the colon, so parsing fails.
  std::ofstream(dir.path() / CredentialStore::FILE_NAME) << "{\"token\":";
  auto store = CredentialStore::Open(dir.path());
  EXPECT_EQ(store->Get("token"), "");
  auto memory = CredentialStore::InMemory();
  memory->Set("a", "b");
  EXPECT_TRUE(memory->Save());
  EXPECT_EQ(memory->Get("a"), "b");
}

}  // namespace
