// Finding a static choice list by feature name.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <plat/text.h>
#include <plat/win.h>

#include "static_list_rows.h"

namespace vx {
namespace {

struct WideName {
  WCHAR text[kOptionKeywordSize + 1];
};

// An ASCII name with its letters in lower case, or nullopt for any other.
std::optional<std::u16string> AsciiKey(LPCWSTR text) {
  std::u16string key;
  for (; *text; ++text) {
    if (*text >= 0x80) return std::nullopt;
    key.push_back(*text >= u'A' && *text <= u'Z' ? char16_t(*text + 32) : *text);
  }
  return key;
}

// The feature names as the ANSI code page reads them, and the first of each
// ASCII name by its lower-case form: a case-blind comparison matches an
// ASCII feature only with an ASCII name of the same letters, so such a lookup
// is one hash lookup; any other feature is compared with every name.
struct Names {
  std::vector<WideName> wide;
  std::unordered_map<std::u16string, size_t> ascii;
};

// Converted once for each code page the process uses. Lists made are kept:
// the references handed out stay valid.
const Names& NamesOfCodePage() {
  static std::mutex lock;
  static std::map<UINT, Names> by_code_page;
  const UINT code_page = GetACP();
  std::lock_guard hold(lock);
  auto [names, made] = by_code_page.try_emplace(code_page);
  if (made) {
    for (const StaticChoiceList* entry = g_static_choice_lists; entry->name != nullptr; ++entry) {
      WideName& name = names->second.wide.emplace_back(WideName{});
      MultiByteToWideChar(code_page, 0, entry->name, -1, name.text, int(kOptionKeywordSize));
      if (auto key = AsciiKey(name.text)) names->second.ascii.try_emplace(*key, names->second.wide.size() - 1);
    }
  }
  return names->second;
}

}  // namespace

StaticChoiceList* StaticChoiceLists() { return g_static_choice_lists; }

StaticChoiceList* FindStaticChoiceEntry(LPCWSTR feature) {
  if (feature == nullptr) return nullptr;
  const Names& names = NamesOfCodePage();
  if (const auto key = AsciiKey(feature)) {
    const auto found = names.ascii.find(*key);
    return found == names.ascii.end() ? nullptr : &g_static_choice_lists[found->second];
  }
  for (size_t i = 0; i < names.wide.size(); ++i)
    if (lstrcmpiW(names.wide[i].text, feature) == 0) return &g_static_choice_lists[i];
  return nullptr;
}

OptionEntry* FindStaticChoiceList(LPCWSTR feature) {
  StaticChoiceList* entry = FindStaticChoiceEntry(feature);
  return entry != nullptr ? entry->rows : nullptr;
}

}  // namespace vx
