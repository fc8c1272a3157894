// A page of text in downloaded fonts, read by the independent PCL XL
// interpreter: DejaVu Sans and face 1 of wqy-microhei as TrueType downloads,
// Liberation Sans as bitmap glyphs, and one realisation used for character
// and for glyph-index text (two fonts under two names). With VX_KEEP_RENDER
// set the page stays for a person to look at.
#include <cmath>

#include <plat/engine_test.h>
#include <vx/pclxl_vocabulary.h>
#include <vx/text_field.h>

#include "entry/pdev_state.h"
#include "freetype_face.h"
#include "job/job_control.h"
#include "page/page_layout.h"
#include "page/page_operators.h"
#include "page_fixture.h"
#include "pxl_render.h"
#include "state/color_source.h"
#include "state/state_operators.h"
#include "memory_job.h"
#include "text/download_fonts.h"
#include "textops/text_operators.h"
#include "xl/xl_sequence.h"

namespace {

using namespace font_test;

// Drives the download functions in the order a text call needs: look up or add the font, write its
// header, send the glyphs not yet marked, then select the font and write the text. Line does this
// for one string, and the test calls it five times on one page so that later lines meet fonts the
// earlier ones left in the cache. The finished job is checked twice, by parsing its operators and
// by rendering it. This one size serves the driver's font, FreeType and the font selection, so the
// advances measured here fit the glyphs sent.
constexpr LONG kPixels = 90;

// Pairs the driver's font object with a FreeType face, which must be opened from the same file and
// index, or glyph ids and advances would not belong to the font sent. Neither pointer is owned:
// the test creates and deletes the font itself.
struct Face {
  const char* file;
  long index;
  FONTOBJ* font = nullptr;
  FreeTypeFace* ft = nullptr;
};

class DownloadRender : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    CalcJobPageGeometry(&job(), 1, &pdev_->DeviceGeometry);
    ASSERT_TRUE(NewDownloadList(pdev_.get()));
  }
  // The list and the state copies hang on the PDEV, so they are released before the base class
  // tears down.
  void TearDown() override {
    FreeDownloadList(pdev_.get());
    FreeXLStateCopies(pdev_.get());
    PageFixture::TearDown();
  }

  // Glyph downloads can leave a character sequence open so that several glyphs share it. The flag
  // makes this harmless when none is open, and clearing it keeps a second call from writing
  // another EndChar.
  void EndChar() {
    if (!pdev_->XLState.bBeginCharOpen) return;
    XLSequence().Op(xlop::EndChar).Write(pdev_.get());
    pdev_->XLState.bBeginCharOpen = 0;
  }

  // One line of `text` at (x, y) in `face`, downloaded as the text engine
  // downloads it.
  void Line(Face& face, const char* ansi_face, BOOL bitmap, BOOL glyph_index, const std::u16string& text, LONG x,
            LONG y) {
    PDEV* pdev = pdev_.get();
    FONTOBJ* font = face.font;
    ULONG size = 0;
    const auto* image = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(font, &size));
    // A file that starts with "ttcf" is a collection, and the chosen face's tables must be located
    // inside it; a plain font file starts at offset 0.
    const DWORD face_offset =
        std::memcmp(image, "ttcf", 4) == 0 ? FindTrueTypeCollectionFace(pdev, font, image, size) : 0;
    char name[64];
    // The key, face and glyph-index flag match those of the lookup below, so the name written to
    // the stream is the one the cache holds.
    BuildDownloadFontName(pdev, font->iUniq, 0, glyph_index, ansi_face, name);
    // The header goes out only for a font new to the cache. The last line of the page finds the
    // DejaVu character font and skips this block.
    if (!FindOrAddDownloadedFont(pdev, ansi_face, 64, font->iUniq, 0, glyph_index, bitmap)) {
      ASSERT_TRUE(WriteDownloadFontHeader(pdev, font, name, image, size, face_offset, bitmap));
      if (!bitmap) DownloadTrueTypeGlyph(pdev, font, name, u' ', 0, TRUE, image, size, face_offset, FALSE);
      EndChar();
    }
    FT_Face ft = face.ft->get();
    FT_Set_Pixel_Sizes(ft, 0, kPixels);
    std::vector<WORD> codes;
    std::vector<SHORT> xs;
    for (char16_t ch : text) {
      const FT_UInt id = FT_Get_Char_Index(ft, ch);
      // Each UTF-16 unit is taken as a whole character, so the text must stay within the Basic
      // Multilingual Plane.
      const WORD code = glyph_index ? WORD(id) : WORD(ch);
      // A repeated code is sent once per font: the second "e" of "TrueType" finds its mark and
      // adds only an advance.
      if (!MarkGlyphDownloaded(pdev, font, name, code)) {
        if (bitmap) {
          GLYPHPOS position{id, nullptr, {0, 0}};
          DownloadBitmapGlyph(pdev, &position, font, name, code);
        } else {
          DownloadTrueTypeGlyph(pdev, font, name, code, id, FALSE, image, size, face_offset, glyph_index);
        }
      }
      FT_Load_Glyph(ft, id, FT_LOAD_NO_HINTING);
      codes.push_back(code);
      // FreeType gives the unhinted advance in 16.16 pixels, so 3750000 / 65536 = 57.2 becomes 57.
      xs.push_back(SHORT(std::lround(ft->glyph->linearHoriAdvance / 65536.0)));
    }
    // The last glyph may have left the sequence open, and it must be closed before the font is
    // selected and text is written.
    EndChar();
    XLFontSelection selection{};
    vx::CopyTextField(selection.szName, sizeof selection.szName, name);
    selection.wCharSize = kPixels;
    WriteXLSetFont(pdev, &selection);
    WriteXLSetCursor(pdev, x, y);
    WriteXLText(pdev, TRUE, FALSE, FALSE, codes.data(), xs.data(), nullptr, DWORD(codes.size()));
  }
};

