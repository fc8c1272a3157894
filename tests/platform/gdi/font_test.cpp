// Fonts: outlines and tables checked against FreeType reading the same file,
// metrics, widths, enumeration and DrawTextW.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <freetype/tttables.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "gdi_fixture.h"

namespace {

// A negative height asks for the em height and a positive one for the cell height. The name is
// copied without a bound, so it must be shorter than LF_FACESIZE; the zeroed structure supplies
// its terminator. The caller deletes the font.
HFONT MakeFont(const char16_t* face, LONG height, LONG escapement = 0) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfWeight = FW_NORMAL;
  std::u16string name = face;
  std::copy(name.begin(), name.end(), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

struct FontDc : DibDc {
  HFONT font;
  HGDIOBJ old_font;
  explicit FontDc(LONG height, int w = 8, int h = 8) : DibDc(w, h, 32), font(MakeFont(u"Arial", height)) {
    old_font = SelectObject(dc, font);
  }
  // The font is deselected before it is deleted, and this body runs before the base destructor
  // deletes the DC that both calls depend on.
  ~FontDc() {
    SelectObject(dc, old_font);
    DeleteObject(font);
  }
};

// FreeType's independent reading of face 0 in the file. The constructor uses EXPECT because
// gtest's ASSERT macros return from the function, which a constructor does not allow; a failed
// open is therefore reported but does not end the test.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  explicit FreeTypeFace(const std::filesystem::path& file) {
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
  }
  ~FreeTypeFace() {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
};

// Joins the signed whole part and the unsigned fraction into one 16.16 number. The fraction always
// adds upwards: -1.25 is held as value -2 and fract 0xC000, giving -131072 + 49152 = -81920.
LONG Fixed(const FIXED& f) { return static_cast<LONG>(f.value) * 65536 + f.fract; }

// The substitution shows only in the file: the DC still reports the name that was asked for, not
// that of the face standing in.
TEST(Fonts, ArialMapsToAnInstalledMetricCompatibleFace) {
  FontDc f(-64);
  const auto file = plat::FontFileOf(f.dc);
  EXPECT_NE(file.filename().string().find("LiberationSans-Regular"), std::string::npos) << file;
  WCHAR face[LF_FACESIZE] = {};
  EXPECT_GT(GetTextFaceW(f.dc, LF_FACESIZE, face), 0);
  EXPECT_EQ(std::u16string(face), u"Arial");
}

TEST(Fonts, NativeGlyphOutlineIsTheOutlineFreeTypeReadsFromTheFile) {
  FontDc f(-64);
  FreeTypeFace ft(plat::FontFileOf(f.dc));
  // A font height of -64 is an em of 64 pixels, so FreeType has to be set to the same em for the
  // coordinates to be comparable.
  ASSERT_EQ(FT_Set_Pixel_Sizes(ft.face, 0, 64), 0);
  // FIXED stores its fraction first, so {0, 1} is 1.0 and the matrix leaves the outline unscaled
  // and unrotated.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (char16_t ch : {u'a', u'O', u'8', u'l'}) {
    GLYPHMETRICS gm{};
    // With no buffer the call returns the byte count needed, which the second call must then fill
    // exactly.
    const DWORD size = GetGlyphOutlineW(f.dc, ch, GGO_NATIVE, &gm, 0, nullptr, &identity);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> buffer(size);
    ASSERT_EQ(GetGlyphOutlineW(f.dc, ch, GGO_NATIVE, &gm, size, buffer.data(), &identity), size);
    ASSERT_EQ(FT_Load_Char(ft.face, ch, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
    const FT_Outline& outline = ft.face->glyph->outline;
    // Each polygon: its start and curve points in order, the closing point dropped.
    size_t at = 0;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
      const int last = outline.contours[c];
      ASSERT_LT(at, buffer.size()) << "contour " << c << " missing";
      TTPOLYGONHEADER header;
      // Records are variable in length and packed one after another, so they are copied out of the
      // byte buffer instead of being read through a cast pointer.
      std::memcpy(&header, buffer.data() + at, sizeof header);
      EXPECT_EQ(header.dwType, static_cast<DWORD>(TT_POLYGON_TYPE));
      std::vector<std::pair<LONG, LONG>> ours{{Fixed(header.pfxStart.x), Fixed(header.pfxStart.y)}};
      std::vector<WORD> types;
      // header.cb counts the polygon header and all its curves, so it bounds this loop and later
      // leads to the next polygon.
      for (size_t p = at + sizeof header; p < at + header.cb;) {
        TTPOLYCURVE curve;
        // Only the type and the point count, four bytes together, are read here; the cpfx points
        // that follow are copied one at a time.
        std::memcpy(&curve, buffer.data() + p, 4);
        types.push_back(curve.wType);
        for (WORD i = 0; i < curve.cpfx; ++i) {
          POINTFX fx;
          std::memcpy(&fx, buffer.data() + p + 4 + i * sizeof(POINTFX), sizeof fx);
          ours.push_back({Fixed(fx.x), Fixed(fx.y)});
        }
        p += 4 + curve.cpfx * sizeof(POINTFX);
      }
      if (ours.size() > 1 && ours.back() == ours.front()) ours.pop_back();
      // FreeType's points of the contour, from its first on-curve point.
      const int n = last - first + 1;
      // FreeType may begin a contour on a control point, so its list is rotated. With tags off,
      // on, on, off the start is 1 and the order becomes 1, 2, 3, 0. If no point is on the curve,
      // start reaches n and the modulo leaves the order unchanged.
      int start = 0;
      while (start < n && FT_CURVE_TAG(outline.tags[first + start]) != FT_CURVE_TAG_ON) ++start;
      std::vector<std::pair<LONG, LONG>> theirs;
      for (int k = 0; k < n; ++k) {
        const FT_Vector& v = outline.points[first + (start + k) % n];
        // FreeType gives 26.6 units and Fixed gives 16.16, so the factor is 65536 / 64 = 1024.
        // Both sides list only stored points: a midpoint implied between two control points must
        // not appear in ours.
        theirs.push_back({static_cast<LONG>(v.x * 1024), static_cast<LONG>(v.y * 1024)});
      }
      EXPECT_EQ(ours, theirs) << "glyph " << static_cast<char>(ch) << " contour " << c;
      for (WORD t : types) EXPECT_TRUE(t == TT_PRIM_LINE || t == TT_PRIM_QSPLINE);
      at += header.cb;
      first = last + 1;
    }
    // The polygon lengths must add up to the whole buffer, which rules out extra polygons after
    // the last contour.
    EXPECT_EQ(at, buffer.size());
    // The advance is 26.6 and is rounded to the nearest pixel: 2275 is about 35.5 pixels, and
    // (2275 + 32) / 64 gives 36.
    EXPECT_EQ(gm.gmCellIncX, static_cast<short>((ft.face->glyph->advance.x + 32) / 64));
  }
  EXPECT_EQ(GetGlyphOutlineW(f.dc, u'a', GGO_NATIVE, nullptr, 0, nullptr, &identity), GDI_ERROR);
}

TEST(Fonts, FontDataIsTheTableBytesOfTheFile) {
  FontDc f(-20);
  const auto file = plat::FontFileOf(f.dc);
  FreeTypeFace ft(file);
  for (const char* tag : {"glyf", "head", "cmap", "OS/2"}) {
    // GetFontData takes the tag's first character in the low byte, while FreeType takes it in the
    // high byte. For "head" that is 0x64616568 here and 0x68656164 for FreeType.
    const DWORD little = static_cast<DWORD>(tag[0]) | (static_cast<DWORD>(tag[1]) << 8) |
                         (static_cast<DWORD>(tag[2]) << 16) | (static_cast<DWORD>(static_cast<BYTE>(tag[3])) << 24);
    const FT_ULong big = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong length = 0;
    // A null buffer makes FreeType report the table's length, which sizes the buffer for the
    // second call.
    ASSERT_EQ(FT_Load_Sfnt_Table(ft.face, big, 0, nullptr, &length), 0);
    std::vector<BYTE> expected(length);
    FT_Load_Sfnt_Table(ft.face, big, 0, expected.data(), &length);
    ASSERT_EQ(GetFontData(f.dc, little, 0, nullptr, 0), length) << tag;
    std::vector<BYTE> got(length);
    ASSERT_EQ(GetFontData(f.dc, little, 0, got.data(), static_cast<DWORD>(length)), length);
    EXPECT_EQ(got, expected) << tag;
    // From an offset, as many bytes as asked.
    std::vector<BYTE> tail(4);
    ASSERT_EQ(GetFontData(f.dc, little, 8, tail.data(), 4), 4u);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), expected.begin() + 8));
  }
  // Table 0: the whole file.
  std::ifstream in(file, std::ios::binary);
  const std::vector<BYTE> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(GetFontData(f.dc, 0, 0, nullptr, 0), whole.size());
  std::vector<BYTE> got(whole.size());
  GetFontData(f.dc, 0, 0, got.data(), static_cast<DWORD>(got.size()));
  EXPECT_EQ(got, whole);
  EXPECT_EQ(GetFontData(f.dc, 0x6B6B6B6B, 0, nullptr, 0), GDI_ERROR) << "no such table";
}

