// Ranges, device facts, the machine table, the figure type and the language.
#include <cstring>

#include "model_fixture.h"

namespace modeltest {
namespace {

// The text is one complete section ending in a line break, so tests can join several with +.
// Range("Copies", 1, 9999) gives an "empty" section holding range min=1 max=9999 default=1; the
// default repeats the minimum.
std::string Range(const char* name, int min, int max) {
  return std::string("section \"") + name + "\" empty\n  range min=" + std::to_string(min) +
         " max=" + std::to_string(max) + " default=" + std::to_string(min) + "\n";
}

// All pairs go, in the order given, into a single DevInfo section. Keys and values are placed
// between the quotes without escaping, so neither may hold a quote itself.
std::string Facts(const std::vector<std::pair<std::string, std::string>>& records) {
  std::string out = "section \"DevInfo\" records 32 32\n";
  for (const auto& [key, value] : records) out += "  record \"" + key + "\" \"" + value + "\"\n";
  return out;
}

// Each range has a different minimum and maximum, so a reader that swapped the two would fail
// here.
TEST_F(ModelTest, RangesGiveMaximumAndMinimumInTheirOrder) {
  Model model(Compile(Range("Copies", 1, 9999) + Range("UserPaper_Width", 900, 3048) +
                      Range("UserPaper_Length", 1480, 70000) + Range("NME_StartNumber", 2, 999) +
                      Range("Dnst_Density", -3, 3) + Range("ColAdj_Brightness", -50, 40) +
                      Range("ColAdj_Contrast", -20, 30)));
  ASSERT_NE(model.get(), nullptr);
  EXPECT_EQ(+model->wCopiesMax, 9999);
  EXPECT_EQ(+model->wCopiesMin, 1);
  EXPECT_EQ(+model->wUserPaperWidthMin, 900);
  EXPECT_EQ(+model->wUserPaperWidthMax, 3048);
  // 70000 - 65536 = 4464 is what the field holds; the build neither clamps the value nor drops the
  // range.
  EXPECT_EQ(+model->wUserPaperLengthMax, 70000 & 0xFFFF);  // 16-bit fields keep the low bits
  EXPECT_EQ(+model->wStartNumberMax, 999);
  EXPECT_EQ(+model->wStartNumberMin, 2);
  EXPECT_EQ(+model->nDensityMax, 3);
  EXPECT_EQ(+model->nDensityMin, -3);
  EXPECT_EQ(+model->nBrightnessMax, 40);
  EXPECT_EQ(+model->nBrightnessMin, -50);
  EXPECT_EQ(+model->nContrastMax, 30);
  EXPECT_EQ(+model->nContrastMin, -20);
}

// Absence is not an error: the build still gives a model, and a zero stands for a missing section
// as well as for one without its block.
TEST_F(ModelTest, AbsentRangesAndFactsStayZero) {
  Model model(Compile("section \"Copies\" strings\n"));  // a section without a range block
  ASSERT_NE(model.get(), nullptr);
  EXPECT_EQ(+model->wCopiesMax, 0);
  // Zero means that no unit was given at all; a PrintRateUnit record with an empty value gives 1
  // instead, as DeviceFactsFollowTheirValues checks.
  EXPECT_EQ(+model->bPrintRateUnit, 0);
  EXPECT_EQ(+model->bMachineEncryption, 0);
  EXPECT_EQ(+model->bDmColor, 0);
  EXPECT_EQ(+model->nMachines, 0);
  EXPECT_EQ(+model->pMachineInfo, nullptr);
  EXPECT_EQ(+model->nCountry, 0);
}

struct VersionCase {
  const char* value;
  SHORT major, minor;
};

// Text before the first digit is skipped and a number not found is 0, so "v7" gives 7 and 0. What
// separates the numbers need not be a dot: the dash in "10-20" is not read as a minus sign.
TEST_F(ModelTest, PdlVersionTakesTwoNumbers) {
  const VersionCase cases[] = {{"PCLXL 2.1", 2, 1}, {"3.0", 3, 0}, {"12.5", 12, 5}, {"PCLXL", 0, 0},
                               {"v7", 7, 0}, {"10-20", 10, 20}};
  for (const VersionCase& c : cases) {
    Model model(Compile(Facts({{"PDLType", c.value}})));
    ASSERT_NE(model.get(), nullptr);
    EXPECT_EQ(+model->sPDLVersionMajor, c.major) << c.value;
    EXPECT_EQ(+model->sPDLVersionMinor, c.minor) << c.value;
  }
}

TEST_F(ModelTest, DeviceFactsFollowTheirValues) {
  Model model(Compile(Facts({{"PrintRatePPM", "45"}, {"PrintRate", " 30"}, {"PrintRateUnit", "lpm"},
                             {"PrintableWidth", "2870"}, {"Staple", "TRUE"}, {"ColorDevice", "yes"},
                             {"MachineEncryption", "DES"}, {"dmColor", "DMCOLOR_COLOR"}})));
  ASSERT_NE(model.get(), nullptr);
  EXPECT_EQ(+model->nPrintRatePPM, 45);
  // The leading space of " 30" is skipped.
  EXPECT_EQ(+model->nPrintRate, 30);
  EXPECT_EQ(+model->bPrintRateUnit, 3);
  EXPECT_EQ(+model->nPrintableWidth, 2870);
  EXPECT_EQ(+model->bDevStaple, 1);
  // "yes" does not count as true, while "TRUE" sets the staple flag above.
  EXPECT_EQ(+model->bColorDevice, 0);
  EXPECT_EQ(+model->bMachineEncryption, 2);
  EXPECT_EQ(+model->bDmColor, 1);

  // Together with "lpm" above, these rows cover the four unit codes; an empty unit falls back to
  // 1, the code of PPM.
  const struct { const char* unit; BYTE code; } units[] = {{"CPS", 2}, {"IPM", 4}, {"PPM", 1}, {"", 1}};
  for (const auto& u : units) {
    Model other(Compile(Facts({{"PrintRateUnit", u.unit}, {"MachineEncryption", "aes"}, {"dmColor", "mono"}})));
    EXPECT_EQ(+other->bPrintRateUnit, u.code) << u.unit;
    // Lower-case "aes" is accepted and has a code of its own, 1 against 2 for "DES".
    EXPECT_EQ(+other->bMachineEncryption, 1);
    EXPECT_EQ(+other->bDmColor, 2);
  }
}

TEST_F(ModelTest, MachineTableHasItsEntriesAndPairs) {
  Model model(Compile("section \"MachineInfo\" machines\n"
                      "  item \"VX-C4520\"\n    pair \"PrintRate\" \"45\"\n    pair \"EncryptionKey\" \"AES\"\n"
                      "  item \"FifteenCharName\"\n"));
  ASSERT_NE(model.get(), nullptr);
  // The count includes the end entry: two items give 3, so a loop over real machines stops at
  // nMachines - 1.
  ASSERT_EQ(+model->nMachines, 3);
  const MachineInfoEntry* table = model->pMachineInfo;
  EXPECT_STREQ(table[0].szName, "VX-C4520");
  ASSERT_EQ(table[0].nAttributes, 3);
  EXPECT_STREQ(table[0].pAttributes[0].szKey, "PrintRate");
  EXPECT_STREQ(table[0].pAttributes[1].szValue, "AES");
  EXPECT_EQ(table[0].pAttributes[2].szKey[0], 0);  // the end pair
  EXPECT_STREQ(table[1].szName, "FifteenCharName");
  // A machine without pairs still has an attribute block, holding just the end pair.
  EXPECT_EQ(table[1].nAttributes, 1);
  EXPECT_EQ(table[2].szName[0], 0);  // the end entry
}

TEST_F(ModelTest, FigureTypeAndCountry) {
  Model mfp(Compile("section \"PaperSizeFigure\" records 32 32\n  record \"FigureType\" \"mfp\"\n"
                    "section \"Country\" number\n  item \"Country\" number=1041\n"));
  EXPECT_EQ(+mfp->bPaperSizeFigureMFP, 1);
  EXPECT_EQ(+mfp->nCountry, 1041);
  Model other(Compile("section \"PaperSizeFigure\" records 32 32\n  record \"FigureType\" \"Printer\"\n"));
  // The section is present but its type is another one, so the flag stays 0.
  EXPECT_EQ(+other->bPaperSizeFigureMFP, 0);
}

}  // namespace
}  // namespace modeltest
