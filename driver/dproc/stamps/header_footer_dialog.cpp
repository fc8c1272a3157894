// The header/footer detail dialog (template 185): the device's header/footer
// setting chosen by number with its details in a list view, and the driver's
// own choices (print the header, the footer, the distribution number, the
// pages, the text colour); see dproc/header_footer_numbering.h.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/header_footer_numbering.h>
#include <dproc/hints_tooltips.h>
#include <dproc/marked_option_item.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_dialogs.h>
#include <dproc/stamp_item_drawing.h>
#include <dproc/sub_dialog.h>
#include <vx/static_choice_lists.h>

#include "number_controls.h"
#include "option_combo.h"
#include <dproc/own_backup_dialog.h>

namespace vx::dproc {
namespace {

// Shows the device's header/footer entry chosen by number and lets the user set what the driver
// prints with it. OnInit loads the device's list, fills the combos and the detail list, and copies
// the settings to the page backup. Each later combo or check box change is written to the live
// settings, tested by DoConstraints and taken back when refused. The distribution number is edited
// in a nested dialog that works on the same settings. OnOk takes the choices from the controls
// once more, and SubDialogProc drives everything through the table kSteps.
enum Control : int {
  kLoad = 2243,
  kSetting = 2244,
  kDetail = 2245,
  kPrintHeader = 2247,
  kPrintFooter = 2248,
  kStartNumber = 2250,
  kNumberEdit = 2251,
  kPages = 2253,
  kColour = 2255,
  kHeaderIcon = 2283,
  kFooterIcon = 2284,
  kColourIcon = 2285,
  kDefault = 1032,
};
constexpr DWORD kHelpContext = 4600;
constexpr UINT kRowHeight = 16;

// Pairs of control and help number, closed by 0, 0. The icons 2283, 2284 and 2285 share the topics
// of the controls 2247, 2248 and 2255.
const DWORD kHelpIds[] = {185,  4600, 2243, 4690, 2244, 4610, 2245, 4610, 2246, 4620, 2247, 4630,
                          2248, 4640, 2283, 4630, 2284, 4640, 2249, 4650, 2250, 4650, 2251, 4660,
                          2252, 4670, 2253, 4670, 2254, 4680, 2255, 4680, 2285, 4680, 1032, 9510,
                          0,    0};
// The button 2251 is not in the list: the number dialog it opens applies a lock list of its own to
// its controls.
const int kLocked[] = {2243, 2244, 2245, 2246, 2247, 2248, 2249, 2250, 2252, 2253, 2254, 2255, 1032};

// Set by OnInit and handed to each DoConstraints call of this dialog, so it has to exist before
// the first one.
HWND g_tooltip = nullptr;

OptionEntry* PageRows() { return FindStaticChoiceList(u"HFE_PagetoPrint"); }
OptionEntry* ColourRows() { return FindStaticChoiceList(u"HFE_TextColor"); }

// Both results mean that the change did not go through, so callers put the old value back for
// either.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

void Check(HWND dialog, int control, BYTE on) { CheckDlgButton(dialog, control, on != 0 ? BST_CHECKED : BST_UNCHECKED); }

// ---- Detail list (2245) -------------------------------------------------------------------

// The device record of the chosen setting: the one at the place of its row,
// record 0 when no row carries the value.
const DevHeaderFooterRecord* ChosenRecord(SHORT setting) {
  // The rows are numbered from 1 and the records from 0: setting 3 is found in row 2 and gives
  // record 2.
  const MarkedOptionEntry* rows = HFE_DevSetting();
  for (int i = 0; i < kDevHeaderFooterEntries && rows[i].entry.head.szKeyword[0] != 0; ++i)
    if (rows[i].entry.head.nValue == setting) return &DevHeaderFooterRecords()[i];
  return &DevHeaderFooterRecords()[0];
}

void SetCell(HWND list, int row, int column, LPCWSTR text) {
  LVITEMW cell{};
  cell.iSubItem = column;
  // The message takes a non-const pointer but does not write through it when setting text.
  cell.pszText = const_cast<LPWSTR>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&cell));
}

