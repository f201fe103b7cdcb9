/*
 * Keeps typed settings in a map in memory and mirrors them in an SQLite file. Open takes the
 * folder lock, checks that the file can be reached, and lets Load fill the map and prepare the
 * write statements. A file that cannot be read as a store is moved aside, while one out of reach
 * stays where it is and the session runs without a database. Getters read the map alone; setters
 * and deletes change it and note the key in changed_. Those changes reach the disk when Save
 * writes the noted keys in one transaction.
 */
#include "platform/services/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/services/DataFolderLock.h"
#include "platform/services/Log.h"

namespace platform {

namespace {

constexpr std::string_view kLogPrefix = "SettingsStore";
constexpr int kSchemaVersion = 1;
// These numbers are stored in the kind column; changing one would make existing rows unreadable or
// give them another type.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

SettingsStore* g_current = nullptr;

// Owns one prepared statement and cannot be copied, so it is not finalized twice. sqlite3_finalize
// accepts null, which lets each method run on an empty object.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  int Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    // SQLite compiles just the first statement of sql, and the rest is dropped unnoticed; a text
    // with several statements needs sqlite3_exec, as in Load.
    return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  sqlite3_stmt* get() const { return stmt_; }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement with no parameters to the end.
int Exec(sqlite3* db, std::string_view sql) {
  Statement st;
  int rc = st.Prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Single integer result of a query, or the error code.
int QueryInt(sqlite3* db, std::string_view sql, long long& out) {
  Statement st;
  int rc = st.Prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st.get());
  // A query without a row is an error too, so out is set only when SQLITE_OK is returned.
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  out = sqlite3_column_int64(st.get(), 0);
  return SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* st, int col) {
  // The pointer is fetched before the size because fetching may convert the value, as with an
  // integer key, and so change its length. The explicit size keeps zero bytes inside a text.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(st, col));
  const int size = sqlite3_column_bytes(st, col);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

namespace {

struct Connection {
  sqlite3* handle = nullptr;
  Statement upsert;
  Statement remove;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    // Statements must go before the connection.
    upsert.Finalize();
    remove.Finalize();
    // sqlite3_open_v2 can hand back a handle even when it fails, so that one is closed here too;
    // null is accepted.
    sqlite3_close_v2(handle);
  }
};

}  // namespace

// Lets the file-local functions take a plain Connection while the class holds it under its own
// nested type.
struct SettingsStore::Db : Connection {};

namespace {

// kBad: SQLite cannot read the file as a store of ours; it is moved aside.
// kUnavailable: the file may be fine but cannot be used now; nothing moves.
enum class LoadStatus { kOk, kBad, kUnavailable };

// The default is success without a reason, so "return {}" in the functions below means that the
// step worked.
struct LoadOutcome {
  LoadStatus status = LoadStatus::kOk;
  std::string reason;
};

LoadOutcome Fail(LoadStatus status, std::string reason) { return {status, std::move(reason)}; }

// Damage in the file itself, as opposed to trouble reaching it.
bool IsDamage(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT. The short read is compared whole, because its primary code,
  // SQLITE_IOERR, also covers trouble in reaching the file.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
         rc == SQLITE_IOERR_SHORT_READ;
}

LoadOutcome SqliteFailure(int rc, sqlite3* db, std::string_view what) {
  std::string reason = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return Fail(IsDamage(rc) ? LoadStatus::kBad : LoadStatus::kUnavailable, std::move(reason));
}

// A row that could not be read, and why.
struct BadRow {
  long long rowid = 0;
  std::string key;  // as far as it can be shown
  std::string reason;
};

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "NULL";
  }
}

const char* KindName(long long kind) {
  switch (kind) {
    case kKindInt:
      return "integer";
    case kKindFloat:
      return "float";
    default:
      return "text";
  }
}

// Why a row cannot be read, or empty when it reads into `value`.
std::string ReadRow(sqlite3_stmt* row, SettingsStore::Value& value) {
  // Column numbers follow the SELECT in ReadRows: 0 rowid, 1 key, 2 kind, 3 value. SQLite can
  // store another type than the one declared and converts silently on reading, so the stored types
  // are checked first.
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return "its key is not text";
  if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return "its kind is not a number";
  const long long kind = sqlite3_column_int64(row, 2);
  if (kind != kKindInt && kind != kKindFloat && kind != kKindString)
    return "unknown kind " + std::to_string(kind);
  const int type = sqlite3_column_type(row, 3);
  if (type == SQLITE_NULL) return "NULL value";
  if (kind == kKindInt && type == SQLITE_INTEGER) {
    const long long v = sqlite3_column_int64(row, 3);
    // SQLite integers have 64 bits: with a 32-bit int, 3000000000 is refused here instead of being
    // cut down to another number.
    if (v < INT_MIN || v > INT_MAX) return "integer out of range";
    value = static_cast<int>(v);
    return {};
  }
  // A whole number under the float kind is accepted, so a stored 3 reads as 3.0f. A real under the
  // integer kind is not, and falls through to the last return.
  if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    const double v = sqlite3_column_double(row, 3);
    // Converting a finite double beyond the float range is undefined, so 1e39 is refused; an
    // infinity has a float counterpart and passes.
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX))
      return "float out of range";
    value = static_cast<float>(v);
    return {};
  }
  if (kind == kKindString && type == SQLITE_TEXT) {
    value = ColumnText(row, 3);
    return {};
  }
  return std::string(TypeName(type)) + " value under the " + KindName(kind) + " kind";
}

