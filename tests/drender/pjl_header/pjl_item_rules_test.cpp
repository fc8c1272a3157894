// The job header items of the sample model, one at a time through
// WritePjlJobHeader: each row changes the settings (or a switch of the
// model) and gives the exact PJL lines the item writes.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sample_fixture.h"
#include "vpd_test_support.h"

namespace {

using Setup = std::function<void(OEMDEV& job, DeviceModel& model)>;

// One row of a rule table: the tests reset the job and the model, apply `setup`, and compare what
// the named item writes with `lines`.
struct RuleCase {
  // Matched by exact name against the sample's start items. If several items share the name, their
  // output is compared together, in list order.
  const char* item;
  // Runs after Reset, so it states only what differs from a zeroed job and the saved model.
  // Changes to the model last until the next Reset.
  Setup setup;
  // The complete output including line ends, so an extra line fails as surely as a missing one. An
  // empty string means that the item writes nothing.
  std::string lines;
};

// "@PJL SET " lines.
std::string L(std::initializer_list<const char*> settings) {
  // Builds the expected text in the order given, and that order is part of the check. For example,
  // "NOTIFY=OFF" becomes "@PJL SET NOTIFY=OFF" followed by a carriage return and a line feed.
  std::string out;
  for (const char* s : settings) out += std::string("@PJL SET ") + s + "\r\n";
  return out;
}

// For rows that check what an item writes from the state Reset leaves, with no setting changed.
void None(OEMDEV&, DeviceModel&) {}

// Rows are independent, since each starts from Reset; rows of one item pair a setting with the
// switch or value that changes its outcome. The custom paper rows show the unit rule: sizes are
// held in tenths of a millimetre, and 2100 by 2970 goes out unchanged as MM10. In thousandths of
// an inch it is 2100 / 254 * 1000 = 8267.7, rounded to 8268, and 2970 gives 11693. With
// nDlgColorSettingType 2 the inch figures go out under other keys, although the job's unit is
// unchanged.
const RuleCase kCases[] = {
    // Job and output.
    {"JobName", [](OEMDEV& j, DeviceModel&) { j.nJobNameMode = 1, std::memcpy(j.szJobName, u"Mine", 10); }, L({"JOBNAME=\"Mine\""})},
    {"JobName", None, L({"JOBNAME=\"Report\""})},
    {"ZqDriver", None, ""},
    {"JobRetention", [](OEMDEV& j, DeviceModel&) { j.nOutputMethod = 3; }, L({"RETENTION=SECURE"})},
    {"JobRetention", [](OEMDEV& j, DeviceModel&) { j.nOutputMethod = 6; }, L({"RETENTION=BOXPRINT"})},
    {"JobRetention", [](OEMDEV& j, DeviceModel&) { j.nOutputMethod = 7; }, ""},
    {"EmailNotify", [](OEMDEV& j, DeviceModel&) { j.bEmailNotify = 1, std::strcpy(j.szEmailAddress, "a@b.example"); }, L({"NOTIFY=ON", "NOTIFYADDRESS=\"a@b.example\""})},
    {"EmailNotify", None, L({"NOTIFY=OFF"})},
    {"WithHeaderPage", [](OEMDEV& j, DeviceModel&) { j.CoverPrinter.bSeparator = 1, j.CoverPrinter.nSeparatorMode = 1; }, ""},  // the driver makes them
    {"WithHeaderPage", [](OEMDEV& j, DeviceModel& m) { m.nSeparatePageByDriver = 0, j.CoverPrinter.bSeparator = 1, j.CoverPrinter.nSeparatorMode = 1; }, L({"JOBSEPARATOR=ON"})},
    {"WithHeaderPage", [](OEMDEV& j, DeviceModel& m) { m.nSeparatePageByDriver = 0, j.CoverPrinter.bSeparator = 1, j.CoverPrinter.nSeparatorMode = 2; }, L({"JOBSEPARATOR=OFF"})},
    {"Tandem", [](OEMDEV& j, DeviceModel&) { j.bTandem = 1; }, L({"TANDEM=ON"})},
    {"RectOutMode", None, L({"RECTOUTMODE=OFF"})},
    // Colour and quality.
    {"SelectColor", [](OEMDEV& j, DeviceModel&) { j.nColorMode = 2; }, L({"RENDERMODE=COLOR"})},
    {"SelectColor", [](OEMDEV& j, DeviceModel&) { j.nColorMode = 1; }, L({"RENDERMODE=GRAYSCALE"})},
    {"SelectColorMFP", [](OEMDEV& j, DeviceModel&) { j.nColorMode = 2; }, L({"COLORMODE=TWOCOLOR"})},
    {"SelectColorMFP", [](OEMDEV& j, DeviceModel&) { j.nColorMode = 3; }, L({"COLORMODE=MONO"})},
    {"TwoColors", [](OEMDEV& j, DeviceModel&) { j.nSelectTwoColors = 3; }, ""},  // full colour
    {"TwoColors", [](OEMDEV& j, DeviceModel&) { j.nColorMode = 2, j.nSelectTwoColors = 4; }, L({"TWOCOLOR=MAGENTA"})},
    {"TwoColors", [](OEMDEV& j, DeviceModel&) { j.nColorMode = 2, j.nSelectTwoColors = 9; }, L({"TWOCOLOR=RED"})},
    {"Resolution", [](OEMDEV& j, DeviceModel&) { j.byResolution = 1; }, L({"RESOLUTION=600", "BITSPERPIXEL=1"})},
    {"ColorSeparation", [](OEMDEV& j, DeviceModel&) { j.bColorSeparation = 1; }, L({"COLORSEPARATION=ON"})},
    {"ColorSeparation", [](OEMDEV& j, DeviceModel&) { j.bColorSeparation = 1, j.nColorMode = 2; }, L({"COLORSEPARATION=ON"})},
    {"ColorSeparation", [](OEMDEV& j, DeviceModel&) { j.bColorSeparation = 1, j.nColorMode = 1; }, L({"COLORSEPARATION=OFF"})},  // greyed under grey
    {"ColorSeparation", [](OEMDEV& j, DeviceModel&) { j.bColorSeparation = 1, j.nColorMode = 3; }, L({"COLORSEPARATION=OFF"})},
    {"ColorSeparation", None, L({"COLORSEPARATION=OFF"})},
    {"TonerSave", [](OEMDEV& j, DeviceModel&) { j.bTonerSave = 1, j.bDraftPrint = 1; }, L({"ECONOMODE=ON"})},
    {"TonerSave", [](OEMDEV& j, DeviceModel&) { j.bDraftPrint = 1; }, L({"DRAFTMODE=ON"})},
    {"Point4Character", [](OEMDEV& j, DeviceModel&) { j.bPoint4Char = 1; }, L({"SMALLTEXT=ON"})},
    {"DiminBarcode", None, L({"BARCODE=OFF"})},
    {"ColorSetting", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8; }, L({"COLORSETTING=CUSTOM"})},
    {"ColorSetting", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 10; }, ""},
    {"ColAdj_Brightness", [](OEMDEV& j, DeviceModel&) { j.nMonoBrightness = 12; }, L({"BRIGHTNESS=+2"})},
    {"ColAdj_Contrast", [](OEMDEV& j, DeviceModel&) { j.nMonoContrast = -7; }, L({"CONTRAST=-1"})},
    {"ColorMatching", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 9; }, L({"COLORMATCHING=OFF"})},
    {"HPProfile", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 3; }, L({"RGBPROFILE=SRGB"})},
    {"HPProfile", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8; }, L({"RGBPROFILE=NONE"})},
    {"HPProfile", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.nCommonRGBColor = 1; }, L({"RGBPROFILE=SRGB"})},
    {"HPProfile", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 1; }, ""},
    {"EdgeType_op", [](OEMDEV& j, DeviceModel& m) { j.bEdgeType = 1, j.nEdgeType = 2; }, L({"EDGETYPE=D"})},
    {"EdgeType_op", [](OEMDEV& j, DeviceModel& m) { j.nEdgeType = 2; }, L({"EDGETYPE=A"})},
    {"EdgeType_op", [](OEMDEV& j, DeviceModel& m) { j.bEdgeType = 1, j.nEdgeType = 0; }, L({"EDGETYPE=B"})},
    {"LowDensity", [](OEMDEV& j, DeviceModel&) { j.nMonoDensity = -5; }, L({"DENSITYLEVEL=1"})},
    {"LowDensity", [](OEMDEV& j, DeviceModel&) { j.nMonoDensity = 2; }, L({"DENSITYLEVEL=6"})},
    {"LowDensity", [](OEMDEV& j, DeviceModel&) { j.nMonoDensity = 1; }, L({"DENSITYLEVEL=7"})},
    {"LowDensity", None, L({"DENSITYLEVEL=6"})},
    {"Smoothing", [](OEMDEV& j, DeviceModel&) { j.bSmoothing = 1, j.nSmoothing = 2; }, L({"SMOOTHING=TYPE2"})},
    {"Smoothing", [](OEMDEV& j, DeviceModel&) { j.bSmoothing = 1, j.nSmoothing = 4; }, L({"SMOOTHING=OFF"})},
    {"GlossyMode", [](OEMDEV& j, DeviceModel& m) { j.bGlossyMode = 1; }, L({"GLOSSY=ON"})},
    // Custom colour: the colour items follow the job's colour settings.
    {"Img_RGBProf", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.nImageRGBColor = 1; }, L({"IMAGERGB=SRGB"})},
    {"Img_RGBColorMatch", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8; }, L({"IMAGEMATCH=VIVID"})},
    {"Img_RGBGray", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.ColorImage.nMkBlack = 5; }, L({"IMAGEGRAY=BLACK"})},
    {"Img_Halftone", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.ColorImage.nScreen = 1; }, L({"IMAGESCREEN=DETAIL"})},
    {"Text_RGBProf", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8; }, L({"TEXTRGB=DEVICE"})},
    {"Text_RGBColorMatch", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.ColorChar.nColorChg = 1; }, L({"TEXTMATCH=PHOTO"})},
    {"Text_RGBGray", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.ColorChar.nMkBlack = 1; }, L({"TEXTGRAY=BLACKGRAY"})},
    {"Text_Halftone", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.ColorChar.nScreen = 2; }, L({"TEXTSCREEN=SMOOTH"})},
    {"Graphics", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.nColorGraphics = 1; }, L({"GRAPHICSMATCH=IMAGE"})},
    {"Graph_RGBProf", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.nGraphicsRGBColor = 2; }, L({"GRAPHICSRGB=SRGB"})},
    {"Graph_RGBColorMatch", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8; }, L({"GRAPHICSMATCH2=VIVID"})},
    {"Graph_RGBGray", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8; }, L({"GRAPHICSGRAY=CMYK"})},
    {"Graph_Halftone", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8; }, L({"GRAPHICSSCREEN=ULTRA"})},
    {"Img_Edge", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.nImgEdge = 1; }, L({"IMAGEEDGE=ON"})},
    {"Text_Edge", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.bTonerSave = 1; }, L({"TEXTEDGE=OFF"})},
    {"Graph_Edge", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 8, j.nGraphEdge = 1; }, L({"GRAPHICSEDGE=ON"})},
    // Other colour modes: the pairs of "ColorSettingCommand".
    {"Text_RGBGray", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 2; }, L({"TEXTGRAY=CMYK"})},
    {"Text_RGBGray", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 3; }, ""},  // not among the pairs
    {"Img_RGBProf", [](OEMDEV& j, DeviceModel&) { j.nColorMatch = 9; }, L({"IMAGERGB=DEVICE"})},
    // Paper and trays.
    {"Orientation", [](OEMDEV& j, DeviceModel&) { j.nOrientation = 2, j.bLayout = 1; }, L({"ORIENTATION=PORTRAIT"})},
    {"Orientation", [](OEMDEV& j, DeviceModel&) { j.nOrientation = 2; }, L({"ORIENTATION=LANDSCAPE"})},
    {"OutPaperSize", [](OEMDEV& j, DeviceModel&) { j.nPaperSize = 8, j.nOutPaperSize = 356; }, L({"PAPER=A3"})},
    {"OutPaperSize", [](OEMDEV& j, DeviceModel&) { j.nPaperSize = 256, j.nOutPaperSize = 356, j.sizPaper = {2100, 2970}; }, L({"PAPER=CUSTOM", "CUSTOMWIDTH=2100", "CUSTOMLENGTH=2970", "CUSTOMUNIT=MM10"})},
    {"OutPaperSize", [](OEMDEV& j, DeviceModel&) { j.nPaperSize = 256, j.nOutPaperSize = 356, j.sizPaper = {2100, 2970}, j.byUnitInUserDefPaper = 1; }, L({"PAPER=CUSTOM", "CUSTOMWIDTH=8268", "CUSTOMLENGTH=11693", "CUSTOMUNIT=INCH1000"})},
    {"OutPaperSize", [](OEMDEV& j, DeviceModel& m) { m.nDlgColorSettingType = 2, j.nPaperSize = 256, j.nOutPaperSize = 356, j.sizPaper = {2100, 2970}; }, L({"PAPER=CUSTOMXY", "CUSTOMX=8268", "CUSTOMY=11693"})},
    {"PrintPositionSetting", [](OEMDEV& j, DeviceModel& m) { j.nPaperSize = 9, j.nOutPaperSize = 356, j.nPrintPosition = 2; }, L({"PRINTPOSITION=BACK"})},
    {"PrintPositionSetting", [](OEMDEV& j, DeviceModel& m) { j.nPaperSize = 11, j.nOutPaperSize = 356, j.nPrintPosition = 2; }, ""},  // A5 has no print position
    {"PrintPositionSetting", [](OEMDEV& j, DeviceModel& m) { j.nPaperSize = 256, j.nOutPaperSize = 356; }, L({"PRINTPOSITION=TOP"})},
    {"InTray", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 260; }, L({"MEDIASOURCE=TRAY4"})},
    {"MediaType", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 7, j.PTInfoAuto.nPaperType2 = 4; }, L({"MEDIATYPE=LABEL"})},
    {"MediaWeight", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 7, j.PTInfoAuto.nPaperWeight = 3; }, L({"MEDIAWEIGHT=W3"})},
    {"MediaColor", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 7, j.PTInfoAuto.nPaperColor = 2; }, L({"MEDIACOLOR=YELLOW"})},
    {"MediaPrepunched", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 7, j.PTInfoAuto.nPaperPrePunched = 1; }, L({"MEDIAPREPUNCHED=ON"})},
    {"MediaPrepunched", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 258, j.PTInfoAuto.nPaperPrePunched = 1; }, L({"MEDIAPREPUNCHED=OFF"})},
    {"TrayChain", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 7; }, L({"TRAYCHAIN=ON"})},
    {"TrayChain", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 257; }, L({"TRAYCHAIN=OFF"})},
    {"TrayMapping", None, L({"TRAYMAPPING=OFF"})},
    {"PaperOption1", [](OEMDEV& j, DeviceModel& m) { j.bPaperOption1 = 1; }, L({"PAPEROPTION1=ON"})},
    {"PaperArrangement", [](OEMDEV& j, DeviceModel&) { j.bPaperArrangement = 1; }, L({"PAPERARRANGEMENT=SIZE"})},
    {"OutputTray", [](OEMDEV& j, DeviceModel&) { j.nOutBin = 1; }, L({"OUTBIN=FINISHER"})},
    // Layout and finishing.
    {"Nup", [](OEMDEV& j, DeviceModel&) { j.bNup = 1, j.nNup = 5; }, L({"NUP=16"})},
    {"Nup", [](OEMDEV& j, DeviceModel&) { j.bNup = 1, j.nNup = 8; }, ""},
    {"Nup", [](OEMDEV& j, DeviceModel&) { j.nNup = 2; }, ""},
    {"BindingEdge", [](OEMDEV& j, DeviceModel&) { j.nBinding = 5; }, L({"BINDING=RIGHT", "FRONTSHIFTH=0", "FRONTSHIFTV=0", "FRONTSHIFTI=0", "FRONTSHIFTO=0"})},
    {"BindingEdge", [](OEMDEV& j, DeviceModel&) { j.nBinding = 14, j.nPaperSize = 4, j.nOutPaperSize = 356, j.nOrientation = 2, j.bImgShift = 1, j.nFrontImgShiftX = -3; }, L({"BINDING=LEFT", "FRONTSHIFTH=-3", "FRONTSHIFTV=0", "FRONTSHIFTI=0", "FRONTSHIFTO=0"})},
    // The image shift is sent while Image Shift is on and the device shifts;
    // else 0, front and back.
    {"BindingEdge", [](OEMDEV& j, DeviceModel&) { j.nBinding = 5, j.bImgShift = 1, j.nFrontImgShiftX = 50, j.nFrontImgShiftY = -7, j.nFrontImgShiftGap = 3, j.nFrontImgShiftOutOfs = 4; }, L({"BINDING=RIGHT", "FRONTSHIFTH=50", "FRONTSHIFTV=-7", "FRONTSHIFTI=3", "FRONTSHIFTO=4"})},
    {"BindingEdge", [](OEMDEV& j, DeviceModel&) { j.nBinding = 5, j.nFrontImgShiftX = 50, j.nFrontImgShiftY = -7, j.nFrontImgShiftGap = 3, j.nFrontImgShiftOutOfs = 4; }, L({"BINDING=RIGHT", "FRONTSHIFTH=0", "FRONTSHIFTV=0", "FRONTSHIFTI=0", "FRONTSHIFTO=0"})},
    {"BindingEdge", [](OEMDEV& j, DeviceModel& m) { m.nImageShift = 0, j.nBinding = 5, j.bImgShift = 1, j.nFrontImgShiftX = 50, j.nFrontImgShiftY = -7, j.nFrontImgShiftGap = 3, j.nFrontImgShiftOutOfs = 4; }, L({"BINDING=RIGHT", "FRONTSHIFTH=0", "FRONTSHIFTV=0", "FRONTSHIFTI=0", "FRONTSHIFTO=0"})},
    {"BindingEdge", [](OEMDEV& j, DeviceModel& m) { m.nImageShiftByDriver = 1, j.nBinding = 5, j.bImgShift = 1, j.nFrontImgShiftX = 50, j.nFrontImgShiftY = -7, j.nFrontImgShiftGap = 3, j.nFrontImgShiftOutOfs = 4; }, L({"BINDING=RIGHT", "FRONTSHIFTH=0", "FRONTSHIFTV=0", "FRONTSHIFTI=0", "FRONTSHIFTO=0"})},  // the driver moves the pages
    {"Duplex", [](OEMDEV& j, DeviceModel&) { j.nDuplex = 3, j.bImgShift = 1, j.nBackImgShiftX = -50, j.nBackImgShiftY = 9, j.nBackImgShiftGap = 2, j.nBackImgShiftOutOfs = 1; }, L({"DUPLEX=ON", "BINDINGEDGE=LEFT", "BACKSHIFTH=-50", "BACKSHIFTV=9", "BACKSHIFTI=2", "BACKSHIFTO=1"})},
    {"Duplex", [](OEMDEV& j, DeviceModel&) { j.nDuplex = 3, j.nBackImgShiftX = -50, j.nBackImgShiftY = 9, j.nBackImgShiftGap = 2, j.nBackImgShiftOutOfs = 1; }, L({"DUPLEX=ON", "BINDINGEDGE=LEFT", "BACKSHIFTH=0", "BACKSHIFTV=0", "BACKSHIFTI=0", "BACKSHIFTO=0"})},
    {"Duplex", [](OEMDEV& j, DeviceModel&) { j.nDuplex = 3; }, L({"DUPLEX=ON", "BINDINGEDGE=LEFT", "BACKSHIFTH=0", "BACKSHIFTV=0", "BACKSHIFTI=0", "BACKSHIFTO=0"})},
    {"Duplex", [](OEMDEV& j, DeviceModel& m) { m.nBookletByDriver = 0, j.nDuplex = 3; }, L({"DUPLEX=OFF"})},
    {"Duplex", [](OEMDEV& j, DeviceModel&) { j.nDuplex = 1; }, L({"DUPLEX=OFF"})},
    {"Finish", [](OEMDEV& j, DeviceModel&) { j.bStaple = 1, j.nStapleMode = 8; }, L({"STAPLE=CENTER"})},  // CenterStaple's line carries the value
    {"Finish", [](OEMDEV& j, DeviceModel&) { j.bStaple = 1, j.nStapleMode = 3; }, L({"STAPLE=LEFT1POINT"})},
    {"Finish", [](OEMDEV& j, DeviceModel&) { j.bCenterStapleFold = 1; }, L({"STAPLE=CENTER"})},
    {"Finish", [](OEMDEV& j, DeviceModel&) { j.bStaple = 1, j.nStapleMode = 2; }, L({"STAPLE=NONE"})},
    {"HolePunch", [](OEMDEV& j, DeviceModel&) { j.bPunch = 1, j.nPunchNum = 1; }, L({"PUNCH=2", "PUNCHHOLES=2"})},
    {"HolePunch", [](OEMDEV& j, DeviceModel&) { j.bPunch = 1, j.nPunchNum = 8; }, L({"PUNCH=3", "PUNCHHOLES=3"})},
    {"HolePunch", [](OEMDEV& j, DeviceModel&) { j.bPunch = 1, j.nPunchNum = 11; }, L({"PUNCH=4", "PUNCHHOLES=4"})},
    {"HolePunch", [](OEMDEV& j, DeviceModel&) { j.bPunch = 1, j.nPunchNum = 13; }, L({"PUNCH=OFF"})},
    {"Trim", [](OEMDEV& j, DeviceModel&) { j.bTrim = 1; }, L({"TRIM=ON"})},
    {"PileMode", None, L({"PILEMODE=OFF"})},
    {"JobOffset", [](OEMDEV& j, DeviceModel&) { j.bJobOffset = 1; }, L({"JOBOFFSET=ON"})},
    {"OutputOrder", [](OEMDEV& j, DeviceModel&) { j.nOutputMode = 3; }, L({"OUTPUTORDER=FACEUP1N"})},
    {"OutputOrder", [](OEMDEV& j, DeviceModel&) { j.nOutputMode = 4; }, L({"OUTPUTORDER=FACEDOWN1N"})},
    {"CenterErase", [](OEMDEV& j, DeviceModel&) { j.bCenterErase = 2; }, L({"CENTERERASE=OFF"})},
    {"CenterErase", [](OEMDEV& j, DeviceModel&) { j.bCenterErase = 1; }, L({"CENTERERASE=ON"})},
    {"Folding", [](OEMDEV& j, DeviceModel&) { j.bFolding = 1, j.nFoldingMode = 12; }, L({"FOLD=GATEFOLDOUT"})},
    {"Folding", [](OEMDEV& j, DeviceModel&) { j.bFolding = 1, j.nFoldingMode = 16; }, L({"FOLD=HALFFOLDIN"})},
    {"Folding", [](OEMDEV& j, DeviceModel&) { j.bCenterStapleFold = 1; }, L({"FOLD=FOLDCNTRFOLDIN"})},
    {"FrontCover", [](OEMDEV& j, DeviceModel&) { j.bFrontCover = 1, j.nFrontCoverMode = 5, j.nFrontCoverTray = 259; }, L({"FRONTCOVER=PRINT", "FCTRAY=TRAY3", "FCTYPE=NOSET", "FCWEIGHT=NOSET", "FCCOLOR=NOSET", "FCPUNCHED=OFF"})},
    {"FrontCover", [](OEMDEV& j, DeviceModel&) { j.bFrontCover = 1, j.nFrontCoverMode = 4, j.nFrontCoverTray = 999; }, L({"FRONTCOVER=BLANK", "FCTRAY=AUTO", "FCTYPE=NOSET", "FCWEIGHT=NOSET", "FCCOLOR=NOSET", "FCPUNCHED=OFF"})},
    {"FrontCover", [](OEMDEV& j, DeviceModel& m) { m.nFCoverByDriver = 1, j.bFrontCover = 1, j.nFrontCoverMode = 5; }, L({"FRONTCOVER=OFF"})},
    {"BackCover", [](OEMDEV& j, DeviceModel&) { j.bBackCover = 1, j.nBackCoverMode = 4, j.nBackCoverTray = 7, j.PTInfoAuto.nPaperType2 = 1, j.PTInfoAuto.nPaperWeight = 1, j.PTInfoAuto.nPaperColor = 3; }, L({"BACKCOVER=BLANK", "BCTRAY=AUTO", "BCTYPE=PLAIN", "BCWEIGHT=W1", "BCCOLOR=BLUE", "BCPUNCHED=OFF"})},
    {"BackCover", [](OEMDEV& j, DeviceModel&) { j.bBackCover = 1, j.nBackCoverMode = 3; }, L({"BACKCOVER=OFF"})},
    {"PIFrontCover", None, L({"PIFRONTCOVER=OFF"})},
    {"PIBackCover", None, L({"PIBACKCOVER=OFF"})},
    {"OHP_Interleave", [](OEMDEV& j, DeviceModel&) { j.bOHP = 1, j.nOHPMode = 2, j.nOHPTray = 4; }, L({"OHPINTERLEAVE=PRINT", "OHPTRAY=MANUAL"})},
    // A tray no row names falls back to the automatic tray; the line still goes out.
    {"OHP_Interleave", [](OEMDEV& j, DeviceModel&) { j.bOHP = 1, j.nOHPMode = 1, j.nOHPTray = 9; }, L({"OHPINTERLEAVE=BLANK", "OHPTRAY=AUTO"})},
    {"OHP_Interleave", [](OEMDEV& j, DeviceModel& m) { m.nOHPByDriver = 1, j.bOHP = 1, j.nOHPMode = 2; }, L({"OHPINTERLEAVE=OFF"})},
    {"Layout", [](OEMDEV& j, DeviceModel&) { j.bLayout = 1, j.nLayoutMode = 4; }, L({"LAYOUT=REPEATUP"})},
    {"Layout", [](OEMDEV& j, DeviceModel&) { j.bLayout = 1, j.nLayoutMode = 0; }, L({"LAYOUT=NORMAL2IN1"})},
    {"Layout", [](OEMDEV& j, DeviceModel&) { j.nDuplex = 3, j.bMusenToji = 1; }, L({"LAYOUT=ADHESIVE"})},
    {"Layout", [](OEMDEV& j, DeviceModel&) { j.nDuplex = 3; }, L({"LAYOUT=NORMAL"})},
    {"Layout", [](OEMDEV& j, DeviceModel& m) { m.nBookletByDriver = 0, j.nDuplex = 3; }, L({"LAYOUT=BOOKLET"})},
    {"DivideFinish", [](OEMDEV& j, DeviceModel&) { j.bPageLoop = 1, j.nPageLoopNum = 4; }, L({"DIVIDEFINISH=4"})},
    {"DivideFinish", [](OEMDEV& j, DeviceModel&) { j.nPageLoopNum = 4; }, ""},
    {"PerfectBindMode", [](OEMDEV& j, DeviceModel&) { j.bPerfectBinding = 1, j.nPBCoverMode = 4, j.nPBCoverTray = 14, j.bPBCoverTriming = 1, j.nPBSpinWidth = 85; }, L({"PERFECTBIND=ON", "PBCOVER=3IN1", "PBTRAY=\"PBTRAY,NOSET,NOSET,NOSET\"", "PBDUPLEX=OFF", "PBTRIM=ON", "PBSPINE=85"})},
    {"PerfectBindMode", None, L({"PERFECTBIND=OFF"})},
    {"TABImageShift", [](OEMDEV& j, DeviceModel&) { j.bTABImageShift = 1, j.nTABImageShift = 12; }, L({"TABSHIFT=ON", "TABSHIFTWIDTH=12"})},
    {"ImageShift", [](OEMDEV& j, DeviceModel&) { j.bImgShift = 1; }, ""},
    // Stamps, page numbers and copy protection.
    {"DateStamp", [](OEMDEV& j, DeviceModel&) { j.bHeadFooter = 1, j.DateTimePageNo.bDateTime = 1, j.nDateStampMode = 2, j.DPE_DateTime.wDateFormat = 4; }, L({"DATESTAMP=FRONTCOVER", "DATESTAMPTYPE=TYPE1", "DATEFORMAT=DATE5", "TIMEFORMAT=OFF", "HFSETTING=0", "HEADERSTART=0", "FOOTERSTART=0"})},
    {"DateStamp", [](OEMDEV& j, DeviceModel&) { j.DateTimePageNo.bDateTime = 1; }, L({"DATESTAMP=OFF"})},  // header and footer off
    {"DateStamp", [](OEMDEV& j, DeviceModel& m) { m.nHeaderFooterNumberHF = 0, m.nHeaderFooterNumberNum = 1, j.DateTimePageNo.bDateTime = 1; }, L({"DATESTAMP=ALLPAGES", "DATESTAMPTYPE=TYPE1", "DATEFORMAT=DATE1", "TIMEFORMAT=OFF", "HFSETTING=0", "HEADERSTART=0", "FOOTERSTART=0"})},
    {"DateStamp", [](OEMDEV& j, DeviceModel& m) { m.nHeaderFooterNumberHF = 0, j.bHeadFooter = 1, j.DateTimePageNo.bDateTime = 1; }, L({"DATESTAMP=OFF"})},
    {"PageStamp", [](OEMDEV& j, DeviceModel&) { j.bHeadFooter = 1, j.bPageStamp = 1, j.nPageStampMode = 2, j.nPageStampStartPage = 2; }, L({"PAGESTAMP=NOCOVER", "PAGESTAMPSTART=2", "PAGESTAMPNUMBER=0"})},
    {"PageStamp", [](OEMDEV& j, DeviceModel& m) { m.nHeaderFooterNumberHF = 0, m.nHeaderFooterNumberNum = 1, j.bPageStamp = 1; }, ""},
    {"DPE_PageNumber", [](OEMDEV& j, DeviceModel&) { j.DateTimePageNo.bPageNo = 1, j.DateTimePageNo.bPN_PrintCoverCK = 1, j.DateTimePageNo.nPN_PrintCover = 2; }, L({"PAGENUMBER=BACKCOVER", "PAGENUMBERSTART=0", "PAGENUMBERFIRST=0"})},
    {"DPE_PageNumber", [](OEMDEV& j, DeviceModel&) { j.DateTimePageNo.bPageNo = 1, j.DateTimePageNo.bPN_PrintCoverCK = 1; }, L({"PAGENUMBER=COVERS", "PAGENUMBERSTART=0", "PAGENUMBERFIRST=0"})},
    {"DPE_PageNumber", [](OEMDEV& j, DeviceModel&) { j.DateTimePageNo.bPageNo = 1; }, L({"PAGENUMBER=NOCOVER", "PAGENUMBERSTART=0", "PAGENUMBERFIRST=0"})},
    {"DPE_PageNumber", None, ""},
    {"Numbering", [](OEMDEV& j, DeviceModel&) { j.bHeadFooter = 1, j.bNumbering = 1, j.nNumberingMode = 1, j.nNumberingColor = 1; }, L({"NUMBERING=FRONTCOVER", "NUMBERINGDENSITY=0", "NUMBERINGCOLOR=RED", "NUMBERINGSTART=0", "STARTNUMBER=0"})},
    {"Numbering", [](OEMDEV& j, DeviceModel&) { j.bHeadFooter = 1, j.bNumbering = 1, j.nNumberingType = 1; }, L({"NUMBERING=WATERMARK", "NUMBERINGDENSITY=0", "NUMBERINGCOLOR=BLACK", "NUMBERINGSTART=0", "STARTNUMBER=0"})},
    {"Numbering", [](OEMDEV& j, DeviceModel&) { j.bNumbering = 1; }, L({"NUMBERING=OFF"})},
    {"CopyProtect", [](OEMDEV& j, DeviceModel&) { j.bCopyProtect = 1, j.bJobNumber = 1, j.nAngle = 0, j.nPatternSize = 1; }, L({"COPYPROTECT=ON", "CPSIZE=NORMAL", "CPEFFECT=EFFECT1", "CPCOMPOSITION=COMPOSITION1", "CPCOLOR=BLACK", "CPDENSITY=DENSITYN", "CPCONTRAST=CONTRASTN", "CPANGLE=45"})},
    {"CopyProtect", [](OEMDEV& j, DeviceModel&) { j.bCopyProtect = 1; }, L({"COPYPROTECT=OFF"})},
    {"CP_Pattern", None, L({"CPPATTERN=\"OFF,OFF,OFF,OFF,OFF,OFF,OFF,OFF\"", "CPPATTERN2=\"OFF,OFF,OFF,OFF,OFF,OFF,OFF,OFF\""})},
    {"CP_PatternIndex", None, L({"CPPATTERNINDEX=\"0,0,0,0,0,0,0,0\""})},
    {"CP_DateTime", [](OEMDEV& j, DeviceModel&) { j.bCopyProtect = 1, j.bTimeDate = 1, j.nTimeFormat = 2; }, L({"CPDATE=DATE1", "CPTIME=TIME2", "CPDATE2=DATE1", "CPTIME2=OFF"})},
    {"CP_DateTime", [](OEMDEV& j, DeviceModel&) { j.bTimeDate = 1; }, L({"CPDATETIME=OFF"})},
    {"CP_StampText", [](OEMDEV& j, DeviceModel&) { j.bCopyProtect = 1, j.bSerialNo = 1; }, L({"CPSTAMPTEXT=ON"})},
    {"CP_StampText", [](OEMDEV& j, DeviceModel&) { j.bSerialNo = 1; }, L({"CPSTAMPTEXT=OFF"})},
};

