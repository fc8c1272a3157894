// GetPrinterDriverW and GetPrinterDriverDirectoryW.
#include <plat/config.h>
#include <plat/spool_setup.h>
#include <plat/store.h>

#include <cstring>
#include <filesystem>

#include "info_packer.h"
#include "printer_handles.h"
#include "printer_row.h"

namespace plat::spool {
namespace {

const char16_t* kEnvironment = u"Windows x64";
constexpr DWORD kDriverVersion = 3;

// Joins with exactly one separator: "C:\drv" and "a.dll" give "C:\drv\a.dll", and "C:\drv\" gives
// the same. An empty folder yields the bare file name, not a path starting at the root.
std::u16string InDir(const std::u16string& dir, const std::u16string& file) {
  if (dir.empty() || dir.back() == u'\\') return dir + file;
  return dir + u"\\" + file;
}

}  // namespace

}  // namespace plat::spool

using namespace plat;
using namespace plat::spool;

extern "C" BOOL GetPrinterDriverW(HANDLE printer, LPCWSTR environment, DWORD level, LPBYTE buffer, DWORD size,
                                  LPDWORD needed) {
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  if (!handle) return FALSE;
  if (level != 1 && level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  PrinterRow row;
  {
    // The session lives just for this block; row keeps its own copies of the strings, so packing
    // runs after the store is released. A session that is fine while the load fails means the
    // printer's row is gone, hence the two error codes.
    store::Session session(store::Session::Mode::Read);
    if (!session.ok() || !LoadPrinter(session, handle->printer_id, row)) {
      SetLastError(session.ok() ? ERROR_INVALID_PRINTER_NAME : session.error());
      return FALSE;
    }
  }
  if (level == 1) {
    return PackRecords<DRIVER_INFO_1W>(
        1, [&](Packer& p, size_t, DRIVER_INFO_1W& out) { out.pName = p.Str(row.driver); }, buffer, size, needed);
  }
  return PackRecords<DRIVER_INFO_2W>(
      1,
      [&](Packer& p, size_t, DRIVER_INFO_2W& out) {
        out.cVersion = kDriverVersion;
        out.pName = p.Str(row.driver);
        out.pEnvironment = p.Str(kEnvironment);
        out.pDriverPath = p.Str(InDir(row.driver_dir, row.driver_file));
        out.pDataFile = p.Str(InDir(row.driver_dir, row.data_file));
        out.pConfigFile = p.Str(InDir(row.driver_dir, row.config_file));
      },
      buffer, size, needed);
}

// The print server's driver folder of the root (<root>/spool/drivers/x64),
// created when missing.
extern "C" BOOL GetPrinterDriverDirectoryW(LPCWSTR server, LPCWSTR environment, DWORD level, LPBYTE buffer,
                                           DWORD size, LPDWORD needed) {
  if (level != 1) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  if (!needed || (!buffer && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The folder is made before the buffer is looked at, so a call that merely asks for the size
  // creates it too.
  std::filesystem::path folder = PlatformRoot() / "spool" / "drivers" / "x64";
  store::MakeRootFolder(folder);
  std::u16string text = PlatformPath(folder);
  // Counts bytes with the terminator: a path of 20 characters needs (20 + 1) * 2 = 42.
  DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
  *needed = bytes;
  // *needed is already set here, so a first call with no buffer and size 0 fails with this error
  // but learns how much to allocate.
  if (!buffer || size < bytes) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), bytes);
  return TRUE;
}
