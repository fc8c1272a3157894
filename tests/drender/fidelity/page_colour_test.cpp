// Colours as drawn: a picture of four pixels (red, green, blue, dark blue)
// at 24 and 8 bits, printed in colour and in grey, lands in the
// interpreter's page with each pixel's colour or grey; clips whose
// rectangles are given in any corner order print what they hold.
#include <png.h>

#include <cstdlib>

#include "page_picture.h"
#include "fidelity_fixture.h"

namespace {

struct Rgb {
  int r, g, b;
};
constexpr Rgb kPixels[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 80}};

class PageColours : public PagesTest {
 protected:
  void WriteFourPixels() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 4, image.height = 1;
    image.format = PNG_FORMAT_RGB;
    unsigned char rgb[12];
    for (int i = 0; i < 4; ++i)
      rgb[3 * i] = (unsigned char)kPixels[i].r, rgb[3 * i + 1] = (unsigned char)kPixels[i].g,
                rgb[3 * i + 2] = (unsigned char)kPixels[i].b;
    ASSERT_TRUE(png_image_write_to_file(&image, (setup_.work / "four.png").c_str(), 0, rgb, 0, nullptr));
  }
};

TEST_F(PageColours, FourPixelsPrintInTheirColoursAndGreysAtEveryRoad) {
  WriteFourPixels();
  const pagecheck::CheckSetup grey = setup_, colour = ColourSetup();
  // 4,000 units wide: each pixel a block of 600 x 900 units, its middle far from its edges.
  constexpr int kLeft = 600, kTop = 600, kBlock = 1000, kHeight = 900;
  const struct {
    const char* what;
    const char* command;
  } roads[] = {{"image at 24 bits", "image \"four.png\" 600 600 4600 1500 24"},
               {"image at 8 bits", "image \"four.png\" 600 600 4600 1500 8"},
               {"blit at 24 bits", "blit srccopy 600 600 4600 1500 \"four.png\" 24"}};
  for (const auto* setup : {&grey, &colour})
    for (const auto& road : roads) {
      const std::string what = std::string(road.what) + (setup->colour ? " in colour" : " in grey");
      const pagecheck::CheckResult result =
          vx_test::ExpectPagesAsDrawn(*setup, std::string("page\n") + road.command + "\n", 1, what);
      pagecheck::Picture page;
      ASSERT_TRUE(pagecheck::ReadPng(result.printed / "p001.png", page)) << what;
      for (int i = 0; i < 4; ++i) {
        const int x = result.printable_left + (kLeft + kBlock * i + kBlock / 2) * setup->dpi / 600;
        const int y = result.printable_top + (kTop + kHeight / 2) * setup->dpi / 600;
        const unsigned char* p = page.rgb.data() + (size_t(y) * size_t(page.width) + size_t(x)) * 3;
        Rgb want = kPixels[i];
        if (!setup->colour) want.r = want.g = want.b = (30 * want.r + 59 * want.g + 11 * want.b) / 100;
        EXPECT_LE(std::abs(p[0] - want.r) + std::abs(p[1] - want.g) + std::abs(p[2] - want.b), 9)
            << what << ", pixel " << i << ": printed " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
            << " for " << want.r << "," << want.g << "," << want.b;
      }
    }
}

// Each rectangle of a clip holds its area whichever corners it is given by,
// on the clip road and beside the region road's fill.
TEST_F(PageColours, ClipRectanglesInEveryCornerOrderHoldTheirArea) {
  const char* fill = "pen none\nbrush solid #c00000\nrect 0 0 4800 6600\n";
  const struct {
    const char* what;
    const char* clip;
  } rows[] = {
      {"four rectangles, one of each corner order",
       "clip 600 600 1200 1200 3000 600 2400 1200 600 3000 1200 2400 3000 3000 2400 2400"},
      {"a right-to-left rectangle after another", "clip 600 600 1200 1200 3000 3000 2400 2400"},
      {"a bottom-up rectangle alone", "clip 600 3000 3000 600"},
      {"an empty rectangle clips everything away", "clip 600 600 600 3000"},
  };
  for (const auto& row : rows) {
    const std::string script = std::string("page\n") + row.clip + "\n" + fill + "clip none\nregion 3600 4000 3000 5000\n";
    ExpectAsDrawn(script, 1, row.what);
    vx_test::ExpectPagesAsDrawn(ColourSetup(), script, 1, row.what);
  }
}

}  // namespace
