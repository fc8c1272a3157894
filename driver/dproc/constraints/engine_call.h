// The working state of one DoConstraints call, shared by its passes.
#pragma once

#include <vector>

#include <plat/win.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>
#include <vx/sheet_state.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <vx/page_context.h>
#include <dproc/rule_evaluator.h>

namespace vx::dproc {

inline constexpr DWORD kEngineTextUnits = 1024;
inline constexpr LONG kPageFlagEngineWroteEdit = 0x80;  // page flags bit 7

struct EngineCall : BuiltInContext {
  HWND tooltip = nullptr;
  LONG feature_index = -1;
  bool change = false;
  bool device_only = false;
  bool display_messages = false;
  bool paper_lists = false;
  LONG changed_feature = kNoChangedFeature;
  // Per call.
  std::vector<BYTE> proposed;  // per rule
  std::vector<LONG> prohibit_messages, change_messages;
  WCHAR prohibit_text[kEngineTextUnits] = {};
  WCHAR change_text[kEngineTextUnits] = {};
  BuiltInChanges builtin_changes;
};

// The facts of the printer behind `printer`: administration, raw-only,
// connection, and the system's generation.
void TakePrinterFacts(EngineCall& call, HANDLE printer);
// An evaluation with the call's rows and paper facts.
RuleEvaluation BaseEvaluation(const EngineCall& call);
const ConstraintRule& RuleAt(LONG rule);
const RuleFeatureEntry& IndexAt(LONG rule);
// The run of a kind: first rule and count.
void KindRun(LONG kind, LONG* first, LONG* count);
bool ControlExists(HWND dialog, LONG control);
// The option number and value of the rule's target option for its target row;
// false when it does not resolve.
bool TargetOption(const EngineCall& call, LONG rule, LONG row, LONG* option, LONG* value);
// Paper features compare all custom codes (and 256) alike.
bool SameTargetValue(const EngineCall& call, LONG row, LONG current, LONG value);
// A message of a table appended to `text`, the lead-in first when `lead_in`.
void AppendMessage(MessageTableId table, LONG message, bool lead_in, LPWSTR text, DWORD capacity);
LPCWSTR DeviceOptionName(LONG index, WCHAR (&out)[kFeatureNameUnits]);

// The passes, in call order.
LONG ProhibitionPass(EngineCall& call);                         // 101 or 0
bool ProposalPass(EngineCall& call);                            // true: ask
void ApplyingPass(EngineCall& call);
void EnablingPass(EngineCall& call);
void MarkPass(EngineCall& call);
void HintPass(EngineCall& call);
void StopIconTextPass(EngineCall& call);
void BuiltInClosingMarks(EngineCall& call);
void BuiltInClosingStopIcons(EngineCall& call);
void ShowStopIcons(EngineCall& call);

}  // namespace vx::dproc
