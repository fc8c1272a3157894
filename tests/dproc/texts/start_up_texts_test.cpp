// The whole start-up text sequence over the sample data file: every step
// that runs for the sample model finds the set, table or range it fills in
// the module's own targets, and leaves it holding texts (or limits).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include <plat/win.h>
#include <vx/static_choice_lists.h>

#include <dproc/device_texts.h>
#include <dproc/module_state.h>
#include <dproc/text_targets.h>

#include "../dproc_test_support.h"

namespace {

using namespace vx;
using namespace vx::dproc;

bool AnyText(const DlgDispString* set) {
  for (; set->szKey[0] != 0; ++set)
    if (set->szText[0] != 0) return true;
  return false;
}

bool AnyName(const ChoiceTable& table) {
  for (DWORD row = 0, rows = RowCount(table); row < rows; ++row) {
    WCHAR first = 0;  // the rows are packed: the name may lie at an odd address
    std::memcpy(&first, RowName(table, row), sizeof first);
    if (first != 0) return true;
  }
  return false;
}

class StartUpTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"VORMEX_D.VPD", "VORMEX__.VPD", "VORMEX_M.VPD", "VORMEX_C.VPD", "VORMEX__.KEY"})
      dir_.Add(dproctest::Dist(name));
    dir_.AddStandins("instance");
    instance_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    ProcessAttach(instance_);
  }
  void TearDown() override {
    if (instance_ == nullptr) return;
    ProcessDetach();
    FreeLibrary(instance_);
  }

  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
};

// A list of the model that the sample model lacks has no rows and nothing to
// name; every other target holds texts or limits after the start-up.
TEST_F(StartUpTexts, EveryStepFindsItsTargetAndFillsItFromTheSample) {
  const TextTargets targets = ModuleTextTargets();
  ASSERT_NE(targets.model, nullptr);
  const std::vector<TextStepTarget> steps = TextStepTargets(targets);
  ASSERT_GT(steps.size(), 200u);
  for (const TextStepTarget& step : steps) {
    SCOPED_TRACE(std::string(step.section) + " into " + step.target);
    EXPECT_TRUE(step.found) << "no target";
    if (step.set != nullptr) {
      EXPECT_TRUE(AnyText(step.set)) << "the set stays empty";
    }
    if (step.table != nullptr && RowCount(*step.table) > 0) {
      EXPECT_TRUE(AnyName(*step.table)) << "no row is named";
    }
    if (step.range != nullptr) {
      EXPECT_TRUE(step.range->nMin != 0 || step.range->nMax != 0) << "no limits";
    }
  }
}

// A label's key in a string set without its text in the sample's section
// leaves the template's words on the control: every key of every set the
// start-up fills has its text, but these, which the sample leaves out.
TEST_F(StartUpTexts, EveryKeyOfAStringSetHasItsText) {
  const std::set<std::string> kKeepTheTemplates = {
      "Dlg_ColorAdjust/ColAdj_MatchPane", "Dlg_ColorSetting/DestinationProf", "Dlg_ColorSetting/Graph_Destination",
      "Dlg_ColorSetting/Graph_Halftone", "Dlg_ColorSetting/Graph_MatchImage", "Dlg_ColorSetting/Graph_MatchText",
      "Dlg_ColorSetting/Graph_RGBColorMatch", "Dlg_ColorSetting/Graph_RGBGray", "Dlg_ColorSetting/Graph_RGBProf",
      "Dlg_ColorSetting/Img_Destination", "Dlg_ColorSetting/Img_Halftone", "Dlg_ColorSetting/Img_RGBColorMatch",
      "Dlg_ColorSetting/Img_RGBGray", "Dlg_ColorSetting/Img_RGBProf", "Dlg_ColorSetting/MatchPaperColor",
      "Dlg_ColorSetting/PSProfile", "Dlg_ColorSetting/PSProfile2", "Dlg_ColorSetting/Profile_Download",
      "Dlg_ColorSetting/Simu_CMYKGray", "Dlg_ColorSetting/Text_Destination", "Dlg_ColorSetting/Text_Halftone",
      "Dlg_ColorSetting/Text_RGBColorMatch", "Dlg_ColorSetting/Text_RGBGray", "Dlg_ICM/ICM_PrinterCalib",
      "Dlg_PaperSourceTraySetting/MediaTypeList_Color", "Dlg_PaperSourceTraySetting/MediaTypeList_Hole",
      "Dlg_PaperSourceTraySetting/MediaTypeList_Orient", "Dlg_PaperSourceTraySetting/MediaTypeList_Weight",
      "Dlg_PaperSourceTraySetting/MediaType_Color", "Dlg_PaperSourceTraySetting/MediaType_Hole",
      "Dlg_PaperSourceTraySetting/MediaType_Orientation", "Dlg_PaperSourceTraySetting/MediaType_Weight",
      "Dlg_PerPageSetting/PPSListInsertPage", "Dlg_PerPageSetting/PPView_PageNumber",
      "Dlg_PerPageSetting/PPView_PrintType", "Dlg_PerPageSetting/PPView_TabPosition",
      "Dlg_PerPageSetting/PerPageListCapPos", "Dlg_PerPageSetting/PerPageListCaption",
      "Dlg_PerPageSetting/PerPageListHolePunch", "Dlg_PerPageSetting/PerPageListStapleEnd",
      "Dlg_PerPageSetting/PerPageListTabPaper", "Dlg_VersionInfo/Copyright3",
  };
  std::set<std::string> missing;
  for (const TextStepTarget& step : TextStepTargets(ModuleTextTargets())) {
    if (step.set == nullptr) continue;
    for (const DlgDispString* entry = step.set; entry->szKey[0] != 0; ++entry)
      if (entry->szText[0] == 0) missing.insert(std::string(step.section) + "/" + entry->szKey);
  }
  EXPECT_EQ(missing, kKeepTheTemplates);
}

TEST_F(StartUpTexts, TheOutputMethodsOfTheBasicPageAreNamedFromJobRetention) {
  const OptionEntry* rows = FindStaticChoiceList(u"JobRetention");
  ASSERT_NE(rows, nullptr);
  const std::u16string names[] = {u"Print", u"Store in the Device", u"Hold at the Device", u"Secure Print",
                                  u"Proof Print"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::u16string(rows[i].szDisplay), names[i]) << rows[i].head.szKeyword;
}

}  // namespace
