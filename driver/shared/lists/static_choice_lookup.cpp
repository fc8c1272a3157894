// Finding a static choice list by feature name.
#include <algorithm>
#include <array>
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

// An ASCII name of at most kOptionKeywordSize characters with its letters in
// lower case, zero-padded.
using AsciiKey = std::array<char, kOptionKeywordSize + 1>;

enum class KeyKind { kAscii, kTooLong, kOther };

// The key of an ASCII text; kOther for a text with any other character,
// kTooLong for an ASCII text longer than any name.
KeyKind MakeAsciiKey(LPCWSTR text, AsciiKey& key) {
  key.fill(0);
  size_t length = 0;
  for (; *text; ++text, ++length) {
    if (*text >= 0x80) return KeyKind::kOther;
    if (length < kOptionKeywordSize) key[length] = char(*text >= u'A' && *text <= u'Z' ? *text + 32 : *text);
  }
  return length <= kOptionKeywordSize ? KeyKind::kAscii : KeyKind::kTooLong;
}

// The feature names as the ANSI code page reads them, and the ASCII names by
// their lower-case form, sorted, each with its first position: a case-blind
// comparison matches an ASCII feature only with an ASCII name of the same
// letters, so such a lookup is one binary search; any other feature is
// compared with every name.
struct Names {
  struct Ascii {
    AsciiKey key;
    size_t position;
    bool operator<(const Ascii& other) const {
      return key != other.key ? key < other.key : position < other.position;
    }
  };
  std::vector<WideName> wide;
  std::vector<Ascii> ascii;

  StaticChoiceList* FindAscii(const AsciiKey& key) const {
    const auto it = std::lower_bound(ascii.begin(), ascii.end(), Ascii{key, 0});
    return it != ascii.end() && it->key == key ? &g_static_choice_lists[it->position] : nullptr;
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
    for (const StaticChoiceList* entry = g_static_choice_lists; entry->name != nullptr; ++entry) {
      WideName& name = names->second.wide.emplace_back(WideName{});
      MultiByteToWideChar(code_page, 0, entry->name, -1, name.text, int(kOptionKeywordSize));
      AsciiKey key;
      if (MakeAsciiKey(name.text, key) == KeyKind::kAscii)
        names->second.ascii.push_back({key, names->second.wide.size() - 1});
    }
    std::sort(names->second.ascii.begin(), names->second.ascii.end());
  }
  return names->second;
}

}  // namespace

StaticChoiceList* StaticChoiceLists() { return g_static_choice_lists; }

StaticChoiceList* FindStaticChoiceEntry(LPCWSTR feature) {
  if (feature == nullptr) return nullptr;
  const Names& names = NamesOfCodePage();
  AsciiKey key;
  switch (MakeAsciiKey(feature, key)) {
    case KeyKind::kAscii: return names.FindAscii(key);
    case KeyKind::kTooLong: return nullptr;
    case KeyKind::kOther: break;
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
