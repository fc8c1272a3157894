// Reading VORMEX_C.VPD into the constraint set, and releasing it.
#include <cstring>
#include <new>

#include <plat/kernel.h>
#include <vx/vpd_reader.h>
#include <vx/vpd_version.h>

#include <dproc/constraint_rules.h>
#include <dproc/device_vpd.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// How many whole records of `size` bytes the file holds from `offset` on, at
// most `count`; a negative count holds none.
LONG RecordsInFile(VpdFile* file, LONG count, DWORD offset, DWORD size) {
  return LONG(VpdFittingCount(file, offset, count, size));
}

// A zeroed block of `count` records (at least one) filled from the file.
template <typename T>
T* ReadArray(VpdFile* file, LONG count, DWORD offset) {
  // The parentheses zero the records. At least one is made, so callers can point at the first even
  // when the count is 0.
  T* block = new (std::nothrow) T[count > 0 ? count : 1]();
  // A failed read gives zeroed records, not null, and drops whatever arrived before the error.
  // Null means only that memory ran out.
  if (block != nullptr && count > 0 && VpdRead(file, block, DWORD(count) * sizeof(T), offset) == kVpdReadError)
    std::memset(static_cast<void*>(block), 0, DWORD(count) * sizeof(T));
  return block;
}

// Does [used, used + n) lie inside an array of `total` records?
bool Fits(LONG used, LONG n, LONG total) { return n >= 0 && used <= total && n <= total - used; }

// Makes the rules from the file records while each one's parts fit.
void MakeRules(const ConstraintRuleRecord* records, LONG count, ConstraintSet* set) {
  // The records store counts, not positions, so each rule's parts start where the previous rule's
  // end. With 2 and then 3 conditions, rule 0 has conditions 0 and 1, and rule 1 has 2 to 4.
  LONG conditions = 0, tokens = 0, actions = 0;
  for (LONG i = 0; i < count; ++i) {
    const ConstraintRuleRecord& record = records[i];
    // Stops instead of skipping, because later start positions depend on this record's counts.
    // With 4 conditions in all and 2 used, a rule that wants 3 ends the set.
    if (!Fits(conditions, record.nConditions, set->nConditions) || !Fits(tokens, record.nTokens, set->nTokens) ||
        !Fits(actions, record.nActions, set->nActions))
      break;
    ConstraintRule& rule = set->pRules[i];
    rule.nKind = record.nKind;
    rule.nConditions = record.nConditions;
    // The rules point into the arrays of the set and own nothing, so they are valid only as long
    // as those arrays.
    rule.pConditions = set->pConditions + conditions;
    rule.nTokens = record.nTokens;
    rule.pTokens = set->pTokens + tokens;
    rule.Target = record.Target;
    rule.Result = record.Result;
    rule.nActions = record.nActions;
    rule.pActions = set->pActions + actions;
    conditions += record.nConditions;
    tokens += record.nTokens;
    actions += record.nActions;
    // Counts only completed rules, so a loop up to nRules meets no half-filled one.
    set->nRules = i + 1;
  }
}

bool ArraysAllocated(const ConstraintSet& set) {
  return set.pRules != nullptr && set.pConditions != nullptr && set.pTokens != nullptr && set.pActions != nullptr;
}

}  // namespace

ConstraintSet& ModuleConstraints() {
  static ConstraintSet set{};
  return set;
}

// Clears the pointers, counts and header along with the arrays, so a second call finds only nulls
// to delete. A caller who still needs the header must copy it first.
void FreeConstraintRules(ConstraintSet* set) {
  delete[] set->pRules;
  delete[] set->pConditions;
  delete[] set->pTokens;
  delete[] set->pActions;
  *set = ConstraintSet{};
}

// Leaves a set with nRules 0 but one zeroed rule that points at one zeroed record of each sort, so
// reading the first rule finds zeros instead of null.
void LoadEmptyConstraintRules(ConstraintSet* set) {
  FreeConstraintRules(set);
  set->pRules = new (std::nothrow) ConstraintRule[1]();
  set->pConditions = new (std::nothrow) ConstraintCondition[1]();
  set->pTokens = new (std::nothrow) DWORD[1]();
  set->pActions = new (std::nothrow) ConstraintAction[1]();
  // If one array is missing, all are released, and the set ends with null pointers and zero
  // counts.
  if (!ArraysAllocated(*set)) return FreeConstraintRules(set);
  set->pRules->pConditions = set->pConditions;
  set->pRules->pTokens = set->pTokens;
  set->pRules->pActions = set->pActions;
}

