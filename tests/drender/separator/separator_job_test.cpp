// Separator sheets in whole jobs printed through printer DCs of the sample
// printer and of variants with their own switches and banner sizes, read
// back by the stream dumper with the path operators' absolute points, and
// rendered by the independent interpreter.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <plat/error.h>
#include <plat/muldiv.h>
#include <plat/security.h>
#include <vx/printer_names.h>

#include "compose_fixture.h"
#include "glyph_paths.h"

namespace {

constexpr short kSeparatorTray = 259;  // tray 3, MediaSource 7
constexpr LONG kLineHeight = 83;       // 10 points at 600 dpi

// One page of a dumped job: its BeginPage line and its operators without
// their offsets.
struct DumpedPage {
  std::string begin;
  std::vector<std::string> ops;
};

std::vector<DumpedPage> DumpedPages(const std::string& dump) {
  std::vector<DumpedPage> pages;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 10 || line[8] != ' ' || line.find_first_not_of("0123456789abcdef") != 8) continue;
    const std::string op = line.substr(9);
    if (op.rfind("BeginPage", 0) == 0) pages.push_back({op, {}});
    else if (!pages.empty()) pages.back().ops.push_back(op);
  }
  return pages;
}

// The separator sheet's contents: the frame's box and the glyphs by line
// (-1 the banner, 0 user, 1 host, 2 access, 3 sheet, 4 printer).
struct SeparatorContents {
  LONG width = 0, height = 0;
  std::map<int, std::vector<GlyphPath>> lines;
};

SeparatorContents ContentsOf(const DumpedPage& page) {
  SeparatorContents c;
  for (const std::string& op : page.ops) {
    EXPECT_EQ(op.find("Text"), std::string::npos) << op;
    EXPECT_EQ(op.find("Font"), std::string::npos) << op;
    EXPECT_EQ(op.find("CharAttributes"), std::string::npos) << op;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (c.width == 0 && std::sscanf(op.c_str(), "RectanglePath BoundingBox=sint16_box(%d,%d,%d,%d)", &x0, &y0, &x1,
                                    &y1) == 4) {
      EXPECT_EQ(x0 + y0, 0);
      c.width = x1, c.height = y1;
    }
  }
  const LONG g = kLineHeight, top = c.height / 3;
  for (const GlyphPath& glyph : GlyphPaths(page.ops)) {
    const int y = glyph.CentreY();
    int line = -1;
    if (y >= c.height - 2 * g && y < c.height - g) line = 4;
    else if (y >= top) line = int((y - top) / g);
    c.lines[line].push_back(glyph);
  }
  return c;
}

size_t DrawnCharacters(const std::u16string& text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char16_t c) { return c != u' ' && c != u'\t'; }));
}

// The outline's shape as the driver writes it: per contour 'M', then 'L<n>'
// per line record and 'C<3(n-1)>' per spline; independent of the position.
std::string OutlineShape(const GlyphPath& glyph) {
  std::string shape;
  for (const auto& [kind, points] : glyph.steps)
    shape += kind == 'M' || kind == 'Z' ? std::string(1, kind) : kind + std::to_string(points.size());
  return shape;
}

std::u16string UserName() {
  WCHAR name[129] = {};
  DWORD size = 129;
  GetUserNameW(name, &size);
  return name;
}

class SeparatorJobTest : public ComposeJobTest {
 protected:
  void SetUp() override {
    ComposeJobTest::SetUp();
    dc_ = GetDC(nullptr);
    font_.lfCharSet = 128;
    ASSERT_TRUE(vx::FindFontFace(dc_, nullptr, u"Times New Roman", 0, &font_));
  }
  void TearDown() override {
    ReleaseDC(nullptr, dc_);
    ComposeJobTest::TearDown();
  }

  static std::function<void(std::vector<BYTE>&)> Separator(BYTE mode, BYTE collate = 1) {
    return [=](std::vector<BYTE>& devmode) {
      OEMDEV& oem = Record(devmode).oem;
      oem.CoverPrinter.bSeparator = 1;
      oem.CoverPrinter.nSeparatorMode = mode;
      oem.CoverPrinter.nSeparatorTray = kSeparatorTray;
      oem.nDuplex = 2;
      oem.nCopies = 2;
      oem.bCollate = collate;
    };
  }

