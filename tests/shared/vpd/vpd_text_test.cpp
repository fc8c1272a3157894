// Text readers: limits, capacities and the end of the file, on both read paths.
#include <vx/vpd_reader.h>

#include <cstring>

#include "vpd_test_support.h"

namespace {

using vpdtest::Bytes;
using vpdtest::OpenFile;
using vpdtest::ReadPath;

// A new fixture is made for each test, and the test's own OpenFile closes before folder_ is
// removed.
class TextReaders : public testing::TestWithParam<ReadPath> {
 protected:
  vpdtest::TempFolder folder_;
};

TEST_P(TextReaders, EightBitTextLimitIs290) {
  // The first text and its NUL take bytes 0 to 290, so the second at 400 cannot run into it.
  Bytes b = Bytes().Text(0, std::string(290, 'a')).Text(400, std::string(291, 'b'));
  OpenFile f(folder_, b.get(), GetParam());
  CHAR out[kVpdTextCapacity];
  ASSERT_TRUE(VpdReadString(f.get(), 0, out));
  EXPECT_EQ(std::strlen(out), 290u);
  // Refilled because the successful read left an 'a' in out[0]; a refused read must leave the
  // buffer as it was.
  std::memset(out, 'Z', sizeof out);
  EXPECT_FALSE(VpdReadString(f.get(), 400, out));
  EXPECT_EQ(out[0], 'Z');
}

TEST_P(TextReaders, TextsEndAtTheEndOfTheFile) {
  // Text() writes four bytes with the NUL, and Size(3) cuts the NUL off again.
  Bytes b = Bytes().Text(0, "abc").Size(3);  // no NUL: the file ends
  OpenFile f(folder_, b.get(), GetParam());
  CHAR out[kVpdTextCapacity];
  ASSERT_TRUE(VpdReadString(f.get(), 0, out));
  EXPECT_STREQ(out, "abc");
  ASSERT_TRUE(VpdReadString(f.get(), 1000, out));  // beyond the end: an empty text
  EXPECT_STREQ(out, "");
}

TEST_P(TextReaders, TextLargerThanTheCapacityIsRefused) {
  OpenFile f(folder_, Bytes().Text(0, "abcd").get(), GetParam());
  // "abcd" needs five bytes with its NUL and is refused whole, not cut. From offset 1, "bcd" and
  // its NUL fill the four bytes exactly.
  CHAR small[4] = {'Z', 'Z', 'Z', 'Z'};
  EXPECT_FALSE(VpdReadString(f.get(), 0, small, 4));
  EXPECT_EQ(small[0], 'Z');
  ASSERT_TRUE(VpdReadString(f.get(), 1, small, 4));
  EXPECT_STREQ(small, "bcd");
}

TEST_P(TextReaders, WideTextMustBeNonEmptyAndAtMost290) {
  // The 290 units and their NUL take 582 bytes from offset 100 and end at 682, clear of the text
  // at 800.
  Bytes b = Bytes().Wide(0, u"").Wide(10, u"日本").Wide(100, std::u16string(290, u'w')).Wide(800, std::u16string(291, u'x'));
  OpenFile f(folder_, b.get(), GetParam());
  WCHAR out[kVpdTextCapacity];
  std::fill(std::begin(out), std::end(out), u'Z');
  // Unlike the 8-bit reader, which accepts an empty text, the wide reader refuses one and leaves
  // the buffer alone.
  EXPECT_FALSE(VpdReadWideString(f.get(), 0, out));
  EXPECT_EQ(out[0], u'Z');
  ASSERT_TRUE(VpdReadWideString(f.get(), 10, out));
  EXPECT_EQ(std::u16string(out), u"日本");
  ASSERT_TRUE(VpdReadWideString(f.get(), 100, out));
  EXPECT_EQ(std::u16string(out).size(), 290u);
  out[0] = u'Z';
  EXPECT_FALSE(VpdReadWideString(f.get(), 800, out));
  EXPECT_EQ(out[0], u'Z');
}

TEST_P(TextReaders, KeyAndShortTextsAreCutToTheirCapacity) {
  Bytes b = Bytes().Text(0, std::string(300, 'k')).Wide(400, std::u16string(40, u's'));
  OpenFile f(folder_, b.get(), GetParam());
  // The eight spare bytes stay 'Z' unless the reader writes past its capacity.
  CHAR key[kVpdKeyTextCapacity + 8];
  std::memset(key, 'Z', sizeof key);
  VpdReadKeyText(f.get(), 0, key);
  // The 300 characters are cut to 259, which leaves the last of the 260 bytes for the NUL.
  EXPECT_EQ(std::strlen(key), 259u);
  EXPECT_EQ(key[kVpdKeyTextCapacity], 'Z');  // nothing written beyond the 260 bytes
  WCHAR text[kVpdShortTextCapacity + 2];
  std::fill(std::begin(text), std::end(text), u'Z');
  VpdReadShortWideText(f.get(), 400, text);
  EXPECT_EQ(std::u16string(text).size(), 31u);
  EXPECT_EQ(text[kVpdShortTextCapacity], u'Z');
  VpdReadShortWideText(f.get(), 5000, text);
  EXPECT_EQ(text[0], 0);  // beyond the end: zeroed and empty
}

// The copying readers write the text and its NUL and nothing after it; an
// empty wide text writes nothing. A wide text whose last unit is cut by the
// end of the file keeps that unit's low byte.
TEST_P(TextReaders, CopiedTextsWriteOnlyTheTextAndItsNul) {
  // Size(42) drops the NUL of "ab", so the file's last two bytes are 0x61 and 0x62.
  Bytes b = Bytes().Text(0, "key").Wide(8, u"").Wide(12, u"wide").Text(40, "ab").Size(42);  // ends after "ab"
  OpenFile f(folder_, b.get(), GetParam());
  CHAR key[8];
  std::memset(key, 'Z', sizeof key);
  EXPECT_EQ(VpdCopyKeyText(f.get(), 0, key, sizeof key), 3u);
  EXPECT_EQ(std::string(key, sizeof key), std::string("key\0ZZZZ", 8));
  EXPECT_EQ(VpdCopyKeyText(f.get(), 0, key, 3), 2u);  // cut to the capacity
  EXPECT_STREQ(key, "ke");
  struct Case {
    DWORD offset;
    DWORD capacity;
    std::u16string text;  // empty: nothing written
  } cases[] = {{12, 8, u"wide"},  {12, 3, u"wi"},       {8, 8, u""},  {5000, 8, u""},
               {12, 1, u""},      {40, 8, u"\u6261"},  {41, 8, u"b"}};
  for (const Case& c : cases) {
    WCHAR out[8];
    std::fill(std::begin(out), std::end(out), u'Z');
    EXPECT_EQ(VpdCopyNonEmptyWideText(f.get(), c.offset, out, c.capacity), c.text.size()) << c.offset;
    // For "wi" the buffer must hold w, i, NUL and five untouched 'Z' units; for an empty text,
    // eight 'Z' units.
    std::u16string expected = c.text.empty() ? u"" : c.text + u'\0';
    expected.resize(8, u'Z');
    EXPECT_EQ(std::u16string(out, 8), expected) << c.offset << " " << c.capacity;
  }
}

// The default item's key, with the capacity 128 the callers pass.
TEST_P(TextReaders, FirstStringFitsTheCapacityOrLeavesItEmpty) {
  // 127 characters and a NUL would fill the 128 bytes exactly, yet that length is refused; 126 is
  // the longest key accepted.
  const std::string fits(126, 'f'), too_long(127, 't');
  // In "Fits" the default is the second item, so returning the first one listed would fail. "Long"
  // names no default, and its only item is too long.
  OpenFile f(folder_, vpdtest::Compile("vpd container\nsection \"Fits\" strings\n  default \"" + fits +
                                       "\"\n  item \"x\"\n  item \"" + fits + "\"\nsection \"Long\" strings\n"
                                       "  item \"" + too_long + "\"\n"), GetParam());
  CHAR out[128];
  ASSERT_TRUE(VpdGetFirstString(f.get(), "Fits", out, sizeof out));
  EXPECT_EQ(std::string(out), fits);
  for (const char* section : {"Long", "Absent"}) {
    std::memset(out, 'Z', sizeof out);
    EXPECT_FALSE(VpdGetFirstString(f.get(), section, out, sizeof out)) << section;
    // A failed call here clears the buffer, whereas the plain text readers leave it untouched on
    // failure.
    EXPECT_EQ(out[0], 0) << section;
  }
}

// Runs each TextReaders test once per read path, with the path's name as suffix. The number tests
// below need no file and stay outside.
INSTANTIATE_TEST_SUITE_P(BothPaths, TextReaders, testing::Values(ReadPath::kMemoryCopy, ReadPath::kFile),
                         vpdtest::PathName);

TEST(VpdNumbers, ParseIntAndKeyIndex) {
  // Leading spaces are skipped but a tab is not, one sign is allowed, and digits are read up to
  // the first other character. Large values wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1,
  // and 2147483648 becomes the lowest negative value.
  const struct { const char* text; LONG value; } parse[] = {
      {"  -17x", -17}, {"+5", 5}, {"a1", 0}, {"", 0}, {"\t3", 0}, {"--1", 0}, {"4294967297", 1},
      {"2147483648", LONG(0x80000000u)},
  };
  for (const auto& c : parse) EXPECT_EQ(VpdParseInt(c.text), c.value) << c.text;
  // The index is the first run of digits, read as decimal despite leading zeros. A minus sign
  // before it is ignored, so "a-5" gives 5, and a key without digits gives 0.
  const struct { const char* key; LONG index; } keys[] = {
      {"Message_0042", 42}, {"0123", 123}, {"Word_0123", 123}, {"NoDigits", 0}, {"12abc", 12}, {"a-5", 5},
  };
  for (const auto& c : keys) EXPECT_EQ(VpdKeyIndex(c.key), c.index) << c.key;
}

}  // namespace
