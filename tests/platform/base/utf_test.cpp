/*
 * Checks that UTF-16 text survives conversion to UTF-8 and back, and that malformed input turns
 * into U+FFFD.
 */
#include <gtest/gtest.h>
#include <plat/base.h>

TEST(Utf, RoundTripsPlanesAndSurrogates) {
  const std::u16string cases[] = {u"", u"abc", u"\u00e9t\u00e9", u"\u65e5\u672c", u"\U0001F600x"};
  for (const auto& text : cases) EXPECT_EQ(plat::FromUtf8(plat::ToUtf8(text)), text);
}

TEST(Utf, LoneSurrogateAndBadBytesBecomeReplacement) {
  EXPECT_EQ(plat::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(plat::FromUtf8("a\xC3"), u"a\uFFFD");
  // Each of the five bytes is replaced separately.
  EXPECT_EQ(plat::FromUtf8("\xC0\x80\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");  // overlong, surrogate
}
