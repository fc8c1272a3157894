// The fields a page hides or greys while a switch of the record is in one
// state print nothing: on the sample printer, a record the document sheet
// writes with the switch in its hiding state prints, for each other value of
// each field it hides (the rows its list offers, the other state of a box, a
// range's edges), the same job, header and page operators alike, through two
// doors: the record as an application or a stored record hands it to the
// printer DC, and the same record after the document sheet's OK. A field
// whose change is meant to show is named with its reason in kShownOnPurpose,
// one whose fault is still open in kOpenFaults; a name holds only while some
// value of its field still changes the job. A failure names the field, its
// value, the switch and the door, and the first lines where the two jobs
// part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <vx/device_model.h>
#include <vx/option_entry.h>
#include <vx/vpd_file.h>

#include <dproc/choice_offers.h>
#include <dproc/consistency_rules.h>
#include <dproc/settings_sections.h>

#include "job_settings_view.h"
#include "page_journey.h"
#include "greyed_field_names.h"
#include "record_doors.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::dproc;
using recorddoors::Put;
using vxtest::PageJourney;

constexpr const char16_t* kPrinter = PageJourney::kSamplePrinter;
// Pages of each job: enough for a booklet's two sheets and for 4-up.
constexpr int kPages = 4;

// A hidden field and the values to try; none: the rows its list offers on
// the model, or the other state of a box.
struct Hidden {
  const char* key;
  std::vector<LONG> values = {};
};

// While the record holds `state` ("field=value ...", the first field the
// switch), the page greys or hides the controls of `hidden`.
struct HideRule {
  const char* state;
  std::vector<Hidden> hidden;
};

// The tabs of the shipped sheet whose pages write the fields below.
constexpr int kBasicTab = 0, kLayoutTab = 1, kFinishTab = 2, kCoverTab = 3, kStampTab = 4, kQualityTab = 5;

// The Basic page (basic/basic_refresh.cpp, UpdateBasicControls): the zoom
// under Manual, greyed while the zoom fits the paper.
const HideRule kBasicRules[] = {
    {"bScaleAuto=1", {{"nScale", {kZoomMin, 50, kZoomMax}}}},
};

// The Layout page (layout/layout_controls.cpp, UpdateLayoutControls): the
// N-up kind and its style under the N-up box, the combination's mode under
// its box, the binding margin under Binding Shift, the image shift under its
// box; under a driver booklet the binding edge, Binding Shift and its margin
// are greyed (with their stop icons), and the booklet is printed before any
// N-up the record keeps (vx/job_choices.h, JobNupMode), so the N-up fields
// print nothing either. The booklet is tried on a portrait and a landscape
// document, each with N-up off and with 2-up left in.
const std::vector<Hidden> kBookletHides = {{"bNup"},
                                           {"nNup"},
                                           {"nPageLayout"},
                                           {"bNupBorder_ui"},
                                           {"nBinding", {0, 1, 2, 3, 4, 5, 6, 7}},  // both sheets' edges
                                           {"bBinding"},
                                           {"bBindingSame"},
                                           {"nBindingMode"},
                                           {"nBindingUp", {0, 200}},
                                           {"nBindingDown", {0, 200}}};
const HideRule kLayoutRules[] = {
    {"bNup=0", {{"nNup"}, {"nPageLayout"}, {"bNupBorder_ui"}}},
    {"nDuplex=3 nOrientation=1 bNup=0", kBookletHides},
    {"nDuplex=3 nOrientation=2 bNup=0", kBookletHides},
    {"nDuplex=3 nOrientation=1 bNup=1 nNup=1", kBookletHides},
    {"nDuplex=3 nOrientation=2 bNup=1 nNup=1", kBookletHides},
    {"bLayout=0", {{"nLayoutMode", {1, 2}}}},  // the sample has no combination list
    {"bBinding=0 nDuplex=2", {{"nBindingMode"}, {"bBindingSame"}, {"nBindingUp", {0, 200}}, {"nBindingDown", {0, 200}}}},
    {"bImgShift=0",
     {{"nFrontImgShiftX", {-100, 100}},
      {"nFrontImgShiftY", {-100, 100}},
      {"nBackImgShiftX", {-100, 100}},
      {"nBackImgShiftY", {-100, 100}},
      {"nFrontImgShiftX_Inch", {-100, 100}},
      {"nFrontImgShiftY_Inch", {-100, 100}}}},
};

// The Finish page (finish/finish_controls.cpp): each position list under its
// box, the division count under Divide Output.
const HideRule kFinishRules[] = {
    {"bStaple=0", {{"nStapleMode"}}},
    {"bPunch=0", {{"nPunchNum"}}},
    {"bFolding=0", {{"nFoldingMode"}}},
    {"bPageLoop=0", {{"nPageLoopNum", {2, 10}}}},
};

