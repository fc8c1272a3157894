// Authentication Server Setting (2178), opened by Authentication /
// Department Setting: the server (the device's servers marked "*"), the
// tree or domain name, the expense code and its password.
#include <cstring>

#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/auth_dialogs.h>
#include <dproc/clip_test.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_access.h>
#include <dproc/edit_fields.h>
#include <dproc/marked_option_item.h>
#include <dproc/page_helpers.h>

#include <dproc/secret_edits.h>
#include "auth_dialog_state.h"
#include "auth_server_rows.h"

namespace vx::dproc {
namespace {

// ApplyRules walks from kServerLabel to kExpensePassword by adding one, so these ids must stay
// consecutive.
enum : int {
  kServerLabel = 2179,
  kServerList = 2180,
  kTreeLabel = 2181,
  kTree = 2182,
  kExpenseLabel = 2183,
  kExpense = 2184,
  kExpensePasswordLabel = 2185,
  kExpensePassword = 2186,
};

// The limit of 8 applies to the password as typed; its stored form is handled as a block of 73
// bytes.
constexpr int kTreeBytes = 80, kExpenseBytes = 8, kExpensePasswordChars = 8, kExpensePassBlock = 73;
constexpr int kItemHeight = 16;

// A label and its field share one help context, and the first pair is for the dialog itself.
const DWORD kHelp[] = {2178,  13200, kServerLabel,  13210, kServerList,           13210, kTreeLabel,
                       13220, kTree, 13220,         kExpenseLabel, 13230,         kExpense, 13230,
                       kExpensePasswordLabel, 13240, kExpensePassword, 13240,    0,     0};

// Filled in OnInit only when there are settings. AuthDialogCancel skips the copy in the same case,
// so an unfilled backup is not written back.
OEMDEV g_backup;

// Has to run before FillServers, which lists the rows as they stand at that moment. If no session
// opens, the rows stay as they were and the dialog still works with them.
void ReadDeviceServers(HWND dialog, const AuthDialogSource& s) {
  CHAR address[kDeviceAddressCapacity + 1] = {};
  GetDeviceAddress(dialog, s.printer, s.options, address);
  DeviceAccessSession* session = StartupAndGetAuth(s.printer, address);
  if (session == nullptr) return;
  // The capability data belongs to the session, so the merge comes before Cleanup.
  MergeDeviceServers(session->Capability);
  Cleanup(session);
}

// Rebuilds the list from the shared rows, which end at the first empty keyword, and selects the
// row whose value is current. If none matches, nothing is selected, and OnOk then leaves the
// stored server alone.
void FillServers(HWND dialog, SHORT current) {
  HWND list = GetDlgItem(dialog, kServerList);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  MarkedOptionEntry* rows = AuthServerRows();
  for (MarkedOptionEntry* row = rows; row->entry.head.szKeyword[0] != 0; ++row) {
    WCHAR name[kMarkedNameChars] = {};
    std::memcpy(name, &row->entry.szDisplay, sizeof name);
    // The fixed-size copy need not bring a terminator with it, so the last character is forced to
    // zero.
    name[kMarkedNameChars - 1] = 0;
    // Only rows marked as coming from the device are dropped for a blank name; an unmarked blank
    // row stays selectable.
    if (row->bMark != 0 && name[0] == 0) continue;
    // One character longer than the name to make room for the star. A marked name starts at index
    // 1, an unmarked one at index 0, and the last element stays zero in both cases.
    WCHAR text[kMarkedNameChars + 1] = {};
    if (row->bMark != 0) text[0] = u'*';
    std::memcpy(text + (row->bMark != 0 ? 1 : 0), name, (kMarkedNameChars - 1) * sizeof(WCHAR));
    // Unmarked names are cut to 47 characters; marked ones are not.
    if (row->bMark == 0) text[47] = 0;
    const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (at < 0) continue;
    // The item carries a pointer to its row, which OnOk reads back, so the rows must not move
    // while the dialog is open. The index comes from CB_ADDSTRING because a sorted list may place
    // the text elsewhere than at the end.
    SendMessageW(list, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(row));
    if (row->entry.head.nValue == current) SendMessageW(list, CB_SETCURSEL, WPARAM(at), 0);
  }
}

// The model's switch decides whether the pair is visible at all, while enabled only greys a
// visible pair. A hidden pair is disabled as well, so it cannot take input.
void ShowPair(HWND dialog, int label, int edit, LONG model_switch, bool enabled) {
  for (int control : {label, edit}) {
    HWND item = GetDlgItem(dialog, control);
    ShowWindow(item, model_switch != 0 ? SW_SHOW : SW_HIDE);
    EnableWindow(item, model_switch != 0 && enabled ? TRUE : FALSE);
  }
}

// Each text goes through a buffer one byte longer than its limit, because a full field may have no
// terminator: an expense code of 8 characters fills bytes 0 to 7 and byte 8 stays zero.
void ShowTexts(HWND dialog, const AuthDialogSource& s) {
  const OEMDEV& d = *s.settings;
  CHAR tree[kTreeBytes + 1] = {};
  std::memcpy(tree, d.szTreeDomainName, kTreeBytes);
  SetDlgItemTextA(dialog, kTree, tree);
  CHAR expense[kExpenseBytes + 1] = {};
  std::memcpy(expense, d.szExpenseCode, kExpenseBytes);
  SetDlgItemTextA(dialog, kExpense, expense);
  ShowStoredSecret(dialog, kExpensePassword, s.printer, d.ExpenseCodePass, d.nExpenseCodePassLen, kExpensePassBlock,
                   kExpensePassBlock - 1);
}

// Without a model all three pairs are hidden. The server label and list do not depend on the
// inter-server setting.
void ApplyRules(HWND dialog, const AuthDialogSource& s) {
  const DeviceModel* model = ModuleDeviceModel();
  const bool inter = IsInterServerAuthEnabled(model, s.options, ModuleDeviceOptionList()) != FALSE;
  ShowPair(dialog, kTreeLabel, kTree, model != nullptr ? model->nTreeDomainName : 0, inter);
  ShowPair(dialog, kExpenseLabel, kExpense, model != nullptr ? model->nExpenseCode : 0, inter);
  ShowPair(dialog, kExpensePasswordLabel, kExpensePassword, model != nullptr ? model->nExpenseCodePassword : 0, inter);
  // Popup mode is tested first because it has no page context to ask about permission. The loop
  // must follow the ShowPair calls, which would otherwise enable the fields again; OK and Cancel
  // lie outside its range.
  if (AuthPopupMode() || HasChangePermission(s.context)) return;
  for (int control = kServerLabel; control <= kExpensePassword; ++control)
    EnableWindow(GetDlgItem(dialog, control), FALSE);
}

void OnInit(HWND dialog, LPARAM lparam) {
  const AuthDialogSource& s = TakeAuthSource(lparam);
  ReadDeviceServers(dialog, s);
  ShowAuthDialogTexts(kAuthServerDialogId, dialog, AuthServerStrings());
  SetEditFieldLimit(dialog, s.context, kTree, kTreeBytes);
  SetEditFieldLimit(dialog, s.context, kExpense, kExpenseBytes);
  SetEditFieldLimit(dialog, s.context, kExpensePassword, kExpensePasswordChars);
  if (s.settings != nullptr) {
    // Taken before anything in this dialog writes to the settings, so Cancel returns to the state
    // at opening.
    std::memcpy(&g_backup, s.settings, sizeof g_backup);
    FillServers(dialog, s.settings->nServerSetting);
    ShowTexts(dialog, s);
  }
  ApplyRules(dialog, s);
}

// On failure the focus goes to the offending field. OnOk stops at the first failure, so the user
// is sent to one field at a time.
bool Valid(HWND dialog, const AuthDialogSource& s, int control, int limit) {
  if (ValidateEditField(dialog, s.context, control, FALSE, 0, 0, limit)) return true;
  FocusDlgItem(dialog, control);
  return false;
}

void OnOk(HWND dialog) {
  const AuthDialogSource& s = AuthSource();
  if (s.settings == nullptr) return (void)EndDialog(dialog, IDOK);
  // All three fields are checked before the first write, so a rejected entry leaves the settings
  // untouched and the dialog open.
  if (!Valid(dialog, s, kTree, kTreeBytes) || !Valid(dialog, s, kExpense, kExpenseBytes) ||
      !Valid(dialog, s, kExpensePassword, kExpensePasswordChars))
    return;
  OEMDEV& d = *s.settings;
  HWND list = GetDlgItem(dialog, kServerList);
  const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives a negative value when nothing is selected, and the stored server is then
  // kept.
  if (at >= 0) {
    const auto* row = reinterpret_cast<const MarkedOptionEntry*>(SendMessageW(list, CB_GETITEMDATA, WPARAM(at), 0));
    if (row != nullptr) d.nServerSetting = SHORT(row->entry.head.nValue);
  }
  // Cleared first because GetDlgItemTextA writes only up to its terminator, and the tail of a
  // longer old text would otherwise remain in the settings.
  std::memset(d.szTreeDomainName, 0, sizeof d.szTreeDomainName);
  std::memset(d.szExpenseCode, 0, sizeof d.szExpenseCode);
  GetDlgItemTextA(dialog, kTree, d.szTreeDomainName, int(sizeof d.szTreeDomainName));
  GetDlgItemTextA(dialog, kExpense, d.szExpenseCode, int(sizeof d.szExpenseCode));
  StoreSecretFromEdit(dialog, kExpensePassword, s.printer, d.ExpenseCodePass, kExpensePassBlock,
                      &d.nExpenseCodePassLen, kExpensePassBlock - 1, EmptySecret::kKeepBytes);
  EndDialog(dialog, IDOK);
}

// Must agree with the limits set in OnInit; any control other than the first two gets the
// password's limit.
int EditLimit(int edit) { return edit == kTree ? kTreeBytes : edit == kExpense ? kExpenseBytes : kExpensePasswordChars; }

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kTree:
    case kExpense:
    case kExpensePassword:
      // EN_UPDATE arrives before the edit control redraws, so text is filtered before the user
      // sees it.
      if (code == EN_UPDATE) FilterEditFieldText(dialog, AuthSource().context, control, 0, 0, 0, EditLimit(control));
      return TRUE;
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL: AuthDialogCancel(dialog, g_backup); return TRUE;
    case 9:
      AuthDialogHelpButton(dialog, u"Authentication Server Setting Dialog", 13200,
                           {{kServerLabel, kClipStatic}, {kTreeLabel, kClipStatic}, {kExpenseLabel, kClipStatic},
                            {kExpensePasswordLabel, kClipStatic}, {IDOK, kClipPushButton},
                            {IDCANCEL, kClipPushButton}, {9, kClipPushButton}});
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

// Messages reach the switch only if AuthDialogPreProc did not end them. A draw request with an
// item gets this far only for the server list, as the icon controls are drawn there.
INT_PTR CALLBACK AuthServerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (AuthDialogPreProc(kAuthServerDialogId, dialog, message, wparam, lparam, kHelp, &result)) return result;
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog, lparam); return TRUE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    case WM_DRAWITEM:
      DrawMarkedOptionItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_MEASUREITEM:
      // For an owner-drawn combo box this message can arrive before WM_INITDIALOG, so the branch
      // uses only constants and nothing that OnInit prepares.
      if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam); item != nullptr && item->CtlID == kServerList) {
        item->itemHeight = kItemHeight;
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