TEST(Fonts, MetricsWidthsAndExtentsAgree) {
  FontDc f(-64);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(f.dc, &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  // Internal leading is what the cell height has beyond the em, and the em is 64 because the font
  // was made with height -64.
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 64);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "set for a proportional font";
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(f.dc, u"Hello", 5, &size));
  EXPECT_EQ(size.cy, tm.tmHeight);
  ABC abc[5] = {};
  LONG sum = 0;
  const std::u16string text = u"Hello";
  for (size_t i = 0; i < text.size(); ++i) {
    ASSERT_TRUE(GetCharABCWidthsW(f.dc, text[i], text[i], &abc[i]));
    // A and C may be negative where a glyph overhangs its cell, so B, which is unsigned, is cast
    // before it joins the signed sum. The total matches the extent only if no kerning is applied
    // between letters.
    sum += abc[i].abcA + static_cast<LONG>(abc[i].abcB) + abc[i].abcC;
  }
  EXPECT_EQ(sum, size.cx);
  // A positive height asks for the cell height.
  HFONT cell = MakeFont(u"Arial", tm.tmHeight);
  HGDIOBJ old = SelectObject(f.dc, cell);
  TEXTMETRICW tm2{};
  GetTextMetricsW(f.dc, &tm2);
  EXPECT_EQ(tm2.tmHeight, tm.tmHeight);
  SelectObject(f.dc, old);
  DeleteObject(cell);
  // The returned size covers the structure and the name strings stored behind it, so it must
  // exceed the structure alone.
  std::vector<BYTE> otm_buffer(GetOutlineTextMetricsW(f.dc, 0, nullptr));
  ASSERT_GT(otm_buffer.size(), sizeof(OUTLINETEXTMETRICW));
  auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(otm_buffer.data());
  ASSERT_EQ(GetOutlineTextMetricsW(f.dc, static_cast<UINT>(otm_buffer.size()), otm), otm_buffer.size());
  EXPECT_EQ(otm->otmEMSquare, 2048u);
  EXPECT_EQ(otm->otmTextMetrics.tmHeight, tm.tmHeight);
  // otmpFamilyName is declared as a pointer but holds an offset from the start of the buffer. The
  // name found there is the real face's family, unlike the answer of GetTextFaceW.
  const auto* family = reinterpret_cast<const char16_t*>(otm_buffer.data() + reinterpret_cast<ULONG_PTR>(otm->otmpFamilyName));
  EXPECT_EQ(std::u16string(family), u"Liberation Sans");
  // An injected measuring failure.
  plat::SetTextMeasureFailure(true);
  EXPECT_FALSE(GetTextExtentPoint32W(f.dc, u"x", 1, &size));
  // The failure switch takes no DC, so it has to be off again before other tests measure text.
  plat::SetTextMeasureFailure(false);
}

