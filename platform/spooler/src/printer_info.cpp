// GetPrinterW and SetPrinterW.
#include <plat/store.h>

#include "info_packer.h"
#include "printer_handles.h"
#include "printer_key.h"
#include "printer_publishing.h"
#include "printer_row.h"
#include "user_devmode.h"

namespace plat::spool {
namespace {

// Reads and changes a printer's settings through the numbered information levels. For reading,
// LoadOf turns a handle into a PrinterRow and a fill function shapes that row into the level's
// record through PackOne. For writing levels 2 and 8, SetPrinterW loads the row, changes it in
// memory and passes it to StoreRow, which updates the table and the printer's key before
// committing. A user's own DEVMODE is kept apart from the printer's global one and goes through
// its own calls.
#define VX_PRINTER_ENUM_ICON8 0x00800000

// Loads the printer of a handle; false with the last error set.
bool LoadOf(HANDLE printer, PrinterRow& row) {
  // Server and transceive handles fail here, with the last error already set by the lookup.
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  if (!handle) return false;
  store::Session session(store::Session::Mode::Read);
  if (!session.ok()) {
    SetLastError(session.error());
    return false;
  }
  // A handle holds only the printer's id, so the row can be gone by now, for example when the
  // printer was deleted after the handle was opened.
  if (!LoadPrinter(session, handle->printer_id, row)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return false;
  }
  return true;
}

void Fill1(Packer& p, const PrinterRow& row, PRINTER_INFO_1W& out) {
  out.Flags = VX_PRINTER_ENUM_ICON8;
  // The description is "name,driver,location". ReadInfo2 refuses commas in names, so for a name
  // set through it the first comma ends the name. An empty location leaves a trailing comma.
  out.pDescription = p.Str(row.name + u"," + row.driver + u"," + row.location);
  out.pName = p.Str(row.name);
  out.pComment = p.Str(row.comment);
}

void Fill2(Packer& p, const PrinterRow& row, PRINTER_INFO_2W& out) {
  out.pServerName = nullptr;
  out.pPrinterName = p.Str(row.name);
  out.pShareName = p.Str(row.share_name);
  out.pPortName = p.Str(row.port);
  out.pDriverName = p.Str(row.driver);
  out.pComment = p.Str(row.comment);
  out.pLocation = p.Str(row.location);
  // At level 2 GetPrinterW may already have put the user's own DEVMODE in the row, so this is not
  // necessarily the global one.
  out.pDevMode = p.DevMode(row.devmode);
  out.pSepFile = p.Str(u"");
  out.pPrintProcessor = p.Str(row.print_processor);
  out.pDatatype = p.Str(row.datatype);
  out.pParameters = p.Str(u"");
  out.Attributes = row.attributes;
  out.Priority = row.priority;
  out.DefaultPriority = 1;
  out.Status = row.status;
  out.cJobs = row.jobs;
}

void Fill5(Packer& p, const PrinterRow& row, PRINTER_INFO_5W& out) {
  out.pPrinterName = p.Str(row.name);
  out.pPortName = p.Str(row.port);
  out.Attributes = row.attributes;
  // Both timeouts are constants rather than stored settings, and SetPrinterW does not accept level
  // 5.
  out.DeviceNotSelectedTimeout = 15000;
  out.TransmissionRetryTimeout = 45000;
}

// Adapts a fill function that takes the whole row to PackRecords, with a record count of one. T
// must be named by the caller, while F is deduced from the function or lambda.
template <typename T, typename F>
BOOL PackOne(const PrinterRow& row, F fill, LPBYTE buffer, DWORD size, LPDWORD needed) {
  return PackRecords<T>(1, [&](Packer& p, size_t, T& out) { fill(p, row, out); }, buffer, size, needed);
}

// Only a null pointer fails. An empty string is copied, so ReadInfo2 needs its separate check for
// an empty name.
bool Text(LPCWSTR text, std::u16string& out) {
  if (!text) return false;
  out = text;
  return true;
}

// Reads the fields of a PRINTER_INFO_2W; false for a record that lacks one
// the printer needs or whose name or DEVMODE is bad.
DWORD ReadInfo2(const PRINTER_INFO_2W& info, PrinterRow& row) {
  // These four fields are required on each call, even when they do not change. The row may be
  // partly overwritten when this fails, so the caller must drop it on error.
  if (!Text(info.pPrinterName, row.name) || !Text(info.pPortName, row.port) || !Text(info.pDriverName, row.driver) ||
      !Text(info.pPrintProcessor, row.print_processor))
    return ERROR_INVALID_PARAMETER;
  if (row.name.empty() || row.name.size() > kMaxPrinterName || row.name.find_first_of(u"\\,") != std::u16string::npos)
    return ERROR_INVALID_PRINTER_NAME;
  // A null optional field keeps the stored text, while an empty string clears it.
  if (info.pShareName) row.share_name = info.pShareName;
  if (info.pComment) row.comment = info.pComment;
  if (info.pLocation) row.location = info.pLocation;
  if (info.pDatatype) row.datatype = info.pDatatype;
  // Numbers have no "not given" value, so both are taken as they stand: a zeroed record sets
  // attributes and priority to 0. Status is not read from the record; pausing goes through level
  // 0.
  row.attributes = info.Attributes;
  row.priority = info.Priority;
  // A null DEVMODE keeps the stored one. The length copied is the total reported by DevModeFits,
  // not sizeof(DEVMODEW), because a DEVMODE can carry driver data after its public fields.
  if (info.pDevMode) {
    size_t total = 0;
    if (!DevModeFits(info.pDevMode, &total)) return ERROR_INVALID_PARAMETER;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(info.pDevMode);
    row.devmode.assign(bytes, bytes + total);
  }
  return ERROR_SUCCESS;
}

// Works in the caller's open write session and commits it, so the caller must not expect to add
// more changes afterwards.
DWORD StoreRow(store::Session& session, const PrinterRow& row, const std::u16string& old_name) {
  std::int64_t other = FindPrinter(session, row.name);
  // Finding the printer itself is fine, which allows a rename that only changes case: printer 3
  // going from "Lab" to "LAB" finds id 3 and passes, but is refused if the name belongs to printer
  // 5.
  if (other && other != row.id) return ERROR_PRINTER_ALREADY_EXISTS;
  store::Stmt update(session,
                     "UPDATE printers SET name_key = ?2, name = ?3, driver = ?4, port = ?5, print_processor = ?6, "
                     "datatype = ?7, share_name = ?8, comment = ?9, location = ?10, attributes = ?11, "
                     "priority = ?12, devmode = ?13 WHERE id = ?1");
  update.Bind(1, row.id).Bind(2, store::FoldCase(row.name)).Bind(3, row.name).Bind(4, row.driver);
  update.Bind(5, row.port).Bind(6, row.print_processor).Bind(7, row.datatype).Bind(8, row.share_name);
  update.Bind(9, row.comment).Bind(10, row.location).Bind(11, std::int64_t(row.attributes));
  update.Bind(12, std::int64_t(row.priority));
  // No DEVMODE is stored as NULL rather than as an empty blob.
  if (row.devmode.empty()) update.BindNull(13);
  else update.BindBlob(13, row.devmode.data(), row.devmode.size());
  update.Run();
  // The old key goes only when the folded names differ. After a case-only rename the old and new
  // names stand for the same key, which is simply written again below.
  if (store::FoldCase(old_name) != store::FoldCase(row.name)) DeletePrinterKey(old_name);
  // The key is written before the commit, so a failure here can still be handed to the session and
  // returned as the result.
  if (!WritePrinterKey(row)) session.Fail(ERROR_CANTWRITE);
  return session.Commit() ? ERROR_SUCCESS : session.error();
}

// A level-0 command: the printer's paused status set or cleared.
BOOL PauseOrResume(std::int64_t printer_id, DWORD command) {
  // Other commands are refused before a write session is opened.
  if (command != PRINTER_CONTROL_PAUSE && command != PRINTER_CONTROL_RESUME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  store::Session session(store::Session::Mode::Write);
  if (session.ok()) {
    // The bit is changed inside the statement, so other status bits survive: with the paused bit
    // being 1, a status of 4 becomes 5 on pause and 4 again on resume.
    store::Stmt update(session, command == PRINTER_CONTROL_PAUSE
                                    ? "UPDATE printers SET status = status | ?2 WHERE id = ?1"
                                    : "UPDATE printers SET status = status & ~?2 WHERE id = ?1");
    update.Bind(1, printer_id).Bind(2, std::int64_t(PRINTER_STATUS_PAUSED));
    update.Run();
  }
  // One exit covers a session that did not open, a failed update and a failed commit; the session
  // holds the error for each.
  if (session.ok() && session.Commit()) return TRUE;
  SetLastError(session.error());
  return FALSE;
}

}  // namespace
}  // namespace plat::spool

using namespace plat;
using namespace plat::spool;

extern "C" BOOL GetPrinterW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  PrinterRow row;
  if (!LoadOf(printer, row)) return FALSE;
  // The acting user's own DEVMODE, for level 9 and in place of the global
  // default at level 2.
  const std::vector<BYTE> user_devmode = level == 2 || level == 9 ? UserDevMode(row.name) : std::vector<BYTE>();
  // This changes only the copy in memory. A user without a DEVMODE of their own gets the printer's
  // global one.
  if (level == 2 && !user_devmode.empty()) row.devmode = user_devmode;
  switch (level) {
    case 1: return PackOne<PRINTER_INFO_1W>(row, Fill1, buffer, size, needed);
    case 2: return PackOne<PRINTER_INFO_2W>(row, Fill2, buffer, size, needed);
    case 5: return PackOne<PRINTER_INFO_5W>(row, Fill5, buffer, size, needed);
    case 7: {
      store::Session session(store::Session::Mode::Read);
      // If the store cannot be opened, the call still returns a record, with DSPRINT_UNPUBLISH as
      // the action.
      const DWORD action = session.ok() ? RecordedPublishing(session, row.id) : DWORD{DSPRINT_UNPUBLISH};
      return PackOne<PRINTER_INFO_7W>(
          row, [action](Packer&, const PrinterRow&, PRINTER_INFO_7W& out) { out.dwAction = action; }, buffer, size,
          needed);
    }
    case 8:
      // Level 8 gives the global DEVMODE, as the user's own is not put into the row for this
      // level.
      return PackOne<PRINTER_INFO_8W>(
          row, [](Packer& p, const PrinterRow& r, PRINTER_INFO_8W& out) { out.pDevMode = p.DevMode(r.devmode); },
          buffer, size, needed);
    case 9:
      // The row takes the user's DEVMODE even when it is empty. The record then has a null
      // pDevMode instead of falling back to the global one as level 2 does.
      row.devmode = user_devmode;
      return PackOne<PRINTER_INFO_9W>(
          row, [](Packer& p, const PrinterRow& r, PRINTER_INFO_9W& out) {
            out.pDevMode = r.devmode.empty() ? nullptr : p.DevMode(r.devmode);
          },
          buffer, size, needed);
    // The level is judged after the printer is loaded, so a bad handle is reported ahead of a bad
    // level.
    default: SetLastError(ERROR_INVALID_LEVEL); return FALSE;
  }
}

