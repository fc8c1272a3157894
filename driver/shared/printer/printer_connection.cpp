// The connection check: a device address, else a usable USB printer port.
#include <cstring>
#include <vector>

#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/winspool.h>
#include <vx/bound_export.h>
#include <vx/printer_connection.h>
#include <vx/printer_names.h>

namespace vx {
namespace {

using GetPrinterIPAddressFn = BOOL (*)(LPCWSTR printer, const DevOption* block, LPSTR out, DWORD capacity,
                                       DWORD* needed);
constexpr DWORD kAddressBytes = 64;

bool IsNt6OrLater() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 6;
}

// The state of a USB queue that allows a status job, else the reason why not.
PrnConnectStatus UsbQueueState(HANDLE printer) {
  DWORD status = 0, attributes = 0;
  BOOL waiting = FALSE;
  // A queue whose state cannot be read counts as usable, so a failed query does not block the
  // check.
  if (!GetPrinterQueueState(printer, &status, &attributes, &waiting)) return kConnectOk;
  // The order decides which reason is reported: a queue that is both offline and paused gives
  // kConnectOffline.
  if ((attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI) == 0) return kConnectNoBidi;
  if ((attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0 || (status & PRINTER_STATUS_OFFLINE) != 0)
    return kConnectOffline;
  if ((status & PRINTER_STATUS_PAUSED) != 0) return kConnectPaused;
  if (waiting) return kConnectJobsWaiting;
  return kConnectOk;
}

}  // namespace

// Each output pointer may be null. On FALSE none of them has been written.
BOOL GetPrinterQueueState(HANDLE printer, DWORD* status, DWORD* attributes, BOOL* jobs_waiting) {
  const std::vector<BYTE> buffer = GetPrinterInfoBlock(printer, 2);
  if (buffer.size() < sizeof(PRINTER_INFO_2W)) return FALSE;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  if (status != nullptr) *status = info->Status;
  if (attributes != nullptr) *attributes = info->Attributes;
  if (jobs_waiting != nullptr) {
    // One job is asked for with no buffer. An empty queue makes the call succeed; a waiting job
    // makes it fail with ERROR_INSUFFICIENT_BUFFER, and that failure is the sign looked for. Other
    // errors count as no job.
    DWORD returned = 0, needed = 0;
    *jobs_waiting = !EnumJobsW(printer, 0, 1, 1, nullptr, 0, &needed, &returned) &&
                    GetLastError() == ERROR_INSUFFICIENT_BUFFER;
  }
  return TRUE;
}

BOOL IsPrinterOnUsbPort(HANDLE printer) {
  const std::vector<BYTE> buffer = GetPrinterInfoBlock(printer, 5);
  if (buffer.size() < sizeof(PRINTER_INFO_5W)) return FALSE;
  // The port name points into the buffer, which must therefore live until the comparison is done.
  const auto* info = reinterpret_cast<const PRINTER_INFO_5W*>(buffer.data());
  return info->pPortName != nullptr && IsUsbPrintPort(info->pPortName);
}

// The outputs is_usb and host are written only when the result is kConnectOk, so a caller must
// test the result before reading them. Both may be null.
PrnConnectStatus CheckPrinterConnection(BOOL usb_test, HMODULE device_module, LPCWSTR printer_name,
                                        const DevOption* devoption, BOOL* is_usb, LPSTR host, DWORD host_capacity) {
  if (device_module == nullptr || printer_name == nullptr || devoption == nullptr) return kConnectBadArguments;
  auto address = BoundExport<GetPrinterIPAddressFn>(device_module, "DDProc_GetPrinterIPAddress");
  if (address == nullptr) return kConnectNoExport;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, nullptr)) return kConnectNotOpened;
  CHAR found[kAddressBytes] = {};
  DWORD needed = 0;
  BOOL usb = FALSE;
  PrnConnectStatus result = kConnectOk;
  if (!address(printer_name, devoption, found, kAddressBytes, &needed)) {
    // A failed call may have left bytes behind; clearing them makes the host come out empty for a
    // USB printer.
    std::memset(found, 0, sizeof found);
    // The USB test needs the caller's request and version 6 or later; otherwise a missing address
    // is final.
    if (usb_test && IsNt6OrLater() && IsPrinterOnUsbPort(printer)) {
      usb = TRUE;
      result = UsbQueueState(printer);
    } else {
      result = kConnectNoAddress;
    }
  }
  // Both outcomes of the address call meet here, so the handle is closed once, before any return.
  ClosePrinter(printer);
  if (result != kConnectOk) return result;
  if (is_usb != nullptr) *is_usb = usb;
  if (host != nullptr && host_capacity > 0) {
    std::memset(host, 0, host_capacity);
    // The answer is read within its field only.
    const size_t length = strnlen(found, kAddressBytes - 1);
    // The zeroed buffer supplies the terminator: with a capacity of 16, a text of 20 characters is
    // cut to 15.
    std::memcpy(host, found, length < host_capacity - 1 ? length : host_capacity - 1);
  }
  return kConnectOk;
}

}  // namespace vx