// The Cover Page (cover/cover_controls.cpp): each cover's, the separator's
// and the interleave's mode and tray under its box.
const HideRule kCoverRules[] = {
    {"bFrontCover=0", {{"nFrontCoverMode"}, {"nFrontCoverTray"}}},
    {"bBackCover=0", {{"nBackCoverMode"}, {"nBackCoverTray"}}},
    {"CoverPrinter.bSeparator=0", {{"CoverPrinter.nSeparatorMode"}, {"CoverPrinter.nSeparatorTray"}}},
    {"bOHP=0", {{"nOHPMode"}, {"nOHPTray"}}},
};

// The stamp page (stamps/stamp_controls.cpp): the watermark list under the
// watermark box, the overlay list under the overlay box, and each setting
// button under its box (the header and footer, the copy protection, the
// numbering, the date and page stamp under either of its two boxes), so the
// fields of its dialog; on the copy-protect print item page
// (copyprotect/print_item_page.cpp) the stamp list under the stamp text and
// the format under the date and time.
const HideRule kStampRules[] = {
    {"bWmk=0",
     {{"WmkInfo.nStyle"},
      {"WmkInfo.wFrame"},
      {"WmkInfo.nAngle", {-180, 45, 180}},
      {"WmkInfo.bBkGrnd"},
      {"WmkInfo.bFstPg"},
      {"WmkInfo.bMultiStamp"}}},
    {"bOverlay=0", {{"nOverlay"}, {"nFormLaying"}}},
    {"bHeadFooter=0",
     {{"nHFE_DevSetting"}, {"nHFE_PagetoPrint"}, {"nHFE_TextColor"}, {"bHFE_PrintHeader"}, {"bHFE_PrintFooter"}}},
    {"bNumbering=0", {{"nNumberingType"}, {"nNumberingMode"}, {"nNumberingColor"}}},
    {"DateTimePageNo.bDateTime=0 DateTimePageNo.bPageNo=0",
     {{"DateTimePageNo.nDT_PagetoPrint"},
      {"DateTimePageNo.nDT_Color"},
      {"DateTimePageNo.nDT_Position"},
      {"DateTimePageNo.bPN_PrintCoverCK"},
      {"DateTimePageNo.nPN_PrintCover"},
      {"DateTimePageNo.nPN_PrintNumColor"},
      {"DateTimePageNo.nPN_PrintNumPos"}}},
    {"bCopyProtect=0",
     {{"bStamp"},
      {"nStampType"},
      {"nFixedStamp"},
      {"nRecordStamp"},
      {"bTimeDate"},
      {"bSerialNo"},
      {"bDistributionNumber"},
      {"bJobNumber"},
      {"nPattern"},
      {"nPatternSize"},
      {"nAngle"},
      {"nCPE_CP_Placement"},
      {"nCPE_SS_Placement"},
      {"nBackPattern"},
      {"nCPE_CP_Color"},
      {"nCPE_SS_Color"},
      {"bCompositeMethod"},
      {"CP_DateTime.wDateFormat"},
      {"CP_DateTime.wTimeFormat"}}},
    {"bStamp=0 bCopyProtect=1 bSerialNo=1", {{"nStampType"}, {"nFixedStamp"}, {"nRecordStamp"}}},
    {"bTimeDate=0 bCopyProtect=1 bStamp=1", {{"CP_DateTime.wDateFormat"}, {"CP_DateTime.wTimeFormat"}}},
};

// The Quality page (quality/quality_page.cpp): the edge list under its box,
// colour separation under Grayscale.
const HideRule kQualityRules[] = {
    {"bEdgeType=0", {{"nEdgeType"}}},
    {"nColorMode=1", {{"bColorSeparation"}}},
};

const SettingKeyRow& Key(const std::string& key) {
  const SettingKeyRow* row = FindOemDevKey(key);
  if (row == nullptr) ADD_FAILURE() << "no field " << key;
  static const SettingKeyRow none{};
  return row != nullptr ? *row : none;
}

// The record's fields as `state` names them.
void Apply(const std::string& state, OEMDEV* record) {
  std::istringstream words(state);
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    Put(record, Key(word.substr(0, equals)), std::stol(word.substr(equals + 1)));
  }
}

// The public fields that say what the private record says of the
// orientation and two-sided printing, which the merge takes over it.
void ApplyPublic(DriverDevMode* devmode) {
  devmode->dm.dmOrientation = devmode->oem.nOrientation;
  devmode->dm.dmDuplex = devmode->oem.nDuplex == 2 ? DMDUP_VERTICAL : DMDUP_SIMPLEX;
}

// The fields of `state` that `record` does not hold, with their values there.
std::string Lost(const std::string& state, const OEMDEV& record) {
  std::istringstream words(state);
  std::string lost;
  for (std::string word; words >> word;) {
    const std::string key = word.substr(0, word.find('='));
    const LONG held = vx_test::FieldValue(record, Key(key));
    if (key + "=" + std::to_string(held) != word) lost += " " + key + " to " + std::to_string(held);
  }
  return lost;
}