// A key fit for a log line: printable, quoted, not too long.
std::string ShowKey(const std::string& key) {
  std::string out = "'";
  for (std::size_t i = 0; i < key.size() && i < 40; ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (key.size() > 40) out += "...";
  return out + "'";
}

LoadOutcome ReadRows(sqlite3* db, std::map<std::string, SettingsStore::Value>& values,
                     std::vector<BadRow>& bad) {
  Statement st;
  // The rowid is fetched because KeepRowsAside finds its rows by it: the key of an unreadable row
  // may itself be the broken part.
  int rc = st.Prepare(db, "SELECT rowid, key, kind, value FROM settings");
  // Our table name with other columns: another program's file.
  if (rc != SQLITE_OK) {
    LoadOutcome out = SqliteFailure(rc, db, "unexpected table layout");
    // SQLite reports a missing column as SQLITE_ERROR, which IsDamage does not count, so the
    // status is set by hand. A busy file keeps kUnavailable and is not moved.
    if ((rc & 0xff) == SQLITE_ERROR) out.status = LoadStatus::kBad;
    return out;
  }
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = st.get();
    SettingsStore::Value value;
    std::string why = ReadRow(row, value);
    if (why.empty()) {
      values[ColumnText(row, 1)] = std::move(value);
    } else {
      // Bad rows are just collected here; the table is changed after this function has returned
      // and its SELECT is finalized.
      bad.push_back({sqlite3_column_int64(row, 0), ColumnText(row, 1), std::move(why)});
    }
  }
  // The loop stops at any code but SQLITE_ROW, and only SQLITE_DONE means that the whole table was
  // seen.
  if (rc != SQLITE_DONE) return SqliteFailure(rc, db, "read failed");
  return {};
}

