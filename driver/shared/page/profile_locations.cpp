// Look-ups in the model's "Prof_Location" list.
#include <cstring>

#include <vx/device_model.h>

#include <vx/profile_locations.h>

namespace vx {
namespace {

// Translates a location keyword to its value, and a value to its display name, by walking the
// model's list from the first row. Both look-ups stop at the first match, so an earlier row wins
// over a later duplicate.
const OptionHead* FirstRow() {
  const DeviceModel* model = ModuleDeviceModel();
  return model == nullptr || model->pProfLocation == nullptr ? nullptr : &model->pProfLocation->head;
}

}  // namespace

BOOL FindLocationValue(LPCSTR key, LONG* value) {
  // A key with no NUL within the keyword size is refused as too long.
  if (key == nullptr || key[0] == 0 || strnlen(key, kOptionKeywordSize) == kOptionKeywordSize) return FALSE;
  for (const OptionHead* row = FirstRow(); OptionIsRow(row); row = OptionNext(row)) {
    if (std::strncmp(row->szKeyword, key, kOptionKeywordSize) != 0) continue;
    if (value != nullptr) *value = row->nValue;
    return TRUE;
  }
  return FALSE;
}

BOOL GetLocationDisplayName(LONG value, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return FALSE;
  // Emptied before the search, so a value not in the list leaves an empty string even for callers
  // that ignore the result.
  out[0] = 0;
  for (const OptionHead* row = FirstRow(); OptionIsRow(row); row = OptionNext(row)) {
    if (row->nValue != value) continue;
    const auto& display = reinterpret_cast<const OptionWideTextEntry*>(row)->szDisplay;
    // One unit is held back for the NUL: a capacity of 5 takes at most 4 characters.
    DWORD length = 0;
    while (length + 1 < capacity && length < std::size(display) && display[length] != 0) ++length;
    std::memcpy(out, display, length * sizeof(WCHAR));
    out[length] = 0;
    return TRUE;
  }
  return FALSE;
}

}  // namespace vx
