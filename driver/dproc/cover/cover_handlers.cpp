// The Cover Page's change handlers, one per control, the Default button and
// the page's WM_COMMAND.
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/constraint_engine.h>
#include <dproc/cover_page.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

#include "cover_parts.h"

namespace vx::dproc {
namespace {

// A picture of 0 means that no combo needs its own repaint. The enabling is updated before the
// page is invalidated, so the repaint shows the new state.
void Repaint(HWND page, int picture) {
  if (picture != 0)
    if (HWND control = GetDlgItem(page, picture)) InvalidateRect(control, nullptr, FALSE);
  UpdateCoverControls(page, GetPageContext(page));
  InvalidateRect(page, nullptr, FALSE);
}

// The back cover takes the front cover's tray (booklets by the driver).
void BackTrayFollowsFront(HWND page, OEMDEV& settings) {
  // Written straight into the settings, without a ControlChange of its own; the combo is selected
  // again to match.
  settings.nBackCoverTray = settings.nFrontCoverTray;
  CoverPage_SelectBackCoverTray(page, settings);
}

// The field is a reference into the page's settings, so the constraint engine and the booklet test
// below see the new value at once. A template, because the fields may differ in type.
template <typename T>
void OnCheck(HWND page, int control, T& field, int picture) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* settings = GetPageSettings(context);
  ControlChange change(page, kCoverPageId, CoverTooltip(), WORD(control));
  // Keep must come before the write: it has to see the old value to be able to restore it.
  change.Keep(field);
  field = CoverIsChecked(page, control) ? 1 : 0;
  change.Judge();
  // By now the box shows the user's click, so after a restore it must be set back from the field.
  if (change.Restored()) CoverCheck(page, control, field != 0);
  // Tested after the judgement, so it goes by the value that was left standing, not by the click.
  if (control == kCoverFront && settings != nullptr && DriverMakesBookletCovers(ModuleDeviceModel()) &&
      settings->nDuplex == kDuplexBooklet && settings->bFrontCover != 0)
    BackTrayFollowsFront(page, *settings);
  Repaint(page, picture);
}

// Works like OnCheck for a combo. With no row selected it returns before anything is written,
// judged or repainted.
template <typename T>
void OnCombo(HWND page, int control, T& field, bool tray) {
  const OptionHead* row = CoverSelectedRow(page, control);
  if (row == nullptr) return;
  OEMDEV* settings = GetPageSettings(GetPageContext(page));
  // Kept apart from the ControlChange for the comparison after the judgement: if the choice was
  // restored, the field equals it again and the back cover's tray is not moved.
  const T old = field;
  ControlChange change(page, kCoverPageId, CoverTooltip(), WORD(control));
  change.Keep(field);
  // A tray keeps only the low 16 bits, signed, which is how CoverSelectValue finds the row again:
  // 65535 is stored as -1.
  field = tray ? T(SHORT(row->nValue)) : T(row->nValue);
  change.Judge();
  if (change.Restored()) CoverSelectValue(page, control, field, tray);
  if (control == kCoverFrontTray && settings != nullptr && field != old && settings->nDuplex == kDuplexBooklet)
    BackTrayFollowsFront(page, *settings);
  Repaint(page, 0);
}

// Tells whether the field differed, so the caller refreshes only the controls whose setting has
// changed.
template <typename T>
bool TakeDefault(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// Takes all the defaults first and runs the constraints once for the whole set, so no half-copied
// mixture is judged. Without settings or defaults it does nothing.
void OnDefault(HWND page) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s == nullptr || d == nullptr) return;
  FocusDlgItem(page, kCoverDefault);
  bool changed = false;
  // The comma joins both actions under the one condition; split into two statements without
  // braces, the refresh would run each time.
  if (TakeDefault(s->bFrontCover, d->bFrontCover)) changed = true, CoverCheck(page, kCoverFront, s->bFrontCover != 0);
  if (TakeDefault(s->nFrontCoverMode, d->nFrontCoverMode)) changed = true, CoverPage_SelectFrontCover(page, *s);
  if (TakeDefault(s->nFrontCoverTray, d->nFrontCoverTray)) changed = true, CoverPage_SelectFrontCoverTray(page, *s);
  if (TakeDefault(s->bBackCover, d->bBackCover)) changed = true, CoverCheck(page, kCoverBack, s->bBackCover != 0);
  if (TakeDefault(s->nBackCoverMode, d->nBackCoverMode)) changed = true, CoverPage_SelectBackCover(page, *s);
  if (TakeDefault(s->nBackCoverTray, d->nBackCoverTray)) changed = true, CoverPage_SelectBackCoverTray(page, *s);
  if (TakeDefault(s->CoverPrinter.bSeparator, d->CoverPrinter.bSeparator))
    changed = true, CoverCheck(page, kCoverSeparator, s->CoverPrinter.bSeparator != 0);
  if (TakeDefault(s->CoverPrinter.nSeparatorMode, d->CoverPrinter.nSeparatorMode))
    changed = true, CoverPage_SelectSeparator(page, *s);
  if (TakeDefault(s->CoverPrinter.nSeparatorTray, d->CoverPrinter.nSeparatorTray))
    changed = true, CoverPage_SelectSeparatorTray(page, *s);
  if (TakeDefault(s->bOHP, d->bOHP)) changed = true, CoverCheck(page, kCoverOhp, s->bOHP != 0);
  if (TakeDefault(s->nOHPMode, d->nOHPMode)) changed = true, CoverPage_SelectOhp(page, *s);
  if (TakeDefault(s->nOHPTray, d->nOHPTray)) changed = true, CoverPage_SelectOhpTray(page, *s);
  // If all the values were already the defaults, the constraints are not run and the page is not
  // marked as changed; the repaint below still follows.
  if (changed) {
    DoConstraints(0, page, CoverTooltip(), 0, -1);
    DispHintControl(page, context, kCoverPageId);
    MarkPageChanged(page);
  }
  Repaint(page, 0);
}

