// Reading printers from the store.
#include <plat/devmode_rule.h>
#include <plat/security.h>

#include "printer_row.h"

namespace plat::spool {

bool LoadPrinter(store::Session& session, std::int64_t id, PrinterRow& out) {
  store::Stmt query(session,
                    "SELECT name, driver, driver_dir, driver_file, config_file, data_file, port, print_processor, "
                    "datatype, share_name, comment, location, attributes, priority, status, devmode, "
                    "(SELECT count(*) FROM jobs WHERE jobs.printer = printers.id) FROM printers WHERE id = ?1");
  // A missing row returns before anything is assigned, so `out` keeps what it held.
  if (!query.Bind(1, id).Step()) return false;
  out.id = id;
  // The order here must match the first twelve columns of the SELECT. A column added among them
  // shifts the fixed indexes 12 to 16 used below.
  std::u16string* texts[] = {&out.name,      &out.driver,          &out.driver_dir, &out.driver_file,
                             &out.config_file, &out.data_file,     &out.port,       &out.print_processor,
                             &out.datatype,  &out.share_name,      &out.comment,    &out.location};
  for (int i = 0; i < 12; ++i) *texts[i] = query.Wide(i);
  out.attributes = static_cast<DWORD>(query.Int(12));
  out.priority = static_cast<DWORD>(query.Int(13));
  out.status = static_cast<DWORD>(query.Int(14));
  out.devmode = query.IsNull(15) ? std::vector<BYTE>() : query.Blob(15);
  out.jobs = static_cast<DWORD>(query.Int(16));
  return true;
}

// Matches the folded key that InsertPrinter stores, so "Lab" and "LAB" find the same row. A
// "\\NAME\" prefix is not removed here; LocalName does that.
std::int64_t FindPrinter(store::Session& session, std::u16string_view name) {
  store::Stmt query(session, "SELECT id FROM printers WHERE name_key = ?1");
  return query.Bind(1, store::FoldCase(name)).Step() ? query.Int(0) : 0;
}

std::u16string ServerName() {
  WCHAR name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  GetComputerNameW(name, &size);
  return u"\\\\" + std::u16string(name);
}

std::u16string_view LocalName(std::u16string_view name) {
  std::u16string prefix = store::FoldCase(ServerName() + u"\\");
  // The name must be longer than the prefix, so a bare "\\PC\" is returned whole rather than as an
  // empty name. On computer PC, "\\pc\Lab" gives "Lab". The result is a view into the caller's
  // text, which must outlive it.
  if (name.size() > prefix.size() && store::FoldCase(name.substr(0, prefix.size())) == prefix)
    return name.substr(prefix.size());
  return name;
}

bool DevModeFits(const DEVMODEW* devmode, size_t* total) { return DevModeAcceptable(devmode, total); }

}  // namespace plat::spool
