// The passes that decide about a change: prohibitions (refuse it),
// proposals (ask about the automatic changes it implies) and applying them
// to the settings and the controls.
#include <algorithm>
#include <cstring>

#include <plat/text.h>
#include <plat/winuser.h>

#include <dproc/module_state.h>

#include "engine_call.h"

namespace vx::dproc {
namespace {

// Decides whether a change is refused, what else it alters, and then carries that out.
// ProhibitionPass looks for rules and built-in checks against the new value. ProposalPass leaves
// each implied value in the target row's nPending and marks the rule in call.proposed, which the
// caller must have sized to the rule count. ApplyingPass then writes the pending values to the
// settings and shows them in the controls. An nPending of -1 means that nothing is waiting.
// Message numbers are collected in lists on the call, so a text named by several rules appears
// once.
bool Contains(const std::vector<LONG>& list, LONG value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void ShowProhibition(EngineCall& call) {
  WCHAR caption[kMessageEntryUnits] = {};
  // Entry 0 of a message table is the caption of its box.
  ReadMessageEntry(Module().messageTables[kCstMessageStr], 0, caption, kMessageEntryUnits);
  UnescapeNewlines(call.prohibit_text);
  MessageBoxW(GetActiveWindow(), call.prohibit_text, caption, MB_ICONWARNING | MB_OK);
}

// Step 5: the changed feature now holds an option the last call marked.
bool ChoseMarkedOption(EngineCall& call) {
  LONG first, count;
  KindRun(kRuleProhibit, &first, &count);
  for (LONG r = first; r < first + count; ++r) {
    const LONG row = GetRuleTargetRow(call.device_only, r);
    if (row < 0 || row != call.changed_feature) continue;
    LONG option, value;
    if (!TargetOption(call, r, row, &option, &value)) continue;
    const FeatureRecord& target = call.rows[row];
    // The special option numbers and rows without choices must go before the range check, as none
    // of them leads to an entry in the choice list.
    if (option == kOptionEmpty || option == kOptionDefaultPaper || target.pChoices == nullptr) continue;
    if (option < 0 || option >= ChoiceCount(target.pChoices)) continue;
    if (ChoiceAt(target.pChoices, option)->nMark != 1) continue;
    // The mark alone is not enough: the feature's present value must match the rule's, where two
    // custom paper codes count as equal.
    if (SameTargetValue(call, row, ReadFeatureValue(target), value)) return true;
  }
  return false;
}

// The 16-bit value behind control 1003 while the Paper Setting dialog
// evaluates with the media type it remembered.
struct MediaSwap {
  // Non-null only while the swapped value is in place; the destructor relies on this to know
  // whether to restore.
  SHORT* field = nullptr;
  SHORT saved = 0;
  MediaSwap(const EngineCall& call) {
    const PaperSettingMemory& memory = RememberedPaperSetting();
    if (!ControlExists(call.dialog, 1848) || call.settings == nullptr) return;
    // With 1003 changed, a remembered source of 1 and a source of 4 in the settings cause a swap,
    // while equal sources do not. A change of 1006 swaps in either case.
    const bool swap = (call.control == 1003 && memory.nDefaultSource != call.settings->nDefaultSource) ||
                      call.control == 1006;
    if (!swap) return;
    for (const FeatureRecord* row = call.rows; row->szFeature[0] != 0; ++row)
      if (row->nControl == 1003 && row->pValue != nullptr) {
        field = static_cast<SHORT*>(row->pValue);
        break;
      }
    if (field == nullptr) return;
    std::memcpy(&saved, field, sizeof saved);
    std::memcpy(field, &memory.nMediaType, sizeof saved);
  }
  // Puts the original value back at the end of the scope, whichever way it is left.
  ~MediaSwap() {
    if (field != nullptr) std::memcpy(field, &saved, sizeof saved);
  }
};

// Returns true only if the user has to be asked. A proposal can be recorded and still return
// false.
bool ProposeRule(EngineCall& call, LONG r) {
  const LONG row = GetRuleTargetRow(call.device_only, r);
  if (row < 0) return false;
  RuleEvaluation how = BaseEvaluation(call);
  how.focus = call.change;
  RuleOutcome outcome;
  {
    // The inner block ends the swap right after the evaluation. The comparison with the current
    // value further down must see the real settings.
    MediaSwap swap(call);
    outcome = EvaluateRule(RuleAt(r), IndexAt(r), how);
  }
  if (outcome != kRuleHolds) return false;
  LONG option, value;
  if (!TargetOption(call, r, row, &option, &value) || option == kOptionEmpty) return false;
  FeatureRecord& target = call.rows[row];
  // The target already has the wanted value. Clearing nPending also cancels what an earlier rule
  // proposed for this row, so the later rule wins: if rule 3 left 5 pending and rule 7 asks for
  // the current value, nothing is written.
  if (ReadProposalValue(target, call.settings) == value) {
    target.nPending = -1;
    return false;
  }
  target.nPending = value;
  call.proposed[size_t(r)] = 1;
  // With messages switched off the value stays pending and is applied without a question.
  if (!call.display_messages) return false;
  bool ask = false;
  const ConstraintRule& rule = RuleAt(r);
  for (BYTE a = 0; a < rule.nActions; ++a) {
    if (rule.pActions[a].nCode != kActionChangeMessage) continue;
    ask = true;
    const LONG message = rule.pActions[a].nMessage;
    // A repeated message still makes the pass ask; only its text is not added again.
    if (Contains(call.change_messages, message)) continue;
    AppendMessage(kChgMessageStr, message, call.change_messages.empty(), call.change_text, kEngineTextUnits);
    call.change_messages.push_back(message);
  }
  return ask;
}

// Shows a pending value in a combo or list box: the item whose choice has it.
void SelectItem(const EngineCall& call, const FeatureRecord& row, bool combo) {
  HWND box = GetDlgItem(call.dialog, row.nControl);
  const UINT get_count = combo ? CB_GETCOUNT : LB_GETCOUNT, get_data = combo ? CB_GETITEMDATA : LB_GETITEMDATA;
  const UINT set = combo ? CB_SETCURSEL : LB_SETCURSEL;
  const bool duplex = _wcsnicmp(row.szFeature, u"DoubleSides", kFeatureNameUnits) == 0;
  // Duplex items carry an item value and an available flag after the entry.
  auto item_value = [](const OptionHead* entry, LONG* value) {
    // The extra data is five bytes, a 4-byte item value and a 1-byte flag. Entries too short to
    // hold them count as unavailable.
    if (entry == nullptr || entry->nSize < LONG(sizeof(OptionEntry) + 5)) return false;
    std::memcpy(value, reinterpret_cast<const BYTE*>(entry) + sizeof(OptionEntry), sizeof(LONG));
    return reinterpret_cast<const BYTE*>(entry)[sizeof(OptionEntry) + 4] != 0;
  };
  LONG wanted = row.nPending;
  if (duplex) {
    bool found = false;
    const int count = ChoiceCount(row.pChoices);
    for (int i = 0; i < count && !found; ++i) {
      const OptionHead* entry = ChoiceAt(row.pChoices, i);
      LONG value;
      // Duplex boxes are matched by item value, so the pending value is translated first. If 2 is
      // pending and the available choice with nValue 2 carries item value 5, the loop below looks
      // for 5.
      if (entry->nValue == row.nPending && item_value(entry, &value)) wanted = value, found = true;
    }
    // No available choice has the pending value, so the box keeps its selection.
    if (!found) return;
  }
  const LRESULT items = SendMessageW(box, get_count, 0, 0);
  for (LRESULT i = 0; i < items; ++i) {
    const auto* entry = reinterpret_cast<const OptionHead*>(SendMessageW(box, get_data, WPARAM(i), 0));
    // The box answers -1 on error, which must not be followed as a pointer.
    if (entry == nullptr || entry == reinterpret_cast<const OptionHead*>(-1)) continue;
    LONG value = entry->nValue;
    if (duplex && !item_value(entry, &value)) continue;
    if (value == wanted) {
      // Setting the selection by message sends the dialog no selection-change notification, so
      // this doesn't start another round of constraints through that route.
      SendMessageW(box, set, WPARAM(i), 0);
      return;
    }
  }
}

void ShowRadio(EngineCall& call, FeatureRecord& row) {
  const int count = ChoiceCount(row.pChoices);
  if (count == 0) {
    row.nPending = -1;
    return;
  }
  // Radio buttons have a row for each option. The choice's keyword is widened and looked up with
  // the feature name to find its button, and only the button with the pending value is checked.
  for (int i = 0; i < count; ++i) {
    const OptionHead* entry = ChoiceAt(row.pChoices, i);
    WCHAR option[kFeatureNameUnits] = {};
    for (size_t c = 0; c + 1 < kFeatureNameUnits && entry->szKeyword[c] != 0; ++c)
      option[c] = WCHAR(BYTE(entry->szKeyword[c]));
    const LONG button = FindFeatureRow(call.rows, row.szFeature, option, nullptr);
    // A row without an option name does not stand for a single button and is passed over.
    if (button >= 0 && call.rows[button].szOption[0] != 0)
      CheckDlgButton(call.dialog, call.rows[button].nControl, entry->nValue == row.nPending ? 1 : 0);
  }
}

void ShowPending(EngineCall& call, FeatureRecord& row) {
  switch (row.nKind) {
    case kFeatureCombo: SelectItem(call, row, true); break;
    case kFeatureList: SelectItem(call, row, false); break;
    case kFeatureRadio: ShowRadio(call, row); break;
    case kFeatureEdit:
      // SetDlgItemInt raises EN_CHANGE while it runs, so the flag has to be up before the text
      // changes.
      if (call.work != nullptr) call.work->nPageFlags |= kPageFlagEngineWroteEdit;
      // The two paper size fields get no text here, since the raw pending number is not written to
      // them; the flag is set all the same.
      if (_wcsnicmp(row.szFeature, u"Paper_Width", kFeatureNameUnits) != 0 &&
          _wcsnicmp(row.szFeature, u"Paper_Length", kFeatureNameUnits) != 0)
        SetDlgItemInt(call.dialog, row.nControl, UINT(row.nPending), TRUE);
      break;
    case kFeatureCheck: CheckDlgButton(call.dialog, row.nControl, UINT(row.nPending)); break;
    default: break;
  }
}

}  // namespace

PaperSettingMemory& RememberedPaperSetting() {
  // One record shared by the callers, who get a reference and can update it.
  static PaperSettingMemory memory;
  return memory;
}

LONG ProhibitionPass(EngineCall& call) {
  LONG first, count;
  KindRun(kRuleProhibit, &first, &count);
  bool candidates = false;
  for (LONG r = first; r < first + count; ++r) {
    const ConstraintRule& rule = RuleAt(r);
    for (BYTE a = 0; a < rule.nActions; ++a) {
      if (rule.pActions[a].nCode != kActionProhibitMessage) continue;
      const LONG row = GetRuleTargetRow(call.device_only, r);
      if (row < 0 || row != call.changed_feature) continue;
      RuleEvaluation how = BaseEvaluation(call);
      // A lenient match only makes the rule a candidate. Its text is added when the feature's
      // value also equals the forbidden one.
      how.lenient = true;
      if (EvaluateRule(rule, IndexAt(r), how) != kRuleHolds) continue;
      candidates = true;
      const LONG message = rule.pActions[a].nMessage;
      LONG option, value;
      if (Contains(call.prohibit_messages, message) || !TargetOption(call, r, row, &option, &value)) continue;
      if (!SameTargetValue(call, row, ReadFeatureValue(call.rows[row]), value)) continue;
      AppendMessage(kCstMessageStr, message, call.prohibit_messages.empty(), call.prohibit_text, kEngineTextUnits);
      call.prohibit_messages.push_back(message);
    }
  }
  // Runs even if the rules already have a reason to refuse, so that the box lists the built-in
  // reasons too.
  const bool builtin = BuiltInProhibitions(call, call.prohibit_text, kEngineTextUnits, true) != 0;
  // Candidates refuse the change only if the chosen option carries a mark; a built-in prohibition
  // is enough by itself.
  if ((candidates && ChoseMarkedOption(call)) || builtin) {
    ShowProhibition(call);
    return kConstraintRefused;
  }
  return 0;
}

bool ProposalPass(EngineCall& call) {
  bool ask = false;
  LONG first, count;
  KindRun(kRuleChange, &first, &count);
  // ProposeRule stands in front of `|| ask` so that it runs for each rule. The other way round,
  // the first question would stop later proposals from being recorded. The built-in call below
  // keeps the same order.
  for (LONG r = first; r < first + count; ++r) ask = ProposeRule(call, r) || ask;
  if (WantsBuiltInProposals(call.control))
    ask = BuiltInChangeProposals(call, &call.builtin_changes, call.change_text, kEngineTextUnits) != 0 || ask;
  return ask;
}

void ApplyingPass(EngineCall& call) {
  LONG first, count;
  KindRun(kRuleChange, &first, &count);
  for (LONG r = first; r < first + count; ++r) {
    const LONG row = GetRuleTargetRow(call.device_only, r);
    LONG option, value;
    if (row < 0 || !TargetOption(call, r, row, &option, &value)) continue;
    FeatureRecord& target = call.rows[row];
    // Both tests are needed: a later rule may have cleared the value, or an earlier pass of this
    // loop may have written it for another rule with the same target.
    if (call.proposed[size_t(r)] && target.nPending != -1) {
      WriteAppliedValue(target, target.nPending, call.settings);
      // A call for a single device option changes the settings without touching the dialog's
      // controls.
      if (call.feature_index < 0 && ControlExists(call.dialog, target.nControl)) ShowPending(call, target);
      target.nPending = -1;
      call.proposed[size_t(r)] = 0;
    }
  }
  ApplyBuiltInChanges(call, call.builtin_changes);
  // The silent changes are worked out after the proposed ones have been applied, so they follow
  // from the new settings.
  BuiltInChanges silent;
  SilentBuiltInChanges(call, &silent);
  ApplyBuiltInChanges(call, silent);
}

}  // namespace vx::dproc
