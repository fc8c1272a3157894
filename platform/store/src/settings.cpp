// The root's settings and its list of administrators.
#include <plat/store.h>

namespace plat::store {

// Keeps name and value pairs and administrator SIDs in two tables, opening one Session per call:
// Write mode for changes, whose result is that of Commit, and Read mode for lookups. A changing
// Stmt is a temporary, gone before Commit runs. SIDs go through FoldCase both when stored and when
// looked up, so the two forms match.
bool SetRootSetting(std::string_view name, std::string_view value) {
  Session session(Session::Mode::Write);
  Stmt(session, "INSERT INTO settings (name, value) VALUES (?1, ?2) ON CONFLICT(name) DO UPDATE SET value = ?2")
      .Bind(1, name)
      .Bind(2, value)
      .Run();
  return session.Commit();
}

std::string RootSetting(std::string_view name, std::string_view fallback) {
  Session session(Session::Mode::Read);
  Stmt query(session, "SELECT value FROM settings WHERE name = ?1");
  query.Bind(1, name);
  // The fallback stands in only for a missing row; a stored value comes back even when it is
  // empty.
  return query.Step() ? query.Text(0) : std::string(fallback);
}

bool ClearRootSetting(std::string_view name) {
  Session session(Session::Mode::Write);
  Stmt(session, "DELETE FROM settings WHERE name = ?1").Bind(1, name).Run();
  return session.Commit();
}

std::vector<std::pair<std::string, std::string>> RootSettingsWithPrefix(std::string_view prefix) {
  std::vector<std::pair<std::string, std::string>> out;
  Session session(Session::Mode::Read);
  // Comparing with substr instead of LIKE keeps % and _ literal: the prefix "a_" finds "a_b" but
  // not "axb".
  Stmt query(session, "SELECT name, value FROM settings WHERE substr(name, 1, length(?1)) = ?1 ORDER BY name");
  query.Bind(1, prefix);
  while (query.Step()) out.emplace_back(query.Text(0), query.Text(1));
  return out;
}

bool AddAdministrator(std::u16string_view sid_text) {
  Session session(Session::Mode::Write);
  // Adding a SID that is already listed changes nothing and still commits.
  Stmt(session, "INSERT OR IGNORE INTO administrators (sid) VALUES (?1)").Bind(1, FoldCase(sid_text)).Run();
  return session.Commit();
}

bool IsAdministrator(std::u16string_view sid_text) {
  Session session(Session::Mode::Read);
  Stmt query(session, "SELECT 1 FROM administrators WHERE sid = ?1");
  query.Bind(1, FoldCase(sid_text));
  return query.Step();
}

std::vector<std::u16string> Administrators() {
  std::vector<std::u16string> out;
  Session session(Session::Mode::Read);
  Stmt query(session, "SELECT sid FROM administrators ORDER BY sid");
  while (query.Step()) out.push_back(query.Wide(0));
  return out;
}

}  // namespace plat::store
