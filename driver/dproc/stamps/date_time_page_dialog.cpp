// The Date / Time / Page Edit dialog (templates 2055 and 191): its start,
// the showing of the settings, the refresh, the owner-drawn rows and the
// help; see dproc/date_time_page_dialog.h. The commands are in
// date_time_page_commands.cpp. Steps on controls the reduced template lacks
// do nothing.
#include <utility>

#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/date_time_page_dialog.h>
#include <dproc/feature_table.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_dialogs.h>
#include <dproc/stamp_item_drawing.h>
#include <dproc/sub_dialog.h>

#include <dproc/choice_row_combo.h>
#include "date_time_page_parts.h"
#include "number_controls.h"

namespace vx::dproc {
namespace {

// Runs the dialog for both templates: it fills the combos, shows the settings, keeps preview and
// enable states current and draws the colour and position rows. Commands go to DtpOnCommand, which
// comes back through DtpShowSettings after a refusal or Default, and through DtpRefresh after a
// handled change. The quiet counter, the tooltip and the help table are shared by the whole
// module. Combos must be filled before settings are shown, as rows are selected by value.
int g_quiet = 0;

// Help contexts by control; the first entry is the template in use.
DWORD g_help[] = {kDateTimePageFullTemplate, 4400, 2237, 4410, 1703, DWORD(-1), 2058, 4420, 2060, 4430,
                  1041, 4440, 2238, 4440, 2063, 4450, 2064, 4450, 2065, 4460, 2066, 4460, 2239, 4500,
                  1704, DWORD(-1), 1604, 4510, 2240, 4510, 1376, 4510, 1390, 4510, 1606, 4520, 2241, 4520,
                  1378, 4520, 1392, 4520, 2077, 4530, 1051, 4530, 2079, 4540, 2080, 4540, 2081, 4550,
                  2082, 4550, 1032, 9510, 0, 0};

// The controls that DtpRefresh hands to the permission rule. A new control that changes settings
// belongs here too.
const int kLocked[] = {1703, 2237, 2058, 2059, 1041, 2238, 2063, 2064, 2065, 2066, 1704, 2239, 1604, 2240,
                       1376, 1390, 1606, 2241, 1378, 1392, 2077, 1051, 2079, 2080, 2081, 2082, 1032};

// Holds functions instead of arrays, because some of the row lists are looked up by name at run
// time.
const struct {
  int control;
  OptionEntry* (*rows)();
} kCombos[] = {{kDtpDatePages, DateTimePagetoPrintRows}, {kDtpDateColour, DateTimeColorRows},
               {kDtpDatePlace, DateTimePositionRows},    {kDtpCovers, PageNumPrintCoverRows},
               {kDtpPageColour, PageNumColorRows},       {kDtpPagePlace, PageNumPositionRows}};

// A control enabled by the feature rows while its stamp is on; its labels
// follow it.
struct Follower {
  int control;
  // Further controls that share the state, not only texts: 1376 and 1378 are the spins of the
  // start edits. Unused places are 0 and are skipped.
  int labels[3];
  bool page_number;  // follows the page number's switch, else the date's
};
const Follower kFollowers[] = {
    {kDtpDatePreview, {2058}, false}, {kDtpDateEdit, {}, false},          {kDtpDatePages, {1041}, false},
    {kDtpDateColour, {2063}, false},  {kDtpDatePlace, {2065}, false},     {kDtpStartPage, {1604, 1376, 1390}, true},
    {kDtpStartNumber, {1606, 1378, 1392}, true}, {kDtpPageColour, {2079}, true}, {kDtpPagePlace, {2081}, true},
};

HWND g_tooltip = nullptr;

// The window's ID serves as the template number, which lets one procedure handle both templates.
WORD TemplateOf(HWND dialog) { return WORD(GetWindowLongPtrW(dialog, GWLP_ID)); }

// If either format has no row, the preview keeps its earlier text.
void ShowPreview(HWND dialog, const OemDateTimeFormat& formats) {
  if (GetDlgItem(dialog, kDtpDatePreview) == nullptr) return;
  const OptionEntry* date = FindDateFormatRow(formats.wDateFormat);
  const OptionEntry* time = FindTimeFormatRow(formats.wTimeFormat);
  if (date == nullptr || time == nullptr) return;
  WCHAR text[kDateTimeTextChars];
  DateTimeText(date, time, formats.bTimeFormat != 0, text);
  SetDlgItemTextW(dialog, kDtpDatePreview, text);
}

// Each control gets its state from the feature records and its stamp's switch, and the labels
// follow the state that comes back. With the page number off, the start page edit is judged with
// `on` FALSE, and 1604, 1376 and 1390 go by that result.
void ApplyEnableStates(HWND dialog, const OemDateTimePageNo& fields) {
  const WORD id = TemplateOf(dialog);
  for (const Follower& f : kFollowers) {
    if (GetDlgItem(dialog, f.control) == nullptr) continue;
    const BOOL on = (f.page_number ? fields.bPageNo : fields.bDateTime) != 0;
    const LONG state = ApplyFeatureControlState(dialog, id, SHORT(f.control), ModuleFeatureRecords(), on);
    for (int label : f.labels)
      if (label != 0) EnableVisibleWindow(GetDlgItem(dialog, label), state != 0);
  }
  const LONG covers =
      ApplyFeatureControlState(dialog, id, kDtpCoverCheck, ModuleFeatureRecords(), fields.bPageNo != 0);
  // The covers need the feature state as well as the tick. The tick is read from the dialog
  // because clicking it stores only the cover value; bPN_PrintCoverCK is not written until OK.
  EnableVisibleWindow(GetDlgItem(dialog, kDtpCovers),
                      covers != 0 && IsDlgButtonChecked(dialog, kDtpCoverCheck) == BST_CHECKED);
}

void OnInit(HWND dialog, const PageContext* context) {
  g_help[0] = TemplateOf(dialog);
  RecreateToolWnds(dialog);
  g_tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  // The engine runs before the settings are shown, so a change it makes to them would be seen in
  // the controls.
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, TemplateOf(dialog));
  // The edits take 5 characters, just enough for the upper limit of 99999.
  for (const auto& [edit, spin] : {std::pair{kDtpStartPage, kDtpStartPageSpin}, std::pair{kDtpStartNumber, kDtpStartNumberSpin}}) {
    PrepareNumberSpin(dialog, edit, spin, kDtpMinStart, kDtpMaxStart, kDtpStartChars);
  }
  for (const auto& combo : kCombos) FillRowCombo(dialog, combo.control, combo.rows(), 0);
  if (const OEMDEV* s = GetPageSettings(context)) DtpShowSettings(dialog, s->DateTimePageNo);
  // Last, since the enable states depend on the cover check that DtpShowSettings has just set.
  DtpRefresh(dialog, context);
}

void OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  switch (item->CtlID) {
    case kDtpDateColour:
    case kDtpPageColour: DrawStampColourItem(item); break;
    case kDtpDatePlace:
    case kDtpPagePlace: DrawStampPositionItem(item); break;
    case 2195:
    case 2196:
    case 2236: DrawStopInfoIcon(dialog, LONG(item->CtlID), item, StopIconTable()); break;
    default: break;
  }
}