TEST_F(DownloadRender, TextInDownloadedFontsRendersAsOnePage) {
  FreeTypeFace dejavu_ft("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
  FreeTypeFace wqy_ft("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1);
  FreeTypeFace liberation_ft("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0);
  Face dejavu{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, nullptr, &dejavu_ft};
  Face wqy{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1, nullptr, &wqy_ft};
  Face liberation{"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0, nullptr, &liberation_ft};
  for (Face* f : {&dejavu, &wqy, &liberation}) {
    f->font = plat::CreateTestFont(f->file, f->index, kPixels);
    ASSERT_NE(f->font, nullptr) << f->file;
  }

  LoadSampleTables();
  StartMemoryJob(pdev_.get());
  BeginPageFromSettings(pdev_.get());
  PrepareXLState(pdev_.get());
  // The colour space comes first because the three ink bytes are read as components of the current
  // space.
  WriteXLSetColorSpace(pdev_.get(), xlenum::eRGB, nullptr, 0);
  const BYTE ink[] = {10, 10, 120};
  WriteXLSetBrushSource(pdev_.get(), ink, 0, 0, 0, 0, FALSE);
  WriteXLSetPenSource(pdev_.get(), nullptr, TRUE);

  Line(dejavu, "DejaVu Sans", FALSE, FALSE, u"TrueType DejaVu: àéîõü Åçñ Œ ŵ", 300, 400);
  Line(wqy, "WenQuanYi Micro Hei Mono", FALSE, FALSE, u"WenQuanYi Mono 漢字日本語 中文", 300, 600);
  Line(liberation, "Liberation Sans", TRUE, FALSE, u"Bitmap Liberation: àéîõü Åçñ", 300, 800);
  // The font object and key are those of the first line, but the codes are glyph indices, so a
  // second font with its own header is created.
  Line(dejavu, "DejaVu Sans", FALSE, TRUE, u"Glyph indices: àéîõü Åçñ", 300, 1000);
  // Letters such as "a" and "é" were sent with the first line, while "C" and "h" are new and join
  // a font that has already been used.
  Line(dejavu, "DejaVu Sans", FALSE, FALSE, u"Characters again: àé", 300, 1200);
  WriteXLEndPage(pdev_.get(), 1);
  // Fonts are removed after the page that uses them has ended and before the job is closed, so the
  // removals are still part of the stream.
  RemoveDownloadedFonts(pdev_.get());
  const std::string job = EndMemoryJob(pdev_);

  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text.substr(0, 4000);
  size_t headers = 0;
  // Each search resumes one character past the last hit, so every occurrence is counted once.
  for (size_t at = dump.text.find("BeginFontHeader"); at != std::string::npos;
       at = dump.text.find("BeginFontHeader", at + 1))
    ++headers;
  EXPECT_EQ(headers, 4u);  // DejaVu characters, DejaVu glyph indices, WenQuanYi, Liberation
  vx_test::ExpectRendersPages(job, 1, "text in downloaded fonts");
  for (Face* f : {&dejavu, &wqy, &liberation}) {
    // The driver lets go of its data for the font while the font object still exists.
    DrvDestroyFont(f->font);
    plat::DeleteTestFont(f->font);
  }
}

}  // namespace
