/*
 * Prepares SQL, binds values to it and steps it. A Statement owns one SQLite handle for repeated
 * use and throws KvError when preparing fails; RunFixed prepares, steps and finalizes its own
 * handle within one call and reports through a result code. sqlite3_close refuses while a
 * Statement still holds its handle, so statements must go before the connection.
 */
#include "platform/storage/kv/SqliteStatement.h"

#include <utility>

#include "platform/storage/kv/KvError.h"

namespace engine::storage::sqlite {

std::string ErrorText(sqlite3* db) {
  if (db == nullptr) return "out of memory";
  return std::string(sqlite3_errmsg(db)) + " (extended code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

Statement::Statement(sqlite3* db, std::string_view sql) {
  int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                              nullptr);
  if (rc != SQLITE_OK) {
    // The destructor does not run when a constructor throws, so no handle may be left held here.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    throw KvError(ErrorText(db));
  }
}

Statement::Statement(Statement&& other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The handle held so far would leak if it were merely overwritten.
    sqlite3_finalize(m_stmt);
    m_stmt = std::exchange(other.m_stmt, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// Binding errors only come from a bad index or no memory; both surface again at Step.
void Statement::Use::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before Step.
  sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::Use::BindInt64(int index, sqlite3_int64 value) { sqlite3_bind_int64(m_stmt, index, value); }

void Statement::Use::BindDouble(int index, double value) { sqlite3_bind_double(m_stmt, index, value); }

std::string RunFixed(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* stmt = nullptr;
  *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  std::string first;
  if (*rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return first;
  }
  bool haveFirst = false;
  while ((*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (!haveFirst && sqlite3_column_count(stmt) > 0) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      // sqlite3_column_bytes comes after sqlite3_column_text so that it counts the UTF-8 form; an
      // SQL NULL leaves the string empty.
      if (text != nullptr) first.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
      haveFirst = true;
    }
  }
  // Callers test for one success code; a step error stays as it is.
  if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
  sqlite3_finalize(stmt);
  return first;
}

}  // namespace engine::storage::sqlite
