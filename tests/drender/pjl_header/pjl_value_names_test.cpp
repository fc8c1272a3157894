// The PJL value names on the sample model: each name's form, its failures
// and the edge cases of the job settings, as the value of a one-placeholder
// line. UTF-8 values are compared with what iconv makes of the same text.
#include <iconv.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <vx/credential_text.h>
#include <vx/inter_sheet_list.h>
#include <vx/isperpage.h>
#include <vx/model_lists.h>

#include "sample_fixture.h"

namespace {

using Setup = std::function<void(OEMDEV& job, PDEV& pdev, DeviceModel& model)>;

// One row of the table: the setup edits a cleared job, then the name is expanded through a line
// with a single placeholder, and both the line's result and its text are compared.
struct ValueCase {
  const char* name;
  // The setup also gets the device object and the model, because some values come from outside the
  // job record. The loop in EveryNameInItsFormAndItsFailures puts back just the outside fields
  // that today's rows change; a row that changes another one needs its reset added there.
  Setup setup;
  int result;  // 1 written, 0 the line fails
  // Empty both for a failed line and for a written empty value, so the result has to tell them
  // apart: InTray with the unknown source 999 gives 1 and an empty text, while MediaType for a
  // tray without a record gives 0.
  std::string value;
};

// For rows that test a name on the zeroed job, such as DateStampType, where 0 already means TYPE1,
// or the per-page names without a list.
void Nothing(OEMDEV&, PDEV&, DeviceModel&) {}

// A tray record of the job: tray number and its paper's type, weight, colour
// and pre-punched flag.
void Tray(OEMDEV& job, int slot, LONG tray, SHORT type, SHORT weight, SHORT color, BYTE punched) {
  // The slot is just the place in the array; lookups go by the tray number stored in nValue. The
  // rows for tray 259 put it in slot 2. The media codes are 16-bit fields, which matters for codes
  // above 32767.
  job.PTInfoEach[slot].nValue = tray;
  job.PTInfoEach[slot].nPaperType2 = type;
  job.PTInfoEach[slot].nPaperWeight = weight;
  job.PTInfoEach[slot].nPaperColor = color;
  job.PTInfoEach[slot].nPaperPrePunched = punched;
}

void CustomPaper(OEMDEV& job, SHORT width, SHORT length) {
  job.nPaperSize = 256;
  // With 356 as the output size the paper is taken from nPaperSize, as the rows for A4 and the
  // ledger size show, so the custom size above reaches the output names too.
  job.nOutPaperSize = 356;
  job.sizPaper = {width, length};
}

// The rows are independent and may stand in any order. Some of the arithmetic: brightness is
// divided by 5 with the fraction dropped and a plus sign for positive results, so 12 gives +2, -7
// gives -1 and 4 gives 0. Date formats count from 0, so 4 is DATE5, and the out-of-range 9 falls
// back to DATE1. CP_Pattern has eight places: active patterns are packed to the front in a fixed
// order and the rest read OFF.
const ValueCase kCases[] = {
    {"Copies", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nCopies = 65535; }, 1, "65535"},
    {"ColAdj_Brightness", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nMonoBrightness = 12; }, 1, "+2"},
    {"ColAdj_Brightness", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nMonoBrightness = -7; }, 1, "-1"},
    {"ColAdj_Brightness", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nMonoBrightness = 4; }, 1, "0"},
    {"ColAdj_Contrast", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nMonoContrast = -50; }, 1, "-10"},
    // Paper: the output paper's PJL name with the full-bleed prefix, custom sizes.
    {"OutPaperSize", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPaperSize = 9, j.nOutPaperSize = 356; }, 1, "A4"},
    {"OutPaperSize", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPaperSize = 9, j.nOutPaperSize = 356, j.bFullBleed = 1; }, 1, "FBA4"},
    {"OutPaperSize", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPaperSize = 4, j.nOutPaperSize = 356, j.bFullBleed = 1; }, 1, "WFBLEDGER"},
    {"OutPaperSize", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPaperSize = 4, j.nOutPaperSize = 356; }, 1, "WIDELEDGER"},
    {"OutPaperSize", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPaperSize = 77, j.nOutPaperSize = 356; }, 0, ""},
    {"CustomPaperWidthI", [](OEMDEV& j, PDEV&, DeviceModel&) { CustomPaper(j, 2100, 2970); }, 1, "8268"},
    {"CustomPaperHeightI", [](OEMDEV& j, PDEV&, DeviceModel&) { CustomPaper(j, 2100, 2970); }, 1, "11693"},
    {"CustomPaperWidthM", [](OEMDEV& j, PDEV&, DeviceModel&) { CustomPaper(j, 500, 2970); }, 1, "900"},
    {"CustomPaperHeightM", [](OEMDEV& j, PDEV&, DeviceModel&) { CustomPaper(j, 2100, 9000); }, 1, "4572"},
    {"CustomPaperWidthI", [](OEMDEV& j, PDEV&, DeviceModel&) { CustomPaper(j, 500, 2970); }, 1, "3543"},
    // Trays and media.
    {"InTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDefaultSource = 257; }, 1, "TRAY1"},
    {"InTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDefaultSource = 999; }, 1, ""},
    {"MediaType", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDefaultSource = 257, Tray(j, 0, 257, 3, 2, 3, 1); }, 1, "THICK"},
    {"MediaWeight", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDefaultSource = 257, Tray(j, 0, 257, 3, 2, 3, 1); }, 1, "W2"},
    {"MediaColor", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDefaultSource = 257, Tray(j, 0, 257, 3, 2, 3, 1); }, 1, "BLUE"},
    {"MediaType", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDefaultSource = 258; }, 0, ""},  // no record of the tray
    {"MediaType", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDefaultSource = 7, j.PTInfoAuto.nPaperType2 = 2; }, 1, "RECYCLED"},
    {"MediaType", [](OEMDEV& j, PDEV&, DeviceModel& m) { m.nMediaTypeDetail = 0, j.nMediaType = 5; }, 1, "OHP"},
    {"MediaWeight", [](OEMDEV&, PDEV&, DeviceModel& m) { m.nMediaTypeDetail = 0; }, 0, ""},
    {"OutputTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nOutBin = 2; }, 1, "CENTER"},
    {"OutputTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nOutBin = 9; }, 1, "AUTO"},  // stops at the value-0 entry
    {"PaperArrangement", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPaperArrangement = 1; }, 1, "SIZE"},
    {"FrontCoverTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nFrontCoverTray = 0x7FFF, j.nDefaultSource = 258; }, 1, "TRAY2"},
    // A tray no row names falls back to the automatic tray: the cover line is not lost.
    {"FrontCoverTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nFrontCoverTray = 0x7FFF, j.nDefaultSource = 999; }, 1, "AUTO"},
    {"BackCoverTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nBackCoverTray = 1001; }, 1, "PITRAY1"},
    {"OHPOpTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nOHPTray = 4; }, 1, "MANUAL"},
    {"OHPOpTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nOHPTray = 5; }, 1, "AUTO"},
    {"FCTrayMediaType", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nFrontCoverTray = 259, Tray(j, 2, 259, 4, 9, 1, 1); }, 1, "LABEL"},
    {"FCTrayMediaWeight", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nFrontCoverTray = 259, Tray(j, 2, 259, 4, 9, 1, 1); }, 1, "NOSET"},
    {"FCTrayMediaColor", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nFrontCoverTray = 259, Tray(j, 2, 259, 4, 9, 1, 1); }, 1, "WHITE"},
    {"FCTrayMediaPrePunched", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nFrontCoverTray = 259, Tray(j, 2, 259, 4, 9, 1, 1); }, 1, "ON"},
    {"BCTrayMediaType", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nBackCoverTray = 260; }, 1, "NOSET"},
    {"BCTrayMediaPrePunched", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nBackCoverTray = 260; }, 1, "OFF"},
    // Finishing and layout.
    {"Binding", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nBinding = 16; }, 1, "RIGHT"},
    {"Binding", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nBinding = 6; }, 1, "TOP"},
    {"Binding", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nBinding = 14, j.nPaperSize = 4, j.nOutPaperSize = 356, j.nOrientation = 1; }, 1, "TOP"},
    {"Binding", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nBinding = 14, j.nPaperSize = 9, j.nOutPaperSize = 356, j.nOrientation = 1; }, 1, "LEFT"},
    {"Duplex", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDuplex = 1; }, 1, "OFF"},
    {"Duplex", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDuplex = 3; }, 1, "ON"},  // the driver makes booklets
    {"Duplex", [](OEMDEV& j, PDEV&, DeviceModel& m) { j.nDuplex = 3, m.nBookletByDriver = 0; }, 1, "OFF"},
    {"Staple", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bStaple = 1, j.nStapleMode = 6; }, 1, "ANY2POINT"},
    {"Staple", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bStaple = 1, j.nStapleMode = 8; }, 1, "CENTER"},
    {"Staple", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bCenterStapleFold = 1; }, 1, "CENTER"},
    {"HolePunch", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPunch = 1, j.nPunchNum = 2; }, 1, "3"},
    {"HolePunch", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPunch = 1, j.nPunchNum = 5; }, 1, "2"},
    {"HolePunch", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPunch = 1, j.nPunchNum = 13; }, 1, "OFF"},
    {"ImgShiftMFP_BackO", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bImgShift = 1, j.nBackImgShiftOutOfs = -12; }, 1, "-12"},
    {"ImgShiftMFP_BackO", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nBackImgShiftOutOfs = -12; }, 1, "0"},  // Image Shift off
    {"DivideFinish", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPageLoopNum = 25; }, 1, "25"},
    {"PBMode", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPBCoverMode = 3; }, 1, ""},  // no perfect binding
    {"PBMode", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1, j.nPBCoverMode = 3; }, 1, "2IN1"},
    {"PBMode", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1, j.nPBCoverMode = 7; }, 1, "BLANK"},
    {"PBTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1, j.nPBCoverTray = 10; }, 1, "PITRAY2,NOSET,NOSET,NOSET"},
    {"PBTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1, j.nPBCoverTray = 15; }, 1, "PBTRAY,NOSET,NOSET,NOSET"},
    {"PBTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1, j.nPBCoverTray = 2, Tray(j, 1, 258, 1, 3, 8, 0); }, 1, "TRAY2,PLAIN,W3,NOSET"},
    {"PBTray", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1, j.nPBCoverTray = 0; }, 1, "TRAY0,NOSET,NOSET,NOSET"},
    {"PBDuplex", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1, j.bPBCoverDuplex = 1; }, 1, "ON"},
    {"PBTrim", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1; }, 1, "OFF"},
    {"PBSpin", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bPerfectBinding = 1, j.nPBSpinWidth = 120; }, 1, "120"},
    {"TISInfo", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nTABImageShift = 40; }, 1, ""},
    {"TISInfo", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bTABImageShift = 1, j.nTABImageShift = 40; }, 1, "40"},
    // Stamps, numbering and copy protection.
    {"DateStampType", Nothing, 1, "TYPE1"},
    {"DPE_DateTimeDate", [](OEMDEV& j, PDEV&, DeviceModel&) { j.DPE_DateTime.wDateFormat = 2; }, 0, ""},
    {"DPE_DateTimeDate", [](OEMDEV& j, PDEV&, DeviceModel&) { j.DateTimePageNo.bDateTime = 1, j.DPE_DateTime.wDateFormat = 2; }, 1, "DATE3"},
    {"DPE_DateTimeTime", [](OEMDEV& j, PDEV&, DeviceModel&) { j.DateTimePageNo.bDateTime = 1, j.DPE_DateTime.wTimeFormat = 2; }, 1, "OFF"},
    {"DPE_DateTimeTime", [](OEMDEV& j, PDEV&, DeviceModel&) { j.DateTimePageNo.bDateTime = 1, j.DPE_DateTime.bTimeFormat = 1, j.DPE_DateTime.wTimeFormat = 2; }, 1, "TIME2"},
    {"PageStampStartPage", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPageStampStartPage = 3; }, 1, "3"},
    {"PageStampStartNumber", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPageStampStartNum = -4; }, 1, "-4"},
    {"DPE_PageNumStartPage", [](OEMDEV& j, PDEV&, DeviceModel&) { j.DateTimePageNo.nPN_StartPage = 2; }, 1, "2"},
    {"DPE_PageNumStartNum", [](OEMDEV& j, PDEV&, DeviceModel&) { j.DateTimePageNo.nPN_StartNum = 100000; }, 1, "100000"},
    {"NumberingDensity", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nNumberingDensity = 4; }, 1, "4"},
    {"NumberingColor", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nNumberingColor = 2; }, 1, "BLUE"},
    {"NumberingColor", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nNumberingColor = 3; }, 1, "BLACK"},
    {"NumberingStartNumber", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nNumberingStartNum = 11; }, 1, "11"},
    {"HFE_SelectDevSetting", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nHFE_DevSetting = 2; }, 1, "2"},
    {"HFE_HeadStartNum", [](OEMDEV& j, PDEV&, DeviceModel&) { j.dwHFE_StartNumber = 70000; }, 1, "70000"},
    {"HFE_FootStartNum", [](OEMDEV& j, PDEV&, DeviceModel&) { j.dwHFE_StartNumber = 70000; }, 1, "70000"},
    {"StartNumber", [](OEMDEV& j, PDEV&, DeviceModel&) { j.dwStartNumber = 9; }, 1, "9"},
    {"CP_Pattern", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bTimeDate = 1, j.nTimeFormat = 1; }, 1, "DATE,TIME,OFF,OFF,OFF,OFF,OFF,OFF"},
    {"CP_Pattern", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bStamp = 1, j.bTimeDate = 1, j.nTimeFormat = 1; }, 1, "OFF,DATE,TIME,OFF,OFF,OFF,OFF,OFF"},
    {"CP_Pattern", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bStamp = 1, j.bCopyProtect = 1, j.bSerialNo = 1, j.bJobNumber = 1; }, 1, "FIXED,SERIALNUMBER,OFF,OFF,OFF,OFF,OFF,OFF"},
    {"CP_Pattern2", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bStamp = 1, j.nStampType = 1, j.bTimeDate = 1, j.nTimeFormat = 1, j.bSerialNo = 1, j.bDistributionNumber = 1, j.bJobNumber = 1; }, 1, "ARBITRARY,DATE,SERIALNUMBER,NUMBERING,JOBID,OFF,OFF,OFF"},
    {"CP_PatIdx", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bCopyProtect = 1, j.bStamp = 1, j.nStampType = 1, j.nRecordStamp = 4, j.nFixedStamp = 2; }, 1, "4,0,0,0,0,0,0,0"},
    {"CP_PatIdx", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bStamp = 1, j.nFixedStamp = 2; }, 1, "0,0,0,0,0,0,0,0"},
    {"CP_Date", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nDateFormat = 4; }, 0, ""},
    {"CP_Date", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bTimeDate = 1, j.nDateFormat = 4; }, 1, "DATE5"},
    {"CP_Date2", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bTimeDate = 1, j.CP_DateTime.wDateFormat = 9; }, 1, "DATE1"},
    {"CP_Time", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bTimeDate = 1, j.nTimeFormat = 1; }, 1, "TIME1"},
    {"CP_Time2", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bTimeDate = 1, j.CP_DateTime.wTimeFormat = 1; }, 1, "OFF"},
    {"CP_PatSize", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPatternSize = 3; }, 1, "LARGE"},
    {"CP_Effect", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nPattern = 1; }, 1, "EFFECT2"},
    {"CP_Composition", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nCPE_CP_Placement = 1; }, 1, "COMPOSITION1"},
    {"CP_Composition", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bCompositeMethod = 1, j.nCPE_CP_Placement = 1; }, 1, "COMPOSITION2"},
    {"CP_Color", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nCPE_SS_Color = 7; }, 1, "CYAN"},
    {"CP_Density", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nCPE_SS_Density = -1; }, 1, "DENSITYL1"},
    {"CP_Contrast", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nCPE_CP_Contrast = 2; }, 1, "CONTRASTN"},
    {"CP_Contrast", [](OEMDEV& j, PDEV&, DeviceModel&) { j.bCompositeMethod = 1, j.nCPE_CP_Contrast = -2; }, 1, "CONTRASTM2"},
    {"CP_Angle", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nAngle = 2; }, 1, "315"},
    {"CP_Angle", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nAngle = 1; }, 1, "0"},
    // Identity and accounting.
    {"PublicUser", Nothing, 1, "Public"},
    {"ServerSetting", [](OEMDEV& j, PDEV&, DeviceModel&) { j.nServerSetting = 3; }, 1, "3"},
    {"DepartmentName", [](OEMDEV& j, PDEV&, DeviceModel&) { std::memcpy(j.szDepartmentName, "SALES123X", 9); }, 1, "SALES123X"},
    {"TreeDomainName", [](OEMDEV& j, PDEV&, DeviceModel&) { std::strcpy(j.szTreeDomainName, "corp\\\\tree"); }, 1, "corp\\\\tree"},
    {"AccessNumber", [](OEMDEV&, PDEV& p, DeviceModel&) { std::strcpy(p.DevMode.DevDMode.szAccessNumber, "4711"); }, 1, "4711"},
    {"SecurePrintId", Nothing, 0, ""},
    {"BoxNum", Nothing, 0, ""},
    {"BoxFileName", Nothing, 0, ""},
    // Per-page names without a per-page list.
    {"PPSParam", Nothing, 0, ""},
    {"PPSIndex", Nothing, 0, ""},
    {"PPSIndex0", Nothing, 0, ""},
    {"PPSIndex3", [](OEMDEV&, PDEV& p, DeviceModel&) { p.wPerPageIndex = 2; }, 1, "5"},
    {"PPSInsertPage", Nothing, 1, ""},
    {"PPSParam2", Nothing, 1, ""},
    {"PPSMediaPrePrinted", Nothing, 1, ""},
    {"NoSuchName", Nothing, 1, ""},
};

