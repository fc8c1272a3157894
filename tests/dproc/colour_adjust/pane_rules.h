// The sample's constraint rules with rules of a test added, and the Color
// Adjust fixture attached with them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colour_adjust_fixture.h"
#include "constraint_source.h"

namespace catest {

// The sample's rules with `rules` (source text) first among the prohibitions.
inline std::string SampleRulesWith(const std::string& rules) {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/VORMEX_C.vpds");
  std::stringstream source;
  source << in.rdbuf();
  std::string text = source.str();
  text.insert(text.find('\n', text.find("# ---- Prohibitions")) + 1, rules + "\n");
  return text;
}

// The fixture with the sample's rules replaced by `rules` when it is not empty.
class PaneRulesTest : public ColourAdjustTest {
 protected:
  void AttachWithRules(const AttachOptions& options, const std::string& rules) {
    Attach(options);
    if (rules.empty() || HasFatalFailure()) return;
    // The module reads its rules at attach: attach again on the folder with
    // the test's rules.
    sheet_.reset();
    ClearOptionTooltips();
    ProcessDetach();
    FreeLibrary(instance_);
    instance_ = nullptr;
    vpdc::ConstraintSource source;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(vpdc::ParseConstraintSource(rules, &source, &error) &&
                vpdc::WriteConstraintBinary(source, &bytes, &error))
        << error;
    dir_->Write("VORMEX_C.VPD", bytes);
    instance_ = LoadLibraryW(dir_->Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    ProcessAttach(instance_);
    ResetBuiltInConstraintState();
    vxtest::SheetStateFixture::Options sheet;
    sheet.mode = SHEET_MODE_DOCUMENT;
    sheet.may_change = options.may_change;
    sheet_ = std::make_unique<vxtest::SheetStateFixture>(sheet);
    ASSERT_TRUE(sheet_->ok());
    context_.lParam = reinterpret_cast<LPARAM>(sheet_->state());
  }
};

}  // namespace catest