// The same items on a variant of the sample model compiled without the
// switches they depend on.
const char* const kRemovedSwitches[] = {"EdgeType_op",     "GlossyMode",        "PrintPosition",
                                        "PaperOption1",    "PaperArrangement",  "MediaTypeDetail",
                                        "SeparatePagePrint", "BookletPrint",    "InterimAuthenticSetting",
                                        "HeaderFooterNumber"};

// The settings are mostly those that write a line in kCases, so the difference comes from the
// removed records. Without a record an item may fall silent, as EdgeType_op does, or take another
// path: MediaType reads the document's nMediaType instead of the tray's, and an nDuplex of 3 gives
// DUPLEX=OFF with LAYOUT=BOOKLET, just as it does in kCases when nBookletByDriver is 0.
const RuleCase kSwitchOffCases[] = {
    {"EdgeType_op", [](OEMDEV& j, DeviceModel&) { j.bEdgeType = 1; }, ""},
    {"GlossyMode", [](OEMDEV& j, DeviceModel&) { j.bGlossyMode = 1; }, ""},
    {"PrintPositionSetting", [](OEMDEV& j, DeviceModel&) { j.nPaperSize = 9, j.nOutPaperSize = 356; }, ""},
    {"PaperOption1", [](OEMDEV& j, DeviceModel&) { j.bPaperOption1 = 1; }, ""},
    {"PaperArrangement", [](OEMDEV& j, DeviceModel&) { j.bPaperArrangement = 1; }, ""},
    {"MediaPrepunched", [](OEMDEV& j, DeviceModel&) { j.PTInfoAuto.nPaperPrePunched = 1; }, ""},
    {"MediaType", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 257, j.nMediaType = 3; }, L({"MEDIATYPE=THICK"})},
    {"MediaWeight", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 7, j.PTInfoAuto.nPaperWeight = 3; }, ""},
    {"WithHeaderPage", [](OEMDEV& j, DeviceModel&) { j.CoverPrinter.bSeparator = 1, j.CoverPrinter.nSeparatorMode = 1; }, L({"JOBSEPARATOR=ON"})},
    {"Duplex", [](OEMDEV& j, DeviceModel&) { j.nDuplex = 3; }, L({"DUPLEX=OFF"})},
    {"Layout", [](OEMDEV& j, DeviceModel&) { j.nDuplex = 3; }, L({"LAYOUT=BOOKLET"})},
    {"DateStamp", [](OEMDEV& j, DeviceModel&) { j.bHeadFooter = 1, j.DateTimePageNo.bDateTime = 1; }, L({"DATESTAMP=OFF"})},
    {"Numbering", [](OEMDEV& j, DeviceModel&) { j.bHeadFooter = 1, j.bNumbering = 1; }, L({"NUMBERING=OFF"})},
    {"UserAuthentication", [](OEMDEV& j, DeviceModel&) { j.nUserType = 1; }, L({"USERAUTH=OFF"})},
};

