/*
 * These tests drive SettingsStore through a real SQLite file: values are set in memory, Save
 * commits them, and a second Open shows what reached the disk. The later parts put the file or its
 * folder in a bad state, such as damaged content, unreadable rows, missing permissions, locks,
 * links or a writer killed midway. They check that data is kept, moved aside or left untouched as
 * fits the case, and that the log says so without repeating itself. Several tests fork, since a
 * killed writer or a second copy needs a process of its own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/services/DataFolderLock.h"
#include "platform/services/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/OtherUser.h"
#include "support/SqliteFile.h"
#include "support/TempDir.h"

using platform::SettingsStore;
using testing_support::LogCapture;
using testing_support::OtherUser;
using testing_support::SqliteFile;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes of the file. A file that cannot be opened gives an empty string, so a
// comparison with expected bytes fails instead of throwing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// SQLite's file change counter, bumped by every commit that reaches the file.
std::uint32_t ChangeCounter(const fs::path& db) {
  const std::string bytes = ReadFile(db);
  // The counter sits in header bytes 24 to 27, most significant first, so 00 00 01 02 reads as
  // 258. A missing or shorter file counts as 0.
  if (bytes.size() < 28) return 0;
  std::uint32_t v = 0;
  for (int i = 24; i < 28; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

TEST(SettingsStoreTest, ValuesOfEveryKindSurviveReopen) {
  TempDir dir;
  // The explicit length keeps the zero byte and the b after it; built from the literal alone, the
  // string would end after a.
  const std::string withNul("a\0b", 3);
  const std::string utf8 = "Grüße, 勇者 ✓";
  // This key would end a quoted SQL literal if it were pasted into a statement, so it has to
  // travel as plain data.
  const std::string hostileKey = "k'; DROP TABLE settings; --";
  {
    auto store = SettingsStore::Open(dir.path());
    store->SetInt("zero", 0);
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetFloat("pi", 3.14159f);
    store->SetFloat("tiny", -1.0e-30f);
    store->SetFloat("whole", 2.0f);
    store->SetString("empty", "");
    store->SetString("nul", withNul);
    store->SetString("utf8", utf8);
    store->SetString(hostileKey, "still data");
    store->SetString("", "empty key");
    ASSERT_TRUE(store->Save());
  }
  EXPECT_TRUE(fs::exists(dir.path() / "settings.db"));
  auto store = SettingsStore::Open(dir.path());
  // The default of 7 differs from the stored 0, so a lost key cannot pass for a stored zero. The
  // same idea is behind the defaults given for "whole" and "empty".
  EXPECT_EQ(store->GetInt("zero", 7), 0);
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  // Exact comparison is intended: a float must come back unchanged, and widening it to SQLite's
  // double and narrowing it again loses nothing.
  EXPECT_EQ(store->GetFloat("pi"), 3.14159f);
  EXPECT_EQ(store->GetFloat("tiny"), -1.0e-30f);
  EXPECT_EQ(store->GetFloat("whole", -1.0f), 2.0f);
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "dflt"), "");
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_EQ(store->GetString("utf8"), utf8);
  EXPECT_EQ(store->GetString(hostileKey), "still data");
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_EQ(store->FilePath(), dir.path() / "settings.db");
}

TEST(SettingsStoreTest, ReadingAnotherKindGivesTheDefault) {
  auto store = SettingsStore::InMemory();
  store->SetInt("i", 5);
  store->SetFloat("f", 2.5f);
  // The text looks like a number on purpose: GetInt and GetFloat must not convert it. Nor is the
  // integer 5 widened when it is read as a float.
  store->SetString("s", "12");

  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetInt("missing", 42), 42);

  // A new kind replaces the old one under the same key.
  store->SetString("i", "now text");
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetString("i"), "now text");
}

TEST(SettingsStoreTest, DeletesAndKindChangesReachTheFile) {
  TempDir dir;
  {
    auto store = SettingsStore::Open(dir.path());
    store->SetInt("gone", 1);
    store->SetInt("kept", 2);
    store->SetInt("retyped", 3);
    ASSERT_TRUE(store->Save());
    // The key is already in the file from the first Save, so the second Save has to remove its
    // row, not merely forget a value that was still pending.
    store->DeleteKey("gone");
    store->DeleteKey("never there");
    store->SetString("retyped", "three");
    EXPECT_FALSE(store->HasKey("gone"));
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = SettingsStore::Open(dir.path());
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("kept"), 2);
    // The row must hold the new kind alone. If the old integer were still readable, this would
    // give 3.
    EXPECT_EQ(store->GetInt("retyped", -1), -1);
    EXPECT_EQ(store->GetString("retyped"), "three");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("kept"));
    ASSERT_TRUE(store->Save());
  }
  auto store = SettingsStore::Open(dir.path());
  EXPECT_FALSE(store->HasKey("kept"));
  EXPECT_FALSE(store->HasKey("retyped"));
}

TEST(SettingsStoreTest, OnlySaveCommitsAndAnIdleSaveWritesNothing) {
  TempDir dir;
  const fs::path file = dir.path() / "settings.db";
  {
    auto store = SettingsStore::Open(dir.path());
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("a", 2);  // never saved
  }
  auto store = SettingsStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("a"), 1);

  const std::uint32_t before = ChangeCounter(file);
  // A zero would mean that the counter was not read at all, and the equality check below would
  // then prove nothing.
  ASSERT_NE(before, 0u);
  EXPECT_TRUE(store->Save());
  store->SetInt("a", 1);  // same value: nothing to write
  EXPECT_TRUE(store->Save());
  // Neither the Save without changes nor the one after setting an equal value may commit, as each
  // commit would raise the counter.
  EXPECT_EQ(ChangeCounter(file), before);

  store->SetInt("a", 3);
  EXPECT_TRUE(store->Save());
  EXPECT_GT(ChangeCounter(file), before);
}

TEST(SettingsStoreTest, InMemoryStoreNeverTouchesTheDisk) {
  auto store = SettingsStore::InMemory();
  store->SetInt("a", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_TRUE(store->FilePath().empty());
}

TEST(SettingsStoreTest, UnwritableFolderKeepsValuesInMemoryAndSaveFails) {
  TempDir dir;
  // A data dir below a plain file can never be created, whoever runs the test.
  WriteFile(dir.path() / "file", "x");
  LogCapture log;
  auto store = SettingsStore::Open(dir.path() / "file" / "data");
  ASSERT_NE(store, nullptr);
  store->SetString("name", "kept");
  EXPECT_EQ(store->GetString("name"), "kept");
  // Saving twice shows that the repeated failure adds no second line to the log, which is counted
  // below.
  EXPECT_FALSE(store->Save());
  EXPECT_FALSE(store->Save());
  EXPECT_FALSE(store->OnDisk());
  // Said once, with the reason, when the store opened; not at every save.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("SettingsStore cannot create the data folder"));
  EXPECT_TRUE(log.Contains("saves nothing"));
  EXPECT_EQ(store->Problem().rfind("cannot create the data folder", 0), 0u) << store->Problem();
}

TEST(SettingsStoreTest, ReadOnlyFolderWithoutAFileSaveFails) {
  // For root the folder would still be writable and Save would succeed, so the test could not show
  // anything.
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directory(data);
  // Read and execute let the folder be entered and listed, but without write permission no
  // database file can be created in it.
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  LogCapture log;
  auto store = SettingsStore::Open(data);
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(log.Contains("save failed"));
}

// Builds a genuine store file with enough rows to span many pages.
std::string MakeLargeStoreFile(const fs::path& dir) {
  {
    auto store = SettingsStore::Open(dir);
    // 400 values of 200 bytes make 80,000 bytes, about 20 pages of 4096, so cutting or scribbling
    // over the file hits table data and not just the header.
    for (int i = 0; i < 400; ++i)
      store->SetString("key" + std::to_string(i),
                       std::string(200, static_cast<char>('a' + i % 26)));
    EXPECT_TRUE(store->Save());
  }
  // The file is read after the block has destroyed the store, so nothing is still writing to it.
  return ReadFile(dir / "settings.db");
}

std::string RandomBytes(std::size_t n) {
  // The fixed seed gives the same bytes on each call, so a case that fails can be repeated.
  std::mt19937 gen(1234);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen() & 0xff);
  return s;
}

// A valid SQLite file built by some other program.
std::string ForeignDatabase(const fs::path& scratch, const char* sql) {
  const fs::path file = scratch / "foreign.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  return ReadFile(file);
}

// The case holds a plain function pointer, so the lambdas in the list can have no captures.
// Whatever they need is built in the scratch folder they are given.
struct GarbageCase {
  const char* name;
  std::string (*make)(const fs::path& scratch);
};

class SettingsStoreGarbageTest : public testing::TestWithParam<GarbageCase> {};

TEST_P(SettingsStoreGarbageTest, BadFileIsMovedAsideAndStoreStartsEmpty) {
  // The bad file is prepared in a folder of its own, so the tested one holds nothing but
  // settings.db when the store opens.
  TempDir scratch;
  TempDir dir;
  const std::string bad = GetParam().make(scratch.path());
  ASSERT_FALSE(bad.empty());
  WriteFile(dir.path() / "settings.db", bad);

  LogCapture log;
  auto store = SettingsStore::Open(dir.path());
  ASSERT_NE(store, nullptr);
  // The large store files and the foreign settings table both contain key0. Finding it would mean
  // that part of a rejected file had been taken over.
  EXPECT_FALSE(store->HasKey("key0"));
  EXPECT_TRUE(log.Contains("SettingsStore "));
  EXPECT_TRUE(log.Contains("settings.db.bad-1"));
  // The moved file must match byte for byte, so that whatever can still be rescued from it is not
  // lost.
  EXPECT_EQ(ReadFile(dir.path() / "settings.db.bad-1"), bad);

  // The fresh file works.
  store->SetInt("after", 9);
  ASSERT_TRUE(store->Save());
  // The store is destroyed before the next Open, so the value must come from the file.
  store.reset();
  EXPECT_EQ(SettingsStore::Open(dir.path())->GetInt("after"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreGarbageTest,
    testing::Values(
        GarbageCase{"RandomBytes", [](const fs::path&) { return RandomBytes(10000); }},
        GarbageCase{"TextFile",
                    [](const fs::path&) { return std::string("coins=100\nlevel=7\n"); }},
        GarbageCase{"TruncatedDatabase",
                    [](const fs::path& scratch) {
                      std::string bytes = MakeLargeStoreFile(scratch);
                      // The first half keeps a valid header while the later pages it counts on are
                      // gone, so a look at the header alone would not reveal the damage.
                      return bytes.substr(0, bytes.size() / 2);
                    }},
        GarbageCase{"DamagedPages",
                    [](const fs::path& scratch) {
                      std::string bytes = MakeLargeStoreFile(scratch);
                      // Keep the header, scribble over the b-tree pages.
                      const std::string noise = RandomBytes(bytes.size());
                      // Starting at 4096 leaves the beginning of the file as it was. From there on
                      // every third byte is replaced, which ruins the pages but leaves the file's
                      // length as it was.
                      for (std::size_t i = 4096; i < bytes.size(); i += 3) bytes[i] = noise[i];
                      return bytes;
                    }},
        GarbageCase{"OtherProgramsDatabase",
                    [](const fs::path& scratch) {
                      return ForeignDatabase(scratch,
                                             "CREATE TABLE scores (name TEXT, points INTEGER);"
                                             "INSERT INTO scores VALUES ('ann', 3);");
                    }},
        GarbageCase{"SameTableNameOtherColumns",
                    [](const fs::path& scratch) {
                      // The table has the expected name but neither the key, kind and value
                      // columns nor a compatible layout, so checking for the name would not be
                      // enough.
                      return ForeignDatabase(scratch,
                                             "CREATE TABLE settings (k TEXT, v TEXT);"
                                             "INSERT INTO settings VALUES ('key0', 'x');");
                    }}),
    [](const testing::TestParamInfo<GarbageCase>& info) { return std::string(info.param.name); });

TEST(SettingsStoreTest, SecondBadFileDoesNotOverwriteTheFirst) {
  TempDir dir;
  WriteFile(dir.path() / "settings.db", "first garbage");
  // This store is a temporary that ends with the statement and is never saved. By then the first
  // garbage has moved to bad-1, so the next WriteFile replaces only the fresh settings.db.
  SettingsStore::Open(dir.path())->SetInt("x", 1);
  WriteFile(dir.path() / "settings.db", "second garbage");
  SettingsStore::Open(dir.path());
  EXPECT_EQ(ReadFile(dir.path() / "settings.db.bad-1"), "first garbage");
  // As bad-1 is taken, the second file gets the next number.
  EXPECT_EQ(ReadFile(dir.path() / "settings.db.bad-2"), "second garbage");
}

TEST(SettingsStoreTest, EmptyFileIsAFreshStore) {
  TempDir dir;
  // SQLite treats a file of zero length as a new, empty database, so it must not be handled as
  // damage.
  WriteFile(dir.path() / "settings.db", "");
  LogCapture log;
  auto store = SettingsStore::Open(dir.path());
  store->SetInt("a", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(fs::exists(dir.path() / "settings.db.bad-1"));
  EXPECT_FALSE(log.Contains("moved"));
}

TEST(SettingsStoreTest, FileLockedByAnotherWriterIsNeverMovedAside) {
  TempDir dir;
  {
    auto store = SettingsStore::Open(dir.path());
    store->SetInt("progress", 120);
    ASSERT_TRUE(store->Save());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "settings.db").c_str(), &other), SQLITE_OK);
  // The lock is taken by a bare SQLite connection, so the store meets it in the database itself. A
  // busy file says nothing about its content and must not be mistaken for a damaged one.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    auto store = SettingsStore::Open(dir.path());
    EXPECT_TRUE(log.Contains("unavailable"));
    EXPECT_TRUE(log.Contains("another program holds it")) << store->Problem();
    // Starts on defaults and never writes over the locked file.
    EXPECT_FALSE(store->HasKey("progress"));
    store->SetInt("progress", 1);
    EXPECT_FALSE(store->Save());
  }
  // The other connection changed nothing; ending its transaction only frees the file for the last
  // Open.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(fs::exists(dir.path() / "settings.db.bad-1"));
  // The value is still 120: neither the refused Save nor the 1 held in memory reached the file.
  EXPECT_EQ(SettingsStore::Open(dir.path())->GetInt("progress"), 120);
}

// A writer saving generation after generation; every key carries the
// generation, one key exists only on odd ones.
[[noreturn]] void WriterLoop(const fs::path& dir, int reportFd) {
  auto store = SettingsStore::Open(dir);
  // Counting goes on from the last saved generation, so the numbers keep rising over all rounds
  // and the parent can compare them between rounds.
  int gen = store->GetInt("gen0", 0);
  for (;;) {
    ++gen;
    for (int k = 0; k < 32; ++k) store->SetInt("gen" + std::to_string(k), gen);
    // The letter and the closing number both come from gen: generation 27 gives a thousand times b
    // followed by 27. A value left from another save is recognised at once.
    for (int k = 0; k < 8; ++k)
      store->SetString("text" + std::to_string(k),
                       std::string(1000, 'a' + gen % 26) + std::to_string(gen));
    if (gen % 2) {
      store->SetInt("odd", gen);
    } else {
      store->DeleteKey("odd");
    }
    // The child leaves through _exit so that it does not run the test program's cleanup a second
    // time. The codes 3 and 4 tell a failed save from a failed report.
    if (!store->Save()) _exit(3);
    // The number is sent only after Save has returned true, so whatever arrives in the pipe counts
    // as a confirmed save.
    if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(4);
  }
}

TEST(SettingsStoreTest, WriterKilledMidSaveLeavesOneWholeSave) {
  TempDir dir;
  int lastConfirmed = 0;
  // All rounds use the same folder, so each writer opens the file just as the previous one was
  // killed on it.
  for (int round = 0; round < 50; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriterLoop(dir.path(), fds[1]);
    }
    // The parent has to close its copy of the write end. Otherwise the reading loop after the kill
    // would wait forever, as the pipe would never report its end.
    close(fds[1]);
    // Let a few saves through, then kill at a varying point inside the next ones.
    int gen = 0;
    // Waits for one to four confirmed saves, depending on the round. A short read means that the
    // writer ended by itself.
    for (int i = 0; i <= round % 4; ++i) {
      ASSERT_EQ(read(fds[0], &gen, sizeof gen), static_cast<ssize_t>(sizeof gen))
          << "writer died on its own in round " << round;
      lastConfirmed = gen;
    }
    // The delay varies from round to round to hit different moments of a save: round 7 waits 2779
    // microseconds and round 8 only 176.
    usleep(static_cast<useconds_t>((round * 397) % 3000));
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting here makes sure that the writer is gone, and what it held on the folder with it,
    // before the store is opened below.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
    while (read(fds[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen)) lastConfirmed = gen;
    close(fds[0]);

    LogCapture log;
    auto store = SettingsStore::Open(dir.path());
    const int found = store->GetInt("gen0", -1);
    // The file may be ahead of the last report, since the kill can fall between the commit and the
    // write to the pipe. It may not be behind it.
    ASSERT_GE(found, lastConfirmed) << "a confirmed save was lost in round " << round;
    for (int k = 1; k < 32; ++k)
      ASSERT_EQ(store->GetInt("gen" + std::to_string(k), -1), found) << "round " << round;
    for (int k = 0; k < 8; ++k)
      ASSERT_EQ(store->GetString("text" + std::to_string(k)),
                std::string(1000, 'a' + found % 26) + std::to_string(found))
          << "round " << round;
    // The key is set in odd generations and deleted in even ones, so a deletion must belong to the
    // same whole save as the values around it.
    ASSERT_EQ(store->HasKey("odd"), found % 2 == 1) << "round " << round;
    // An interrupted save is an ordinary event: the next Open has to recover from it without a
    // report and without moving the file.
    ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();
    ASSERT_FALSE(fs::exists(dir.path() / "settings.db.bad-1"));
  }
}

// A store file of the game's with the player's progress in it.
void WriteProgress(const fs::path& dir) {
  auto store = SettingsStore::Open(dir);
  store->SetString("UserRecord", "SElHSCBTQ09SRQAAAAAMAAAAMdQAAAAAAA==");
  store->SetInt("HighestStageRecord", 11);
  store->SetInt("StageLockRecord12", 0);
  store->SetFloat("Volume", 0.5f);
  // A failing ASSERT returns from this helper only; the test that called it goes on.
  ASSERT_TRUE(store->Save());
}

void ExpectProgress(const SettingsStore& store) {
  EXPECT_EQ(store.GetString("UserRecord"), "SElHSCBTQ09SRQAAAAAMAAAAMdQAAAAAAA==");
  EXPECT_EQ(store.GetInt("HighestStageRecord"), 11);
  // The stored value is 0 and the default 1, so a missing row would be noticed.
  EXPECT_EQ(store.GetInt("StageLockRecord12", 1), 0);
  EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
}

struct BadRowCase {
  const char* name;
  const char* key;  // SQL literals, as another program could have written them
  const char* kind;
  const char* value;
  const char* reason;  // what the report says of it
};

class SettingsStoreBadRowTest : public testing::TestWithParam<BadRowCase> {};

// One row that cannot be read costs that row only: it is moved, as it was,
// into a table of its own and reported once; every other row stays.
TEST_P(SettingsStoreBadRowTest, RowIsKeptAsideOnceAndEveryOtherRowStays) {
  const BadRowCase& c = GetParam();
  TempDir dir;
  WriteProgress(dir.path());
  const fs::path file = dir.path() / "settings.db";
  // The parts are joined as SQL text, which is why text literals in the cases carry their own
  // quotes. The first case becomes 'BadKey', 0, 'lots'.
  const std::string row = std::string(c.key) + ", " + c.kind + ", " + c.value;
  ASSERT_EQ(SqliteFile::Exec(file, "INSERT INTO settings VALUES (" + row + ")"), "");
  // The row is read back from the table, as SQLite may convert a value when storing it. quote()
  // keeps NULL, text, numbers and blobs apart, so a change of type would show in the later
  // comparison. The highest rowid is the row just inserted.
  const std::string asWritten =
      SqliteFile::Query(file,
                        "SELECT quote(key), quote(kind), quote(value) FROM settings WHERE "
                        "rowid = (SELECT max(rowid) FROM settings)");

  {
    LogCapture log;
    auto store = SettingsStore::Open(dir.path());
    EXPECT_TRUE(store->OnDisk()) << store->Problem();
    ExpectProgress(*store);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0];
    EXPECT_NE(line.find("1 row of settings.db could not be read"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find("kept aside in the table settings_bad"), std::string::npos) << line;
    // The game may now write the key afresh: the kept row is not touched.
    store->SetInt("BadKey", 5);
    // The fresh BadKey goes into the settings table, so the comparison below also shows that it
    // did not replace the row kept aside.
    ASSERT_TRUE(store->Save());
  }
  EXPECT_FALSE(fs::exists(dir.path() / "settings.db.bad-1"));
  EXPECT_EQ(
      SqliteFile::Query(file, "SELECT quote(key), quote(kind), quote(value) FROM settings_bad"),
      asWritten);
  // Query ends the row with a newline, hence the one added here.
  EXPECT_EQ(SqliteFile::Query(file, "SELECT reason FROM settings_bad"),
            std::string(c.reason) + "\n");

  LogCapture again;
  auto store = SettingsStore::Open(dir.path());
  ExpectProgress(*store);
  // The second Open finds the bad row already out of the settings table, so it has nothing to
  // report and adds no second copy.
  EXPECT_TRUE(again.Lines().empty()) << again.Lines().front();
  EXPECT_EQ(SqliteFile::Query(file, "SELECT count(*) FROM settings_bad"), "1\n");
}

// Each row breaks one rule. 4294967296 is 2 to the power of 32 and does not fit an int, and 1e300
// is far above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsStoreBadRowTest,
    testing::Values(
        BadRowCase{"TextUnderIntegerKind", "'BadKey'", "0", "'lots'",
                   "a text value under the integer kind"},
        BadRowCase{"NullValue", "'BadKey'", "0", "NULL", "NULL value"},
        BadRowCase{"UnknownKind", "'BadKey'", "7", "1", "unknown kind 7"},
        BadRowCase{"KindNotANumber", "'BadKey'", "'int'", "1", "its kind is not a number"},
        BadRowCase{"IntegerOutOfRange", "'BadKey'", "0", "4294967296", "integer out of range"},
        BadRowCase{"RealUnderIntegerKind", "'BadKey'", "0", "1.5",
                   "a real value under the integer kind"},
        BadRowCase{"FloatOutOfRange", "'BadKey'", "1", "1e300", "float out of range"},
        BadRowCase{"BlobUnderTextKind", "'BadKey'", "2", "x'00ff'",
                   "a blob value under the text kind"},
        BadRowCase{"BlobKey", "x'4261644b6579'", "0", "3", "its key is not text"}),
    [](const testing::TestParamInfo<BadRowCase>& info) { return std::string(info.param.name); });

TEST(SettingsStoreTest, ManyBadRowsMakeOneLine) {
  TempDir dir;
  WriteProgress(dir.path());
  const fs::path file = dir.path() / "settings.db";
  for (int i = 0; i < 8; ++i)
    ASSERT_EQ(SqliteFile::Exec(
                  file, "INSERT INTO settings VALUES ('bad" + std::to_string(i) + "', 0, 'x')"),
              "");
  LogCapture log;
  auto store = SettingsStore::Open(dir.path());
  ExpectProgress(*store);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("8 rows of settings.db could not be read: 'bad0'"));
  // Eight rows were bad and three are merely counted, so the line describes five of them and stays
  // readable however many there are.
  EXPECT_TRUE(log.Contains("and 3 more"));
  EXPECT_EQ(SqliteFile::Query(file, "SELECT count(*) FROM settings_bad"), "8\n");
}

// Who cannot use the file as it is gets told why and how to mend it; the
// file is never moved, whatever it holds.
struct AccessCase {
  const char* name;
  // Runs after the folder has been handed over, and takes away just the one permission the case is
  // about.
  void (*arrange)(const fs::path& dir);
  const char* says;    // in the problem line
  bool readsProgress;  // the player still sees what the file holds
};

class SettingsStoreAccessTest : public testing::TestWithParam<AccessCase> {};

TEST_P(SettingsStoreAccessTest, NothingIsMovedAndTheProblemIsSaid) {
  const AccessCase& c = GetParam();
  TempDir root;
  OtherUser::OpenUp(root.path());
  const fs::path dir = root.path() / "data";
  WriteProgress(dir);
  OtherUser::GiveTo(dir);
  OtherUser::GiveTo(dir / "settings.db");
  // The lock file changes hands too, so that the case fails on its own obstacle and not on the
  // lock.
  OtherUser::GiveTo(dir / "brimvale.lock");
  c.arrange(dir);
  const std::string before = ReadFile(dir / "settings.db");

  // The callback collects its findings as text, and the checks are made on the result that Run
  // returns. An empty string means that everything went as expected, and each deviation adds its
  // own words.
  const std::string result = OtherUser::Run([&] {
    auto store = SettingsStore::Open(dir);
    std::string out;
    if (store->OnDisk()) out += "on disk; ";
    if (store->Problem().find(c.says) == std::string::npos)
      out += "problem: '" + store->Problem() + "'; ";
    // Both sides are yes or no: a case that may read the file must see 11, and one that may not
    // must not see it.
    if (c.readsProgress != (store->GetInt("HighestStageRecord") == 11))
      out += "progress read wrong; ";
    store->SetInt("HighestStageRecord", 12);
    if (store->Save()) out += "saved; ";
    return out;
  });
  EXPECT_EQ(result, "");
  // The attempt to save 12 must leave the file exactly as it was.
  EXPECT_EQ(ReadFile(dir / "settings.db"), before);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
}

// Only the unreadable file hides the progress. With a file or folder that is merely read-only, the
// player still sees the saved values but cannot add to them.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreAccessTest,
    testing::Values(
        AccessCase{"FileOfAnotherUser",
                   [](const fs::path& dir) { OtherUser::MakeUnreadable(dir / "settings.db"); },
                   "settings.db cannot be read or written by this user", false},
        AccessCase{"ReadOnlyFile",
                   [](const fs::path& dir) { OtherUser::MakeReadOnly(dir / "settings.db"); },
                   "settings.db cannot be written by this user", true},
        AccessCase{"ReadOnlyFolder", [](const fs::path& dir) { OtherUser::MakeReadOnly(dir); },
                   "is not writable by this user", true}),
    [](const testing::TestParamInfo<AccessCase>& info) { return std::string(info.param.name); });

TEST(SettingsStoreTest, FixHintNamesTheFile) {
  TempDir root;
  OtherUser::OpenUp(root.path());
  const fs::path dir = root.path() / "data";
  WriteProgress(dir);
  OtherUser::GiveTo(dir);
  // The folder was handed over but the file was not, so the file itself is what the hint has to
  // name, with its full path.
  OtherUser::MakeUnreadable(dir / "settings.db");
  const std::string problem = OtherUser::Run([&] { return SettingsStore::Open(dir)->Problem(); });
  EXPECT_NE(problem.find("fix it with: sudo chown "), std::string::npos) << problem;
  EXPECT_NE(problem.find((dir / "settings.db").string()), std::string::npos) << problem;
}

TEST(SettingsStoreTest, DanglingLinkIsNeitherFollowedNorReplaced) {
  TempDir dir;
  const fs::path target = dir.path() / "unmounted" / "settings.db";
  // The link points into a folder that does not exist, much like a drive that is not mounted.
  fs::create_symlink(target, dir.path() / "settings.db");
  LogCapture log;
  auto store = SettingsStore::Open(dir.path());
  EXPECT_FALSE(store->OnDisk());
  EXPECT_NE(store->Problem().find("is a link to '" + target.string() + "', which does not exist"),
            std::string::npos)
      << store->Problem();
  store->SetInt("a", 1);
  EXPECT_FALSE(store->Save());
  // symlink_status looks at the link itself, while a plain exists() follows it and would report a
  // dangling link as missing. The check for the moved file uses it for the same reason.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "settings.db")));
  // Creating the missing folder would start an empty store in the wrong place, which would be
  // hidden once the real target came back.
  EXPECT_FALSE(fs::exists(target.parent_path()));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "settings.db.bad-1")));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SettingsStoreTest, LinkToAStoreIsFollowed) {
  TempDir dir;
  WriteProgress(dir.path() / "elsewhere");
  fs::create_symlink(dir.path() / "elsewhere" / "settings.db", dir.path() / "settings.db");
  auto store = SettingsStore::Open(dir.path());
  EXPECT_TRUE(store->OnDisk()) << store->Problem();
  ExpectProgress(*store);
}

// A save the disk refuses is said once, not at every later save.
TEST(SettingsStoreTest, FailingSavesAreSaidOncePerReason) {
  TempDir root;
  OtherUser::OpenUp(root.path());
  const fs::path dir = root.path() / "data";
  fs::create_directory(dir);
  OtherUser::GiveTo(dir);
  const std::string result = OtherUser::Run([&] {
    LogCapture log;
    // The store opens while the folder is still writable, so the trouble begins at Save and not at
    // Open.
    auto store = SettingsStore::Open(dir);
    std::string out;
    // The journal cannot be made in a folder without write permission.
    chmod(dir.c_str(), 0555);
    // The value changes in each pass, so there is something to write each time; an idle Save could
    // succeed without touching the disk.
    for (int i = 0; i < 3; ++i) {
      store->SetInt("a", i);
      if (store->Save()) out += "saved " + std::to_string(i) + "; ";
    }
    chmod(dir.c_str(), 0755);
    store->SetInt("a", 9);
    if (!store->Save()) out += "not saved after repair; ";
    const auto lines = log.Lines();
    // Three failed saves and one success must give exactly two lines: the first failure and the
    // recovery.
    if (lines.size() != 2 || lines[0].find("SettingsStore save failed: ") != 0 ||
        lines[1] != "SettingsStore saving works again") {
      out += "lines:";
      for (const auto& l : lines) out += " [" + l + "]";
    }
    return out;
  });
  EXPECT_EQ(result, "");
  // The value 9 was set after the permissions came back, so reading it shows that the store went
  // on saving to the same file.
  EXPECT_EQ(SettingsStore::Open(dir)->GetInt("a"), 9);
}

// A second process on the same folder: the first one's progress is never
// read half-written nor overwritten.
TEST(SettingsStoreTest, FolderHeldByAnotherCopyIsLeftAlone) {
  TempDir dir;
  // Two pipes keep the processes in step: the child reports through ready that it has saved, and
  // the parent tells it through release that it may end.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = SettingsStore::Open(dir.path());
    store->SetInt("HighestStageRecord", 30);
    // The byte carries the result of Save, so a child that could not save is noticed by the parent
    // before the real checks start.
    char c = store->Save() ? 1 : 0;
    // Until the parent answers, the child waits in read with its store still open, and so keeps
    // hold of the folder.
    if (write(ready[1], &c, 1) != 1 || read(release[0], &c, 1) != 1) _exit(2);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  {
    LogCapture log;
    auto store = SettingsStore::Open(dir.path());
    EXPECT_FALSE(store->OnDisk());
    EXPECT_NE(store->Problem().find("another copy of Brimvale (process " + std::to_string(pid) +
                                    ") is using the data folder"),
              std::string::npos)
        << store->Problem();
    // The saved 30 must not be visible here: the second copy starts on defaults instead of reading
    // a file that is in use.
    EXPECT_FALSE(store->HasKey("HighestStageRecord"));
    store->SetInt("HighestStageRecord", 1);
    EXPECT_FALSE(store->Save());
  }
  ASSERT_EQ(write(release[1], &c, 1), 1);
  int status = 0;
  // The child must have ended before the folder is opened again, as it holds it for as long as it
  // lives.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
  auto store = SettingsStore::Open(dir.path());
  EXPECT_TRUE(store->OnDisk());
  // The value is the first copy's 30, not the 1 that the refused second copy tried to save.
  EXPECT_EQ(store->GetInt("HighestStageRecord"), 30);
}

}  // namespace
