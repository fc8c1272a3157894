// The printer's settings in place of a stored DEVMODE that is not this
// driver's: a device context created without a DEVMODE of its own carries the
// printer's stored one, and a damaged one must not make the printer unusable.
// It falls back to the printer's defaults as one the spooler does not hand out
// does.
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <plat/winspool.h>
#include <vx/devmode_ext.h>

#include <duicore/devmode.h>
#include <duicore/document_events.h>

namespace vx::duicore {
namespace {

// The stand-in handed out at CREATEDCPRE, kept until CREATEDCPOST of the same thread.
thread_local std::unique_ptr<DriverDevModeCopy> t_standIn;

// TRUE when `devmode` holds the bytes of the printer's stored DEVMODE.
bool IsStoredDevMode(HANDLE printer, const DEVMODEW* devmode) {
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return false;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return false;
  const auto* stored = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->pDevMode;
  const auto* bytes = reinterpret_cast<const BYTE*>(stored);
  if (stored == nullptr || bytes < buffer.data() || bytes >= buffer.data() + buffer.size()) return false;
  const SIZE_T available = SIZE_T(buffer.data() + buffer.size() - bytes);
  if (available < DRIVER_DEVMODE_PUBLIC_SIZE) return false;
  const SIZE_T size = ClaimedSize(stored);
  return size <= available && size == ClaimedSize(devmode) && std::memcmp(bytes, devmode, size) == 0;
}

}  // namespace

DEVMODEW* StoredDevModeStandIn(HANDLE printer, LPCWSTR printer_name, const DEVMODEW* devmode) {
  if (printer == nullptr || devmode == nullptr || !IsStoredDevMode(printer, devmode)) return nullptr;
  t_standIn.reset(new (std::nothrow) DriverDevModeCopy);
  if (!t_standIn) return nullptr;
  ReadPrinterDevMode(t_standIn.get(), printer, printer_name);
  return &t_standIn->devmode.dm;
}

void ReleaseStoredDevModeStandIn() { t_standIn.reset(); }

}  // namespace vx::duicore
