// This process's connection to the root's database, and the sessions and
// statements that use it.
#include <plat/config.h>
#include <plat/error.h>
#include <plat/store.h>
#include <plat/text.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <mutex>

#include "root_access.h"
#include "schema.h"
#include "statement_cache.h"

namespace plat::store {
namespace {

// The connection belongs to the process that opened it: a child made by
// fork() opens its own and leaves the parent's alone (SQLite connections must
// not cross a fork).
struct Connection {
  // Null until Open succeeds and again after Drop; a failed open leaves it null, so the next
  // outermost session tries afresh.
  sqlite3* db = nullptr;
  std::string path;
  pid_t pid = 0;
};

// Recursive because a session opened inside another on the same thread locks it again. A session
// locks in its constructor and unlocks in its destructor, so it must end on the thread that made
// it.
std::recursive_mutex g_mutex;
Connection g_conn;
std::string g_problem;  // why the root was refused when last opened
// Sessions now alive on this thread; the one that raises it from 0 owns the transaction.
thread_local int t_depth = 0;
// Shared by nested sessions, so a failure in an inner one makes the outer Commit roll back.
thread_local bool t_failed = false;

constexpr int kBusyTimeoutMs = 15000;

// Closes the connection if this process opened it. After a fork the pid differs, so the child only
// clears its record and leaves the inherited handle unclosed. Cached statements are dropped first,
// since they belong to the connection.
void Drop() {
  const bool ours = g_conn.db && g_conn.pid == getpid();
  ForgetStatements(ours);
  if (ours) sqlite3_close_v2(g_conn.db);
  g_conn = {};
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Returns the current connection while the root's path and the pid still match, else opens a new
// one. The caller holds g_mutex. `error` is written only on failure.
sqlite3* Open(DWORD& error) {
  std::string path = DatabasePath();
  if (g_conn.db && g_conn.path == path && g_conn.pid == getpid()) return g_conn.db;
  Drop();
  // Runs before SQLite touches the path, so a refused root is not opened and no database file is
  // created in it by the open below.
  g_problem = PrepareRoot(PlatformRoot(), path, std::nullopt);
  if (!g_problem.empty()) {
    error = ERROR_CANTOPEN;
    return nullptr;
  }
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed;
    // closing null does nothing.
    sqlite3_close_v2(db);
    error = ERROR_CANTOPEN;
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // synchronous and foreign_keys last only as long as the connection, so they are set at each
  // open. SQLite ignores foreign_keys inside a transaction, hence its place before CreateSchema
  // begins one.
  if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL") ||
      !Exec(db, "PRAGMA foreign_keys=ON") || !CreateSchema(db)) {
    sqlite3_close_v2(db);
    error = ERROR_CANTOPEN;
    return nullptr;
  }
  g_conn = {db, path, getpid()};
  return db;
}

bool HasColumn(sqlite3* db, const AddedColumn& added) {
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", -1, &query, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(query, 1, added.table, -1, SQLITE_STATIC);
  sqlite3_bind_text(query, 2, added.column, -1, SQLITE_STATIC);
  const bool found = sqlite3_step(query) == SQLITE_ROW;
  sqlite3_finalize(query);
  return found;
}

// SQLite's ADD COLUMN has no "if not exists" form, so each column is looked up first. CreateSchema
// calls this inside its transaction, so a failure halfway also undoes the columns already added.
bool AddMissingColumns(sqlite3* db) {
  for (const AddedColumn& added : kAddedColumns) {
    if (HasColumn(db, added)) continue;
    // Table and column names cannot be bound as parameters in ALTER TABLE, so the statement is put
    // together from the entries of kAddedColumns.
    const std::string sql =
        std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " + added.definition;
    if (!Exec(db, sql.c_str())) return false;
  }
  return true;
}

// The schema's text and added columns folded into the number a database
// made by them keeps as its user_version (FNV-1a), so that opening a
// database this schema made skips making it again.
std::int32_t SchemaStamp() {
  std::uint32_t hash = 2166136261u;
  auto fold = [&](const char* text) {
    for (; *text; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
    // Without a separator the texts "ab", "c" would give the same number as "a", "bc". 0xFF does
    // not occur in UTF-8, so no text can imitate it.
    hash = (hash ^ 0xFFu) * 16777619u;  // ends each text
  };
  fold(kSchemaSql);
  for (const AddedColumn& added : kAddedColumns) {
    fold(added.table);
    fold(added.column);
    fold(added.definition);
  }
  return static_cast<std::int32_t>(hash | 1u);  // never 0, a new database's number
}

// Gives 0 when the number cannot be read; SchemaStamp is never 0, so CreateSchema then goes on to
// make the schema.
std::int32_t SchemaStampOf(sqlite3* db) {
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &query, nullptr) != SQLITE_OK) return 0;
  const std::int32_t stamp = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
  sqlite3_finalize(query);
  return stamp;
}

}  // namespace

bool CreateSchema(sqlite3* db) {
  const std::int32_t stamp = SchemaStamp();
  if (SchemaStampOf(db) == stamp) return true;  // made by this schema already
  if (!Exec(db, "BEGIN IMMEDIATE")) return false;
  // user_version is part of the database and follows the transaction, so the stamp is committed
  // together with the tables and columns it vouches for, or not at all.
  const std::string set_stamp = "PRAGMA user_version = " + std::to_string(stamp);
  if (!Exec(db, kSchemaSql) || !AddMissingColumns(db) || !Exec(db, set_stamp.c_str())) {
    Exec(db, "ROLLBACK");
    return false;
  }
  return Exec(db, "COMMIT");
}