// Moves the unreadable rows into the side table in one transaction, so that
// a killed process leaves them either where they were or kept aside.
LoadOutcome KeepRowsAside(sqlite3* db, const std::vector<BadRow>& bad) {
  // key, kind and value have no declared type here, so SQLite keeps a misfit value as it was
  // instead of converting it.
  const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") +
                             SettingsStore::kBadRowsTable +
                             " (key, kind, value, reason TEXT NOT NULL, kept_at TEXT NOT NULL)";
  const std::string copy = std::string("INSERT INTO ") + SettingsStore::kBadRowsTable +
                           " SELECT key, kind, value, ?2, datetime('now') FROM settings WHERE "
                           "rowid = ?1";
  // IMMEDIATE takes the write lock at once, so a busy file fails before anything changes. From
  // here on rc carries the first failure past the remaining steps to the rollback.
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) rc = Exec(db, create);
  Statement insert, remove;
  // This must follow the CREATE: SQLite looks up the table while it compiles the statement.
  if (rc == SQLITE_OK) rc = insert.Prepare(db, copy);
  if (rc == SQLITE_OK) rc = remove.Prepare(db, "DELETE FROM settings WHERE rowid = ?1");
  for (std::size_t i = 0; rc == SQLITE_OK && i < bad.size(); ++i) {
    // The copy runs before the delete because it reads the row that the delete removes. Both take
    // the rowid as ?1; the reason, ?2, belongs to the copy alone.
    for (sqlite3_stmt* st : {insert.get(), remove.get()}) {
      sqlite3_reset(st);
      rc = sqlite3_bind_int64(st, 1, bad[i].rowid);
      if (rc == SQLITE_OK && st == insert.get())
        rc = sqlite3_bind_text(st, 2, bad[i].reason.data(), static_cast<int>(bad[i].reason.size()),
                               SQLITE_TRANSIENT);
      if (rc == SQLITE_OK) rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
      if (rc != SQLITE_OK) break;
    }
  }
  insert.Finalize();
  remove.Finalize();
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    LoadOutcome out = SqliteFailure(rc, db, "cannot keep unreadable rows aside");
    // After some errors SQLite has already rolled back by itself; autocommit is then on again and
    // there is no transaction left to end.
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    // Writing over rows we could not keep would lose them.
    out.status = out.status == LoadStatus::kBad ? LoadStatus::kBad : LoadStatus::kUnavailable;
    return out;
  }
  return {};
}

std::string DescribeBadRows(const std::vector<BadRow>& bad) {
  std::string line = std::to_string(bad.size()) + (bad.size() == 1 ? " row" : " rows") +
                     " of settings.db could not be read";
  // At most five rows are named: for 7 bad rows the line lists five and ends with "and 2 more".
  for (std::size_t i = 0; i < bad.size() && i < 5; ++i)
    line += (i == 0 ? ": " : ", ") + ShowKey(bad[i].key) + " (" + bad[i].reason + ")";
  if (bad.size() > 5) line += " and " + std::to_string(bad.size() - 5) + " more";
  return line;
}

