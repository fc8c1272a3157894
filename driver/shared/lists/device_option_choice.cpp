// The current choice of a device option: entry i of the DevOption's choices
// belongs to the option at position i of the device option list.
#include <cstring>

#include <vx/vpd_reader.h>

#include <vx/device_lists.h>

namespace vx {
namespace {

// Connects the choices stored in a DevOption with the option list purely by position: Option[i] is
// a row number within the pValues of list row i. A DevOption therefore makes sense only with a
// list in the same order. Testing and selecting a choice share ForEachMatch, which compares keys
// exactly, while FindDeviceOption ignores case and leads SelectedOptionKeyword to the stored
// choice.
constexpr DWORD kChoiceSlots = sizeof(DevOption::Option) / sizeof(DevOption::Option[0]);

// The length limit keeps the comparison inside the array even when a key fills it without a
// terminator.
bool KeyIs(const CHAR (&key)[kOptionKeywordSize], LPCSTR text) {
  return std::strncmp(key, text, kOptionKeywordSize) == 0;
}

// Calls visit(position of the option, position of the choice) for every
// option row `option` and every choice row `choice` of it.
template <typename Visit>
void ForEachMatch(const DeviceOptionRow* list, LPCSTR option, LPCSTR choice, Visit visit) {
  if (list == nullptr || option == nullptr || choice == nullptr) return;
  // The slot limit matters because the visitors use `i` as an index into Option.
  for (DWORD i = 0; i < kChoiceSlots && list[i].szKeyword[0] != 0; ++i) {
    if (!KeyIs(list[i].szKeyword, option) || list[i].pValues == nullptr) continue;
    const OptionEntry* values = list[i].pValues;
    for (DWORD row = 0; values[row].head.szKeyword[0] != 0; ++row) {
      if (KeyIs(values[row].head.szKeyword, choice)) visit(i, row);
    }
  }
}

}  // namespace

BOOL IsDeviceOptionValueSelected(const DevOption* devoption, const DeviceOptionRow* list, LPCSTR option,
                                 LPCSTR choice) {
  if (devoption == nullptr) return FALSE;
  BOOL selected = FALSE;
  ForEachMatch(list, option, choice, [&](DWORD i, DWORD row) {
    if (devoption->Option[i] == row) selected = TRUE;
  });
  return selected;
}

BOOL SelectDeviceOptionValue(DevOption* devoption, LPCSTR option, LPCSTR choice) {
  if (devoption == nullptr) return FALSE;
  BOOL found = FALSE;
  ForEachMatch(ModuleDeviceOptionList(), option, choice, [&](DWORD i, DWORD row) {
    // Every match is visited, so if a keyword occurs twice among the values, the later row is the
    // one that stays selected.
    devoption->Option[i] = row;
    found = TRUE;
  });
  return found;
}

// There is no slot limit here, so the result can lie beyond the Option array;
// SelectedOptionKeywordAt turns such a position down.
LONG FindDeviceOption(const DeviceOptionRow* list, LPCSTR option) {
  if (list == nullptr || option == nullptr) return -1;
  for (DWORD i = 0; list[i].szKeyword[0] != 0; ++i) {
    if (VpdKeyEquals(list[i].szKeyword, option)) return LONG(i);
  }
  return -1;
}

// The position is checked against the slots but not against the end of the list, so the caller
// must pass one that lies within it. The returned text belongs to the list and is valid only as
// long as the list is.
LPCSTR SelectedOptionKeywordAt(const DevOption* devoption, const DeviceOptionRow* list, DWORD position) {
  if (devoption == nullptr || list == nullptr || position >= kChoiceSlots || list[position].pValues == nullptr) {
    return nullptr;
  }
  const DWORD choice = devoption->Option[position];
  // Walking to the row instead of indexing it guards against a stored choice the list lacks: with
  // three values a choice of 3 reaches the end row and gives nullptr.
  for (DWORD v = 0; list[position].pValues[v].head.szKeyword[0] != 0; ++v)
    if (v == choice) return list[position].pValues[v].head.szKeyword;
  return nullptr;
}

LPCSTR SelectedOptionKeyword(const DevOption* devoption, const DeviceOptionRow* list, LPCSTR option) {
  const LONG position = FindDeviceOption(list, option);
  return position < 0 ? nullptr : SelectedOptionKeywordAt(devoption, list, DWORD(position));
}

}  // namespace vx
