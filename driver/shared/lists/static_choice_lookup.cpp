// Finding a static choice list by feature name.
#include <map>
#include <mutex>
#include <vector>

#include <plat/text.h>
#include <plat/win.h>

#include "static_list_rows.h"

namespace vx {
namespace {

struct WideName {
  WCHAR text[kOptionKeywordSize + 1];
};

// The feature names as the ANSI code page reads them, converted once for each
// code page the process uses, so that a lookup compares instead of converting
// every name. Lists made are kept: the references handed out stay valid.
const std::vector<WideName>& WideNames() {
  static std::mutex lock;
  static std::map<UINT, std::vector<WideName>> by_code_page;
  const UINT code_page = GetACP();
  std::lock_guard hold(lock);
  auto [names, made] = by_code_page.try_emplace(code_page);
  if (made) {
    for (const StaticChoiceList* entry = g_static_choice_lists; entry->name != nullptr; ++entry) {
      WideName& name = names->second.emplace_back(WideName{});
      MultiByteToWideChar(code_page, 0, entry->name, -1, name.text, int(kOptionKeywordSize));
    }
  }
  return names->second;
}

}  // namespace

StaticChoiceList* StaticChoiceLists() { return g_static_choice_lists; }

StaticChoiceList* FindStaticChoiceEntry(LPCWSTR feature) {
  if (feature == nullptr) return nullptr;
  const std::vector<WideName>& names = WideNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (lstrcmpiW(names[i].text, feature) == 0) return &g_static_choice_lists[i];
  return nullptr;
}

OptionEntry* FindStaticChoiceList(LPCWSTR feature) {
  StaticChoiceList* entry = FindStaticChoiceEntry(feature);
  return entry != nullptr ? entry->rows : nullptr;
}

}  // namespace vx
