// Finding a static choice list by feature name.
#include <plat/text.h>
#include <plat/win.h>

#include "static_list_rows.h"

namespace vx::dproc {

StaticChoiceList* StaticChoiceLists() { return g_static_choice_lists; }

StaticChoiceList* FindStaticChoiceEntry(LPCWSTR feature) {
  if (feature == nullptr) return nullptr;
  for (StaticChoiceList* entry = g_static_choice_lists; entry->name != nullptr; ++entry) {
    WCHAR name[kOptionKeywordSize + 1] = {};
    MultiByteToWideChar(CP_ACP, 0, entry->name, -1, name, int(kOptionKeywordSize));
    if (lstrcmpiW(name, feature) == 0) return entry;
  }
  return nullptr;
}

OptionEntry* FindStaticChoiceList(LPCWSTR feature) {
  StaticChoiceList* entry = FindStaticChoiceEntry(feature);
  return entry != nullptr ? entry->rows : nullptr;
}

}  // namespace vx::dproc
