// Leaving the Layout page: the controls read in order, the first that fails
// keeps the page; the chapter start pages checked and normalised; the
// print-time values derived; see dproc/layout_page.h.
#include <iterator>

#include <plat/codepage.h>
#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/layout_page.h>
#include <dproc/page_range_list.h>

#include <dproc/layout_parts.h>

namespace vx::dproc {
namespace {

// Moves the Layout page's controls into the settings when the page is left, and can hold the
// person on the page. LayoutPage_OnKillActive reads check boxes and combos in a fixed order and
// returns the id of the first control that fails, or 0. The chapter list is checked and rewritten
// in normal form before it is stored. The print-time values are derived last, because they depend
// on fields read earlier.
constexpr DWORD kCaption = 1, kEmptyText = 3, kEmptyHint = 120, kDoubledPages = 230, kAbovePageLimit = 231,
                kBadSyntax = 232, kTooManyPages = 234;
constexpr UINT kWarning = MB_OK | MB_ICONWARNING;

// A combo stops the page only while the person can operate it: one hidden
// by the model or disabled by its check box keeps its field.
bool Operable(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  return combo != nullptr && IsWindowVisible(combo) && IsWindowEnabled(combo);
}

// The selected row's value into the field; FALSE without a selection.
bool ReadCombo(HWND page, int control, BYTE* field) {
  const OptionHead* row = Layout_SelectedRow(page, control);
  // Without a selection the field keeps its value, and the caller decides whether that stops the
  // page.
  if (row == nullptr) return false;
  *field = BYTE(row->nValue);
  return true;
}

bool IsPosterKind(BYTE kind) { return kind >= 7 && kind <= 9; }

// szChapterPage from edit 1147: at most 160 bytes of whole characters.
void StoreChapterText(HWND page, OEMDEV* s) {
  CHAR text[261] = {};
  GetDlgItemTextA(page, kChapterEdit, text, int(std::size(text)));
  int at = 0;
  while (text[at] != 0) {
    // Takes two bytes for a double-byte character, so the cut at kChapterBytes never leaves half
    // of one behind.
    const int step = IsDBCSLeadByte(BYTE(text[at])) && text[at + 1] != 0 ? 2 : 1;
    if (at + step > kChapterBytes) break;
    at += step;
  }
  // Everything after the kept bytes is cleared, including the last byte, so no remains of a longer
  // earlier text survive and the field is always terminated.
  for (int i = 0; i <= kChapterBytes; ++i) s->szChapterPage[i] = i < at ? text[i] : 0;
}

void DerivePrintValues(OEMDEV* s) {
  // Starts from neutral values, so nothing derived from an earlier state of the page carries over.
  s->bNupBorder = 0, s->byNupPages = 1, s->byBookletOrder = 1, s->bPosterBorder = 0;
  if (s->bNup != 0 && s->nNup != 0 && !IsPosterKind(s->nNup)) s->bNupBorder = s->bNupBorder_ui != 0 ? 1 : 0;
  // For version class 0 or below only the N-up border is derived, and the rest keeps the neutral
  // values.
  if (GetOsVersionClass() <= 0) return;
  if (IsDriverBooklet(*s)) {
    s->byNupPages = 0;
    s->byBookletOrder = s->nBookletOrder;
    s->bNupBorder = s->bBookletBorder != 0 ? 1 : 0;
  } else {
    s->byNupPages = 1;
    s->byBookletOrder = 1;
  }
  // Comes last so that a poster overrides the border set above: with a margin line bPosterBorder
  // is 1 and bNupBorder 2, without one both are 0.
  if (s->bNup != 0 && IsPosterKind(s->nNup)) {
    const bool line = s->nPosterMarginLine != 0;
    s->bPosterBorder = line ? 1 : 0;
    s->bNupBorder = line ? 2 : 0;
  }
}

}  // namespace

BOOL ValidateChapterPageList(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  // With chapter mode off the text is not checked, so an unusable list cannot hold the page.
  if (s == nullptr || s->bChapterMode == 0) return TRUE;
  WCHAR text[kPageRangeTextUnits + 1] = {};
  GetDlgItemTextW(page, kChapterEdit, text, int(std::size(text)));
  if (text[0] == 0) {
    MsgBoxFmtInt(page, kCaption, kEmptyText, kEmptyHint, kWarning, 0, 0);
    return FALSE;
  }
  LPWSTR doubled = nullptr;
  // Normalises text in place and may hand back an allocated string with the doubled pages, which
  // this function has to free.
  const LONG result = NormalizePageRangeText(text, &doubled, kLayoutPageRangeLimits);
  DWORD message = 0;
  if (result == kPageRangeDoubled) message = kDoubledPages;
  else if (result == kPageRangeAboveHighest) message = kAbovePageLimit;
  else if (result >= kPageRangeZero && result <= kPageRangeMisplacedHyphen) message = kBadSyntax;
  else if (result == kPageRangeTooManyPages) message = kTooManyPages;
  if (message != 0) MsgBoxFmtStr(page, kCaption, message, 0, kWarning, doubled != nullptr ? doubled : u"", nullptr);
  // Freed only after the message box, which shows the string, and before either return.
  FreePageRangeText(doubled);
  if (message != 0) return FALSE;
  // The normalised list goes back into the edit, where StoreChapterText then reads it.
  SetDlgItemTextW(page, kChapterEdit, text);
  return TRUE;
}

// A failure returns at once, but the fields read before it stay written in the settings.
LONG LayoutPage_OnKillActive(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return 0;
  s->bNup = Layout_IsChecked(page, kNupCheck);
  // The read comes first, so a disabled or hidden combo with a selection still updates its field.
  // Operable matters only when there is no selection.
  if (!ReadCombo(page, kNupCombo, &s->nNup) && Operable(page, kNupCombo)) return kNupCombo;
  s->bLayout = Layout_IsChecked(page, kCombinationCheck);
  Layout_UpdateZoom(context);
  if (!ReadCombo(page, kLayoutModeCombo, &s->nLayoutMode) && Operable(page, kLayoutModeCombo)) return kLayoutModeCombo;
  // The result is kept aside so that the DEVMODE, host item and zoom are updated from nDuplex even
  // when the read failed and the page is about to be held.
  const bool duplex_read = ReadCombo(page, kDuplexCombo, &s->nDuplex);
  Layout_UpdateDuplex(context);
  Layout_UpdateZoom(context);
  if (!duplex_read && Operable(page, kDuplexCombo)) return kDuplexCombo;
  // For a booklet a missing edge selection does not hold the page.
  if (!ReadCombo(page, kBindingCombo, &s->nBinding) && s->nDuplex != kBooklet && Operable(page, kBindingCombo))
    return kBindingCombo;
  s->bBinding = Layout_IsChecked(page, kBindingShiftCheck);
  s->bRotate180 = Layout_IsChecked(page, kRotateCheck);
  s->bStopBlankPaper = Layout_IsChecked(page, kBlankPaperCheck);
  s->bChapterMode = Layout_IsChecked(page, kChapterCheck);
  s->bImgShift = Layout_IsChecked(page, kImageShiftCheck);
  if (!ValidateChapterPageList(page, context)) return kChapterEdit;
  StoreChapterText(page, s);
  DerivePrintValues(s);
  return 0;
}

}  // namespace vx::dproc
