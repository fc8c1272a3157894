// The printer sheet's Settings page (templates 107 and 157): seven
// printer-wide switches at the end of the sheet's device options, and the
// Custom Paper Setting dialog. The switches change the sheet's working
// DevOption only; the sheet stores it when it is applied.
#include <plat/prsht.h>
#include <vx/device_model.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/paper_lists.h>
#include <dproc/printer_pages.h>
#include <dproc/settings_view.h>

namespace vx::dproc {
namespace {


// Runs a property sheet page whose check boxes mirror SHORT fields of the sheet's DevOption, next
// to an owner-drawn printer view and a custom paper button. Activation passes the options through
// DoConstraints and then loads the boxes from the result. A click writes one field, has it checked
// and may take it back, and leaving the page stores the boxes again. The device model's feature
// flags and the host's option word decide which controls are shown. PrnSettingsProc routes the
// messages; WM_INITDIALOG has to come first, because it creates the tooltip that the constraint
// calls use.
enum SettingsControl : LONG {
  kEmfSpool = 2266,
  kDisplayConstMsg = 1106,
  kUseServerForm = 1238,
  kFirstSheetAll = 1864,
  kHardSecurityMode = 1863,
  kVerifyAuthentic = 2189,
  kPopupAuthDialog = 2190,
  kCustomPaperButton = 1232,
  kEmfSpoolIcon = 2503,
  kPrinterView = 1104,
};

constexpr DWORD kHelpContext = 8000;

struct SwitchBox {
  LONG control;
  SHORT DevOption::*field;
};
// ShowSwitches, OnKillActive and OnCommand all walk this table, so a new row is loaded, stored and
// clickable at once. Visibility and enabling are decided separately in OnInitDialog and
// ApplyEnableRules.
constexpr SwitchBox kBoxes[] = {
    {kEmfSpool, &DevOption::EMFSpool},
    {kDisplayConstMsg, &DevOption::DisplayConstMsg},
    {kUseServerForm, &DevOption::UseServerForm},
    {kFirstSheetAll, &DevOption::FirstSheetAll},
    {kHardSecurityMode, &DevOption::HardSecurityMode},
    {kVerifyAuthentic, &DevOption::nVerifyAuthBeforePrint},
    {kPopupAuthDialog, &DevOption::nAuthDialogOnPrint},
};

// Pairs of control and help context in the form WinHelp takes, so the zero pair must stay last.
const PageHelpEntry kHelp[] = {
    {1083, 8010}, {kEmfSpool, 8040}, {kDisplayConstMsg, 8050}, {kUseServerForm, 8060}, {kCustomPaperButton, 8070},
    {kPrinterView, 11100}, {1200, 11100}, {kFirstSheetAll, 8075}, {kHardSecurityMode, 8080},
    {kVerifyAuthentic, 8082}, {kPopupAuthDialog, 8084}, {kHintIconControl, -1}, {kHintTextControl, -1}, {0, 0},
};

HWND g_tooltip = nullptr;

// A dialog procedure's own return value only says that the message was handled. The result the
// property sheet reads has to be placed in DWLP_MSGRESULT.
INT_PTR Answer(HWND window, LONG_PTR result) {
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

// A missing option word counts as clear, so 1238 is then shown and follows its field.
bool HostOptionSet(const PageContext* page) {
  const LONG* option = GetPageHostOption(page);
  return option != nullptr && *option != 0;
}

// Without a device model each feature counts as absent, and the controls that depend on one are
// hidden.
bool ModelHas(LONG DeviceModel::*feature) {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->*feature != 0;
}

// 1238 follows its field only while the host's option word is clear.
bool BoxFollowsField(const PageContext* page, LONG control) {
  // OnInitDialog hides 1238 while the option word is set, and ShowSwitches then leaves it
  // unchecked. Without this test OnKillActive would store that unchecked state as 0 over the
  // field.
  return control != kUseServerForm || !HostOptionSet(page);
}

void ShowSwitches(HWND page, const PageContext* context) {
  const DevOption* options = GetPageDevOption(context);
  if (options == nullptr) return;
  for (const SwitchBox& box : kBoxes)
    if (BoxFollowsField(context, box.control))
      CheckDlgButton(page, box.control, options->*box.field != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void ApplyEnableRules(HWND page, const PageContext* context) {
  const bool sheet = IsSheetStateHost(context) != FALSE;
  const bool emf_model = ModelHas(&DeviceModel::nEMFSpool);
  const bool emf_shown = sheet && emf_model;
  ShowDlgItem(page, kEmfSpoolIcon, emf_shown);
  ShowDlgItem(page, kEmfSpool, emf_shown);
  const DevOption* options = GetPageDevOption(context);
  // IsPrinterConnection is asked last, only when the system is older than NT 6, the sheet and
  // model allow EMF spooling and the field is on. If all of it holds, the two authentication boxes
  // are disabled.
  const bool spooled_connection = !IsNtVersion6OrLater() && sheet && emf_model && options != nullptr &&
                                  options->EMFSpool != 0 && IsPrinterConnection(GetPageHPrinter(context));
  for (LONG control : {kVerifyAuthentic, kPopupAuthDialog})
    EnableVisibleWindow(GetDlgItem(page, control), !spooled_connection);
  // The permission check follows the loop above, which may enable the authentication boxes; in the
  // other order they could end up enabled for a user without permission.
  if (HasDevicePermission(context)) return;
  for (LONG control : {kEmfSpool, kDisplayConstMsg, kUseServerForm, kVerifyAuthentic, kPopupAuthDialog,
                       kCustomPaperButton})
    EnableWindow(GetDlgItem(page, control), FALSE);
}

INT_PTR OnInitDialog(HWND page, LPARAM lparam) {
  SetWindowLongPtrW(page, DWLP_USER, lparam);
  const auto* context = reinterpret_cast<const PageContext*>(lparam);
  ReplaceDlgDispString(page, SettingsPageStrings());
  RecreateToolWnds(page);
  g_tooltip = CreateToolTipWnd(page);
  StoreStopIconRect(page, StopIconTable());
  DispHintControl(page, context, kSettingsPageId);
  // The controls hidden from here on are not shown again by this page, unlike the EMF pair, which
  // ApplyEnableRules shows or hides on each run.
  if (HostOptionSet(context)) ShowDlgItem(page, kUseServerForm, FALSE);
  if (!IsSheetStateHost(context)) ShowDlgItem(page, kCustomPaperButton, FALSE);
  if (!ModelHas(&DeviceModel::nFirstSheetAll)) ShowDlgItem(page, kFirstSheetAll, FALSE);
  if (!ModelHas(&DeviceModel::nHardSecurityMode)) ShowDlgItem(page, kHardSecurityMode, FALSE);
  if (!ModelHas(&DeviceModel::nVerifyAuthentic)) ShowDlgItem(page, kVerifyAuthentic, FALSE);
  return TRUE;
}

INT_PTR OnSetActive(HWND page) {
  const PageContext* context = GetPageContext(page);
  HWND sheet = GetParent(page);
  // Posted rather than sent, so the focus moves to the tab control after the sheet has finished
  // activating the page. TRUE says that the WPARAM is a window handle.
  PostMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(PropSheet_GetTabControl(sheet)), TRUE);
  TakeOverDeviceOptionItems(context, GetPageDevOption(context));
  // The constraints may change the options, so they run before ShowSwitches; otherwise the boxes
  // could show values from before the check.
  DoConstraints(0, page, g_tooltip, 0, -1);
  DispHintControl(page, context, kSettingsPageId);
  ShowSwitches(page, context);
  ApplyEnableRules(page, context);
  return Answer(page, 0);
}

// The sheet sends PSN_KILLACTIVE to the active page before PSN_APPLY as well, so the fields are up
// to date when the sheet is applied. Any nonzero field is shown as checked and comes back as 1: a
// stored 5 becomes 1.
INT_PTR OnKillActive(HWND page) {
  const PageContext* context = GetPageContext(page);
  if (DevOption* options = GetPageDevOption(context)) {
    for (const SwitchBox& box : kBoxes)
      if (BoxFollowsField(context, box.control))
        options->*box.field = IsDlgButtonChecked(page, box.control) == BST_CHECKED ? 1 : 0;
  }
  // FALSE lets the page lose the activation; TRUE would hold the user on it.
  return Answer(page, FALSE);
}

INT_PTR OnNotify(HWND page, LPARAM lparam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  switch (header != nullptr ? header->code : 0) {
    case UINT(PSN_SETACTIVE): return OnSetActive(page);
    case UINT(PSN_KILLACTIVE): return OnKillActive(page);
    case UINT(PSN_APPLY):
      NotifyApplyNow(GetPageContext(page));
      return Answer(page, PSNRET_NOERROR);
    case UINT(PSN_HELP): ShowDriverHelp(page, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
}

// One box: the field follows it, the rules may put both back.
void OnSwitch(HWND page, const SwitchBox& box) {
  const PageContext* context = GetPageContext(page);
  DevOption* options = GetPageDevOption(context);
  if (options == nullptr) return;
  // Kept for two uses below: to put a rejected change back, and to tell whether anything changed
  // in the end.
  const SHORT old = options->*box.field;
  options->*box.field = IsDlgButtonChecked(page, box.control) == BST_CHECKED ? 1 : 0;
  const LONG result = DoConstraints(0, page, g_tooltip, WORD(box.control), -1);
  // Field and box go back together. If old is 0 and the user's check is refused, the field returns
  // to 0 and the box is cleared.
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    options->*box.field = old;
    if (BoxFollowsField(context, box.control)) CheckDlgButton(page, box.control, old != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  DispHintControl(page, context, kSettingsPageId);
  // Compared after the constraints, so a change that was taken back does not enable the sheet's
  // Apply button.
  if (options->*box.field != old) SendMessageW(GetParent(page), PSM_CHANGED, WPARAM(page), 0);
  // The EMF spool field takes part in the rule for the authentication boxes, so a click on it can
  // change whether they are enabled.
  ApplyEnableRules(page, context);
}

INT_PTR OnCommand(HWND page, WPARAM wparam) {
  const LONG id = LOWORD(wparam);
  if (HIWORD(wparam) != BN_CLICKED) return FALSE;
  if (id == kCustomPaperButton) {
    const PageContext* context = GetPageContext(page);
    MyDialogBox(Module().hDialogResources, page, kCustomPaperDialogId, CustomPaperDlgProc,
                reinterpret_cast<LPARAM>(context));
    return TRUE;
  }
  for (const SwitchBox& box : kBoxes) {
    if (box.control != id) continue;
    OnSwitch(page, box);
    return TRUE;
  }
  return FALSE;
}

INT_PTR OnDrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  const LONG control = LONG(item->CtlID);
  const PageContext* context = GetPageContext(page);
  if (control == kHintIconControl) DrawStopIconItem(page, item);
  else if (control == kPrinterView)
    DrawSettingView(kSettingsPageId, page, item->hDC, &item->rcItem, context, SettingViewFlags(context));
  else if (control == kEmfSpoolIcon || control == 2534 || control == 2535)
    DrawStopInfoIcon(page, control, item, StopIconTable());
  // TRUE is also the answer for controls that none of the branches above draws.
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK PrnSettingsProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  // The hook sees each message first; when it takes one, its answer is returned and the page's own
  // handling is skipped.
  if (INT_PTR answer = 0; DeviceDialogHook(kSettingsPageId, page, message, wparam, lparam, &answer)) return answer;
  // Runs before the switch, so for WM_INITDIALOG it is called before OnInitDialog has stored the
  // context in DWLP_USER.
  PagePaperListStep(page, message, lparam);
  const auto help = reinterpret_cast<DWORD_PTR>(kHelp);
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(page, lparam);
    case WM_DRAWITEM: return OnDrawItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    case WM_NOTIFY: return OnNotify(page, lparam);
    case WM_COMMAND: return OnCommand(page, wparam);
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      if (info != nullptr) ShowDriverHelp(reinterpret_cast<HWND>(info->hItemHandle), HELP_WM_HELP, help);
      return FALSE;
    }
    case WM_CONTEXTMENU: ShowDriverHelp(reinterpret_cast<HWND>(wparam), HELP_CONTEXTMENU, help); return FALSE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