TEST(Fonts, AMeasuringFailureFromAHeightSparesSmallerFonts) {
  FontDc f(-64);
  SIZE size{};
  RECT box{0, 0, 200, 100};
  // The second argument is a height that fonts must exceed to fail: the 64 pixel font still
  // measures, and the one of 65 does not.
  plat::SetTextMeasureFailure(true, 64);
  EXPECT_TRUE(GetTextExtentPoint32W(f.dc, u"x", 1, &size)) << "64 is not taller than 64";
  HFONT tall = MakeFont(u"Arial", -65);
  HGDIOBJ old = SelectObject(f.dc, tall);
  EXPECT_FALSE(GetTextExtentPoint32W(f.dc, u"x", 1, &size));
  EXPECT_EQ(DrawTextW(f.dc, u"x", 1, &box, DT_CALCRECT), 0);
  SelectObject(f.dc, old);
  DeleteObject(tall);
  plat::SetTextMeasureFailure(false, 64);
  EXPECT_TRUE(GetTextExtentPoint32W(f.dc, u"x", 1, &size)) << "off whatever the height";
}

TEST(Fonts, EnumerationOffersMappedAndInstalledFamilies) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW filter{};
  filter.lfCharSet = DEFAULT_CHARSET;
  std::vector<std::u16string> names;
  EnumFontFamiliesExW(
      dc, &filter,
      [](const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM param) {
        // The callbacks capture nothing so that they convert to plain function pointers; their
        // results travel through the LPARAM. Returning 1 asks for the next family.
        reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(lf->lfFaceName);
        EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
        return 1;
      },
      reinterpret_cast<LPARAM>(&names), 0);
  EXPECT_NE(std::find(names.begin(), names.end(), u"Arial"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), u"Liberation Serif"), names.end());
  // A named family, and a callback that stops the enumeration.
  std::u16string courier = u"Courier New";
  std::copy(courier.begin(), courier.end(), filter.lfFaceName);
  int calls = 0;
  const int result = EnumFontFamiliesExW(
      dc, &filter,
      [](const LOGFONTW*, const TEXTMETRICW* tm, DWORD, LPARAM param) {
        ++*reinterpret_cast<int*>(param);
        // The flag's sense is the reverse of its name: a clear bit means fixed pitch.
        EXPECT_EQ(tm->tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "fixed pitch";
        return 0;
      },
      reinterpret_cast<LPARAM>(&calls), 0);
  EXPECT_EQ(calls, 1);
  // The enumeration returns the callback's last value, so the 0 that stopped it comes back here.
  EXPECT_EQ(result, 0);
  // The older call: one family per call, TrueType, with the full name record.
  int families = 0;
  EnumFontFamiliesW(
      dc, nullptr,
      [](const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM param) {
        // LOGFONTW is the first member of ENUMLOGFONTW, so the pointer handed over can be widened
        // to reach the full name behind it.
        const auto* elf = reinterpret_cast<const ENUMLOGFONTW*>(lf);
        EXPECT_EQ(std::u16string(elf->elfFullName), std::u16string(lf->lfFaceName));
        EXPECT_TRUE(type & TRUETYPE_FONTTYPE);
        EXPECT_FALSE(type & DEVICE_FONTTYPE);
        ++*reinterpret_cast<int*>(param);
        return 1;
      },
      reinterpret_cast<LPARAM>(&families));
  // Both calls must offer the same number of families, so neither may repeat a family that the
  // other lists once.
  EXPECT_EQ(static_cast<size_t>(families), names.size());
  DeleteDC(dc);
}

