// The whole start-up text sequence over the sample data file: every step
// that runs for the sample model finds the set, table or range it fills in
// the module's own targets, and leaves it holding texts (or limits).
#include <gtest/gtest.h>

#include <cstring>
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

TEST_F(StartUpTexts, TheOutputMethodsOfTheBasicPageAreNamedFromJobRetention) {
  const OptionEntry* rows = FindStaticChoiceList(u"JobRetention");
  ASSERT_NE(rows, nullptr);
  const std::u16string names[] = {u"Print", u"Store in the Device", u"Hold at the Device", u"Secure Print",
                                  u"Proof Print"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::u16string(rows[i].szDisplay), names[i]) << rows[i].head.szKeyword;
}

}  // namespace
