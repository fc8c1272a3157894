// Built-in change proposals: a finishing position the new binding edge rules
// out moves to its replacement, and EMF spooling on a printer connection
// turns off what the spooler then cannot carry. Also the changes made on
// every call without a question, and how all of them are applied.
#include <plat/winuser.h>
#include <vx/sheet_geometry.h>

#include <vx/device_lists.h>
#include <dproc/rule_evaluator.h>

#include "builtin_common.h"

namespace vx::dproc {
namespace {

// Works out which settings must change along with the one just edited, and applies such changes.
// BuiltInChangeProposals gathers replacements and switched-off controls in a Proposal, writes the
// question text and turns the result into a change list; SilentBuiltInChanges fills the same kind
// of list without any text. ApplyBuiltInChanges then writes each value through its pointer and
// updates the matching control. The lists end with a zeroed entry.
struct Proposal {
  LONG staple = 0, punch = 0;  // replacement positions, 0 none
  LONG off[5] = {};            // controls switched off, 0 ends
  int offs = 0;
  bool asked = false;
};

void AskOnce(LPWSTR text, DWORD capacity, LONG message, Proposal& p) {
  // Only an empty text gets the lead-in, so several proposals share one. The caller must therefore
  // pass a terminated text.
  if (text[0] == 0) AppendLeadIn(kChgMessageStr, text, capacity, true);
  AppendEntry(kChgMessageStr, message, text, capacity);
  p.asked = true;
}

// One finishing feature: the replacement of a position the edge rules out.
LONG ProposeFinishing(const BuiltInContext& call, LONG row, const FinisherEntry* list, BYTE position, BYTE on,
                      LPWSTR text, DWORD capacity, Proposal& p) {
  // A row with a change already pending is left alone.
  if (row < 0 || call.rows[row].nPending != -1) return 0;
  const LONG* block = FinishingBlock(list, position, *call.settings);
  // Word 0 is the conflict and word 3 the change message; without both there is nothing to
  // propose.
  if (block == nullptr || block[0] == 0 || block[3] == 0) return 0;
  // For a feature that is switched off the position still moves, but without a question.
  if (on != 0) AskOnce(text, capacity, block[3], p);
  return block[2];
}

void ProposeFinishingPositions(const BuiltInContext& call, LPWSTR text, DWORD capacity, Proposal& p) {
  // With automatic binding the effective edge can shift when another setting changes, such as the
  // orientation, so every control is checked then.
  if (call.control != kBindingEdgeControl && call.settings->nBinding != kBindingAutomatic) return;
  const FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
  const OEMDEV& s = *call.settings;
  p.staple = ProposeFinishing(call, numbers.nStapleOp, Model().pStaple, s.nStapleMode, s.bStaple, text, capacity, p);
  p.punch = ProposeFinishing(call, numbers.nHolePunchOp, Model().pHolePunch, s.nPunchNum, s.bPunch, text, capacity, p);
}

void SwitchOff(Proposal& p, std::initializer_list<LONG> controls) {
  // Controls beyond the five places are dropped; the longest list below has exactly five.
  for (LONG control : controls)
    if (p.offs < int(std::size(p.off))) p.off[p.offs++] = control;
}

void ProposeForEmfSpooling(const BuiltInContext& call, LPWSTR text, DWORD capacity, Proposal& p) {
  if (!call.connection || !call.hosted_by_c || call.options == nullptr) return;
  const OEMDEV& s = *call.settings;
  const DevOption& o = *call.options;
  // From NT 6 on only control 1205 is switched off, either when EMF spooling is turned on with an
  // overlay set, or when one of three controls changes while the overlay meets a watermark or
  // separator.
  if (call.nt6) {
    if (call.control == 2266 && o.EMFSpool != 0 && s.bOverlay != 0) {
      AskOnce(text, capacity, 153, p);
      SwitchOff(p, {1205});
    } else if ((call.control == 1149 || call.control == 1208 || call.control == 1610) && s.bOverlay != 0 &&
               (s.bWmk != 0 || s.CoverPrinter.bSeparator != 0)) {
      AskOnce(text, capacity, 160, p);
      SwitchOff(p, {1205});
    }
    return;
  }
  // Earlier systems ask only at the moment EMF spooling itself is turned on.
  if (call.control != 2266 || o.EMFSpool == 0) return;
  const bool authentication = DeviceOptionIs(&o, "DevUserAuthentication", "DevUserAuthentic_Engin") ||
                              DeviceOptionIs(&o, "DevUserAuthentication", "DevUserAuthentic_GeneralSV") ||
                              DeviceOptionIs(&o, "DevUserAuthentication", "DevUserAuthentic_InterSV");
  const bool tracking = DeviceOptionIs(&o, "DevAccountTrack", "DevAccountTrack_Ena");
  // Without authentication, tracking or either of the two print-time options there is nothing to
  // give up, and so no question.
  if (!authentication && !tracking && o.nVerifyAuthBeforePrint == 0 && o.nAuthDialogOnPrint == 0) return;
  if (text[0] == 0) AppendLeadIn(kChgMessageStr, text, capacity, true);
  AppendEntry(kChgMessageStr, 152, text, capacity);
  AppendEntry(kChgMessageStr, 153, text, capacity);
  // Entries 152 and 153 are always shown; 155 to 158 name just the features that are in use.
  if (authentication) AppendEntry(kChgMessageStr, 155, text, capacity);
  if (tracking) AppendEntry(kChgMessageStr, 156, text, capacity);
  if (o.nVerifyAuthBeforePrint != 0) AppendEntry(kChgMessageStr, 157, text, capacity);
  if (o.nAuthDialogOnPrint != 0) AppendEntry(kChgMessageStr, 158, text, capacity);
  p.asked = true;
  SwitchOff(p, {1276, 1205, 1159, 2189, 2190});
  // The device options change at once, before the question.
  SelectDeviceOptionValue(call.options, "DevUserAuthentication", "DevUserAuthentic_Dis");
  SelectDeviceOptionValue(call.options, "DevAccountTrack", "DevAccountTrack_Dis");
}

void Add(BuiltInChanges* changes, const FeatureRecord* rows, LONG row, LONG control, LONG value) {
  // A control without a row, or a row without a value pointer, is skipped quietly, so callers can
  // pass the -1 of RowOfControl.
  if (row < 0 || rows[row].pValue == nullptr || changes->count >= kBuiltInChangesMax) return;
  changes->items[changes->count++] = {control, rows[row].pValue, rows[row].nWidth, value, row};
  // Zeroing the next entry keeps the list terminated after each addition; the array therefore
  // needs one entry beyond the maximum.
  changes->items[changes->count] = {};
}

void AddSwitchedOff(const BuiltInContext& call, BuiltInChanges* changes, const LONG* controls, int count) {
  for (int i = 0; i < count; ++i) Add(changes, call.rows, RowOfControl(call.rows, controls[i]), controls[i], 0);
}

// Selects in combo `control` every item whose option entry has `value`.
void SelectComboValue(HWND dialog, LONG control, LONG value) {
  HWND combo = GetDlgItem(dialog, control);
  const LRESULT items = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < items; ++i) {
    const auto* entry = reinterpret_cast<const OptionHead*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0));
    // The combo box answers -1 for an error, which must not be read as a pointer.
    if (entry != nullptr && entry != reinterpret_cast<const OptionHead*>(-1) && entry->nValue == value)
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
  }
}

}  // namespace

