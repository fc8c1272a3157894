// The platform's store: one SQLite database per platform root
// (<root>/store.db, WAL mode) holding the registry, the printers with their
// printer data, the forms, the jobs, the root's settings and its list of
// administrators. Every write is one transaction, so a process killed in the
// middle of a write leaves the old or the new state, never a torn one; a busy
// timeout lets several processes share one root. This header is for the
// platform's own areas and tools; module code uses the registry and spooler
// functions.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include <plat/types.h>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::store {

// A session on this process's connection to the root's database. A write
// session is one transaction (BEGIN IMMEDIATE ... COMMIT); a read session
// sees one consistent snapshot. The session holds the process's store lock,
// so sessions of one process never interleave. A session that was not
// committed rolls back when it ends.
class Session {
 public:
  enum class Mode { Read, Write };
  explicit Session(Mode mode);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // False when the database could not be opened or the transaction begun;
  // error() then holds the platform error code.
  bool ok() const { return error_ == 0; }
  DWORD error() const { return error_; }
  // Commits a write session; false (and error()) when the commit failed.
  bool Commit();
  // Marks the session failed with `code`; nothing it wrote is kept.
  void Fail(DWORD code);
  sqlite3* db() const { return db_; }
  std::int64_t LastInsertId() const;
  int Changes() const;

 private:
  sqlite3* db_ = nullptr;
  Mode mode_;
  bool open_ = false;
  DWORD error_ = 0;
};

// One prepared statement inside a session. Text is bound and read as UTF-8.
class Stmt {
 public:
  Stmt(Session& session, const char* sql);
  ~Stmt();
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  Stmt& Bind(int index, std::int64_t value);
  Stmt& Bind(int index, std::string_view text);
  Stmt& Bind(int index, std::u16string_view text);
  Stmt& BindBlob(int index, const void* data, size_t size);
  Stmt& BindNull(int index);
  // Steps once: true when a row is ready. A failure marks the session failed.
  bool Step();
  // Steps to the end (for statements without rows); false on failure.
  bool Run();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  std::u16string Wide(int column) const;
  std::vector<BYTE> Blob(int column) const;
  bool IsNull(int column) const;

 private:
  Session& session_;
  sqlite3_stmt* stmt_ = nullptr;
};

// The database file of the current platform root.
std::string DatabasePath();

// Who may use a root. A root is made on first use, private to the user who
// makes it: the folder 0700, the database and its WAL and SHM files 0600.
// CreateRoot with a group makes it shared by that group instead: the folder
// 2770, the files 0660, all of the group. Every opening of the database
// refuses a root or database file that another user could write.
//
// Makes the current root (shared by `group` when given) and its database, or
// checks the one there; ERROR_SUCCESS, or ERROR_CANTOPEN with RootProblem()
// saying why (also when the root exists and is not shared by `group`).
DWORD CreateRoot(std::optional<gid_t> group = std::nullopt);
// Why the root was refused when the database was last opened; "" when it
// was not.
std::string RootProblem();
// The mode every folder made inside the current root gets, whatever the
// umask: 0700 in a private root, 02770 in a root shared by a group.
mode_t RootFolderMode();
// Makes `folder`, a folder inside the current root, and those between them,
// with RootFolderMode(); true when it is there.
bool MakeRootFolder(const std::filesystem::path& folder);
// Makes the one folder `folder` (its parent must exist) with `mode`, past
// the umask; 0, or the errno of the failure (EEXIST when it was there).
int MakeFolderWithMode(const std::filesystem::path& folder, mode_t mode);
// Runs SQLite's integrity check on the root's database; true when it is sound.
bool IntegrityCheck();

// Settings of the root (failure injection and the like), as text.
bool SetRootSetting(std::string_view name, std::string_view value);
std::string RootSetting(std::string_view name, std::string_view fallback = {});
// Deletes a setting; true also when it did not exist.
bool ClearRootSetting(std::string_view name);
// The settings whose names begin with `prefix` (case counts), as name and
// value, in name order.
std::vector<std::pair<std::string, std::string>> RootSettingsWithPrefix(std::string_view prefix);

// The root's administrators, by SID text.
bool AddAdministrator(std::u16string_view sid_text);
bool IsAdministrator(std::u16string_view sid_text);
std::vector<std::u16string> Administrators();

// The key form of a name: the registry and the spooler compare names without
// regard to case. Folds ASCII, Latin-1, Greek and Cyrillic letters to upper
// case; other characters are kept.
std::u16string FoldCase(std::u16string_view text);

}  // namespace plat::store
