#include "platform/services/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <string_view>
#include <system_error>

#include "platform/services/Log.h"

namespace platform {

namespace {

constexpr std::string_view kLogPrefix = "SettingsStore";
constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

SettingsStore* g_current = nullptr;

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  int Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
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
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  out = sqlite3_column_int64(st.get(), 0);
  return SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* st, int col) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(st, col));
  const int size = sqlite3_column_bytes(st, col);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool IsTransient(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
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
    sqlite3_close_v2(handle);
  }
};

}  // namespace

struct SettingsStore::Db : Connection {};

namespace {

enum class LoadStatus { kOk, kBad, kUnavailable };

struct LoadOutcome {
  LoadStatus status = LoadStatus::kOk;
  std::string reason;
};

LoadOutcome Fail(LoadStatus status, std::string reason) { return {status, std::move(reason)}; }

LoadOutcome BadOrBusy(int rc, sqlite3* db, std::string_view what) {
  std::string reason = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return Fail(IsTransient(rc) ? LoadStatus::kUnavailable : LoadStatus::kBad, std::move(reason));
}

// Reads every row; a row that our writer could not have produced marks the
// file as foreign or damaged.
LoadOutcome ReadRows(sqlite3* db, std::map<std::string, SettingsStore::Value>& values) {
  Statement st;
  int rc = st.Prepare(db, "SELECT key, kind, value FROM settings");
  if (rc != SQLITE_OK) return BadOrBusy(rc, db, "unexpected table layout");
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = st.get();
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
      return Fail(LoadStatus::kBad, "malformed row");
    std::string key = ColumnText(row, 0);
    const long long kind = sqlite3_column_int64(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
      const long long v = sqlite3_column_int64(row, 2);
      if (v < INT_MIN || v > INT_MAX) return Fail(LoadStatus::kBad, "integer out of range");
      values[std::move(key)] = static_cast<int>(v);
    } else if (kind == kKindFloat && type == SQLITE_FLOAT) {
      values[std::move(key)] = static_cast<float>(sqlite3_column_double(row, 2));
    } else if (kind == kKindString && type == SQLITE_TEXT) {
      values[std::move(key)] = ColumnText(row, 2);
    } else {
      return Fail(LoadStatus::kBad, "malformed row");
    }
  }
  if (rc != SQLITE_DONE) return BadOrBusy(rc, db, "read failed");
  return {};
}

