// The numbering dialog (template 193): the kind of numbering, the pages it
// is printed on, its colour and its start number within the model's bounds;
// see dproc/header_footer_numbering.h.
#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/choice_offers.h>
#include <dproc/common_helpers.h>
#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/header_footer_numbering.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_item_drawing.h>
#include <dproc/sub_dialog.h>

#include "number_controls.h"
#include "option_combo.h"
#include <dproc/own_backup_dialog.h>

namespace vx::dproc {
namespace {

// Runs the numbering sub-dialog over the page's OEMDEV settings. NumberingDlgProc hands its
// messages to SubDialogProc together with kSteps, whose hooks fill the controls, act on commands
// and draw the combo rows. A combo choice goes into the settings as soon as it is made, while a
// typed start number stays in the edit until OK has checked it against the bounds. Commands that
// may alter what is offered end in Refresh.
enum Control : int {
  kTypeLabel = 1705,
  kType = 1706,
  kPagesLabel = 1710,
  kPages = 1708,
  kColourLabel = 1717,
  kColour = 1039,
  kDensityLabel = 2341,
  kDensity = 2342,
  kStartLabel = 1712,
  kStart = 1714,
  kStartSpin = 1715,
  kRange = 1716,
  kDefault = 1032,
};
constexpr DWORD kHelpContext = 5441;
constexpr UINT kRowHeight = 16;

const DWORD kHelpIds[] = {1705, 5440, 1706, 5440, 1710, 5420, 1708, 5420, 1717, 5450,      1039,
                          5450, 1712, 5430, 1714, 5430, 1715, 5430, 1716, 5430, 1032,      9510,
                          1015, DWORD(-1), 1016, DWORD(-1), 1069, DWORD(-1), 0, 0};
// Refresh enables these before it hides or disables anything. The density pair and the default
// button are left out here, though kLocked has them.
const int kShownControls[] = {kTypeLabel, kType,  kPagesLabel, kPages,     kColourLabel,
                              kColour,    kStartLabel, kStart, kStartSpin, kRange};
const int kLocked[] = {kTypeLabel, kType,      kPagesLabel, kPages,     kColourLabel, kColour, kDensityLabel,
                       kDensity,   kStartLabel, kStart,     kStartSpin, kRange,       kDefault};

struct Bounds {
  LONG low, high;
};

// Setup and OK both ask here, so the spin, the range label and the final check share one range;
// without a model it is 1 to 9999.
Bounds StartBounds() {
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return {1, 9999};
  return {LONG(model->wStartNumberMin), LONG(model->wStartNumberMax)};
}

// The choice table's switch of the field ("NumberDlg_Type", "NumberDlg_Color";
// the density never).
BOOL Offered(LPCSTR key) {
  // Without a model no field counts as offered, so Refresh passes FALSE for the type, colour and
  // density controls.
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && ChoiceFieldOffered(*model, key) ? TRUE : FALSE;
}

// Starts from a fully enabled dialog and then takes away, so the result does not depend on what an
// earlier call left disabled.
void Refresh(HWND dialog, const PageContext* context) {
  for (int control : kShownControls) EnableVisibleWindow(GetDlgItem(dialog, control), TRUE);
  if (!Offered("nNumberingType")) {
    ShowDlgItem(dialog, kTypeLabel, FALSE);
    ShowDlgItem(dialog, kType, FALSE);
  }
  const BOOL colour = Offered("nNumberingColor");
  ShowDlgItem(dialog, kColourLabel, colour);
  ShowDlgItem(dialog, kColour, colour);
  ShowDlgItem(dialog, kDensityLabel, Offered("nNumberingDensity"));
  ShowDlgItem(dialog, kDensity, Offered("nNumberingDensity"));
  // Must stay last: the loop at the top would enable again what this call disables.
  DisableWithoutPermission(dialog, context, kLocked);
}

// The range label from the format of the set's entry for the label.
void ShowRange(HWND dialog, const Bounds& bounds) {
  // The table ends at an empty key and an entry's control list at a zero id or after
  // kDlgControlSlots. The first entry that names kRange supplies the format; if none does, the
  // label keeps its text.
  for (const DlgDispString* entry = NumberingEditStrings(); entry->szKey[0] != 0; ++entry) {
    for (DWORD slot = 0; slot < kDlgControlSlots && entry->nCtrlId[slot] != 0; ++slot) {
      if (entry->nCtrlId[slot] != kRange) continue;
      WCHAR text[kDlgTextCapacity];
      FormatStartNumberRange(entry->szText, bounds.low, bounds.high, text);
      SetDlgItemTextW(dialog, kRange, text);
      return;
    }
  }
}

// A stored value that no row carries leaves its combo without a selection, and OnOk then refuses
// at that combo until the user picks a row.
void ShowSettings(HWND dialog, const OEMDEV& s) {
  SelectOptionValue(dialog, kType, s.nNumberingType);
  SelectOptionValue(dialog, kPages, s.nNumberingMode);
  SelectOptionValue(dialog, kColour, s.nNumberingColor);
  ShowSpinNumber(dialog, kStart, kStartSpin, s.nNumberingStartNum);
}

void OnInit(HWND dialog, const PageContext* context) {
  const Bounds bounds = StartBounds();
  // The edit's length limit comes from the same bounds as the spin's range, so the two must be
  // changed together.
  PrepareNumberSpin(dialog, kStart, kStartSpin, bounds.low, bounds.high,
                    int(MaxDigitCount(DWORD(bounds.low), DWORD(bounds.high))));
  ShowRange(dialog, bounds);
  // The combos need their rows before ShowSettings runs, because it selects by searching the items
  // for a value.
  FillOptionCombo(dialog, kType, NumberingTypeRows(), sizeof(OptionEntry));
  FillOptionCombo(dialog, kPages, NumberingPagesRows(), sizeof(OptionEntry));
  FillOptionCombo(dialog, kColour, NumberingColourRows(), sizeof(OptionEntry));
  // Runs before ShowSettings, so the controls show the settings as they stand after the
  // constraints.
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kNumberingTemplate);
  if (const OEMDEV* s = GetPageSettings(context)) ShowSettings(dialog, *s);
  Refresh(dialog, context);
}

// ---- Commands -------------------------------------------------------------------------

void OnTyped(HWND dialog) {
  WCHAR text[64] = {};
  GetDlgItemTextW(dialog, kStart, text, 64);
  FilterNumericEditText(dialog, kStart, text, FALSE, FALSE);
}

void OnLeaveEdit(HWND dialog, const PageContext* context) {
  // On a decline the user is sent back to the edit and the hints stay as they were. The typed
  // number is not stored here; OnOk does that.
  if (DoConstraints(0, dialog, nullptr, kStart, -1) == kConstraintDeclined) return RefuseAt(dialog, kStart);
  DispHintControl(dialog, context, kNumberingTemplate);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s, const OEMDEV& d) {
  FocusDlgItem(dialog, kDefault);
  // Compared before the copy below, after which the two sides would be equal.
  const bool changed = s->nNumberingType != d.nNumberingType || s->nNumberingColor != d.nNumberingColor ||
                       s->nNumberingMode != d.nNumberingMode || s->nNumberingStartNum != d.nNumberingStartNum;
  s->nNumberingType = d.nNumberingType;
  s->nNumberingColor = d.nNumberingColor;
  s->nNumberingMode = d.nNumberingMode;
  s->nNumberingStartNum = d.nNumberingStartNum;
  // Shown even when no setting changed: the edit may hold a typed number that never reached the
  // settings. With a stored and default start of 1 and "25" typed, this puts 1 back.
  ShowSettings(dialog, *s);
  if (!changed) return;
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kNumberingTemplate);
}

