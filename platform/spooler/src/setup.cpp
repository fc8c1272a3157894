// Installing printers and listing printers and jobs, for tools and tests.
#include <plat/spool_setup.h>
#include <plat/store.h>

#include <algorithm>
#include <cstring>

#include <plat/devmode_rule.h>
#include <plat/winddiui.h>

#include "config_module.h"
#include "job_reaper.h"
#include "job_row.h"
#include "printer_key.h"
#include "printer_row.h"

namespace plat::spool {
namespace {

std::vector<BYTE> DefaultDevMode(const std::u16string& printer) {
  DEVMODEW dm{};
  // A name of 40 characters keeps its first 31; the zeroed structure supplies the terminating
  // null.
  std::copy_n(printer.begin(), std::min<size_t>(printer.size(), CCHDEVICENAME - 1), dm.dmDeviceName);
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmSize = sizeof(DEVMODEW);
  // A DEVMODE member counts only when its bit is set here, so a default added below needs its flag
  // as well.
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX |
                DM_YRESOLUTION | DM_COLLATE | DM_FORMNAME;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = 9;  // A4
  dm.dmScale = 100;
  dm.dmCopies = 1;
  dm.dmPrintQuality = 600;
  dm.dmYResolution = 600;
  dm.dmColor = DMCOLOR_COLOR;
  dm.dmDuplex = DMDUP_SIMPLEX;
  dm.dmCollate = DMCOLLATE_TRUE;
  // Three characters are copied: the two of the name and the terminating null.
  std::memcpy(dm.dmFormName, u"A4", 3 * sizeof(WCHAR));
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&dm);
  return std::vector<BYTE>(bytes, bytes + sizeof(dm));
}

using PFN_DrvConvertDevMode = BOOL (*)(LPWSTR printer, DEVMODEW* input, DEVMODEW* output, LONG* needed,
                                      DWORD mode);

// The driver's own default DEVMODE (DrvConvertDevMode, CDM_DRIVER_DEFAULT),
// or empty when the module is missing, refuses or answers something the
// spooler would not accept.
std::vector<BYTE> ModuleDefaultDevMode(const std::u16string& name) {
  HANDLE printer = nullptr;
  // The printer is opened by name, so its row must already be committed; InstallPrinter therefore
  // calls this after InsertPrinter has returned.
  if (!OpenPrinterW(name.c_str(), &printer, nullptr)) return {};
  std::vector<BYTE> devmode;
  {
    // The inner block destroys the module before ClosePrinter closes the handle it was made from.
    const ConfigModule module(printer);
    if (auto convert = BoundExport<PFN_DrvConvertDevMode>(module.handle(), "DrvConvertDevMode")) {
      // The entry takes a writable string, so it gets a copy and the caller's name stays as it is.
      std::u16string printer_name = name;
      LONG needed = 0;
      DEVMODEW probe{};
      // This first call only asks for the size. Its result is ignored: a module that reports
      // nothing leaves `needed` at 0, which fails the range check below.
      convert(printer_name.data(), nullptr, &probe, &needed, CDM_DRIVER_DEFAULT);
      // The bounds come before the allocation, so a negative or oversized answer from the module
      // never reaches assign.
      if (needed >= LONG(kMinDevModeSize) && size_t(needed) <= kMaxDevModeTotal) {
        devmode.assign(size_t(needed), 0);
        auto* out = reinterpret_cast<DEVMODEW*>(devmode.data());
        size_t total = 0;
        // The filled block must pass the spooler's own rule and its total must lie within the
        // bytes allocated. Bytes past the total are then cut: with 300 requested and a total of
        // 260, 260 are kept.
        if (!convert(printer_name.data(), nullptr, out, &needed, CDM_DRIVER_DEFAULT) ||
            !DevModeAcceptable(out, &total) || total > devmode.size())
          devmode.clear();
        else
          devmode.resize(total);
      }
    }
  }
  ClosePrinter(printer);
  return devmode;
}

using PFN_DrvPrinterEvent = BOOL (*)(LPWSTR printer, INT event, DWORD flags, LPARAM param);

// The new printer, stored with its DEVMODE, is announced to its driver's
// configuration module, which sets it up; a module without the entry or a
// set-up that fails leaves the printer installed as it is.
void SendInitializeEvent(const std::u16string& name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.c_str(), &printer, nullptr)) return;
  {
    const ConfigModule module(printer);
    if (auto event = BoundExport<PFN_DrvPrinterEvent>(module.handle(), "DrvPrinterEvent")) {
      std::u16string printer_name = name;
      event(printer_name.data(), PRINTER_EVENT_INITIALIZE, 0, 0);
    }
  }
  ClosePrinter(printer);
}

