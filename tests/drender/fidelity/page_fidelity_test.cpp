// Pages that must print as they are drawn, checked by the page comparison:
// images under clips, coordinates past the 16-bit range, empty images and
// blits, characters outside the Basic Multilingual Plane, and the demo's
// documents.
#include <fstream>
#include <sstream>

#include "fidelity_fixture.h"

namespace {

struct Row {
  const char* what;
  const char* body;  // the operations of one page
};

// A marker drawn on every page, so that a misplaced shape shows beside it.
constexpr const char* kMarker = "pen none\nbrush solid #000000\nrect 300 300 700 700\n";

class PageFidelity : public PagesTest {
 protected:
  // Each row as a page of its own after the marker.
  void ExpectRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) ExpectAsDrawn(std::string("page\n") + kMarker + row.body, 1, row.what);
  }
};

TEST_F(PageFidelity, ImagesLandOnTheirOwnPlaceUnderAClip) {
  std::vector<Row> rows;
  std::vector<std::string> bodies;
  const char* clips[] = {"clip 500 300 2500 1100", "clip 1000 1000 4000 4000", "clip 2000 2000 3500 3500"};
  const char* places[] = {"3000 3000 3400 3400", "1500 1500 2500 2500", "1800 1800 2800 2800", "3400 3400 3000 3000"};
  for (const char* clip : clips)
    for (const char* place : places)
      for (const char* depth : {"1", "8", "24"})
        bodies.push_back(std::string(clip) + "\nimage \"sample.png\" " + place + " " + depth + "\n");
  bodies.push_back("clip 1000 1000 4000 4000\nblit srccopy 1800 1800 2800 2800 \"sample.png\" 24\n");
  bodies.push_back("clip 2000 2000 3500 3500\nblit srccopy 2800 1800 1800 2800 \"sample.png\" 8\n");
  // Overlapping clip rectangles: their shared part is inside the clip once.
  bodies.push_back("clip 600 1000 2700 6000 1100 2300 2500 6400\nimage \"sample.png\" 1800 1000 3000 5600 8\n");
  for (const std::string& b : bodies) rows.push_back(Row{b.c_str(), b.c_str()});
  ExpectRows(rows);
}

TEST_F(PageFidelity, CoordinatesPastTheSixteenBitRangeAreClippedNotWrapped) {
  ExpectRows(
             {{"far below", "rect 600 65535 3000 67296\n"},
              {"across the limit", "brush solid #c00000\nrect 600 6000 3000 40000\n"},
              {"a million right", "brush solid #0000c0\nrect 1000 1000 1000000 2000\n"},
              {"a million left and up", "rect -1000000 -1000000 1500 1500\n"},
              {"near the limit", "rect 32700 100 32767 6000\nrect -32767 100 -32700 6000\n"},
              {"line out and back", "pen #000000 24\nline 600 3000 1000000 3300\nline -40000 -40000 4000 6000\n"},
              {"thin line far", "pen #000000 1\nline 100 5000 70000 5000\n"},
              {"polygon far", "pen #00a000 12\npolygon 600 600 40000 3000 600 6000 -1000000 3000\n"},
              {"bezier far", "pen #000000 12\nbezier 600 600 1000000 600 -1000000 6000 4000 6000\n"},
              {"text past the range", "font \"Arial\" 20\ntext 600 35000 \"far below\"\ntext 600 3000 \"on the page\"\n"},
              {"text starting far left", "font \"Arial\" 20\ntext -33000 3000 \"a line of text that starts off the page\"\n"},
              {"image past the range", "image \"sample.png\" 600 3000 40000 40000 24\n"},
              {"image a million wide", "image \"sample.png\" -1000000 3000 1000000 4000 8\n"},
              {"image wholly far", "image \"sample.png\" 40000 40000 41000 41000 24\n"},
              {"blit past the range", "blit patcopy 600 65535 3000 67296\nblit srccopy 3000 3000 36000 3500 \"sample.png\" 24\n"},
              {"clip past the range", "clip -40000 -40000 40000 2000\nrect 600 1000 4000 3000\n"}});
}

TEST_F(PageFidelity, EmptyImagesAndBlitsDrawNothingBesideOtherDrawing) {
  ExpectRows(
             {{"zero-height image", "image \"sample.png\" 600 600 1400 600 24\nrect 2000 2000 3000 3000\n"},
              {"zero-width image", "image \"sample.png\" 600 600 600 1400 24\nrect 2000 2000 3000 3000\n"},
              {"zero-width 1-bit image", "image \"sample.png\" 600 600 600 1400 1\nimage \"sample.png\" 2000 2000 2800 2800 1\n"},
              {"zero-size blits", "blit srccopy 900 900 900 1900 \"sample.png\" 24\nblit patcopy 900 900 1900 900\n"
                                  "rect 2000 2000 3000 3000\n"}});
}

