// The Layout page's Default button: the page's fields taken from the default
// settings, a control updated only when its value changes; the sub-dialogs'
// own values (page order, borders, margins, shifts, print position) stay.
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/layout_page.h>
#include <dproc/page_helpers.h>

#include <dproc/layout_parts.h>

namespace vx::dproc {
namespace {

// A check box's field from the defaults; TRUE when it changed.
bool TakeCheck(HWND page, int control, BYTE* field, BYTE value) {
  // An equal value leaves the control untouched and reports no change, which keeps
  // Layout_OnDefault from marking an unchanged page.
  if (*field == value) return false;
  *field = value;
  Layout_Check(page, control, value);
  return true;
}

// For fields that need no control update or whose control the caller refreshes. Both arguments
// must deduce the same T, hence the BYTE casts on literals below.
template <typename T>
bool Take(T* field, T value) {
  if (*field == value) return false;
  *field = value;
  return true;
}

// Kind and page count travel together. If the check box differs, both are taken even when the kind
// is equal; if only the kind differs, the box stays as it is.
bool TakeNup(HWND page, const PageContext* context, OEMDEV* s, const OEMDEV& d) {
  bool changed = false;
  if (s->bNup != d.bNup) {
    changed = TakeCheck(page, kNupCheck, &s->bNup, d.bNup);
    s->nNup = d.nNup, s->byNupPages = d.byNupPages;
    Layout_SelectNup(page, context);
  } else if (s->nNup != d.nNup) {
    s->nNup = d.nNup, s->byNupPages = d.byNupPages;
    Layout_SelectNup(page, context);
    changed = true;
  }
  return changed;
}

bool TakeChapterText(HWND page, OEMDEV* s, const OEMDEV& d) {
  CHAR shown[kChapterBytes + 1] = {};
  // Compares with the text in the edit, not the settings field, because typed text is not stored
  // until the page is left.
  GetDlgItemTextA(page, kChapterEdit, shown, kChapterBytes + 1);
  if (lstrcmpA(shown, d.szChapterPage) == 0) return false;
  // Copies at most kChapterBytes bytes and writes the terminator itself, so the result ends
  // properly even if the default fills the field.
  for (int i = 0; i <= kChapterBytes; ++i) s->szChapterPage[i] = i < kChapterBytes ? d.szChapterPage[i] : 0;
  SetDlgItemTextA(page, kChapterEdit, s->szChapterPage);
  return true;
}

bool CopyDefaults(HWND page, const PageContext* context, OEMDEV* s, const OEMDEV& d) {
  bool changed = TakeNup(page, context, s, d);
  changed |= TakeCheck(page, kCombinationCheck, &s->bLayout, d.bLayout);
  const BYTE old_mode = s->nLayoutMode;
  s->nLayoutMode = d.nLayoutMode;
  // The default mode is normalised against the N-up and combination values just taken, and only
  // the corrected mode is compared with the old one. The list is rebuilt only if it differs.
  NormalizeLayoutMode(s);
  if (s->nLayoutMode != old_mode) {
    Layout_FillLayoutModes(page, *s);
    Layout_SelectLayoutMode(page, *s);
    changed = true;
  }
  if (Take(&s->nDuplex, d.nDuplex)) {
    Layout_SelectDuplex(page, *s);
    changed = true;
  }
  changed |= TakeCheck(page, kAdhesiveCheck, &s->bMusenToji, d.bMusenToji);
  changed |= TakeCheck(page, kBindingShiftCheck, &s->bBinding, d.bBinding);
  const BYTE old_edge = s->nBinding;
  s->nBinding = d.nBinding;
  // Same pattern as the layout mode: the duplex value has been taken already, so the default edge
  // is corrected for it before the comparison.
  NormalizeBindingEdge(s);
  if (s->nBinding != old_edge) {
    Layout_FillBindingEdges(page, *s);
    Layout_SelectBindingEdge(page, s);
    changed = true;
  }
  changed |= TakeCheck(page, kRotateCheck, &s->bRotate180, d.bRotate180);
  changed |= TakeCheck(page, kBlankPaperCheck, &s->bStopBlankPaper, d.bStopBlankPaper);
  changed |= TakeCheck(page, kImageShiftCheck, &s->bImgShift, d.bImgShift);
  changed |= Take(&s->byBindingUnit, d.byBindingUnit);
  changed |= Take(&s->byImageShiftUnit, d.byImageShiftUnit);
  changed |= Take(&s->byPBUnit, d.byPBUnit);
  changed |= Take(&s->byTABImageShiftUnit, d.byTABImageShiftUnit);
  changed |= TakeCheck(page, kChapterCheck, &s->bChapterMode, d.bChapterMode);
  changed |= TakeChapterText(page, s, d);
  if (GetOsVersionClass() > 0) {
    changed |= Take(&s->byNupPages, d.byNupPages);
    Layout_SelectNup(page, context);
    // Booklet order and N-up border get fixed values here, not those in the defaults.
    changed |= Take(&s->byBookletOrder, BYTE(1));
    changed |= Take(&s->bNupBorder, BYTE(0));
    changed |= Take(&s->bPosterBorder, d.bPosterBorder);
  }
  return changed;
}

}  // namespace

void Layout_OnDefault(HWND page) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* defaults = GetDefaultSettings(context);
  if (s == nullptr || defaults == nullptr) return;
  FocusDlgItem(page, kLayoutDefault);
  // Works from a local copy, so the defaults stay steady while settings and controls are being
  // changed.
  const OEMDEV d = *defaults;
  if (CopyDefaults(page, context, s, d)) {
    NormalizeStapleMode(context);
    NormalizePunchNum(s);
    // Judged once after all fields are in place, with control 0 instead of a single control, and
    // the result does not roll anything back.
    DoConstraints(0, page, LayoutTooltip(), 0, -1);
    DispHintControl(page, context, kLayoutPageId);
    MarkPageChanged(page);
  }
  // Runs even when nothing changed, so the enabling always matches the settings after the button.
  UpdateLayoutControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

}  // namespace vx::dproc