TEST(Fonts, GlyphIndicesAreTheCmapOfTheFile) {
  FontDc f(-20);
  FreeTypeFace ft(plat::FontFileOf(f.dc));
  const std::u16string text = u"Az\u4E00";  // the last one is not in the font
  WORD indices[3] = {};
  // With this flag a character missing from the font gives 0xFFFF; without it, as in the second
  // call, it gives glyph 0.
  ASSERT_EQ(GetGlyphIndicesW(f.dc, text.c_str(), 3, indices, GGI_MARK_NONEXISTING_GLYPHS), 3u);
  EXPECT_EQ(indices[0], FT_Get_Char_Index(ft.face, 'A'));
  EXPECT_EQ(indices[1], FT_Get_Char_Index(ft.face, 'z'));
  EXPECT_NE(indices[0], 0);
  EXPECT_EQ(indices[2], 0xFFFF);
  GetGlyphIndicesW(f.dc, text.c_str(), 3, indices, 0);
  EXPECT_EQ(indices[2], 0);
  SIZE a{}, b{};
  EXPECT_TRUE(GetTextExtentPointW(f.dc, u"Az", 2, &a));
  EXPECT_TRUE(GetTextExtentPoint32W(f.dc, u"Az", 2, &b));
  EXPECT_EQ(a.cx, b.cx);
}

// The bounding box of pixels darker than mid-grey.
RECT Ink(const DibDc& d) {
  // The box starts inside out, so a bitmap without ink returns right = -1, less than left, and
  // callers can test for that. Right and bottom lie one past the last dark pixel.
  RECT box{d.width, d.height, -1, -1};
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      if (GetGValue(d.At(x, y)) < 128) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
  }
  return box;
}

