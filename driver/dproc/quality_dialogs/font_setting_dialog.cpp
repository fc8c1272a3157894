// The Font Setting dialog (template 121): the download mode of TrueType
// text, the switch to substitute printer fonts and, under the printer
// interface's sheet, the table pairing TrueType families with VORMEX_F's
// device fonts; see font_setting.h.
#include <cstring>

#include <plat/winuser.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>
#include <vx/static_choice_lists.h>
#include <vx/xl_font_module.h>

#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>
#include <dproc/text_labels.h>

#include "font_setting.h"

namespace vx::dproc {
namespace {

using namespace font_setting;

// Drives the dialog through a table of steps that SubDialogProc is given: setup, commands, drawing
// and measuring. A new download mode or substitution switch goes into the page settings first, is
// then judged by DoConstraints, and is put back if declined or refused. Font pairings work
// differently: they live only as item data on the rows of list 1496 until OK writes them to the
// table. ShowsTable separates the two host forms, one with that table and one with a shorter
// dialog that reports its choices to the host's option items.
constexpr DWORD kHelpContext = 6350;
constexpr BYTE kTrueTypeItem = 8;
constexpr UINT kDownloadItemName = 459;  // the host's hidden download-mode item
constexpr WCHAR kFontModule[] = u"VORMEX_F.DLL";

const DWORD kHelpIds[] = {1490, 6400, 1491, 6400, 1492, 6410, 1493, 6420, 1494, 6430, 1495, 6440, 1496, 6450,
                          1497, 6460, 1498, 6460, 1499, 6460, 1500, 6460, 1283, 6460, 1069, DWORD(-1), 1032, 9510,
                          0,    0};

// The download modes each host form offers, by value.
const LONG kSheetModes[] = {1, 2};
// These values equal their positions in the filled combo box, which matters because ReadDownload
// hands the host the selected position and not the value.
const LONG kHostModes[] = {0, 1, 2, 3};

// Null means that the list is missing or has no row of this value; FillDownloadList then leaves
// that mode out.
const OptionEntry* DownloadRow(LONG value) {
  OptionEntry* rows = FindStaticChoiceList(u"FontDownload");
  for (DWORD i = 0; rows != nullptr && OptionIsRow(&rows[i].head); ++i)
    if (rows[i].head.nValue == value) return &rows[i];
  return nullptr;
}

void FillDownloadList(HWND dialog, const PageContext* context) {
  HWND combo = GetDlgItem(dialog, kDownload);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const bool sheet = ShowsTable(context);
  const LONG* values = sheet ? kSheetModes : kHostModes;
  const int count = sheet ? 2 : 4;
  for (int i = 0; i < count; ++i) {
    const OptionEntry* row = DownloadRow(values[i]);
    if (row == nullptr) continue;
    // Inserting at -1 appends without sorting, so the rows keep the order of the value array. The
    // item data points at the static row itself, which the reading and drawing code casts back.
    const LRESULT at = SendMessageW(combo, CB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(row->szDisplay));
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(row));
  }
}

void SelectDownload(HWND dialog, const OEMDEV& s) {
  HWND combo = GetDlgItem(dialog, kDownload);
  // Stays -1 when no offered row has the stored mode, and selecting -1 leaves the combo box blank.
  // Under the sheet that happens for modes 0 and 3.
  LRESULT chosen = -1;
  for (LRESULT i = 0, n = SendMessageW(combo, CB_GETCOUNT, 0, 0); i < n; ++i) {
    const auto* row = reinterpret_cast<const OptionEntry*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0));
    if (row != nullptr && row->head.nValue == s.nFontDownLoad) chosen = i;
  }
  SendMessageW(combo, CB_SETCURSEL, WPARAM(chosen), 0);
}

// The field runs opposite to the box: nTTFont 0 means ticked and anything else unticked.
// SubstituteFromBox inverts this and gives 0 or 1.
void TickSubstitute(HWND dialog, const OEMDEV& s) {
  CheckDlgButton(dialog, kSubstitute, s.nTTFont == 0 ? BST_CHECKED : BST_UNCHECKED);
}

BYTE SubstituteFromBox(HWND dialog) { return IsDlgButtonChecked(dialog, kSubstitute) == BST_CHECKED ? 0 : 1; }

void ReadDownload(HWND dialog, const PageContext* context, OEMDEV* s) {
  HWND combo = GetDlgItem(dialog, kDownload);
  const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  const auto* row = chosen == CB_ERR ? nullptr
                                     : reinterpret_cast<const OptionEntry*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(chosen), 0));
  // With nothing selected the stored mode is kept and the focus moves to the combo box.
  if (row == nullptr) {
    FocusDlgItem(dialog, kDownload);
    return;
  }
  s->nFontDownLoad = BYTE(row->head.nValue);
  if (!ShowsTable(context)) UpdateNamedOptItemSel(context, kDownloadItemName, LONG(chosen));
}