// A model whose media lists have a code above 32767, which a 16-bit media
// field holds as a negative number: the header names its row on the
// automatic tray, on a numbered tray, and, on a model without media per
// tray, as the document's media; a tray's weight and colour likewise, and
// the perfect binding cover tray's three.
const RuleCase kHighMediaCodeCases[] = {
    {"MediaType", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 7, j.PTInfoAuto.nPaperType2 = SHORT(40000); }, L({"MEDIATYPE=THIN"})},
    {"MediaType", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 257, j.PTInfoEach[0].nValue = 257, j.PTInfoEach[0].nPaperType2 = SHORT(40000); }, L({"MEDIATYPE=THIN"})},
    {"MediaType", [](OEMDEV& j, DeviceModel& m) { m.nMediaTypeDetail = 0, j.nDefaultSource = 257, j.nMediaType = SHORT(40000); }, L({"MEDIATYPE=THIN"})},
    {"MediaWeight", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 7, j.PTInfoAuto.nPaperWeight = SHORT(40001); }, L({"MEDIAWEIGHT=W4"})},
    {"MediaColor", [](OEMDEV& j, DeviceModel&) { j.nDefaultSource = 257, j.PTInfoEach[0].nValue = 257, j.PTInfoEach[0].nPaperColor = SHORT(40002); }, L({"MEDIACOLOR=GREEN"})},
    {"PerfectBindMode", [](OEMDEV& j, DeviceModel&) { j.bPerfectBinding = 1, j.nPBCoverTray = 1, j.PTInfoEach[0].nPaperType2 = SHORT(40000), j.PTInfoEach[0].nPaperWeight = SHORT(40001), j.PTInfoEach[0].nPaperColor = SHORT(40002); }, L({"PERFECTBIND=ON", "PBCOVER=BLANK", "PBTRAY=\"TRAY1,THIN,W4,GREEN\"", "PBDUPLEX=OFF", "PBTRIM=OFF", "PBSPINE=0"})},
};

