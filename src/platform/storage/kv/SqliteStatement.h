#pragma once
// Thin ownership wrappers over SQLite's C handles for the key/value store. Internal to this folder:
// the game never sees SQLite.

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine::storage::sqlite {

// "message (extended code N)" for the connection's last error.
std::string ErrorText(sqlite3* db);

// A prepared statement, prepared once and reused. Every use goes through a Use, which resets the
// statement and clears its bindings when it ends, so no bound key outlives its call.
class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, std::string_view sql);  // throws KvError when SQL does not prepare
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  sqlite3_stmt* Get() const { return m_stmt; }

  class Use {
   public:
    explicit Use(const Statement& statement) : m_stmt(statement.m_stmt) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() {
      sqlite3_reset(m_stmt);
      sqlite3_clear_bindings(m_stmt);
    }
    void BindText(int index, std::string_view text);
    void BindInt64(int index, sqlite3_int64 value);
    void BindDouble(int index, double value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(m_stmt); }
    sqlite3_stmt* Raw() const { return m_stmt; }

   private:
    sqlite3_stmt* m_stmt;
  };

 private:
  sqlite3_stmt* m_stmt = nullptr;
};

// Runs fixed SQL (never built from input) to its end. Returns the first column of the first row
// as text ("" when there is none) and sets *rc to the result code.
std::string RunFixed(sqlite3* db, const char* sql, int* rc);

}  // namespace engine::storage::sqlite
