/*
 * Runs SQL on a database file through SQLite's C API and hands results and errors back as text.
 * Each call opens its own connection and closes it before returning, so no state is kept between
 * calls.
 */
#include "support/SqliteFile.h"

#include <sqlite3.h>

namespace testing_support {

std::string SqliteFile::Exec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string error;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
  } else {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
      error = err ? err : "failed";
    sqlite3_free(err);
  }
  // A failed open usually still yields a handle, so both paths close it, after the error text has
  // been copied.
  sqlite3_close(db);
  return error;
}

std::string SqliteFile::Query(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  // Read-only mode makes a missing file an error instead of creating an empty database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    out = std::string("error: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  // Only the first statement in sql is compiled; text after it is ignored.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    out = std::string("error: ") + sqlite3_errmsg(db);
  } else {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (c > 0) out += '|';
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        out += text ? text : "NULL";
      }
      out += '\n';
    }
    // Rows read before a failure stay in the result, with the error text after them.
    if (rc != SQLITE_DONE) out += std::string("error: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

}  // namespace testing_support