// Opens and reads the file. Unreadable rows are kept aside (read-write) or
// only skipped (read-only); `badLine` then describes them.
LoadOutcome Load(Connection& db, const std::filesystem::path& path, bool readOnly,
                 std::map<std::string, SettingsStore::Value>& values, std::string& badLine) {
  // With CREATE a missing file opens as an empty database, which gets its table in the tables == 0
  // branch below.
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db.handle, flags, nullptr);
  // Opening reads nothing yet: a failure here is about reaching the file.
  if (rc != SQLITE_OK)
    return Fail(LoadStatus::kUnavailable, SqliteFailure(rc, db.handle, "cannot open").reason);
  sqlite3* h = db.handle;
  // Without extended codes a short read would arrive as plain SQLITE_IOERR, and IsDamage could not
  // tell it from other I/O trouble.
  sqlite3_extended_result_codes(h, 1);
  // A lock held by another connection is waited for, up to about two seconds, before a call gives
  // up as busy.
  sqlite3_busy_timeout(h, 2000);

  // quick_check is the first read of the file: it also catches "not a database".
  {
    // The block finalizes the check before the journal mode is changed further down.
    Statement st;
    rc = st.Prepare(h, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return SqliteFailure(rc, h, "integrity check");
    rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return SqliteFailure(rc, h, "integrity check");
    std::string verdict = ColumnText(st.get(), 0);
    // The report can span lines; the first names the trouble.
    verdict = verdict.substr(0, verdict.find('\n'));
    if (verdict != "ok") return Fail(LoadStatus::kBad, "integrity check: " + verdict);
  }

  // This counts every schema entry, not just tables, so zero means a blank file and not merely one
  // without our table.
  long long tables = 0;
  long long ours = 0;
  long long version = 0;
  if ((rc = QueryInt(h, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK ||
      (rc = QueryInt(h,
                     "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = "
                     "'settings'",
                     ours)) != SQLITE_OK ||
      (rc = QueryInt(h, "PRAGMA user_version", version)) != SQLITE_OK) {
    return SqliteFailure(rc, h, "schema check");
  }

  if (readOnly) {
    if (tables == 0) return {};
    if (ours != 1 || version != kSchemaVersion)
      return Fail(LoadStatus::kUnavailable, "not a settings file of this game");
    std::vector<BadRow> bad;
    LoadOutcome rows = ReadRows(h, values, bad);
    // A read-only look may not move the file, so damage is reported as unavailable too.
    if (rows.status == LoadStatus::kBad) rows.status = LoadStatus::kUnavailable;
    if (rows.status != LoadStatus::kOk) return rows;
    if (!bad.empty()) badLine = DescribeBadRows(bad) + "; they were skipped";
    return {};
  }

  // Old or new state after a killed writer: rollback journal, every commit synced.
  if ((rc = Exec(h, "PRAGMA journal_mode = DELETE")) != SQLITE_OK ||
      (rc = Exec(h, "PRAGMA synchronous = FULL")) != SQLITE_OK) {
    return SqliteFailure(rc, h, "setup");
  }

  if (tables == 0) {
    // Table and version share one transaction: a killed process leaves a blank file or a complete
    // one. A table without its version would count as an unknown schema at the next start and be
    // moved aside.
    const std::string create =
        "BEGIN IMMEDIATE; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
        "NULL, value); PRAGMA user_version = " +
        std::to_string(kSchemaVersion) + "; COMMIT;";
    char* err = nullptr;
    rc = sqlite3_exec(h, create.c_str(), nullptr, nullptr, &err);
    // The message is SQLite's memory, so it is copied before sqlite3_free; err stays null when
    // nothing failed.
    std::string reason = err ? err : "";
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
      Exec(h, "ROLLBACK");
      // A new file we cannot write: keep working in memory.
      return Fail(LoadStatus::kUnavailable, "cannot create the settings table: " + reason);
    }
  } else {
    // Another program's database, or a layout this game does not know.
    if (ours != 1 || version != kSchemaVersion) return Fail(LoadStatus::kBad, "unknown schema");
    std::vector<BadRow> bad;
    LoadOutcome rows = ReadRows(h, values, bad);
    if (rows.status != LoadStatus::kOk) return rows;
    if (!bad.empty()) {
      // This has to succeed before the store is used: Save writes with INSERT OR REPLACE, which
      // would wipe out an unreadable row that has the same key.
      LoadOutcome kept = KeepRowsAside(h, bad);
      if (kept.status != LoadStatus::kOk) return kept;
      badLine = DescribeBadRows(bad) + "; they were kept aside in the table " +
                SettingsStore::kBadRowsTable + " and every other row was kept";
    }
  }

  // Prepared last, once the table is sure to exist, and reused by each Save. ?1 is the key in both
  // statements, so Save binds it the same way for either.
  if ((rc = db.upsert.Prepare(
           h, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)")) !=
          SQLITE_OK ||
      (rc = db.remove.Prepare(h, "DELETE FROM settings WHERE key = ?1")) != SQLITE_OK) {
    return SqliteFailure(rc, h, "prepare");
  }
  return {};
}

// Moves the file and its journals to "<name>.bad-<n>" with the first free n.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& moved) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path target = path;
    target += ".bad-" + std::to_string(n);
    // A dangling link counts as taken too.
    if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found)
      continue;
    // rename acts on a symbolic link itself: the link gets the new name and the file it points to
    // stays where it is.
    std::filesystem::rename(path, target, ec);
    if (ec) return false;
    // SQLite finds these files by the database's name, so they take the new name along:
    // settings.db-journal becomes settings.db.bad-1-journal.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      std::filesystem::path side = path;
      side += suffix;
      if (!std::filesystem::exists(side, ec)) continue;
      std::filesystem::path sideTarget = target;
      sideTarget += suffix;
      std::filesystem::rename(side, sideTarget, ec);
      // A stale journal must never be replayed into the new file.
      if (ec) std::filesystem::remove(side, ec);
    }
    moved = target;
    return true;
  }
  return false;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A user's name, or the number when it has none.