// The items that write nothing by rule, whatever their settings.
const char* const kSilentItems[] = {
    "ZqDriver", "ImageShift", "DPE_DateTime", "DPE_DateTimeDate", "DPE_DateTimeTime", "DPE_DateTimePagetoPrint",
    "DPE_DateTimePosition", "DPE_DateTimeColor", "DPE_PageNumPosition", "DPE_PageNumColor", "CPE_CompositeMethod",
    "StartNumber", "CPE_CP_Pattern", "HeaderFooter", "HFE_SelectDevSetting", "HFE_HeadDistNum", "HFE_HeadStartNum",
    "HFE_FootDistNum", "HFE_FootStartNum", "HFE_PagetoPrint", "HFE_TextColor", "Embeded_1"};

// Runs single items of the sample through the real header writer by pointing the device at a
// shortened item list. A test calls Reset, then changes settings, options or the model, then calls
// ItemLines. Reset must come first because it overwrites all three. The fixture keeps the full
// item list and a copy of the model so that both can be put back.
class ItemRulesTest : public SampleHeaderTest {
 protected:
  void SetUp() override {
    // The base fixture has to run first: the item list and the module's model saved below are read
    // from what it leaves in place.
    SampleHeaderTest::SetUp();
    all_ = pdev_->pPjlStartItems;
    // A plain structure copy: pointers in the model are copied as pointers, so Reset brings back
    // changed fields but not changes made to the tables they point to.
    saved_ = *ModuleDeviceModel();
  }
  void TearDown() override {
    // The full list goes back before the base fixture tears down, so nothing there meets a list
    // that a test put in its place.
    pdev_->pPjlStartItems = all_;
    SampleHeaderTest::TearDown();
  }
  // The lines the sample's items of this name write.
  std::string ItemLines(const char* name) {
    // Holds copies of the matching items, so the sample's own list stays as it is and the order
    // among items of one name is kept.
    std::vector<PjlTemplateItem> only;
    // The list has no count; an item with an empty name ends it.
    for (const PjlTemplateItem* item = all_; item->szName[0] != 0; ++item)
      if (std::strcmp(item->szName, name) == 0) only.push_back(*item);
    // Without this check a misspelt name would give an empty string and pass unnoticed in each row
    // that expects no output.
    EXPECT_FALSE(only.empty()) << "the sample has no item " << name;
    // The shortened list needs the same empty-named end item, or the header writer would read past
    // it. It must be added before data() is taken, since growing the vector can move its elements.
    only.push_back(PjlTemplateItem{});
    // The device now points into a local vector, so the full list must be put back before this
    // method returns.
    pdev_->pPjlStartItems = only.data();
    const std::string lines = Header();
    pdev_->pPjlStartItems = all_;
    return lines;
  }
  void Reset() {
    // Zero is the starting point of each rule row: switches off, numbers 0 and texts empty.
    // Expected lines such as DENSITYLEVEL=6 for an untouched job rest on it.
    std::memset(&job(), 0, sizeof job());
    *ModuleDeviceModel() = saved_;
    // This is the name the JobName item writes while nJobNameMode is 0; the row with mode 1 takes
    // the job's own name instead.
    SetDocName(u"Report");
    // The installed options are chosen so that the authentication and account items have something
    // to write: the engine authenticates and account track is enabled. Tests that need other
    // choices select them after Reset.
    Select("DevUserAuthentication", "DevUserAuthentic_Engin");
    Select("DevAccountTrack", "DevAccountTrack_Ena");
    // The hard disk is the only storage selected, as the memory card is switched off in the next
    // statement. A test can therefore take away the last storage by switching off the disk alone.
    Select("OpHDD", "EnaOpHDD");
    Select("OpMemoryCard1", "DisOpMemoryCard1");
  }

