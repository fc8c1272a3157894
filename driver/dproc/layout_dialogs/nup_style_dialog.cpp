// The Style Setting dialog (template 116): the N-up kind, the page order
// of the layout class, the border line and its kind, and for posters the
// paste lines. Each change is judged by the constraint engine at once with
// the dialog's own tooltip window; the paper view previews it.
#include <iterator>

#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/static_choice_lists.h>

#include <dproc/clip_test.h>
#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/layout_dialogs.h>
#include <dproc/layout_page.h>
#include <dproc/page_helpers.h>
#include <dproc/preview_overrides.h>
#include <dproc/sub_dialog.h>
#include <dproc/ui_helpers.h>

#include <dproc/layout_parts.h>
#include <dproc/choice_row_combo.h>
#include "layout_dialog_items.h"

namespace vx::dproc {
namespace {

// Edits the N-up or poster kind together with the page order, border line and paste lines that go
// with it. Handlers write a choice to the live settings, let the constraint engine judge it and
// restore the old value on refusal. Conclude then updates hints, control states and preview, and
// in doing so refills the kind and order combos from the settings, which also undoes a refused
// choice on screen. The order rows depend on the layout class, so a new kind is followed by
// normalizing the order before its combo is filled.
constexpr WORD kDialogId = 116;
constexpr DWORD kHelpContext = 2200;
constexpr int kNupLabel = 1022;

const DWORD kHelpIds[] = {1112, 2230, 1022, 2230, 1025, 2230, 1580, 2240, 1404, 2210, 1405, 2210, 1407, 2220,
                          1837, 2220, 1578, 2220, 1235, DWORD(-1), 1069, DWORD(-1), 1032, 9510, 0, 0};
// The controls passed to DisableWithoutPermission; OK, Cancel and Help stay out of the list.
const int kLocked[] = {1235, 1022, 1025, 1580, 1404, 1405, 1837, 1578, 1032};

// Created in OnInit before the settings are checked, and used by each constraint pass of this
// dialog.
HWND g_tooltip = nullptr;

bool IsPosterKind(BYTE kind) { return kind >= 7 && kind <= 9; }
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

void Check(HWND dialog, int control, BYTE value) {
  CheckDlgButton(dialog, control, value != 0 ? BST_CHECKED : BST_UNCHECKED);
}
BYTE IsChecked(HWND dialog, int control) { return IsDlgButtonChecked(dialog, control) == BST_CHECKED ? 1 : 0; }

void RefillOrders(HWND dialog, const OEMDEV& s) {
  // The rows belong to the current layout class, so they are replaced before the stored order is
  // looked up among them.
  FillRows(dialog, kStyleOrderCombo, PageOrderRows(GetNupLayoutClass(&s)));
  SelectRowByValue(dialog, kStyleOrderCombo, s.nPageLayout);
}

void ShowSettings(HWND dialog, const PageContext* context, const OEMDEV& s) {
  Layout_SelectNup(dialog, context);
  RefillOrders(dialog, s);
  SelectRowByValue(dialog, kStyleBorderCombo, s.bPageBorder);
  Check(dialog, kStyleBorderCheck, s.bNupBorder_ui);
  Check(dialog, kStylePasteCheck, s.nPosterMarginLine);
}

// N-up kinds show the order and the border; posters and none the paste
// lines. The kind and order combos are filled again for the current kind.
void UpdateStates(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const bool nup = s->nNup != 0 && !IsPosterKind(s->nNup);
  ShowWindow(GetDlgItem(dialog, kStylePasteCheck), nup ? SW_HIDE : SW_SHOW);
  for (int id : {kStyleOrderLabel, kStyleOrderCombo, kStyleBorderCheck, kStyleBorderCombo})
    ShowWindow(GetDlgItem(dialog, id), nup ? SW_SHOW : SW_HIDE);
  // The border kind can be chosen while the border line is switched on; posters and kind 0 skip
  // this, as the combo is hidden.
  if (nup) EnableVisibleWindow(GetDlgItem(dialog, kStyleBorderCombo), s->bNupBorder_ui != 0);
  Layout_FillNup(dialog, context);
  Layout_SelectNup(dialog, context);
  RefillOrders(dialog, *s);
  // Comes last, since the steps above may enable controls again that must stay locked.
  DisableWithoutPermission(dialog, context, kLocked);
}

void Conclude(HWND dialog, const PageContext* context) {
  // The hints run first, then the control states are set, and the repaint comes last so that the
  // preview shows the final settings.
  DispHintControl(dialog, context, kDialogId);
  UpdateStates(dialog, context);
  InvalidateRect(dialog, nullptr, FALSE);
}

void OnInit(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  RecreateToolWnds(dialog);
  g_tooltip = CreateToolTipWnd(dialog);
  if (s == nullptr) return;
  Layout_FillNup(dialog, context);
  FillRows(dialog, kStyleBorderCombo, FindStaticChoiceList(u"BorderLine_op"));
  // Normalized before ShowSettings, so that the order combo can find a row for it.
  NormalizePageLayout(s);
  ShowSettings(dialog, context, *s);
  UpdateStates(dialog, context);
  // The backup holds the settings as the dialog shows them.
  if (OEMDEV* backup = GetPageSettingsBackup(context); backup != nullptr && backup != s) *backup = *s;
  InvalidateRect(dialog, nullptr, FALSE);
}

void OnNupKind(HWND dialog, const PageContext* context, OEMDEV* s) {
  // All three fields are saved because a new kind also changes the page order and the poster
  // pages. The overrides take addresses of these locals, which are declared first and so outlive
  // the scope object.
  const BYTE old_kind = s->nNup, old_order = s->nPageLayout, old_pages = s->byPosterPages;
  PreviewOverrideScope overrides(context);
  overrides.Paper(kPaperViewNupKind, &old_kind);
  overrides.Paper(kPaperViewPageLayout, &old_order);
  if (const LONG value = SelectedValue(dialog, kStyleNupCombo); value >= 0) {
    s->nNup = BYTE(value);
    // The poster kinds 7, 8 and 9 give 2, 3 and 4 poster pages; other kinds give 1.
    s->byPosterPages = IsPosterKind(s->nNup) ? BYTE(s->nNup - 5) : 1;
  }
  // The N-up items are updated for the new kind before the engine judges it, and again for the old
  // kind after a refusal.
  Layout_UpdateNupItems(context, *s);
  NormalizePageLayout(s);
  if (Refused(DoConstraints(0, dialog, g_tooltip, kStyleNupCombo, -1))) {
    s->nNup = old_kind, s->nPageLayout = old_order, s->byPosterPages = old_pages;
    Layout_UpdateNupItems(context, *s);
  }
  // The paper view works with the old kind and order during the constraint pass; from here on it
  // uses the settings again.
  overrides.Clear();
  // Runs when the kind has really changed. The binding edge, page order and layout mode may depend
  // on it and are brought into line.
  if (s->nNup != old_kind) {
    CheckBindingEdge(context);
    NormalizePageLayout(s);
    NormalizeLayoutMode(s);
  }
}

void OnOrder(HWND dialog, const PageContext* context, OEMDEV* s) {
  const BYTE old = s->nPageLayout;
  PreviewOverrideScope overrides(context);
  overrides.Paper(kPaperViewPageLayout, &old);
  if (const LONG value = SelectedValue(dialog, kStyleOrderCombo); value >= 0) s->nPageLayout = BYTE(value);
  // The combo is not reset here, because Conclude refills it and selects the stored order.
  if (Refused(DoConstraints(0, dialog, g_tooltip, kStyleOrderCombo, -1))) s->nPageLayout = old;
  overrides.Clear();
}

void OnBorderKind(HWND dialog, OEMDEV* s) {
  const BYTE old = s->bPageBorder;
  if (const LONG value = SelectedValue(dialog, kStyleBorderCombo); value >= 0) s->bPageBorder = BYTE(value);
  if (Refused(DoConstraints(0, dialog, g_tooltip, kStyleBorderCombo, -1))) {
    s->bPageBorder = old;
    // The border combo is not refilled by UpdateStates, so a refused choice must be undone here.
    SelectRowByValue(dialog, kStyleBorderCombo, old);
  }
}

// `field` points into the live settings, so one function serves both the border and the paste-line
// box.
void OnCheckBox(HWND dialog, int control, BYTE* field) {
  const BYTE old = *field;
  *field = IsChecked(dialog, control);
  if (Refused(DoConstraints(0, dialog, g_tooltip, WORD(control), -1))) {
    *field = old;
    Check(dialog, control, old);
  }
}

// A failed check keeps the dialog open with the focus on `control`.
void Fail(HWND dialog, int control) {
  // WM_NEXTDLGCTL moves the focus as the dialog manager would, keeping the default button's look
  // correct, which SetFocus alone does not.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)), TRUE);
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1);
}

void OnOk(HWND dialog, OEMDEV* s) {
  const LONG kind = SelectedValue(dialog, kStyleNupCombo);
  if (kind < 0) return Fail(dialog, kStyleNupCombo);
  // Kind 0 and posters show the paste box and hide the order and border controls, so those are
  // neither checked nor stored.
  if (kind == 0 || IsPosterKind(BYTE(kind))) {
    s->nPosterMarginLine = IsChecked(dialog, kStylePasteCheck);
    EndDialog(dialog, IDOK);
    return;
  }
  // An N-up kind needs both a page order and a border kind. The values themselves were stored when
  // they were chosen, so this just makes sure that something is selected.
  if (SelectedValue(dialog, kStyleOrderCombo) < 0) return Fail(dialog, kStyleOrderCombo);
  if (SelectedValue(dialog, kStyleBorderCombo) < 0) return Fail(dialog, kStyleBorderCombo);
  s->bNupBorder_ui = IsChecked(dialog, kStyleBorderCheck);
  EndDialog(dialog, IDOK);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(dialog, kDialogDefault);
  const OEMDEV* d = GetDefaultSettings(context);
  if (d == nullptr) return;
  s->nNup = d->nNup;
  // The default kind is in place before the binding edge is checked and the page order normalized,
  // so both work with the new kind.
  CheckBindingEdge(context);
  s->nPageLayout = d->nPageLayout;
  NormalizePageLayout(s);
  s->nPosterMarginLine = d->nPosterMarginLine;
  s->bNupBorder_ui = d->bNupBorder_ui;
  s->bPageBorder = d->bPageBorder;
  ShowSettings(dialog, context, *s);
  // Control 0 stands for no single control. The result is not used, so the defaults are not rolled
  // back here.
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  Conclude(dialog, context);
}

void ClipTest(HWND dialog, DWORD mode) {
  // Room for the 32-pixel picture and one average character of the system font.
  const LONG wide = LONG(LOWORD(GetDialogBaseUnits())) + 32;
  ClipTestBanner(u"Combination Details Dialog", TRUE);
  ClipTestDlgItem(dialog, kNupLabel, kClipStatic, nullptr, mode);
  ClipTestComboItems(dialog, kStyleNupCombo, u"Nup Combo", wide, mode);
  ClipTestDlgItem(dialog, kStylePasteCheck, kClipCheckBox, nullptr, mode);
  ClipTestDlgItem(dialog, kStyleOrderLabel, kClipStatic, nullptr, mode);
  ClipTestComboItems(dialog, kStyleOrderCombo, u"NupStyle Combo", wide, mode);
  ClipTestDlgItem(dialog, kStyleBorderCheck, kClipCheckBox, nullptr, mode);
  ClipTestComboItems(dialog, kStyleBorderCombo, u"BorderLine Combo", wide, mode);
  for (int control : {IDOK, IDCANCEL, kDialogDefault, kDialogHelp})
    ClipTestDlgItem(dialog, control, kClipPushButton, nullptr, mode);
  ClipTestBanner(u"Combination Details Dialog", FALSE);
}

void OnHelp(HWND dialog, const PageContext* context) {
  if (const DWORD mode = IsClipTestEnabled(nullptr, GetPageHPrinter(context)); mode != 0) ClipTest(dialog, mode);
  else ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext);
}