TEST(Fonts, DrawTextCentresOneLineAndClipsToItsRectangle) {
  FontDc f(-16, 120, 40);
  RECT r{0, 0, 120, 40};
  SetBkMode(f.dc, TRANSPARENT);
  const int height = DrawTextW(f.dc, u"&Centre", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EXPECT_GT(height, 0);
  const RECT ink = Ink(f);
  ASSERT_GT(ink.right, ink.left);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 60, 3);
  // The vertical tolerance is wider because the line's cell is what gets centred, and "Centre" has
  // no descender to fill the lower part of that cell.
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 4);
  const auto log = plat::DrawingLog(f.dc);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().op, "DrawTextW");
  EXPECT_EQ(log.back().text, u"Centre") << "prefix mark removed";
  RECT calc{0, 0, 0, 0};
  // DT_CALCRECT only measures and writes the result to the rectangle. DT_NOPREFIX keeps both
  // ampersands, so the width is that of all four characters, as GetTextExtentPoint32W counts them.
  DrawTextW(f.dc, u"A&&B", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SIZE size{};
  GetTextExtentPoint32W(f.dc, u"A&&B", 4, &size);
  EXPECT_EQ(calc.right, size.cx);
  // Clipped to a rectangle narrower than the text.
  f.Fill(RGB(255, 255, 255));
  RECT narrow{10, 0, 30, 40};
  DrawTextW(f.dc, u"Wide text here", -1, &narrow, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  // This box describes the second text alone only because the bitmap was refilled with white after
  // the first one.
  const RECT clipped = Ink(f);
  EXPECT_GE(clipped.left, 10);
  EXPECT_LE(clipped.right, 30);
}

}  // namespace

namespace {

TEST(Fonts, ScaledMappingSizesFontsInLogicalUnits) {
  FontDc f(-40, 200, 100);
  TEXTMETRICW unscaled{};
  GetTextMetricsW(f.dc, &unscaled);
  SIZE unscaled_extent{};
  GetTextExtentPoint32W(f.dc, u"Mapped", 6, &unscaled_extent);
  // Half a pixel per logical unit: the same logical sizes, half the pixels.
  SetMapMode(f.dc, MM_ANISOTROPIC);
  // The extents take effect only in a mode such as MM_ANISOTROPIC, so the mode is set first. 100
  // device units over 200 logical ones makes the 40 unit em 20 pixels high.
  SetWindowExtEx(f.dc, 200, 200, nullptr);
  SetViewportExtEx(f.dc, 100, 100, nullptr);
  TEXTMETRICW scaled{};
  GetTextMetricsW(f.dc, &scaled);
  // Metrics come back in logical units, where one pixel is two units, so rounding to whole pixels
  // can move the height slightly.
  EXPECT_NEAR(scaled.tmHeight, unscaled.tmHeight, 2);
  SIZE extent{};
  GetTextExtentPoint32W(f.dc, u"Mapped", 6, &extent);
  EXPECT_NEAR(extent.cx, unscaled_extent.cx, 6);
  SetBkMode(f.dc, TRANSPARENT);
  TextOutW(f.dc, 0, 0, u"Mapped", 6);
  // Ink reads through GetPixel, which takes logical coordinates; under the halved mapping it would
  // visit the wrong pixels.
  SetMapMode(f.dc, MM_TEXT);
  const RECT ink = Ink(f);
  EXPECT_LE(ink.bottom, unscaled.tmHeight / 2 + 2);
  EXPECT_NEAR(ink.right - ink.left, unscaled_extent.cx / 2, 6);
}

}  // namespace

namespace {

// The dialog font of the system: its face, and its height as a point size
// through a screen DC in twips (20 to the point).
TEST(Fonts, DefaultGuiFontIsEightPointMsShellDlg) {
  LOGFONTW log{};
  ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof log, &log), static_cast<int>(sizeof log));
  EXPECT_EQ(std::u16string(log.lfFaceName), u"MS Shell Dlg");
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  SetMapMode(screen, MM_TWIPS);
  POINT height{0, log.lfHeight};
  ASSERT_TRUE(DPtoLP(screen, &height, 1));
  // MM_TWIPS points y upwards, so only the size counts. The division truncates: 11 pixels at 96
  // per inch are 11 * 1440 / 96 = 165 twips, and 165 / 20 gives 8.
  EXPECT_EQ(std::abs(height.y) / 20, 8);
  ReleaseDC(nullptr, screen);
}

}  // namespace
