// The Other page's handlers: its check boxes, the address edit, Default,
// the Version button, the check of the address when the page is left and
// the per-user Excel job control written at Apply.
#include <cstring>

#include <plat/registry.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <plat/prsht.h>
#include <vx/colour_lists.h>
#include <vx/printer_names.h>

#include <dproc/module_state.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/other_page.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>
#include <dproc/user_registry.h>

#include "other_parts.h"

namespace vx::dproc {
namespace {

// Turns the events of the Other page into stored values. OtherPage_OnCommand routes each one:
// three check boxes change OEMDEV fields and are judged by the constraint engine, while the Excel
// box changes the page work without being judged. The typed address reaches the settings only when
// the page is left, where it is also checked, and the Excel choice reaches the registry only at
// Apply. The handlers that change a check box or restore defaults end in Finish, which renews the
// enabling and repaints.
constexpr DWORD kEntryCaption = 1, kEntryMissingValue = 3, kEntryNoAddress = 110, kEntryBadAddress = 221;

void Finish(HWND page, const PageContext* context) {
  OtherPage_Refresh(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

// The constraint-judged check box handlers: field, control, and how the
// control shows a restored value.
template <typename T>
void OnJudgedCheck(HWND page, const PageContext* context, T& field, int control) {
  ControlChange change(page, kOtherPageId, OtherTooltip(), WORD(control));
  // The old value has to be kept before the field is overwritten, or a refused change could not be
  // taken back.
  change.Keep(field);
  const UINT state = IsDlgButtonChecked(page, control);
  // The e-mail box counts as on only in the checked state; for the others any state but unchecked
  // gives 1.
  field = control == kOtherEmailNotify ? (state == BST_CHECKED ? 1 : 0) : (state != 0 ? 1 : 0);
  change.Judge();
  // After a restore the button still shows the user's click, so it is set again from the field.
  if (change.Restored()) {
    if (control == kOtherEmailNotify) ShowEmailNotifyCheck(page, context);
    else CheckDlgButton(page, control, field != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  Finish(page, context);
}

void ReadAddress(HWND page, OEMDEV& settings) {
  StoreAnsiEditText(page, kOtherAddress, settings.szEmailAddress, kAddressBytes);
}

void WarnAddress(HWND page, DWORD text, DWORD second) {
  MsgBoxFmtInt(page, kEntryCaption, text, second, MB_ICONWARNING, 0, 0);
}

}  // namespace

void OtherPage_OnOverlayForPPT(HWND page, const PageContext* context) {
  if (OEMDEV* s = GetPageSettings(context)) OnJudgedCheck(page, context, s->bPPTRmvWhiteBkg, kOtherPptJobCtrl);
}

void OtherPage_OnEmailNotify(HWND page, const PageContext* context) {
  if (OEMDEV* s = GetPageSettings(context)) OnJudgedCheck(page, context, s->bEmailNotify, kOtherEmailNotify);
}

void OtherPage_OnRectOutMode(HWND page, const PageContext* context) {
  if (OEMDEV* s = GetPageSettings(context)) OnJudgedCheck(page, context, s->bRectOutMode, kOtherRectOut);
}

void OtherPage_OnExcelJobCtrl(HWND page, const PageContext* context) {
  PageWork* work = GetPageWork(context);
  if (work == nullptr) return;
  const LONG old = work->nExcelJobCtrl;
  work->nExcelJobCtrl = IsDlgButtonChecked(page, kOtherExcelJobCtrl) == BST_CHECKED ? 1 : 0;
  DispHintControl(page, context, kOtherPageId);
  // The sheet is told of a change only when the value differs from the one before the click.
  if (work->nExcelJobCtrl != old) PropSheet_Changed(GetParent(page), page);
  Finish(page, context);
}

// Typing counts characters, pasting double-byte text can pass 128 bytes:
// the text is cut back without splitting a character.
void OtherPage_OnAddressUpdate(HWND page, const PageContext*) {
  if (CutLongAnsiEdit(page, kOtherAddress, kAddressBytes)) MarkPageChanged(page);
}

void OtherPage_OnDefault(HWND page, const PageContext* context) {
  FocusDlgItem(page, kOtherDefault);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  PageWork* work = GetPageWork(context);
  // All three sources are needed; if one is missing, only the focus has moved.
  if (s == nullptr || d == nullptr || work == nullptr) return;
  bool changed = false;
  if (s->bPPTRmvWhiteBkg != d->bPPTRmvWhiteBkg) {
    s->bPPTRmvWhiteBkg = d->bPPTRmvWhiteBkg;
    CheckDlgButton(page, kOtherPptJobCtrl, s->bPPTRmvWhiteBkg != 0 ? BST_CHECKED : BST_UNCHECKED);
    changed = true;
  }
  if (s->bRectOutMode != d->bRectOutMode) {
    s->bRectOutMode = d->bRectOutMode;
    CheckDlgButton(page, kOtherRectOut, s->bRectOutMode != 0 ? BST_CHECKED : BST_UNCHECKED);
    changed = true;
  }
  const DeviceModel* model = ModuleDeviceModel();
  // The default of the Excel box comes from the device model, not from the default settings, and
  // it is applied only when the host program is Explorer.
  if (IsHostExplorer() && model != nullptr && work->nExcelJobCtrl != model->nExcelJobCtrlDefault) {
    work->nExcelJobCtrl = model->nExcelJobCtrlDefault;
    CheckDlgButton(page, kOtherExcelJobCtrl, work->nExcelJobCtrl != 0 ? BST_CHECKED : BST_UNCHECKED);
    changed = true;
  }
  if (s->bEmailNotify != d->bEmailNotify) {
    s->bEmailNotify = d->bEmailNotify;
    ShowEmailNotifyCheck(page, context);
    changed = true;
  }
  // At most 127 bytes of the default address.
  CHAR address[kAddressBytes] = {};
  // Stops at index 126 at the latest, so address[127] keeps its zero and the text is terminated
  // even when the default fills its field.
  for (int i = 0; i < kAddressBytes - 1 && d->szEmailAddress[i] != 0; ++i) address[i] = d->szEmailAddress[i];
  // The field is one byte longer than the copied buffer; clearing it whole leaves no byte of the
  // old address behind the new one.
  std::memset(s->szEmailAddress, 0, sizeof s->szEmailAddress);
  std::memcpy(s->szEmailAddress, address, sizeof address);
  SetDlgItemTextA(page, kOtherAddress, address);
  if (changed) {
    // Runs once after the fields hold their defaults, with 0 for the control because no single box
    // was changed.
    DoConstraints(0, page, OtherTooltip(), 0, -1);
    DispHintControl(page, context, kOtherPageId);
    MarkPageChanged(page);
  }
  Finish(page, context);
}

// Reads the e-mail box and the address from the controls into the settings, then checks them.
// Returns 0 when both tests pass, otherwise the id of the address edit after a warning. The values
// stay stored in either case.
LONG OtherPage_OnKillActive(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return 0;
  s->bEmailNotify = IsDlgButtonChecked(page, kOtherEmailNotify) == BST_CHECKED ? 1 : 0;
  ReadAddress(page, *s);
  // Notification with an empty address gets its own message. Each other combination goes on to the
  // validity test, also when the box is unchecked.
  if (s->bEmailNotify != 0 && s->szEmailAddress[0] == 0) WarnAddress(page, kEntryMissingValue, kEntryNoAddress);
  else if (!IsValidMailAddress(s->szEmailAddress)) WarnAddress(page, kEntryBadAddress, 0);
  else return 0;
  return kOtherAddress;
}

// The key is only opened: a user who has none gets none.
void OtherPage_OnApply(HWND, const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  HANDLE printer = GetPageHPrinter(context);
  if (work == nullptr || printer == nullptr) return;
  WCHAR driver[kDriverNameCapacity];
  WCHAR name[kDriverNameCapacity];
  // Both names are parts of the key's path, so failing to get either one ends the step without
  // writing.
  if (!GetDriverNameByHandle(printer, driver) || !GetPrinterNameByHandle(printer, name, kDriverNameCapacity)) return;
  const std::u16string path = UserPrinterKeyPath(ModuleDeviceSettings().vendorName, name, driver);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  // The registry call takes the address and size of the data, so the value is first put into a
  // real DWORD.
  const DWORD value = DWORD(work->nExcelJobCtrl);
  RegSetValueExW(key, u"ExcelJobCtrl", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

BOOL OtherPage_OnCommand(HWND page, WPARAM wparam, LPARAM) {
  const PageContext* context = GetPageContext(page);
  if (GetWindowLongPtrW(page, DWLP_USER) == 0 || context == nullptr) return FALSE;
  // The whole wparam is compared, not just the id. BN_CLICKED is 0, so a plain id matches only a
  // button's click, while the address edit matches only with EN_UPDATE in the high word.
  switch (wparam) {
    case kOtherDefault: OtherPage_OnDefault(page, context); break;
    case kOtherEmailNotify: OtherPage_OnEmailNotify(page, context); break;
    case kOtherVersion:
      // The flag is set around the modal call and must be cleared once it returns, whatever the
      // dialog's result.
      SetSubDialogActive(context, 1);
      MyDialogBox(Module().hDialogResources, page, kVersionDialogId, VersionDlgProc, reinterpret_cast<LPARAM>(context));
      SetSubDialogActive(context, 0);
      Finish(page, context);
      break;
    case kOtherPptJobCtrl: OtherPage_OnOverlayForPPT(page, context); break;
    case kOtherExcelJobCtrl: OtherPage_OnExcelJobCtrl(page, context); break;
    case kOtherRectOut: OtherPage_OnRectOutMode(page, context); break;
    case MAKEWPARAM(kOtherAddress, EN_UPDATE): OtherPage_OnAddressUpdate(page, context); break;
    default: return FALSE;
  }
  return TRUE;
}

}  // namespace vx::dproc
