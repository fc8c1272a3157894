// Text with tabs: DrawTextW (DT_EXPANDTABS, DT_TABSTOP), DrawTextWithTabStops,
// TabbedTextOutW and GetTabbedTextExtentW put each piece between tabs where
// drawing that piece alone at its stop puts it, pixel for pixel.
#include <functional>

#include "gdi_fixture.h"

namespace {

constexpr int kWidth = 400, kHeight = 24;

struct TextDc : DibDc {
  HFONT font;
  HGDIOBJ oldFont;
  TextDc() : DibDc(kWidth, kHeight, 32) {
    LOGFONTW lf{};
    lf.lfHeight = -16;
    std::u16string name = u"Arial";
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    font = CreateFontIndirectW(&lf);
    oldFont = SelectObject(dc, font);
  }
  ~TextDc() {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  LONG Average() const {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return tm.tmAveCharWidth;
  }
  LONG Width(const std::u16string& text) const {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  bool SamePixels(const TextDc& other) const {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (At(x, y) != other.At(x, y)) return false;
    return true;
  }
};

// A piece of text that should land at `pixels` + `chars` average characters.
struct Piece {
  LONG pixels;
  LONG chars;
  std::u16string text;
};

constexpr UINT kLine = DT_SINGLELINE | DT_NOPREFIX;

int Draw(HDC dc, const std::u16string& text, UINT format) {
  RECT r{0, 0, kWidth, kHeight};
  return DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

TEST(TabText, EachPieceLandsAtItsStop) {
  const INT two[] = {40, 100};
  const INT one[] = {30};
  const struct {
    const char* name;
    std::function<void(HDC)> draw;
    std::vector<Piece> pieces;
    UINT pieceFormat = kLine;
  } cases[] = {
      {"DT_EXPANDTABS: every 8 average characters", [](HDC dc) { Draw(dc, u"ab\tcd\tef", kLine | DT_EXPANDTABS); },
       {{0, 0, u"ab"}, {0, 8, u"cd"}, {0, 16, u"ef"}}},
      {"DT_TABSTOP: every 4 of them", [](HDC dc) { Draw(dc, u"a\tb\tc", DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | 0x400); },
       {{0, 0, u"a"}, {0, 4, u"b"}, {0, 8, u"c"}}},
      {"without DT_EXPANDTABS a tab is a character", [](HDC dc) { Draw(dc, u"a\tb", kLine); }, {{0, 0, u"a\tb"}}},
      {"the mnemonic past a tab", [](HDC dc) { Draw(dc, u"a\t&b", DT_SINGLELINE | DT_EXPANDTABS); },
       {{0, 0, u"a"}, {0, 8, u"&b"}}, DT_SINGLELINE},
      {"TabbedTextOutW: listed stops, then their spacing",
       [&](HDC dc) { TabbedTextOutW(dc, 0, 0, u"a\tb\tc\td", 7, 2, two, 0); },
       {{0, 0, u"a"}, {40, 0, u"b"}, {100, 0, u"c"}, {160, 0, u"d"}}},
      {"TabbedTextOutW: a stop passed is skipped", [&](HDC dc) { TabbedTextOutW(dc, 0, 0, u"abcdefgh\tx", 10, 2, two, 0); },
       {{0, 0, u"abcdefgh"}, {100, 0, u"x"}}},
      {"TabbedTextOutW: one stop is a spacing", [&](HDC dc) { TabbedTextOutW(dc, 0, 0, u"a\tb\tc", 5, 1, one, 0); },
       {{0, 0, u"a"}, {30, 0, u"b"}, {60, 0, u"c"}}},
      {"TabbedTextOutW: none is 8 average characters", [](HDC dc) { TabbedTextOutW(dc, 0, 0, u"a\tb", 3, 0, nullptr, 0); },
       {{0, 0, u"a"}, {0, 8, u"b"}}},
      {"TabbedTextOutW: stops from the tab origin", [&](HDC dc) { TabbedTextOutW(dc, 50, 0, u"a\tb", 3, 1, one, 20); },
       {{50, 0, u"a"}, {80, 0, u"b"}}},
      {"DrawTextWithTabStops", [&](HDC dc) {
         RECT r{0, 0, kWidth, kHeight};
         plat::DrawTextWithTabStops(dc, u"a\tb\tc", 5, &r, kLine | DT_EXPANDTABS, 2, two);
       },
       {{0, 0, u"a"}, {40, 0, u"b"}, {100, 0, u"c"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextDc tabbed, by_hand;
    c.draw(tabbed.dc);
    for (const Piece& piece : c.pieces) {
      RECT r{piece.pixels + piece.chars * by_hand.Average(), 0, kWidth, kHeight};
      DrawTextW(by_hand.dc, piece.text.c_str(), static_cast<int>(piece.text.size()), &r, c.pieceFormat);
    }
    EXPECT_TRUE(tabbed.SamePixels(by_hand));
  }
}

TEST(TabText, ExtentsCountTheTabsToTheirStops) {
  TextDc d;
  const INT stops[] = {30};
  SIZE line{};
  GetTextExtentPoint32W(d.dc, u"b", 1, &line);
  const LONG height = line.cy;
  EXPECT_EQ(GetTabbedTextExtentW(d.dc, u"a\tb", 3, 1, stops), static_cast<DWORD>(MAKELONG(30 + d.Width(u"b"), height)));
  EXPECT_EQ(TabbedTextOutW(d.dc, 10, 0, u"a\tb", 3, 1, stops, 0), MAKELONG(20 + d.Width(u"b"), height))
      << "from x to the end";
  RECT r{0, 0, kWidth, kHeight};
  DrawTextW(d.dc, u"a\tb", 3, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  EXPECT_EQ(r.right, 8 * d.Average() + d.Width(u"b"));
  EXPECT_EQ(TabbedTextOutW(d.dc, 0, 0, nullptr, 2, 0, nullptr, 0), 0);
  EXPECT_EQ(GetTabbedTextExtentW(d.dc, u"a", -1, 0, nullptr), 0u);
}

// A broken line is measured with its tabs expanded: "a<tab>b c" in a
// rectangle wider than the text without the tab but narrower than with it
// breaks before "c".
TEST(TabText, WordBreakMeasuresTheExpandedLine) {
  TextDc d;
  const LONG stop = 8 * d.Average();
  RECT r{0, 0, stop + d.Width(u"b c") - 1, 100};
  const int height = DrawTextW(d.dc, u"a\tb c", 5, &r, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
  SIZE line{};
  GetTextExtentPoint32W(d.dc, u"a", 1, &line);
  EXPECT_EQ(height, 2 * line.cy);
}

// A line that just fits its rectangle is not broken by the carriage return
// that ends it: "a b" CR LF "c" in a rectangle as wide as "a b" is two lines.
TEST(TabText, WordBreakGivesTheClosingCarriageReturnNoRoom) {
  TextDc d;
  RECT r{0, 0, d.Width(u"a b"), 100};
  const int height = DrawTextW(d.dc, u"a b\r\nc", 6, &r, DT_WORDBREAK | DT_CALCRECT);
  SIZE line{};
  GetTextExtentPoint32W(d.dc, u"a", 1, &line);
  EXPECT_EQ(height, 2 * line.cy);
}

}  // namespace