// The control is in the low word and the notification in the high word. BN_CLICKED is 0 and
// CBN_SELCHANGE is 1, so Clicked(1032) is 1032 and Chosen(1305) is 65536 + 1305 = 66841. Both are
// constexpr because case labels need constants.
constexpr WPARAM Clicked(int control) { return MAKEWPARAM(control, BN_CLICKED); }
constexpr WPARAM Chosen(int control) { return MAKEWPARAM(control, CBN_SELCHANGE); }

}  // namespace

// Passes each control's own settings field to a shared handler. TRUE means handled; other
// notifications, such as a combo dropping down, give FALSE.
BOOL CoverPage_OnCommand(HWND page, WPARAM wparam, LPARAM) {
  // Controls can send commands while the dialog is still being built; until DWLP_USER is set they
  // are ignored.
  if (GetWindowLongPtrW(page, DWLP_USER) == 0) return FALSE;
  OEMDEV* s = GetPageSettings(GetPageContext(page));
  if (s == nullptr) return FALSE;
  const bool ohp_op = HasOhpModeCombo(ModuleDeviceModel());
  switch (wparam) {
    case Clicked(kCoverDefault): OnDefault(page); return TRUE;
    case Clicked(kCoverFront): OnCheck(page, kCoverFront, s->bFrontCover, kCoverFrontMode); return TRUE;
    case Clicked(kCoverBack): OnCheck(page, kCoverBack, s->bBackCover, kCoverBackMode); return TRUE;
    case Clicked(kCoverSeparator):
      OnCheck(page, kCoverSeparator, s->CoverPrinter.bSeparator, kCoverSeparatorMode);
      return TRUE;
    // Without the mode combo there is no picture to repaint, so 0 is passed and Repaint skips that
    // step.
    case Clicked(kCoverOhp): OnCheck(page, kCoverOhp, s->bOHP, ohp_op ? int(kCoverOhpMode) : 0); return TRUE;
    case Chosen(kCoverFrontMode): OnCombo(page, kCoverFrontMode, s->nFrontCoverMode, false); return TRUE;
    case Chosen(kCoverFrontTray): OnCombo(page, kCoverFrontTray, s->nFrontCoverTray, true); return TRUE;
    case Chosen(kCoverBackMode): OnCombo(page, kCoverBackMode, s->nBackCoverMode, false); return TRUE;
    case Chosen(kCoverBackTray): OnCombo(page, kCoverBackTray, s->nBackCoverTray, true); return TRUE;
    case Chosen(kCoverSeparatorMode):
      OnCombo(page, kCoverSeparatorMode, s->CoverPrinter.nSeparatorMode, false);
      return TRUE;
    case Chosen(kCoverSeparatorTray):
      OnCombo(page, kCoverSeparatorTray, s->CoverPrinter.nSeparatorTray, true);
      return TRUE;
    case Chosen(kCoverOhpMode): OnCombo(page, kCoverOhpMode, s->nOHPMode, false); return TRUE;
    case Chosen(kCoverOhpTray): OnCombo(page, kCoverOhpTray, s->nOHPTray, true); return TRUE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