  // The sample's device description source.
  static std::string SampleSource() {
    // Reads the text anew on each call, so a test can edit its copy without affecting other tests.
    return vpdtest::ReadText(std::filesystem::path(VX_SOURCE_DIR) / "data" / "VORMEX_D.vpds");
  }
  // The model compiled from `source` as the module's, which Reset restores.
  void UseModelOf(const std::string& source) {
    // Declared before the opened file so that it is destroyed after it: the file is closed before
    // its folder goes. Both end with this method while the model stays in use, so the model must
    // not depend on the open file.
    vpdtest::TempFolder folder;
    vpdtest::OpenFile variant(folder, vpdtest::Compile(source), vpdtest::ReadPath::kFile);
    // A failed assertion leaves only this method, not the test, which is why callers check
    // HasFatalFailure afterwards. At this point the old model is still installed.
    ASSERT_NE(variant.get(), nullptr);
    // The old model is released while the module pointer still refers to it; the next statement
    // overwrites that pointer.
    FreeDeviceModel();
    ModuleDeviceModel() = BuildDeviceModel(variant.get());
    ASSERT_NE(ModuleDeviceModel(), nullptr);
    // The copy has to be renewed together with the model. Otherwise the next Reset would write the
    // released model's fields, including its pointers, over the new one.
    saved_ = *ModuleDeviceModel();
  }

