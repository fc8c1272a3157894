// Drawing scripts printed against the recording renderer: the hooks get the
// expected paths, clips, brushes (realised with the pattern's pixels), glyphs
// of an installed font (checked against FreeType) and palette translation;
// a malformed script names its line and sends nothing to the spooler.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include <plat/gdi_test.h>

#include "recording_fixture.h"
#include "run_tool.h"
#include "script.h"

namespace {

// Drawing scripts are parsed and printed to the recording printer, and the lines it logs are
// compared with literal text or with FreeType's own rendering. Most tests go through Print and
// then read the log with Calls or CallsOf. Images are named relative to root_ and are read while
// the script is parsed, so a test has to write them there first. The malformed scripts go no
// further than the parser, and the last test runs the command line tool and looks at the spooler's
// jobs.
class ScriptPrintTest : public RecordingPrinterTest {
 protected:
  // A malformed script makes ParseScript throw ScriptError, so PrintDocument is never reached with
  // half a document.
  DWORD Print(const std::string& script) {
    const auto document = vxprint::ParseScript(script, root_);
    return vxprint::PrintDocument(document, kPrinter, u"test.vxd");
  }
};

TEST_F(ScriptPrintTest, ShapesGiveTheirPathsClipsAndBrushes) {
  Print(
      "page\n"
      "pen none\n"
      "brush solid #ff0000\n"
      "polygon 0 0 100 0 100 50\n"
      "pen #00ff00 1\n"
      "brush none\n"
      "clip 200 0 300 100 0 0 100 100\n"
      "bezier 0 0 10 20 30 20 40 0\n"
      "clip none\n"
      "line 5 6 70 80\n"
      "fillmode winding\n"
      "pen none\n"
      "clip 10 10 20 20\n"
      "brush solid #123456\n"
      "rect 1 2 3 4\n");
  // Path points are in sixteenths of a pixel, so x 100 becomes 1600 and "rect 1 2 3 4" runs from
  // 16,32 to 48,64, while clips and DrvLineTo stay in whole pixels. Colours read blue, green, red:
  // #123456 is logged as 563412. The two clip rectangles come back sorted from the left although
  // the script gives the right one first, and "clip none" returns to the whole page. Mode 1 is the
  // alternate fill, mode 2 the winding fill asked for later.
  const std::vector<std::string> expected = {
      "DrvFillPath path={15:0,0 1600,0 1600,800} clip=0[0,0,4800,6600;] brush=0000ff mode=1",
      "DrvStrokePath path={23:0,0 160,320 480,320 640,0} clip=3[0,0,100,100;200,0,300,100;] brush=00ff00 width=1",
      "DrvLineTo 5,6 70,80 clip=0[0,0,4800,6600;] brush=00ff00",
      "DrvFillPath path={15:16,32 48,32 48,64 16,64} clip=1[10,10,20,20;] brush=563412 mode=2",
  };
  // Filtered from the full log rather than through one CallsOf per hook, so that the order between
  // the three kinds of call is checked too.
  std::vector<std::string> drawing;
  for (auto& l : Calls())
    if (l.rfind("DrvFillPath", 0) == 0 || l.rfind("DrvStrokePath", 0) == 0 || l.rfind("DrvLineTo", 0) == 0)
      drawing.push_back(l);
  EXPECT_EQ(drawing, expected);
}

TEST_F(ScriptPrintTest, HatchAndPatternBrushesAreRealisedWithTheirPixels) {
  Print(
      "page\n"
      "pen none\n"
      "brush pattern 2 2 #ff0000 #00ff00 #0000ff #ffffff\n"
      "rect 0 0 10 10\n"
      "brush hatch cross #0000ff\n"
      "rect 0 0 10 10\n");
  const auto realised = CallsOf("DrvRealizeBrush");
  ASSERT_EQ(realised.size(), 2u);
  // The pixels follow the script's order, row by row, with red and blue swapped in the notation:
  // #ff0000 is logged as 0000ff.
  EXPECT_EQ(realised[0], "DrvRealizeBrush hatch=6 size=2x2 pixels=0000ff 00ff00 ff0000 ffffff");
  // A cross: row 4 and column 4 in the hatch colour, the rest background.
  const std::string& cross = realised[1];
  // This must hold before going on, as the parsing below relies on "pixels=" being in the line.
  ASSERT_EQ(cross.rfind("DrvRealizeBrush hatch=4 size=8x8 pixels=", 0), 0u);
  std::istringstream pixels(cross.substr(cross.find("pixels=") + 7));
  std::string pixel;
  for (int i = 0; pixels >> pixel; ++i) {
    // The index counts along rows of eight: pixel 35 is row 4, column 3 and on the cross, pixel 13
    // is row 1, column 5 and background. The hatch colour #0000ff reads ff0000 here.
    const bool line = i / 8 == 4 || i % 8 == 4;
    EXPECT_EQ(pixel, line ? "ff0000" : "ffffff") << "pixel " << i;
  }
  const auto fills = CallsOf("DrvFillPath");
  ASSERT_EQ(fills.size(), 2u);
  // The number after "realised-" is the hatch value of the realisation, which ties each fill to
  // its own brush.
  EXPECT_NE(fills[0].find("brush=realised-6"), std::string::npos);
  EXPECT_NE(fills[1].find("brush=realised-4"), std::string::npos);
}

// The glyphs of "Hi" in Arial at 12 points on a 600 dpi device (100 pixels
// per em), compared with what FreeType renders from the same file.
TEST_F(ScriptPrintTest, TextGivesGlyphPositionsAndBitmapsOfTheInstalledFont) {
  Print("page\ntextcolour #0000ff\nfont \"Arial\" 12\ntext 100 200 \"Hi\"\n");
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  LOGFONTW log{};
  // A negative height asks for the em size, not the cell height. 12 points at 600 dpi are 12 * 600
  // / 72 = 100 pixels.
  log.lfHeight = -100;
  std::u16string face = u"Arial";
  // The copy brings no terminator; the zeros that LOGFONTW was initialised with end the name.
  std::copy(face.begin(), face.end(), log.lfFaceName);
  HFONT font = CreateFontIndirectW(&log);
  SelectObject(screen, font);
  const auto file = plat::FontFileOf(screen);
  // The DC goes before the font, because a font must not be deleted while it is selected into a
  // DC.
  DeleteDC(screen);
  DeleteObject(font);
  ASSERT_FALSE(file.empty());

  FT_Library library;
  FT_Face ft;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &ft), 0);
  // At 72 dpi a point is a pixel, so 100 * 64 in 26.6 units gives an em of 100 pixels. The width
  // of 0 means the same as the height.
  FT_Set_Char_Size(ft, 0, 100 * 64, 72, 72);
  std::vector<std::string> expected;
  long pen = 100;
  for (char ch : std::string("Hi")) {
    const FT_UInt index = FT_Get_Char_Index(ft, ch);
    FT_Load_Glyph(ft, index, FT_LOAD_NO_HINTING);
    FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_MONO);
    const FT_Bitmap& b = ft->glyph->bitmap;
    std::string bits;
    char hex[3];
    // Rows are stepped by the pitch but only the bytes that hold pixels are taken, so padding
    // stays out of the comparison: a width of 9 takes 2 bytes.
    for (unsigned y = 0; y < b.rows; ++y)
      for (unsigned x = 0; x < (b.width + 7) / 8; ++x)
        std::snprintf(hex, sizeof hex, "%02x", b.buffer[y * b.pitch + x]), bits += hex;
    // FreeType measures bitmap_top upwards from the baseline while the device's y grows downwards,
    // hence the minus sign.
    expected.push_back("glyph " + std::to_string(index) + " at=" + std::to_string(pen) + ",200 origin=" +
                       std::to_string(ft->glyph->bitmap_left) + "," + std::to_string(-ft->glyph->bitmap_top) +
                       " size=" + std::to_string(b.width) + "x" + std::to_string(b.rows) + " bits=" + bits);
    pen += std::lround(ft->glyph->linearHoriAdvance / 65536.0);  // 16.16 pixels at the size set above
  }
  FT_Done_Face(ft);
  FT_Done_FreeType(library);

  const auto text = CallsOf("DrvTextOut");
  ASSERT_EQ(text.size(), 1u);
  // The file size shows that the hook was offered the whole font file. The text is cut at "
  // font=", so what follows is not compared.
  EXPECT_EQ(text[0].substr(0, text[0].find(" font=")),
            "DrvTextOut glyphs=2 file=" + std::to_string(std::filesystem::file_size(file)) +
                " clip=0[0,0,4800,6600;] brush=ff0000 accel=0002");
  const auto glyphs = CallsOf("glyph");
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0], expected[0]);
  // The second glyph's position follows the first's advance (within the
  // rounding of the advance to whole pixels).
  const std::string second = glyphs[1].substr(0, glyphs[1].find(" at="));
  EXPECT_EQ(second, expected[1].substr(0, expected[1].find(" at=")));
  // stol stops at the comma, so only x is read from the "x,y" after " at=".
  const long x = std::stol(glyphs[1].substr(glyphs[1].find(" at=") + 4));
  const long want = std::stol(expected[1].substr(expected[1].find(" at=") + 4));
  EXPECT_NEAR(x, want, 1);
  EXPECT_EQ(glyphs[1].substr(glyphs[1].find(" origin=")), expected[1].substr(expected[1].find(" origin=")));
}

