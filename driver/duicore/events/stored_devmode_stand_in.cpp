// The printer's settings in place of a stored DEVMODE that is not this
// driver's: a device context created without a DEVMODE of its own carries the
// printer's stored one, and a damaged one must not make the printer unusable.
// It falls back to the printer's defaults as one the spooler does not hand out
// does.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <plat/winspool.h>
#include <vx/devmode_ext.h>

#include <duicore/devmode.h>
#include <duicore/document_events.h>

namespace vx::duicore {
namespace {

// The stand-ins handed out at CREATEDCPRE, one per thread, kept until
// CREATEDCPOST of the same thread. Held by the module rather than by each
// thread, so that what is left is freed when the module is unloaded.
struct StandIns {
  std::mutex lock;
  std::map<std::thread::id, std::unique_ptr<DriverDevModeCopy>> records;
};

StandIns& ModuleStandIns() {
  static StandIns stand_ins;
  return stand_ins;
}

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
  std::unique_ptr<DriverDevModeCopy> record(new (std::nothrow) DriverDevModeCopy);
  if (!record) return nullptr;
  ReadPrinterDevMode(record.get(), printer, printer_name);
  DEVMODEW* devmode_out = &record->devmode.dm;
  StandIns& stand_ins = ModuleStandIns();
  const std::lock_guard<std::mutex> hold(stand_ins.lock);
  stand_ins.records[std::this_thread::get_id()] = std::move(record);
  return devmode_out;
}

void ReleaseStoredDevModeStandIn() {
  StandIns& stand_ins = ModuleStandIns();
  const std::lock_guard<std::mutex> hold(stand_ins.lock);
  stand_ins.records.erase(std::this_thread::get_id());
}

}  // namespace vx::duicore