void OnOk(HWND dialog, OEMDEV* s) {
  // Each refusal returns before EndDialog, so the dialog stays open at the control concerned.
  // Fields taken before the refusal keep their new values.
  if (!TakeOptionRow(dialog, kType, s->nNumberingType)) return RefuseAt(dialog, kType);
  if (!TakeOptionRow(dialog, kColour, s->nNumberingColor)) return RefuseAt(dialog, kColour);
  if (!TakeOptionRow(dialog, kPages, s->nNumberingMode)) return RefuseAt(dialog, kPages);
  const Bounds bounds = StartBounds();
  const LONG start = LeadingEditNumber(dialog, kStart);
  // With bounds 1 to 9999, an empty edit reads as 0 and is refused, "12a" reads as 12 and passes,
  // and 10000 is refused. The field is written only after this check.
  if (start < bounds.low || start > bounds.high) return RefuseAt(dialog, kStart);
  s->nNumberingStartNum = SHORT(start);
  EndDialog(dialog, IDOK);
}

// TRUE means the command was handled. Cases that leave the switch by `break` go on to Refresh;
// losing focus, OK, Cancel and help return at once, and other notifications answer FALSE.
INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kType:
    case kPages:
    case kColour:
      if (code != CBN_SELENDOK) return FALSE;
      // The result can be ignored here: with nothing selected the field keeps its value, and OnOk
      // checks each combo again.
      TakeOptionRow(dialog, control, control == kType    ? s->nNumberingType
                                     : control == kPages ? s->nNumberingMode
                                                         : s->nNumberingColor);
      break;
    case kStart:
      if (code == EN_KILLFOCUS) {
        OnLeaveEdit(dialog, context);
        return TRUE;
      }
      if (code != EN_CHANGE) return FALSE;
      OnTyped(dialog);
      break;
    case kDefault: {
      const OEMDEV* d = GetDefaultSettings(context);
      if (d != nullptr) OnDefault(dialog, context, s, *d);
      break;
    }
    case IDOK: OnOk(dialog, s); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    // 9 is the standard IDHELP button id.
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
  Refresh(dialog, context);
  return TRUE;
}

// Drawing and measuring share this test, so a control that gets the row height also gets its rows
// drawn.
bool OwnerDrawn(UINT control) {
  return control == UINT(kType) || control == UINT(kPages) || control == UINT(kColour) || control == UINT(kDensity);
}

BOOL OnDrawItem(HWND, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || !OwnerDrawn(item->CtlID)) return FALSE;
  DrawStampTextItem(item);
  return TRUE;
}

BOOL OnMeasureItem(MEASUREITEMSTRUCT* item) {
  if (item == nullptr || !OwnerDrawn(item->CtlID)) return FALSE;
  item->itemHeight = kRowHeight;
  return TRUE;
}

const SubDialogSteps kSteps{.wTemplate = kNumberingTemplate,
                            .pStrings = NumberingEditStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = OnDrawItem,
                            .pMeasureItem = OnMeasureItem};

}  // namespace

INT_PTR CALLBACK NumberingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
