// The Initialize page on the document page frame: its description (page 161,
// the paper lists before the common steps, logo kind 6, help context 13000,
// no model normalisers), its set-up, refill, leaving check and commands.
#include <cstdlib>
#include <cstring>

#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/common_helpers.h>
#include <dproc/doc_page.h>
#include <dproc/initialize_page.h>
#include <dproc/module_state.h>
#include <dproc/other_page.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

#include "initialize_parts.h"

namespace vx::dproc {
namespace {

// Shows and edits the user authentication, account track, access number and email notification
// settings. RunDocPage drives the page through the methods in Description(): OnInit chooses the
// visible rows, OnSetActive fills the controls from the live settings, and OnKillActive validates
// the access number and stores the controls. In between, OnCommand writes each edit or click
// straight into the same settings, so the setting dialogs opened from here work on current values.
// A box's change is first judged through ControlChange and may be taken back. ApplyEnableRules
// reads the settings and not the boxes, so it has to follow each write.
enum : int {
  kAttestation = 1866,
  kAttestationSetting = 1867,
  kDepartment = 1229,
  kDepartmentSetting = 1220,
  kAccessLabel = 1868,
  kAccessNumber = 1875,
  kAccessRange = 1869,
  kEmailNotify = 1218,
  kEmailSetting = 1233,
  kDriverVersion = 1865,
  kDefault = 1032,
};

constexpr int kAccessChars = 4;
constexpr LONG kNoHelp = -1;
constexpr DWORD kEntryCaption = 1, kEntryOutOfRange = 2, kEntryAccessRange = 246;

// The pair of zeros ends the table; kNoHelp stands in the place of a context for controls without
// a topic.
const PageHelpEntry kHelp[] = {
    {1131, 9570},           {1132, 9570},         {1133, 9580},         {1134, 9590},        {kAttestation, 13010},
    {kAttestationSetting, 13020}, {kDepartment, 13030}, {kDepartmentSetting, 13040}, {kAccessLabel, 13050},
    {kAccessNumber, 13050}, {kAccessRange, 13050}, {kEmailNotify, 13060}, {kEmailSetting, 13070},
    {kDriverVersion, 13080}, {1199, kNoHelp},     {1235, kNoHelp},      {1123, kNoHelp},     {1069, kNoHelp},
    {1135, kNoHelp},        {1074, kNoHelp},      {0, 0},
};

const int kPermissionControls[] = {1235,         1123,        1130,  1201,         1132, 1133, 1134,
                                   kAttestation, kAttestationSetting, kDepartment, kDepartmentSetting,
                                   kAccessNumber, kEmailNotify, kEmailSetting, kDriverVersion, kDefault};

void Check(HWND page, int control, BYTE on) { CheckDlgButton(page, control, on != 0 ? BST_CHECKED : BST_UNCHECKED); }
// A box in the indeterminate state counts as off, and the result is 0 or 1 whatever nonzero value
// the setting held before.
BYTE Checked(HWND page, int control) { return IsDlgButtonChecked(page, control) == BST_CHECKED ? 1 : 0; }

// Edit 1875 (at most four characters), NUL-terminated.
void ReadAccessNumber(HWND page, CHAR (&text)[kAccessChars + 1]) {
  // Cleared first, so a failed read leaves an empty string. The size of 5 passed below includes
  // the terminator, which leaves room for four characters.
  std::memset(text, 0, sizeof text);
  GetDlgItemTextA(page, kAccessNumber, text, kAccessChars + 1);
}

void ShowAccessNumber(HWND page, const OEMDEV& s) {
  // The fifth byte stays zero and ends a number that fills all four places.
  CHAR text[kAccessChars + 1] = {};
  std::memcpy(text, s.szAccessNumber, kAccessChars);
  SetDlgItemTextA(page, kAccessNumber, text);
}

void StoreAccessNumber(OEMDEV& s, const CHAR (&text)[kAccessChars + 1]) {
  // Clearing the whole field makes equal numbers equal byte for byte, which the memcmp in
  // OnAccessNumberChanged depends on.
  std::memset(s.szAccessNumber, 0, sizeof s.szAccessNumber);
  std::memcpy(s.szAccessNumber, text, std::strlen(text));
}

// Empty, or four characters whose leading digits make 2 to 9999.
bool IsAccessNumberValid(const CHAR (&text)[kAccessChars + 1]) {
  if (text[0] == 0) return true;
  // Short numbers need leading zeros: "123" is refused, "0123" is accepted.
  if (std::strlen(text) != kAccessChars) return false;
  // Base 10 is given explicitly, so a leading zero does not mean octal. "0002" gives 2 and passes,
  // "0001" gives 1 and is refused.
  const long value = std::strtol(text, nullptr, 10);
  return value >= 2 && value <= 9999;
}

void ApplyEnableRules(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s != nullptr) {
    EnableVisibleWindow(GetDlgItem(page, kAttestationSetting), s->bDevUserAuth != 0);
    EnableVisibleWindow(GetDlgItem(page, kDepartmentSetting), s->bDevAccountTrack != 0);
    // The access number belongs to account track, so it follows the same flag as the department
    // button.
    EnableVisibleWindow(GetDlgItem(page, kAccessNumber), s->bDevAccountTrack != 0);
    EnableVisibleWindow(GetDlgItem(page, kEmailSetting), s->bEmailNotify != 0);
  }
  UpdateDeviceWebButton(page, context);
  // Comes last, so that a missing permission overrides what the flags have just enabled.
  DisableWithoutPermission(page, context, kPermissionControls);
}

void ShowRow(HWND page, std::initializer_list<int> controls, bool show) {
  for (int control : controls) {
    // Hiding alone is not enough: a hidden control that is still enabled can answer its keyboard
    // mnemonic.
    ShowDlgItem(page, control, show);
    EnableWindow(GetDlgItem(page, control), show);
  }
}

void OnInit(HWND page, const PageContext* context) {
  SendDlgItemMessageW(page, kAccessNumber, EM_LIMITTEXT, kAccessChars, 0);
  const DeviceModel* model = ModuleDeviceModel();
  // Without a device model the row is hidden, just as for a model that lacks the feature.
  ShowRow(page, {kAttestation, kAttestationSetting}, model != nullptr && model->nUserAuthentication != 0);
  // The department row is never offered on this page.
  ShowRow(page, {kDepartment, kDepartmentSetting, kAccessLabel, kAccessNumber, kAccessRange}, false);
  ShowRow(page, {kEmailNotify, kEmailSetting}, model != nullptr && model->nEmailNotify != 0);
  // ShowRow enables whole rows, so the flags and permissions must be applied after it.
  ApplyEnableRules(page, context);
}

void OnSetActive(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Setting the text raises EN_CHANGE, which leads back into OnAccessNumberChanged while this
  // method is still running.
  ShowAccessNumber(page, *s);
  Check(page, kAttestation, s->bDevUserAuth);
  Check(page, kDepartment, s->bDevAccountTrack);
  ShowEmailNotifyCheck(page, context);
  ApplyEnableRules(page, context);
}

LONG OnKillActive(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return 0;
  CHAR text[kAccessChars + 1];
  ReadAccessNumber(page, text);
  // Checked before anything is stored. A refusal returns the id of the edit and leaves the
  // settings alone; 0 means there is nothing to correct.
  if (!IsAccessNumberValid(text)) {
    MsgBoxFmtInt(page, kEntryCaption, kEntryOutOfRange, kEntryAccessRange, MB_ICONWARNING, 0, 0);
    return kAccessNumber;
  }
  StoreAccessNumber(*s, text);
  s->bDevUserAuth = Checked(page, kAttestation);
  // The box is hidden but keeps the state OnSetActive gave it, so this writes the stored flag
  // back, with any nonzero value turned into 1.
  s->bDevAccountTrack = Checked(page, kDepartment);
  s->bEmailNotify = Checked(page, kEmailNotify);
  return 0;
}

void OnAccessNumberChanged(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Sized by the field itself, so the comparison below covers all of its bytes.
  CHAR old[sizeof s->szAccessNumber];
  std::memcpy(old, s->szAccessNumber, sizeof old);
  CHAR text[kAccessChars + 1];
  ReadAccessNumber(page, text);
  // Stored at each keystroke without a check, so a half-typed "12" can stand in the settings until
  // OnKillActive judges it.
  StoreAccessNumber(*s, text);
  // EN_CHANGE also comes when the page fills the edit from the settings. The bytes are then the
  // same, and the page is not marked as changed.
  if (std::memcmp(old, s->szAccessNumber, sizeof old) != 0) MarkPageChanged(page);
}

void OnBox(HWND page, const PageContext* context, BYTE& field, int box) {
  ControlChange change(page, kInitializePageId, InitializeTooltip(), WORD(box));
  // Keep has to see the old value, so it comes before the write, and Judge after it. The field is
  // a reference into the live settings, so the new value is in place when it is judged.
  change.Keep(field);
  field = Checked(page, box);
  change.Judge();
  // The click has already changed the box on screen, so after a restore it is set again from the
  // field.
  if (change.Restored()) Check(page, box, field);
  ApplyEnableRules(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

void OnSettingDialog(HWND page, const PageContext* context, WORD template_id, DLGPROC procedure) {
  RunSubDialog(page, context, template_id, procedure, 0);
  // The dialogs write to the settings this page reads, so the controls are worked out again after
  // they close, however they were closed.
  ApplyEnableRules(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

void OnDefault(HWND page, const PageContext* context) {
  FocusDlgItem(page, kDefault);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s == nullptr || d == nullptr) return;
  // The page resets its own four values alone. The user, the department and the mail address are
  // reset by the Default buttons of their dialogs.
  std::memcpy(s->szAccessNumber, d->szAccessNumber, sizeof s->szAccessNumber);
  s->bDevUserAuth = d->bDevUserAuth;
  s->bDevAccountTrack = d->bDevAccountTrack;
  s->bEmailNotify = d->bEmailNotify;
  // The settings are written before the edit is filled, so the EN_CHANGE this raises finds the
  // default number already stored.
  ShowAccessNumber(page, *s);
  Check(page, kAttestation, s->bDevUserAuth);
  Check(page, kDepartment, s->bDevAccountTrack);
  ShowEmailNotifyCheck(page, context);
  ApplyEnableRules(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

BOOL OnCommand(HWND page, WPARAM wparam, LPARAM) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  // Refused early because the cases below use s without testing it.
  if (GetWindowLongPtrW(page, DWLP_USER) == 0 || s == nullptr) return FALSE;
  // The whole wparam is compared, not just the id. BN_CLICKED is 0, so a bare id matches a click;
  // another notification, such as code 6 from box 1218, arrives as 0x604C2 and matches nothing.
  // The edit needs its code spelled out for the same reason.
  switch (wparam) {
    case MAKEWPARAM(kAccessNumber, EN_CHANGE): OnAccessNumberChanged(page, context); break;
    case kAttestation: OnBox(page, context, s->bDevUserAuth, kAttestation); break;
    case kDepartment: OnBox(page, context, s->bDevAccountTrack, kDepartment); break;
    case kEmailNotify: OnBox(page, context, s->bEmailNotify, kEmailNotify); break;
    case kAttestationSetting: OnSettingDialog(page, context, kAttestationDialogId, AttestationDlgProc); break;
    case kDepartmentSetting: OnSettingDialog(page, context, kDepartmentDialogId, DeptSettingDlgProc); break;
    case kEmailSetting: OnSettingDialog(page, context, kEmailDialogId, EmailSettingDlgProc); break;
    case kDriverVersion: break;
    case kDefault: OnDefault(page, context); break;
    default: return FALSE;
  }
  return TRUE;
}

// Built at the first call and kept. pTooltip is the address of the handle behind
// InitializeTooltip(), so the page frame and OnBox work with the same window.
const DocPageDescription& Description() {
  static const DocPageDescription page{.wPageId = kInitializePageId,
                                       .bCommonBeforeLists = FALSE,
                                       .pStrings = InitializePageStrings(),
                                       .nLogoKind = 6,
                                       .pHelp = kHelp,
                                       .dwHelpContext = 13000,
                                       .pTooltip = &InitializeTooltip(),
                                       .pfnInit = OnInit,
                                       .pfnRefresh = OnSetActive,
                                       .pfnKillActive = OnKillActive,
                                       .pfnCommand = OnCommand,
                                       .bNoNormalisers = TRUE};
  return page;
}

}  // namespace

// Returns a reference because Description() passes on the address of the handle; it is null until
// a window is stored there.
HWND& InitializeTooltip() {
  static HWND tooltip = nullptr;
  return tooltip;
}

INT_PTR InitializePageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(Description(), page, message, wparam, lparam);
}

}  // namespace vx::dproc
