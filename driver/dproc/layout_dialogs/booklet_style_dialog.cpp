// The Booklet Setting dialog (template 134): the opening direction of a
// booklet the driver imposes, from the rows of the document's orientation,
// and the border line round its pages. Its constraint passes use the
// Layout page's tooltip window; the paper view previews it.
#include <iterator>

#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/clip_test.h>
#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/layout_dialogs.h>
#include <dproc/layout_page.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

#include <dproc/choice_row_combo.h>
#include "layout_dialog_items.h"

namespace vx::dproc {
namespace {

// Lets the user choose which way an imposed booklet opens and whether its pages get a border line.
// SubDialogProc drives the dialog through kSteps, and the handlers work directly on the page's
// live settings. A change is written first and then judged by the constraint engine; a declined or
// refused result puts the old value back in both the setting and the control. Changes that are
// kept lead to a repaint, so that the preview follows. OK reads the controls once more, and OnInit
// refreshes the backup after normalizing, so the backup matches what the dialog first shows.
constexpr WORD kDialogId = 134;
constexpr DWORD kHelpContext = 2800;
constexpr int kLabel = 1586;

// Pairs of control id and help context, ended by a pair of zeros; DWORD(-1) marks a control
// without context help.
const DWORD kHelpIds[] = {1235, DWORD(-1), 1608, 2810, 1586, 2810, 1590, 2810, 1406, 2820,
                          1069, DWORD(-1), 1032, 9510, 0, 0};
// The controls handed to DisableWithoutPermission. OK, Cancel and Help are not among them, so a
// locked dialog can still be closed.
const int kLocked[] = {1235, 1586, 1590, 1406, 1032};

bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }
LONG Judge(HWND dialog, int control) { return DoConstraints(0, dialog, LayoutTooltip(), WORD(control), -1); }

// The combo must already hold its rows, since the order is selected by looking for the row with
// that value.
void ShowSettings(HWND dialog, const OEMDEV& s) {
  SelectRowByValue(dialog, kBookletCombo, s.nBookletOrder);
  CheckDlgButton(dialog, kBookletBorderCheck, s.bBookletBorder != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void OnInit(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Portrait offers the values 1 and 2, landscape 3 and 4. The order is normalized before it is
  // shown because a value kept from the other orientation has no row here.
  FillRows(dialog, kBookletCombo, BookletOrderRows(s->nOrientation == DMORIENT_PORTRAIT));
  NormalizeBookletOrder(s);
  ShowSettings(dialog, *s);
  // The backup holds the settings as the dialog shows them.
  if (OEMDEV* backup = GetPageSettingsBackup(context); backup != nullptr && backup != s) *backup = *s;
  DisableWithoutPermission(dialog, context, kLocked);
}

void OnOrder(HWND dialog, const PageContext* context, OEMDEV* s) {
  const BYTE old = s->nBookletOrder;
  // SelectedValue gives -1 without a selection; the setting then keeps its value and is still
  // judged.
  if (const LONG value = SelectedValue(dialog, kBookletCombo); value >= 0) s->nBookletOrder = BYTE(value);
  NormalizeBookletOrder(s);
  if (Refused(Judge(dialog, kBookletCombo))) {
    s->nBookletOrder = old;
    SelectRowByValue(dialog, kBookletCombo, old);
  }
  DispHintControl(dialog, context, kDialogId);
  // The order is normalized again if it still differs from the old one once the constraint pass
  // and the hints have run.
  if (s->nBookletOrder != old) NormalizeBookletOrder(s);
}

void OnBorder(HWND dialog, const PageContext* context, OEMDEV* s) {
  const BYTE old = s->bBookletBorder;
  s->bBookletBorder = IsDlgButtonChecked(dialog, kBookletBorderCheck) == BST_CHECKED ? 1 : 0;
  if (Refused(Judge(dialog, kBookletBorderCheck))) {
    s->bBookletBorder = old;
    CheckDlgButton(dialog, kBookletBorderCheck, old != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  DispHintControl(dialog, context, kDialogId);
}

void OnOk(HWND dialog, OEMDEV* s) {
  const LONG value = SelectedValue(dialog, kBookletCombo);
  // Without a selected direction the dialog stays open and nothing is stored.
  if (value < 0) return;
  s->nBookletOrder = BYTE(value);
  s->bBookletBorder = IsDlgButtonChecked(dialog, kBookletBorderCheck) == BST_CHECKED ? 1 : 0;
  EndDialog(dialog, IDOK);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(dialog, kDialogDefault);
  const OEMDEV* d = GetDefaultSettings(context);
  if (d == nullptr) return;
  // The default may belong to the other orientation, for example 1 while the combo holds 3 and 4,
  // so a copied order is normalized before ShowSettings looks for its row.
  if (d->nBookletOrder != s->nBookletOrder) {
    s->nBookletOrder = d->nBookletOrder;
    NormalizeBookletOrder(s);
  }
  s->bBookletBorder = d->bBookletBorder;
  ShowSettings(dialog, *s);
  DoConstraints(0, dialog, LayoutTooltip(), 0, -1);
  DispHintControl(dialog, context, kDialogId);
}

void OnHelp(HWND dialog, const PageContext* context) {
  const DWORD mode = IsClipTestEnabled(nullptr, GetPageHPrinter(context));
  if (mode == 0) {
    ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext);
    return;
  }
  ClipTestBanner(u"Combination Details Dialog", TRUE);
  ClipTestDlgItem(dialog, kLabel, kClipStatic, nullptr, mode);
  // The width added for a combo item is the picture's 32 pixels plus one average character of the
  // system font, for example 8 + 32 = 40.
  ClipTestComboItems(dialog, kBookletCombo, u"BookletBinding Combo", LONG(LOWORD(GetDialogBaseUnits())) + 32, mode);
  ClipTestDlgItem(dialog, kBookletBorderCheck, kClipCheckBox, nullptr, mode);
  for (int control : {IDOK, IDCANCEL, kDialogDefault, kDialogHelp})
    ClipTestDlgItem(dialog, control, kClipPushButton, nullptr, mode);
  ClipTestBanner(u"Combination Details Dialog", FALSE);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  // The cases that return TRUE at once need no repaint. Those that break may have changed a
  // setting and go on to InvalidateRect, which redraws the preview.
  switch (LOWORD(wparam)) {
    case IDOK: OnOk(dialog, s); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kDialogHelp: OnHelp(dialog, context); return TRUE;
    case kDialogDefault: OnDefault(dialog, context, s); break;
    case kBookletBorderCheck: OnBorder(dialog, context, s); break;
    case kBookletCombo:
      // Other combo notifications, such as the list opening, are left unhandled; a choice counts
      // once it is confirmed.
      if (HIWORD(wparam) != CBN_SELENDOK) return FALSE;
      OnOrder(dialog, context, s);
      break;
    default: return FALSE;
  }
  InvalidateRect(dialog, nullptr, FALSE);
  return TRUE;
}

BOOL DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  BookletStyle_DrawItem(dialog, GetPageContext(dialog), item);
  return TRUE;
}

const SubDialogSteps kSteps{.wTemplate = kDialogId,
                            .pStrings = BookletStyleStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = DrawItem,
                            .pMeasureItem = MeasurePictureRow};

}  // namespace

INT_PTR CALLBACK BookletStyleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
