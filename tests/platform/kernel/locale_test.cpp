/*
 * Checks what GetLocaleInfoW and the default-locale calls answer for a user locale that the test
 * itself chooses. plat::SetUserLocale changes state that outlives a single test, so the fixture
 * resets it after each one. The Info helper fetches a value as text, while the size test calls
 * GetLocaleInfoW directly to check its counts and errors.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <plat/win.h>

namespace {

class LocaleTest : public ::testing::Test {
 protected:
  // An empty argument puts the defaults back, so the test of the default values does not depend on
  // which tests ran before it.
  void TearDown() override { plat::SetUserLocale({}); }
  // Turns a failed call into the text "<failed>", which no expected value equals, so a failure
  // cannot pass for an empty answer.
  static std::u16string Info(LCID locale, LCTYPE type) {
    WCHAR buffer[32] = {};
    const int n = GetLocaleInfoW(locale, type, buffer, 32);
    return n > 0 ? std::u16string(buffer) : u"<failed>";
  }
};

TEST_F(LocaleTest, DefaultIsAMetricCountryOtherThanTheUnitedStatesOrCanada) {
  EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY), u"44");
  EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_IMEASURE), u"0");
  EXPECT_EQ(Info(GetUserDefaultLCID(), LOCALE_ICOUNTRY), u"44");
  EXPECT_EQ(GetSystemDefaultLCID(), GetUserDefaultLCID());
}

TEST_F(LocaleTest, SetLocaleIsAnsweredForEveryNameOfTheUserLocale) {
  plat::SetUserLocale({.lcid = 0x0409, .country = 1, .measure = 1});
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  // The two symbolic names and the locale's own number must all lead to the same values.
  for (LCID locale : {LCID{LOCALE_USER_DEFAULT}, LCID{LOCALE_SYSTEM_DEFAULT}, LCID{0x0409}}) {
    EXPECT_EQ(Info(locale, LOCALE_ICOUNTRY), u"1");
    // LOCALE_NOUSEROVERRIDE is a flag combined with the type, and must not keep the type from
    // being recognised.
    EXPECT_EQ(Info(locale, LOCALE_IMEASURE | LOCALE_NOUSEROVERRIDE), u"1");
  }
  plat::SetUserLocale({.lcid = 0x1009, .country = 2, .measure = 0});
  EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY), u"2");
  EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_IMEASURE), u"0");
  // Another locale is not kept here: a clear error, not another's answer.
  EXPECT_EQ(Info(0x0409, LOCALE_ICOUNTRY), u"<failed>");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(LocaleTest, SizeProtocol) {
  plat::SetUserLocale({.lcid = 0x0411, .country = 81, .measure = 0});
  // With size 0 nothing is written and the result is the size needed, in characters.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, nullptr, 0), 3);  // "81" and its NUL

  WCHAR exact[3] = {u'x', u'x', u'x'};
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, exact, 3), 3);
  EXPECT_EQ(std::u16string(exact), u"81");

  WCHAR short_buffer[3] = {u'x', u'x', u'x'};
  // The array has three elements but the call is told two, so the third can show a write past the
  // given size.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, short_buffer, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(short_buffer[2], u'x');  // nothing written past the capacity given

  DWORD number = 0;
  // The number is written as a DWORD, but sizes still count 16-bit characters: four bytes make 2,
  // both as the size given and as the result.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY | LOCALE_RETURN_NUMBER,
                           reinterpret_cast<LPWSTR>(&number), 2),
            2);
  EXPECT_EQ(number, 81u);

  WCHAR any[8];
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, any, 8), 0);  // not a value kept here
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  // A null buffer is accepted only together with size 0.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, nullptr, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, any, -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