  // The job's dump with absolute path points; it must read cleanly.
  static std::string Dump(const std::string& job) {
    xldump::DumpOptions options;
    options.path_points = true;
    const xldump::DumpResult dump = xldump::DumpStream(job, xldump::Scope::kWholeJob, options);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    return dump.text;
  }

  // A variant whose data file sets the banners' point sizes.
  void InstallBannerVariant(int start_points) {
    InstallVariant([=](std::string& text) {
      text += "\nsection \"SeparatorPage\" separator\n"
              "  item \"Start\" label=\"SeparatorPage(Start)\" face=\"Times New Roman\" points=" +
              std::to_string(start_points) +
              "\n"
              "  item \"End\" label=\"SeparatorPage(End)\" face=\"Times New Roman\" points=48\n"
              "  item \"User\" label=\"User Name\" face=\"Times New Roman\" points=10\n"
              "  item \"Host\" label=\"Host Name\" face=\"Times New Roman\" points=10\n"
              "  item \"Access\" label=\"Access Number\" face=\"Times New Roman\" points=10\n"
              "  item \"Sheet\" label=\"Sheet Number\" face=\"Times New Roman\" points=10\n";
    });
  }

  // Selects Times New Roman at `points` (600 dpi) into the screen DC.
  void UseFont(LONG points) {
    font_.lfHeight = MulDiv(points, 600, 72);
    HGDIOBJ old = SelectObject(dc_, CreateFontIndirectW(&font_));
    if (old != nullptr && old != HGDI_ERROR) DeleteObject(old);
  }
  // The width of `text` by the ABC widths of the selected font.
  LONG Width(const std::u16string& text) {
    LONG width = 0;
    for (char16_t ch : text) {
      ABC abc{};
      EXPECT_TRUE(GetCharABCWidthsW(dc_, ch, ch, &abc));
      width += abc.abcA + LONG(abc.abcB) + abc.abcC;
    }
    return width;
  }
  // The outline shape of `ch` in the selected font (see OutlineShape).
  std::string ShapeOf(char16_t ch) {
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineW(dc_, ch, GGO_NATIVE, &metrics, 0, nullptr, &identity);
    std::vector<BYTE> buffer(size);
    EXPECT_EQ(GetGlyphOutlineW(dc_, ch, GGO_NATIVE, &metrics, size, buffer.data(), &identity), size);
    std::string shape;
    for (size_t at = 0; at + 16 <= size;) {
      DWORD contour = 0;
      std::memcpy(&contour, &buffer[at], 4);
      shape += 'M';
      bool closed = false;
      for (size_t c = at + 16; c + 4 <= at + contour;) {
        WORD type = 0, n = 0;
        std::memcpy(&type, &buffer[c], 2);
        std::memcpy(&n, &buffer[c + 2], 2);
        shape += type == TT_PRIM_LINE ? std::string(1, 'L') + std::to_string(n) : "C" + std::to_string(3 * (n - 1));
        closed = type != TT_PRIM_LINE;
        c += 4 + 8 * size_t(n);
      }
      if (closed) shape += 'Z';
      at += contour;
    }
    return shape;
  }

  HDC dc_ = nullptr;
  LOGFONTW font_{};
};

