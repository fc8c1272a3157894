// The common pre-handler of the document pages: the view toggle, the
// device's web page, and the per-sheet work of the first page opened.

#include <plat/codepage.h>
#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/vpd_reader.h>

#include <dproc/dev_header_footer.h>
#include <dproc/doc_page.h>
#include <dproc/easy_set_ui.h>
#include <dproc/page_helpers.h>
#include <dproc/page_step_trace.h>
#include <dproc/settings_view.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

// Does the message work the document pages share, with its state in the PageWork reached through a
// page's context. A click on the view button flips a flag there, and each activation reads the
// flag back to set the button's caption. The device address is fetched at WM_INITDIALOG; one check
// of its characters decides both whether the web button is enabled and whether a click opens
// anything. Helpers at the end let other code replay an activation or report a change to the
// sheet.
constexpr int kUrlUnits = 64 + 16;

bool IsAddressCharacter(CHAR c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

void ToggleView(WORD page_id, HWND page) {
  PageWork* work = GetPageWork(GetPageContext(page));
  if (work == nullptr) return;
  work->bPrinterView = work->bPrinterView == 0 ? 1 : 0;
  SetViewToggleCaption(page_id, page, work->bPrinterView);
  InvalidateRect(page, nullptr, FALSE);
}

// The device's web page, from an address that can only be a host name or an
// IPv4 address: anything else could make the shell open another target.
void OpenDeviceWebPage(HWND page) {
  const PageWork* work = GetPageWork(GetPageContext(page));
  if (work == nullptr || !IsWebAddressUsable(work->szDeviceAddress)) return;
  WCHAR address[kDeviceAddressCapacity + 1] = {};
  if (MultiByteToWideChar(CP_ACP, 0, work->szDeviceAddress, -1, address, int(kDeviceAddressCapacity)) == 0) return;
  // The scheme and the closing slash take 8 of the 80 units, which leaves room for 71 address
  // characters and the terminator.
  WCHAR url[kUrlUnits] = {};
  _snwprintf(url, kUrlUnits, u"http://%s/", address);
  OpenUrl(page, url);
}

void InitialiseSheetWork(HWND page, const PageContext* context) {
  PageWork* work = GetPageWork(context);
  if (work != nullptr && work->bDeviceAddressDone == 0) {
    TracePageStep("InitDeviceAddress");
    InitDeviceAddress(page, context);
    // Set whatever the lookup achieved, so a device without a usable address is not asked again by
    // the next page.
    work->bDeviceAddressDone = 1;
  }
  // Outside the once-only block above, so the list is loaded at the WM_INITDIALOG of each page
  // that comes here.
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && model->nHeaderFooterNumberHF != 0) LoadDevHeaderFooterList(page, context);
}

}  // namespace

// Wants 1 to kDeviceAddressCapacity - 1 letters, digits, dots or hyphens and then a terminator.
// "printer-1" passes; "host:80" fails at the colon, and an empty field fails too.
BOOL IsWebAddressUsable(LPCSTR address) {
  if (address == nullptr) return FALSE;
  for (DWORD i = 0; i < kDeviceAddressCapacity; ++i) {
    if (address[i] == 0) return i > 0 ? TRUE : FALSE;
    if (!IsAddressCharacter(address[i])) return FALSE;
  }
  return FALSE;  // no terminator inside the field
}

void DocPage_CommonMsg(WORD page_id, HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  TracePageStep("DocPage_CommonMsg");
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    if (LOWORD(wparam) == kViewToggleButton) ToggleView(page_id, page);
    else if (LOWORD(wparam) == kDeviceWebButton) OpenDeviceWebPage(page);
  } else if (message == WM_NOTIFY && lparam != 0 && reinterpret_cast<const NMHDR*>(lparam)->code == UINT(PSN_SETACTIVE)) {
    const PageWork* work = GetPageWork(GetPageContext(page));
    SetViewToggleCaption(page_id, page, work != nullptr ? work->bPrinterView : 0);
  } else if (message == WM_INITDIALOG) {
    InitialiseSheetWork(page, reinterpret_cast<const PageContext*>(lparam));
  }
}

// The caption names the view a click leads to, not the one on show: with the flag at 0 it is the
// "ViewPrinter" text, otherwise the text of the page's own view. The table ends at an empty key;
// if no entry fits, the caption stays as it was.
void SetViewToggleCaption(WORD page_id, HWND page, LONG printer_view_shown) {
  LPCSTR key = "ViewPrinter";
  if (printer_view_shown != 0) key = IsQualityViewPage(page_id) ? "ViewQuality" : "ViewPaper";
  for (const DlgDispString* entry = PropertyPageStrings(); entry != nullptr && entry->szKey[0] != 0; ++entry) {
    if (entry->nCtrlId[0] != kViewToggleButton || !VpdKeyEquals(entry->szKey, key)) continue;
    SetDlgItemTextW(page, kViewToggleButton, entry->szText);
    return;
  }
}

void UpdateDeviceWebButton(HWND page, const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  EnableVisibleWindow(GetDlgItem(page, kDeviceWebButton),
                      work != nullptr && IsWebAddressUsable(work->szDeviceAddress) ? TRUE : FALSE);
}

// Sends the page the notification a sheet sends on activation. For a page run by RunDocPage the
// whole activation sequence has finished by the time this returns.
void SendPageSetActive(HWND page) {
  NMHDR activate{GetParent(page), 0, UINT(PSN_SETACTIVE)};
  SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&activate));
}

void NotifySheetChanged(HWND page) {
  TracePageStep("PSM_CHANGED");
  PropSheet_Changed(GetParent(page), page);
}

// Goes further than NotifySheetChanged, which only tells the sheet: the page's settings are also
// passed to EasySet_MarkUntitled.
void MarkPageChanged(HWND page) {
  NotifySheetChanged(page);
  EasySet_MarkUntitled(page, GetPageSettings(GetPageContext(page)));
}

}  // namespace vx::dproc