std::string UserName(uid_t uid) {
  if (const passwd* pw = getpwuid(uid); pw != nullptr && pw->pw_name != nullptr) return pw->pw_name;
  return std::to_string(uid);
}

// The command that gives this user back what it lacks: its own file wants
// a mode, another user's file an owner.
std::string FixOwner(const struct stat& st, const char* mode, const std::filesystem::path& path) {
  if (st.st_uid == geteuid()) return std::string("chmod ") + mode + " " + Quoted(path);
  return "sudo chown " + UserName(geteuid()) + " " + Quoted(path);
}

// What keeps an existing file or its folder from being read and written as
// they are; empty when nothing does. readable tells whether a read-only look
// is still possible.
std::string AccessProblem(const std::filesystem::path& dir, const std::filesystem::path& file,
                          bool exists, bool& readable) {
  readable = false;
  // Asked without opening: closing a descriptor of the file would drop the
  // locks SQLite holds on it through another.
  if (exists && faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
    // errno is saved before the next call can change it. That call asks again for reading alone,
    // since the first one wanted both rights.
    const int e = errno;
    readable = faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) == 0;
    if (e == EROFS)
      return "settings.db is on a read-only file system; make it writable or pass another data "
             "folder";
    if (e != EACCES && e != EPERM)
      return "settings.db cannot be opened (" + std::string(std::strerror(e)) + ")";
    struct stat st {};
    stat(file.c_str(), &st);
    char mode[8];
    // The mask leaves four octal digits at most, so the text and its terminator fit: a file with
    // mode 0444 is shown as "0444".
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return "settings.db cannot be " + std::string(readable ? "written" : "read or written") +
           " by this user (it belongs to " + UserName(st.st_uid) + ", mode " + mode +
           "); fix it with: " + FixOwner(st, "u+rw", file);
  }
  // The journal beside the file needs a writable folder; asked with the
  // effective ids, as for the file.
  if (faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    const int e = errno;
    // An existing file has passed the check above, so it can still be read although the folder is
    // closed to writing.
    readable = exists;
    if (e == EROFS) return "the data folder " + Quoted(dir) + " is on a read-only file system";
    struct stat st {};
    stat(dir.c_str(), &st);
    return "the data folder " + Quoted(dir) + " is not writable by this user (" + std::strerror(e) +
           "); fix it with: " + FixOwner(st, "u+rwx", dir);
  }
  return {};
}

constexpr std::string_view kInMemory =
    " -- this session keeps its progress in memory and saves nothing";

}  // namespace

// Open calls this while db_ is empty, and it stays empty, so Save returns false for the whole
// session. Values already loaded remain readable.
void SettingsStore::RunInMemory(std::string problem) {
  problem_ = std::move(problem);
  Log::Warn(kLogPrefix, problem_ + std::string(kInMemory));
}

