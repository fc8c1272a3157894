// The Version page (106) and the Version dialog (186): the same texts on
// their own string sets, no setting changed.
#include <plat/prsht.h>

#include <dproc/authentication_check.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/other_page.h>
#include <dproc/page_helpers.h>
#include <dproc/tab_tips.h>
#include <dproc/text_targets.h>


#include "version_parts.h"

namespace vx::dproc {
namespace {

constexpr LONG kNone = kNoControl;
constexpr DWORD kVersionPageHelp = 9000;

// The page's own set: no data file fills it, so the template keeps its
// caption; the block's labels come from the dialog's set (the data file's
// version texts), since empty ones would leave lines a user cannot read.
DlgDispString g_versionPage[] = {
    {{kVersionPageId}, {}, "Prop_Version"}, {{kNone}, {}, "Version"}, {{kNone}, {}, "Version_Core"},
    {{kNone}, {}, "Version_Sub"},           {{kNone}, {}, "Version_VPD"}, {{1176}, {}, "DriverInfo"},
    {},
};

// Every control of both templates: no help.
const DWORD kNoHelp[] = {1224, DWORD(-1), 1225, DWORD(-1), 1170, DWORD(-1), 2227, DWORD(-1), 1176, DWORD(-1),
                         1171, DWORD(-1), 1172, DWORD(-1), 1174, DWORD(-1), 1069, DWORD(-1), 2265, DWORD(-1),
                         0,    0};

BOOL Help(UINT message, WPARAM wparam, LPARAM lparam) {
  AnswerHelpMessage(message, wparam, lparam, kNoHelp);
  return FALSE;
}

INT_PTR PageNotify(HWND page, LPARAM lparam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (header == nullptr) return 0;
  if (header->code == UINT(PSN_HELP)) {
    ShowDriverHelp(page, HELP_CONTEXT, kVersionPageHelp);
  } else if (header->code == UINT(PSN_SETACTIVE)) {
    HWND sheet = GetParent(page);
    PostMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(PropSheet_GetTabControl(sheet)), TRUE);
  }
  return 0;
}

}  // namespace

INT_PTR VersionPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) PropSheet_InitTabTips(page);
  INT_PTR result = 0;
  if (DeviceDialogHook(kVersionPageId, page, message, wparam, lparam, &result)) return result;
  if (message == WM_INITDIALOG) CheckAuthenticationSet(page, wparam, lparam);
  switch (message) {
    case WM_PAINT: PaintVersion(page); return 1;
    case WM_NOTIFY: return PageNotify(page, lparam);
    case WM_HELP:
    case WM_CONTEXTMENU: Help(message, wparam, lparam); return 0;
    case WM_INITDIALOG:
      SetWindowLongPtrW(page, DWLP_USER, lparam);
      ReplaceDlgDispString(page, g_versionPage);
      VersionPage_SetTexts(page);
      return 0;
    default: return 0;
  }
}

void VersionPage_SetTexts(HWND page) { SetVersionTexts(page, VersionDialogStrings()); }
void VersionDlg_SetTexts(HWND dialog) { SetVersionTexts(dialog, VersionDialogStrings()); }
void VersionDlg_OnPaint(HWND dialog) { PaintVersion(dialog); }

INT_PTR CALLBACK VersionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (DeviceDialogHook(kVersionDialogId, dialog, message, wparam, lparam, &result)) return result;
  switch (message) {
    case WM_PAINT: VersionDlg_OnPaint(dialog); return TRUE;
    case WM_HELP:
    case WM_CONTEXTMENU: return Help(message, wparam, lparam);
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      ReplaceDlgDispString(dialog, VersionDialogStrings());
      VersionDlg_SetTexts(dialog);
      return TRUE;
    case WM_COMMAND:
      if (wparam == IDOK || wparam == 2265) EndDialog(dialog, IDOK);
      else if (wparam == IDCANCEL) EndDialog(dialog, IDCANCEL);
      else return FALSE;
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
