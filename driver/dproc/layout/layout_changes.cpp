// The Layout page's changes: one handler per check box and combo with the
// change table's preview overrides and follow-ups, the poster question, the
// duplex, zoom and host-item updates, the cover tray rule, the chapter text
// while it is typed, and the five setting dialogs; see dproc/layout_page.h.
#include <iterator>

#include <plat/prsht.h>
#include <plat/codepage.h>
#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/option_item_host.h>
#include <vx/printer_names.h>
#include <vx/sheet_geometry.h>

#include <dproc/common_helpers.h>
#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/finish_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/layout_page.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/preview_overrides.h>
#include <dproc/sub_dialog.h>
#include <dproc/ui_helpers.h>

#include <dproc/layout_dialogs.h>

#include <dproc/choice_row_combo.h>
#include <dproc/layout_parts.h>

namespace vx::dproc {
namespace {

// Turns the Layout page's control notifications into settings changes. LayoutPage_OnCommand routes
// each notification to a handler, and the check box and combo handlers follow one path: remember
// the old value, register it as a preview override, write the new value into the page's OEMDEV,
// then let the constraint engine judge it. A refused change puts both the field and the control
// back. After that the overrides are cleared, dependent fields are normalised if the value really
// changed, and the controls are enabled and repainted. The setting buttons run their sub-dialogs
// instead, and the chapter edit is only trimmed and compared here.
constexpr int kNoSlot = -1;
constexpr BYTE kItemNup = 16, kItemDuplex = 7;
constexpr UINT kNupNoneString = 64865, kDuplexNameString = 9015;
constexpr DWORD kPosterQuestion = 74;

// Declined and refused are handled alike: the caller restores the field and its control.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }
// Kinds 7 to 9 share the nNup field with the ordinary N-up kinds, so code that reads nNup has to
// separate them with this test.
bool IsPosterKind(BYTE kind) { return kind >= 7 && kind <= 9; }

// No new value is passed to the engine, so a handler must write its field before calling this and
// must undo the write itself when Refused says so.
LONG Judge(HWND page, int control) { return DoConstraints(0, page, LayoutTooltip(), WORD(control), -1); }

// Filling comes before selecting because the selection needs the rebuilt rows. Callers normalise
// the layout mode first, so the row looked up is the corrected one.
void RefillLayoutModes(HWND page, const OEMDEV& s) {
  Layout_FillLayoutModes(page, s);
  Layout_SelectLayoutMode(page, s);
}

// The end of every handler: hints, the follow-ups and the changed step when
// the field changed, the enabling and a repaint.
void Conclude(HWND page, const PageContext* context, bool changed, void (*follow_ups)(HWND, const PageContext*)) {
  DispHintControl(page, context, kLayoutPageId);
  // After a refusal the field holds its old value again, so changed is false and the page is not
  // marked, while hints, enabling and repaint still run.
  if (changed) {
    if (follow_ups != nullptr) follow_ups(page, context);
    MarkPageChanged(page);
  }
  UpdateLayoutControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

}  // namespace

void Layout_UpdateNupItems(const PageContext* context, const OEMDEV& s) {
  if (IsSheetStateHost(context)) return;
  // N-up switched off and the poster kinds both reach the host as kind 0.
  const BYTE kind = s.bNup != 0 && !IsPosterKind(s.nNup) ? s.nNup : 0;
  // Kind 2 gives string 64867, while kind 0 or anything above 5 gives the base string 64865.
  const UINT id = kind >= 1 && kind <= 5 ? kNupNoneString + kind : kNupNoneString;
  UpdateOptItemSelByName(context, kItemNup, MAKEINTRESOURCEW(id));
  if (GetOsVersionClass() == 0) UpdateOptItemSelByNameId(context, kind <= 5 ? kind : 0);
}

namespace {

// ---- Follow-ups ----------------------------------------------------------------

void NupFollowUps(HWND page, const PageContext* context) {
  // The binding edge is corrected and its list rebuilt first, then page order and layout mode are
  // normalised, and only then is the mode list refilled from the final values.
  OEMDEV* s = GetPageSettings(context);
  CheckBindingEdge(context);
  Layout_RefreshBindingEdges(page, context);
  NormalizePageLayout(s);
  NormalizeLayoutMode(s);
  RefillLayoutModes(page, *s);
}

// Leaves out the binding list that NupFollowUps refreshes, because OnNupKind refreshes it itself
// afterwards, for a refused kind as well.
void NupKindFollowUps(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  CheckBindingEdge(context);
  NormalizePageLayout(s);
  NormalizeLayoutMode(s);
  RefillLayoutModes(page, *s);
}

void CombinationFollowUps(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  NormalizeLayoutMode(s);
  RefillLayoutModes(page, *s);
}

// Does the work of NupFollowUps and also normalises the booklet order, which a change of nDuplex
// can affect.
void DuplexFollowUps(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  CheckBindingEdge(context);
  Layout_RefreshBindingEdges(page, context);
  NormalizePageLayout(s);
  NormalizeBookletOrder(s);
  NormalizeLayoutMode(s);
  RefillLayoutModes(page, *s);
}

// Staple and punch settings are brought back in line with the newly chosen edge.
void BindingFollowUps(HWND, const PageContext* context) {
  NormalizeStapleMode(context);
  NormalizePunchNum(GetPageSettings(context));
}

// The back cover tray is overwritten only when booklet is chosen, the model has both driver
// booklet and driver covers, and a front cover is on. Otherwise it keeps its value.
void CoverTrayRule(const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const LayoutSwitches on = LayoutModelSwitches();
  if (s != nullptr && s->nDuplex == kBooklet && on.driver_booklet && on.driver_covers && s->bFrontCover != 0)
    s->nBackCoverTray = s->nFrontCoverTray;
}

// ---- Check boxes ------------------------------------------------------------------

struct CheckRow {
  int control;
  // A pointer to member, so OnCheck can read, write and restore any row's field with the same
  // code.
  BYTE OEMDEV::*field;
  // The preview slot that receives the old value, or kNoSlot when the box has no override.
  int paper_slot;
  // True when the fit-to-paper zoom must be recalculated before the change is judged.
  bool zoom;
  void (*follow_ups)(HWND, const PageContext*);
};

// The table drives both the dispatch in LayoutPage_OnCommand and the work in OnCheck, so a control
// listed here never reaches the switch there.
const CheckRow kChecks[] = {
    {kNupCheck, &OEMDEV::bNup, kPaperViewNup, false, NupFollowUps},
    {kCombinationCheck, &OEMDEV::bLayout, kPaperViewLayout, true, CombinationFollowUps},
    {kAdhesiveCheck, &OEMDEV::bMusenToji, kNoSlot, true, nullptr},
    {kBindingShiftCheck, &OEMDEV::bBinding, kNoSlot, false, nullptr},
    {kRotateCheck, &OEMDEV::bRotate180, kNoSlot, false, nullptr},
    {kBlankPaperCheck, &OEMDEV::bStopBlankPaper, kNoSlot, false, nullptr},
    {kImageShiftCheck, &OEMDEV::bImgShift, kNoSlot, false, nullptr},
    {kChapterCheck, &OEMDEV::bChapterMode, kNoSlot, false, nullptr},
};

// Checking N-up with a poster kind under a manual zoom asks first: No takes
// N-up back, Yes turns to "2up".
void AskPoster(HWND page, const PageContext* context, OEMDEV* s, BYTE old) {
  const DevOption* options = GetPageDevOption(context);
  // The question needs N-up on, automatic scaling off, a kind from 7 to 9, a model with poster and
  // constraint messages enabled. If one is missing, the tick stands unasked.
  if (s->bNup == 0 || s->bScaleAuto != 0 || !IsPosterKind(s->nNup) || !LayoutModelSwitches().poster ||
      options == nullptr || options->DisplayConstMsg == 0)
    return;
  if (AskChangeQuestion(GetActiveWindow(), {kPosterQuestion}) == IDYES) {
    s->nNup = 1;
    // One poster page goes with every non-poster kind, the same pairing OnNupKind keeps.
    s->byPosterPages = 1;
    Layout_SelectNup(page, context);
  } else {
    // Restoring the field also makes OnCheck see no change, so no follow-ups run and the page is
    // not marked.
    s->bNup = old;
    Layout_Check(page, kNupCheck, old);
  }
}

void OnCheck(HWND page, const CheckRow& row) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BYTE old = s->*row.field;
  PreviewOverrideScope overrides(context);
  // The override receives the address of old, which is declared before the scope object and
  // therefore outlives it.
  if (row.paper_slot != kNoSlot) overrides.Paper(PaperViewSlot(row.paper_slot), &old);
  s->*row.field = Layout_IsChecked(page, row.control);
  // The host items show the new state before the engine judges it, and they are set again below
  // once the outcome is known.
  if (row.control == kNupCheck) Layout_UpdateNupItems(context, *s);
  if (row.zoom) Layout_UpdateZoom(context);
  const LONG result = Judge(page, row.control);
  if (row.control == kAdhesiveCheck) Finishing_MarkConstraints(page, context, 0);
  if (Refused(result)) {
    s->*row.field = old;
    Layout_Check(page, row.control, old);
  } else if (row.control == kNupCheck) {
    // The poster question is asked only after the constraints have accepted the tick, so a refused
    // tick raises no second prompt.
    AskPoster(page, context, s, old);
  }
  // The host follows what the page kept.
  if (row.control == kNupCheck) Layout_UpdateNupItems(context, *s);
  // Cleared before the hints and the repaint, so that these work without the old value in the
  // override.
  overrides.Clear();
  Conclude(page, context, s->*row.field != old, row.follow_ups);
}

// ---- Combos ---------------------------------------------------------------------------

void OnNupKind(HWND page) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  const OptionHead* row = Layout_SelectedRow(page, kNupCombo);
  if (s == nullptr) return;
  // Three fields are saved because one new kind can alter all of them: the page order is
  // normalised to fit it and the poster page count is derived from it.
  const BYTE old_kind = s->nNup, old_order = s->nPageLayout, old_pages = s->byPosterPages;
  PreviewOverrideScope overrides(context);
  overrides.Paper(kPaperViewNupKind, &old_kind);
  overrides.Paper(kPaperViewPageLayout, &old_order);
  if (row != nullptr) {
    s->nNup = BYTE(row->nValue);
    // Kinds 7, 8 and 9 give 2, 3 and 4 poster pages, and every other kind gives 1.
    s->byPosterPages = IsPosterKind(s->nNup) ? BYTE(s->nNup - 5) : 1;
  }
  Layout_UpdateNupItems(context, *s);
  // Normalised before judging, so the engine sees a page order that belongs to the new kind.
  NormalizePageLayout(s);
  if (Refused(Judge(page, kNupCombo))) {
    s->nNup = old_kind, s->nPageLayout = old_order, s->byPosterPages = old_pages;
    Layout_SelectNup(page, context);
    Layout_UpdateNupItems(context, *s);
  }
  overrides.Clear();
  DispHintControl(page, context, kLayoutPageId);
  if (s->nNup != old_kind) {
    NupKindFollowUps(page, context);
    MarkPageChanged(page);
  }
  // Runs outside the change test, so the edge list is rebuilt after a refusal too.
  Layout_RefreshBindingEdges(page, context);
  UpdateLayoutControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

void OnLayoutMode(HWND page) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BYTE old = s->nLayoutMode;
  PreviewOverrideScope overrides(context);
  overrides.Paper(kPaperViewLayoutMode, &old);
  // With no row selected the field keeps its value, and the judgement still runs on it.
  if (const OptionHead* row = Layout_SelectedRow(page, kLayoutModeCombo)) s->nLayoutMode = BYTE(row->nValue);
  if (Refused(Judge(page, kLayoutModeCombo))) {
    s->nLayoutMode = old;
    Layout_SelectLayoutMode(page, *s);
  }
  overrides.Clear();
  Conclude(page, context, s->nLayoutMode != old, nullptr);
}

void OnDuplex(HWND page) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BYTE old = s->nDuplex;
  PreviewOverrideScope overrides(context);
  overrides.Paper(kPaperViewDuplex, &old);
  if (const OptionHead* row = Layout_SelectedRow(page, kDuplexCombo)) s->nDuplex = BYTE(row->nValue);
  // The DEVMODE, the host item and the zoom are all derived from nDuplex, so they are brought up
  // to date before the engine judges the change.
  Layout_UpdateDuplex(context);
  Layout_UpdateZoom(context);
  if (Refused(Judge(page, kDuplexCombo))) {
    s->nDuplex = old;
    Layout_SelectDuplex(page, *s);
    // The DEVMODE and the host follow the value kept.
    Layout_UpdateDuplex(context);
    Layout_UpdateZoom(context);
  }
  overrides.Clear();
  DispHintControl(page, context, kLayoutPageId);
  if (s->nDuplex != old) {
    DuplexFollowUps(page, context);
    MarkPageChanged(page);
  }
  // Runs after the follow-ups and even when nDuplex did not change, so the trays agree whichever
  // value was kept.
  CoverTrayRule(context);
  UpdateLayoutControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

void OnBindingEdge(HWND page) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BYTE old = s->nBinding;
  PreviewOverrideScope overrides(context);
  overrides.Paper(kPaperViewBinding, &old);
  if (const OptionHead* row = Layout_SelectedRow(page, kBindingCombo)) s->nBinding = BYTE(row->nValue);
  if (Refused(Judge(page, kBindingCombo))) {
    s->nBinding = old;
    Layout_SelectBindingEdge(page, s);
  }
  overrides.Clear();
  Conclude(page, context, s->nBinding != old, BindingFollowUps);
}

