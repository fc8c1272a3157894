// One rule against the bound feature rows: conditions, postfix tokens and
// the second try for custom papers.
#include <dproc/rule_evaluator.h>

#include <cstring>

#include <plat/codepage.h>
#include <plat/text.h>
#include <vx/custom_paper.h>
#include <vx/option_entry.h>

namespace vx::dproc {
namespace {

// Decides whether a constraint rule holds by reading each condition's current value through the
// bound feature rows. EvaluateRule has Conditions fill one result per condition, then Combine
// folds those results along the rule's postfix tokens. A condition's text first becomes an option
// number (ResolveOptionNumber), then a value (RuleValueOf), and CompareByOperator sets that
// against the row's value. A rule that fails may get a second try in paper mode, where custom
// paper codes and dimensions are looked up in the page's lists. Evaluation only reads the rows;
// WriteFeatureValue and WriteAppliedValue are the ways to change the settings behind them.
template <typename T>
LONG Load(const void* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return LONG(value);
}
template <typename T>
void Store(void* at, LONG value) {
  // Keeps the low bits only, so -1 stored as a BYTE becomes 0xFF and reads back as -1 through a
  // signed type.
  const T narrow = T(value);
  std::memcpy(at, &narrow, sizeof narrow);
}

// Ignores case and stops at kConstraintNameUnits, so a name that fills its array without a
// terminator is still compared within bounds.
bool SameName(const WCHAR* a, const WCHAR* b) { return _wcsnicmp(a, b, kConstraintNameUnits) == 0; }
bool NameIs(const WCHAR* a, LPCWSTR b) { return _wcsnicmp(a, b, kConstraintNameUnits) == 0; }

bool IsEmpty(const WCHAR (&text)[kConstraintNameUnits]) { return text[0] == 0; }

// The keyword as the lists hold it: ANSI, at most 31 characters.
bool ToKeyword(const WCHAR (&text)[kConstraintNameUnits], CHAR (&out)[kOptionKeywordSize]) {
  // Counted by hand because the text may fill the array with no terminating zero.
  int units = 0;
  while (units < int(kConstraintNameUnits) && text[units] != 0) ++units;
  std::memset(out, 0, sizeof out);
  // Fails for an empty text and for one too long for the buffer, which is refused rather than cut.
  // The byte held back keeps the zero from the memset as terminator.
  return WideCharToMultiByte(CP_ACP, 0, text, units, out, int(sizeof out) - 1, nullptr, nullptr) > 0;
}

bool KeywordIs(const OptionHead& entry, const CHAR* keyword) {
  // The entry's keyword may use its whole array, so the copy is one byte longer to guarantee a
  // terminator for lstrcmpiA.
  CHAR own[kOptionKeywordSize + 1] = {};
  std::memcpy(own, entry.szKeyword, kOptionKeywordSize);
  return lstrcmpiA(own, keyword) == 0;
}

// The entry of a custom paper code in a page paper list, or null.
const PaperListEntry* FindPaper(const void* list, LONG code) {
  const int count = ChoiceCount(list);
  for (int i = 0; i < count; ++i) {
    const OptionHead* entry = ChoiceAt(list, i);
    // The size check makes sure the entry really carries the width and length fields before it is
    // read as a PaperListEntry.
    if (entry->nValue == code && entry->nSize >= LONG(sizeof(PaperListEntry)))
      return reinterpret_cast<const PaperListEntry*>(entry);
  }
  return nullptr;
}

bool ListHolds(const void* list, LONG code) {
  const int count = ChoiceCount(list);
  for (int i = 0; i < count; ++i)
    if (ChoiceAt(list, i)->nValue == code) return true;
  return false;
}

// What one condition gives: 1 holds, 0 not, -1 the rule is skipped.
int Condition(const ConstraintCondition& condition, LONG row_number, const RuleEvaluation& how) {
  // A lenient evaluation turns an unresolvable condition into a plain failure, so the rest of the
  // rule still counts; otherwise the whole rule is skipped.
  const int skip = how.lenient ? 0 : -1;
  if (row_number < 0) return skip;
  const FeatureRecord& row = how.rows[row_number];
  if (row.pValue == nullptr) return 0;  // an unbound feature never matches
  const LONG option = ResolveOptionNumber(row, condition.szOption);
  if (option == kOptionUnresolved) return skip;
  const LONG value = RuleValueOf(row, option, how.default_paper);
  if (value == kValueNoList) return skip;
  if (how.lenient && value == kValueEmpty) return 0;
  return CompareByOperator(ReadFeatureValue(row), value, condition.nOperator) ? 1 : 0;
}

// The same condition in paper mode.
int PaperCondition(const ConstraintCondition& condition, LONG row_number, const RuleEvaluation& how) {
  // Asks whether the row's present value is a custom paper that its own list offers, instead of
  // resolving the option text to a single entry.
  if (row_number >= 0 && IsUserPaperSizeChoice(condition)) {
    const FeatureRecord& row = how.rows[row_number];
    if (row.pValue == nullptr) return 0;
    const LONG code = ReadFeatureValue(row);
    return IsCustomPaperCode(code) && ListHolds(row.pChoices, code) ? 1 : 0;
  }
  if (IsUserPaperDimension(condition)) {
    const bool output = NameIs(condition.szFeature, u"OutUserPaper_Width") ||
                        NameIs(condition.szFeature, u"OutUserPaper_Length");
    const bool width = NameIs(condition.szFeature, u"UserPaper_Width") ||
                       NameIs(condition.szFeature, u"OutUserPaper_Width");
    const LONG paper_row = output ? how.out_paper_row : how.paper_row;
    // In these dimension tests a missing paper row, a paper that is not custom, or an unknown size
    // fails the condition; none of them skips the rule.
    if (paper_row < 0 || how.rows[paper_row].pValue == nullptr) return 0;
    const LONG code = ReadFeatureValue(how.rows[paper_row]);
    if (!IsCustomPaperCode(code)) return 0;
    const PaperListEntry* paper = FindPaper(how.rows[paper_row].pChoices, code);
    const LONG size = paper == nullptr ? 0 : (width ? paper->nWidth : paper->nLength);
    const LONG value = ReadEditNumber(condition.szOption);
    // Size 0 stands for a paper not found in the list, and an unresolved value for a text such as
    // "12.5".
    if (size == 0 || value == kOptionUnresolved) return 0;
    return CompareByOperator(size, value, condition.nOperator) ? 1 : 0;
  }
  return Condition(condition, row_number, how);
}

// The postfix combination; a malformed expression does not hold.
bool Combine(const ConstraintRule& rule, const int* results) {
  if (rule.pTokens == nullptr) return false;
  // With results 1, 0, 1 the tokens 0, 1, AND, 2, OR, end push true and false, reduce them to
  // false, push true and reduce to true, so the rule holds.
  bool stack[kRuleMaxDepth];
  int depth = 0;
  for (LONG t = 0; t < rule.nTokens; ++t) {
    const DWORD token = rule.pTokens[t];
    if (token == kTokenEnd) return depth > 0 && stack[depth - 1];
    if (token == kTokenAnd || token == kTokenOr) {
      if (depth < 2) return false;
      const bool b = stack[--depth];
      stack[depth - 1] = token == kTokenAnd ? (stack[depth - 1] && b) : (stack[depth - 1] || b);
      continue;
    }
    // Rejects a token that names no condition of the rule, and a push that would overrun the
    // stack.
    if (token >= rule.nConditions || depth == kRuleMaxDepth) return false;
    stack[depth++] = results[token] == 1;
  }
  // The tokens ran out without an end token, which counts as malformed even if the stack holds a
  // result.
  return false;
}

// Compares names rather than row numbers, so a change in one row also brings in rules whose
// conditions name the same feature through another row.
bool FocusedOnChange(const ConstraintRule& rule, const RuleEvaluation& how) {
  if (how.changed_feature == kNoChangedFeature || how.changed_feature < 0) return false;
  const WCHAR* changed = how.rows[how.changed_feature].szFeature;
  for (BYTE i = 0; i < rule.nConditions; ++i)
    if (SameName(rule.pConditions[i].szFeature, changed)) return true;
  return false;
}

// Every condition's result; false when one skips the rule.
bool Conditions(const ConstraintRule& rule, const RuleFeatureEntry& index, const RuleEvaluation& how, bool paper,
                int* results) {
  // The last condition can be taken as met so that the others alone decide: with two conditions
  // joined by AND, only the first matters. This applies only when the rule's target names an
  // option.
  const int last = how.leave_out_last && !IsEmpty(rule.Target.szOption) ? rule.nConditions - 1 : -1;
  for (int i = 0; i < rule.nConditions; ++i) {
    if (i == last) {
      results[i] = 1;
      continue;
    }
    // A condition without an index entry gets row -1, which Condition treats as unresolvable.
    const LONG row = i < index.nConditions && index.pConditionRows != nullptr ? index.pConditionRows[i] : -1;
    results[i] = paper ? PaperCondition(rule.pConditions[i], row, how) : Condition(rule.pConditions[i], row, how);
    // One skipped condition drops the whole rule at once, even where an OR could have made it hold
    // without it.
    if (results[i] < 0) return false;
  }
  return true;
}

}  // namespace

LONG ReadFeatureValue(const FeatureRecord& row) {
  if (row.pValue == nullptr) return 0;
  // These are type codes, not byte counts. Bytes FF FF give -1 under code 5 but 65535 under code
  // 6.
  switch (row.nWidth) {
    case 1: case 2: case 3: case 7: case 8: case 10: return Load<LONG>(row.pValue);
    case 4: return Load<BYTE>(row.pValue);
    case 5: return Load<SHORT>(row.pValue);
    case 6: return Load<WORD>(row.pValue);
    case 9: return Load<signed char>(row.pValue);
    default: return 0;
  }
}

void WriteFeatureValue(const FeatureRecord& row, LONG value) {
  if (row.pValue == nullptr) return;
  // Signed and unsigned codes share a store because the low bits are the same; only reading has to
  // tell them apart.
  switch (row.nWidth) {
    case 1: case 2: case 3: case 7: case 8: Store<LONG>(row.pValue, value); break;
    case 4: case 9: Store<BYTE>(row.pValue, value); break;
    case 5: case 6: Store<WORD>(row.pValue, value); break;
    default: break;  // code 10 is set by its page only
  }
}

int ChoiceCount(const void* list) {
  if (list == nullptr) return 0;
  int count = 0;
  const BYTE* at = static_cast<const BYTE*>(list);
  for (;;) {
    const OptionHead* entry = reinterpret_cast<const OptionHead*>(at);
    // The size test also ends the walk at an entry with size 0, which would otherwise never
    // advance.
    if (entry->szKeyword[0] == 0 || entry->nSize < LONG(sizeof(OptionHead))) return count;
    ++count;
    at += entry->nSize;
  }
}

// Steps by the first entry's size, so all entries of a list must be equally large. The list must
// not be null and the index must lie below ChoiceCount.
const OptionHead* ChoiceAt(const void* list, int index) {
  const OptionHead* first = static_cast<const OptionHead*>(list);
  return reinterpret_cast<const OptionHead*>(static_cast<const BYTE*>(list) + size_t(first->nSize) * size_t(index));
}

// Reads up to the first character that is not a digit: "-12" gives -12, "12mm" gives 12 and a text
// without digits gives 0.
LONG ReadEditNumber(const WCHAR (&text)[kConstraintNameUnits]) {
  int i = text[0] == u'-' ? 1 : 0;
  DWORD value = 0;
  for (; i < int(kConstraintNameUnits) && text[i] != 0; ++i) {
    if (text[i] == u'.') return kOptionUnresolved;  // "12.5" has no value here
    if (text[i] < u'0' || text[i] > u'9') break;
    value = value * 10 + DWORD(text[i] - u'0');
  }
  return text[0] == u'-' ? LONG(0u - value) : LONG(value);
}

LONG ResolveOptionNumber(const FeatureRecord& row, const WCHAR (&text)[kConstraintNameUnits]) {
  // The order matters: an empty text is settled before an edit row could read it as 0, and
  // "DefaultPaper" before the keyword search, so it needs no list.
  if (IsEmpty(text)) return kOptionEmpty;
  if (row.nKind == kFeatureEdit) return ReadEditNumber(text);
  if (NameIs(text, u"DefaultPaper")) return kOptionDefaultPaper;
  CHAR keyword[kOptionKeywordSize];
  if (row.pChoices == nullptr || !ToKeyword(text, keyword)) return kOptionUnresolved;
  const int count = ChoiceCount(row.pChoices);
  const BYTE* at = static_cast<const BYTE*>(row.pChoices);
  for (int i = 0; i < count; ++i) {
    const OptionHead* entry = reinterpret_cast<const OptionHead*>(at);
    if (KeywordIs(*entry, keyword)) return i;
    at += entry->nSize;
  }
  return kOptionUnresolved;
}

// Takes the number ResolveOptionNumber returned. Callers must filter out kOptionUnresolved first,
// since any number not handled here is used as a list index.
LONG RuleValueOf(const FeatureRecord& row, LONG option, LONG default_paper) {
  if (row.nKind == kFeatureEdit) return option;
  if (option == kOptionEmpty) return kValueEmpty;
  if (option == kOptionDefaultPaper) return default_paper;
  if (row.pChoices == nullptr) return kValueNoList;
  return ChoiceAt(row.pChoices, option)->nValue;
}

// 512 to 522 count, as does any code with bit 0x1000, such as 0x1005; 256 and 523 do not.
BOOL IsCustomPaperCode(LONG code) { return (code >= 512 && code <= 522) || (code & 0x1000) != 0; }

BOOL CompareByOperator(LONG current, LONG value, LONG op) {
  switch (op) {
    case 1005: return current == value;
    case 1006: return current != value;
    case 1009: return current < value;
    case 1010: return current > value;
    case 1011: case 1012: return current <= value;
    case 1013: case 1014: return current >= value;
    // An unknown operator makes the condition fail, not the rule skip.
    default: return FALSE;
  }
}

RuleOutcome EvaluateRule(const ConstraintRule& rule, const RuleFeatureEntry& index, const RuleEvaluation& how) {
  if (how.rows == nullptr || (rule.nConditions > 0 && rule.pConditions == nullptr)) return kRuleSkipped;
  if (how.focus && !FocusedOnChange(rule, how)) return kRuleSkipped;
  int results[256];
  if (!Conditions(rule, index, how, false, results)) return kRuleSkipped;
  if (Combine(rule, results)) return kRuleHolds;
  // The paper try is only for rules indexed as paper rules, outside a device option call, and with
  // the page's lists on the rows. A rule skipped in the first try never gets here.
  if (!index.bPaper || how.feature_index >= 0 || !how.paper_lists) return kRuleFails;
  if (!Conditions(rule, index, how, true, results)) return kRuleSkipped;
  return Combine(rule, results) ? kRuleHolds : kRuleFails;
}

// ---- Colour balance copies ----------------------------------------------------------

BOOL IsColourBalanceFeature(const FeatureRecord& row) {
  return NameIs(row.szFeature, u"ColAdj_Cyan") || NameIs(row.szFeature, u"ColAdj_Magenta") ||
         NameIs(row.szFeature, u"ColAdj_Yellow") || NameIs(row.szFeature, u"ColAdj_Black");
}

namespace {
// The copies lie 11 and 22 bytes on only when the value is the one for all
// objects; under per-object adjustment those bytes are other settings.
bool HasCopies(const FeatureRecord& row, const OEMDEV* settings) {
  return row.pValue != nullptr && IsColourBalanceFeature(row) && settings != nullptr &&
         settings->ColorAdjustMFP.nMatchSettings != 1;
}
}  // namespace

LONG ReadProposalValue(const FeatureRecord& row, const OEMDEV* settings) {
  const LONG value = ReadFeatureValue(row);
  if (!HasCopies(row, settings)) return value;
  const BYTE* at = static_cast<const BYTE*>(row.pValue);
  // Gives 255 when the three bytes differ, a number no signed byte can equal: 3 with copies 3 and
  // 5 reads as 255, while 3, 3, 3 reads as 3.
  return Load<signed char>(at + 11) != value || Load<signed char>(at + 22) != value ? 255 : value;
}

void WriteAppliedValue(const FeatureRecord& row, LONG value, const OEMDEV* settings) {
  // The value and both copies are written together; otherwise ReadProposalValue would go on
  // reporting 255 after the change.
  WriteFeatureValue(row, value);
  if (!HasCopies(row, settings)) return;
  BYTE* at = static_cast<BYTE*>(row.pValue);
  Store<BYTE>(at + 11, value);
  Store<BYTE>(at + 22, value);
}

}  // namespace vx::dproc