// The reason `key` is named under `state`, or null.
const char* NamedReason(const std::string& state, const std::string& key) {
  for (const greyednames::Named& named : greyednames::kShownOnPurpose)
    if (state.rfind(named.state, 0) == 0 && key == named.key) return named.reason;
  for (const greyednames::Named& named : greyednames::kOpenFaults)
    if (state.rfind(named.state, 0) == 0 && key == named.key) return named.reason;
  return nullptr;
}

class HiddenFields : public vxtest::PageJourneyFixture {
 protected:
  void SetUp() override {
    PageJourneyFixture::SetUp();
    VpdFile* file = VpdOpen(plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX_D.VPD").c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    VpdClose(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr);
  }
  void TearDown() override {
    FreeDeviceModel();
    PageJourneyFixture::TearDown();
  }

  // The values to try in `field` besides `base`'s.
  static std::vector<LONG> Values(const Hidden& field, const OEMDEV& base) {
    const SettingKeyRow& row = Key(field.key);
    std::vector<LONG> values = field.values;
    if (values.empty()) {
      const void* rows = ChoiceFieldRows(*ModuleDeviceModel(), field.key);
      for (auto* r = static_cast<const OptionHead*>(rows); rows != nullptr && OptionIsRow(r); r = OptionNext(r))
        values.push_back(InWidth(r->nValue, row.width));
      if (rows == nullptr && recorddoors::IsSwitch(row)) values = {0, 1};
    }
    const LONG was = vx_test::FieldValue(base, row);
    std::erase_if(values, [&](LONG value) { return value == was; });
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
  }

  std::string Job(std::vector<BYTE> devmode) {
    return vx_test::WholeJobView(PageJourney::PrintJob(kPrinter, std::move(devmode), kPages));
  }

  // Each rule's hidden fields through both doors; `tab` is the page that
  // writes them.
  template <size_t N>
  void Sweep(const HideRule (&rules)[N], int tab) {
    for (const HideRule& rule : rules) {
      std::vector<BYTE> in = PageJourney::Defaults(kPrinter);
      Apply(rule.state, &PageJourney::Record(in).oem);
      ApplyPublic(&PageJourney::Record(in));
      OemDev_StoreChecksum(&PageJourney::Record(in).oem);
      std::vector<BYTE> base = journey_.Document(kPrinter, in, tab, {}, true);
      const OEMDEV& record = PageJourney::Record(base).oem;
      if (const std::string lost = Lost(rule.state, record); !lost.empty()) {
        ADD_FAILURE() << rule.state << ": the sheet's OK changes" << lost;
        continue;
      }
      const std::string was = Job(base);
      ASSERT_FALSE(was.empty()) << rule.state;
      for (const Hidden& field : rule.hidden) {
        const std::vector<LONG> values = Values(field, record);
        const std::string what = std::string(field.key) + " under " + rule.state;
        EXPECT_FALSE(values.empty()) << what << ": no other value to try";
        if (const char* reason = NamedReason(rule.state, field.key)) {
          // A name holds while some value still prints otherwise.
          std::cout << what << " is named: " << reason << "\n";
          EXPECT_TRUE(std::any_of(values.begin(), values.end(), [&](LONG value) {
            return !Changes(tab, base, field.key, value, was).empty();
          })) << what << " is named, but no value of it changes the job: the name is to go";
          continue;
        }
        for (const LONG value : values)
          EXPECT_EQ(Changes(tab, base, field.key, value, was), "")
              << field.key << "=" << value << " under " << rule.state;
      }
    }
  }

  // Where the job of `base` with `key` at `value` parts from `was`, printed
  // as handed in and after the document sheet's OK; empty when both print
  // `was`.
  std::string Changes(int tab, const std::vector<BYTE>& base, const std::string& key, LONG value,
                      const std::string& was) {
    std::vector<BYTE> changed = base;
    Put(&PageJourney::Record(changed).oem, Key(key), value);
    std::string parts;
    if (const std::string direct = Job(changed); direct != was)
      parts += "printed as handed in: " + vx_test::JobParting(was, direct) + "; ";
    OemDev_StoreChecksum(&PageJourney::Record(changed).oem);
    if (const std::string sheet = Job(journey_.Document(kPrinter, changed, tab, {}, true)); sheet != was)
      parts += "after the document sheet's OK: " + vx_test::JobParting(was, sheet);
    return parts;
  }
};

TEST_F(HiddenFields, BasicPage) { Sweep(kBasicRules, kBasicTab); }
TEST_F(HiddenFields, LayoutPage) { Sweep(kLayoutRules, kLayoutTab); }
TEST_F(HiddenFields, FinishPage) { Sweep(kFinishRules, kFinishTab); }
TEST_F(HiddenFields, CoverPage) { Sweep(kCoverRules, kCoverTab); }
TEST_F(HiddenFields, StampPage) { Sweep(kStampRules, kStampTab); }
TEST_F(HiddenFields, QualityPage) { Sweep(kQualityRules, kQualityTab); }

}  // namespace
