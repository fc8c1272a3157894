// The option tooltip list.
#include <new>

#include <dproc/option_tooltips.h>

namespace vx::dproc {
namespace {

// Keeps a linked list of heap-allocated tooltip texts, looked up by control id and option value.
// Entries join at the tail and are searched from the head, so of two with the same pair the
// earlier one is found. A pointer from the lookup stays valid only until the list is cleared.
OptionTooltip* g_first = nullptr;

}  // namespace

BOOL AppendOptionTooltip(LONG control, LONG value, LPCWSTR text) {
  auto* entry = new (std::nothrow) OptionTooltip{control, value, {}, nullptr};
  if (entry == nullptr) return FALSE;
  // Stops one unit short of the array, which the initialiser zeroed, so a long text is cut but
  // still terminated; a null text leaves it empty.
  for (DWORD i = 0; text != nullptr && i + 1 < kOptionTooltipUnits && text[i] != 0; ++i) entry->szText[i] = text[i];
  OptionTooltip** end = &g_first;
  while (*end != nullptr) end = &(*end)->pNext;
  *end = entry;
  return TRUE;
}

OptionTooltip* FindOptionTooltip(LONG control, LONG value) {
  for (OptionTooltip* entry = g_first; entry != nullptr; entry = entry->pNext)
    if (entry->nCtrlId == control && entry->nValue == value) return entry;
  return nullptr;
}

void ClearOptionTooltips() {
  while (g_first != nullptr) {
    OptionTooltip* next = g_first->pNext;
    delete g_first;
    g_first = next;
  }
}

}  // namespace vx::dproc