  // The sample's complete start item list, borrowed from the device. ItemLines searches this list
  // rather than the device's current one, so each search sees the whole sample.
  PjlTemplateItem* all_ = nullptr;
  // The model as it was installed, from SetUp or from UseModelOf, which Reset copies back over
  // whatever a row changed.
  DeviceModel saved_{};
};

TEST_F(ItemRulesTest, EveryRuleWritesItsVariant) {
  for (const RuleCase& c : kCases) {
    // Needed for each row, not once: rows change the job and some also change the model, for
    // example nBookletByDriver, and the next row expects the sample's value.
    Reset();
    c.setup(job(), model());
    // Expectations do not stop the loop, so one run reports every row that differs. Several rows
    // share an item name, so the printed lines are what tells them apart.
    EXPECT_EQ(ItemLines(c.item), c.lines) << c.item;
  }
}

TEST_F(ItemRulesTest, SwitchedRulesOnAModelCompiledWithoutTheirSwitches) {
  // The switches are taken out of the source text and the model is compiled again, so the test
  // covers how a missing record is read and not merely a field set to 0.
  std::string source = SampleSource();
  for (const char* key : kRemovedSwitches) {
    // The quotes and the space after the name make the match exact, so a longer key that begins
    // with the same letters is not taken.
    const std::string record = std::string("  record \"") + key + "\" ";
    const size_t at = source.find(record);
    // Guards the erase below, which needs a valid position, and reports a switch that the sample
    // no longer lists under this spelling.
    ASSERT_NE(at, std::string::npos) << key;
    // Removes the line with its line end. With the record at 100 and the line end at 139, the
    // count is 139 + 1 - 100 = 40 characters, so no blank line is left behind.
    source.erase(at, source.find('\n', at) + 1 - at);
  }
  UseModelOf(source);
  // UseModelOf may have returned early with the old model still installed or none at all, and the
  // rows below would then test the wrong thing.
  ASSERT_FALSE(HasFatalFailure());
  for (const RuleCase& c : kSwitchOffCases) {
    Reset();
    // Replaces the engine authentication that Reset selects. The UserAuthentication row needs the
    // interim server: with its switch removed from the model, that choice must give USERAUTH=OFF.
    Select("DevUserAuthentication", "DevUserAuthentic_InterSV");
    c.setup(job(), model());
    EXPECT_EQ(ItemLines(c.item), c.lines) << c.item;
  }
}

