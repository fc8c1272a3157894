// The separator sheet's drawing: the banner and job lines as filled glyph
// paths in their places, the switches that blank a line, the sheet count of
// the end page, and the shrink rule down to its failure.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include <plat/muldiv.h>
#include <plat/security.h>
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include "glyph_paths.h"
#include "outline_fixture.h"
#include "separator/separator_page.h"

namespace {

// Calls DrawSeparatorPage directly on a prepared PDEV and checks its result without printing a
// job. The fixture fills in the names and puts its own device model in the module's global slot,
// so a test steers a draw by changing model_ or pdev_ beforehand. Draw turns the recorded output
// into glyph paths, and ByLine sorts them by height on the page. The tests then compare glyph
// counts and coordinates per line, which shows missing or moved lines but not which letters were
// drawn.
constexpr LONG kBoxWidth = 4800, kBoxHeight = 6600;
constexpr LONG kLineHeight = 83;  // 10 points at 600 dpi
constexpr LONG kLinesTop = kBoxHeight / 3;

// Spaces and tabs have no outline and so leave no glyph path; "Sep Printer" counts as 10.
size_t DrawnCharacters(const std::u16string& text) {
  size_t n = 0;
  for (char16_t c : text) n += c != u' ' && c != u'\t';
  return n;
}

class SeparatorPageTest : public OutlineTest {
 protected:
  void SetUp() override {
    OutlineTest::SetUp();
    LOGFONTW& font = pdev_->DefaultFont;
    font.lfHeight = -100;
    font.lfWeight = 400;
    font.lfCharSet = 128;
    // The 7 here and the 5 for the host name copy the characters alone, while the 12 for the
    // printer name includes its terminator.
    std::memcpy(font.lfFaceName, u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", 7 * sizeof(WCHAR));
    std::memcpy(pdev_->szPrinterName, u"Sep Printer", 12 * sizeof(WCHAR));
    std::memcpy(pdev_->DevMode.DevDMode.szHostName, u"HOSTA", 5 * sizeof(WCHAR));
    std::memcpy(pdev_->DevMode.DevDMode.szAccessNumber, "12345", 5);  // no terminator
    model_.nSeparatorHostName = model_.nSeparatorAccessNum = 1;
    // The slot outlives the fixture, so TearDown must put this pointer back before model_ is
    // destroyed.
    saved_model_ = ModuleDeviceModel();
    ModuleDeviceModel() = &model_;
  }
  void TearDown() override {
    ModuleDeviceModel() = saved_model_;
    OutlineTest::TearDown();
  }

  // `expected` is the return value wanted from the page, 1 for a drawn sheet and 0 for a failed
  // one. The glyphs are returned in both cases.
  std::vector<GlyphPath> Draw(BOOL end_page, LONG width = kBoxWidth, int expected = 1) {
    EXPECT_EQ(DrawSeparatorPage(pdev_.get(), width, kBoxHeight, end_page), expected);
    const std::vector<std::string> lines = PointLines();
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("Text"), std::string::npos) << line;
      EXPECT_EQ(line.find("SetFont"), std::string::npos) << line;
    }
    return GlyphPaths(lines);
  }

  // The glyphs of each job line, by the line their centre falls in: 0 user,
  // 1 host, 2 access, 3 sheet, 4 printer; -1 the banner above them.
  static std::map<int, std::vector<GlyphPath>> ByLine(const std::vector<GlyphPath>& glyphs, LONG g = kLineHeight) {
    std::map<int, std::vector<GlyphPath>> lines;
    for (const GlyphPath& glyph : glyphs) {
      // The centre decides, because tall letters and descenders can reach past their own line's
      // band.
      const int y = glyph.CentreY();
      int line = -1;
      if (y >= kBoxHeight - 2 * g && y < kBoxHeight - g) line = 4;
      else if (y >= kLinesTop) line = (y - kLinesTop) / g;
      // An entry exists only once a glyph falls in it, so a count of 0 means that nothing was
      // drawn on that line.
      lines[line].push_back(glyph);
    }
    return lines;
  }

  static std::u16string UserName() {
    WCHAR name[129] = {};
    DWORD size = 129;
    GetUserNameW(name, &size);
    return name;
  }

  DeviceModel model_{};
  DeviceModel* saved_model_ = nullptr;
};

TEST_F(SeparatorPageTest, TheStartPageDrawsTheBannerAndFourJobLinesInTheirPlacesAsFilledPaths) {
  const auto lines = ByLine(Draw(FALSE));
  EXPECT_EQ(lines.at(-1).size(), DrawnCharacters(u"SeparatorPage(Start)"));
  EXPECT_EQ(lines.at(0).size(), DrawnCharacters(u"User Name\t:" + UserName()));
  EXPECT_EQ(lines.at(1).size(), DrawnCharacters(u"Host Name\t:HOSTA"));
  EXPECT_EQ(lines.at(2).size(), DrawnCharacters(u"Access Number\t:12345"));
  EXPECT_EQ(lines.count(3), 0u) << "no sheet line on the start page";
  EXPECT_EQ(lines.at(4).size(), DrawnCharacters(u"Sep Printer"));
  for (const auto& [line, glyphs] : lines)
    for (const GlyphPath& glyph : glyphs) {
      EXPECT_GE(glyph.left, 0);
      EXPECT_LE(glyph.right, kBoxWidth);
      if (line >= 0) {
        EXPECT_GE(glyph.left, 100) << "job lines start at x = 100";
      }
      if (line == -1) {
        // 48 points at 600 dpi are 400 pixels, which puts the baseline at 800; the extra 120
        // leaves room for descenders and parentheses.
        EXPECT_LE(glyph.bottom, 2 * 400 + 120) << "banner baseline at twice its 48-point height";
      }
    }
}

