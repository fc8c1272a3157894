// The paper view's caption: the paper names with their sizes, the arrow,
// the copies badge, and the text helpers it shares with the presets.
#include <cstring>
#include <vector>

#include <vx/custom_paper.h>
#include <vx/device_model.h>

#include <dproc/preview_overrides.h>
#include <dproc/setting_views.h>
#include <plat/muldiv.h>

#include "doc_page_fixture.h"
#include "view_test_support.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;
using viewtest::MemoryDc;

// Draws the paper view into a memory DC and checks the strings and positions it put there. A test
// changes a few fields of Settings(), then Caption draws the view and reads the texts back in
// drawing order: input paper, output paper, copies badge. Lines keeps just the strings. SetUp
// opens the page before it fetches the context and lays down a plain baseline, so a test states
// only what differs from it. The PaperTexts tests call the text helpers directly and need no page.
class PaperCaptionTest : public DocPageTest {
 protected:
  void SetUp() override {
    DocPageTest::SetUp();
    ASSERT_TRUE(Open());
    context_ = GetPageContext(Page(0));
    OEMDEV& s = Settings();
    // Paper 9 shows as A4, and output 356 repeats the input line. One copy gives the badge "x1".
    s.nOrientation = 1, s.nPaperSize = 9, s.nOutPaperSize = 356, s.nCopies = 1, s.bWmk = 0;
    s.byUnitInUserDefPaper = s.byUnitOutUserDefPaper = 0;
  }
  // The texts the view draws on a preview of `width` x 180.
  std::vector<viewtest::DrawnText> Caption(int width = 200) {
    MemoryDc target(width, 180);
    const RECT rect{0, 0, width, 180};
    DrawPaperViewLayers(target.dc, target.dc, &rect, context_, 0);
    return viewtest::Texts(target.dc);
  }
  std::vector<std::u16string> Lines(int width = 200) {
    std::vector<std::u16string> lines;
    for (const viewtest::DrawnText& t : Caption(width)) lines.push_back(t.text);
    return lines;
  }
  const PageContext* context_ = nullptr;
};

TEST_F(PaperCaptionTest, CustomSizesAreNamedWithTheirSize) {
  OEMDEV& s = Settings();
  s.nPaperSize = 256;
  const struct {
    const char* what;
    // Tenths of a millimetre, so 2159 reads 215.9; the inch figures below are thousandths, so 8500
    // reads 8.5.
    SHORT cx, cy;
    BYTE unit;
    LONG inch_cx, inch_cy;
    std::u16string line;
  } cases[] = {
      {"millimetres with a fraction", 2159, 2794, 0, 0, 0, u"Custom size (215.9x279.4mm)"},
      {"whole millimetres", 2100, 2970, 0, 0, 0, u"Custom size (210x297mm)"},
      {"inches as stored, MFP figures", 2159, 2794, 1, 8500, 11000, u"Custom size (8.5x11\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.sizInUserDefPaperMM = {c.cx, c.cy};
    s.byUnitInUserDefPaper = c.unit;
    s.sizInUserDefPaperIN = {c.inch_cx, c.inch_cy};
    // Output 356: line 1 is printed twice, around the arrow.
    const std::vector<std::u16string> expected = {c.line, c.line, u"x1"};
    EXPECT_EQ(Lines(), expected);
  }
  EXPECT_EQ(Caption()[0].at.x, 4);
  EXPECT_EQ(Caption()[0].at.y, 4);
}

TEST_F(PaperCaptionTest, StandardPapersGoByTheirSecondNames) {
  // A real output paper, so the second line carries its own name instead of repeating the first.
  Settings().nOutPaperSize = 8;
  const std::vector<std::u16string> expected = {u"A4 (210x297mm)", u"A3 (297x420mm)", u"x1"};
  EXPECT_EQ(Lines(), expected);
}

// A custom paper of the printer at the model's limits: the inch value
// rounds inward (up at the minimum width, down at the maximum length).
TEST_F(PaperCaptionTest, CustomPapersAtTheLimitsRoundInward) {
  DeviceModel* model = ModuleDeviceModel();
  // The model and the paper list are shared with the page, so the old values are kept to be put
  // back.
  const WORD length_max = model->wUserPaperLengthMax;
  model->wUserPaperLengthMax = 2970;
  std::vector<PaperListEntry> rows(2);
  // Fields that are not set below must read as zero.
  std::memset(rows.data(), 0, rows.size() * sizeof(PaperListEntry));
  rows[0].nPaperCode = rows[0].head.nValue = 512;
  std::memcpy(rows[0].szDisplay, u"Slim", sizeof(u"Slim"));
  rows[0].nWidth = model->wUserPaperWidthMin;
  rows[0].nLength = 2970;
  rows[0].wUnit = 1;
  void* list = Work().pInPaperList;
  const LONG count = Work().nInPaperCount;
  // The page now points at a local vector, so the old list must be back before rows goes out of
  // scope.
  Work().pInPaperList = rows.data();
  Work().nInPaperCount = 1;
  Settings().nPaperSize = 512;
  // 900 tenths of a millimetre are 3.5433 inches, raised to 3.544; 2970 are 11.6929, cut to
  // 11.692. Rounding to nearest would give 3.543 and 11.693. The figure holds for a minimum of
  // 900, so another minimum fails the test through the "?".
  const std::u16string width = model->wUserPaperWidthMin == 900 ? u"3.544" : u"?";
  // Drawn before the restoring lines and checked after them, so a failed ASSERT cannot leave the
  // changed list or model behind.
  const std::vector<std::u16string> lines = Lines();
  Work().pInPaperList = list;
  Work().nInPaperCount = count;
  model->wUserPaperLengthMax = length_max;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], u"Slim (" + width + u"x11.692\")");
}

