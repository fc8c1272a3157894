// The feature switches of "FeatureSetting": the value rules, the defaults, the
// last record winning, keys that set several fields and the host's part.
#include <cstddef>

#include "model_fixture.h"

namespace modeltest {
namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

struct SwitchCase {
  const char* name;
  Records records;
  std::vector<std::pair<size_t, LONG>> expected;  // offset, value
  // Rows that leave the host out get DefaultHost(); only the tab paper and locale rows name their
  // own.
  DeviceModelHost host = DefaultHost();
};

class SwitchRules : public ModelTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchRules, GiveTheirFields) {
  const SwitchCase& c = GetParam();
  Model model(Compile(Switches(c.records)), c.host);
  // At adds the offset to the model's pointer, so a null model has to end the test before the
  // loop.
  ASSERT_NE(model.get(), nullptr);
  for (const auto& [offset, value] : c.expected) EXPECT_EQ(model.At(offset), value) << "offset " << offset;
}

// Values match whole words without regard to case: "enable" gives 1, "Enabled" gives 0. TYPE255 is
// kept, while TYPE256 and "Fancy" both give 1. PPS_LVEditLines is held to 20 through 256, so 5
// becomes 20 and 300 becomes 256. Order matters in two ways: a repeated key takes its last value,
// and OHP_Interleave_op set to Driver gives 1 at offset 20 only when it follows OHP_Interleave,
// because the later OHP_Interleave sets that field back to 0.
const SwitchCase kSwitchCases[] = {
    {"EnableIsExact", {{"Staple", "enable"}, {"HolePunch", "Enabled"}, {"Folding", "Driver"}},
     {{188, 1}, {192, 0}, {204, 0}}},
    {"KeysMatchWhole", {{"stapLE", "Enable"}, {"Stapl", "Enable"}, {"HolePunchX", "Enable"}},
     {{188, 1}, {192, 0}}},
    {"TypeN", {{"Dlg_ColorSetting", "TYPE3"}, {"CustomPaperType", "Type7"}, {"Dlg_MediaType", "TYPE256"},
               {"Watermark_DrawType", "Fancy"}, {"PrinterOverlay_MgrType", "TYPE255"}},
     {{100, 3}, {424, 7}, {484, 1}, {480, 1}, {320, 255}}},
    {"ColorAdjustDisable", {{"Dlg_ColorAdjust", "Disable"}}, {{24, 0}, {28, 1}}},
    {"ColorAdjustType2", {{"Dlg_ColorAdjust", "TYPE2"}}, {{24, 1}, {28, 2}}},
    {"SeparatorDriver", {{"SeparatePagePrint", "Driver"}}, {{0, 1}, {4, 1}}},
    {"SeparatorEnable", {{"SeparatePagePrint", "Enable"}}, {{0, 1}, {4, 0}}},
    {"SeparatorDisable", {{"SeparatePagePrint", "Disable"}, {"Separator_HostName", "Disable"}},
     {{0, 0}, {4, 0}, {8, 0}, {12, 1}}},
    {"HeaderFooterNumber", {{"HeaderFooterNumber", "Number"}}, {{328, 0}, {332, 1}}},
    {"HeaderFooterNumberOther", {{"HeaderFooterNumber", "Both"}}, {{328, 0}, {332, 0}}},
    {"OneKeySeveralFields", {{"UserAuthentication", "Enable"}}, {{360, 1}, {452, 1}}},
    {"WordRules", {{"BookletPrint", "Driver"}, {"BindingEdge", "4bind"}, {"ColorProfileSource", "DevLinkAPI"},
                   {"Overlay_DlgType", "SoftOverlay"}, {"OHPPrint", "Enable"}},
     {{156, 1}, {160, 1}, {92, 1}, {296, 1}, {440, 0}}},
    {"LinesClamped", {{"PPS_LVEditLines", "5"}}, {{496, 20}}},
    {"LinesClampedHigh", {{"PPS_LVEditLines", "300"}}, {{496, 256}}},
    {"LinesKept", {{"PPS_LVEditLines", " 64"}}, {{496, 64}}},
    {"PJLVersionNegative", {{"ZQPJLVer", "-3"}}, {{492, 0}}},
    {"PJLVersion", {{"ZQPJLVer", "2"}}, {{492, 2}}},
    {"PJLVersionEmpty", {{"ZQPJLVer", ""}}, {{492, 0}}},
    {"LastRecordWins", {{"Staple", "Enable"}, {"TonerSave", "Enable"}, {"Staple", "Disable"}},
     {{188, 0}, {36, 1}}},
    {"LastRecordWinsOverDefault", {{"MediaTypeInfo", "Disable"}, {"VerifyAuthentic", "Enable"}},
     {{412, 0}, {420, 1}}},
    {"InterleaveOpAfter", {{"OHP_Interleave", "Enable"}, {"OHP_Interleave_op", "Driver"}}, {{16, 1}, {20, 1}}},
    {"InterleaveOpBefore", {{"OHP_Interleave_op", "Driver"}, {"OHP_Interleave", "Enable"}}, {{16, 1}, {20, 0}}},
    {"InterleaveOpDisable", {{"OHP_Interleave", "Enable"}, {"OHP_Interleave_op", "Disable"}}, {{20, 0}}},
    {"TabPaperOnNT6", {{"PPS_TabPaper", "Enable"}, {"PPS_TabPosition", "Enable"}}, {{268, 0}, {272, 0}}},
    {"TabPaperOnNT5", {{"PPS_TabPaper", "Enable"}, {"PPS_TabPosition", "Enable"}}, {{268, 1}, {272, 1}},
     {5, 1, TRUE}},
    {"JALocaleInJapan", {{"Smoothing", "Enable_JALocale"}}, {{64, 1}}, {6, 81, TRUE}},
    {"JALocaleElsewhere", {{"Smoothing", "Enable_JALocale"}}, {{64, 0}}, {6, 1, TRUE}},
    {"JALocaleNotUnderstood", {{"Smoothing", "Enable_JALocale"}, {"Thinning", "Enable"}}, {{64, 0}, {72, 1}},
     {6, 81, FALSE}},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Model, SwitchRules, testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelTest, WithoutFeatureSettingOnlyTheDefaultsAreSet) {
  Model model(Compile("section \"Other\" strings\n"));
  ASSERT_NE(model.get(), nullptr);
  // Steps through the record as 32-bit fields, the last one at offset 500, so a field that gains
  // an unexpected default is caught as well.
  for (size_t offset = 0; offset < 504; offset += 4) {
    // Offsets 8, 12, 280, 412 and 420 start at 1, and 496 starts at 20, the lower bound
    // PPS_LVEditLines is held to. A change to any default in this range has to be repeated here.
    // These values also explain rows above: the 1 at offset 12 in SeparatorDisable is the default
    // left in place.
    LONG expected = (offset == 8 || offset == 12 || offset == 280 || offset == 412 || offset == 420) ? 1
                    : offset == 496                                                                   ? 20
                                                                                                      : 0;
    EXPECT_EQ(model.At(offset), expected) << "offset " << offset;
  }
}

}  // namespace
}  // namespace modeltest
