// The defaults completed after the device description is closed: the
// locale's paper in the default OEMDEV, the tab text face of the default
// per-page entry and the default tab paper, by locale and model language.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <string>

#include <vx/devmode_check.h>

#include <vx/default_settings.h>

#include "../../dproc/dproc_test_support.h"

namespace {

using namespace vx;

// The model language goes into the "Country" item. Without letter_tab the model still knows Letter
// paper but has no tab row for it, which is the fallback case below.
std::string Model(int language, bool letter_tab) {
  std::string source = R"(vpd container
section "Country" number
  item "Country" number=)" + std::to_string(language) + R"(
section "PaperSize" paper
  item "A4" display="A4" value=9 width=2100 length=2970 margins=42,42,42,42 marginflag=1
  item "Letter" display="Letter" value=1 width=2159 length=2794 margins=40,41,42,43 marginflag=1
section "TabPaperPaperSize" tabpaper
  item "TabA4" display="A4 tab" value=9 number1=2230 number2=2970 number3=7
)";
  if (letter_tab) source += "  item \"TabLetter\" display=\"Letter tab\" value=1 number1=2286 number2=2794 number3=6\n";
  return source;
}

// UTF-16 of a UTF-8 text through iconv.
std::u16string Utf16(const char* utf8) {
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  EXPECT_NE(cd, iconv_t(-1));
  char in[64], out[128] = {};
  std::strcpy(in, utf8);
  char* pin = in;
  char* pout = out;
  // Two bytes of the zeroed output are held back from iconv, and the input must fit 63 bytes plus
  // its terminator.
  size_t left = std::strlen(in), room = sizeof(out) - 2;
  EXPECT_NE(iconv(cd, &pin, &left, &pout, &room), size_t(-1));
  iconv_close(cd);
  std::u16string text;
  // Joins each little-endian pair: bytes 2D FF become the character 0xFF2D.
  for (char* p = out; p < pout; p += 2) text += char16_t(BYTE(p[0]) | BYTE(p[1]) << 8);
  return text;
}

struct TabValues {
  LONG code, cx, cy, offset, tabs, above, below, gap, position;
};

// Both arrays list the values in the same order, so the number in a failure message is the
// position in TabValues; 3, for example, is the offset.
void ExpectTab(const TabPaper& t, const TabValues& v) {
  const LONG got[] = {t.nPaperSize, t.sizPaper.cx, t.sizPaper.cy, t.ofsHorzTab, t.nNumberOfTab,
                      t.nSpaceAbove, t.nSpaceBelow, t.nGap, t.nTextPosition};
  const LONG want[] = {v.code, v.cx, v.cy, v.offset, v.tabs, v.above, v.below, v.gap, v.position};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], want[i]) << "tab paper value " << i;
}

// Expected whenever no tab row matches the locale's paper, or there is no model to search.
constexpr TabValues kBuiltInTab = {9, 2100, 2970, 1860, 5, 34, 34, 10, 0};

TEST(CompleteDefaults, LocalePaperTabFaceAndTabPaper) {
  // The locale's flag selects Letter with unit 1, or A4 with unit 0. The face follows the model
  // language instead: 17 is the primary language part of 1041 (0x411 & 0x3FF), so both get the
  // Japanese face, even with locale 49. In the last row the paper becomes Letter, yet the tab
  // paper stays wholly built in and does not take the model's A4 tab row.
  const struct {
    const char* name;
    int language;
    bool letter_tab;
    UserLocale locale;
    LONG paper, width, margin_left;
    BYTE unit;
    const char* face;
    TabValues tab;
  } cases[] = {
      {"US Letter", 1033, true, {1, TRUE}, 1, 2159, 40, 1, "Arial", {1, 2286, 2794, 6, 5, 15, 15, 5, 0}},
      {"Japanese A4", 1041, true, {81, FALSE}, 9, 2100, 42, 0, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF",
       {9, 2230, 2970, 7, 5, 34, 34, 10, 0}},
      {"bare language 17", 17, true, {49, FALSE}, 9, 2100, 42, 0, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF",
       {9, 2230, 2970, 7, 5, 34, 34, 10, 0}},
      {"no Letter tab row", 1033, false, {2, TRUE}, 1, 2159, 40, 1, "Arial", kBuiltInTab},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dproctest::Fixture file(Model(c.language, c.letter_tab));
    DeviceModel* model = BuildDeviceModel(file.get());
    ASSERT_NE(model, nullptr);
    DefaultSettings settings{};
    // The built-in image must be there first, since completion replaces just some of its fields.
    FillBuiltInOemDev(&settings.oemdev);
    CompleteDefaultSettings(model, c.locale, &settings);
    const OEMDEV& r = settings.oemdev;
    EXPECT_EQ(r.nPaperSize, c.paper);
    EXPECT_EQ(r.sizPaper.cx, c.width);
    EXPECT_EQ(r.rcMargin.left, c.margin_left);
    for (BYTE unit : {r.byUnitInUserDefPaper, r.byUnitOutUserDefPaper, r.byBindingUnit, r.byImageShiftUnit,
                      r.byPBUnit, r.byTABImageShiftUnit})
      EXPECT_EQ(unit, c.unit);
    // Completion changes fields that the checksum covers, so the stored value must have been
    // computed again afterwards.
    EXPECT_EQ(r.dwChecksum, OemDev_Checksum(&r));
    EXPECT_EQ(settings.locale_paper_code, c.paper);
    EXPECT_EQ(std::u16string(settings.per_page_entry.TabText.szFontName), Utf16(c.face));
    ExpectTab(settings.tab_paper, c.tab);
    FreeDeviceModel(model);
  }
}

TEST(CompleteDefaults, WithoutModelThePaperAndTabPaperStayBuiltIn) {
  DefaultSettings settings{};
  FillBuiltInOemDev(&settings.oemdev);
  // The locale asks for Letter, but with no model to supply its size the paper stays A4. The units
  // need no model and still become 1, and the face is Arial.
  CompleteDefaultSettings(nullptr, {1, TRUE}, &settings);
  EXPECT_EQ(settings.oemdev.nPaperSize, 9);
  EXPECT_EQ(settings.oemdev.sizPaper.cx, 2100);
  EXPECT_EQ(settings.oemdev.byPBUnit, 1);
  EXPECT_EQ(settings.locale_paper_code, 9);
  EXPECT_EQ(std::u16string(settings.per_page_entry.TabText.szFontName), u"Arial");
  ExpectTab(settings.tab_paper, kBuiltInTab);
}

}  // namespace
