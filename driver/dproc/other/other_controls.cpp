// The Other page's set-up, its refill at each activation and the enabling
// after every change; the stored address shown and cut to its 128 bytes.
#include <cstring>

#include <plat/codepage.h>
#include <plat/kernel.h>
#include <plat/text.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/doc_page.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/other_page.h>
#include <dproc/page_helpers.h>

#include "other_parts.h"

namespace vx::dproc {
namespace {

// Sets up the controls of the Other page and keeps them in step with the stored values.
// Initialisation decides from the device model which rows are visible and where the rect-out row
// stands. Each activation then fills the check boxes and the address from the settings and the
// page work, and ends with the refresh, which sets the enabling again. The handlers of the page
// run the same refresh after a change.
const int kOtherPermissionControls[] = {1235, 1123, 1130, 1131, 1132, 1133, 1134, 2263, 2261, 1218, 1880, 2527, 1032};

void Check(HWND page, int control, BOOL checked) {
  if (HWND button = GetDlgItem(page, control)) SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A missing control gives an empty rectangle at 0,0.
RECT ClientRect(HWND page, int control) {
  RECT rect{};
  if (HWND window = GetDlgItem(page, control)) {
    GetWindowRect(window, &rect);
    // The rectangle is passed as two points, its top left and bottom right corners, and mapped
    // from the screen to the page, the coordinates MoveWindow expects for a child.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

void MoveTo(HWND page, int control, const RECT& rect) {
  if (HWND window = GetDlgItem(page, control))
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

}  // namespace

void ShowEmailNotifyCheck(HWND window, const PageContext* context) {
  const OEMDEV* settings = GetPageSettings(context);
  if (settings != nullptr) Check(window, kOtherEmailNotify, settings->bEmailNotify != 0);
}

BOOL IsHostExplorer() {
  WCHAR path[MAX_PATH] = {};
  // A null module names the program that loaded this code, not the driver's own module.
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A length equal to the buffer size means the path was cut, so its last part could not be
  // compared.
  if (length == 0 || length >= MAX_PATH) return FALSE;
  LPCWSTR name = path;
  // Leaves `name` just past the last separator: "C:\Windows\explorer.exe" gives "explorer.exe". A
  // path without a separator is compared whole.
  for (LPCWSTR at = path; *at != 0; ++at)
    if (*at == u'\\' || *at == u'/') name = at + 1;
  return lstrcmpiW(name, u"explorer.exe") == 0 ? TRUE : FALSE;
}

void ShowStoredAddress(HWND page, const OEMDEV& settings) {
  // One byte longer than the field and zeroed, so the text ends even when the field is full.
  CHAR address[sizeof settings.szEmailAddress + 1] = {};
  std::memcpy(address, settings.szEmailAddress, sizeof settings.szEmailAddress);
  SetDlgItemTextA(page, kOtherAddress, address);
}

void OtherPage_OnInitDialog(HWND page, const PageContext* context) {
  const DeviceModel* model = ModuleDeviceModel();
  const OEMDEV* settings = GetPageSettings(context);
  DisableWithoutPermission(page, context, kOtherPermissionControls);
  const bool excel = model != nullptr && model->nExcelJobCtrl != 0;
  const bool rect_out = model != nullptr && model->nRectOutMode != 0;
  const bool email = model != nullptr && model->nEmailNotify != 0;
  if (!excel) {
    ShowDlgItem(page, kOtherExcelJobCtrl, FALSE);
    ShowDlgItem(page, kOtherExcelStop, FALSE);
  }
  if (!rect_out) {
    ShowDlgItem(page, kOtherRectOut, FALSE);
    ShowDlgItem(page, kOtherRectOutStop, FALSE);
  } else if (!email) {
    // With rect-out but no e-mail row, the rect-out stop icon and check box take the places of the
    // e-mail head and check box, which are hidden further down.
    const RECT head = ClientRect(page, kOtherEmailHead), check = ClientRect(page, kOtherEmailNotify);
    MoveTo(page, kOtherRectOutStop, head);
    MoveTo(page, kOtherRectOut, check);
    ShowDlgItem(page, kOtherRectOutStop, TRUE);
    ShowDlgItem(page, kOtherRectOut, TRUE);
  }
  if (!email) {
    for (int control : {int(kOtherEmailNotify), int(kOtherAddress), int(kOtherEmailHead)}) ShowDlgItem(page, control, FALSE);
  } else {
    for (int control : {int(kOtherEmailNotify), int(kOtherAddress), int(kOtherEmailHead)}) ShowDlgItem(page, control, TRUE);
    ShowEmailNotifyCheck(page, context);
    SendDlgItemMessageW(page, kOtherAddress, EM_LIMITTEXT, kAddressBytes, 0);
    if (settings != nullptr) ShowStoredAddress(page, *settings);
  }
  StoreStopIconRect(page, StopIconTable());
}

void OtherPage_OnSetActive(HWND page, const PageContext* context) {
  const OEMDEV* settings = GetPageSettings(context);
  const PageWork* work = GetPageWork(context);
  if (settings == nullptr || work == nullptr) return;
  Check(page, kOtherPptJobCtrl, settings->bPPTRmvWhiteBkg != 0);
  Check(page, kOtherRectOut, settings->bRectOutMode != 0);
  if (HWND excel = GetDlgItem(page, kOtherExcelJobCtrl))
    EnableVisibleWindow(excel, HasChangePermission(context) && IsHostExplorer());
  // This state comes from the page work and not from OEMDEV: it is a per-user value that
  // OtherPage_OnApply writes to the registry.
  Check(page, kOtherExcelJobCtrl, work->nExcelJobCtrl != 0);
  ShowEmailNotifyCheck(page, context);
  ShowStoredAddress(page, *settings);
  // Has to follow the filling of the e-mail box, whose check state on the screen decides whether
  // the address is enabled.
  OtherPage_Refresh(page, context);
}

void OtherPage_Refresh(HWND page, const PageContext* context) {
  UpdateDeviceWebButton(page, context);
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && model->nEmailNotify != 0)
    if (HWND address = GetDlgItem(page, kOtherAddress))
      EnableVisibleWindow(address, IsDlgButtonChecked(page, kOtherEmailNotify) == BST_CHECKED);
  // Runs after the address has been enabled, since 1880 is in the permission list and must end up
  // disabled for a user without the right.
  DisableWithoutPermission(page, context, kOtherPermissionControls);
  for (int control : {int(kOtherExcelJobCtrl), int(kOtherPptJobCtrl)})
    if (HWND window = GetDlgItem(page, control)) EnableWindow(window, FALSE);
}

}  // namespace vx::dproc