// The rows are packed without padding (a stride of 0), so rgb must hold width * height * 3 bytes.
// A failed write marks the test as failed but returns only from this helper; the caller carries
// on.
void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<BYTE>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr));
}

TEST_F(ScriptPrintTest, PaletteImagesTranslateTheirIndicesToTheirColours) {
  // Four pixels in three colours: red, blue, blue and 16,32,48. The repeated blue must take up
  // only one palette entry.
  WritePng(root_ / "three.png", 2, 2, {255, 0, 0, 0, 0, 255, 0, 0, 255, 16, 32, 48});
  Print("page\nimage \"three.png\" 0 0 200 100 8\nimage \"three.png\" 0 0 200 100 24\n");
  const auto blits = CallsOf("DrvStretchBlt");
  // Sorted, the colours are 0,0,255, then 16,32,48, then 255,0,0, which read ff0000, 302010 and
  // 0000ff. The 24 bit image has no palette and its list is empty.
  ASSERT_EQ(blits.size(), 2u);
  // The palette holds the image's colours (sorted by red, green, blue) as RGB values.
  EXPECT_EQ(blits[0], "DrvStretchBlt format=3 size=2x2 dest=0,0,200,100 clip=0[0,0,4800,6600;] xlate=2[ff0000 302010 0000ff]");
  EXPECT_EQ(blits[1], "DrvStretchBlt format=5 size=2x2 dest=0,0,200,100 clip=0[0,0,4800,6600;] xlate=1[]");
}