void AddDetailColumns(HWND list) {
  // Without HDS_BUTTONS the headings no longer act as push buttons; a click on them has no meaning
  // here.
  if (HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)))
    SetWindowLongW(header, GWL_STYLE, GetWindowLongW(header, GWL_STYLE) & ~HDS_BUTTONS);
  RECT client{};
  GetClientRect(list, &client);
  const char* headings[] = {"HFE_Detail_PrintItem", "HFE_Detail_Header", "HFE_Detail_Footer"};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    // Whole division: a width of 200 gives three columns of 66 and leaves 2 pixels over.
    column.cx = (client.right - client.left) / 3;
    column.pszText = const_cast<LPWSTR>(HeaderFooterEditText(headings[i]));
    column.iSubItem = i;
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(i), reinterpret_cast<LPARAM>(&column));
  }
}

void FillDetailRows(HWND dialog, const OEMDEV& s) {
  HWND list = GetDlgItem(dialog, kDetail);
  if (list == nullptr) return;
  // Drawing is off while the rows are rebuilt, so the list does not flicker. No return may come
  // between here and the switch back on, or the list would stop painting.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  const DevHeaderFooterRecord* record = ChosenRecord(s.nHFE_DevSetting);
  for (int row = 0; row < kHeaderFooterDetailRows; ++row) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<LPWSTR>(HeaderFooterEditText(HeaderFooterDetailRowKey(row)));
    // The returned index, not the loop counter, addresses the other two cells, as the list decides
    // where the item lands. It is negative on failure, and that row is then skipped.
    const LRESULT at = SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    if (at < 0) continue;
    // The cell texts live in this local; SendMessageW returns after the list has handled them, so
    // they last long enough.
    const HeaderFooterCells cells = HeaderFooterDetailCells(row, record, DevHeaderFooterState());
    SetCell(list, int(at), 1, cells.header);
    SetCell(list, int(at), 2, cells.footer);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // Turning drawing back on does not repaint what changed meanwhile, so the list is invalidated.
  InvalidateRect(list, nullptr, TRUE);
}

// ---- Showing the settings ---------------------------------------------------------------

void ShowStartNumber(HWND dialog, const OEMDEV& s) {
  // bHFE_Digit 0 means fixed digits, the same sense as in the distribution number dialog.
  SetDlgItemNumber(dialog, kStartNumber, s.dwHFE_StartNumber, s.bHFE_Digit == 0);
}

// The seven fields into their controls.
void ShowSettings(HWND dialog, const OEMDEV& s) {
  SelectOptionValue(dialog, kSetting, s.nHFE_DevSetting);
  // Follows nHFE_DevSetting, so this is needed wherever that field changes.
  FillDetailRows(dialog, s);
  Check(dialog, kPrintHeader, s.bHFE_PrintHeader);
  Check(dialog, kPrintFooter, s.bHFE_PrintFooter);
  ShowStartNumber(dialog, s);
  SelectOptionValue(dialog, kPages, s.nHFE_PagetoPrint);
  SelectOptionValue(dialog, kColour, s.nHFE_TextColor);
}

