// Finding a static choice list by feature name.
#include <array>
#include <map>
#include <mutex>
#include <vector>

#include <plat/text.h>
#include <plat/win.h>
#include <vx/folded_key_index.h>

#include "static_list_rows.h"

namespace vx {
namespace {

struct WideName {
  WCHAR text[kOptionKeywordSize + 1];
};

// An ASCII name of at most kOptionKeywordSize characters, zero-padded.
using AsciiKey = std::array<char, kOptionKeywordSize + 1>;

// The key of an ASCII name; false for a name no ASCII name equals (see
// AsciiKeyText), which only the walk over the wide names can match.
bool MakeAsciiKey(LPCWSTR text, AsciiKey& key) {
  key.fill(0);
  return AsciiKeyText(text, key.data(), kOptionKeywordSize) != kNotAsciiKey;
}

// The feature names as the ANSI code page reads them, and the ASCII names
// indexed case-blind, each with its first position: a case-blind comparison
// matches an ASCII feature only with an ASCII name of the same letters, so
// such a lookup is one hash lookup; any other feature is compared with every
// name.
struct Names {
  std::vector<WideName> wide;
  std::vector<AsciiKey> ascii_keys;  // reserved whole before the first: the index views them
  FoldedKeyIndex ascii;

  StaticChoiceList* FindAscii(const AsciiKey& key) const {
    const LONG position = ascii.Find(KeyField(key.data(), key.size()));
    return position != FoldedKeyIndex::kNotFound ? &g_static_choice_lists[position] : nullptr;
  }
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
    Names& n = names->second;
    size_t count = 0;
    while (g_static_choice_lists[count].name != nullptr) ++count;
    n.wide.resize(count);
    n.ascii_keys.reserve(count);
    n.ascii.Reserve(count);
    for (DWORD i = 0; i < count; ++i) {
      MultiByteToWideChar(code_page, 0, g_static_choice_lists[i].name, -1, n.wide[i].text, int(kOptionKeywordSize));
      AsciiKey& key = n.ascii_keys.emplace_back();
      if (MakeAsciiKey(n.wide[i].text, key)) n.ascii.Add(KeyField(key.data(), key.size()), i);
    }
  }
  return names->second;
}

}  // namespace

StaticChoiceList* StaticChoiceLists() { return g_static_choice_lists; }

StaticChoiceList* FindStaticChoiceEntry(LPCWSTR feature) {
  if (feature == nullptr) return nullptr;
  const Names& names = NamesOfCodePage();
  if (AsciiKey key; MakeAsciiKey(feature, key)) return names.FindAscii(key);
  for (size_t i = 0; i < names.wide.size(); ++i)
    if (lstrcmpiW(names.wide[i].text, feature) == 0) return &g_static_choice_lists[i];
  return nullptr;
}

OptionEntry* FindStaticChoiceList(LPCWSTR feature) {
  StaticChoiceList* entry = FindStaticChoiceEntry(feature);
  return entry != nullptr ? entry->rows : nullptr;
}

}  // namespace vx
