// The Basic page's other change handlers: the output method (SecuredJob
// without a stored password asks for one), copies, collation, the switches,
// full bleed and the zoom.
#include <cstring>

#include <plat/resources.h>
#include <vx/credential_text.h>
#include <vx/option_item_host.h>
#include <vx/sheet_state.h>

#include <dproc/basic_page.h>
#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>
#include <dproc/user_setting.h>

#include <dproc/wipe.h>
#include "basic_parts.h"

namespace vx::dproc {
namespace {

// Takes the Basic page's output method, copies, collation, switches, full bleed and zoom into the
// live settings. The usual path keeps the old value, lets a reader take the control, runs the
// constraint rules, puts the old value back when they object, marks the page changed and ends in
// FinishBasicChange. OnFullBleed and OnZoomCheck take shorter paths of their own. The output
// method and the manual zoom may also stop for a dialog or a question, and a negative answer there
// undoes the choice.
EnterKeyToggle g_storeJobGuard;

constexpr LONG kUserSettingBits = kSubDlgSecuredJob | kSubDlgOutputMethod;
constexpr UINT kDuplexNameString = 9015;
constexpr BYTE kItemDuplex = 7;

// TRUE when the record holds no secure-print password. Only a local copy of
// the stored bytes is deciphered, and it is wiped again; a stored length
// outside 0-73 counts as none.
BOOL IsSecurePasswordEmpty(const PageContext* context, const OEMDEV& settings) {
  const int length = settings.nSecurePrintPassLen;
  if (length <= 0 || length > kDesCredentialCapacity) return TRUE;
  // One byte longer than the capacity and zeroed, so a zero still follows a text of full length.
  std::uint8_t copy[kDesCredentialCapacity + 1] = {};
  std::memcpy(copy, settings.SecurePrintPass, sizeof settings.SecurePrintPass);
  const int clear = DecryptUserString(GetPageHPrinter(context), copy, length, kDesCredentialCapacity);
  // A text that deciphers to nothing, or that starts with a zero byte, counts as no password. The
  // answer has to be taken before the wipe clears copy[0].
  const BOOL empty = clear <= 0 || copy[0] == 0;
  Wipe(copy, sizeof copy);
  return empty;
}

}  // namespace

void OnStoreJob(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  PageWork* work = GetPageWork(context);
  if (settings == nullptr || work == nullptr) return;
  // Read before the reader overwrites the field. Both a constraint refusal and a cancelled
  // password dialog go back to this value.
  const BYTE kept = settings->nOutputMethod;
  if (!BasicPage_GetStoreJob(page, context)) return;
  const LONG result = DoConstraints(0, page, BasicTooltip(), kBasicStoreJob, -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    settings->nOutputMethod = kept;
    SelectComboValue(page, kBasicStoreJob, kept);
  }
  DispHintControl(page, context, kBasicPageId);
  // Tests the method as the constraint pass left it, so a refused choice has already been put
  // back. The order of the tests matters: the password is deciphered only for SecuredJob, and the
  // guard is asked only when the dialog is really needed.
  if (settings->nOutputMethod == kOutputSecuredJob && IsSecurePasswordEmpty(context, *settings) &&
      g_storeJobGuard.ShouldOpen()) {
    work->nPageFlags &= ~kSubDlgOutputMethod;
    if (RunSubDialog(page, context, 131, UserSettingDlgProc, kSubDlgSecuredJob) != IDOK) {
      settings->nOutputMethod = kept;
      SelectComboValue(page, kBasicStoreJob, kept);
    }
    // Both flags are cleared whatever the dialog returned, so neither carries over into the next
    // sub-dialog.
    work->nPageFlags &= ~kUserSettingBits;
  }
  if (settings->nOutputMethod != kept) MarkPageChanged(page);
  FinishBasicChange(page, context);
}

// FALSE comes only from the reader, for a number out of range while validating or a declined
// interleave question. A declined constraint returns TRUE and reports itself through the message
// result instead.
BOOL OnCopies(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return TRUE;
  const WORD kept = settings->nCopies;
  if (!BasicPage_GetCopies(page, context)) return FALSE;
  if (DoConstraints(0, page, BasicTooltip(), kBasicCopies, -1) == kConstraintDeclined) {
    FocusDlgItem(page, kBasicCopies);
    settings->nCopies = kept;
    // The reader has already mirrored the new number into the DEVMODE, so the mirror must go back
    // together with the setting.
    if (DEVMODEW* devmode = GetPageDevMode(context)) devmode->dmCopies = SHORT(kept);
    ShowEditNumber(page, kBasicCopies, kBasicCopiesSpin, kept);
    // A dialog procedure answers a notification through DWLP_MSGRESULT. For PSN_KILLACTIVE a
    // nonzero value keeps the page active.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  DispHintControl(page, context, kBasicPageId);
  if (settings->nCopies != kept) MarkPageChanged(page);
  FinishBasicChange(page, context);
  return TRUE;
}

BOOL OnCollate(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return TRUE;
  ControlChange change(page, kBasicPageId, BasicTooltip(), kBasicCollate);
  // Must come before the reader, which overwrites bCollate.
  change.Keep(settings->bCollate);
  if (!BasicPage_GetCollate(page, context)) return FALSE;
  change.Judge();
  if (change.Restored()) CheckControl(page, kBasicCollate, settings->bCollate);
  FinishBasicChange(page, context, {kBasicCollatePicture});
  return TRUE;
}

void OnSwitch(HWND page, const PageContext* context, int control) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  // Bound by reference, so keeping, writing and restoring all act on the same setting. Any control
  // other than the first two falls to bPaperOption2, so callers must pass one of the three
  // switches.
  BYTE& field = control == kBasicJobOffset      ? settings->bJobOffset
                : control == kBasicPaperOption1 ? settings->bPaperOption1
                                                : settings->bPaperOption2;
  ControlChange change(page, kBasicPageId, BasicTooltip(), WORD(control));
  change.Keep(field);
  field = IsControlChecked(page, control) ? 1 : 0;
  change.Judge();
  if (change.Restored()) CheckControl(page, control, field);
  if (control == kBasicJobOffset) FinishBasicChange(page, context, {kBasicJobOffsetPicture});
  else FinishBasicChange(page, context);
}

void OnFullBleed(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  settings->bFullBleed = IsControlChecked(page, kBasicFullBleed) ? 1 : 0;
  // Tells the property sheet directly, without a constraint pass and without comparing with the
  // former value.
  SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

void OnZoomAuto(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  const BYTE kept = settings->bScaleAuto;
  // Reads only the Auto radio button; when it is not checked, the zoom is manual. That is why
  // OnZoomManual can end by calling this handler.
  BasicPage_GetScaleAuto(page, context);
  if (settings->bScaleAuto != kept) MarkPageChanged(page);
  if (settings->bScaleAuto != 0) ShowFitZoom(page, context, FALSE);
  FinishBasicChange(page, context);
}

void OnZoomManual(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const DeviceModel* model = ModuleDeviceModel();
  const DevOption* options = GetPageDevOption(context);
  if (settings == nullptr || model == nullptr) return;
  // An nNup of 7, 8 or 9 counts as a poster while bNup is on: 8 asks the question, 6 does not.
  const bool poster = settings->bNup != 0 && settings->nNup >= 7 && settings->nNup <= 9 && model->nPoster != 0;
  const bool booklet = !IsSheetStateHost(context) && settings->nDuplex == 3 && model->nBookletByDriver != 0;
  // With DisplayConstMsg at 0 nothing is asked, and the conflicting settings are simply switched
  // off below.
  if ((poster || booklet) && options != nullptr && options->DisplayConstMsg != 0) {
    const int answer = booklet && poster ? AskChangeQuestion(page, {72, 73})
                                         : AskChangeQuestion(page, {DWORD(booklet ? 72 : 73)});
    if (answer != IDYES) {
      // Nothing has been written to the settings yet, so setting the two radio buttons back undoes
      // the click completely.
      CheckControl(page, kBasicZoomAuto, TRUE);
      CheckControl(page, kBasicZoomManual, FALSE);
      FocusDlgItem(page, kBasicZoomAuto);
      return;
    }
  }
  if (booklet) {
    settings->nDuplex = 1;
    if (DEVMODEW* devmode = GetPageDevMode(context)) devmode->dmDuplex = 1;
    WCHAR name[33] = {};
    LoadStringW(Module().hImageResources, kDuplexNameString, name, int(std::size(name)));
    // The host finds this item by its displayed name, so the name is loaded from the image
    // resources first.
    UpdateOptItemSelByName(context, kItemDuplex, name);
  }
  // Only the switch goes off; the value in nNup stays.
  if (poster) settings->bNup = 0;
  OnZoomAuto(page, context);
}

void OnZoomValue(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  const SHORT kept = settings->nScale;
  BasicPage_GetZoom(page, context);
  // The reader's result is not needed: when it rejects the number, nScale is unchanged and the
  // page is not marked.
  if (settings->nScale != kept) MarkPageChanged(page);
  FinishBasicChange(page, context);
}

// Judges the zoom already stored. When the rules decline it, the number stays in the edit, the
// focus returns there, and the message result 1 reports the failure.
void OnZoomCheck(HWND page, const PageContext* context) {
  if (DoConstraints(0, page, BasicTooltip(), kBasicZoom, -1) == kConstraintDeclined) {
    FocusDlgItem(page, kBasicZoom);
    SetWindowLongPtrW(page, DWLP_MSGRESULT, 1);
    return;
  }
  DispHintControl(page, context, kBasicPageId);
}

}  // namespace vx::dproc