// ---- The chapter text ----------------------------------------------------------------

// The bytes of `text` that fit in `limit` without splitting a double-byte
// character of the ANSI code page.
int WholeCharacterBytes(LPCSTR text, int limit) {
  int at = 0;
  while (text[at] != 0) {
    // A lead byte directly before the terminator counts as one byte, so the walk cannot step over
    // the end of the text.
    const int step = IsDBCSLeadByte(BYTE(text[at])) && text[at + 1] != 0 ? 2 : 1;
    // With a limit of 4 and a double-byte character, a single byte and another double-byte
    // character, the walk goes 0, 2, 3 and stops at 3, because the last step would reach 5.
    if (at + step > limit) break;
    at += step;
  }
  return at;
}

void OnChapterText(HWND page) {
  // Setting the edit's text below raises EN_UPDATE again while this call is still running, and the
  // flag makes that nested call return at once.
  static bool rewriting = false;
  if (rewriting) return;
  const PageContext* context = GetPageContext(page);
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  CHAR text[261] = {};
  GetDlgItemTextA(page, kChapterEdit, text, int(std::size(text)));
  int length = 0;
  while (text[length] != 0) ++length;
  if (length > kChapterBytes) {
    // Replacing the text resets the caret, so the selection is read first and put back after the
    // rewrite.
    DWORD start = 0, end = 0;
    SendDlgItemMessageW(page, kChapterEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    text[WholeCharacterBytes(text, kChapterBytes)] = 0;
    rewriting = true;
    SetDlgItemTextA(page, kChapterEdit, text);
    rewriting = false;
    SendDlgItemMessageW(page, kChapterEdit, EM_SETSEL, start, end);
  }
  // The typed text is only compared here. It enters the settings when the page is left, through
  // LayoutPage_OnKillActive.
  if (lstrcmpA(text, s->szChapterPage) != 0) MarkPageChanged(page);
}

// ---- The setting dialogs -------------------------------------------------------------

void OnStyle(HWND page) {
  const PageContext* context = GetPageContext(page);
  const INT_PTR answer = RunSubDialog(page, context, kNupStyleDialogId, NupStyleDlgProc, 0);
  RecreateToolWnds(page);
  if (answer == IDOK) {
    SendPageSetActive(page);
    // The combo must show the dialog's result before OnNupKind runs, since that handler takes the
    // kind from the selected row.
    Layout_SelectNup(page, context);
    OnNupKind(page);
    Layout_RefreshBindingEdges(page, context);
    UpdateLayoutControls(page, context);
  } else {
    Layout_SelectNup(page, context);
  }
  InvalidateRect(page, nullptr, FALSE);
}

void OnSettingDialog(HWND page, WORD template_id, DLGPROC procedure) {
  const PageContext* context = GetPageContext(page);
  if (RunSubDialog(page, context, template_id, procedure, 0) == IDOK) UpdateLayoutControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

}  // namespace

// The list is filled for the current settings, then the edge is corrected, then selected.
// Selecting earlier could show an edge that CheckBindingEdge goes on to replace.
void Layout_RefreshBindingEdges(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  Layout_FillBindingEdges(page, *s);
  CheckBindingEdge(context);
  Layout_SelectBindingEdge(page, s);
}

// Does nothing under a manual scale, so a scale the person entered survives. A result of zero or
// less leaves the previous scale in place.
void Layout_UpdateZoom(const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr || s->bScaleAuto == 0) return;
  const LONG zoom = CalcFitToPaperZoom(GetPageDevMode(context), s, 0);
  if (zoom > 0) s->nScale = SHORT(zoom);
}

