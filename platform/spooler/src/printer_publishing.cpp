/*
 * Records the publishing action requested for a printer and reads it back, with no other effect.
 */
#include "printer_publishing.h"

namespace plat::spool {

DWORD RecordedPublishing(store::Session& session, std::int64_t printer_id) {
  store::Stmt query(session, "SELECT action FROM printer_publishing WHERE printer = ?1");
  return query.Bind(1, printer_id).Step() ? static_cast<DWORD>(query.Int(0)) : DWORD{DSPRINT_UNPUBLISH};
}

DWORD RecordPublishing(store::Session& session, std::int64_t printer_id, const PRINTER_INFO_7W& info) {
  // The pending flag is dropped for this check only and is stored with the action. Two actions
  // combined match no case and are refused.
  switch (info.dwAction & ~DWORD{DSPRINT_PENDING}) {
    case DSPRINT_PUBLISH:
    case DSPRINT_UPDATE:
    case DSPRINT_UNPUBLISH:
    case DSPRINT_REPUBLISH: break;
    default: return ERROR_INVALID_PARAMETER;
  }
  store::Stmt record(session, "INSERT OR REPLACE INTO printer_publishing (printer, action) VALUES (?1, ?2)");
  record.Bind(1, printer_id).Bind(2, std::int64_t{info.dwAction}).Run();
  // Commits the caller's session, so changes made in it earlier are committed too.
  return session.Commit() ? ERROR_SUCCESS : session.error();
}

}  // namespace plat::spool