std::string DatabasePath() { return (PlatformRoot() / "store.db").string(); }

Session::Session(Mode mode) : mode_(mode) {
  g_mutex.lock();
  // The depth rises before anything can fail, because the destructor lowers it whatever happened
  // here. A joined session keeps open_ false, so it neither commits nor rolls back; the outer
  // session's mode decides how the transaction began.
  if (t_depth++ > 0) {
    // A session inside a session of the same thread joins the outer one.
    db_ = g_conn.db;
    return;
  }
  t_failed = false;
  db_ = Open(error_);
  if (!db_) return;
  // BEGIN IMMEDIATE takes the write lock now, so a writer waits here and not halfway through its
  // work. A plain BEGIN takes its snapshot at the first read.
  if (!RunKept(db_, mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN")) {
    error_ = mode == Mode::Write ? ERROR_CANTWRITE : ERROR_CANTREAD;
    return;
  }
  open_ = true;
}

Session::~Session() {
  if (open_) RunKept(db_, "ROLLBACK");
  --t_depth;
  g_mutex.unlock();
}

bool Session::Commit() {
  if (!open_) return error_ == 0 && !t_failed;  // a joined session commits with its outer one
  // Cleared first so that the destructor does not roll back a second time.
  open_ = false;
  if (error_ != 0 || t_failed) {
    RunKept(db_, "ROLLBACK");
    if (error_ == 0) error_ = mode_ == Mode::Write ? ERROR_CANTWRITE : ERROR_CANTREAD;
    return false;
  }
  if (!RunKept(db_, "COMMIT")) {
    // A failed COMMIT can leave the transaction open, and the next session's BEGIN on this shared
    // connection would then fail.
    RunKept(db_, "ROLLBACK");
    error_ = mode_ == Mode::Write ? ERROR_CANTWRITE : ERROR_CANTREAD;
    return false;
  }
  return true;
}

// The first code is kept, since later failures tend to follow from it. The transaction stays open
// until Commit or the destructor rolls it back.
void Session::Fail(DWORD code) {
  if (error_ == 0) error_ = code;
  t_failed = true;
}

std::int64_t Session::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Session::Changes() const { return sqlite3_changes(db_); }

Stmt::Stmt(Session& session, const char* sql) : session_(session) {
  stmt_ = session.db() ? TakeStatement(session.db(), sql) : nullptr;
  // With no statement the Bind calls do nothing and Step and Run return false, so callers can
  // chain them and look at the session afterwards.
  if (stmt_ == nullptr) session.Fail(ERROR_CANTREAD);
}

Stmt::~Stmt() { ReturnStatement(stmt_); }

Stmt& Stmt::Bind(int index, std::int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Stmt& Stmt::Bind(int index, std::string_view text) {
  if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

// The UTF-8 text is a temporary that dies when this call returns; the other overload binds with
// SQLITE_TRANSIENT, which makes SQLite copy it.
Stmt& Stmt::Bind(int index, std::u16string_view text) { return Bind(index, std::string_view(ToUtf8(text))); }

Stmt& Stmt::BindBlob(int index, const void* data, size_t size) {
  // SQLite binds a null pointer as NULL, so empty data needs some valid address to be stored as a
  // blob of length zero.
  static const BYTE kEmpty = 0;
  if (stmt_) sqlite3_bind_blob(stmt_, index, size ? data : &kEmpty, static_cast<int>(size), SQLITE_TRANSIENT);
  return *this;
}

Stmt& Stmt::BindNull(int index) {
  if (stmt_) sqlite3_bind_null(stmt_, index);
  return *this;
}

// False means either no more rows or a failure; callers tell them apart with the session's ok().
bool Stmt::Step() {
  if (!stmt_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) session_.Fail(ERROR_CANTWRITE);
  return false;
}

bool Stmt::Run() {
  if (!stmt_) return false;
  while (true) {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) {
      session_.Fail(ERROR_CANTWRITE);
      return false;
    }
  }
}

std::int64_t Stmt::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Stmt::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // The length is asked for after the text, so it counts UTF-8 bytes, and text with a NUL inside
  // is kept whole.
  return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::u16string Stmt::Wide(int column) const { return FromUtf8(Text(column)); }

std::vector<BYTE> Stmt::Blob(int column) const {
  // SQLite returns null for a zero-length blob as well as for NULL, so both come out empty; IsNull
  // tells them apart.
  const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(stmt_, column));
  int size = sqlite3_column_bytes(stmt_, column);
  return data ? std::vector<BYTE>(data, data + size) : std::vector<BYTE>();
}

bool Stmt::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

DWORD CreateRoot(std::optional<gid_t> group) {
  {
    std::lock_guard lock(g_mutex);
    // Must come before IntegrityCheck, whose session may open the database and prepare the root
    // with no group.
    g_problem = PrepareRoot(PlatformRoot(), DatabasePath(), group);
    if (!g_problem.empty()) return ERROR_CANTOPEN;
  }
  return IntegrityCheck() ? ERROR_SUCCESS : ERROR_CANTOPEN;
}

std::string RootProblem() {
  std::lock_guard lock(g_mutex);
  return g_problem;
}

bool IntegrityCheck() {
  Session session(Session::Mode::Read);
  if (!session.ok()) return false;
  Stmt check(session, "PRAGMA integrity_check");
  // A sound database gives a single row "ok"; otherwise the rows describe problems, so the first
  // one is enough.
  return check.Step() && check.Text(0) == "ok";
}

}  // namespace plat::store
