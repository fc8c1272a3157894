// Font realisations of a printer DC against the recording renderer: one face
// at one size is one FONTOBJ with one iUniq for the DC's life, the renderer
// hears DrvDestroyFont for each when the DC is reset or deleted, and a face of
// a collection is realised from its own face with the whole file handed out.
#include <filesystem>

#include <plat/engine_test.h>

#include "recording_fixture.h"

namespace {

class PrinterFontsTest : public RecordingPageTest {
 protected:
  void SetUp() override {
    RecordingPageTest::SetUp();
    OpenPage(u"Fonts", DcKind::Host);
  }
  void Text(const std::u16string& face, LONG pixels, bool bold = false) {
    plat::print::Font font{face, pixels, 0, bold, false};
    ASSERT_TRUE(plat::print::DrawText(dc_, POINT{100, 200}, u"Ab", font, 0));
  }
};

TEST_F(PrinterFontsTest, OneRealisationPerFaceSizeAndSimulationUntilTheDcGoes) {
  Text(u"Arial", 100);
  Text(u"Arial", 100);
  Text(u"Arial", 120);
  Text(u"Arial", 100);
  Text(u"WenQuanYi Micro Hei", 100, true);  // no bold face: simulated, another realisation
  const auto fonts = CallsOf("font ");
  ASSERT_EQ(fonts.size(), 5u);
  EXPECT_EQ(fonts[0], fonts[1]);
  EXPECT_EQ(fonts[0], fonts[3]);
  EXPECT_NE(fonts[0], fonts[2]);
  EXPECT_NE(fonts[4], fonts[0]);
  EXPECT_TRUE(CallsOf("DrvDestroyFont").empty());

  ASSERT_EQ(EndPage(dc_), 1);
  ASSERT_EQ(EndDoc(dc_), 1);
  ASSERT_TRUE(plat::DeletePrinterDC(dc_));
  dc_ = nullptr;
  const auto destroyed = CallsOf("DrvDestroyFont");
  ASSERT_EQ(destroyed.size(), 3u);
  for (size_t i : {0, 2, 4}) {
    const std::string uniq = fonts[i].substr(5, fonts[i].find(' ', 5) - 5);
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), "DrvDestroyFont " + uniq), 1) << uniq;
  }
}

TEST_F(PrinterFontsTest, ResetDestroysTheRealisationsAndLaterTextRealisesAgain) {
  Text(u"Arial", 100);
  ASSERT_EQ(EndPage(dc_), 1);
  std::vector<BYTE> bytes(sizeof(DEVMODEW));
  auto* mode = reinterpret_cast<DEVMODEW*>(bytes.data());
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmCopies = 1;
  ASSERT_EQ(ResetDCW(dc_, mode), dc_);
  ASSERT_EQ(CallsOf("DrvDestroyFont").size(), 1u);
  ASSERT_EQ(StartPage(dc_), 1);
  Text(u"Arial", 100);
  const auto fonts = CallsOf("font ");
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_NE(fonts[0], fonts[1]);
}

// wqy-microhei.ttc holds "WenQuanYi Micro Hei" (face 0) and "WenQuanYi Micro
// Hei Mono" (face 1).
TEST_F(PrinterFontsTest, ACollectionFaceIsRealisedFromItsOwnFaceWithTheWholeFile) {
  Text(u"WenQuanYi Micro Hei Mono", 100);
  Text(u"WenQuanYi Micro Hei", 100);
  const auto fonts = CallsOf("font ");
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_NE(fonts[0].find(" family=WenQuanYi Micro Hei Mono"), std::string::npos) << fonts[0];
  EXPECT_EQ(fonts[1].substr(fonts[1].find(" family=")), " family=WenQuanYi Micro Hei") << fonts[1];
  const auto file = std::filesystem::path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  const std::string whole = "file=" + std::to_string(std::filesystem::file_size(file)) + " ";
  for (const auto& line : CallsOf("DrvTextOut")) EXPECT_NE(line.find(whole), std::string::npos) << line;
}

TEST(TestFont, RealisesTheFaceAskedForAtItsSize) {
  const auto file = std::filesystem::path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  FONTOBJ* font = plat::CreateTestFont(file, 1, 100);
  ASSERT_NE(font, nullptr);
  ULONG size = 0;
  EXPECT_NE(FONTOBJ_pvTrueTypeFontFile(font, &size), nullptr);
  EXPECT_EQ(size, std::filesystem::file_size(file));
  const IFIMETRICS* ifi = FONTOBJ_pifi(font);
  const auto* family = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName);
  EXPECT_EQ(std::u16string(family), u"WenQuanYi Micro Hei Mono");
  EXPECT_EQ(font->flFontType & FO_TYPE_TRUETYPE, ULONG(FO_TYPE_TRUETYPE));
  plat::DeleteTestFont(font);
  EXPECT_EQ(plat::CreateTestFont(file, 7, 100), nullptr);
}

}  // namespace
