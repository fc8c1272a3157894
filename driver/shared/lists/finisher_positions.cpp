// Position values of the staple and hole-punch rows of the device model.
#include <cstring>

#include <vx/colour_lists.h>

namespace vx {
namespace {

// One keyword with its twelve position values. In these tables the values fall into three groups
// of four, and a group is either all zero or starts with 1.
struct PositionRow {
  LPCSTR name;
  LONG values[12];
};

// TwoStaplesCenter is listed with all zeros on purpose of lookup: Find returns a pointer to twelve
// zeros for it, while an unlisted keyword gives null.
const PositionRow kStaplePositions[] = {
    {"OneStapleLeftTop", {0, 0, 0, 0, 1, 110, 4, 110, 0, 0, 0, 0}},
    {"OneStapleRightTop", {1, 111, 3, 111, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"TwoStaplesLeft", {0, 0, 0, 0, 1, 112, 6, 112, 1, 112, 7, 113}},
    {"TwoStaplesRight", {1, 113, 5, 114, 0, 0, 0, 0, 1, 113, 7, 113}},
    {"TwoStaplesTop", {1, 114, 5, 114, 1, 114, 6, 112, 0, 0, 0, 0}},
    {"TwoStaplesCenter", {}},
};

const PositionRow kPunchPositions[] = {
    {"TwoHolesLeft", {0, 0, 0, 0, 1, 112, 5, 121, 1, 112, 6, 124}},
    {"TwoHolesRight", {1, 113, 4, 118, 0, 0, 0, 0, 1, 113, 6, 124}},
    {"TwoHolesTop", {1, 114, 4, 118, 1, 114, 5, 121, 0, 0, 0, 0}},
    {"ThreeHolesLeft", {0, 0, 0, 0, 1, 112, 8, 122, 1, 112, 9, 125}},
    {"ThreeHolesRight", {1, 113, 7, 119, 0, 0, 0, 0, 1, 113, 9, 125}},
    {"ThreeHolesTop", {1, 114, 7, 119, 1, 114, 8, 122, 0, 0, 0, 0}},
    {"FourHolesLeft", {0, 0, 0, 0, 1, 112, 11, 123, 1, 112, 12, 126}},
    {"FourHolesRight", {1, 113, 10, 120, 0, 0, 0, 0, 1, 113, 12, 126}},
    {"FourHolesTop", {1, 114, 10, 120, 1, 114, 11, 123, 0, 0, 0, 0}},
};

template <size_t N>
void Merge(const PositionRow (&table)[N], FinisherEntry* list) {
  // The table drives the merge, so model rows with a keyword that is not in the table keep the
  // positions they had.
  for (const PositionRow& row : table) {
    for (FinisherEntry* entry = list; entry != nullptr && OptionIsRow(&entry->head); ++entry) {
      if (std::strncmp(entry->head.szKeyword, row.name, kOptionKeywordSize) != 0) continue;
      std::memcpy(entry->nPosition, row.values, sizeof(row.values));
      // Stops at the first match; a second model row with the same keyword is left as it was.
      break;
    }
  }
}

template <size_t N>
const LONG* Find(const PositionRow (&table)[N], LPCSTR keyword) {
  for (const PositionRow& row : table)
    if (std::strncmp(row.name, keyword, kOptionKeywordSize) == 0) return row.values;
  return nullptr;
}

}  // namespace

// The result points into the static tables, so the caller must not free it. Null means no keyword
// or an unlisted one.
const LONG* FinisherRuleRow(BOOL punch, LPCSTR keyword) {
  if (keyword == nullptr) return nullptr;
  return punch ? Find(kPunchPositions, keyword) : Find(kStaplePositions, keyword);
}

// Returns TRUE on each path, even for a null model. A nonzero nBindingEdge4 leaves both lists
// untouched.
BOOL MergeFinisherPositions(DeviceModel* model) {
  if (model == nullptr || model->nBindingEdge4) return TRUE;
  Merge(kStaplePositions, model->pStaple);
  Merge(kPunchPositions, model->pHolePunch);
  return TRUE;
}

}  // namespace vx
