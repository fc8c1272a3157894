// The default OEMDEV built from the sample model and from a monochrome
// variant, against tables of expected fields.
#include <gtest/gtest.h>

#include <iconv.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <cstring>
#include <string>

#include <vx/devmode_check.h>
#include <vx/model_lists.h>

#include <vx/default_settings.h>
#include <vx/static_choice_lists.h>

#include "../../dproc/dproc_test_support.h"

namespace {

using vx::DefaultSettings;

// One expected value of an OEMDEV. The getter widens the field to LONG, so fields of different
// integer types fit in one table.
struct Field {
  const char* name;
  std::function<LONG(const OEMDEV&)> get;
  LONG expected;
};

// The field expression serves twice, as the getter's body and, turned into text, as the name shown
// on failure. It may therefore be a nested member or an array element.
#define F(expr, value) Field{#expr, [](const OEMDEV& r) { return LONG(r.expr); }, value}

// Read from the source tree at run time, so editing the sample description can change what the
// SampleModel test expects.
std::string SampleSource() {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/VORMEX_D.vpds");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Owns the device model and frees it when the test ends, also after a failed assertion. It is
// passed by pointer so that each model keeps a single owner.
struct Built {
  DeviceModel* model = nullptr;
  DefaultSettings settings{};
  ~Built() { FreeDeviceModel(model); }
};

// The order is fixed: the in-tray table is reset before the model is built, and the built-in image
// is filled in before the model's defaults go over it. Fields the model says nothing about keep
// the image's value, which several expectations below rely on.
void Build(VpdFile* file, LPCSTR paper, Built* out) {
  ResetInTrayTable();
  out->model = BuildDeviceModel(file);
  ASSERT_NE(out->model, nullptr);
  vx::FillBuiltInOemDev(&out->settings.oemdev);
  vx::BuildDefaultOEMDEV(file, out->model, TRUE, paper, &out->settings);
}

// Uses non-fatal checks, so one run reports every field that differs.
void ExpectFields(const OEMDEV& r, std::initializer_list<Field> fields) {
  for (const Field& f : fields) EXPECT_EQ(f.get(r), f.expected) << f.name;
}

std::string Narrow(const WCHAR* text) { return dproctest::Narrow(text); }

TEST(BuiltInOemDev, HeaderImageAndChecksum) {
  OEMDEV r{};
  vx::FillBuiltInOemDev(&r);
  EXPECT_EQ(r.dwChecksum, OemDev_Checksum(&r));
  EXPECT_EQ(std::string(r.szModelCode), "VS9Q58");
  EXPECT_EQ(std::string(r.szPDLName), "PCLXL");
  // These are the starting values for the model tests. The watermark colour 255 and size 72, for
  // example, show up again below when the model's default is "WM_None".
  ExpectFields(r, {F(dwSize, 10584), F(dwVersion, 1), F(nPaperSize, 9), F(sizPaper.cx, 2100), F(rcMargin.bottom, 43),
                   F(nOutPaperSize, 357), F(nDefaultSource, 7), F(PTInfoEach[9].nPaperType2, 256),
                   F(PTInfoEach[9].nPaperColor, 257), F(nFrontCoverTray, 32767), F(WmkInfo.crColor, 255),
                   F(WmkInfo.wSize, 72), F(nFormListPos, -1), F(nResoHV, 848), F(nJpegCompressRatio, 95),
                   F(SubFontEntryNum, 9), F(SubTTFontNameNumber[0], 489), F(SubTTFontNameNumber[2], 1385),
                   F(bySubPrnFontIndex[8], 32), F(sizServerPaper.cy, 2970), F(nDeviceFontCount, 128)});
  EXPECT_EQ(Narrow(r.CharRGBSc.szProfileName), "sRGB");
}

// The Japanese faces are stored in code page 932: checked against iconv.
TEST(BuiltInOemDev, JapaneseFacesInCodePage932) {
  OEMDEV r{};
  vx::FillBuiltInOemDev(&r);
  const char* faces[] = {"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF",
                         "\uFF2D\uFF33 \u660E\u671D", "\uFF2D\uFF33 \uFF30\u660E\u671D"};
  iconv_t cd = iconv_open("CP932", "UTF-8");
  ASSERT_NE(cd, iconv_t(-1));
  for (int i = 0; i < 4; ++i) {
    char in[64], out[64] = {};
    std::strcpy(in, faces[i]);
    char* pin = in;
    char* pout = out;
    // One byte of the zeroed buffer is held back, so the converted name stays terminated.
    size_t left = std::strlen(in), room = sizeof(out) - 1;
    ASSERT_NE(iconv(cd, &pin, &left, &pout, &room), size_t(-1));
    // The Japanese faces take slots 5 to 8 of the table, the last four of its nine entries.
    EXPECT_EQ(std::string(r.SubTTFontName[5 + i]), std::string(out)) << i;
  }
  iconv_close(cd);
}

TEST(DefaultOemDev, SampleModel) {
  dproctest::Fixture file(SampleSource());
  Built b;
  Build(file.get(), "A4", &b);
  const OEMDEV& r = b.settings.oemdev;
  // The expected code is looked up by the item's name after the build, so the table below does not
  // fix a tray number.
  LONG tray1 = 0;
  ASSERT_TRUE(LookUpTrayCode("FCoverTray", "FCover_Auto", &tray1));
  // Paper sizes are in 0.1 mm and this model's inch figures in 0.001 inch: 2100 is 210 mm, or
  // 8.268 inches, giving 8268, and 2970 gives 11693. The watermark colour is a COLORREF with blue
  // in the high byte, so 0xFF0000 is blue.
  ExpectFields(r, {
      F(nPaperSize, 9), F(sizPaper.cx, 2100), F(sizPaper.cy, 2970), F(rcMargin.left, 0),
      F(nOutPaperSize, 356), F(sizOutPaper.cx, 0),  // not 357: the item's own numbers
      F(nMediaType, 1), F(PTInfoAuto.nPaperType2, 1), F(PTInfoAuto.nPaperWeight, 1), F(PTInfoAuto.nPaperColor, 1),
      F(PTInfoAuto.nPaperPrePunched, 0), F(nDefaultSource, 7), F(nCopies, 1), F(bCollate, 1),
      F(sizInUserDefPaperMM.cx, 2100), F(sizOutUserDefPaperMM.cy, 2970),
      F(sizInUserDefPaperIN.cx, 8268), F(sizOutUserDefPaperIN.cy, 11693),  // "MFP" figures: 0.001 inch
      F(nStapleMode, 0), F(nPunchNum, 0), F(nOutBin, 0), F(nFrontCoverTray, tray1),
      F(wWmkListPos, 2), F(WmkInfo.crColor, 0xFF0000), F(WmkInfo.nAngle, -30), F(WmkInfo.ptWmkPos.x, 10),
      F(WmkInfo.ptWmkPos.y, -20), F(WmkInfo.wFrame, 3), F(WmkInfo.wSize, 120), F(WmkInfo.bBkGrnd, 1),
      F(nColorMatch, 0), F(ColorChar.nColorChg, 1), F(ColorChar.nScreen, 1), F(ColorChar.nMkBlack, 2),
      F(ColorImage.nColorChg, 1), F(ColorImage.nScreen, 1), F(ColorImage.nMkBlack, 0),
      F(nColorGraphics, 1), F(ColorGraphics.nColorChg, 0), F(ColorGraphics.nScreen, 2),
      F(byResolution, 0), F(nResoH, 600), F(nResoV, 600), F(nResoHV, 1), F(nResoBit, 600),
      F(nCommonRGBColor, 1), F(nCharRGBColor, 1), F(nImageRGBColor, 1), F(nEdgeType, 1),
      F(SubFontEntryNum, 9), F(nBinding, 0), F(bBindingSame, 1), F(nFontDownLoad, 1),
      F(sizServerPaper.cx, 2100), F(sizServerPaper.cy, 2970),
      F(PTInfoEach[0].nValue, 257), F(PTInfoEach[0].nPaperType2, 1), F(PTInfoEach[4].nValue, 4),
      F(PTInfoEach[5].nValue, 0), F(PTInfoEach[5].nPaperType2, 256),
      F(nFrontCoverMode, 4), F(nBackCoverMode, 4)});
  EXPECT_EQ(std::string(r.PTInfoEach[0].szKey), "InTray1");
  EXPECT_EQ(Narrow(r.WmkInfo.szWmkTitle), "Draft");
  EXPECT_EQ(Narrow(r.WmkInfo.szFontName), "Times New Roman");
  EXPECT_EQ(std::string(r.WmkInfo.szKey), "");  // the key keeps the image's
  EXPECT_EQ(r.dwChecksum, OemDev_Checksum(&r));
  // The first front cover choice carries the same 4 that nFrontCoverMode has above.
  EXPECT_EQ(vx::FindStaticChoiceList(u"FrontCover_op")[0].head.nValue, 4);
}

// A monochrome model without "MFP" figures, covers printed by the driver and
// the Japanese substitutes left out (colour-setting dialog of type 2).
constexpr char kMonochrome[] = R"(vpd container
section "FeatureSetting" records 32 32
  record "Dlg_ColorSetting" "TYPE2"
  record "FCoverPrint" "Driver"
  record "BCoverPrint" "Driver"
section "DevInfo" records 32 32
  record "ColorDevice" "FALSE"
section "UserPaper_Width" empty
  range min=900 max=3048 default=2100
section "ImgShiftPrn_FrontH" empty
  range min=-5 max=5 default=5
section "BindShift_Front" empty
  range min=0 max=30 default=12
section "PaperSize" paper
  item "A4" display="A4" value=9 width=2100 length=2970 margins=42,42,42,42
  item "Letter" display="Letter" value=1 width=2159 length=2794 margins=40,41,42,43
section "OutPaperSize" outpaper
  item "OutPaperA3" value=357 number1=2970 number2=4200
section "Resolution" resolution
  item "Reso_1200" horizontal=1200 vertical=1200 third=3
  item "Reso_300" horizontal=300 vertical=300 third=1
  item "Reso_300" horizontal=301 vertical=301 third=2
  default "Reso_300"
section "Watermark" watermark
  item "WM_Secret" title="Secret" text="SECRET" font="Arial" style=1 size=60 color=255 angle=10 frame=2
section "BindingEdge_MFP" strings
  item "RightBinding" display="Right"
)";

TEST(DefaultOemDev, MonochromeVariant) {
  dproctest::Fixture file(kMonochrome);
  Built b;
  // "Letter" is the second paper item, so its size and margins show that the paper is found by
  // name and not by position.
  Build(file.get(), "Letter", &b);
  const OEMDEV& r = b.settings.oemdev;
  // Without "MFP" figures the inch sizes are in 0.01 inch: 2100 gives 827 and 2970 gives 1169. The
  // image shift of 5 mm is kept as 50 tenths of a millimetre and 20 hundredths of an inch, while
  // the binding shift of 12 mm stays 12 and gives 47. Of the two "Reso_300" items the first wins,
  // hence 300 and 1. The output size is that of the chosen paper, not the item's 2970 by 4200, and
  // the watermark's colour 255 comes out as grey.
  ExpectFields(r, {
      F(nPaperSize, 1), F(sizPaper.cx, 2159), F(sizPaper.cy, 2794), F(rcMargin.left, 40), F(rcMargin.bottom, 43),
      F(nOutPaperSize, 357), F(sizOutPaper.cx, 2159), F(sizOutPaper.cy, 2794),
      F(sizInUserDefPaperIN.cx, 827), F(sizInUserDefPaperIN.cy, 1169),
      F(nFrontImgShiftX, 50), F(nFrontImgShiftX_Inch, 20), F(nBindingUp, 12), F(nBindingUp_Inch, 47),
      F(bBindingSame, 0),
      F(wWmkListPos, 0), F(WmkInfo.crColor, 0x808080), F(WmkInfo.nAngle, 10), F(WmkInfo.wFrame, 2),
      F(byResolution, 1), F(nResoH, 300), F(nResoHV, 1), F(nResoBit, 300),
      F(nColorMatch, 0), F(nCommonRGBColor, 1),  // sections absent: the image stays
      F(SubFontEntryNum, 5), F(SubTTFontNameNumber[4], 938), F(SubTTFontNameNumber[5], 0),
      F(nBinding, 16), F(sizServerPaper.cx, 2100), F(sizServerPaper.cy, 2970),
      F(nFrontCoverMode, 1), F(nBackCoverMode, 1), F(PTInfoEach[0].nValue, 0)});
  // The model's values replace fields of the image, so a checksum left over from the image would
  // not match here.
  EXPECT_EQ(r.dwChecksum, OemDev_Checksum(&r));
  // Covers printed by the driver give mode 1 instead of the sample's 4, and the third back cover
  // choice has the value 3.
  EXPECT_EQ(vx::FindStaticChoiceList(u"BackCover_op")[2].head.nValue, 3);
}

TEST(DefaultOemDev, WatermarkNoneSetsOnlyThePosition) {
  // "WM_None" is the second item, so its position is 1. Its own size=9 differs from the image's
  // 72, which makes a wrongly copied item visible.
  dproctest::Fixture file(R"(vpd container
section "Watermark" watermark
  item "WM_Secret" title="Secret" color=255
  item "WM_None" title="None" color=0 size=9
  default "WM_None"
)");
  Built b;
  // No paper name is given, and this model has no paper section to search.
  Build(file.get(), nullptr, &b);
  // Colour and size are still the built-in ones, and the title checked next stays empty instead of
  // becoming "None".
  ExpectFields(b.settings.oemdev, {F(wWmkListPos, 1), F(WmkInfo.crColor, 255), F(WmkInfo.wSize, 72)});
  EXPECT_EQ(Narrow(b.settings.oemdev.WmkInfo.szWmkTitle), "");
}

}  // namespace