TEST_F(ScriptPrintTest, AnImageDrawnOnEveryPageIsReadOnce) {
  WritePng(root_ / "dot.png", 1, 1, {10, 20, 30});
  const auto document = vxprint::ParseScript(
      "page\nimage \"dot.png\" 0 0 10 10 24\n"
      "page\nimage \"dot.png\" 0 0 20 20 24\nimage \"dot.png\" 0 0 5 5 8\n",
      root_);
  ASSERT_EQ(document.pages.size(), 2u);
  const auto& first = document.pages[0].ops.at(0).image;
  ASSERT_NE(first, nullptr);
  // Pointers are compared, since a second decoding would have equal pixels. The destination size
  // differs between the two pages and must not matter.
  EXPECT_EQ(document.pages[1].ops.at(0).image, first);
  EXPECT_NE(document.pages[1].ops.at(1).image, first);  // another depth, another decoding
  EXPECT_EQ(document.pages[1].ops.at(1).image->depth, 8);
}

struct BadScript {
  const char* script;
  // Only the start of the error text; whatever follows it is not compared.
  const char* message;
};

TEST_F(ScriptPrintTest, MalformedScriptsNameTheirLine) {
  const BadScript cases[] = {
      {"rect 0 0 1 1\n", "line 1: \"rect\" comes before the first \"page\""},
      {"page\n\npen #12345 1\n", "line 3: \"#12345\" is not a colour #RRGGBB"},
      {"page\nrect 0 0 1\n", "line 2: \"rect\" takes 4 values, not 3"},
      {"page\n# fine\nwobble 1\n", "line 3: \"wobble\" is not a command"},
      {"page\ntext 1 2 \"open\n", "line 2: a quoted word has no closing quote"},
      {"page\nbrush hatch plaid #000000\n", "line 2: \"plaid\" is not a hatch style"},
      {"page\nimage \"missing.png\" 0 0 1 1 8\n", "line 2: cannot read the PNG file"},
      {"page\nimage \"missing.png\" 0 0 1 1 3\n", "line 2: the depth is not 1, 4, 8 or 24"},
      {"page\nbezier 0 0 1 1 2 2\n", "line 2: \"bezier\" needs a start point and three points per curve"},
      {"# nothing\n", "line 1: the script has no page"},
      // Numbers that would reach the renderer must be finite and sane, texts
      // valid UTF-8.
      {"page\nfont \"Arial\" nan\n", "line 2: \"nan\" is not a number"},
      {"page\nfont \"Arial\" inf\n", "line 2: \"inf\" is not a number"},
      {"page\nfont \"Arial\" 0\n", "line 2: the font size is out of range"},
      {"page\nfont \"Arial\" 1e999\n", "line 2: \"1e999\" is out of range"},
      {"page\nfont \"Arial\" 12 -infinity\n", "line 2: \"-infinity\" is not a number"},
      {"page\nfont \"Arial\" 12 NaN\n", "line 2: \"NaN\" is not a number"},
      {"page\nfont \"Arial\" 12 361\n", "line 2: \"361\" is out of range"},
      {"page\n\ntext 1 2 \"caf\xC3\"\n", "line 3: the text is not UTF-8"},
      {"page\ntext 1 2 \"\xC0\xAF\"\n", "line 2: the text is not UTF-8"},
      {"page\ntext 1 2 \"\xED\xA0\x80\"\n", "line 2: the text is not UTF-8"},
      {"page\nfont \"Ari\xFFl\" 12\n", "line 2: the text is not UTF-8"},
      // The commands drawn with gdi calls.
      {"page\nblit srcmix 0 0 1 1\n", "line 2: \"srcmix\" is not a raster operation"},
      {"page\nblit srcand 0 0 1 1\n", "line 2: \"srcand\" needs an image"},
      {"page\nblit patinvert 0 0 1 1 \"hooks.png\" 24\n", "line 2: \"patinvert\" takes no image"},
      {"page\nblit srccopy 0 0 1 1 \"missing.png\" 24\n", "line 2: cannot read the PNG file"},
      {"page\ngradient radial 0 0 #000000 1 1 #ffffff\n", "line 2: \"radial\" is not a gradient kind"},
      {"page\ngradient triangle 0 0 #000000 1 1 #ffffff\n", "line 2: \"gradient triangle\" takes 3 points"},
      {"page\ngradient vertical 0 0 #000000 1 1 white\n", "line 2: \"white\" is not a colour"},
      {"page\nregion 0 0 1\n", "line 2: \"region\" needs rectangles of four values"},
      {"page\nglyphs 0 0 \"\"\n", "line 2: the text is empty"},
  };
  for (const auto& c : cases) {
    try {
      vxprint::ParseScript(c.script, root_);
      // Reached only if nothing was thrown. It does not end the test, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const vxprint::ScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

// The example of every drawing hook, printed page by page: each page reaches
// its hook (the blits, region fills, gradients and glyph-index text drawn
// with gdi calls on the printer DC).
TEST_F(ScriptPrintTest, HooksExampleReachesOneHookOnEachPage) {
  std::filesystem::copy_file(std::filesystem::path(VX_SOURCE_DIR) / "examples" / "hooks.png", root_ / "hooks.png");
  std::ifstream in(std::filesystem::path(VX_SOURCE_DIR) / "examples" / "hooks.vxd");
  const std::string script((std::istreambuf_iterator<char>(in)), {});
  Print(script);
  // Entry i belongs to page i + 1, so this order must match the order of pages in hooks.vxd.
  const std::vector<std::string> hooks = {"DrvLineTo",     "DrvStrokePath",    "DrvFillPath", "DrvStrokeAndFillPath",
                                          "DrvPaint",      "DrvBitBlt",        "DrvCopyBits", "DrvStretchBlt",
                                          "DrvStretchBltROP", "DrvGradientFill", "DrvTextOut"};
  std::vector<std::set<std::string>> pages;
  bool in_page = false;
  for (auto& l : Calls()) {
    const std::string word = l.substr(0, l.find(' '));
    if (word == "DrvStartPage") pages.emplace_back();
    // Both markers skip the insertion below, and calls outside a page are dropped. Whole words are
    // compared, which keeps DrvStretchBlt and DrvStretchBltROP apart.
    if (word == "DrvStartPage" || word == "DrvSendPage") {
      in_page = word == "DrvStartPage";
      continue;
    }
    if (in_page && word.rfind("Drv", 0) == 0 && word != "DrvRealizeBrush" && word != "DrvGetGlyphMode")
      pages.back().insert(word);
  }
  ASSERT_EQ(pages.size(), hooks.size());
  for (size_t i = 0; i < hooks.size(); ++i) {
    EXPECT_TRUE(pages[i].count(hooks[i])) << "page " << i + 1 << " has no " << hooks[i];
    // Besides its own hook a page only fills the backgrounds of its blits.
    std::set<std::string> others = pages[i];
    others.erase(hooks[i]);
    others.erase("DrvFillPath");
    // The message is built only on failure, so begin() is not dereferenced on an empty set.
    EXPECT_TRUE(others.empty()) << "page " << i + 1 << " also calls " << *others.begin();
  }
  for (auto& text : CallsOf("DrvTextOut")) EXPECT_NE(text.find(" accel=04"), std::string::npos) << text;
  // The trailing space keeps the DrvStretchBltROP calls out.
  const auto mirrored = CallsOf("DrvStretchBlt ");
  ASSERT_EQ(mirrored.size(), 3u);
  // A left edge of 4200 beyond the right edge of 2700 is how a mirrored destination reaches the
  // hook.
  EXPECT_NE(mirrored[1].find(" dest=4200,600,2700,2100 "), std::string::npos) << "right to left: " << mirrored[1];
}

// The tool's exit status and its output and messages together.
std::string RunTool(const std::string& command, int& status) {
  const vx_test::ToolRun run = vx_test::RunTool(command);
  status = run.status;
  return run.out + run.err;
}

TEST_F(ScriptPrintTest, CommandLinePrintsTheSampleAndRefusesAMalformedScriptBeforeSpooling) {
  const std::string tool = std::string(VX_BINARY_DIR) + "/bin/vxprint --root " + root_.string() +
                           " --printer \"Recording Printer\" ";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tool reads it. The fault comes after a good drawing line, which must not have been spooled by
  // then.
  std::ofstream(root_ / "bad.vxd") << "page\nline 0 0 10 10\nrect 0 0 x 1\n";
  int status = 0;
  const std::string refused = RunTool(tool + (root_ / "bad.vxd").string(), status);
  EXPECT_NE(status, 0);
  EXPECT_NE(refused.find("line 3: \"x\" is not a whole number"), std::string::npos) << refused;
  EXPECT_TRUE(plat::spool::Jobs(kPrinter).empty());

  // A folder is no script, and printing never makes a root.
  EXPECT_NE(RunTool(tool + root_.string(), status).find("is a directory"), std::string::npos);
  EXPECT_EQ(status, 1);
  const std::string missing = root_.string() + "/no-root";
  const std::string no_root = RunTool(std::string(VX_BINARY_DIR) + "/bin/vxprint --root " + missing +
                                          " --printer \"Recording Printer\" " + VX_SOURCE_DIR + "/examples/sample.vxd",
                                      status);
  EXPECT_NE(no_root.find("no platform root at " + missing), std::string::npos) << no_root;
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(std::filesystem::exists(missing));
  const std::string unknown = RunTool(std::string(VX_BINARY_DIR) + "/bin/vxprint --root " + root_.string() +
                                          " --printer Nope " + VX_SOURCE_DIR + "/examples/sample.vxd",
                                      status);
  EXPECT_NE(unknown.find("vxprint: no such printer: Nope"), std::string::npos) << unknown;
  EXPECT_EQ(status, 1);

  const std::string printed = RunTool(tool + std::string(VX_SOURCE_DIR) + "/examples/sample.vxd", status);
  EXPECT_EQ(status, 0) << printed;
  const auto jobs = plat::spool::Jobs(kPrinter);
  // The refused runs above left nothing behind, so this job is the first, and it is named after
  // the file without its folder.
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].document, u"sample.vxd");
}

}  // namespace
