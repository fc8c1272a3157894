// IsCp932Char against glibc iconv's CP932 decoding table on every code unit.
#include <iconv.h>

#include <set>

#include <gtest/gtest.h>

#include "text/cp932_repertoire.h"

namespace {

// Every code unit some single-byte or double-byte code decodes to.
std::set<char16_t> IconvTable() {
  std::set<char16_t> units;
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  auto decode = [&](const char* bytes, size_t count) {
    char in[2] = {bytes[0], count > 1 ? bytes[1] : '\0'};
    unsigned char out[8];
    char* in_p = in;
    char* out_p = reinterpret_cast<char*>(out);
    size_t in_left = count, out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_p, &in_left, &out_p, &out_left) != static_cast<size_t>(-1) && in_left == 0 &&
        sizeof out - out_left == 2) {
      units.insert(static_cast<char16_t>(out[0] | out[1] << 8));
    }
  };
  for (int b = 0; b < 256; ++b) {
    const char one = static_cast<char>(b);
    decode(&one, 1);
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      decode(two, 2);
    }
  }
  iconv_close(cd);
  return units;
}

bool Excepted(unsigned u) {
  return u <= 0x1F || u == 0x7F || u == 0x80 || (u >= 0xE000 && u <= 0xE757) || (u >= 0xF8F0 && u <= 0xF8F3);
}

TEST(Cp932Repertoire, AgreesWithIconvOnEveryCodeUnit) {
  const std::set<char16_t> table = IconvTable();
  int accepted = 0, excepted_in_table = 0;
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    const bool in_table = table.count(static_cast<char16_t>(u)) != 0;
    const BOOL expected = in_table && !Excepted(u);
    ASSERT_EQ(IsCp932Char(static_cast<WCHAR>(u)), expected) << std::hex << u;
    if (u < 0x8000) {
      ASSERT_EQ(IsCp932CharBelow8000(static_cast<WCHAR>(u)), expected) << std::hex << u;
    }
    accepted += expected;
    excepted_in_table += in_table && Excepted(u);
  }
  EXPECT_EQ(accepted, 7484);
  // Of the exceptions glibc's table holds the 32 controls, U+007F and the 1,880
  // user-defined characters; it has no mapping for the single bytes 0x80, 0xA0
  // and 0xFD to 0xFF (U+0080, U+F8F0 to U+F8F3), which are rejected all the same.
  EXPECT_EQ(excepted_in_table, 32 + 1 + 1880);
}

TEST(Cp932Repertoire, NamedCharacters) {
  for (WCHAR u : {0x0020, 0x007E, 0x00A7, 0xFF61, 0xFF9F, 0x3000, 0x4E00, 0xFFE5, 0x2170}) {
    EXPECT_EQ(IsCp932Char(u), TRUE) << std::hex << static_cast<unsigned>(u);
  }
  for (WCHAR u : {0x001F, 0x007F, 0x0080, 0x00A0, 0x00A2, 0xE000, 0xF8F0, 0xFF60, 0xFFE6, 0xD800, 0xDFFF}) {
    EXPECT_EQ(IsCp932Char(u), FALSE) << std::hex << static_cast<unsigned>(u);
  }
  EXPECT_EQ(IsCp932CharBelow8000(0x8000), FALSE);
}

}  // namespace
