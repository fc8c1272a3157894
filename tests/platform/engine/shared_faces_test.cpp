// Fonts realised from one face share it: the face is opened once in the
// process, yet every realisation draws at its own size and angle, however
// their glyph requests interleave and from however many threads. The
// bitmaps are checked against FreeType's own rendering of the face.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <plat/engine_test.h>

namespace {

constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Realisation {
  double pixels;
  double angle;
};

// A glyph's GLYPHBITS record, copied out of the font's answer.
std::vector<BYTE> BitsOf(FONTOBJ* font, HGLYPH glyph) {
  GLYPHDATA* data = nullptr;
  if (FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &glyph, reinterpret_cast<PVOID*>(&data)) != 1) return {};
  const GLYPHBITS* g = data->gdf.pgb;
  const size_t row = (static_cast<size_t>(g->sizlBitmap.cx) + 7) / 8;
  const auto* bytes = reinterpret_cast<const BYTE*>(g);
  return std::vector<BYTE>(bytes, bytes + offsetof(GLYPHBITS, aj) + row * static_cast<size_t>(g->sizlBitmap.cy));
}

// FreeType's own monochrome rendering of the glyph of `ch` at the
// realisation's size and angle, as a GLYPHBITS record.
class Reference {
 public:
  Reference() {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, kFace, 0, &face_);
  }
  ~Reference() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  HGLYPH Glyph(char16_t ch) const { return FT_Get_Char_Index(face_, ch); }
  std::vector<BYTE> Bits(const Realisation& r, char16_t ch) const {
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(r.pixels * 64)), 72, 72);
    const double a = r.angle * M_PI / 180;
    FT_Matrix m{std::lround(std::cos(a) * 65536), std::lround(-std::sin(a) * 65536), std::lround(std::sin(a) * 65536),
                std::lround(std::cos(a) * 65536)};
    FT_Set_Transform(face_, &m, nullptr);
    FT_Load_Glyph(face_, Glyph(ch), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO);
    const FT_Bitmap& b = face_->glyph->bitmap;
    const size_t row = (b.width + 7) / 8;
    std::vector<BYTE> out(offsetof(GLYPHBITS, aj) + std::max<size_t>(1, row * b.rows), 0);
    auto* g = reinterpret_cast<GLYPHBITS*>(out.data());
    g->ptlOrigin = POINTL{face_->glyph->bitmap_left, -face_->glyph->bitmap_top};
    g->sizlBitmap = SIZEL{static_cast<LONG>(b.width), static_cast<LONG>(b.rows)};
    for (size_t y = 0; y < b.rows; ++y) std::memcpy(g->aj + y * row, b.buffer + y * b.pitch, row);
    out.resize(offsetof(GLYPHBITS, aj) + row * b.rows);
    return out;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

const std::vector<Realisation> kRealisations = {{100, 0}, {37, 30}, {240, 275}, {12, 0}};
const std::u16string kText = u"Ag&%Wy";

TEST(SharedFaces, FontsOfOneFaceOpenItOnceAndDrawEachAtItsOwnSizeAndAngle) {
  const ULONG before = plat::FontFacesOpened();
  std::vector<FONTOBJ*> fonts;
  for (const Realisation& r : kRealisations) {
    fonts.push_back(plat::CreateTestFont(kFace, 0, r.pixels, SIZE{600, 600}, r.angle));
    ASSERT_NE(fonts.back(), nullptr);
  }
  EXPECT_LE(plat::FontFacesOpened() - before, 1u);
  ULONG size = 0;
  EXPECT_EQ(FONTOBJ_pvTrueTypeFontFile(fonts[0], nullptr), FONTOBJ_pvTrueTypeFontFile(fonts[1], &size));
  EXPECT_EQ(size, std::filesystem::file_size(kFace));

  // Glyph by glyph through every font in turn, then again from what each keeps.
  const Reference reference;
  for (int pass = 0; pass < 2; ++pass)
    for (char16_t ch : kText)
      for (size_t i = 0; i < fonts.size(); ++i)
        EXPECT_EQ(BitsOf(fonts[i], reference.Glyph(ch)), reference.Bits(kRealisations[i], ch))
            << "pass " << pass << " font " << i << " char " << char(ch);
  for (FONTOBJ* font : fonts) plat::DeleteTestFont(font);

  // The face outlives its fonts: realising it again opens nothing.
  const ULONG after = plat::FontFacesOpened();
  FONTOBJ* again = plat::CreateTestFont(kFace, 0, 50);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(plat::FontFacesOpened(), after);
  plat::DeleteTestFont(again);
  EXPECT_EQ(plat::CreateTestFont(kFace, 3, 50), nullptr);  // no such face: nothing opened, nothing kept
  EXPECT_EQ(plat::FontFacesOpened(), after);
}

TEST(SharedFaces, ThreadsRealisingTheSameFaceGetTheSameGlyphs) {
  const Reference reference;
  std::vector<std::vector<std::vector<BYTE>>> expected(kRealisations.size());
  for (size_t i = 0; i < kRealisations.size(); ++i)
    for (char16_t ch : kText) expected[i].push_back(reference.Bits(kRealisations[i], ch));
  std::vector<HGLYPH> glyphs;
  for (char16_t ch : kText) glyphs.push_back(reference.Glyph(ch));

  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < mismatches.size(); ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round)
        for (size_t i = 0; i < kRealisations.size(); ++i) {
          const Realisation& r = kRealisations[(i + t) % kRealisations.size()];
          FONTOBJ* font = plat::CreateTestFont(kFace, 0, r.pixels, SIZE{600, 600}, r.angle);
          if (!font) {
            ++mismatches[t];
            continue;
          }
          for (size_t g = 0; g < glyphs.size(); ++g)
            mismatches[t] += BitsOf(font, glyphs[g]) != expected[(i + t) % kRealisations.size()][g];
          plat::DeleteTestFont(font);
        }
    });
  for (auto& thread : threads) thread.join();
  for (size_t t = 0; t < mismatches.size(); ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

// A renderer's device font has no face in the host: asking for its glyphs
// or its file gets nothing.
TEST(SharedFaces, ADeviceFontHasNoGlyphsOrFile) {
  IFIMETRICS ifi{};
  ifi.cjThis = sizeof(IFIMETRICS);
  ifi.fwdUnitsPerEm = 1000;
  ifi.fwdMaxCharInc = 600;
  FONTOBJ* font = plat::CreateTestDeviceFont(&ifi, 1, 50);
  ASSERT_NE(font, nullptr);
  HGLYPH glyph = 0x41;
  PVOID out = nullptr;
  EXPECT_EQ(FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &glyph, &out), 0u);
  EXPECT_EQ(FONTOBJ_cGetGlyphs(font, FO_PATHOBJ, 1, &glyph, &out), 0u);
  EXPECT_EQ(FONTOBJ_cGetAllGlyphHandles(font, nullptr), 0u);
  ULONG size = 1;
  EXPECT_EQ(FONTOBJ_pvTrueTypeFontFile(font, &size), nullptr);
  EXPECT_EQ(size, 0u);
  plat::DeleteTestFont(font);
}

}  // namespace
