// The comparison of the pages with the choice table the other way round: on
// the sample model and on each variant, every choice field that the table
// offers with more than its default value is shown by a control on a
// template the comparison opens for that model (choice_pages.h),
// or on a template it leaves out with its reason, or is named, with its
// reason, among the fields no control the comparison reads writes, or in
// kNotShown for the models that show it nowhere. A field the table offers
// and no page shows, which a settings file, a stored record or a job could
// carry without the person seeing it, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <plat/kernel.h>
#include <vx/colour_lists.h>
#include <vx/default_settings.h>
#include <vx/option_entry.h>
#include <vx/vpd_file.h>

#include <dproc/choice_offers.h>
#include <dproc/feature_table.h>
#include <dproc/settings_sections.h>

#include "choice_variants.h"
#include "choice_pages.h"
#include "page_journey.h"
#include "setting_key_fields.h"
#include "vpd_compile.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::dproc;

// A field of the table as the table names it: a tray record's field
// ("PTInfoEach[2].nPaperType2") by the field alone (".nPaperType2").
std::string TableName(const std::string& key) {
  return key.rfind("PTInfo", 0) == 0 ? key.substr(key.find('.')) : key;
}

using M = DeviceModel;

// Fields the table offers on models whose opened templates show them
// nowhere, each with the models and its reason.
struct NotShown {
  const char* field;
  bool (*on)(const M&);
  const char* reason;
};
// The models of the simple type-3 copy-protect dialog, of its reduced
// type-2 pattern page, and of the type-2 date and page stamp dialog.
bool SimpleCopyProtect(const M& m) { return m.nCopyProtectDlgType == 3; }
bool ReducedPatternPage(const M& m) { return m.nCopyProtectDlgType == 2; }
bool DateStampOfType2(const M& m) { return m.nDateTimePageDlgType != 1; }
constexpr char kSimpleCopyProtect[] =
    "the simple copy-protect dialog of type 3 shows the stamp text and the background pattern only; the "
    "table still offers the field, and the job carries it, as on the other types";
constexpr char kReducedPatternPage[] =
    "the stamp's composition and background pattern, which the reduced pattern page of type 2 lacks";
const NotShown kNotShown[] = {
    {"nMediaType", [](const M& m) { return m.nMediaTypeDetail != 0; },
     "the document's paper type, which the Basic page hides on models with media details (each tray's record "
     "holds the type); the merge of the public media type still writes it"},
    {".nPaperWeight", [](const M& m) { return m.nMediaTypeDetail == 0; },
     "a tray's weight, which the Paper Setting dialog fills without a feature row on models without media "
     "details"},
    {".nPaperColor", [](const M& m) { return m.nMediaTypeDetail == 0; },
     "a tray's colour, which the Paper Setting dialog fills without a feature row on models without media "
     "details"},
    {".nPaperPrePunched", [](const M& m) { return m.nMediaTypeDetail == 0; },
     "a tray's punching, which the Paper Setting dialog fills without a feature row on models without media "
     "details"},
    {"nBinding", [](const M& m) { return m.nBindingEdge4 == 0; },
     "the binding edge of a model of one edge, which the merge fits to a flip (left or top)"},
    {"nFormLaying", [](const M& m) { return m.nSoftOverlayDlg == 0; },
     "the form's placement, which the overlay dialog of the printer's forms lacks"},
    {"DateTimePageNo.nDT_Color", DateStampOfType2,
     "the date's colour, which the date and page stamp dialog of type 2 lacks"},
    {"DateTimePageNo.nDT_Position", DateStampOfType2,
     "the date's place, which the date and page stamp dialog of type 2 lacks"},
    {"DateTimePageNo.nPN_PrintNumColor", DateStampOfType2,
     "the page number's colour, which the date and page stamp dialog of type 2 lacks"},
    {"DateTimePageNo.nPN_PrintNumPos", DateStampOfType2,
     "the page number's place, which the date and page stamp dialog of type 2 lacks"},
    {"bCompositeMethod", ReducedPatternPage, kReducedPatternPage},
    {"nBackPattern", ReducedPatternPage, kReducedPatternPage},
    {"nCPE_SS_Color", ReducedPatternPage, kReducedPatternPage},
    {"nCPE_SS_Placement", ReducedPatternPage, kReducedPatternPage},
    {"bStamp", SimpleCopyProtect, kSimpleCopyProtect},
    {"bCompositeMethod", SimpleCopyProtect, kSimpleCopyProtect},
    {"nAngle", SimpleCopyProtect, kSimpleCopyProtect},
    {"nCPE_CP_Color", SimpleCopyProtect, kSimpleCopyProtect},
    {"nCPE_CP_Placement", SimpleCopyProtect, kSimpleCopyProtect},
    {"nCPE_SS_Color", SimpleCopyProtect, kSimpleCopyProtect},
    {"nCPE_SS_Placement", SimpleCopyProtect, kSimpleCopyProtect},
    {"nPattern", SimpleCopyProtect, kSimpleCopyProtect},
    {"nPatternSize", SimpleCopyProtect, kSimpleCopyProtect},
};