// Each return hands back a store, not null; one that cannot use its file has gone through
// RunInMemory. The lock and the access checks come before Load, so a file in use by another copy,
// or out of reach, is neither changed nor moved.
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDir) {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->path_ = dataDir / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    store->RunInMemory("cannot create the data folder " + Quoted(dataDir) + " (" + ec.message() +
                       "); pass a folder this user can write");
    return store;
  }

  // Two copies writing one file would overwrite each other's progress.
  DataFolderLock::Result lock = DataFolderLock::Take(dataDir);
  if (lock.status == DataFolderLock::Status::kHeldElsewhere) {
    store->RunInMemory("another copy of Brimvale" +
                       (lock.detail.empty() ? std::string() : " (process " + lock.detail + ")") +
                       " is using the data folder " + Quoted(dataDir) + "; close it first");
    return store;
  }
  // Moved into the store so that the lock outlives this function; status and detail are still read
  // from the result further down.
  store->lock_ = std::move(lock.lock);

  const std::filesystem::path& path = store->path_;
  // symlink_status looks at the link itself, so exists is also true for a dangling link, which the
  // next block turns away.
  const auto linkStatus = std::filesystem::symlink_status(path, ec);
  const bool exists = std::filesystem::exists(linkStatus);
  if (std::filesystem::is_symlink(linkStatus)) {
    const auto target = std::filesystem::read_symlink(path, ec);
    if (!std::filesystem::exists(path, ec)) {
      // Most likely a folder that is not mounted now: never create a fresh
      // store in its place.
      store->RunInMemory("settings.db is a link to " + Quoted(target) +
                         ", which does not exist; restore it, or remove the link to start afresh");
      return store;
    }
  }
  // is_regular_file follows links, so a link to a real file is accepted while a folder or a device
  // is not.
  if (exists && !std::filesystem::is_regular_file(path, ec)) {
    store->RunInMemory("settings.db in " + Quoted(dataDir) + " is not a file");
    return store;
  }
  bool readable = false;
  if (std::string problem = AccessProblem(dataDir, path, exists, readable); !problem.empty()) {
    // Nothing moves: the file is not damaged, only out of reach.
    if (readable) {
      // A connection for this one look: it ends with the block and db_ stays empty, so the values
      // can be read but not saved.
      Db look;
      std::map<std::string, Value> values;
      std::string badLine;
      LoadOutcome out = Load(look, path, true, values, badLine);
      if (out.status == LoadStatus::kOk) {
        store->values_ = std::move(values);
        if (!badLine.empty()) Log::Warn(kLogPrefix, badLine);
      } else {
        problem += "; it could not be read either (" + out.reason + ")";
      }
    }
    store->RunInMemory(std::move(problem));
    return store;
  }
  if (lock.status == DataFolderLock::Status::kUnavailable) {
    // Still usable; only a second copy would go unnoticed.
    Log::Warn(kLogPrefix, "cannot lock the data folder (" + lock.detail +
                               "): a second copy of the game would not be noticed");
  }

  // Two rounds at most: the first may move a damaged file aside, and the second then starts a new
  // one. A failure in the second ends in memory instead of moving file after file.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto db = std::make_unique<Db>();
    // Fresh for each round, so rows read before damage was found do not turn up in the new store.
    std::map<std::string, Value> values;
    std::string badLine;
    LoadOutcome out = Load(*db, path, false, values, badLine);
    if (out.status == LoadStatus::kOk) {
      if (!badLine.empty()) Log::Warn(kLogPrefix, badLine);
      store->values_ = std::move(values);
      store->db_ = std::move(db);
      return store;
    }
    // The connection must be closed before MoveAside renames the file and its journals.
    db.reset();
    if (out.status == LoadStatus::kUnavailable || attempt > 0) {
      // SQLite words a busy file as "database is locked", so the text of the reason decides
      // whether the hint is added.
      const bool busy = (out.reason.find("locked") != std::string::npos);
      // Load can fail after reading rows, for example when unreadable ones cannot be kept aside;
      // what it did read still serves this session.
      store->values_ = std::move(values);
      store->RunInMemory("settings.db is unavailable (" + out.reason + ")" +
                         (busy ? "; another program holds it: close that program" : ""));
      return store;
    }
    std::filesystem::path moved;
    if (!MoveAside(path, moved)) {
      store->RunInMemory("settings.db cannot be read (" + out.reason +
                         ") and cannot be moved aside");
      return store;
    }
    Log::Warn(kLogPrefix, "settings.db cannot be read as a database (" + out.reason +
                               "); moved to " + moved.filename().string() + ", starting empty");
  }
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  // Makes Save report success without writing, unlike a store that fell back through RunInMemory,
  // where Save returns false.
  store->memoryOnly_ = true;
  return store;
}

