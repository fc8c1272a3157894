// Every settings key of a field that a page fills from choices (a check box,
// a radio group, a combo or list of rows) has a row in the choice table that
// the import of settings files and presets checks: the fields are found by
// binding the feature rows of the pages to a record on the sample model and
// on shapes of it whose switches move the bindings.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <dproc/choice_offers.h>
#include <dproc/feature_table.h>

#include "bound_choice_fields.h"
#include "sample_model_fixture.h"

namespace {

using namespace vx::dproc;

// Settings of choice features that the import checks apart from the table
// (read_settings_check.cpp): the orientation, the papers and the tray.
// Positions in the watermark and overlay lists that the file carries with
// it, and the watermark's colour, which the editor takes from its density
// slider: no list of the model holds them.
const std::set<std::string> kNotInTheTable = {
    "nOrientation", "nPaperSize", "nOutPaperSize", "nDefaultSource", "wWmkListPos", "nFormListPos",
    "WmkInfo.crColor",
};

bool IsChoiceKind(LONG kind) {
  return kind == kFeatureCombo || kind == kFeatureList || kind == kFeatureRadio || kind == kFeatureCheck;
}

class ChoiceRows : public SampleModelFixture {
 protected:
  void TearDown() override {
    FreeFeatureRecords();
    ResetFeatureDescriptions();
    ResetFeatureRowNumbers();
    SampleModelFixture::TearDown();
  }

  // The feature and key of every choice feature bound into a record, on the
  // model after `shape`.
  std::set<std::pair<std::string, std::string>> BoundChoices(const std::function<void(DeviceModel&)>& shape) {
    shape(*model());
    std::set<std::pair<std::string, std::string>> bound;
    for (const vx_test::BoundField& field : vx_test::BindModuleFeatureFields())
      if (IsChoiceKind(field.row->nKind)) bound.emplace(field.feature, field.key);
    return bound;
  }
};

TEST_F(ChoiceRows, EveryFieldAPageFillsFromChoicesHasARow) {
  const std::function<void(DeviceModel&)> shapes[] = {
      [](DeviceModel&) {},
      [](DeviceModel& m) { m.nMediaTypeDetail = 0; },
      [](DeviceModel& m) { m.n2Color = 1; },
      [](DeviceModel& m) { m.nColorAdjustIccProf = 1; },
  };
  size_t checked = 0;
  for (const auto& shape : shapes) {
    for (const auto& [feature, key] : BoundChoices(shape)) {
      if (key.empty()) continue;  // not a setting of the settings text (a device page's)
      ++checked;
      if (kNotInTheTable.count(key) != 0) continue;
      EXPECT_TRUE(IsChoiceField(key.c_str())) << feature << " fills " << key << ", which the choice table lacks";
    }
  }
  EXPECT_NE(checked, 0u);
}

}  // namespace
