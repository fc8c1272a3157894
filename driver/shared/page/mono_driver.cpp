// The "Mono" driver rule and the focus step of the Default button.
#include <string_view>

#include <plat/winspool.h>
#include <plat/winuser.h>
#include <vx/devmode_check.h>

#include <vx/page_services.h>

namespace vx {

// Sets colour mode 1 in a settings record when the printer's driver name ends in "Mono", and moves
// a dialog's focus to its Default button. The driver name comes from the level 2 printer info; an
// empty buffer means the read failed and counts as not mono.
std::vector<BYTE> ReadPrinterInfo2(HANDLE printer) {
  DWORD needed = 0;
  // With no buffer this call is expected to fail; it is made for the size it leaves in needed.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return {};
  std::vector<BYTE> info(needed);
  if (!GetPrinterW(printer, 2, info.data(), needed, &needed)) return {};
  return info;
}

BOOL IsMonoDriverName(HANDLE printer, LPCWSTR printer_name) {
  HANDLE opened = nullptr;
  if (printer == nullptr) {
    if (printer_name == nullptr || !OpenPrinterW(printer_name, &opened, nullptr)) return FALSE;
    printer = opened;
  }
  const std::vector<BYTE> info = ReadPrinterInfo2(printer);
  BOOL mono = FALSE;
  if (!info.empty()) {
    LPCWSTR driver = reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDriverName;
    const std::u16string_view name(driver == nullptr ? u"" : driver), end(u"Mono");
    // The size test comes first because the subtraction would wrap for a name shorter than four
    // characters. Case matters.
    mono = name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
  }
  // Only a handle opened here is closed; the caller's stays open.
  if (opened != nullptr) ClosePrinter(opened);
  return mono;
}

void ApplyMonoDriverRule(OEMDEV* record, HANDLE printer) {
  if (record == nullptr || printer == nullptr || !IsMonoDriverName(printer, nullptr)) return;
  record->nColorMode = 1;
  OemDev_StoreChecksum(record);
}

void FocusDefaultButton(HWND dialog) {
  HWND button = GetDlgItem(dialog, IDC_DEFAULT_BUTTON);
  if (button != nullptr && GetFocus() != button) SendMessageW(dialog, WM_NEXTDLGCTL, WPARAM(button), TRUE);
}

}  // namespace vx
