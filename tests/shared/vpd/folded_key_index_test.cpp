// The folded key index against VpdKeyEquals: keys of every length class the
// index reads in its own way, the letters' bounds, and the first of equal keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vx/folded_key_index.h>
#include <vx/vpd_reader.h>

namespace {

using vx::AsciiKeyText;
using vx::FoldedKeyIndex;
using vx::kNotAsciiKey;

TEST(FoldedKeyIndex, EachKeyFoundInAnotherCaseAndNotWithOneByteChanged) {
  std::vector<std::string> keys;
  for (size_t length = 0; length <= 20; ++length) {
    std::string key;
    for (size_t i = 0; i < length; ++i) key.push_back("aZ_9qX"[(i + length) % 6]);
    keys.push_back(key);
  }
  FoldedKeyIndex index;
  for (DWORD i = 0; i < keys.size(); ++i) index.Add(keys[i], i);
  for (DWORD i = 0; i < keys.size(); ++i) {
    std::string other_case = keys[i];
    for (char& c : other_case) c = char(c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
    EXPECT_EQ(index.Find(other_case), LONG(i)) << keys[i];
    for (size_t at = 0; at < keys[i].size(); ++at) {
      std::string changed = keys[i];
      changed[at] = char(changed[at] ^ 0x01);
      EXPECT_EQ(index.Find(changed), FoldedKeyIndex::kNotFound) << keys[i] << " at " << at;
    }
  }
}

// Only A-Z fold: the bytes beside them and bytes above 0x7F that differ by
// the same bit are other keys, as VpdKeyEquals has them.
TEST(FoldedKeyIndex, FoldsOnlyTheLettersAndKeepsTheFirstOfEqualKeys) {
  struct Case {
    const char* added;
    const char* looked_up;
  } cases[] = {{"@key", "`key"}, {"[key", "{key"}, {"\xC1key", "\xE1key"}, {"Long_Key_Of_Nine", "long_key_of_ninE"},
               {"ke@", "ke`"},   {"Key", "kEY"}};
  for (const Case& c : cases) {
    FoldedKeyIndex index;
    index.Add(c.added, 7);
    const bool equal = VpdKeyEquals(c.added, c.looked_up);
    EXPECT_EQ(index.Find(c.looked_up), equal ? 7 : FoldedKeyIndex::kNotFound) << c.added;
  }
  FoldedKeyIndex index;
  index.Add("Paper", 1);
  index.Add("PAPER", 2);
  EXPECT_EQ(index.Find("paper"), 1);
}

// A wide name is a key only when every unit is ASCII and it fits the capacity;
// its key is then found case-blind among 8-bit keys.
TEST(FoldedKeyIndex, WideNamesBecomeKeysOnlyWhenAsciiAndWithinCapacity) {
  struct Case {
    const char16_t* name;
    size_t capacity;
    LONG length;  // kNotAsciiKey: no key
  } cases[] = {{u"", 4, 0},           {u"Staple_op", 9, 9},           {u"Staple_op", 8, kNotAsciiKey},
               {u"stAPLE_OP", 32, 9}, {u"Pap\u00E9r", 32, kNotAsciiKey}, {u"\uFF33taple_op", 32, kNotAsciiKey}};
  FoldedKeyIndex index;
  index.Add("Staple_op", 1);
  for (const Case& c : cases) {
    CHAR key[32] = {};
    const LONG length = AsciiKeyText(reinterpret_cast<LPCWSTR>(c.name), key, c.capacity);
    EXPECT_EQ(length, c.length) << c.capacity;
    if (length == 9) {
      EXPECT_EQ(index.Find({key, size_t(length)}), 1);
    }
  }
}

}  // namespace