// The return value only says whether to ask. It can be 0 with changes in the list, as when a
// switched-off staple position moves.
LONG BuiltInChangeProposals(const BuiltInContext& call, BuiltInChanges* changes, LPWSTR text, DWORD capacity) {
  *changes = BuiltInChanges{};
  if (call.settings == nullptr || call.rows == nullptr) return 0;
  Proposal p;
  ProposeFinishingPositions(call, text, capacity, p);
  ProposeForEmfSpooling(call, text, capacity, p);
  const FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
  // The finishing replacements go in before the switched-off controls, so they are the first to
  // get a place.
  if (p.staple != 0) Add(changes, call.rows, numbers.nStapleOp, 1047, p.staple);
  if (p.punch != 0) Add(changes, call.rows, numbers.nHolePunchOp, 1050, p.punch);
  AddSwitchedOff(call, changes, p.off, p.offs);
  return p.asked ? 1 : 0;
}

void SilentBuiltInChanges(const BuiltInContext& call, BuiltInChanges* changes) {
  *changes = BuiltInChanges{};
  if (call.rows == nullptr || !EmfSpoolingBeforeNt6(call)) return;
  // Only these three are forced off on each call; 2189 and 2190 are left to the proposal above.
  constexpr LONG kOff[] = {1159, 1276, 1205};
  AddSwitchedOff(call, changes, kOff, int(std::size(kOff)));
}

void ApplyBuiltInChanges(const BuiltInContext& call, const BuiltInChanges& changes) {
  for (const BuiltInChange* change = changes.items; change->nCtrlId != 0 && change->nRow != 0; ++change) {
    // A temporary record with pointer and width is enough for the write, so the feature rows
    // themselves need not be passed.
    FeatureRecord row{};
    row.pValue = change->pValue;
    row.nWidth = change->nWidth;
    WriteFeatureValue(row, change->nValue);
    // The value is stored first and the control follows; a control not listed here gets its value
    // but no visible update.
    switch (change->nCtrlId) {
      case 1047: case 1050: SelectComboValue(call.dialog, change->nCtrlId, change->nValue); break;
      case 1159: case 1205: case 1276: case 2189: case 2190:
        CheckDlgButton(call.dialog, change->nCtrlId, UINT(change->nValue));
        break;
      default: break;
    }
  }
}

}  // namespace vx::dproc