LoadOutcome Load(Connection& db, const std::filesystem::path& path,
                 std::map<std::string, SettingsStore::Value>& values) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  int rc = sqlite3_open_v2(path.c_str(), &db.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    LoadOutcome out = BadOrBusy(rc, db.handle, "cannot open");
    if (!existed) out.status = LoadStatus::kUnavailable;
    return out;
  }
  sqlite3* h = db.handle;
  sqlite3_extended_result_codes(h, 1);
  sqlite3_busy_timeout(h, 2000);

  // quick_check is the first read of the file: it also catches "not a database".
  {
    Statement st;
    rc = st.Prepare(h, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return BadOrBusy(rc, h, "integrity check");
    rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return BadOrBusy(rc, h, "integrity check");
    std::string verdict = ColumnText(st.get(), 0);
    // The report can span lines; the first names the trouble.
    verdict = verdict.substr(0, verdict.find('\n'));
    if (verdict != "ok") return Fail(LoadStatus::kBad, "integrity check: " + verdict);
  }

  long long tables = 0;
  long long ours = 0;
  long long version = 0;
  if ((rc = QueryInt(h, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK ||
      (rc = QueryInt(h,
                     "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = "
                     "'settings'",
                     ours)) != SQLITE_OK ||
      (rc = QueryInt(h, "PRAGMA user_version", version)) != SQLITE_OK) {
    return BadOrBusy(rc, h, "schema check");
  }

  // Old or new state after a killed writer: rollback journal, every commit synced.
  if ((rc = Exec(h, "PRAGMA journal_mode = DELETE")) != SQLITE_OK ||
      (rc = Exec(h, "PRAGMA synchronous = FULL")) != SQLITE_OK) {
    return BadOrBusy(rc, h, "setup");
  }

  if (tables == 0) {
    const std::string create =
        "BEGIN IMMEDIATE; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
        "NULL, value); PRAGMA user_version = " +
        std::to_string(kSchemaVersion) + "; COMMIT;";
    char* err = nullptr;
    rc = sqlite3_exec(h, create.c_str(), nullptr, nullptr, &err);
    std::string reason = err ? err : "";
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
      Exec(h, "ROLLBACK");
      // A new file we cannot write: keep working in memory.
      return Fail(LoadStatus::kUnavailable, "cannot create table: " + reason);
    }
  } else {
    if (ours != 1 || version != kSchemaVersion) return Fail(LoadStatus::kBad, "unknown schema");
    LoadOutcome rows = ReadRows(h, values);
    if (rows.status != LoadStatus::kOk) return rows;
  }

  if ((rc = db.upsert.Prepare(
           h, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)")) !=
          SQLITE_OK ||
      (rc = db.remove.Prepare(h, "DELETE FROM settings WHERE key = ?1")) != SQLITE_OK) {
    return BadOrBusy(rc, h, "prepare");
  }
  return {};
}

// Moves the file and its journals to "<name>.bad-<n>" with the first free n.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& moved) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path target = path;
    target += ".bad-" + std::to_string(n);
    if (std::filesystem::exists(target, ec) || ec) continue;
    std::filesystem::rename(path, target, ec);
    if (ec) return false;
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

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDir) {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->path_ = dataDir / "settings.db";
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    Log::Write(kLogPrefix,
               "cannot create the data folder: " + ec.message() + "; settings kept in memory only");
    return store;
  }

  for (int attempt = 0; attempt < 2; ++attempt) {
    auto db = std::make_unique<Db>();
    std::map<std::string, Value> values;
    LoadOutcome out = Load(*db, store->path_, values);
    if (out.status == LoadStatus::kOk) {
      store->values_ = std::move(values);
      store->db_ = std::move(db);
      return store;
    }
    db.reset();
    if (out.status == LoadStatus::kUnavailable || attempt > 0) {
      Log::Write(kLogPrefix,
                 "settings.db unavailable (" + out.reason + "); settings kept in memory only");
      return store;
    }
    std::filesystem::path moved;
    if (!MoveAside(store->path_, moved)) {
      Log::Write(kLogPrefix, "settings.db unreadable (" + out.reason +
                                 ") and cannot be moved aside; settings kept in memory only");
      return store;
    }
    Log::Write(kLogPrefix, "settings.db unreadable (" + out.reason + "); moved to " +
                               moved.filename().string() + ", starting empty");
  }
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->memoryOnly_ = true;
  return store;
}

SettingsStore::~SettingsStore() {
  if (g_current == this) g_current = nullptr;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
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

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  changed_.insert(key);
  dirty_ = true;
}

void SettingsStore::DeleteAll() {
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
  if (!db_) {
    Log::Write(kLogPrefix, "save failed: the data folder is not writable");
    return false;
  }
  if (!dirty_) return true;

  sqlite3* h = db_->handle;
  int rc = Exec(h, "BEGIN IMMEDIATE");
  for (auto it = changed_.begin(); rc == SQLITE_OK && it != changed_.end(); ++it) {
    const std::string& key = *it;
    auto found = values_.find(key);
    sqlite3_stmt* st = found != values_.end() ? db_->upsert.get() : db_->remove.get();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    rc = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && found != values_.end()) {
      const Value& v = found->second;
      if (const int* i = std::get_if<int>(&v)) {
        rc = sqlite3_bind_int(st, 2, kKindInt);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(st, 3, *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        rc = sqlite3_bind_int(st, 2, kKindFloat);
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
    const std::string reason = sqlite3_errmsg(h);
    if (!sqlite3_get_autocommit(h)) Exec(h, "ROLLBACK");
    Log::Write(kLogPrefix, "save failed: " + reason);
    return false;
  }
  changed_.clear();
  dirty_ = false;
  return true;
}

SettingsStore* SettingsStore::Current() { return g_current; }

void SettingsStore::SetCurrent(SettingsStore* store) { g_current = store; }

}  // namespace platform