void OnInit(HWND dialog, const PageContext* context) {
  StoreStopIconRect(dialog, StopIconTable());
  // Comes before the combos are filled, because a successful read puts the device's names into the
  // rows that kSetting shows. On failure the flags are reset, as the loader can return without
  // touching those of an earlier read.
  if (!LoadDevHeaderFooterList(dialog, context)) DevHeaderFooterState() = DevHeaderFooterFlags{};
  RecreateToolWnds(dialog);
  g_tooltip = CreateToolTipWnd(dialog);
  // The button has nothing to do: it is not offered.
  ShowDlgItem(dialog, kLoad, FALSE);
  // The size is the step from row to row; these rows are larger than a plain OptionEntry, so the
  // two sizes must not be mixed up.
  FillOptionCombo(dialog, kSetting, HFE_DevSetting(), sizeof(MarkedOptionEntry));
  FillOptionCombo(dialog, kPages, PageRows(), sizeof(OptionEntry));
  FillOptionCombo(dialog, kColour, ColourRows(), sizeof(OptionEntry));
  OEMDEV* s = GetPageSettings(context);
  // Without settings the combos stay filled but nothing is selected, and the backup and the
  // constraints are skipped.
  if (s == nullptr) return;
  AddDetailColumns(GetDlgItem(dialog, kDetail));
  ShowSettings(dialog, *s);
  DisableWithoutPermission(dialog, context, kLocked);
  // Taken before DoConstraints, so the backup holds the settings as they were when the dialog
  // opened. The pointer test avoids copying a block onto itself.
  if (OEMDEV* backup = GetPageSettingsBackup(context); backup != nullptr && backup != s)
    std::memcpy(backup, s, sizeof(OEMDEV));
  DoConstraints(0, dialog, g_tooltip, 0, -1);
}

// ---- Commands -------------------------------------------------------------------------

// A combo's row into its field with the check; on a refusal the old value
// and its row come back. TRUE when the field took the row.
template <typename Field>
bool ComboChange(HWND dialog, int control, Field& field) {
  const OptionHead* row = SelectedOptionRow(dialog, control);
  // Nothing is selected, so the field stays as it is and no check runs.
  if (row == nullptr) return false;
  const Field old = field;
  // Written before the check: DoConstraints gets the control but not the new value, so the
  // settings must already hold it.
  field = Field(row->nValue);
  if (!Refused(DoConstraints(0, dialog, g_tooltip, WORD(control), -1))) return true;
  field = old;
  SelectOptionValue(dialog, control, old);
  return false;
}

void CheckChange(HWND dialog, int control, BYTE& field) {
  const BYTE old = field;
  // The same write, check and take back as in ComboChange, with the box itself as the source.
  field = IsDlgButtonChecked(dialog, control) == BST_CHECKED ? 1 : 0;
  if (!Refused(DoConstraints(0, dialog, g_tooltip, WORD(control), -1))) return;
  field = old;
  Check(dialog, control, old);
}

void OnDistributionNumber(HWND dialog, const PageContext* context) {
  // Must come before the dialog opens, as its Read and Write pick their fields by this value; 2
  // leads them to the header/footer pair.
  if (PageWork* work = GetPageWork(context)) work->byDistNumTarget = 2;
  const INT_PTR result = MyDialogBox(Module().hDialogResources, dialog, kDistributionNumberTemplate,
                                     DistributionNumberDlgProc, reinterpret_cast<LPARAM>(context));
  // The nested dialog has already written the number and digit flag into the settings; only the
  // display is left to renew.
  if (result == IDOK)
    if (const OEMDEV* s = GetPageSettings(context)) ShowStartNumber(dialog, *s);
}

void OnDefault(HWND dialog, OEMDEV* s, const OEMDEV& d) {
  FocusDlgItem(dialog, kDefault);
  // Copies just the seven fields this dialog shows, so settings of other pages are not reset along
  // with them.
  s->nHFE_DevSetting = d.nHFE_DevSetting;
  s->bHFE_PrintHeader = d.bHFE_PrintHeader;
  s->bHFE_PrintFooter = d.bHFE_PrintFooter;
  s->dwHFE_StartNumber = d.dwHFE_StartNumber;
  s->bHFE_Digit = d.bHFE_Digit;
  s->nHFE_PagetoPrint = d.nHFE_PagetoPrint;
  s->nHFE_TextColor = d.nHFE_TextColor;
  ShowSettings(dialog, *s);
  // Run after all the fields are in place; checked one at a time, they could clash with old values
  // not yet replaced.
  DoConstraints(0, dialog, g_tooltip, 0, -1);
}

