#include "statement_cache.h"

#include <string_view>
#include <unordered_map>

namespace plat::store {
namespace {

// More distinct statements than the code has texts for never arrive; the
// bound only keeps a mistake from growing the cache without end.
constexpr size_t kMaxKept = 128;

// Keyed by the statement's own text (sqlite3_sql), which lives as long as
// the kept statement does.
std::unordered_map<std::string_view, sqlite3_stmt*>& Kept() {
  static std::unordered_map<std::string_view, sqlite3_stmt*> kept;
  return kept;
}

}  // namespace

sqlite3_stmt* TakeStatement(sqlite3* db, const char* sql) {
  auto& kept = Kept();
  if (auto it = kept.find(std::string_view(sql)); it != kept.end() && sqlite3_db_handle(it->second) == db) {
    sqlite3_stmt* statement = it->second;
    kept.erase(it);
    return statement;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return statement;
}

void ReturnStatement(sqlite3_stmt* statement) {
  if (statement == nullptr) return;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  auto& kept = Kept();
  const char* sql = sqlite3_sql(statement);
  if (sql == nullptr || kept.size() >= kMaxKept || !kept.emplace(sql, statement).second) sqlite3_finalize(statement);
}

bool RunKept(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = TakeStatement(db, sql);
  if (statement == nullptr) return false;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  ReturnStatement(statement);
  return rc == SQLITE_DONE;
}

void ForgetStatements(bool finalize) {
  if (finalize)
    for (auto& [sql, statement] : Kept()) sqlite3_finalize(statement);
  Kept().clear();
}

}  // namespace plat::store
