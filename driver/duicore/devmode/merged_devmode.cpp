// GetMergedDevMode: the printer's settings, the caller's DEVMODE merged in,
// stored and copied out as the flags ask.
#include <cstring>
#include <memory>
#include <new>

#include <plat/winuser.h>
#include <vx/devmode_check.h>

#include <duicore/devmode.h>
#include <duicore/module.h>

#include "ui_procedures.h"

namespace vx::duicore {

BOOL GetMergedDevMode(void* output, const DEVMODEW* input, HANDLE printer, LPCWSTR printer_name, DWORD flags,
                      LONG caller) {
  std::unique_ptr<DriverDevModeCopy> working(new (std::nothrow) DriverDevModeCopy{});
  if (!working) return FALSE;
  ReadPrinterDevMode(working.get(), printer, printer_name);
  if ((flags & kMergeInput) != 0 && input != nullptr) {
    // The caller's private record is taken whole; the settings core's
    // normalisation then gives each choice field this model does not offer
    // its default, as it does for the printer's stored record.
    if (AcceptDevMode(input, ClaimedSize(input))) {
      const auto* mine = reinterpret_cast<const DriverDevMode*>(input);
      working->devmode.oem = mine->oem;
      working->devmode.dwSignature = mine->dwSignature;
      std::memcpy(working->devmode.reserved10812, mine->reserved10812, sizeof mine->reserved10812);
    }
    NormalizeDevMode(working.get(), printer, printer_name, caller);
    ui::MergeDMode(working.get(), printer, input, printer_name);
  } else {
    NormalizeDevMode(working.get(), printer, printer_name, caller);
  }
  if ((flags & kMergeStore) != 0) {
    WritePrivateDevMode(working.get(), printer);
    SendMessageW(HWND_BROADCAST, WM_DEVMODECHANGE, 0, reinterpret_cast<LPARAM>(printer_name));
  }
  if (output == nullptr) return TRUE;
  // Every copy carries the working record's OEMDEV and trailer: the printer's
  // settings with the caller's public fields merged in, never whatever the
  // output buffer held before.
  if ((flags & kMergeCopyOut) != 0) std::memcpy(output, &working->devmode, sizeof working->devmode);
  if ((flags & kMergeWholeRecord) != 0) std::memcpy(output, working.get(), sizeof *working);
  auto* out = static_cast<DriverDevMode*>(output);
  GetHostExeName(out->oem.szHostExeName);
  out->oem.dwHostVersion = GetHostProductVersion();
  OemDev_StoreChecksum(&out->oem);
  return TRUE;
}

}  // namespace vx::duicore