// May be called before WM_INITDIALOG, as the system asks for the height of fixed owner-drawn
// combos while creating them, so it relies on nothing that OnInit prepares. FALSE leaves other
// controls at their own height.
BOOL OnMeasureItem(MEASUREITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  if (item->CtlID == kDtpDateColour || item->CtlID == kDtpPageColour) item->itemHeight = kColourItemHeight;
  else if (item->CtlID == kDtpDatePlace || item->CtlID == kDtpPagePlace) item->itemHeight = kPositionItemHeight;
  else return FALSE;
  return TRUE;
}

}  // namespace

// A reference to the module's one tooltip handle, which is null until OnInit has run.
HWND& DtpTooltip() { return g_tooltip; }

// Counts instead of setting a flag, so scopes can be nested: the end of an inner one takes the
// count from 2 to 1 and the outer one still holds.
DtpQuiet::DtpQuiet() { ++g_quiet; }
DtpQuiet::~DtpQuiet() { --g_quiet; }
bool DtpQuiet::Active() { return g_quiet > 0; }

void DtpShowSettings(HWND dialog, const OemDateTimePageNo& fields) {
  // SetDlgItemInt raises EN_CHANGE while it runs. Without this scope OnStartTyped would take the
  // dialog's own text for typing, store it and have it judged again.
  DtpQuiet quiet;
  CheckDlgButton(dialog, kDtpDateCheck, fields.bDateTime != 0 ? BST_CHECKED : BST_UNCHECKED);
  SelectRowByValue(dialog, kDtpDatePages, fields.nDT_PagetoPrint);
  SelectRowByValue(dialog, kDtpDateColour, fields.nDT_Color);
  SelectRowByValue(dialog, kDtpDatePlace, fields.nDT_Position);
  CheckDlgButton(dialog, kDtpPageCheck, fields.bPageNo != 0 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, kDtpStartPage, UINT(fields.nPN_StartPage), TRUE);
  SetDlgItemInt(dialog, kDtpStartNumber, UINT(fields.nPN_StartNum), TRUE);
  CheckDlgButton(dialog, kDtpCoverCheck, fields.bPN_PrintCoverCK != 0 ? BST_CHECKED : BST_UNCHECKED);
  SelectRowByValue(dialog, kDtpCovers, fields.nPN_PrintCover);
  SelectRowByValue(dialog, kDtpPageColour, fields.nPN_PrintNumColor);
  SelectRowByValue(dialog, kDtpPagePlace, fields.nPN_PrintNumPos);
}

void DtpRefresh(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  ShowPreview(dialog, s->DPE_DateTime);
  ApplyEnableStates(dialog, s->DateTimePageNo);
  // Must follow the enable states, which could otherwise switch a locked control back on.
  DisableWithoutPermission(dialog, context, kLocked);
}

INT_PTR CALLBACK DateTimePageEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // The template number is passed on with every message, as the same procedure and strings serve
  // both forms.
  if (SubDialogPreProc(TemplateOf(dialog), DateTimePageEditStrings(), dialog, message, wparam, lparam, &result))
    return result;
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_COMMAND: return DtpOnCommand(dialog, wparam);
    case WM_DRAWITEM: OnDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return TRUE;
    case WM_MEASUREITEM: return OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, g_help);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