class ValueNamesTest : public SampleHeaderTest {};

TEST_F(ValueNamesTest, EveryNameInItsFormAndItsFailures) {
  for (const ValueCase& c : kCases) {
    // Clearing the whole record before the setup keeps one row's settings out of the next, so a
    // row states only the fields that matter to it.
    std::memset(&job(), 0, sizeof job());
    // These four values lie outside the job record and are changed by some rows, so the memset
    // does not cover them. They must be put back before the setup runs, or they would undo its
    // changes.
    pdev_->wPerPageIndex = 0;
    pdev_->DevMode.DevDMode.szAccessNumber[0] = 0;
    model().nMediaTypeDetail = 1;
    model().nBookletByDriver = 1;
    c.setup(job(), *pdev_.get(), model());
    const auto [result, value] = Value(c.name);
    // The value is printed with a wrong result, since the name alone does not say which of several
    // rows for the same name failed.
    EXPECT_EQ(result, c.result) << c.name << " " << value;
    EXPECT_EQ(value, c.value) << c.name;
  }
}

TEST_F(ValueNamesTest, EmptyValuesDropTheirOmitLines) {
  // Without perfect binding PBSpin is empty. The /OMIT tail then drops the line, while the same
  // line without the tail is still written as "S=" and its line end.
  EXPECT_EQ(Line(R"("S=%s{Job(PBSpin),6,ANSI,NONE}\r\n"/OMIT)").second, "");
  EXPECT_EQ(Line(R"("S=%s{Job(PBSpin),6,ANSI,NONE}\r\n")").second, "S=\r\n");
  // A name of the API source fails with another source word, and the reverse.
  EXPECT_EQ(Line(R"("%s{Job(UserName),9,ANSI,NONE}")").first, 0);
  // Copies belongs to the Job source, so naming it under API makes the line fail and does not give
  // an empty value.
  EXPECT_EQ(Line(R"("%s{API(Copies),9,ANSI,NONE}")").first, 0);
}