// Where the printable area's edge cuts a drawing and where a hatch's lines
// fall, the two rasterisers differ by a sliver: the comparison tells that
// from a shape out of place.
TEST_F(PageFidelity, DrawingCutByThePrintableEdgeComparesAsDrawn) {
  ExpectRows(
             {{"a hairline half a pixel inside the right edge", "pen #000000 6\nline 4752 -3000 4752 6478\n"},
              {"a fill ending a third of a pixel into the area", "gradient horizontal 17 1370 #ffd040 -37262 33778 #ffd040\n"},
              {"a glyph's edge at the left edge beside a large fill",
               "blit blackness 3446 -33974 4778 4096\nfont \"Arial\" 8.00\ntext -26 190 \"\xF0\x9D\x84\x9E\"\n"},
              {"a curve leaving the top at a shallow angle", "pen #000000 6\nbezier 1569 23 33348 3176 585 -1000000 36 -30415\n"},
              {"a hairline along the left edge", "pen #000000 6\npolygon 13 4847 4407 6346 2459 1384 36 -69889\n"},
              {"an image half a pixel tall into the top", "image \"sample.png\" 60 -3 35677 18 24\n"},
              {"a wide line's side along the right edge", "pen #0000c0 43\nline 4745 -32018 4787 34171\n"},
              {"hatch lines of another period along a clipped fill's edge",
               "pen #00a000 15\nclip 2326 19 4061 4299 625 1704 36074 3395\nbrush hatch vertical #c00000\n"
               "rect 34525 4698 1731 5257\npolygon 167 -60788 53 6654 1000000 2590\n"}});
}

TEST_F(PageFidelity, ACharacterOutsideThePlaneIsOneGlyph) {
  ExpectRows(
             {{"downloaded font", "font \"DejaVu Sans\" 96\ntext 600 3000 \"\xF0\x9D\x84\x9E\"\n"},
              {"downloaded font between letters", "font \"Arial\" 72\ntext 600 3000 \"A\xF0\x9D\x84\x9E" "B\"\n"}});
}

// The interpreter has none of the printer's fonts, so the device font's
// text is read back: three characters, the middle one the font's default.
TEST_F(PageFidelity, ACharacterOutsideThePlaneIsOneCharacterInADeviceFont) {
  const std::filesystem::path script = setup_.work / "device.vxd";
  std::ofstream(script) << "page\ndevicefont 1 72\ntext 600 3000 \"A\xF0\x9D\x84\x9E" "B\"\n";
  const std::string where = " --root '" + setup_.root.string() + "' --printer '" + setup_.printer + "' ";
  ASSERT_EQ(vx_test::RunTool("'" + setup_.vxprint.string() + "'" + where + "'" + script.string() + "'").status, 0);
  std::filesystem::path job;
  for (const auto& e : std::filesystem::directory_iterator(setup_.root / "spool" / "PRINTERS")) job = e.path();
  const auto dump = vx_test::RunTool("'" + std::string(VX_XLDUMP) + "' '" + job.string() + "'");
  EXPECT_NE(dump.out.find("Text TextData=ubyte_array[3](65,127,66)"), std::string::npos) << dump.out;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The demo's documents in the printer's own grey and in full colour. The
// hooks document's raster operations combine colours: in grey the printer
// combines the greys of the two, which is not the grey of the combined
// colours the platform draws, so that document is compared in colour only.
TEST_F(PageFidelity, TheDemoDocumentsPrintAsDrawn) {
  const std::filesystem::path examples = std::filesystem::path(VX_SOURCE_DIR) / "examples";
  const std::string sample = ReadFile(examples / "sample.vxd");
  const pagecheck::CheckSetup colour = ColourSetup();
  ExpectAsDrawn(sample, 2, "sample.vxd");
  vx_test::ExpectPagesAsDrawn(colour, sample, 2, "sample.vxd");
  const std::string hooks = ReadFile(examples / "hooks.vxd");
  int pages = 0;
  for (std::istringstream in(hooks); !in.eof();) {
    std::string line;
    std::getline(in, line);
    pages += line == "page";
  }
  vx_test::ExpectPagesAsDrawn(colour, hooks, pages, "hooks.vxd");
}

}  // namespace