namespace {

// Level 9: the acting user's own DEVMODE, for any access.
BOOL SetUserDevMode(HANDLE printer, const PRINTER_INFO_9W* info) {
  PrinterRow row;
  if (!LoadOf(printer, row)) return FALSE;
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<BYTE> devmode;
  // A null pDevMode is accepted and passes an empty DEVMODE on to StoreUserDevMode; only a null
  // record is an error.
  if (info->pDevMode != nullptr) {
    size_t total = 0;
    if (!DevModeFits(info->pDevMode, &total)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    devmode.assign(reinterpret_cast<const BYTE*>(info->pDevMode), reinterpret_cast<const BYTE*>(info->pDevMode) + total);
  }
  const DWORD status = StoreUserDevMode(row.name, devmode);
  if (status != ERROR_SUCCESS) SetLastError(status);
  return status == ERROR_SUCCESS;
}

}  // namespace

extern "C" BOOL SetPrinterW(HANDLE printer, DWORD level, LPBYTE info, DWORD command) {
  // This must stay ahead of the administer check below, because a handle opened for plain use may
  // set the user's own DEVMODE.
  if (level == 9) return SetUserDevMode(printer, reinterpret_cast<const PRINTER_INFO_9W*>(info));
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  // Both helpers set the last error themselves, so returning FALSE is enough.
  if (!handle || !CheckAdminister(*handle)) return FALSE;
  // Level 0 uses only `command` and ignores `info`, so it has to be handled before the null check
  // on `info`. The other levels ignore `command`.
  if (level == 0) return PauseOrResume(handle->printer_id, command);
  if (level != 2 && level != 7 && level != 8) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The row is loaded in the same write session that stores it, so the fields the caller leaves
  // alone are written back from that session's own read.
  store::Session session(store::Session::Mode::Write);
  PrinterRow row;
  if (!session.ok() || !LoadPrinter(session, handle->printer_id, row)) {
    SetLastError(session.ok() ? ERROR_INVALID_PRINTER_NAME : session.error());
    return FALSE;
  }
  DWORD status = ERROR_SUCCESS;
  // ReadInfo2 overwrites row.name, and StoreRow needs the earlier name to find a key left behind
  // by a rename.
  std::u16string old_name = row.name;
  if (level == 7) {
    status = RecordPublishing(session, row.id, *reinterpret_cast<const PRINTER_INFO_7W*>(info));
    if (status != ERROR_SUCCESS) SetLastError(status);
    return status == ERROR_SUCCESS;
  }
  if (level == 2) {
    // Only the local row changes here, so a refused record leaves the stored printer as it was.
    status = ReadInfo2(*reinterpret_cast<const PRINTER_INFO_2W*>(info), row);
  } else {
    // Level 8 replaces just the DEVMODE. StoreRow still writes the full row, with the other fields
    // as they were loaded. Unlike level 2, a null pointer is not taken to mean "keep" here but
    // goes straight to DevModeFits.
    const DEVMODEW* devmode = reinterpret_cast<const PRINTER_INFO_8W*>(info)->pDevMode;
    size_t total = 0;
    if (!DevModeFits(devmode, &total)) status = ERROR_INVALID_PARAMETER;
    else row.devmode.assign(reinterpret_cast<const BYTE*>(devmode), reinterpret_cast<const BYTE*>(devmode) + total);
  }
  if (status == ERROR_SUCCESS) status = StoreRow(session, row, old_name);
  if (status != ERROR_SUCCESS) {
    SetLastError(status);
    return FALSE;
  }
  return TRUE;
}