// The row of kNotShown that names `field` on `model`, or null.
const NotShown* NamedNotShown(const std::string& field, const M& model) {
  for (const NotShown& row : kNotShown)
    if (field == row.field && row.on(model)) return &row;
  return nullptr;
}

class ChoicesShown : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeFeatureRecords();
    ResetFeatureDescriptions();
    ResetFeatureRowNumbers();
    FreeDeviceModel();
    vx::ResetColourLists(&vx::ModuleColourLists());
  }

  // The model of the sample's description after `edit` as this process's
  // module model, with the colour settings its file lists, and its defaults.
  void LoadModel(const std::string& name, const choicetest::SourceEdit& edit) {
    FreeFeatureRecords();
    FreeDeviceModel();
    vx::ResetColourLists(&vx::ModuleColourLists());
    std::string source = vxtest::SampleDeviceSource();
    if (edit) edit(source);
    const std::vector<std::uint8_t> bytes = vx_test::CompileVpdSource(source);
    ASSERT_FALSE(bytes.empty()) << name;
    const fs::path file_path = journey_.root() / "VORMEX_D.VPD";
    std::ofstream(file_path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    VpdFile* file = VpdOpen(plat::PlatformPath(file_path).c_str());
    ASSERT_NE(file, nullptr) << name;
    ModuleDeviceModel() = BuildDeviceModel(file);
    vx::BuildColorSettingList(file, &vx::ModuleColourLists());
    defaults_ = std::make_unique<vx::DefaultSettings>();
    if (ModuleDeviceModel() != nullptr)
      vx::BuildDefaultOEMDEV(file, ModuleDeviceModel(), TRUE, nullptr, defaults_.get());
    VpdClose(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr) << name;
  }

  // The table offers field `key` on the module's model with a value other
  // than the model's default: a list with another row, a box or a switch,
  // or a field whose values no list describes.
  bool OffersMoreThanItsDefault(const SettingKeyRow& key) const {
    const DeviceModel& model = *ModuleDeviceModel();
    if (!ChoiceFieldOffered(model, key.key)) return false;
    const void* rows = ChoiceFieldRows(model, key.key);
    if (rows == nullptr) return true;
    const LONG fallback = vx_test::FieldValue(defaults_->oemdev, key);
    for (auto* row = static_cast<const OptionHead*>(rows); OptionIsRow(row); row = OptionNext(row))
      if (InWidth(row->nValue, key.width) != fallback) return true;
    return false;
  }

  // On the model of `name` made after `edit`: each field the table offers
  // with more than its default is shown on a template the comparison opens,
  // or left out with its reason.
  void ExpectOfferedFieldsShown(const std::string& name, const choicetest::SourceEdit& edit) {
    SCOPED_TRACE(name);
    LoadModel(name, edit);
    ASSERT_FALSE(HasFatalFailure());
    std::set<LONG> templates = choicetest::ComparedTemplates(*ModuleDeviceModel());
    templates.merge(choicetest::TemplatesNotCompared());
    const std::set<std::string> shown = choicetest::FieldsShownOn(templates);
    ASSERT_FALSE(shown.empty());
    std::set<std::string> left_out;
    for (const auto& [key, reason] : choicetest::FieldsNoControlWrites()) left_out.insert(key);
    std::set<std::string> checked;
    for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
      const SettingKeyRow& key = OemDevKeyTable()[i];
      const std::string field = TableName(key.key);
      if (!IsChoiceField(key.key) || !IsIntegerSetting(key) || !checked.insert(field).second) continue;
      if (!OffersMoreThanItsDefault(key) || left_out.count(field) != 0) continue;
      const NotShown* named = NamedNotShown(field, *ModuleDeviceModel());
      if (named != nullptr) {
        EXPECT_EQ(shown.count(field), 0u) << field << " is shown, though named in kNotShown: " << named->reason;
        used_.insert(named);
        continue;
      }
      EXPECT_EQ(shown.count(field), 1u)
          << field << " is offered with more than its default, but no control on a template the comparison "
          << "opens on this model shows it";
    }
    EXPECT_FALSE(checked.empty());
  }

  vxtest::PageJourney journey_;  // a fresh root for the compiled description
  std::set<const NotShown*> used_;  // the rows of kNotShown a model needed
  std::unique_ptr<vx::DefaultSettings> defaults_;
};

TEST_F(ChoicesShown, EveryFieldTheTableOffersIsShownOnAPageOrLeftOutWithItsReason) {
  ASSERT_TRUE(journey_.ok());
  ExpectOfferedFieldsShown("VORMEX Sample Color MFP", nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants())
    ExpectOfferedFieldsShown(variant.name, variant.edit);
  for (const NotShown& row : kNotShown) {
    EXPECT_EQ(used_.count(&row), 1u) << row.field << " is named in kNotShown, but no model needs it";
  }
}

}  // namespace