// Uses a write session of its own, as the session that inserted the printer has ended by the time
// the driver's default is known.
DWORD StoreDevMode(const std::u16string& name, const std::vector<BYTE>& devmode) {
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return session.error();
  store::Stmt update(session, "UPDATE printers SET devmode = ?2 WHERE name_key = ?1");
  update.Bind(1, store::FoldCase(name)).BindBlob(2, devmode.data(), devmode.size()).Run();
  return session.Commit() ? ERROR_SUCCESS : session.error();
}

DWORD InsertPrinter(const PrinterSetup& setup) {
  // The comma is refused along with the backslash because KeyPath writes one as the other;
  // allowing either could give two printers the same registry key.
  if (setup.name.empty() || setup.name.size() > kMaxPrinterName ||
      setup.name.find_first_of(u"\\,") != std::u16string::npos)
    return ERROR_INVALID_PRINTER_NAME;
  if (setup.driver.empty()) return ERROR_UNKNOWN_PRINTER_DRIVER;
  if (setup.print_processor.empty()) return ERROR_UNKNOWN_PRINTPROCESSOR;
  std::vector<BYTE> devmode = setup.devmode.empty() ? DefaultDevMode(setup.name) : setup.devmode;
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return session.error();
  // The lookup folds case, so "LAB" is refused when "Lab" exists. It runs in the session that
  // inserts, which keeps the check and the insert in one transaction.
  if (FindPrinter(session, setup.name)) return ERROR_PRINTER_ALREADY_EXISTS;
  store::Stmt insert(session,
                     "INSERT INTO printers (name_key, name, driver, driver_dir, driver_file, config_file, data_file, "
                     "port, print_processor, datatype, attributes, devmode) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
  insert.Bind(1, store::FoldCase(setup.name)).Bind(2, setup.name).Bind(3, setup.driver).Bind(4, setup.driver_dir);
  insert.Bind(5, setup.driver_file).Bind(6, setup.config_file).Bind(7, setup.data_file).Bind(8, setup.port);
  insert.Bind(9, setup.print_processor).Bind(10, setup.datatype).Bind(11, std::int64_t(setup.attributes));
  insert.BindBlob(12, devmode.data(), devmode.size()).Run();
  PrinterRow row;
  // The key is written from the row read back, inside the same session. If either step fails, the
  // session is failed, so the row is not committed without its key. The new id is taken before
  // WritePrinterKey writes to the store.
  if (!LoadPrinter(session, session.LastInsertId(), row) || !WritePrinterKey(row)) session.Fail(ERROR_CANTWRITE);
  return session.Commit() ? ERROR_SUCCESS : session.error();
}

}  // namespace

// Works in separate steps: the printer is committed first, then its driver's module is asked for a
// default, which is stored in a second transaction, and last the module is told of the new
// printer. No write session of this code is open while module code runs. An error from the second
// transaction is returned although the printer is already installed, and the event is then not
// sent.
DWORD InstallPrinter(const PrinterSetup& setup) {
  DWORD status = InsertPrinter(setup);
  if (status != ERROR_SUCCESS) return status;
  if (setup.devmode.empty()) {
    // Given no DEVMODE, the printer starts with its driver's default; the
    // plain default stays when the module is missing or refuses.
    const std::vector<BYTE> driver_default = ModuleDefaultDevMode(setup.name);
    if (!driver_default.empty()) status = StoreDevMode(setup.name, driver_default);
  }
  // Sent last, so the module finds the final DEVMODE already stored with the printer.
  if (status == ERROR_SUCCESS) SendInitializeEvent(setup.name);
  return status;
}

std::vector<std::u16string> PrinterNames() {
  std::vector<std::u16string> names;
  store::Session session(store::Session::Mode::Read);
  // Sorting by the folded key lists names without regard to case.
  store::Stmt query(session, "SELECT name FROM printers ORDER BY name_key");
  while (query.Step()) names.push_back(query.Wide(0));
  return names;
}

std::vector<JobRecord> Jobs(std::u16string_view printer) {
  std::vector<JobRecord> out;
  std::int64_t printer_id = 0;
  if (!printer.empty()) {
    store::Session session(store::Session::Mode::Read);
    // An unknown name returns an empty list here; going on with id 0 would treat it like the empty
    // name, which names no single printer.
    if (!(printer_id = FindPrinter(session, printer))) return out;
  }
  ReapAbandonedJobs(printer_id);
  // A new session is opened after the reaping, so the list is read from the store as the reaping
  // left it.
  store::Session session(store::Session::Mode::Read);
  for (const JobRow& row : LoadJobs(session, printer_id, 0, 0, 0x7FFFFFFF))
    out.push_back({row.id, row.printer, row.document, row.user, row.status, row.pages, row.size, row.spool_file});
  return out;
}

}  // namespace plat::spool