void OnOk(HWND dialog, OEMDEV* s) {
  // A combo with no row to take refuses OK and keeps the dialog open. Fields taken before that
  // point stay written, and Cancel is still available.
  if (!TakeOptionRow(dialog, kSetting, s->nHFE_DevSetting)) return RefuseAt(dialog, kSetting);
  s->bHFE_PrintHeader = IsDlgButtonChecked(dialog, kPrintHeader) == BST_CHECKED ? 1 : 0;
  s->bHFE_PrintFooter = IsDlgButtonChecked(dialog, kPrintFooter) == BST_CHECKED ? 1 : 0;
  if (!TakeOptionRow(dialog, kPages, s->nHFE_PagetoPrint)) return RefuseAt(dialog, kPages);
  if (!TakeOptionRow(dialog, kColour, s->nHFE_TextColor)) return RefuseAt(dialog, kColour);
  EndDialog(dialog, IDOK);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  // CBN_SELENDOK arrives when the user settles on a row, so moving through the open list does not
  // start a check.
  const bool selected = code == CBN_SELENDOK, clicked = code == BN_CLICKED;
  switch (control) {
    case kSetting:
      if (!selected) return FALSE;
      ComboChange(dialog, kSetting, s->nHFE_DevSetting);
      // Runs after a refusal too; the field then holds the old value again and the list is filled
      // to match it.
      FillDetailRows(dialog, *s);
      break;
    case kPages:
      if (!selected) return FALSE;
      ComboChange(dialog, kPages, s->nHFE_PagetoPrint);
      break;
    case kColour:
      if (!selected) return FALSE;
      ComboChange(dialog, kColour, s->nHFE_TextColor);
      break;
    case kPrintHeader:
    case kPrintFooter:
      if (!clicked) return FALSE;
      CheckChange(dialog, control, control == kPrintHeader ? s->bHFE_PrintHeader : s->bHFE_PrintFooter);
      break;
    case kNumberEdit:
      if (!clicked) return FALSE;
      OnDistributionNumber(dialog, context);
      return TRUE;
    case kDefault: {
      const OEMDEV* d = GetDefaultSettings(context);
      // Without default settings the button counts as handled but changes nothing.
      if (d == nullptr) return TRUE;
      OnDefault(dialog, s, *d);
      break;
    }
    case IDOK: OnOk(dialog, s); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
  // Reached by the cases that change a setting. They have gone through DoConstraints, and the
  // permission lock is put on again after it.
  DisableWithoutPermission(dialog, context, kLocked);
  return TRUE;
}

// ---- Owner drawing ----------------------------------------------------------------------

BOOL DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  switch (int(item->CtlID)) {
    case kSetting: DrawMarkedOptionItem(dialog, item); break;
    case kPages: DrawStampTextItem(item); break;
    case kColour: DrawStampColourItem(item); break;
    case kHeaderIcon:
    case kFooterIcon:
    // One call serves the three icons; the control id tells DrawStopInfoIcon which one to draw.
    case kColourIcon: DrawStopInfoIcon(dialog, LONG(item->CtlID), item, StopIconTable()); break;
    default: break;
  }
  return TRUE;
}

BOOL MeasureItem(MEASUREITEMSTRUCT* item) {
  // For a fixed-height owner-drawn combo, Windows asks for the height before WM_INITDIALOG. The
  // answer therefore rests on the control ids alone and on nothing that OnInit sets up.
  if (item == nullptr || (item->CtlID != UINT(kSetting) && item->CtlID != UINT(kPages) && item->CtlID != UINT(kColour)))
    return FALSE;
  item->itemHeight = kRowHeight;
  return TRUE;
}

// The initialisers have to follow the order in which SubDialogSteps declares its members, as C++
// requires for designated ones.
const SubDialogSteps kSteps{.wTemplate = kHeaderFooterDetailTemplate,
                            .pStrings = HeaderFooterEditStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = DrawItem,
                            .pMeasureItem = MeasureItem};

}  // namespace

INT_PTR CALLBACK HeaderFooterDetailDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