// Under an option-item host the substitution part goes and the dialog
// shrinks by the height it took.
void RemoveTable(HWND dialog) {
  RECT group{}, separator{}, window{};
  GetWindowRect(GetDlgItem(dialog, kTableGroup), &group);
  GetWindowRect(GetDlgItem(dialog, kSeparator), &separator);
  // The distance is negative when the separator lies below the group. With the group's top at 200
  // and the separator's at 420, d is -220, so the controls move up by 220 pixels and the window
  // loses the same height.
  const LONG d = group.top - separator.top;
  for (int id : {int(kSeparator), int(IDOK), int(IDCANCEL), int(kDefault), int(kHelp)}) {
    HWND control = GetDlgItem(dialog, id);
    RECT r{};
    GetWindowRect(control, &r);
    // GetWindowRect gives screen coordinates, but SetWindowPos places a child in its parent's
    // client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(control, nullptr, r.left, r.top + d, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  GetWindowRect(dialog, &window);
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + d,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (int id : {1493, 1494, 1495, 1496, 1497, 1498, 1500, 1499}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

void FillPrinterFonts(HWND dialog) {
  HWND fonts = GetDlgItem(dialog, kPrinterFonts);
  SendMessageW(fonts, CB_RESETCONTENT, 0, 0);
  for (LONG i = 0; i < DeviceFontCount(); ++i) {
    const LRESULT at = SendMessageW(fonts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DeviceFontList()[i].szName));
    // The combo box may sort its strings, so each entry carries its index in the device font list
    // instead of relying on its position.
    SendMessageW(fonts, CB_SETITEMDATA, WPARAM(at), LPARAM(i));
  }
  // Added after the fonts so that it lands at position 0 whatever their order. Its item data is 0,
  // the same as that of the first device font, so only the position tells the two apart.
  SendMessageW(fonts, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(ModuleTextLabels().szPrinterFontNotUse));
  SendMessageW(fonts, CB_SETITEMDATA, 0, 0);
}

void ShowSettings(HWND dialog, const PageContext* context, const OEMDEV& s) {
  SelectDownload(dialog, s);
  TickSubstitute(dialog, s);
  if (ShowsTable(context)) ShowRow(dialog);
  UpdateControls(dialog, context);
}

void OnInit(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kDialogId);
  if (!ShowsTable(context)) RemoveTable(dialog);
  // The device fonts must be loaded before FillSubstList, which resolves each stored pair to a
  // pointer into this list.
  LoadDeviceFontList(SiblingModulePath(Module().hInstance, kFontModule).c_str());
  FillDownloadList(dialog, context);
  if (s == nullptr) return;
  if (ShowsTable(context)) {
    FillSubstList(dialog, *s);
    FillPrinterFonts(dialog);
  }
  // A row has to be selected before ShowSettings, because ShowRow fills the edit row from the
  // current selection and does nothing without one.
  SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, 0, 0);
  ShowSettings(dialog, context, *s);
}

void OnDownloadChosen(HWND dialog, const PageContext* context, OEMDEV* s) {
  const BYTE kept = s->nFontDownLoad;
  ReadDownload(dialog, context, s);
  const LONG result = DoConstraints(0, dialog, nullptr, kDownload, -1);
  // Both the setting and the combo box go back to the old mode, so that the display and the record
  // agree.
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    s->nFontDownLoad = kept;
    SelectDownload(dialog, *s);
  }
  DispHintControl(dialog, context, kDialogId);
  UpdateControls(dialog, context);
}

void OnSubstituteClicked(HWND dialog, const PageContext* context, OEMDEV* s) {
  const BYTE kept = s->nTTFont;
  s->nTTFont = SubstituteFromBox(dialog);
  const LONG result = DoConstraints(0, dialog, nullptr, kSubstitute, -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    s->nTTFont = kept;
    TickSubstitute(dialog, *s);
  }
  DispHintControl(dialog, context, kDialogId);
  UpdateControls(dialog, context);
}

void OnPrinterFontChosen(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList), fonts = GetDlgItem(dialog, kPrinterFonts);
  const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
  const LRESULT chosen = SendMessageW(fonts, CB_GETCURSEL, 0, 0);
  if (row == LB_ERR || chosen == CB_ERR) return;
  const LRESULT index = SendMessageW(fonts, CB_GETITEMDATA, WPARAM(chosen), 0);
  // Position 0 is tested first because its item data would otherwise pick device font 0. The range
  // test also turns away a CB_ERR of -1. Null marks the row as having no printer font.
  const DeviceFontItem* font = chosen == 0 || index < 0 || index >= DeviceFontCount() ? nullptr : &DeviceFontList()[index];
  SendMessageW(list, LB_SETITEMDATA, WPARAM(row), reinterpret_cast<LPARAM>(font));
  // Changing item data does not repaint a list box, so the new font name would not appear without
  // this.
  InvalidateRect(list, nullptr, TRUE);
}