BOOL DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  NupStyle_DrawItem(dialog, GetPageContext(dialog), item);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam);
  const UINT code = HIWORD(wparam);
  // Cases that break have judged a change and go on to Conclude; Default calls it itself, and OK,
  // Cancel and Help do not need it.
  switch (control) {
    case IDOK: OnOk(dialog, s); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kDialogHelp: OnHelp(dialog, context); return TRUE;
    case kDialogDefault: OnDefault(dialog, context, s); return TRUE;
    case kStyleBorderCheck: OnCheckBox(dialog, control, &s->bNupBorder_ui); break;
    case kStylePasteCheck: OnCheckBox(dialog, control, &s->nPosterMarginLine); break;
    case kStyleNupCombo:
      // Refilling and selecting rows from code does not send CBN_SELENDOK, so Conclude does not
      // bring control back here.
      if (code != CBN_SELENDOK) return FALSE;
      OnNupKind(dialog, context, s);
      break;
    case kStyleOrderCombo:
      if (code != CBN_SELENDOK) return FALSE;
      OnOrder(dialog, context, s);
      break;
    case kStyleBorderCombo:
      if (code != CBN_SELENDOK) return FALSE;
      OnBorderKind(dialog, s);
      break;
    default: return FALSE;
  }
  Conclude(dialog, context);
  return TRUE;
}

const SubDialogSteps kSteps{.wTemplate = kDialogId,
                            .pStrings = NupStyleStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = DrawItem,
                            .pMeasureItem = MeasurePictureRow};

}  // namespace

INT_PTR CALLBACK NupStyleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