TEST_F(PaperCaptionTest, ANarrowPreviewEndsBothLinesInAnEllipsis) {
  Settings().nOutPaperSize = 8;
  const std::vector<std::u16string> lines = Lines(70);
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    // A shorter string would make size() - 3 wrap around and substr throw.
    ASSERT_GT(lines[i].size(), 3u) << i;
    EXPECT_EQ(lines[i].substr(lines[i].size() - 3), u"...") << i;
    // The name is shortened, not replaced by the bare ellipsis.
    EXPECT_EQ(lines[i].substr(0, 1), u"A") << i;
  }
}

TEST_F(PaperCaptionTest, TheCopiesBadgeSitsInTheBottomRightCorner) {
  Settings().nCopies = 3;
  const std::vector<viewtest::DrawnText> texts = Caption();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2].text, u"x3");
  MemoryDc dc(10, 10);
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  // A negative height asks for the character height: 9 points at 96 dpi give -12.
  font.lfHeight = -MulDiv(9, GetDeviceCaps(dc.dc, LOGPIXELSY), 72);
  HFONT f = CreateFontIndirectW(&font);
  HGDIOBJ old = SelectObject(dc.dc, f);
  SIZE extent{};
  GetTextExtentPoint32W(dc.dc, u"x3", 2, &extent);
  // A font must be selected out of the DC before it is deleted.
  SelectObject(dc.dc, old);
  DeleteObject(f);
  // On the 200 x 180 preview the text ends 4 pixels short of the right and bottom edges, at 196
  // and 176.
  EXPECT_EQ(texts[2].at.x, 198 - extent.cx - 2);
  EXPECT_EQ(texts[2].at.y, 178 - extent.cy - 2);
}

TEST(PaperTexts, ScaledNumbersDropTrailingZerosAndKeepToTheirCapacity) {
  const struct {
    LONG value, scale;
    // Counts the terminating null: 4 leaves room for "215", and 1 for the empty string.
    int capacity;
    std::u16string text;
  } cases[] = {
      {2159, 10, 64, u"215.9"}, {2100, 10, 64, u"210"},   {8500, 1000, 64, u"8.5"}, {1100, 100, 64, u"11"},
      {3544, 1000, 64, u"3.544"}, {1205, 100, 64, u"12.05"}, {77, 1, 64, u"77"},   {2159, 10, 4, u"215"},
      {2159, 10, 1, u""},
  };
  for (const auto& c : cases) {
    // Longer than the largest capacity of 64, so the element just past it can be read.
    WCHAR out[80];
    std::fill(std::begin(out), std::end(out), u'#');
    FormatScaledNumber(c.value, c.scale, out, c.capacity);
    EXPECT_EQ(std::u16string(out), c.text) << c.value << " / " << c.scale << " in " << c.capacity;
    EXPECT_EQ(out[c.capacity], u'#') << "nothing past the capacity";
  }
}

TEST_F(PaperCaptionTest, PaperNamesKeepToTheirCapacity) {
  WCHAR out[8];
  std::fill(std::begin(out), std::end(out), u'#');
  // A value no unit has here, so it shows whether the call wrote the unit.
  BYTE unit = 9;
  GetPaperDisplayName(9, context_, out, 5, kPaperNameInputLong, &unit);
  EXPECT_EQ(std::u16string(out), u"A4 (");
  EXPECT_EQ(out[5], u'#');
  EXPECT_EQ(unit, Settings().byUnitInUserDefPaper);
  // An unknown code must empty the buffer, which still holds "A4 (" from the call before.
  GetPaperDisplayName(4242, context_, out, 8, kPaperNameOutput, &unit);
  EXPECT_EQ(std::u16string(out), u"");
  GetPaperDisplayName(9, context_, out, 8, kPaperNameOutput, &unit);
  EXPECT_EQ(std::u16string(out), u"A4");
}

TEST(PaperTexts, NothingToMeasureByLeavesTheEllipsisAlone) {
  viewtest::MemoryDc dc(10, 10);
  for (const auto& [count, width] : {std::pair{0, 120}, std::pair{12, 0}}) {
    WCHAR text[32] = u"Hello, world";
    FitTextWithEllipsis(dc.dc, text, count, width, 40, 32);
    EXPECT_EQ(std::u16string(text), u"...") << count << " " << width;
  }
  // The kept text and the ellipsis stay inside a full buffer.
  WCHAR full[8] = u"ABCDEFG";
  // Seven characters, three dots and the null would need 11 places. With 8, four characters are
  // kept.
  FitTextWithEllipsis(dc.dc, full, 7, 7, 1000, 8);
  EXPECT_EQ(std::u16string(full), u"ABCD...");
}

}  // namespace
}  // namespace docpagetest