SettingsStore::~SettingsStore() {
  // Keeps Current from returning a destroyed store; destroying a store that is not the current one
  // changes nothing.
  if (g_current == this) g_current = nullptr;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Types are not converted: a key that holds the float 3.0 gives defaultValue here, just like a
  // missing key. GetFloat and GetString work the same way.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

namespace {

template <class T>
bool SameValue(const SettingsStore::Value& current, const T& value) {
  const T* v = std::get_if<T>(&current);
  return v && *v == value;
}

}  // namespace

void SettingsStore::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  // Setting the value already held marks nothing, so it causes no disk write. A value of another
  // type counts as different and replaces the old one, type included.
  if (it != values_.end() && SameValue(it->second, value)) return;
  values_[key] = value;
  changed_.insert(key);
  dirty_ = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  auto it = values_.find(key);
  if (it != values_.end() && SameValue(it->second, value)) return;
  values_[key] = value;
  changed_.insert(key);
  dirty_ = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && SameValue(it->second, value)) return;
  values_[key] = value;
  changed_.insert(key);
  dirty_ = true;
}

void SettingsStore::Set(const std::string& key, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) {
    SetInt(key, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    SetFloat(key, *f);
  } else {
    SetString(key, std::get<std::string>(value));
  }
}

std::optional<SettingsStore::Value> SettingsStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  // The key is noted though it has left the map: Save finds it missing from values_ and deletes
  // its row.
  changed_.insert(key);
  dirty_ = true;
}

void SettingsStore::DeleteAll() {
  // The keys must be noted before clear(), because Save deletes row by row and could not learn
  // them afterwards.
  for (const auto& entry : values_) changed_.insert(entry.first);
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool SettingsStore::Save() {
  if (memoryOnly_) {
    changed_.clear();
    dirty_ = false;
    return true;
  }
  // Why was said once when the store opened.
  if (!db_) return false;
  if (!dirty_) return true;

  sqlite3* h = db_->handle;
  // All changed keys go into one transaction, so a process killed midway leaves the file as it was
  // before this save.
  int rc = Exec(h, "BEGIN IMMEDIATE");
  for (auto it = changed_.begin(); rc == SQLITE_OK && it != changed_.end(); ++it) {
    const std::string& key = *it;
    auto found = values_.find(key);
    // The map's present state decides, not the history: a key set to 5, deleted and set to 7 since
    // the last save gives a single upsert of 7.
    sqlite3_stmt* st = found != values_.end() ? db_->upsert.get() : db_->remove.get();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // SQLITE_STATIC means SQLite makes no copy: the bytes belong to changed_ and values_, which
    // must not change until the bindings are cleared below.
    rc = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && found != values_.end()) {
      const Value& v = found->second;
      if (const int* i = std::get_if<int>(&v)) {
        rc = sqlite3_bind_int(st, 2, kKindInt);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(st, 3, *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        rc = sqlite3_bind_int(st, 2, kKindFloat);
        // A double holds each finite float exactly, so ReadRow gets the same number back.
        if (rc == SQLITE_OK) rc = sqlite3_bind_double(st, 3, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(v);
        rc = sqlite3_bind_int(st, 2, kKindString);
        if (rc == SQLITE_OK)
          rc = sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(st);
      rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  if (rc == SQLITE_OK) rc = Exec(h, "COMMIT");
  if (rc != SQLITE_OK) {
    // Copied first, since a ROLLBACK replaces the connection's message.
    const std::string reason = sqlite3_errmsg(h);
    if (!sqlite3_get_autocommit(h)) Exec(h, "ROLLBACK");
    // Once per reason: a full disk must not flood the terminal.
    if (reason != lastSaveError_)
      Log::Warn(kLogPrefix, "save failed: " + reason +
                                "; the progress stays in memory and the next save tries again");
    lastSaveError_ = reason;
    // changed_ and dirty_ are left as they are, so the next Save writes these keys again together
    // with any newer ones.
    return false;
  }
  // A reason still held here means that the previous attempt failed, so the recovery is reported
  // once.
  if (!lastSaveError_.empty()) Log::Warn(kLogPrefix, "saving works again");
  lastSaveError_.clear();
  changed_.clear();
  dirty_ = false;
  return true;
}

SettingsStore* SettingsStore::Current() { return g_current; }

// The pointer is not owned: the caller keeps the store alive, and nullptr uninstalls it.
void SettingsStore::SetCurrent(SettingsStore* store) { g_current = store; }

}  // namespace platform
