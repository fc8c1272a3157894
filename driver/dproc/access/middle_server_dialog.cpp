// The middle-server form dialog: the device's form, cached for the printer,
// shown as a dialog built in memory and answered into the settings' record.
// Opened by the Basic page (with the page as owner) and by the printer
// interface before a job prints (no owner).
#include <cstring>
#include <memory>

#include <plat/codepage.h>
#include <plat/memory.h>
#include <plat/registry.h>

#include <dproc/auth_dialogs.h>
#include <dproc/common_helpers.h>
#include <dproc/dialog_strings.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/ui_helpers.h>

#include "auth_dialog_state.h"
#include "middle_server_dialog.h"

namespace vx::dproc {

namespace {

// Runs the cached form as a modal dialog that edits the caller's settings in place.
// RunMiddleServerAuthDlg loads the form, builds the nodes, copies the settings and builds the
// template; OnInit then keeps or resets the earlier answers and fills the controls. OK validates
// before it stores, while Cancel copies the saved settings back. The handlers share one context,
// which lives on the stack of RunMiddleServerAuthDlg and is reached through the dialog's DWLP_USER
// slot, so it is valid only while the modal call runs.
constexpr DWORD kNoCacheMessage = 423, kWarningCaption = 7, kMessageUnits = 290;

// The live dialog's context (one dialog at a time).
MiddleServerDialogContext* ContextOf(HWND dialog) {
  return reinterpret_cast<MiddleServerDialogContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// A missing key, a missing value and a value of the wrong type or size all read as 0, which makes
// OnInit reset the answers.
DWORD ReadResetFlag(HANDLE printer) {
  HKEY key = nullptr;
  if (!OpenMiddleServerKey(printer, &key)) return 0;
  DWORD value = 0, type = 0, size = sizeof value;
  const LONG status = RegQueryValueExW(key, u"ResetFlag", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? value : 0;
}

// The controls a field shows: its value controls, separators, label and
// group box; a date field only the parts of its kind.
void ApplyFieldRule(HWND dialog, const MiddleServerNode& node, bool public_user) {
  const bool hidden = Hidden(node);
  // A field with input mode 4 stays visible but disabled. "Public user" disables the controls of
  // every field in the same way without hiding them.
  const bool enabled = !hidden && node.field->byInput != 4 && !public_user;
  // Id 0 marks a control the field does not have. A part that is not present is hidden and also
  // disabled, so it cannot take the focus.
  auto apply = [&](int id, bool present) {
    HWND control = id != 0 ? GetDlgItem(dialog, id) : nullptr;
    if (control == nullptr) return;
    ShowWindow(control, present && !hidden ? SW_SHOW : SW_HIDE);
    EnableWindow(control, present && enabled ? TRUE : FALSE);
  };
  apply(node.label, true);
  switch (node.type) {
    case 1: case 2: case 6: case 9: case 10:
      apply(node.control, true);
      break;
    case 3:
      apply(node.control, true), apply(node.control + 1, true), apply(node.extra, true);
      break;
    case 4: {
      const BYTE kind = node.field->byDateKind;
      for (int part = 0; part < kDateParts; ++part) apply(node.control + part, DateKindHasPart(kind, part));
      // The three statics after the label are separators, each shown together with the part to its
      // right. Kind 3, hour and minute, therefore shows only label + 3.
      apply(node.label + 1, DateKindHasPart(kind, kMonth));
      apply(node.label + 2, DateKindHasPart(kind, kDay));
      apply(node.label + 3, DateKindHasPart(kind, kMinute));
      apply(node.extra, true);
      break;
    }
    default:
      break;
  }
}

void OnInit(HWND dialog, MiddleServerDialogContext* context) {
  // Stored before anything else, because filling the controls can send WM_COMMAND to this dialog
  // and OnCommand needs the context.
  SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(context));
  const MiddleServerValues* values = MiddleServerValuesOf(context->live);
  // Earlier answers survive only if they belong to this form and the flag is set. Answers stamped
  // 7 are reset when the cached form has stamp 8, whatever the flag says.
  if (DWORD(values->dwStamp) == context->stamp && ReadResetFlag(context->printer) != 0)
    context->use_stored = 1;
  else
    ResetMiddleServerAnswers(*context);
  LayOutMiddleServerDialog(dialog, *context);
  ReplaceDlgDispString(dialog, InterimAuthenticStrings());
  // The check box must be set before ApplyMiddleServerRules runs, since that reads it to decide
  // which controls are enabled.
  CheckDlgButton(dialog, kPublicUserCheck, context->live->nUserType == 0 ? BST_CHECKED : BST_UNCHECKED);
  FillMiddleServerControls(dialog, *context);
  ApplyMiddleServerRules(dialog, *context);
  EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
  ShowWindow(dialog, SW_SHOW);
  EnableWindow(dialog, TRUE);
}

void OnPublicUser(HWND dialog, const MiddleServerDialogContext& context) {
  // Ticking the box is accepted only when the current entries pass; otherwise the tick is taken
  // back after the error. The FALSE argument makes the answer pass validate without storing.
  if (IsDlgButtonChecked(dialog, kPublicUserCheck) == BST_CHECKED &&
      (!CheckMiddleServerFields(dialog, context) || !CheckMiddleServerLists(dialog, context) ||
       !MiddleServerAnswerPass(dialog, context, FALSE)))
    CheckDlgButton(dialog, kPublicUserCheck, BST_UNCHECKED);
  // Runs in both cases, so the controls follow the final state of the box and not the click.
  ApplyMiddleServerRules(dialog, context);
}

void OnOk(HWND dialog, const MiddleServerDialogContext& context) {
  // With "Public user" ticked the fields are disabled, so their checks are skipped; the answer
  // passes below still run.
  if (IsDlgButtonChecked(dialog, kPublicUserCheck) != BST_CHECKED &&
      (!CheckMiddleServerFields(dialog, context) || !CheckMiddleServerLists(dialog, context)))
    return;
  // The first pass validates everything and the second stores. With a single storing pass, an
  // error in a late field would leave the earlier ones already written to the live settings.
  if (!MiddleServerAnswerPass(dialog, context, FALSE) || !MiddleServerAnswerPass(dialog, context, TRUE)) return;
  EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog, const MiddleServerDialogContext& context) {
  // Copying the whole record back is needed even if the user typed nothing, because OnInit may
  // already have reset the answers in the live settings.
  std::memcpy(context.live, context.backup, sizeof(OEMDEV));
  EndDialog(dialog, IDCANCEL);
}

void ShowNoCacheMessage(HWND owner) {
  WCHAR caption[kMessageUnits] = {}, text[kMessageUnits] = {};
  LoadMsgString(kWarningCaption, caption, kMessageUnits);
  LoadMsgString(kNoCacheMessage, text, kMessageUnits);
  MessageBoxW(owner, text, caption, MB_OK | MB_ICONWARNING);
}

// The yes/no pair of the clicked choice: an odd id pairs with the one below.
void OnYesNo(HWND dialog, int control) {
  // With the range starting at 2500, a click on 2503 gives offset 3 and so the pair 2502 and 2503;
  // a click on 2502 gives the same pair.
  const int first = (control - kFirstYesNoId) % 2 != 0 ? control - 1 : control;
  CheckRadioButton(dialog, first, first + 1, control);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  MiddleServerDialogContext* context = ContextOf(dialog);
  const int control = LOWORD(wparam);
  // Commands can arrive before WM_INITDIALOG has stored the context.
  if (context == nullptr) return FALSE;
  // Ids 2500 to 2999 belong to the yes/no buttons, so they are handled here as a range and not in
  // the switch.
  if (control >= kFirstYesNoId && control < kFirstDateId) {
    if (HIWORD(wparam) == BN_CLICKED) OnYesNo(dialog, control);
    return TRUE;
  }
  switch (control) {
    case kPublicUserCheck:
      if (HIWORD(wparam) == BN_CLICKED) OnPublicUser(dialog, *context);
      return TRUE;
    case IDOK: OnOk(dialog, *context); return TRUE;
    case IDCANCEL: OnCancel(dialog, *context); return TRUE;
    default:
      // Typing and list choices keep OK enabled.
      if (HIWORD(wparam) == EN_CHANGE || HIWORD(wparam) == CBN_SELCHANGE) EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
      return FALSE;
  }
}

// Zeroed global memory, freed when it goes.
struct GlobalBlock {
  void* data;
  explicit GlobalBlock(size_t size) : data(GlobalAlloc(GPTR, size)) {}
  // Takes over a block allocated elsewhere, which must come from GlobalAlloc because the
  // destructor frees it with GlobalFree. Null is accepted, so callers test data afterwards.
  explicit GlobalBlock(void* block) : data(block) {}
  ~GlobalBlock() {
    if (data != nullptr) GlobalFree(data);
  }
};

}  // namespace

// Relies on the order of DatePart: kind 1 is year to minute, kind 2 year to day, kind 3 only the
// time, and kind 4 adds the zone. An unknown kind has no parts.
bool DateKindHasPart(BYTE kind, int part) {
  switch (kind) {
    case 1: return part <= kMinute;
    case 2: return part <= kDay;
    case 3: return part == kHour || part == kMinute;
    case 4: return true;
    default: return false;
  }
}

const MiddleServerTextRecord* TextRecordOf(const MiddleServerNode& node) {
  return node.type == 9 ? &node.field->Text9 : node.type == 10 ? &node.field->Text10 : nullptr;
}

BYTE InputModeOf(const MiddleServerNode& node) {
  if (node.type == 1) return node.field->byTextInputMode;
  if (node.type == 2) return node.field->byNumberInputMode;
  return 1;
}

std::u16string Utf8Field(const CHAR* text, size_t size) {
  const int length = int(strnlen(text, size));
  if (length == 0) return {};
  // UTF-8 never needs more UTF-16 units than it has bytes: a three-byte character becomes one
  // unit, a four-byte one becomes two. One unit per byte is therefore enough.
  std::u16string wide(size_t(length) + 1, u'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, length, wide.data(), length + 1);
  wide.resize(n > 0 ? size_t(n) : 0);
  return wide;
}

std::u16string LabelOf(const MiddleServerNode& node) {
  return Utf8Field(node.label_text, sizeof node.field->szLabel);
}

std::u16string ControlText(HWND dialog, int control) {
  HWND window = GetDlgItem(dialog, control);
  if (window == nullptr) return {};
  const int length = GetWindowTextLengthW(window);
  // The extra unit is for the terminator that GetWindowTextW writes; the resize below drops it
  // again. For "12345" the buffer has 6 units and the result 5.
  std::u16string text(size_t(length) + 1, u'\0');
  const int n = GetWindowTextW(window, text.data(), length + 1);
  text.resize(n > 0 ? size_t(n) : 0);
  return text;
}

void ApplyMiddleServerRules(HWND dialog, const MiddleServerDialogContext& context) {
  const bool public_user = IsDlgButtonChecked(dialog, kPublicUserCheck) == BST_CHECKED;
  for (const MiddleServerNode& node : context.nodes) ApplyFieldRule(dialog, node, public_user);
}

INT_PTR CALLBACK MiddleServerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog, reinterpret_cast<MiddleServerDialogContext*>(lparam));
      return TRUE;
    case WM_COMMAND:
      return OnCommand(dialog, wparam);
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        ShowWindow(dialog, SW_SHOW);
        EnableWindow(dialog, TRUE);
      }
      // Returning FALSE leaves the default handling of the activation in place.
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR RunMiddleServerAuthDlg(HWND owner, OEMDEV* settings, DevOption*, HANDLE printer) {
  // Each early exit returns IDCANCEL before the settings have been changed.
  if (settings == nullptr) return IDCANCEL;
  GlobalBlock form(sizeof(MiddleServerForm));
  if (form.data == nullptr) return IDCANCEL;
  auto* cached = static_cast<MiddleServerForm*>(form.data);
  MiddleServerDialogContext context;
  context.printer = printer;
  context.live = settings;
  context.form = cached;
  context.has_owner = owner != nullptr;
  context.use_stored = owner != nullptr ? 1 : 0;
  if (!LoadMiddleServerControlInfo(printer, &context.stamp, cached)) {
    ShowNoCacheMessage(owner);
    return IDCANCEL;
  }
  // The count comes from the stored record, so an empty form or one with more than 10 fields is
  // refused before nodes are built from it.
  if (cached->wCount == 0 || cached->wCount > kMiddleServerFieldsMost) return IDCANCEL;
  context.nodes = BuildMiddleServerNodes(cached);
  GlobalBlock backup(sizeof(OEMDEV));
  if (backup.data == nullptr) return IDCANCEL;
  context.backup = static_cast<OEMDEV*>(backup.data);
  // The copy must be taken before the dialog opens, since OnInit can already change the settings
  // and OnCancel restores from here.
  std::memcpy(context.backup, settings, sizeof(OEMDEV));
  GlobalBlock dialog_template(static_cast<void*>(BuildMiddleServerTemplate(context.nodes)));
  if (dialog_template.data == nullptr) return IDCANCEL;
  const INT_PTR result =
      DialogBoxIndirectParamW(Module().hInstance, static_cast<LPCDLGTEMPLATEW>(dialog_template.data), owner,
                              MiddleServerDlgProc, reinterpret_cast<LPARAM>(&context));
  // A dialog that could not be created returns something other than IDOK and so counts as
  // cancelled.
  if (result != IDOK) return IDCANCEL;
  // Set only after OK: the next time the dialog opens with the same stamp, OnInit finds the flag
  // and keeps these answers.
  SetMiddleServerResetFlag(printer, 1);
  return IDOK;
}

LONG PopupMiddleServerAuthenticDlg(AuthPopupRecord* record) {
  if (record == nullptr || record->pOemDev == nullptr || record->phPrinter == nullptr) return IDCANCEL;
  // The null owner makes use_stored start at 0; OnInit raises it to 1 only when stamp and flag
  // allow the earlier answers.
  return LONG(RunMiddleServerAuthDlg(nullptr, record->pOemDev, record->pDevOption, *record->phPrinter));
}

}  // namespace vx::dproc
