// The auto-tray paper dialog (template 164): the media type, basis weight,
// colour and pre-punched state a job sent to the automatic tray asks for,
// beside the device's tray list; see dproc/paper_dialogs.h. While it is open
// the constraint engine binds the media features to the automatic tray's
// record.
#include <plat/commctrl.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/feature_table.h>
#include <dproc/hints_tooltips.h>
#include <dproc/media_type_list.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/paper_dialogs.h>
#include <dproc/sub_dialog.h>

#include "device_trays.h"
#include "media_combos.h"

namespace vx::dproc {

// Runs the dialog through a table of steps given to SubDialogProc. The combos edit the automatic
// tray's record in the page settings directly: each choice is written, put to the constraint
// engine, and taken back if that declines or refuses it. The tray list is subclassed and the media
// binding switched on during initialisation, and both are undone on destruction. The previous list
// procedure and column count are module variables, so the code serves one open dialog at a time.
LRESULT CALLBACK TrayListSubclassProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam);

namespace {

constexpr int kDefault = 1032;
constexpr DWORD kHelpContext = 1560;

// Pairs of control and help context, ended by a pair of zeros.
const DWORD kHelp[] = {1845, 1600, 1844, 1600, 1005, 1610, 1003, 1610, 1084, 1620, 1086, 1620, 1089, 1630,
                       1091, 1630, 1097, 1640, 1094, 1640, 1069, DWORD(-1), 1032, 9510, 0, 0};
// The controls disabled for a user without change permission. OK, Cancel and Help are not among
// them, so the dialog can still be read and closed.
const int kLocked[] = {1005, 1003, 1084, 1086, 1089, 1091, 1097, 1094, kDefault};

// Module state while the dialog is open.
WNDPROC g_listPrevious = nullptr;
// Kept from MediaTypeList_Fill for drawing the list's rows later.
LONG g_listColumns = 0;

PaperTrayInfo* AutoRecord(HWND dialog) {
  OEMDEV* s = GetPageSettings(GetPageContext(dialog));
  return s == nullptr ? nullptr : &s->PTInfoAuto;
}

void OnInit(HWND dialog, const PageContext* context) {
  HWND list = GetDlgItem(dialog, kMediaTypeListControl);
  if (list != nullptr)
    g_listPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TrayListSubclassProc)));
  // Set before the constraint pass below, which has to work on the automatic tray's record.
  AutoTrayMediaBinding() = 1;
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kAutoTrayPaperDialogId);
  // The combos need their entries before the record's values can be selected in them.
  FillMediaCombos(dialog);
  for (const MediaCombo& combo : MediaCombos()) SelectMediaCombo(dialog, combo.combo, AutoRecord(dialog));
  RefreshDeviceTrays(context);
  MediaTypeList_InitColumns(dialog);
  g_listColumns = MediaTypeList_Fill(dialog, context);
  for (const MediaCombo& combo : MediaCombos()) {
    // Each combo and its label follow the list's columns, so a feature without a column is not
    // offered either.
    const BOOL shown = IsMediaColumnShown(combo);
    ShowDlgItem(dialog, combo.label, shown);
    ShowDlgItem(dialog, combo.combo, shown);
  }
  // Has to come last: ShowDlgItem also enables what it shows and would undo the lock.
  DisableWithoutPermission(dialog, context, kLocked);
}

void OnDestroy(HWND dialog) {
  HWND list = GetDlgItem(dialog, kMediaTypeListControl);
  // The list's own procedure goes back before the pointer is cleared, because TrayListSubclassProc
  // forwards through that pointer.
  if (list != nullptr && g_listPrevious != nullptr)
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listPrevious));
  g_listPrevious = nullptr;
  AutoTrayMediaBinding() = 0;
}

void OnComboChange(HWND dialog, int combo) {
  PaperTrayInfo* record = AutoRecord(dialog);
  OEMDEV* s = GetPageSettings(GetPageContext(dialog));
  // A record implies settings, since AutoRecord returns null without them; s can be used freely
  // after this test.
  if (record == nullptr) return;
  // Both values are saved before ReadMediaCombo overwrites the record and the constraint pass
  // runs, so a refused choice can be undone.
  const LONG kept = MediaField(*record, combo);
  const SHORT kept_media = s->nMediaType;
  // The document's own media type is not the automatic tray's: it is kept
  // only because the constraint pass may change it.
  ReadMediaCombo(dialog, combo, record);
  const LONG result = DoConstraints(0, dialog, nullptr, WORD(combo), -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    SetMediaField(record, combo, kept);
    // Only a media type choice puts the document's media type back; for the other combos just the
    // field itself is restored.
    if (combo == kMediaTypeCombo) s->nMediaType = kept_media;
    SelectMediaCombo(dialog, combo, record);
  }
  DispHintControl(dialog, GetPageContext(dialog), kAutoTrayPaperDialogId);
}

void OnDefault(HWND dialog) {
  FocusDlgItem(dialog, kDefault);
  PaperTrayInfo* record = AutoRecord(dialog);
  const OEMDEV* defaults = GetDefaultSettings(GetPageContext(dialog));
  if (record == nullptr || defaults == nullptr) return;
  for (const MediaCombo& combo : MediaCombos()) {
    const LONG value = MediaField(defaults->PTInfoAuto, combo.combo);
    // Fields already at their default are skipped, so only combos whose value changes are selected
    // again.
    if (MediaField(*record, combo.combo) == value) continue;
    SetMediaField(record, combo.combo, value);
    SelectMediaCombo(dialog, combo.combo, record);
  }
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  if (MediaComboOf(control) != nullptr) {
    // Acts only once a choice is confirmed; browsing the open list or cancelling it does not start
    // a constraint pass.
    if (code != CBN_SELENDOK) return FALSE;
    OnComboChange(dialog, control);
    return TRUE;
  }
  switch (control) {
    // Nothing is left to store here, as the combos have already written their values to the
    // record.
    case IDOK: EndDialog(dialog, IDOK); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kDefault: OnDefault(dialog); return TRUE;
    default: return FALSE;
  }
}

// Routes by control: the hint icon, the tray list with its stored column count, and otherwise the
// media combos, whose drawing function decides whether the item was handled.
BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  if (item->CtlID == UINT(kHintIconControl)) {
    DrawStopIconItem(dialog, item);
    return TRUE;
  }
  if (item->CtlID == UINT(kMediaTypeListControl)) {
    MediaTypeList_DrawItem(dialog, item, g_listColumns);
    return TRUE;
  }
  return DrawMediaCombo(item);
}

const SubDialogSteps kSteps{.wTemplate = kAutoTrayPaperDialogId,
                            .pStrings = AutoTrayPaperStrings,
                            .pHelp = kHelp,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = OnDrawItem,
                            .pMeasureItem = MeasureMediaCombo,
                            .pDestroy = OnDestroy};

}  // namespace

LRESULT CALLBACK TrayListSubclassProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  return PaintWholeRows(g_listPrevious, list, message, wparam, lparam);
}

INT_PTR CALLBACK AutoTrayPaperDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
