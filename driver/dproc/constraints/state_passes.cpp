// The passes that show the state the rules leave: enabled and disabled
// controls, stop icons with their tooltip texts, marked choices and the hint
// messages of each dialog.
#include <algorithm>
#include <map>
#include <utility>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/text.h>
#include <plat/winuser.h>

#include <dproc/hints_tooltips.h>
#include <dproc/option_tooltips.h>
#include <dproc/page_helpers.h>

#include "engine_call.h"

namespace vx::dproc {
namespace {

// Brings an open dialog in line with what the rules give for the current settings. EnablingPass
// has to come first: it clears the stop icon and hint tables, then settles which rows are disabled
// and which icons show. MarkPass flags prohibited choices in the lists themselves and clears old
// option tooltips, and HintPass fills the emptied hint lists. StopIconTextPass relies on both
// earlier results, adding text only to shown icons and marked choices, and ShowStopIcons finally
// draws from the table. The passes communicate through the rows, the choice lists and these shared
// tables, not through return values.
struct Managed {
  LONG row;
  // Both stay false unless a change rule holds, so a listed row that no rule restricts is enabled
  // again and loses its icon.
  bool disable = false, stop = false;
};

bool HasAction(const ConstraintRule& rule, LONG code) {
  for (BYTE a = 0; a < rule.nActions; ++a)
    if (rule.pActions[a].nCode == code) return true;
  return false;
}

// The rule's target row when it exists and its control is in the dialog.
LONG ShownTarget(const EngineCall& call, LONG r) {
  const LONG row = GetRuleTargetRow(call.device_only, r);
  return row >= 0 && ControlExists(call.dialog, call.rows[row].nControl) ? row : -1;
}

bool TargetIsOption(const EngineCall& call, LONG r) {
  // Outside a device option call every target qualifies; inside one, only rules aimed at that
  // option by name do.
  if (call.feature_index < 0) return true;
  WCHAR name[kFeatureNameUnits];
  return DeviceOptionName(call.feature_index, name) != nullptr &&
         _wcsnicmp(RuleAt(r).Target.szFeature, name, kConstraintNameUnits) == 0;
}

void EnableRow(EngineCall& call, const FeatureRecord& row, bool enable) {
  auto set = [&](LONG control) {
    if (control <= 0) return;
    HWND window = GetDlgItem(call.dialog, control);
    if (window == nullptr) return;
    // A window disabled while it has the focus would leave the keyboard with nowhere to go, so the
    // focus moves to the dialog first.
    if (!enable && control == call.control && GetFocus() == window) SetFocus(call.dialog);
    EnableVisibleWindow(window, enable);
  };
  set(row.nControl);
  // The label ids end at the first 0 or when all slots are used.
  for (int i = 0; i < kFeatureIdSlots && row.nLabels[i] != 0; ++i) set(row.nLabels[i]);
}

void EnableRadio(EngineCall& call, LONG r, const FeatureRecord& target, bool enable) {
  const ConstraintRule& rule = RuleAt(r);
  const LONG option = ResolveOptionNumber(target, rule.Result.szOption);
  auto set = [&](LONG control) {
    HWND window = control > 0 ? GetDlgItem(call.dialog, control) : nullptr;
    if (window == nullptr) return;
    if (!enable && control == call.control && GetFocus() == window) SetFocus(call.dialog);
    EnableVisibleWindow(window, enable);
  };
  // When the result names no particular button, the whole group is switched: every row that shares
  // the feature's name.
  if (option == kOptionEmpty || option == kOptionDefaultPaper || option == kOptionUnresolved) {
    for (const FeatureRecord* row = call.rows; row->szFeature[0] != 0; ++row)
      if (_wcsnicmp(row->szFeature, target.szFeature, kFeatureNameUnits) == 0) set(row->nControl);
  } else {
    // Otherwise only the button of the named option changes and its siblings keep their state.
    const LONG button = FindFeatureRow(call.rows, target.szFeature, rule.Result.szOption, nullptr);
    if (button >= 0) set(call.rows[button].nControl);
  }
  for (int i = 0; i < kFeatureIdSlots && target.nLabels[i] != 0; ++i) set(target.nLabels[i]);
}

// Returns true if the message was already there; if not, it records the message while there is
// room and returns false.
bool Remembered(StopIconEntry& entry, LONG message) {
  for (LONG i = 0; i < entry.nMessageCount; ++i)
    if (entry.nMessages[i] == message) return true;
  if (entry.nMessageCount < kStopIconMessages) entry.nMessages[entry.nMessageCount++] = message;
  return false;
}

void AddStopIconText(EngineCall& call, LONG anchor, LONG message) {
  for (StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry) {
    if (entry->nCtrlId != anchor || !entry->bShown) continue;
    // A full list can no longer record messages, so from then on texts are appended without the
    // check for repeats.
    if (entry->nMessageCount >= kStopIconMessages ? false : Remembered(*entry, message)) continue;
    AppendMessage(kToolChipStr, message, (entry->nFlags & 1) == 0, entry->szText, kStopIconTextUnits);
    // Bit 0 records that the lead-in is written, so only the first message of an icon gets it.
    entry->nFlags |= 1;
  }
}

void AddOptionTexts(EngineCall& call, LONG r, const FeatureRecord& target, LONG message) {
  const ConstraintRule& rule = RuleAt(r);
  CHAR keyword[kOptionKeywordSize] = {};
  for (size_t c = 0; c + 1 < kOptionKeywordSize && rule.Target.szOption[c] != 0; ++c)
    keyword[c] = CHAR(rule.Target.szOption[c]);
  const int count = ChoiceCount(target.pChoices);
  for (int i = 0; i < count; ++i) {
    const OptionHead* entry = ChoiceAt(target.pChoices, i);
    CHAR own[kOptionKeywordSize + 1] = {};
    std::copy(entry->szKeyword, entry->szKeyword + kOptionKeywordSize, own);
    // Only a choice that MarkPass left marked gets a text, so the marks must be up to date before
    // this runs.
    if (entry->nMark != 1 || lstrcmpiA(own, keyword) != 0) continue;
    WCHAR text[kMessageEntryUnits] = {};
    ReadMessageEntry(Module().messageTables[kToolChipStr], DWORD(message), text, kMessageEntryUnits);
    // Several rules may prohibit the same choice; their messages then become lines of one tooltip.
    OptionTooltip* node = FindOptionTooltip(target.nControl, entry->nValue);
    if (node != nullptr) {
      AppendTextLine(node->szText, kOptionTooltipUnits, text);
    } else {
      AppendOptionTooltip(target.nControl, entry->nValue, text);
    }
  }
}

void RegisterTool(StopIconEntry& entry, HWND icon) {
  RECT rect{};
  GetClientRect(icon, &rect);
  AddTipTool(entry.hwndTip, icon, rect, entry.szText);
}

}  // namespace

void EnablingPass(EngineCall& call) {
  for (StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry) {
    // Only icons present in this dialog are reset; the entries of other dialogs keep their state
    // and texts.
    if (!ControlExists(call.dialog, entry->nCtrlId)) continue;
    entry->bShown = entry->nFlags = 0;
    entry->szText[0] = 0;
    entry->nMessageCount = 0;
  }
  std::vector<Managed> managed;
  // Rules of the managed kind only put their target in the list, so its state gets reset; the
  // change rules decide whether it is disabled or shows an icon.
  for (LONG kind : {kRuleChange, kRuleManaged}) {
    LONG first, count;
    KindRun(kind, &first, &count);
    for (LONG r = first; r < first + count; ++r) {
      const ConstraintRule& rule = RuleAt(r);
      for (BYTE a = 0; a < rule.nActions; ++a) {
        const LONG code = rule.pActions[a].nCode;
        if (code != kActionDisable && code != kActionStopIcon) continue;
        const LONG row = ShownTarget(call, r);
        if (row < 0) continue;
        auto it = std::find_if(managed.begin(), managed.end(), [&](const Managed& m) { return m.row == row; });
        if (it == managed.end()) it = managed.insert(managed.end(), Managed{row});
        if (kind != kRuleChange) continue;
        RuleEvaluation how = BaseEvaluation(call);
        // The last condition is taken as met, so a target stays disabled when only that condition
        // fails. With results 1 and 0 joined by AND, the rule holds here.
        how.leave_out_last = true;
        if (EvaluateRule(rule, IndexAt(r), how) != kRuleHolds || !TargetIsOption(call, r)) continue;
        (code == kActionDisable ? it->disable : it->stop) = true;
      }
    }
  }
  for (const Managed& m : managed) {
    call.rows[m.row].nState = m.disable ? 1 : 0;
    for (StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry)
      if (entry->nCtrlId == call.rows[m.row].nAnchor) entry->bShown = m.stop ? 1 : 0;
  }
  // Emptied for all dialogs, since HintPass only appends.
  for (HintEntry* hint = HintTable(); hint->nDialogId != 0; ++hint) hint->bFilled = hint->nCount = 0;

  LONG first, count;
  KindRun(kRuleChange, &first, &count);
  // A separate loop, because nState must reflect every rule before a window is touched; rules
  // sharing a target then agree on its state.
  for (LONG r = first; r < first + count; ++r) {
    const LONG row = ShownTarget(call, r);
    LONG option, value;
    if (row < 0 || !TargetOption(call, r, row, &option, &value) || !HasAction(RuleAt(r), kActionDisable)) continue;
    const FeatureRecord& target = call.rows[row];
    const bool enable = target.nState == 0;
    if (target.nKind == kFeatureRadio) {
      EnableRadio(call, r, target, enable);
    } else {
      EnableRow(call, target, enable);
    }
  }
}

void MarkPass(EngineCall& call) {
  // Gathers the outcome per row and option over all rules. If one rule holds for a choice and the
  // next fails, the choice stays marked; without this the last rule would win.
  std::map<std::pair<LONG, LONG>, bool> pairs;
  bool emptied = false;
  LONG first, count;
  KindRun(kRuleProhibit, &first, &count);
  const FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
  for (LONG r = first; r < first + count; ++r) {
    const LONG row = GetRuleTargetRow(call.device_only, r);
    LONG option, value;
    if (row < 0 || !TargetOption(call, r, row, &option, &value)) continue;
    // Done once, and only when some prohibition has a target that resolves, so a call without one
    // leaves the tooltips alone.
    if (!emptied) ClearOptionTooltips(), emptied = true;
    RuleEvaluation how = BaseEvaluation(call);
    const RuleOutcome outcome = EvaluateRule(RuleAt(r), IndexAt(r), how);
    // A skipped rule says nothing, so it neither sets nor clears a mark.
    if (outcome == kRuleSkipped) continue;
    bool& holds = pairs[{row, option}];
    holds = holds || outcome == kRuleHolds;
    const FeatureRecord& target = call.rows[row];
    const int choices = ChoiceCount(target.pChoices);
    // Option numbers that are not list positions, such as that of an empty option, have no entry
    // to mark.
    if (option < 0 || option >= choices) continue;
    const_cast<OptionHead*>(ChoiceAt(target.pChoices, option))->nMark = holds ? 1 : 0;
    if (call.feature_index >= 0 || !call.paper_lists || !IndexAt(r).bPaper) continue;
    if (row != numbers.nPaperSize && row != numbers.nOutPaperSize) continue;
    // A paper rule speaks for custom papers as a group, so its outcome goes to every custom entry
    // of the list, not just the one it names.
    for (int i = 0; i < choices; ++i) {
      auto* entry = const_cast<OptionHead*>(ChoiceAt(target.pChoices, i));
      if (IsCustomPaperCode(entry->nValue)) entry->nMark = holds ? 1 : 0;
    }
  }
}

void HintPass(EngineCall& call) {
  LONG first, count;
  KindRun(kRuleHint, &first, &count);
  for (LONG r = first; r < first + count; ++r) {
    const ConstraintRule& rule = RuleAt(r);
    // The dialogs come from the row of the first condition, so a rule without conditions has
    // nowhere to show its hint.
    if (!HasAction(rule, kActionHint) || rule.nConditions == 0) continue;
    if (EvaluateRule(rule, IndexAt(r), BaseEvaluation(call)) != kRuleHolds) continue;
    const LONG row = IndexAt(r).pConditionRows != nullptr ? IndexAt(r).pConditionRows[0] : -1;
    if (row < 0) continue;
    for (int d = 0; d < kFeatureIdSlots && call.rows[row].nDialogs[d] != 0; ++d) {
      for (HintEntry* hint = HintTable(); hint->nDialogId != 0; ++hint) {
        // An entry without a message block is passed over; AllocateHintBlocks must have run for
        // hints to be collected.
        if (hint->nDialogId != call.rows[row].nDialogs[d] || hint->hMessages == nullptr) continue;
        auto* numbers = static_cast<LONG*>(GlobalLock(hint->hMessages));
        if (numbers == nullptr) continue;
        hint->bFilled = 1;
        // Takes the message of each action, not only of the hint action, until the list is full.
        for (BYTE a = 0; a < rule.nActions && hint->nCount < kHintMaxMessages; ++a) {
          const LONG message = rule.pActions[a].nMessage;
          // A message already listed is not added again: 7 offered to a list of 5 and 7 leaves the
          // count at 2.
          if (std::find(numbers, numbers + hint->nCount, message) == numbers + hint->nCount)
            numbers[hint->nCount++] = message;
        }
        GlobalUnlock(hint->hMessages);
      }
    }
  }
}

void StopIconTextPass(EngineCall& call) {
  for (LONG kind : {kRuleChange, kRuleProhibit, kRuleManaged}) {
    LONG first, count;
    KindRun(kind, &first, &count);
    for (LONG r = first; r < first + count; ++r) {
      const ConstraintRule& rule = RuleAt(r);
      for (BYTE a = 0; a < rule.nActions; ++a) {
        if (rule.pActions[a].nCode != kActionStopIcon || kind == kRuleManaged) continue;
        const LONG row = ShownTarget(call, r);
        if (row < 0) continue;
        RuleEvaluation how = BaseEvaluation(call);
        // Matches how the state was set: change rules are judged without their last condition, as
        // in EnablingPass, and prohibitions in full, as in MarkPass.
        how.leave_out_last = kind == kRuleChange;
        if (EvaluateRule(rule, IndexAt(r), how) != kRuleHolds) continue;
        // A change rule explains the icon beside the control, while a prohibition explains the
        // single choice it forbids.
        if (kind == kRuleChange) {
          AddStopIconText(call, call.rows[row].nAnchor, rule.pActions[a].nMessage);
        } else {
          AddOptionTexts(call, r, call.rows[row], rule.pActions[a].nMessage);
        }
      }
    }
  }
}

// Passes no text buffer and a capacity of 0, as this pass is after the marks and not a message.
void BuiltInClosingMarks(EngineCall& call) { BuiltInProhibitions(call, nullptr, 0, false); }

void BuiltInClosingStopIcons(EngineCall& call) { BuiltInStopIcons(call, StopIconTable()); }

void ShowStopIcons(EngineCall& call) {
  for (StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry) {
    HWND icon = GetDlgItem(call.dialog, entry->nCtrlId);
    // The table covers several dialogs, so icons that are not in this one are passed over.
    if (icon == nullptr) continue;
    DrawStopInfoIcon(call.dialog, entry->nCtrlId, nullptr, StopIconTable());
    // Registered only now that the texts are complete; an entry without a tooltip window still
    // gets its icon drawn.
    if (entry->hwndTip != nullptr) RegisterTool(*entry, icon);
  }
}

}  // namespace vx::dproc