TEST_F(ItemRulesTest, AMediaCodeAbove32767IsWrittenAsTheModelListsIt) {
  std::string source = SampleSource();
  // Each new row goes directly below an existing row of the list it belongs to. The codes exceed
  // 32767, so they do not fit a signed 16-bit field: 40000 is held there as 40000 - 65536 =
  // -25536, and likewise 40001 as -25535 and 40002 as -25534. The job value matches its row only
  // when both are compared as the same 16 bits.
  const struct {
    // The beginning of the row that the new one follows. It has to occur first in the intended
    // list, because the search takes the first match in the whole source.
    const char* after;
    // A complete source line including its line end, since it is inserted between two existing
    // lines.
    const char* row;
  } high_rows[] = {
      {"  item \"OHP\"", "  item \"MediaThin\" display=\"Thin\" value=40000 flag=0 text=\"THIN\"\n"},
      {"  item \"Weight164_220\"", "  item \"Weight221_300\" display=\"221-300 g/m2\" value=40001 text=\"W4\"\n"},
      {"  item \"ColorBlue\"", "  item \"ColorGreen\" display=\"Green\" value=40002 text=\"GREEN\"\n"},
  };
  for (const auto& high : high_rows) {
    const size_t at = source.find(high.after);
    ASSERT_NE(at, std::string::npos) << high.after;
    // One past the line end is the start of the following line, so the anchor row stays whole and
    // the new row becomes the next item of the same list.
    source.insert(source.find('\n', at) + 1, high.row);
  }
  UseModelOf(source);
  // The cases below need the added rows, so they are not run on a model that failed to compile or
  // build.
  ASSERT_FALSE(HasFatalFailure());
  for (const RuleCase& c : kHighMediaCodeCases) {
    Reset();
    c.setup(job(), model());
    EXPECT_EQ(ItemLines(c.item), c.lines) << c.item;
  }
}

TEST_F(ItemRulesTest, ItemsThatWriteNothing) {
  Reset();
  // Filling the job with ones makes the switches non-zero, so silence here comes from the item's
  // rule and not from a setting that is off. The fill stops before dwChecksum; that field and what
  // follows it keep the zeros from Reset.
  std::memset(&job(), 0xFF, offsetof(OEMDEV, dwChecksum));  // every setting set
  for (const char* item : kSilentItems) EXPECT_EQ(ItemLines(item), "") << item;
}

// ---- Special items -----------------------------------------------------------------