TEST_F(SeparatorJobTest, AStartSheetThenEachCollatedSetOnItsOwnSheets) {
  const std::string job = PrintDocument(kPrinter, Separator(1), ComposeJobTest::Pages(3));
  const std::string dump = Dump(job);
  // The separator sheet (portrait, framed, its blank back), then the three
  // pages and a blank side twice.
  const std::string separator = "B0 C O(99,99) S(1000000) E1", blank = "B0 E1", body = "B0 O(99,99) S(1000000) P E1";
  EXPECT_EQ(Sheets(dump), (std::vector<std::string>{separator, blank, body, body, body, blank, body, body, body, blank}));
  const std::vector<DumpedPage> pages = DumpedPages(dump);
  ASSERT_EQ(pages.size(), 10u);
  EXPECT_EQ(ValueOf(" " + pages[0].begin, "MediaSource"), "7") << pages[0].begin;
  EXPECT_EQ(ValueOf(" " + pages[0].begin, "DuplexPageMode"), "1") << pages[0].begin;

  const SeparatorContents sheet = ContentsOf(pages[0]);
  ASSERT_GT(sheet.width, 0);
  EXPECT_EQ(sheet.lines.at(-1).size(), DrawnCharacters(u"SeparatorPage(Start)"));
  EXPECT_EQ(sheet.lines.at(0).size(), DrawnCharacters(u"User Name\t:" + UserName()));
  EXPECT_EQ(sheet.lines.at(1).size(), DrawnCharacters(u"Host Name\t:"));
  EXPECT_EQ(sheet.lines.at(2).size(), DrawnCharacters(u"Access Number\t:"));
  EXPECT_EQ(sheet.lines.count(3), 0u) << "no sheet line on the start sheet";
  EXPECT_EQ(sheet.lines.at(4).size(), DrawnCharacters(kPrinter));
  for (const auto& [line, glyphs] : sheet.lines)
    for (const GlyphPath& glyph : glyphs) {
      EXPECT_TRUE(glyph.left >= 0 && glyph.right <= sheet.width && glyph.top >= 0 && glyph.bottom <= sheet.height)
          << "line " << line << " glyph outside the frame: " << glyph.lines.front();
      EXPECT_EQ(glyph.steps.front().first, 'M');
    }
  vx_test::ExpectRendersPages(job, 10, "start separator");
}

TEST_F(SeparatorJobTest, ALandscapeDocumentStillGetsAPortraitSheet) {
  const std::string dump = Dump(PrintDocument(kPrinter, Separator(1), ComposeJobTest::Pages(1, 2)));
  const std::vector<std::string> sheets = Sheets(dump);
  ASSERT_GE(sheets.size(), 3u);
  EXPECT_EQ(sheets[0].substr(0, 4), "B0 C");
  EXPECT_EQ(sheets[2].substr(0, 2), "B1") << "the body in landscape";
  // The box measured on the landscape page with its directions swapped
  // back: the portrait sheet's, with every glyph inside it.
  const SeparatorContents sheet = ContentsOf(DumpedPages(dump).at(0));
  EXPECT_LT(sheet.width, sheet.height);
  for (const auto& [line, glyphs] : sheet.lines)
    for (const GlyphPath& glyph : glyphs) EXPECT_TRUE(glyph.right <= sheet.width && glyph.bottom <= sheet.height) << line;
}

TEST_F(SeparatorJobTest, TheEndSheetCountsTheSheetsPrintedBeforeIt) {
  // Three pages on two sheets' sides: one set with two copies, each EndPage
  // of a collated job counting one copy (the printer makes the copies, so
  // every page says 2), of an uncollated one two. The end sheet is one
  // sheet per copy of the job.
  const struct {
    BYTE collate;
    char16_t sheets;
    std::string end_sheet;
  } cases[] = {{1, u'2', "B0 C O(99,99) S(1000000) E2"}, {0, u'4', "B0 C O(99,99) S(1000000) E1"}};
  UseFont(10);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collate);
    const std::string dump = Dump(PrintDocument(kPrinter, Separator(3, c.collate), ComposeJobTest::Pages(3)));
    const std::vector<DumpedPage> pages = DumpedPages(dump);
    ASSERT_EQ(pages.size(), 6u);
    const std::vector<std::string> sheets = Sheets(dump);
    EXPECT_EQ(sheets[4], c.end_sheet);
    EXPECT_EQ(sheets[5], std::string("B0 ") + c.end_sheet.substr(c.end_sheet.size() - 2))
        << "the end sheet's blank back, as many times as its front";
    const SeparatorContents sheet = ContentsOf(pages[4]);
    EXPECT_EQ(sheet.lines.at(-1).size(), DrawnCharacters(u"SeparatorPage(End)"));
    ASSERT_EQ(sheet.lines.count(3), 1u);
    const std::vector<GlyphPath>& line = sheet.lines.at(3);
    ASSERT_EQ(line.size(), DrawnCharacters(u"Sheet Number\t:") + 1);
    EXPECT_EQ(OutlineShape(line.back()), ShapeOf(c.sheets)) << "the sheet count's digit";
    for (char16_t other : u"013")
      if (other != 0 && other != c.sheets) {
        EXPECT_NE(ShapeOf(other), ShapeOf(c.sheets)) << "digits told apart";
      }
  }
}

