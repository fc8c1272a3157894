// The Print Position dialog (template 163): where the image sits on the
// sheet along the paper's travel (top edge, centre, back edge), with a
// picture of the choice and one of the paper direction. Its constraint
// passes use the Layout page's tooltip window.
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/clip_test.h>
#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/layout_dialogs.h>
#include <dproc/layout_page.h>
#include <dproc/media_type_list.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

namespace vx::dproc {
namespace {

// Edits one byte of the page's settings, nPrintPosition, through three radio buttons.
// SubDialogProc drives the dialog from the step table at the end, which names the template, the
// strings, the help pairs and the three handlers. A click writes the new value straight into the
// settings, has the constraint engine judge it and puts the old value back on a refusal. The
// position picture is drawn from the settings and not from the buttons, so each change ends with a
// repaint.
constexpr WORD kDialogId = 163;
constexpr DWORD kHelpContext = 9300;
// The three position buttons must keep consecutive ids in the order of the stored values:
// ShowPosition adds the value to kTopEdge, and ReadPosition walks the range and subtracts it
// again.
constexpr int kTopEdge = 1892, kCentre = 1893, kBackEdge = 1894, kDirectionLabel = 1895, kPositionPicture = 1896,
              kDirectionPicture = 1897, kStopIcon = 1891, kDefault = 1032;

// Pairs of control id and help id, closed by two zeros; DWORD(-1) marks a control without help.
const DWORD kHelpIds[] = {1891, 9310, 1892, 9310, 1893, 9310, 1894, 9310, 1895, DWORD(-1), 1897, DWORD(-1),
                          1896, DWORD(-1), 1015, DWORD(-1), 1016, DWORD(-1), 1069, DWORD(-1), 1032, 9510, 0, 0};
const int kLocked[] = {1892, 1893, 1894, 1895, 1032};

bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

// Values 0 to 2 check their button; any other value leaves the buttons.
void ShowPosition(HWND dialog, BYTE position) {
  // Value 1 checks 1892 + 1 = 1893 and clears the other two buttons of the range.
  if (position <= 2) CheckRadioButton(dialog, kTopEdge, kBackEdge, kTopEdge + position);
}

// With no button checked the stored value stays as it is, so a value above 2 survives until a
// button is picked.
void ReadPosition(HWND dialog, OEMDEV* s) {
  for (int id = kTopEdge; id <= kBackEdge; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
      s->nPrintPosition = BYTE(id - kTopEdge);
      return;
    }
}

void OnInit(HWND dialog, const PageContext* context) {
  StoreStopIconRect(dialog, StopIconTable());
  DoConstraints(0, dialog, LayoutTooltip(), 0, -1);
  DispHintControl(dialog, context, kDialogId);
  // Read after the constraint pass, so the buttons show the value that stands once it has run.
  if (const OEMDEV* s = GetPageSettings(context)) ShowPosition(dialog, s->nPrintPosition);
  DisableWithoutPermission(dialog, context, kLocked);
  for (int id : {kPositionPicture, kDirectionPicture}) EnableVisibleWindow(GetDlgItem(dialog, id), TRUE);
}

void OnClick(HWND dialog, const PageContext* context, OEMDEV* s, int button) {
  const BYTE old = s->nPrintPosition;
  ReadPosition(dialog, s);
  // The pass is given the control's id but not the new value, so the value has to be in the
  // settings beforehand. If 0 is stored and button 1894 is clicked, 2 is written; on a refusal 0
  // returns and ShowPosition checks 1892 again.
  if (Refused(DoConstraints(0, dialog, LayoutTooltip(), WORD(button), -1))) s->nPrintPosition = old;
  DispHintControl(dialog, context, kDialogId);
  ShowPosition(dialog, s->nPrintPosition);
  InvalidateRect(dialog, nullptr, FALSE);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(dialog, kDefault);
  const OEMDEV* d = GetDefaultSettings(context);
  // Without default settings only the focus has moved.
  if (d == nullptr) return;
  s->nPrintPosition = d->nPrintPosition;
  DoConstraints(0, dialog, LayoutTooltip(), 0, -1);
  DispHintControl(dialog, context, kDialogId);
  ShowPosition(dialog, s->nPrintPosition);
  InvalidateRect(dialog, nullptr, FALSE);
}

void OnHelp(HWND dialog, const PageContext* context) {
  HelpOrClipTest(dialog, GetPageHPrinter(context), kHelpContext, u"Print Position Settings Dialog",
                 {{kTopEdge, kClipRadioButton},
                  {kCentre, kClipRadioButton},
                  {kBackEdge, kClipRadioButton},
                  {kDirectionLabel, kClipStatic},
                  {IDOK, kClipPushButton},
                  {IDCANCEL, kClipPushButton},
                  {kDefault, kClipPushButton},
                  {9, kClipPushButton}});
}

void DrawPicture(const PageContext* context, const DRAWITEMSTRUCT* item) {
  // The direction picture is the same for each position. Any other control that reaches this
  // function gets the position picture, and a stored value above 2 draws nothing.
  if (item->CtlID == UINT(kDirectionPicture)) return DrawMaskedBitmap(item, 471, 472);
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  switch (s->nPrintPosition) {
    case 0: DrawMaskedBitmap(item, 469, 470); return;
    case 1: DrawMaskedBitmap(item, 1020, 1021); return;
    case 2: DrawMaskedBitmap(item, 1022, 1023); return;
    default: return;
  }
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  // Only the id is looked at; the notification code in the high word is ignored.
  const int control = LOWORD(wparam);
  switch (control) {
    case IDOK:
      ReadPosition(dialog, s);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case 9: OnHelp(dialog, context); return TRUE;
    case kDefault: OnDefault(dialog, context, s); return TRUE;
    case kTopEdge: case kCentre: case kBackEdge: OnClick(dialog, context, s, control); return TRUE;
    default: return FALSE;
  }
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  // The stop icon must be picked out first, because DrawPicture would paint the position picture
  // in its place.
  if (item->CtlID == UINT(kStopIcon)) DrawStopInfoIcon(dialog, kStopIcon, item, StopIconTable());
  else DrawPicture(GetPageContext(dialog), item);
  return TRUE;
}

const SubDialogSteps kSteps{.wTemplate = kDialogId,
                            .pStrings = PrintPositionStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = OnDrawItem};

}  // namespace

INT_PTR CALLBACK PrintPositionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