TEST_F(ItemRulesTest, UserAuthenticationByTheDevicesChoice) {
  // The same job data meets different device choices, so the rows show which fields each choice
  // lets through. With authentication off, an output method of 0 still states USERAUTH=OFF, while
  // method 3, which kCases shows as secure retention, writes no line.
  const struct {
    const char* choice;
    // 0 is the public user, written as "Public"; 1 is the named user taken from szUserName.
    BYTE user_type;
    BYTE output_method;
    std::string lines;
  } cases[] = {
      {"DevUserAuthentic_Dis", 1, 0, L({"USERAUTH=OFF"})},
      {"DevUserAuthentic_Dis", 1, 3, ""},
      {"DevUserAuthentic_Engin", 0, 0, L({"USERAUTH=ON", "AUTHUSER=\"Public\"", "AUTHSERVER=NONE"})},
      {"DevUserAuthentic_Engin", 1, 0, L({"USERAUTH=ON", "AUTHUSER=\"Ann\"", "AUTHSERVER=NONE"})},
      {"DevUserAuthentic_GeneralSV", 1, 0,
       L({"USERAUTH=ON", "AUTHUSER=\"Ann\"", "AUTHSERVER=NUMBER", "AUTHSERVERNUMBER=2", "AUTHDOMAIN=\"dom\"",
          "EXPENSECODE=\"E1\"", "EXPENSEPASSWORD=\"\""})},
      {"DevUserAuthentic_InterSV", 1, 0,
       L({"USERAUTH=ON", "AUTHSELECTTYPE=FLEX", "AUTHCONTROLCOUNT=1", "AUTHCONTROL1=\"Code\"",
          "AUTHCONTROLTYPE=NUMERIC", "AUTHVALUE=", "AUTHSCREEN=\"SCR\""})},
  };
  for (const auto& c : cases) {
    Reset();
    // Has to follow Reset, which selects engine authentication itself.
    Select("DevUserAuthentication", c.choice);
    job().nUserType = c.user_type;
    job().nOutputMethod = c.output_method;
    // The server number, domain and expense code are filled in for every row, though only the
    // general server row expects them. A line that slipped into another row would fail its
    // comparison.
    job().nServerSetting = 2;
    std::strcpy(job().szTreeDomainName, "dom");
    std::strcpy(job().szExpenseCode, "E1");
    // Eight bytes are three UTF-16 characters and their terminating zero.
    std::memcpy(job().szUserName, u"Ann", 8);
    // The count decides how many control entries are written: 1 gives AUTHCONTROLCOUNT=1 and the
    // single entry "Code" below. Its value is left empty, which still writes an AUTHVALUE line.
    job().nMiddleServerValueCount = 1;
    // Field kind 2 is the one written as NUMERIC in the interim server row.
    job().MiddleServerValue[0].byFieldKind = 2;
    std::strcpy(job().MiddleServerValue[0].szFieldName, "Code");
    // Copies the three characters without a terminator; the bytes after them are zero from Reset.
    std::memcpy(job().MiddleServerFormStamp, "SCR", 3);
    std::string lines = ItemLines("UserAuthentication");
    // The AES forms of the passwords are checked elsewhere; here they are
    // absent, so their omit lines are dropped.
    EXPECT_EQ(lines, c.lines) << c.choice << " " << int(c.user_type);
  }
  // The interim server without the model's switch: authentication off.
  Reset();
  Select("DevUserAuthentication", "DevUserAuthentic_InterSV");
  // Changes the field in the installed model, whereas the compiled variant above lacks the record.
  // Both must end in the same USERAUTH=OFF line.
  model().nInterimAuthenticSetting = 0;
  EXPECT_EQ(ItemLines("UserAuthentication"), L({"USERAUTH=OFF"}));
  // Without a place to store jobs the named user's credentials are not sent.
  Reset();
  // Reset has already switched off the memory card, so without the disk no storage is left.
  Select("OpHDD", "DisOpHDD");
  job().nUserType = 1;
  std::memcpy(job().szUserName, u"Ann", 8);
  // Authentication itself stays on and the server line is still written; only the AUTHUSER line is
  // gone, although a name is set.
  EXPECT_EQ(ItemLines("UserAuthentication"), L({"USERAUTH=ON", "AUTHSERVER=NONE"}));
}

TEST_F(ItemRulesTest, AccountTrackByTheDevicesOptions) {
  // The first row writes the account name, and the others change one or two options from it. The
  // third row shows that user type 0 holds the name back only while the engine authenticates: with
  // authentication off the same type writes it.
  const struct {
    const char* auth;
    const char* track;
    // Selected separately from authentication. Disabling it alone silences the item, even for a
    // named user on a device with a disk.
    const char* hdd;
    BYTE user_type;
    std::string lines;
  } cases[] = {
      {"DevUserAuthentic_Engin", "DevAccountTrack_Ena", "EnaOpHDD", 1, L({"ACCOUNTNAME=\"SALES\""})},
      {"DevUserAuthentic_Engin", "DevAccountTrack_Ena", "EnaOpHDD", 0, ""},  // a public user
      {"DevUserAuthentic_Dis", "DevAccountTrack_Ena", "EnaOpHDD", 0, L({"ACCOUNTNAME=\"SALES\""})},
      {"DevUserAuthentic_Engin", "DevAccountTrack_Dis", "EnaOpHDD", 1, ""},
      {"DevUserAuthentic_Engin", "DevAccountTrack_Ena", "DisOpHDD", 1, ""},  // no storage at all
  };
  for (const auto& c : cases) {
    Reset();
    Select("DevUserAuthentication", c.auth);
    Select("DevAccountTrack", c.track);
    Select("OpHDD", c.hdd);
    job().nUserType = c.user_type;
    // The name is set in each row, so an empty result comes from the options and not from missing
    // data.
    std::strcpy(job().szDepartmentName, "SALES");
    // The choices are printed on failure because the rows share one item name and could not be
    // told apart otherwise.
    EXPECT_EQ(ItemLines("AccountTrack"), c.lines) << c.auth << " " << c.track << " " << c.hdd;
  }
}

TEST_F(ItemRulesTest, MediaTypeOfTheTrayNamesItsVariant) {
  Reset();
  // After Reset each tray record has the value 0, so none belongs to tray 258 and the item has no
  // media type to name.
  job().nDefaultSource = 258;
  EXPECT_EQ(ItemLines("MediaType_cb"), "");  // no record of the tray
  // The record sits at index 4 on purpose: it is found by its nValue, not by a position derived
  // from the tray number.
  job().PTInfoEach[4].nValue = 258;
  job().PTInfoEach[4].nPaperType2 = 2;
  EXPECT_EQ(ItemLines("MediaType_cb"), L({"MEDIACLASS=RECYCLED"}));
  // Type 6 yields no line even though the tray record is found, so an unnamed type is left out
  // instead of being replaced by a default.
  job().PTInfoEach[4].nPaperType2 = 6;
  EXPECT_EQ(ItemLines("MediaType_cb"), "");
  // Without media per tray the document's own type decides. The tray record still holds 6, which
  // writes nothing, so the OHP line can only come from nMediaType.
  model().nMediaTypeDetail = 0;
  job().nMediaType = 5;
  EXPECT_EQ(ItemLines("MediaType_cb"), L({"MEDIACLASS=OHP"}));
}

TEST_F(ItemRulesTest, ChapterTakesTheJobRecordAsTheCurrentList) {
  Reset();
  ISPerPage entries[1]{};
  // A local record that the device only borrows. It has one entry, and the test compares its
  // address, not its contents, to see which list became current.
  InterSheetListRecord record{};
  record.nEntryCount = 1;
  record.pEntries = entries;
  pdev_->pJobRecord = &record;
  job().bChapterMode = 1;
  std::strcpy(job().szChapterPage, "3,7");
  // The page list is written as it stands in the job, inside quotes. Writing the item also has a
  // side effect on the device, which the next two checks cover.
  EXPECT_EQ(ItemLines("Chapter"), L({"CHAPTERPAGES=\"3,7\""}));
  // The item makes the job's record the current per-page list. The job's pointer itself stays set,
  // so both now refer to the same record.
  EXPECT_EQ(pdev_->pPerPageList, &record);
  EXPECT_EQ(pdev_->pJobRecord, &record);
  // An empty page list gives CHAPTERPAGES=OFF although bChapterMode is still 1, so the mode alone
  // is not enough.
  job().szChapterPage[0] = 0;
  EXPECT_EQ(ItemLines("Chapter"), L({"CHAPTERPAGES=OFF"}));
  // Both pointers refer to a local record and must be cleared before it goes out of scope, since
  // the fixture's teardown still works with the device afterwards.
  pdev_->pPerPageList = nullptr;
  pdev_->pJobRecord = nullptr;
}

}  // namespace