TEST_F(SeparatorJobTest, WithoutTheHostLineTheOtherLinesKeepTheirPlaces) {
  const std::string with_host = Dump(PrintDocument(kPrinter, Separator(1), ComposeJobTest::Pages(1)));
  InstallVariant([](std::string& text) {
    const std::string section = "section \"FeatureSetting\" records 32 32\n";
    text.insert(text.find(section) + section.size(), "  record \"Separator_HostName\" \"Disable\"\n");
  });
  const std::string without = Dump(PrintDocument(kVariant, Separator(1), ComposeJobTest::Pages(1)));
  const SeparatorContents all = ContentsOf(DumpedPages(with_host).at(0));
  const SeparatorContents no_host = ContentsOf(DumpedPages(without).at(0));
  ASSERT_EQ(all.lines.count(1), 1u);
  EXPECT_EQ(no_host.lines.count(1), 0u) << "the host line's paths are gone";
  // (The printers' names differ after "VORMEX ".)
  for (int line : {-1, 0, 2, 4}) {
    ASSERT_EQ(no_host.lines.count(line), 1u) << line;
    if (line != 4) {
      ASSERT_EQ(no_host.lines.at(line).size(), all.lines.at(line).size()) << line;
    }
    for (size_t i = 0; i < (line == 4 ? DrawnCharacters(u"VORMEX ") : all.lines.at(line).size()); ++i)
      EXPECT_EQ(no_host.lines.at(line)[i].lines, all.lines.at(line)[i].lines) << "line " << line << " glyph " << i;
  }
}

TEST_F(SeparatorJobTest, ABannerTooWideIsRedrawnAtTheShrunkSize) {
  InstallBannerVariant(200);
  const std::string job = PrintDocument(kVariant, Separator(1), ComposeJobTest::Pages(1));
  const std::string dump = Dump(job);
  const SeparatorContents sheet = ContentsOf(DumpedPages(dump).at(0));
  // The sizes the rule gives: MulDiv(points, box, width), at most one less.
  const std::u16string banner = u"SeparatorPage(Start)";
  LONG points = 200;
  std::vector<LONG> sizes;
  for (UseFont(points); Width(banner) > sheet.width; UseFont(points)) {
    points = std::min<LONG>(MulDiv(points, sheet.width, Width(banner)), points - 1);
    sizes.push_back(points);
  }
  ASSERT_FALSE(sizes.empty());
  const LONG height = MulDiv(points, 600, 72), width = Width(banner);
  const std::vector<GlyphPath>& glyphs = sheet.lines.at(-1);
  ASSERT_EQ(glyphs.size(), DrawnCharacters(banner));
  EXPECT_NEAR(glyphs.front().bottom, 2 * height, height / 20) << "baseline at twice the height of " << points;
  EXPECT_NEAR(glyphs.front().left, (sheet.width - width) / 2, height / 10) << "centred at the new width";
  EXPECT_LE(glyphs.back().right, sheet.width);
  EXPECT_EQ(OutlineShape(glyphs.front()), ShapeOf(u'S'));
  vx_test::ExpectRendersPages(job, 6, "shrunk banner");
}

TEST_F(SeparatorJobTest, ABannerOfNoSizeFailsTheSheetAndTheJobEndsWithItsFailure) {
  InstallBannerVariant(0);
  bool ended = true;
  const std::string job = PrintDocument(kVariant, Separator(1), ComposeJobTest::Pages(2), &ended);
  EXPECT_FALSE(ended);
  EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS));
  const std::string dump = Dump(job);
  // The separator page begun is ended, nothing of the body follows, and the
  // session still closes.
  EXPECT_EQ(Sheets(dump), (std::vector<std::string>{"B0 C O(99,99) S(1000000) E1"}));
  const size_t close = dump.rfind(" CloseDataSource\n");
  ASSERT_NE(close, std::string::npos) << dump;
  EXPECT_NE(dump.find(" EndSession\nUEL\nPJL @PJL EOJ", close), std::string::npos) << dump;
}

}  // namespace
