// The state other dialogs leave for the built-in constraints, and the small
// helpers the built-in constraints share.
#include <cstring>

#include <plat/text.h>
#include <vx/sheet_geometry.h>

#include <vx/device_lists.h>
#include <dproc/module_state.h>
#include <dproc/rule_evaluator.h>

#include "builtin_common.h"
#include "engine_call.h"

namespace vx::dproc {

// Keeps the one state block other dialogs share with the built-in constraints, and supplies the
// lookups those constraints build on. The message helpers read an entry from a module table and
// append it as a line, and the row, block and option helpers walk tables up to their end row. Not
// finding something is a normal result, reported as -1, null or false.
BuiltInState& BuiltInConstraintState() {
  static BuiltInState state;
  return state;
}

void ResetBuiltInConstraintState() { BuiltInConstraintState() = BuiltInState{}; }

// Numbers of 0 or less stand for no message and leave the text empty, which AppendEntry reports as
// false.
void ReadBuiltInMessage(MessageTableId table, LONG message, WCHAR (&out)[kMessageEntryUnits]) {
  out[0] = 0;
  if (message <= 0) return;
  ReadMessageEntry(Module().messageTables[table], DWORD(message), out, kMessageEntryUnits);
}

void AppendLeadIn(MessageTableId table, LPWSTR text, DWORD capacity, bool cut) {
  WCHAR entry[kMessageEntryUnits] = {};
  ReadMessageEntry(Module().messageTables[table], 1, entry, kMessageEntryUnits);
  if (cut) {
    const size_t length = std::char_traits<char16_t>::length(entry);
    // The pair is still two characters here: "Note:\n" is stored as 7 and cut to 5. This has to
    // come before the unescaping, which changes that count.
    entry[length >= 2 ? length - 2 : 0] = 0;
  }
  UnescapeNewlines(entry);
  AppendTextLine(text, capacity, entry);
}

bool AppendEntry(MessageTableId table, LONG message, LPWSTR text, DWORD capacity) {
  WCHAR entry[kMessageEntryUnits];
  ReadBuiltInMessage(table, message, entry);
  if (entry[0] == 0) return false;
  AppendTextLine(text, capacity, entry);
  return true;
}

LONG RowOfControl(const FeatureRecord* rows, LONG control) {
  // An empty feature name ends the rows, and a null table counts as having none.
  for (LONG r = 0; rows != nullptr && rows[r].szFeature[0] != 0; ++r)
    if (rows[r].nControl == control) return r;
  return -1;
}

const LONG* FinishingBlock(const FinisherEntry* list, LONG position, const OEMDEV& settings) {
  const BYTE edge = GetEffectiveBindingEdge(ModuleDeviceModel(), settings.nOrientation, &settings);
  if (edge < kBindingLeft || edge > kBindingTop) return nullptr;
  for (const FinisherEntry* row = list; row != nullptr && OptionIsRow(&row->head); ++row)
    if (row->head.nValue == position) return &row->nPosition[4 * (edge - kBindingLeft)];
  return nullptr;
}

bool DeviceOptionIs(const DevOption* options, LPCSTR option, LPCSTR choice) {
  if (options == nullptr) return false;
  LPCSTR selected = SelectedOptionKeyword(options, ModuleDeviceOptionList(), option);
  // Keywords are compared without regard to case, and an option with nothing selected matches no
  // choice.
  return selected != nullptr && lstrcmpiA(selected, choice) == 0;
}

bool EmfSpoolingBeforeNt6(const BuiltInContext& call) {
  return !call.nt6 && call.connection && call.hosted_by_c && Model().nEMFSpool != 0 && call.options != nullptr &&
         call.options->EMFSpool != 0;
}

OptionHead* FindFeatureOption(LPCWSTR feature, LPCSTR keyword) {
  const FeatureRecord* rows = ModuleFeatureRecords();
  for (LONG r = 0; rows != nullptr && rows[r].szFeature[0] != 0; ++r) {
    if (_wcsnicmp(rows[r].szFeature, feature, kFeatureNameUnits) != 0) continue;
    const int count = ChoiceCount(rows[r].pChoices);
    for (int i = 0; i < count; ++i) {
      const OptionHead* entry = ChoiceAt(rows[r].pChoices, i);
      // A keyword may fill its whole field without a terminator, so it is compared through a copy
      // one byte longer.
      CHAR own[kOptionKeywordSize + 1] = {};
      std::memcpy(own, entry->szKeyword, kOptionKeywordSize);
      // The constness is cast away because callers set marks on the entry found.
      if (lstrcmpiA(own, keyword) == 0) return const_cast<OptionHead*>(entry);
    }
    // The first row with the feature's name decides; later rows are not searched.
    return nullptr;
  }
  return nullptr;
}

bool WantsBuiltInProposals(WORD control) {
  switch (control) {
    case 1078: case 1081: case 1149: case 1208: case 1610: case 2189: case 2190: case 2266: return true;
    case 1000: case 1020: case 1023: case 1025: case 1040: case 1046: case 1296: case 1779:
      // These controls matter only for the finishing positions, which are checked just on models
      // where this field is 0.
      return Model().nBindingEdge4 == 0;
    default: return false;
  }
}

}  // namespace vx::dproc