void Layout_UpdateDuplex(const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BOOL vertical = IsVerticalEdgeBinding(ModuleDeviceModel(), s->nOrientation, s);
  // Booklet counts as two-sided here: every value other than simplex becomes vertical or
  // horizontal, according to the binding edge.
  const SHORT duplex = s->nDuplex == kSimplex ? DMDUP_SIMPLEX : vertical ? DMDUP_VERTICAL : DMDUP_HORIZONTAL;
  const PageWork* work = GetPageWork(context);
  DEVMODEW* devmode = GetPageDevMode(context);
  // Under Excel with job control active dmDuplex is left alone, though the host item below may
  // still be updated.
  if (devmode != nullptr && !(IsExcelHost() && work != nullptr && work->nExcelJobCtrl != 0)) devmode->dmDuplex = duplex;
  if (IsSheetStateHost(context)) return;
  WCHAR name[33] = {};
  // The DMDUP values run 1, 2, 3, so simplex, vertical and horizontal load strings 9015, 9016 and
  // 9017.
  LoadStringW(Module().hImageResources, kDuplexNameString + UINT(duplex - DMDUP_SIMPLEX), name, int(std::size(name)));
  UpdateOptItemSelByName(context, kItemDuplex, name);
}

// Returns TRUE only for a notification that was acted on. Other codes from a known control give
// FALSE.
BOOL LayoutPage_OnCommand(HWND page, WPARAM wparam, LPARAM) {
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  for (const CheckRow& row : kChecks) {
    if (row.control != control) continue;
    if (code != BN_CLICKED) return FALSE;
    OnCheck(page, row);
    return TRUE;
  }
  // CBN_SELENDOK comes from the person accepting a row, not from a selection set by code, so a
  // handler that reselects the old row does not call itself.
  const bool clicked = code == BN_CLICKED, chosen = code == CBN_SELENDOK;
  switch (control) {
    case kNupCombo: if (chosen) OnNupKind(page); return chosen;
    case kLayoutModeCombo: if (chosen) OnLayoutMode(page); return chosen;
    case kDuplexCombo: if (chosen) OnDuplex(page); return chosen;
    case kBindingCombo: if (chosen) OnBindingEdge(page); return chosen;
    case kChapterEdit:
      if (code != EN_UPDATE) return FALSE;
      OnChapterText(page);
      return TRUE;
    case kNupStyle: if (clicked) OnStyle(page); return clicked;
    case kBookletButton: if (clicked) OnSettingDialog(page, kBookletDialogId, BookletStyleDlgProc); return clicked;
    case kMarginButton: if (clicked) OnSettingDialog(page, kBindingMarginDialogId, BindingMarginDlgProc); return clicked;
    case kShiftButton: if (clicked) OnSettingDialog(page, kImageShiftDialogId, ImageShiftDlgProc); return clicked;
    case kPrintPositionButton:
      if (clicked) OnSettingDialog(page, kPrintPositionDialogId, PrintPositionDlgProc);
      return clicked;
    case kLayoutDefault: if (clicked) Layout_OnDefault(page); return clicked;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