void OnOk(HWND dialog, const PageContext* context, OEMDEV* s) {
  ReadDownload(dialog, context, s);
  s->nTTFont = SubstituteFromBox(dialog);
  if (!ShowsTable(context)) UpdateOptItemSel(context, kTrueTypeItem, s->nTTFont != 0 ? 1 : 0);
  else StoreTable(dialog, s);
  EndDialog(dialog, IDOK);
}

// Clears the whole field first, so no bytes of a longer old name remain. At most 31 bytes are
// copied, which ends even an unterminated source properly: 32 filled bytes come out as 31 and a
// zero.
void CopyName(CHAR (&to)[32], const CHAR (&from)[32]) {
  std::memset(to, 0, sizeof(to));
  for (size_t i = 0; i + 1 < sizeof(to) && from[i] != 0; ++i) to[i] = from[i];
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(dialog, kDefault);
  if (const OEMDEV* d = GetDefaultSettings(context)) {
    s->nTTFont = d->nTTFont;
    s->nFontDownLoad = d->nFontDownLoad;
    // The stored count is capped before it is used as a loop limit, since both name arrays are
    // indexed by it.
    const WORD pairs = d->SubFontEntryNum < kMaxPairs ? d->SubFontEntryNum : WORD(kMaxPairs);
    for (WORD i = 0; i < pairs; ++i) {
      CopyName(s->SubTTFontName[i], d->SubTTFontName[i]);
      CopyName(s->SubPrnFontName[i], d->SubPrnFontName[i]);
    }
    s->SubFontEntryNum = pairs;
  }
  if (ShowsTable(context)) {
    HWND list = GetDlgItem(dialog, kList);
    // Refilling the list drops its selection, so the row number is remembered and row 0 taken if
    // that number no longer exists. The refill also replaces pairings not yet stored with those of
    // the settings.
    const LRESULT kept = SendMessageW(list, LB_GETCURSEL, 0, 0);
    FillSubstList(dialog, *s);
    if (kept == LB_ERR || SendMessageW(list, LB_SETCURSEL, WPARAM(kept), 0) == LB_ERR)
      SendMessageW(list, LB_SETCURSEL, 0, 0);
  }
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kDialogId);
  ShowSettings(dialog, context, *s);
}

// The two combo boxes and the list are sorted out first, since each acts on a notification code of
// its own. What remains must be a button click. The handlers use the settings without a null test,
// so the one here has to come before them.
INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  if (s == nullptr) return FALSE;
  if (control == kDownload) {
    if (code != CBN_SELENDOK) return FALSE;
    OnDownloadChosen(dialog, context, s);
    return TRUE;
  }
  if (control == kList) {
    if (code != LBN_SELCHANGE) return FALSE;
    ShowRow(dialog);
    UpdateControls(dialog, context);
    return TRUE;
  }
  if (control == kPrinterFonts) {
    if (code != CBN_SELENDOK) return FALSE;
    OnPrinterFontChosen(dialog);
    return TRUE;
  }
  if (code != BN_CLICKED) return FALSE;
  switch (control) {
    case kSubstitute: OnSubstituteClicked(dialog, context, s); return TRUE;
    case kDefault: OnDefault(dialog, context, s); return TRUE;
    case IDOK: OnOk(dialog, context, s); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return FALSE;
    default: return FALSE;
  }
}

void DrawRow(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item->CtlID == UINT(kList)) return DrawSubstRow(dialog, item);
  // An item id of -1 stands for an empty control, which has no row to draw but can still need its
  // focus mark.
  if (item->itemID != UINT(-1) && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    DrawItemBackground(item);
    if (const auto* row = reinterpret_cast<const OptionEntry*>(item->itemData))
      DrawItemIconText(item, row->head.nMark != 0 ? UINT(WORD(row->head.sIcon)) : 0, row->szDisplay);
  }
  if ((item->itemAction & ODA_FOCUS) != 0) DrawItemFocus(item);
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || (item->CtlID != UINT(kDownload) && item->CtlID != UINT(kList))) return FALSE;
  DrawRow(dialog, item);
  return TRUE;
}

// For fixed-height owner-drawn controls this message arrives before WM_INITDIALOG, so the height
// cannot depend on anything OnInit prepares.
BOOL OnMeasureItem(MEASUREITEMSTRUCT* item) {
  if (item != nullptr && (item->CtlID == UINT(kDownload) || item->CtlID == UINT(kList))) item->itemHeight = 16;
  return TRUE;
}

const SubDialogSteps kSteps{.wTemplate = kDialogId,
                            .pStrings = FontSettingStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = OnDrawItem,
                            .pMeasureItem = OnMeasureItem};

}  // namespace

INT_PTR CALLBACK FontSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