// The UTF-8 form of a UTF-16 text by iconv.
std::string IconvUtf8(const std::u16string& text) {
  // Naming the byte order keeps iconv from looking for a byte order mark, and it matches how
  // char16_t lies in memory on a little-endian machine.
  iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
  EXPECT_NE(cd, iconv_t(-1));
  std::string in(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  // Four bytes for each UTF-16 unit are more than enough: one unit needs at most three bytes in
  // UTF-8, and a surrogate pair needs four for its two units.
  std::string out(text.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t in_left = in.size(), out_left = out.size();
  // iconv advances both pointers and lowers both counts as it works, so it gets copies of the
  // pointers and the strings keep their own.
  EXPECT_NE(iconv(cd, &src, &in_left, &dst, &out_left), size_t(-1));
  iconv_close(cd);
  // What is left in out_left was not written, and taking it off leaves exactly the converted
  // bytes.
  out.resize(out.size() - out_left);
  return out;
}

TEST_F(ValueNamesTest, Utf8TextsEqualWhatIconvMakes) {
  // The name mixes characters of one, two, three and four UTF-8 bytes, the last one a surrogate
  // pair in UTF-16, and stays well below the limit of 80, so that no cutting disturbs the
  // comparison.
  const std::u16string name = u"Jürgen Ørsted 山田 \U0001F600";
  std::memcpy(job().szUserName, name.c_str(), (name.size() + 1) * 2);
  std::memcpy(job().szJobName, name.c_str(), (name.size() + 1) * 2);
  SetDocName(name);
  for (const char* value : {"RecipientUserName", "JobNameCustom"})
    EXPECT_EQ(Value(value, 80, "UTF8").second, IconvUtf8(name)) << value;
  // The document name is read through the API source, unlike the two names above, so its
  // conversion is checked on its own line.
  EXPECT_EQ(Line("\"%s{API(JobName),80,UTF8,NONE}\"").second, IconvUtf8(name));
  // A department name in the ANSI code page becomes UTF-8 as iconv makes it.
  std::strcpy(job().szDepartmentName, "K\xF6ln");
  EXPECT_EQ(Value("DepartmentName", 20, "UTF8").second, IconvUtf8(u"Köln"));
  // Converted texts fail when empty.
  std::memset(job().szUserName, 0, sizeof job().szUserName);
  // A failure is expected here, not an empty value: the line with the recipient's name would not
  // be written at all, with or without an omit tail.
  EXPECT_EQ(Value("RecipientUserName", 80, "UTF8").first, 0);
}

TEST_F(ValueNamesTest, CredentialsAreDecipheredInACopyAndAFieldThatDoesNotDecipherIsEmpty) {
  Secret(job().UserPass, job().nUserPassLen, "user-pw");
  Secret(job().DepartmentPass, job().nDepartmentPassLen, "dept-pw");
  Secret(job().ExpenseCodePass, job().nExpenseCodePassLen, "cost-pw");
  Secret(job().SecurePrintPass, job().nSecurePrintPassLen, "hold-pw");
  // The copy of the record is taken after the passwords are stored and before they are read, so
  // the byte comparison below catches a provider that deciphers in place.
  const OEMDEV before = job();
  EXPECT_EQ(Value("RecipientPassword").second, "user-pw");
  EXPECT_EQ(Value("DepartmentPassword").second, "dept-pw");
  EXPECT_EQ(Value("ExpenseCodePassword").second, "cost-pw");
  EXPECT_EQ(Value("Password").second, "hold-pw");
  EXPECT_EQ(std::memcmp(&before, &job(), sizeof before), 0);  // the fields stay enciphered
  // Bytes that do not decipher, and a length beyond the field, give nothing
  // of the stored bytes.
  std::memset(job().UserPass, 'Z', sizeof job().UserPass);
  // The result stays 1 with an empty value, so an undecipherable password does not fail its line;
  // it is then up to an omit tail to drop it.
  EXPECT_EQ(Value("RecipientPassword"), std::make_pair(1, std::string()));
  job().nDepartmentPassLen = 500;
  // The check asks only that no part of the password appears. It does not settle which value a
  // length of 500 gives.
  EXPECT_EQ(Value("DepartmentPassword").second.find("dept"), std::string::npos);
}

// ---- Interim authentication server ---------------------------------------------

class InterimValuesTest : public SampleHeaderTest {
 protected:
  // Enciphers `text` into the control's value area at record offset `at`,
  // its length at `length_at`.
  void Store(MiddleServerValueRec& control, int at, int length_at, const std::string& text, int capacity) {
    // The buffer is zero-filled and one byte larger than the capacity, so the text is terminated,
    // and EncryptUserStringAes replaces it in place. Texts longer than the capacity do not fit, as
    // no cut is made here.
    std::vector<char> plain(size_t(capacity) + 1, 0);
    std::memcpy(plain.data(), text.data(), text.size());
    const int n = vx::EncryptUserStringAes(pdev_->hPrinter, plain.data(), capacity);
    // A failed assertion ends Store and not the test that called it, so the value checks that
    // follow would fail as well; the printed text shows where it began.
    ASSERT_GT(n, 0) << text;
    auto* bytes = reinterpret_cast<BYTE*>(&control);
    // Value and length go in by byte offset from the start of the record, because their places
    // differ with the control's type. Copying the length as two bytes needs no alignment at that
    // offset.
    std::memcpy(bytes + at, plain.data(), size_t(n));
    const SHORT length = SHORT(n);
    std::memcpy(bytes + length_at, &length, 2);
  }
  // Sets the type and identifier of a control and returns the record so that the caller can store
  // a value in it. Only these two fields are touched, so a control without a stored value keeps
  // whatever its value area held.
  MiddleServerValueRec& Control(int i, BYTE kind, const char* id) {
    MiddleServerValueRec& control = job().MiddleServerValue[i];
    control.byFieldKind = kind;
    // strncpy fills the rest of the field with zeros but adds no terminator to an identifier that
    // takes up the whole field, a form the providers have to read too.
    std::strncpy(control.szFieldName, id, sizeof control.szFieldName);
    // The count only grows, so controls may be set up in any order. Control(3, ...) on an empty
    // job makes the count 4, and the records below it then count as well.
    if (job().nMiddleServerValueCount <= i) job().nMiddleServerValueCount = SHORT(i + 1);
    return control;
  }
  // Picks the control through the template item index and reads one value for it. A failed line
  // comes back as "<fails>", which keeps it apart from an empty value when a table compares plain
  // strings.
  std::string At(int index, const char* name) {
    pdev_->nTemplateItemIndex = SHORT(index);
    const auto [result, value] = Value(name, 127, "UTF8");
    return result == 0 ? "<fails>" : value;
  }
};

TEST_F(InterimValuesTest, TheCurrentControlsTypeAndValues) {
  Store(Control(0, 1, "Project"), MSV_VALUE, 436, "Apollo \"11\"", 400);
  Store(Control(1, 2, "Amount"), MSV_VALUE, MSV_SHORT_VALUE_LEN, "-42", 16);
  Store(Control(2, 3, "Colour"), MSV_VALUE, MSV_SHORT_VALUE_LEN, "1", 16);
  Control(3, 5, "Skipped");
  MiddleServerValueRec& when = Control(4, 4, "When");
  // The first byte of the value area is the date form and appears in the type word: 4 gives
  // DATEANDTIME4.
  when.byValue[0] = 4;
  const char* parts[] = {"2026", "12", "4", "9", "7", "-5", "30"};
  // The parts are stored in the order year, month, day, hour, minute, zone hour, zone minute, each
  // as its own enciphered text with its own length.
  for (int p = 0; p < MSV_DATE_PARTS; ++p) Store(when, MSV_DATE_PART[p], MSV_DATE_PART_LEN[p], parts[p], 16);
  Store(Control(5, 6, "Choice"), MSV_VALUE, MSV_TEXT_VALUE_LEN, "SEL-7", 32);
  MiddleServerValueRec& positive = Control(6, 4, "Zone");
  // Form 9 is none the type name knows, so InpControlType fails for this control, yet the zone
  // parts can still be read. It serves to show a positive zone, with just those two parts stored.
  positive.byValue[0] = 9;
  Store(positive, MSV_DATE_PART[5], MSV_DATE_PART_LEN[5], "9", 16);
  Store(positive, MSV_DATE_PART[6], MSV_DATE_PART_LEN[6], "30", 16);

  EXPECT_EQ(At(0, "InpControlCount"), "6");  // seven controls, one of type 5
  EXPECT_EQ(At(4, "InpControlNumber"), "5");  // skipped controls count in the index
  // Day, hour, minute and zone hour are padded to two digits, so 4 becomes 04 and -5 becomes -05.
  // The zone minute takes the sign of the zone hour: a stored 30 reads -30 beside -5 and 30 beside
  // 9. Quotes in a text become apostrophes, and index 7 fails because there are seven controls, 0
  // to 6.
  const struct {
    int index;
    const char* name;
    std::string value;
  } cases[] = {
      {0, "InpControlID", "Project"},        {0, "InpControlType", "STRING"},
      {0, "InpStringValue", "Apollo '11'"}, {1, "InpControlType", "NUMERIC"},
      {1, "InpNumericValue", "-42"},         {2, "InpControlType", "TOGGLE"},
      {2, "InpToggleValue", "true"},         {3, "InpControlType", "<fails>"},
      {4, "InpControlType", "DATEANDTIME4"}, {4, "InpDateTimeYear", "2026"},
      {4, "InpDateTimeMonth", "12"},         {4, "InpDateTimeDay", "04"},
      {4, "InpDateTimeHour", "09"},          {4, "InpDateTimeMinute", "07"},
      {4, "InpDateTimeTZHour", "-05"},       {4, "InpDateTimeTZMinute", "-30"},
      {5, "InpControlType", "STATICSELECT"}, {5, "InpSelectionID", "SEL-7"},
      {6, "InpControlType", "<fails>"},      {6, "InpDateTimeTZHour", "09"},
      {6, "InpDateTimeTZMinute", "30"},      {7, "InpControlID", "<fails>"},
  };
  for (const auto& c : cases) EXPECT_EQ(At(c.index, c.name), c.value) << c.index << " " << c.name;
}

TEST_F(InterimValuesTest, IdentifiersStayWithinTheirFields) {
  MiddleServerValueRec& control = Control(0, 2, "");
  // With all 32 bytes filled, a reader that looks for a terminator would run on into the next
  // field; the expected text is exactly 32 characters.
  std::memset(control.szFieldName, 'I', sizeof control.szFieldName);  // no terminator before the type byte
  std::memset(job().MiddleServerFormStamp, 'S', sizeof job().MiddleServerFormStamp);
  // Puts a visible character outside the screen identifier, so that reading on past its 32 bytes
  // would show an X in the value.
  job().reserved10470[0] = 'X';
  EXPECT_EQ(At(0, "InpControlID"), std::string(32, 'I'));
  EXPECT_EQ(At(0, "InterimScreenID"), std::string(32, 'S'));
  // A value that does not decipher is empty, not its stored bytes.
  std::memset(control.byValue, 'Q', 17);
  control.byValue[18] = 16;
  EXPECT_EQ(At(0, "InpNumericValue"), "");
}

// ---- Per-page settings ------------------------------------------------------------

TEST_F(ValueNamesTest, PerPageParameterDescribesTheCurrentEntry) {
  // The three entries cover the body's tray, a post-inserter tray and a tray number that no row
  // names. Fields not set here stay 0, such as the punch setting of entry 1, which is expected to
  // read OFF.
  ISPerPage entries[3]{};
  entries[0].nPaperSource = 0x7FFF;  // the body's tray
  entries[0].nStaple = 255;
  entries[0].nHolePunch = 255;
  entries[1].nPaperSource = 1002;  // post-inserter tray
  entries[1].nStaple = 262;
  entries[1].fgStapleEnd = 1;
  entries[1].fgUseTabPaper = 1;
  entries[2].nPaperSource = 4711;  // no such tray
  entries[2].nStaple = 1;
  entries[2].nHolePunch = 1;
  entries[2].fgUseTabPaper = 1;
  InterSheetListRecord list{};
  list.nEntryCount = 3;
  list.pEntries = entries;
  // The number of tabs is copied into the setting's bytes at offset 16. Entries with fgUseTabPaper
  // then read TAB3, and entry 0, without the flag, reads NONE.
  const LONG tabs = 3;
  std::memcpy(list.TabSetting + 16, &tabs, 4);
  // The kind supplies two words of the result: 3 gives PRINT with OFF, 2 gives PRINT with ON, and
  // 0 gives BLANK with OFF.
  LONG kinds[3] = {3, 2, 0};
  // A null name reads as an empty last field. In the third one the quote becomes an apostrophe and
  // CR and LF become a space each, as for other values from outside.
  LPCSTR names[3] = {"Body", nullptr, "Bad\"name\r\n"};
  // pdev_ holds plain pointers to locals of this test, so the list, the kinds and the names are
  // set back to null before it ends.
  pdev_->pPerPageList = &list;
  pdev_->pPerPageKinds = kinds;
  pdev_->pPerPageNames = names;
  job().nDefaultSource = 257;
  // This is the record of the body's tray 257, which entry 0 reaches through 0x7FFF: type 2,
  // weight 1, colour 2 and the punched flag give RECYCLED,W1,YELLOW,ON.
  Tray(job(), 0, 257, 2, 1, 2, 1);
  job().nDuplex = 1;
  job().bStaple = 1;
  job().nStapleMode = 4;
  job().bPunch = 1;
  job().nPunchNum = 8;
  // Entry 0 with 255 and entry 2 with 1 end with the same staple and punch words, RIGHT1POINT and
  // 3, which match the job's own settings. Only entry 1 has fgStapleEnd and reads END. The unknown
  // tray 4711 leaves its name empty but still writes the media fields, so the number of commas
  // stays the same.
  const std::string expected[] = {
      "PRINT,LEFT,OFF,TRAY1,RECYCLED,W1,YELLOW,ON,NONE,RIGHT1POINT,3,CONT,Body",
      "PRINT,LEFT,ON,PITRAY2,NOSET,NOSET,NOSET,OFF,TAB3,RIGHT1POINT,OFF,END,",
      "BLANK,LEFT,OFF,,NOSET,NOSET,NOSET,OFF,TAB3,RIGHT1POINT,3,CONT,Bad'name  ",
  };
  for (WORD i = 0; i < 3; ++i) {
    pdev_->wPerPageIndex = i;
    // The limit -1 sets no length of its own, so the long parameter text is compared in full.
    EXPECT_EQ(Value("PPSParam", -1), std::make_pair(1, expected[i])) << i;
  }
  // An index beyond the list fails; null kinds and names read as 0 and empty.
  pdev_->wPerPageIndex = 3;
  EXPECT_EQ(Value("PPSParam").first, 0);
  pdev_->wPerPageIndex = 0;
  pdev_->pPerPageKinds = nullptr;
  pdev_->pPerPageNames = nullptr;
  // Without kinds entry 0 changes from PRINT to BLANK, as kind 0 does, and without names its last
  // field is empty; the words in between stay the same.
  EXPECT_EQ(Value("PPSParam", -1).second, "BLANK,LEFT,OFF,TRAY1,RECYCLED,W1,YELLOW,ON,NONE,RIGHT1POINT,3,CONT,");
  model().nPPSHolePunch = 0;
  // The job still asks for punching, but with nPPSHolePunch at 0 the punch word is OFF whatever
  // the entry and the job say.
  EXPECT_EQ(Value("PPSParam", -1).second, "BLANK,LEFT,OFF,TRAY1,RECYCLED,W1,YELLOW,ON,NONE,RIGHT1POINT,OFF,CONT,");
  // The post-inserter trays are the rows "PITray1" and "PITray2" of the tray
  // table, whatever code the data file gave them: with "PITray2" at 1010,
  // 1010 has no media words and 1002 is a plain tray with its record's.
  InTrayTableRow* table = InTrayTable();
  for (int i = 0; i < kInTrayTableRows; ++i)
    if (std::strcmp(table[i].szName, "PITray2") == 0) table[i].sCode = 1010;
  // Both codes get the same full record, so a difference in the media words can come only from the
  // tray table: 1010 is the post-inserter tray now and ignores its record, while 1002 uses it.
  Tray(job(), 1, 1010, 2, 1, 2, 1);
  Tray(job(), 2, 1002, 2, 1, 2, 1);
  pdev_->wPerPageIndex = 1;
  // The commas around the words tie them to neighbouring fields. The two commas in front of
  // RECYCLED show that the tray name is empty, because no row has the code 1002 any more.
  for (const auto& [tray, words] : {std::pair{SHORT(1010), ",PITRAY2,NOSET,NOSET,NOSET,OFF,"},
                                    std::pair{SHORT(1002), ",,RECYCLED,W1,YELLOW,ON,"}}) {
    entries[1].nPaperSource = tray;
    EXPECT_NE(Value("PPSParam", -1).second.find(words), std::string::npos) << tray;
  }
  // The same words when the model lists the tray's media under codes above
  // 32767, which the 16-bit fields of the tray's record hold as negative
  // numbers.
  const auto recode = [](auto* row, LONG from, LONG to) {
    for (; row->head.szKeyword[0] != 0; ++row)
      if (row->head.nValue == from) row->head.nValue = to;
  };
  recode(model().pMediaType, 2, 40000);
  recode(model().pMediaWeight, 1, 40001);
  recode(model().pMediaColor, 2, 40002);
  // As a 16-bit number 40000 is stored as 40000 - 65536 = -25536, and the lookup still has to
  // match it with the 40000 in the model's list.
  Tray(job(), 2, 1002, SHORT(40000), SHORT(40001), SHORT(40002), 1);
  EXPECT_NE(Value("PPSParam", -1).second.find(",,RECYCLED,W1,YELLOW,ON,"), std::string::npos);
  // Puts back the code of "PITray2" that was changed above.
  ResetInTrayTable();
  // The chapter pages of the list's entries.
  std::strcpy(job().szChapterPage, "1,4");
  // With the list still set only success is checked; the exact text is compared below without it.
  EXPECT_EQ(Value("Chapter").first, 1);
  pdev_->pPerPageList = nullptr;
  // Without a list the value is the job's own chapter text, unchanged.
  EXPECT_EQ(Value("Chapter").second, "1,4");
  pdev_->pPerPageKinds = nullptr;
}

}  // namespace