TEST_F(SeparatorPageTest, SwitchedOffHostAndAccessLinesVanishWhileTheOthersKeepTheirPlaces) {
  const auto all = ByLine(Draw(FALSE));
  // The module's slot points at model_, so the change applies from the next Draw.
  model_.nSeparatorHostName = 0;
  const auto no_host = ByLine(Draw(FALSE));
  EXPECT_EQ(no_host.count(1), 0u);
  for (int line : {-1, 0, 2, 4}) {
    ASSERT_EQ(no_host.at(line).size(), all.at(line).size()) << line;
    // Comparing the point lines exactly catches a shift of even one pixel.
    for (size_t i = 0; i < all.at(line).size(); ++i) EXPECT_EQ(no_host.at(line)[i].lines, all.at(line)[i].lines);
  }
  model_.nSeparatorAccessNum = 0;
  const auto neither = ByLine(Draw(FALSE));
  EXPECT_EQ(neither.count(1) + neither.count(2), 0u);
}

TEST_F(SeparatorPageTest, TheEndPageCountsTheSheetsWithAHalfUsedLastSheetWhole) {
  // Seventeen sides, the last sheet half used: collated copies add one side,
  // otherwise the last page's copies do.
  struct Case {
    short copies;
    BYTE collate;
    WORD last_copies;
    // Two sides make a sheet: 17 + 1 = 18 gives 9, and uncollated 17 + 3 = 20 gives 10. The check
    // below counts glyphs, so "10" needs one more than "9".
    const char16_t* sheets;
  } cases[] = {{2, 1, 2, u"9"}, {2, 0, 3, u"10"}, {1, 1, 1, u"9"}};
  for (const Case& c : cases) {
    pdev_->nCopySides = 17;
    pdev_->nSides = 3;
    pdev_->DevMode.devmode.dm.dmCopies = c.copies;
    pdev_->DevMode.devmode.dm.dmCollate = c.collate;
    pdev_->wLastPageCopies = c.last_copies;
    const auto lines = ByLine(Draw(TRUE));
    EXPECT_EQ(lines.at(-1).size(), DrawnCharacters(u"SeparatorPage(End)"));
    ASSERT_EQ(lines.count(3), 1u);
    EXPECT_EQ(lines.at(3).size(), DrawnCharacters(u"Sheet Number\t:" + std::u16string(c.sheets))) << c.copies;
  }
}

TEST_F(SeparatorPageTest, ABannerTooWideIsRedrawnSmallerAndOneThatShrinksToNothingFailsTheSheet) {
  // The banner's width at 48 points, measured with the font the page uses.
  HDC dc = GetDC(nullptr);
  LOGFONTW font = pdev_->DefaultFont;
  ASSERT_TRUE(vx::FindFontFace(dc, nullptr, u"Times New Roman", 0, &font));
  // Only the height changes between calls, so each size is measured in the same face. The old font
  // is selected back before the delete, as a font must not be deleted while selected.
  auto width_at = [&](LONG points) {
    font.lfHeight = MulDiv(points, 600, 72);
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, handle);
    LONG width = 0;
    EXPECT_EQ(MeasureStringWidth(dc, u"SeparatorPage(Start)", &width), 1);
    SelectObject(dc, old);
    DeleteObject(handle);
    return width;
  };
  const LONG box = width_at(48) * 2 / 3;
  LONG points = 48;
  std::vector<LONG> sizes;
  for (LONG w = width_at(points); w > box; w = width_at(points)) {
    // Taking at least one point off makes the loop end even when MulDiv rounds back to the same
    // size, as it does for a banner one pixel too wide.
    points = std::min<LONG>(MulDiv(points, box, w), points - 1);
    sizes.push_back(points);
  }
  ASSERT_EQ(sizes.front(), 32) << "MulDiv(48, 2, 3)";
  const auto banner = ByLine(Draw(FALSE, box)).at(-1);
  const LONG height = MulDiv(points, 600, 72);
  // "S" sits on the baseline, which lies at twice the font's height.
  EXPECT_NEAR(banner.front().bottom, 2 * height, height / 20) << points << " points";
  // The tolerance covers the blank space that the font leaves to the left of "S".
  EXPECT_NEAR(banner.front().left, (box - width_at(points)) / 2, height / 10) << "centred at the new width";
  ReleaseDC(nullptr, dc);

  // 48 x 12 is 576, which MulDiv rounds to 0 for any banner wider than 1152 pixels.
  Draw(FALSE, 12, 0);  // 48 x 12 / width is 0 points
  Draw(FALSE, 99, 0);  // the job lines need 100 pixels beside their text
}

}  // namespace