void LoadConstraintRules(VpdFile* file, ConstraintSet* set) {
  // The empty set goes in first, so each early return below leaves that and not the rules of an
  // earlier load.
  LoadEmptyConstraintRules(set);
  if (file == nullptr || VpdRead(file, &set->header, sizeof(set->header), 0) == kVpdReadError) {
    // Wipes what a failed read may have left in the header.
    set->header = ConstraintFileHeader{};
    return;
  }
  const ConstraintFileHeader& header = set->header;
  // The counts in the header are cut down to what the file can hold. Rules are measured by their
  // file record, which differs from ConstraintRule in having no pointers.
  const LONG rules = RecordsInFile(file, header.nRules, header.dwRuleOffset, sizeof(ConstraintRuleRecord));
  const LONG conditions = RecordsInFile(file, header.nConditions, header.dwConditionOffset, sizeof(ConstraintCondition));
  const LONG tokens = RecordsInFile(file, header.nTokens, header.dwTokenOffset, sizeof(DWORD));
  const LONG actions = RecordsInFile(file, header.nActions, header.dwActionOffset, sizeof(ConstraintAction));
  auto* records = ReadArray<ConstraintRuleRecord>(file, rules, header.dwRuleOffset);
  auto* new_conditions = ReadArray<ConstraintCondition>(file, conditions, header.dwConditionOffset);
  auto* new_tokens = ReadArray<DWORD>(file, tokens, header.dwTokenOffset);
  auto* new_actions = ReadArray<ConstraintAction>(file, actions, header.dwActionOffset);
  // All five blocks are requested before the one test below; deleting those that came back null
  // does nothing.
  auto* new_rules = new (std::nothrow) ConstraintRule[rules > 0 ? rules : 1]();
  if (records == nullptr || new_conditions == nullptr || new_tokens == nullptr || new_actions == nullptr ||
      new_rules == nullptr) {
    // No memory: the empty set stands, with the header for its version.
    delete[] records;
    delete[] new_conditions;
    delete[] new_tokens;
    delete[] new_actions;
    delete[] new_rules;
    return;
  }
  // FreeConstraintRules resets the whole set, including what `header` refers to, so the header is
  // saved here and the offsets are not used again afterwards.
  const ConstraintFileHeader kept = set->header;
  FreeConstraintRules(set);
  set->header = kept;
  set->pRules = new_rules;
  set->pConditions = new_conditions;
  set->nConditions = conditions;
  set->pTokens = new_tokens;
  set->nTokens = tokens;
  set->pActions = new_actions;
  set->nActions = actions;
  // Rule 0 gets its pointers even if MakeRules completes no rule, as in the empty set. The totals
  // above must also be set by now, because MakeRules checks against them.
  set->pRules->pConditions = new_conditions;
  set->pRules->pTokens = new_tokens;
  set->pRules->pActions = new_actions;
  MakeRules(records, rules, set);
  delete[] records;
}

void LoadConstraintVpd(HINSTANCE instance, ConstraintFileHeader* header) {
  ConstraintSet& set = ModuleConstraints();
  WCHAR path[MAX_PATH];
  VpdFile* file = VpdDataFilePath(instance, u"VORMEX_C.VPD", path, MAX_PATH) ? VpdOpen(path) : nullptr;
  if (file != nullptr) {
    LoadConstraintRules(file, &set);
    VpdClose(file);
  } else {
    // Without a file the rules of an earlier load are replaced by the empty set, and the header
    // handed back is zeroed.
    LoadEmptyConstraintRules(&set);
  }
  if (header != nullptr) *header = set.header;
  TraceStep("LoadConstraintVpd");
}

void ReadConstraintFileVersion() {
  const ConstraintFileHeader& header = ModuleConstraints().header;
  // The header fields come straight from the file and may fill their arrays without a terminator.
  // The copies get one in their last byte, at the cost of a character if the field was full.
  CHAR tag[sizeof(header.szVersionTag)];
  CHAR text[sizeof(header.szVersionText)];
  std::memcpy(tag, header.szVersionTag, sizeof(tag));
  std::memcpy(text, header.szVersionText, sizeof(text));
  tag[sizeof(tag) - 1] = 0;
  text[sizeof(text) - 1] = 0;
  SetConstraintFileVersion(tag, text);
  TraceStep("ReadConstraintFileVersion");
}

void FreeConstraintTables() {
  // References obtained from RuleAt and pointers held in the rules end here.
  FreeConstraintRules(&ModuleConstraints());
  TraceStep("FreeConstraintTables");
}

}  // namespace vx::dproc
