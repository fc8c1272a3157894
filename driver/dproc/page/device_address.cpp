// The device's address for the pages, and the selections of two page lists
// that other dialogs read.
#include <cstring>

#include <plat/codepage.h>
#include <plat/winuser.h>
#include <vx/printer_host_address.h>
#include <vx/printer_names.h>
#include <vx/vpd_reader.h>

#include <vx/device_lists.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// Builds the device's address as ANSI text and reads the item data behind the selected row of two
// list boxes. The address comes from the printer's port or from the typed field; it is put
// together in a local buffer and copied out whole, so a failed lookup gives an empty address, not
// a partial one. The two list readers share one helper, which answers -1 when the control or a
// selection is absent.
constexpr int kDeviceOptionList = 1078;
constexpr int kCustomPaperList = 1547;
constexpr BYTE kAddressFromPort = 0, kAddressTyped = 2;

// The item data of the list box's selected row, or -1.
LRESULT SelectedItemData(HWND dialog, int control) {
  HWND list = GetDlgItem(dialog, control);
  if (list == nullptr) return -1;
  const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives a negative value when no row is selected, and that must not go on as a row
  // number.
  return row < 0 ? -1 : SendMessageW(list, LB_GETITEMDATA, WPARAM(row), 0);
}

}  // namespace

void GetDeviceAddress(HWND, HANDLE printer, const DevOption* options, LPSTR address) {
  if (options == nullptr || address == nullptr) return;
  CHAR found[kDeviceAddressCapacity] = {};
  if (options->CustomAcquisition == kAddressFromPort) {
    WCHAR name[kDriverNameCapacity] = {};
    DWORD needed = 0;
    // A needed size above the capacity counts as failure too, and whatever was written by then is
    // cleared.
    if (!GetPrinterNameByHandle(printer, name, kDriverNameCapacity) ||
        !GetPrinterHostAddress(name, found, kDeviceAddressCapacity, &needed) || needed > kDeviceAddressCapacity)
      std::memset(found, 0, sizeof(found));
  } else if (options->CustomAcquisition == kAddressTyped) {
    // The typed field may fill its whole array without a terminator, so the scan also stops at the
    // array size.
    int length = 0;
    while (length < int(std::size(options->IPAddress)) && options->IPAddress[length] != 0) ++length;
    // With an explicit length the conversion adds no terminator; the byte held back from the
    // capacity keeps one. An empty field skips the call, since a length of 0 is an error to it,
    // and leaves the address empty.
    if (length > 0 &&
        WideCharToMultiByte(CP_ACP, 0, options->IPAddress, length, found, kDeviceAddressCapacity - 1, nullptr,
                            nullptr) == 0)
      std::memset(found, 0, sizeof(found));
  } else {
    // Any other mode leaves the caller's buffer as it was.
    return;
  }
  found[kDeviceAddressCapacity - 1] = 0;
  // The full capacity is copied whatever the text's length, so `address` must have room for
  // kDeviceAddressCapacity bytes.
  std::memcpy(address, found, kDeviceAddressCapacity);
}

void InitDeviceAddress(HWND window, const PageContext* page) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr) return;
  GetDeviceAddress(window, GetPageHPrinter(page), GetPageDevOption(page), work->szDeviceAddress);
}

BOOL IsAuthOptionSelected(HWND dialog) {
  const LRESULT index = SelectedItemData(dialog, kDeviceOptionList);
  const DeviceOptionRow* row = ModuleDeviceOptionList();
  if (index < 0 || row == nullptr) return FALSE;
  // The item data is a position in the option list. Walking up to it, not indexing, makes a
  // position past the last row end in FALSE.
  for (LRESULT i = 0; row->szKeyword[0] != 0; ++i, ++row) {
    if (i != index) continue;
    return VpdKeyEquals(row->szKeyword, "DevUserAuthentication") || VpdKeyEquals(row->szKeyword, "DevAccountTrack");
  }
  return FALSE;
}

LPVOID GetSelectedCustomPaper(HWND dialog) {
  // The custom paper dialog keeps its edited row as the list's selection.
  const LRESULT data = SelectedItemData(dialog, kCustomPaperList);
  return data == -1 || data == 0 ? nullptr : reinterpret_cast<LPVOID>(data);
}

}  // namespace vx::dproc
