/*
 * Holds string calls to exact results, mostly through tables whose rows pair inputs with the
 * expected value. Copies go into buffers prefilled with '#', so a missing terminator shows up in
 * the text read back. The lstrcmp calls must return exactly -1, 0 or 1 in a linguistic order,
 * while unequal text in the _wcsicmp calls is checked by sign or mere difference. Null arguments
 * are covered too, with a different answer for each group of functions.
 */
#include <gtest/gtest.h>
#include <plat/base.h>

#include <climits>
#include <string>

TEST(Strings, LengthCopyAndConcatenate) {
  EXPECT_EQ(lstrlenW(u"\u65e5\u672c"), 2);
  EXPECT_EQ(lstrlenW(nullptr), 0);
  EXPECT_EQ(lstrlenA("abc"), 3);
  EXPECT_EQ(lstrlenA(nullptr), 0);

  // Copying "ab" must write its own NUL at index 2; without it the append would land after the
  // last '#'.
  WCHAR buf[16] = u"#########";
  EXPECT_EQ(lstrcpyW(buf, u"ab"), buf);
  EXPECT_EQ(lstrcatW(buf, u"cd"), buf);
  EXPECT_EQ(std::u16string(buf), u"abcd");
  EXPECT_EQ(lstrcpyW(buf, nullptr), nullptr);
  EXPECT_EQ(lstrcpyW(nullptr, u"x"), nullptr);
  EXPECT_EQ(lstrcatW(nullptr, u"x"), nullptr);
  EXPECT_EQ(std::u16string(buf), u"abcd");
}

TEST(Strings, CopyNTakesAtMostNMinusOneAndTerminates) {
  struct Case {
    const char* id;
    int n;
    std::u16string want;
  };
  const Case cases[] = {
      {"fits", 8, u"abcdef"},
      {"exact", 7, u"abcdef"},
      {"cut", 4, u"abc"},
      {"only the NUL", 1, u""},
  };
  for (const auto& c : cases) {
    WCHAR buf[8];
    std::fill(std::begin(buf), std::end(buf), u'#');
    EXPECT_EQ(lstrcpynW(buf, u"abcdef", c.n), buf) << c.id;
    EXPECT_EQ(std::u16string(buf), c.want) << c.id;
  }
  WCHAR buf[2] = {u'#', u'#'};
  EXPECT_EQ(lstrcpynW(buf, u"abc", 0), buf);
  EXPECT_EQ(buf[0], u'#');  // n = 0 writes nothing
  // A negative count is refused with null, whereas zero above still returns the buffer.
  EXPECT_EQ(lstrcpynW(buf, u"abc", -1), nullptr);
  EXPECT_EQ(lstrcpynW(buf, nullptr, 2), nullptr);
  EXPECT_EQ(lstrcpynW(nullptr, u"abc", 2), nullptr);
}

TEST(Strings, CompareOrdersCaseAfterLetters) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int cmp;
    int cmpi;
  };
  const Case cases[] = {
      {u"abc", u"abc", 0, 0},
      {u"abc", u"ABC", -1, 0},  // lower case first when only case differs
      {u"ABC", u"abd", -1, -1},  // letters decide before case
      {u"ab", u"abc", -1, -1},
      {u"b", u"A", 1, 1},
      {u"\u00e9t\u00e9", u"\u00c9T\u00c9", -1, 0},
      {u"\u0436", u"\u0416", -1, 0},
      {u"\uff41", u"\uff21", -1, 0},
      {nullptr, nullptr, 0, 0},
      {nullptr, u"", -1, -1},
      {u"", nullptr, 1, 1},
  };
  for (const auto& c : cases) {
    std::string id = c.a && c.b ? plat::ToUtf8(c.a) + " vs " + plat::ToUtf8(c.b) : "null";
    EXPECT_EQ(lstrcmpW(c.a, c.b), c.cmp) << id;
    EXPECT_EQ(lstrcmpiW(c.a, c.b), c.cmpi) << id;
    // Swapping the arguments must flip the sign, also for null, which sorts before even an empty
    // string.
    EXPECT_EQ(lstrcmpW(c.b, c.a), -c.cmp) << id;
  }
  // ASCII text is compared as it is, other text read in the ANSI code page:
  // both give the order of the wide forms.
  struct NarrowCase {
    // Zeta after alpha shows that this is not byte order, since 'Z' (0x5A) is below 'a' (0x61).
    const char* a;
    const char* b;
    int cmp, cmpi;
  } narrow[] = {
      {"abc", "ABC", -1, 0},  {"ABC", "abc", 1, 0},   {"abd", "ABC", 1, 1},  {"ab", "abc", -1, -1},
      {"a_b", "A[B", 1, 1},   {"", "", 0, 0},         {"Zeta", "alpha", 1, 1}, {"Caf\xe9", "CAF\xc9", -1, 0},
      {"caf\xe9", "cafe", 1, 1}, {"Cafe", "caf\xe9", -1, -1},
  };
  for (const NarrowCase& c : narrow) {
    const std::string id = std::string(c.a) + " / " + c.b;
    EXPECT_EQ(lstrcmpA(c.a, c.b), c.cmp) << id;
    EXPECT_EQ(lstrcmpiA(c.a, c.b), c.cmpi) << id;
    EXPECT_EQ(lstrcmpiA(c.b, c.a), -c.cmpi) << id;
  }
  EXPECT_EQ(lstrcmpA("abc", "ABC"), -1);
  EXPECT_EQ(lstrcmpA("abd", "abc"), 1);
  EXPECT_EQ(lstrcmpiA(nullptr, "a"), -1);
}

TEST(Strings, CLibraryCompareFoldsAsciiAndReturnsTheDifference) {
  EXPECT_EQ(_wcsicmp(u"Hello", u"hELLO"), 0);
  // Folding decides this one: unfolded, 'a' (97) would come after 'B' (66).
  EXPECT_LT(_wcsicmp(u"a", u"B"), 0);
  EXPECT_GT(_wcsicmp(u"abc", u"ab"), 0);
  // PRINTER is seven characters, so a count of 8 is the first to reach the differing digits.
  EXPECT_EQ(_wcsnicmp(u"PRINTER1", u"printer2", 7), 0);
  EXPECT_NE(_wcsnicmp(u"PRINTER1", u"printer2", 8), 0);
  EXPECT_EQ(_wcsnicmp(u"a", u"b", 0), 0);
  EXPECT_EQ(_wcsicmp(nullptr, u"a"), INT_MAX);
}

TEST(Strings, ParseNumbers) {
  struct Case {
    const char16_t* text;
    int want;
  };
  // White space is skipped, one sign may follow, and digits are read up to the first other
  // character, so "- 3" gives 0. Values beyond 32 bits stick at INT_MAX or INT_MIN.
  const Case cases[] = {
      {u"42", 42},          {u"  -17xyz", -17},        {u"+8", 8},
      {u"\t\n 5", 5},       {u"abc", 0},               {u"", 0},
      {u"- 3", 0},          {u"2147483647", INT_MAX},  {u"99999999999", INT_MAX},
      {u"-2147483648", INT_MIN}, {u"-99999999999", INT_MIN}, {nullptr, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(_wtoi(c.text), c.want) << (c.text ? plat::ToUtf8(c.text) : "null");
    EXPECT_EQ(_wtol(c.text), c.want);
  }
}
