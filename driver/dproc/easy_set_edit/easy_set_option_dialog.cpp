// The Easy Set Option dialog: which optional parts of a preset are restored
// when it is applied, the restore flags 0 to 6 of the row's header (flag 7
// has no box). Boxes the model has no use for are hidden and keep their
// flags; flag 6 (the shared watermarks too) belongs to administrators.
#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/page_services.h>
#include <vx/printer_names.h>

#include <dproc/common_helpers.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/easy_set_header.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/user_registry.h>

#include <dproc/easy_set_edit.h>

namespace vx::dproc {
namespace {


// Shows a row of boxes for the optional parts of a preset and writes them into the caller's flag
// array only on OK. OnInitDialog keeps the parameter pointer in the window, where ParamOf finds it
// for the later steps. ShowFlags ticks the boxes from the array at first, and from fixed sets for
// the Default and Select All buttons, without changing a flag. OnOk reads the boxes back, except
// those that are hidden and, for users who are not administrators, the share box.
constexpr WORD kDialogId = kEasySetOptionTemplate;
constexpr int kHelpButton = 9;
constexpr DWORD kHelpContext = 9845;
// OnInitDialog hides each of these three when the model's matching setting is 0.
constexpr int kPaperTypeBox = 1922, kOverlayBox = 1923, kPerPageBox = 1924;

const PageHelpEntry kHelp[] = {
    {kEasyOptGroup, 9850}, {1920, 9860}, {1921, 9870}, {kPaperTypeBox, 9880}, {kOverlayBox, 9890},
    {kPerPageBox, 9900},   {1925, 9910}, {kEasyOptShareBox, 9920}, {kEasyOptColorProfile, 9921},
    {kEasyOptSelectAll, 9923}, {kEasyOptDefault, 9510}, {0, 0},
};

DlgDispString g_strings[] = {
    {{kDialogId}, {}, "Dlg_EasySetOpt"},
    {{kEasyOptGroup}, {}, "EasyOpt_CallItem"},
    {{1920}, {}, "EasyOpt_Paper"},
    {{1921}, {}, "EasyOpt_Copies"},
    {{kPaperTypeBox}, {}, "EasyOpt_PaperTypeList"},
    {{kOverlayBox}, {}, "EasyOpt_OverlayList"},
    {{kPerPageBox}, {}, "EasyOpt_PerPageList"},
    {{1925}, {}, "EasyOpt_WMList"},
    {{kEasyOptShareBox}, {}, "EasyOpt_WMPub"},
    {{kEasyOptColorProfile}, {}, "EasyOpt_ColorProfile"},
    {{kEasyOptSelectAll}, {}, "EasyOpt_SelectAll"},
    {},
};

// Null before WM_INITDIALOG, and also when the dialog was opened without a parameter.
const EasySetOptionParam* ParamOf(HWND dialog) {
  return reinterpret_cast<const EasySetOptionParam*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Reads the page through the parameter, so it must not be null. The right is asked anew at each
// call, both when the boxes are shown and when they are read back.
bool IsAdmin(const EasySetOptionParam* param) {
  WCHAR printer_name[kPrinterNameUnits] = {};
  GetPrinterNameByHandle(GetPageHPrinter(param->pPage), printer_name, kPrinterNameUnits);
  return IsPrinterAdminAccess(printer_name) != FALSE;
}

// Box 1920 + i ticked for each set flag; flag 6 only for an administrator.
void ShowFlags(HWND dialog, const BYTE* flags) {
  // Flag i belongs to the box kEasyOptFirstBox + i, so the boxes' ids must stay consecutive and in
  // flag order. Flag 3, for example, is box 1923.
  for (int i = 0; i < kEasyOptShownFlags; ++i)
    CheckDlgButton(dialog, kEasyOptFirstBox + i, flags[i] != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (IsAdmin(ParamOf(dialog))) return;
  // The share box is unticked for others whatever its flag says, so its state must not be taken
  // for the flag; OnOk leaves that flag alone for them.
  CheckDlgButton(dialog, kEasyOptShareBox, BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kEasyOptShareBox), FALSE);
}

// Only ever hides; a box that is kept stays as the template shows it.
void HideUnless(HWND dialog, int control, bool kept) {
  if (!kept) ShowDlgItem(dialog, control, FALSE);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lparam) {
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  const auto* param = reinterpret_cast<const EasySetOptionParam*>(lparam);
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  ReplaceDlgDispString(dialog, g_strings);
  // This box is hidden for every model, unlike the three that depend on one below.
  ShowDlgItem(dialog, kEasyOptColorProfile, FALSE);
  if (param == nullptr || param->pRestore == nullptr) return FALSE;
  ShowFlags(dialog, param->pRestore);
  static const DeviceModel kNoModel{};
  const DeviceModel& model = ModuleDeviceModel() != nullptr ? *ModuleDeviceModel() : kNoModel;
  HideUnless(dialog, kPaperTypeBox, model.nPaperSourceTraySetting != 0);
  HideUnless(dialog, kOverlayBox, model.nSoftOverlayDlg != 0);
  HideUnless(dialog, kPerPageBox, model.nPerPageSetting != 0);
  return FALSE;
}

// Hidden boxes are recognised by their own visible style. The loop stops one short of the shown
// flags, because flag 6 needs the administrator test that follows.
void OnOk(HWND dialog) {
  const EasySetOptionParam* param = ParamOf(dialog);
  if (param != nullptr && param->pRestore != nullptr) {
    // A hidden box's flag stays as it came, whatever Default or Select All showed.
    for (int i = 0; i < kEasyOptShownFlags - 1; ++i)
      if (GetWindowLongW(GetDlgItem(dialog, kEasyOptFirstBox + i), GWL_STYLE) & WS_VISIBLE)
        param->pRestore[i] = IsDlgButtonChecked(dialog, kEasyOptFirstBox + i) == BST_CHECKED ? 1 : 0;
    // Without this test an unticked, disabled share box would write 0 over a set flag. A user who
    // is not an administrator therefore leaves flag 6 as it came.
    if (IsAdmin(param))
      param->pRestore[kEasyOptShownFlags - 1] = IsDlgButtonChecked(dialog, kEasyOptShareBox) == BST_CHECKED ? 1 : 0;
  }
  EndDialog(dialog, IDOK);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  // BN_CLICKED is 0, so the commands that Enter and Esc send, which carry 0 in the high word, pass
  // as well.
  if (HIWORD(wparam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wparam)) {
    case kEasyOptDefault:
      FocusDlgItem(dialog, kEasyOptDefault);
      // Only the boxes change here; the caller's flags follow on OK, so Cancel still discards the
      // defaults.
      ShowFlags(dialog, DefaultRestoreFlags);
      return TRUE;
    case kEasyOptSelectAll: {
      // The array covers all restore flags, but ShowFlags reads just the shown ones and unticks
      // the share box again for a user who is not an administrator.
      static constexpr BYTE kAll[kRestoreFlagCount] = {1, 1, 1, 1, 1, 1, 1, 1};
      ShowFlags(dialog, kAll);
      return TRUE;
    }
    case kHelpButton: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case IDOK: OnOk(dialog); return TRUE;
    // Ends without touching the flag array, so the caller's flags are as they were on opening.
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

// Steps that are not named here stay zero.
const DialogSteps kSteps{.wTemplate = kDialogId,
                         .pHelp = kHelp,
                         .pInit = OnInitDialog,
                         .pCommand = OnCommand};

}  // namespace

DlgDispString* EasySetOptionStrings() { return g_strings; }

INT_PTR CALLBACK EasySetOptionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return HookedDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
