// The constraint rules of VORMEX_C.VPD: which settings exclude each other,
// which setting forces another, which controls are disabled and which hints
// a page shows. The file is a fixed header at offset 0 that places four
// arrays (rules, conditions, postfix tokens, actions); the module reads it
// once at attach into the constraint set and keeps it until detach.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/vpd_file.h>

namespace vx::dproc {

inline constexpr DWORD kConstraintNameUnits = 32;

// Rule kinds.
inline constexpr LONG kRuleLeading = 1019;     // only at the front; in no pass
inline constexpr LONG kRuleChange = 1022;      // automatic change
inline constexpr LONG kRuleProhibit = 1023;    // option not allowed
inline constexpr LONG kRuleHint = 1024;        // hint text
inline constexpr LONG kRuleManaged = 1025;     // never evaluated; its control is managed
// Tokens besides condition numbers.
inline constexpr DWORD kTokenAnd = 1003;
inline constexpr DWORD kTokenOr = 1004;
inline constexpr DWORD kTokenEnd = 1017;
// Action codes.
inline constexpr LONG kActionDisable = 1028;
inline constexpr LONG kActionChangeMessage = 1029;
inline constexpr LONG kActionProhibitMessage = 1030;
inline constexpr LONG kActionStopIcon = 1031;
inline constexpr LONG kActionHint = 1032;
// Arrangement limits of a rule.
inline constexpr int kRuleMaxDepth = 20;

#pragma pack(push, 1)

struct ConstraintFileHeader {
  LONG nRules;
  DWORD dwRuleOffset;
  BYTE unread8[4];
  LONG nConditions;
  DWORD dwConditionOffset;
  BYTE unread20[4];
  LONG nTokens;
  DWORD dwTokenOffset;
  BYTE unread32[4];
  LONG nActions;
  DWORD dwActionOffset;
  BYTE unread44[4];
  CHAR szVersionTag[64];   // "Ver_Cst": a version text follows
  CHAR szVersionText[128];
};

// A condition; also the target and result blocks of a rule.
struct ConstraintCondition {
  WCHAR szFeature[kConstraintNameUnits];
  WCHAR szOption[kConstraintNameUnits];
  LONG nOperator;
};

struct ConstraintRuleRecord {
  LONG nKind;
  BYTE nConditions;
  BYTE unread5[7];
  LONG nTokens;
  BYTE unread16[4];
  ConstraintCondition Target;  // target feature and the target control's option
  ConstraintCondition Result;  // its option is the target option
  BYTE nActions;
  BYTE unread285[7];
};

struct ConstraintAction {
  LONG nCode;
  LONG nMessage;
};

#pragma pack(pop)

static_assert(sizeof(ConstraintFileHeader) == 240);
static_assert(offsetof(ConstraintFileHeader, nConditions) == 12 && offsetof(ConstraintFileHeader, nTokens) == 24);
static_assert(offsetof(ConstraintFileHeader, nActions) == 36 && offsetof(ConstraintFileHeader, dwActionOffset) == 40);
static_assert(offsetof(ConstraintFileHeader, szVersionTag) == 48);
static_assert(offsetof(ConstraintFileHeader, szVersionText) == 112);
static_assert(sizeof(ConstraintCondition) == 132 && offsetof(ConstraintCondition, nOperator) == 128);
static_assert(sizeof(ConstraintRuleRecord) == 292);
static_assert(offsetof(ConstraintRuleRecord, nTokens) == 12 && offsetof(ConstraintRuleRecord, Target) == 20);
static_assert(offsetof(ConstraintRuleRecord, Result) == 152 && offsetof(ConstraintRuleRecord, nActions) == 284);
static_assert(sizeof(ConstraintAction) == 8);

// A loaded rule; its pointers lie inside the set's arrays.
struct ConstraintRule {
  LONG nKind;
  BYTE nConditions;
  const ConstraintCondition* pConditions;
  LONG nTokens;
  const DWORD* pTokens;
  ConstraintCondition Target;
  ConstraintCondition Result;
  BYTE nActions;
  const ConstraintAction* pActions;
};

// The constraint set: the header copy, the three arrays as the file holds
// them (as far as they lie inside it) and the rules whose parts all lie
// inside their arrays.
struct ConstraintSet {
  ConstraintFileHeader header;
  ConstraintRule* pRules;
  LONG nRules;                      // rules kept
  ConstraintCondition* pConditions;
  LONG nConditions;
  DWORD* pTokens;
  LONG nTokens;
  ConstraintAction* pActions;
  LONG nActions;
};

ConstraintSet& ModuleConstraints();

// Reads the rules of an open file into `set`, freeing what it held. The
// file's counts, offsets and per-rule counts are not trusted: each array is
// kept as far as it lies inside the file, and the rules only as long as
// each one's conditions, tokens and actions lie inside their arrays.
void LoadConstraintRules(VpdFile* file, ConstraintSet* set);
// An empty set: zero header, one zeroed record in each array, no rules.
void LoadEmptyConstraintRules(ConstraintSet* set);
void FreeConstraintRules(ConstraintSet* set);

// Attach: VORMEX_C.VPD beside the module into the module's set (the empty
// set when it cannot be opened); the header copy goes to `header` too.
void LoadConstraintVpd(HINSTANCE instance, ConstraintFileHeader* header);
// Attach: the version text of the module's set when its tag is "Ver_Cst".
void ReadConstraintFileVersion();
// Detach.
void FreeConstraintTables();

}  // namespace vx::dproc
