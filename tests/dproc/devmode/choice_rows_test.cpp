// Every settings key of a field that a page fills from choices (a check box,
// a radio group, a combo or list of rows) has a row in the choice table that
// the import of settings files and presets checks: the fields are found by
// binding the feature rows of the pages to a record on the sample model and
// on shapes of it whose switches move the bindings. Such a field has a
// settings key and its feature a list of choices, and every field of the
// table has a case that puts it outside the choices (outside_choices.h), which
// the import tests refuse.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <dproc/choice_offers.h>
#include <dproc/feature_table.h>
#include <dproc/settings_sections.h>

#include "../../support/outside_choices.h"
#include "bound_choice_fields.h"
#include "sample_model_fixture.h"

namespace {

using namespace vx::dproc;

// Choice features bound into the record at a field that the settings text
// does not carry: the authentication, notification and job name settings,
// the perfect binding's and the tab shift's.
const std::set<std::string> kNoSettingsKey = {
    "AccountTrack", "EmailNotify", "HidePassword", "JobName", "PBCoverDuplex", "PBCoverMode", "PBCoverTray",
    "PBCoverTriming", "PerfectBinding", "ServerSetting", "TABImageShift", "UserAuthentication",
    "UserAuthentication_RB",
};

// Choice features whose row carries no list of choices: their pages fill
// them from rows of their own (the media details from the model's lists).
const std::set<std::string> kNoChoiceList = {
    "BookletBinding", "Combination_op", "EmailNotify", "MediaColor", "MediaPrePunched", "MediaWeight",
    "TABImageShift",
};

// Settings of choice features that the import checks apart from the table
// (record_check.cpp): the orientation, the papers and the tray.
// Positions in the watermark and overlay lists that the file carries with
// it, and the watermark's colour, which the editor takes from its density
// slider: no list of the model holds them.
const std::set<std::string> kNotInTheTable = {
    "nOrientation", "nPaperSize", "nOutPaperSize", "nDefaultSource", "wWmkListPos", "nFormListPos",
    "WmkInfo.crColor",
};

// Fields of the choice table that no feature row binds: set by a dialog
// through its own rows or controls, taken from another field, or set by no
// page.
const std::set<std::string> kBoundByNoRow = {
    "CP_DateTime.bTimeFormat", "CP_DateTime.wDateFormat", "CP_DateTime.wTimeFormat",
    "ColorAdjustMFP.EachPhoto.Match.nType", "ColorAdjustMFP.EachPhoto.Others.nPureBlack",
    "ColorAdjustMFP.EachPhoto.Others.nScreen", "ColorAdjustMFP.EachPhoto.Others.nSmoothing",
    "ColorAdjustMFP.EachText.Match.nType", "ColorAdjustMFP.EachText.Others.nPureBlack",
    "ColorAdjustMFP.EachText.Others.nScreen", "ColorAdjustMFP.EachText.Others.nSmoothing",
    "ColorChar.nDestProfile", "ColorGraphics.nDestProfile", "ColorImage.nDestProfile",
    "CoverPrinter.nSeparatorPageSource", "DPE_DateTime.bTimeFormat", "DPE_DateTime.wDateFormat",
    "DPE_DateTime.wTimeFormat", "DateTimePageNo.bPN_PrintCoverCK", "DateTimePageNo.nDT_Position",
    "DateTimePageNo.nPN_PrintCover", "DateTimePageNo.nPN_PrintNumPos", "bAccountTrack", "bDateStamp", "bDigit",
    "bDraftPrint", "bHFE_Digit", "bJobNumber", "bMatchPaperColor", "bPageStamp", "bPassthruOff", "bPosterBorder",
    "bPrintBlack", "bPrintOrder", "bSmoothing", "bThinning", "bUserAuth", "byUnitInUserDefPaper",
    "byUnitOutUserDefPaper", "dwOvlSrcType", "nBackPattern", "nCPE_CP_Color", "nCPE_CP_Placement",
    "nCPE_SS_Placement", "nDateFormat", "nDateStampMode", "nDateStampType", "nDestProfileMode", "nHFE_DevSetting",
    "nHFE_PagetoPrint", "nNumberingDensity", "nOutputMethod", "nPageStampMode", "nPrintBlack", "nResoBit",
    "nResoH", "nResoHV", "nResoV", "nSimCMYKGray", "nSimProfileMode", "nSmoothing", "nThinning", "nTimeFormat",
};

// A key as the choice table names it: a tray record's field
// ("PTInfoEach[2].nPaperType2") by the field alone (".nPaperType2").
std::string TableName(const std::string& key) {
  return key.rfind("PTInfo", 0) == 0 ? key.substr(key.find('.')) : key;
}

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

  // Every feature row bound into a record on the model after `shape`: its
  // feature, its field's key, whether it is a choice control and whether its
  // row has its choices.
  struct Bound {
    std::string feature, key;
    bool choice, listed;
  };
  std::vector<Bound> BoundFields(const std::function<void(DeviceModel&)>& shape) {
    shape(*model());
    std::vector<Bound> bound;
    for (const vx_test::BoundField& field : vx_test::BindModuleFeatureFields())
      bound.push_back({field.feature, field.key, IsChoiceKind(field.row->nKind), field.row->pChoices != nullptr});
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
  std::set<std::string> keyless, listless, bound_keys;
  for (const auto& shape : shapes) {
    for (const auto& [feature, key, choice, listed] : BoundFields(shape)) {
      bound_keys.insert(TableName(key));
      if (!choice) continue;
      if (!listed) listless.insert(feature);
      if (key.empty()) {
        keyless.insert(feature);
        continue;
      }
      ++checked;
      if (kNotInTheTable.count(key) != 0) continue;
      EXPECT_TRUE(IsChoiceField(key.c_str())) << feature << " fills " << key << ", which the choice table lacks";
    }
  }
  EXPECT_NE(checked, 0u);
  EXPECT_EQ(keyless, kNoSettingsKey) << "a choice field with no settings key";
  EXPECT_EQ(listless, kNoChoiceList) << "a choice feature with no list of choices";
  // The other way round: each field of the table is bound by a feature row,
  // or set where no feature row is.
  std::set<std::string> unbound;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const std::string key = OemDevKeyTable()[i].key;
    if (IsChoiceField(key.c_str()) && bound_keys.count(TableName(key)) == 0) unbound.insert(TableName(key));
  }
  EXPECT_EQ(unbound, kBoundByNoRow) << "a field of the choice table that no feature row binds";
}

// The import tests put each field of the table outside its choices; a field
// of a tray record ("PTInfoEach[2].nPaperType2") by any one record.
TEST(ChoiceTable, EveryFieldHasACaseOutsideItsChoices) {
  std::set<std::string> cased;
  for (const vx_test::OutsideChoice& c : vx_test::OutsideChoices())
    cased.insert(TableName(c.lines.front().substr(0, c.lines.front().find('='))));
  size_t fields = 0;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const std::string key = OemDevKeyTable()[i].key;
    if (!IsChoiceField(key.c_str())) continue;
    ++fields;
    EXPECT_EQ(cased.count(TableName(key)), 1u) << key << " has no case in outside_choices.h";
  }
  EXPECT_NE(fields, 0u);
}

}  // namespace
