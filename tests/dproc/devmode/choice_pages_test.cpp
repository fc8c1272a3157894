// The pages and the choice table read the same switches and rows: on the
// sample model and on each variant, every choice field that a page of the
// shipped document sheet shows (found through the feature rows bound to a
// record) is shown exactly when the table says the model offers it, and a
// list filled with choice rows holds the values of the table's rows.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/vpd_file.h>

#include <dproc/choice_offers.h>
#include <dproc/feature_table.h>
#include <dproc/settings_sections.h>

#include "bound_choice_fields.h"
#include "choice_variants.h"
#include "page_journey.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::dproc;
using Values = std::set<LONG>;

// The tabs of the shipped document sheet and the templates they show.
const std::pair<int, LONG> kTabs[] = {{0, 100}, {1, 101}, {2, 110}, {3, 112}, {4, 190}, {5, 2531}, {6, 187}};

// A choice field as a page shows it.
struct PageField {
  std::string feature, key;
  LONG page, control, kind;
};

// What a page shows of a field: whether its control is, and the values of
// the rows its list holds (none for a check box or radio button).
struct Seen {
  bool shown = false;
  bool has_rows = false;
  Values rows;
};

// `id` is among the dialogs of a row (read byte by byte: rows may lie at
// any address).
bool On(const LONG (&ids)[kFeatureIdSlots], LONG id) {
  for (int i = 0; i < kFeatureIdSlots; ++i) {
    LONG slot = 0;
    std::memcpy(&slot, reinterpret_cast<const BYTE*>(ids) + i * sizeof slot, sizeof slot);
    if (slot == 0) return false;
    if (slot == id) return true;
  }
  return false;
}

// The choice fields of the sheet's pages, by the module's feature rows bound
// to a record, on the model that is the module's.
std::vector<PageField> SheetFields() {
  std::vector<PageField> fields;
  for (const vx_test::BoundField& bound : vx_test::BindModuleFeatureFields()) {
    const FeatureRecord& row = *bound.row;
    if (row.nKind != kFeatureCombo && row.nKind != kFeatureList && row.nKind != kFeatureCheck) continue;
    const std::string& key = bound.key;
    // The Basic page's media list is the document's media type; the trays'
    // media, which it binds to on models with media details, are set in the
    // paper dialogs.
    if (!IsChoiceField(key.c_str()) || key.rfind("PTInfo", 0) == 0) continue;
    for (const auto& [tab, page] : kTabs)
      if (On(row.nDialogs, page)) fields.push_back({bound.feature, key, page, row.nControl, row.nKind});
  }
  return fields;
}

// The values of the rows a combo or list box holds, when every item carries
// a row; false when an item carries something else.
bool RowValues(HWND control, LONG kind, Values* values) {
  const bool combo = kind == kFeatureCombo;
  const LRESULT count = SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessageW(control, combo ? CB_GETITEMDATA : LB_GETITEMDATA, WPARAM(i), 0);
    if (data <= 0xFFFF) return false;  // an index or a code, not a row
    LONG value = 0;  // some lists lie at odd addresses
    std::memcpy(&value, reinterpret_cast<const BYTE*>(data) + offsetof(OptionHead, nValue), sizeof value);
    values->insert(value);
  }
  return count > 0;
}

Values TableValues(const void* rows) {
  Values values;
  for (auto* row = static_cast<const OptionHead*>(rows); OptionIsRow(row); row = OptionNext(row))
    values.insert(row->nValue);
  return values;
}

class ChoicePages : public vxtest::PageJourneyFixture {
 protected:
  ChoicePages() : PageJourneyFixture(false) {}
  void TearDown() override {
    FreeFeatureRecords();
    ResetFeatureDescriptions();
    ResetFeatureRowNumbers();
    FreeDeviceModel();
    vx::ResetColourLists(&vx::ModuleColourLists());
    PageJourneyFixture::TearDown();
  }

  // The model of the printer's description as this process's module model,
  // with the colour settings its file lists.
  void LoadModel(const fs::path& folder) {
    FreeFeatureRecords();
    FreeDeviceModel();
    VpdFile* file = VpdOpen(plat::PlatformPath(folder / "VORMEX_D.VPD").c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    vx::ResetColourLists(&vx::ModuleColourLists());
    vx::BuildColorSettingList(file, &vx::ModuleColourLists());
    VpdClose(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr);
  }

  // Each field as the sheet's pages show it on `printer`.
  std::map<std::pair<LONG, std::string>, Seen> Look(const std::u16string& printer,
                                                    const std::vector<PageField>& fields) {
    std::map<std::pair<LONG, std::string>, Seen> seen;
    std::vector<plat::ui::Step> steps;
    for (const auto& [tab, page_id] : kTabs) {
      steps.push_back([tab = tab](HWND page) { EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), tab)); });
      steps.push_back([&, page_id = page_id](HWND page) {
        for (const PageField& field : fields) {
          if (field.page != page_id) continue;
          HWND control = GetDlgItem(page, field.control);
          Seen& s = seen[{field.page, field.key}];
          if (control == nullptr || !IsWindowVisible(control)) continue;
          s.shown = true;
          if (field.kind != kFeatureCheck) s.has_rows = RowValues(control, field.kind, &s.rows);
        }
      });
    }
    journey_.Document(printer, {}, 0, steps, false);
    return seen;
  }

  // On the printer of `name` made after `edit`: each field of the sheet's
  // pages shown as the table offers it, with the table's rows.
  void ExpectPagesAgree(const std::string& name, const choicetest::SourceEdit& edit) {
    SCOPED_TRACE(name);
    const fs::path folder = journey_.root() / ("driver_" + std::to_string(++printers_));
    const std::u16string printer = plat::FromUtf8(name);
    vxtest::InstallPrinterVariant(folder, printer, edit);
    ASSERT_FALSE(HasFatalFailure());
    LoadModel(folder);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<PageField> fields = SheetFields();
    ASSERT_FALSE(fields.empty());
    const DeviceModel& model = *ModuleDeviceModel();
    for (const auto& [where, seen] : Look(printer, fields)) {
      const std::string& key = where.second;
      EXPECT_EQ(seen.shown, ChoiceFieldOffered(model, key.c_str())) << "page " << where.first << ": " << key;
      const void* rows = ChoiceFieldRows(model, key.c_str());
      if (seen.has_rows && rows != nullptr) {
        EXPECT_EQ(seen.rows, TableValues(rows)) << "page " << where.first << ": " << key;
      }
    }
  }

  int printers_ = 0;
};

TEST_F(ChoicePages, TheSampleAndEachVariantShowWhatTheTableOffers) {
  ExpectPagesAgree("VORMEX Sample Color MFP", nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants())
    ExpectPagesAgree(variant.name, variant.edit);
}

}  // namespace
