// The pages and the choice table read the same switches and rows: on the
// sample model and on each variant, every choice field that a page of the
// shipped document sheet shows (found through the feature rows bound to a
// record) is shown exactly when the table says the model offers it, and a
// list filled with choice rows holds the values of the table's rows. The
// same holds in the dialogs the pages' buttons open, each opened as a person
// opens it and cancelled: the watermark editor, the overlay information, N-up
// style, binding margin and font dialogs, and the numbering and date/time
// dialogs of the full stamp page (template 104, which the test registers in
// place of the sheet's 190).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <plat/resources.h>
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

// A dialog a button of a page opens: the page's tab, the check box of the
// page the button waits on (0: none), the button, the dialog's template, and
// what the person chooses on the page first (none when empty).
struct Opener {
  int tab, check, button;
  LONG dialog;
  plat::ui::Step prepare;
};

// The Layout page's N-up list set to its first poster kind, when it lists
// one: the N-up style dialog shows the poster's paste margin then.
void ChoosePoster(HWND page) {
  HWND combo = GetDlgItem(page, 1025);
  for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
    const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0);
    LONG value = 0;
    std::memcpy(&value, reinterpret_cast<const BYTE*>(data) + offsetof(OptionHead, nValue), sizeof value);
    if (value >= 7 && value <= 9) {
      EXPECT_TRUE(plat::ui::SelectComboIndex(combo, int(i)));
      return;
    }
  }
}

// The dialogs of the shipped sheet's pages whose controls feature rows bind,
// on `model` (the stamp page opens the overlay information dialog of form
// files or of the printer's forms, as the model says); a field is shown when
// one opening of its dialog shows it.
std::vector<Opener> SheetDialogs(const DeviceModel& model) {
  const LONG overlay_info = model.nSoftOverlayDlg != 0 ? 119 : 195;
  return {
      {4, 1208, 1255, 111, {}},            // Watermark, Edit / NewAdd: the watermark editor
      {4, 0, 1279, overlay_info, {}},      // Overlay Information
      {1, 1779, 1124, 116, {}},            // N-up, Style Setting: the borders of an N-up
      {1, 1779, 1124, 116, ChoosePoster},  // and the paste margin of a poster
      {1, 1288, 1052, 117, {}},            // Binding Shift, Margin Setting
      {5, 0, 1301, 121, {}},               // Font Setting
  };
}

// The dialogs of the full stamp page (template 104), which the shipped sheet
// does not show: numbering, and the date and page-number stamp (one of two
// templates, as the model says).
std::vector<Opener> FullStampDialogs(const DeviceModel& model) {
  const LONG date_time = model.nDateTimePageDlgType == 1 ? 2055 : 191;
  return {
      {4, 2338, 2339, 193, {}},        // Numbering, Numbering Setting
      {4, 2113, 2115, date_time, {}},  // Date/Time, Date/Time Setting
  };
}

// Lists a dialog fills with a part of the table's rows, chosen by the
// settings or the host rather than by the model: the page orders of the
// chosen N-up kind, the two download modes a sheet offers. Their rows are
// among the table's.
const std::set<std::string> kPartLists = {"nPageLayout", "nFontDownLoad"};

constexpr LONG kFullStampPage = 104, kSheetStampPage = 190;

// The choice fields the module's feature rows bind to a record on the
// templates `shown_on`, on the model that is the module's.
std::vector<PageField> BoundFields(const std::vector<LONG>& shown_on) {
  std::vector<PageField> fields;
  for (const vx_test::BoundField& bound : vx_test::BindModuleFeatureFields()) {
    const FeatureRecord& row = *bound.row;
    if (row.nKind != kFeatureCombo && row.nKind != kFeatureList && row.nKind != kFeatureCheck) continue;
    const std::string& key = bound.key;
    // The Basic page's media list is the document's media type; the trays'
    // media, which it binds to on models with media details, are set in the
    // paper dialogs.
    if (!IsChoiceField(key.c_str()) || key.rfind("PTInfo", 0) == 0) continue;
    for (const LONG id : shown_on)
      if (On(row.nDialogs, id)) fields.push_back({bound.feature, key, id, row.nControl, row.nKind});
  }
  return fields;
}

// The choice fields of the sheet's pages.
std::vector<PageField> SheetFields() {
  std::vector<LONG> pages;
  for (const auto& [tab, page] : kTabs) pages.push_back(page);
  return BoundFields(pages);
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
    for (HMODULE templates : templates_) FreeLibrary(templates);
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

  using SeenFields = std::map<std::pair<LONG, std::string>, Seen>;

  // The fields of template `id` as `window`, made from it, shows them.
  static void Read(HWND window, LONG id, const std::vector<PageField>& fields, SeenFields* seen) {
    for (const PageField& field : fields) {
      if (field.page != id) continue;
      HWND control = GetDlgItem(window, field.control);
      Seen& s = (*seen)[{field.page, field.key}];
      if (control == nullptr || !IsWindowVisible(control)) continue;
      s.shown = true;
      if (field.kind != kFeatureCheck) s.has_rows = RowValues(control, field.kind, &s.rows);
    }
  }

  static bool Usable(HWND control) { return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control); }

  // Each field as the sheet's pages show it on `printer`.
  SeenFields Look(const std::u16string& printer, const std::vector<PageField>& fields) {
    SeenFields seen;
    std::vector<plat::ui::Step> steps;
    for (const auto& [tab, page_id] : kTabs) {
      steps.push_back([tab = tab](HWND page) { EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), tab)); });
      steps.push_back([&, page_id = page_id](HWND page) { Read(page, page_id, fields, &seen); });
    }
    journey_.Document(printer, {}, 0, steps, false);
    return seen;
  }

  // Each field as the dialogs of `openers` show it on `printer`: the tab
  // shown, the page's check box ticked, the button clicked, the dialog read
  // and cancelled. A dialog whose button the page hides or greys shows none
  // of its fields.
  SeenFields LookInDialogs(const std::u16string& printer, const std::vector<PageField>& fields,
                           const std::vector<Opener>& openers) {
    SeenFields seen;
    for (const PageField& field : fields) seen[{field.page, field.key}];
    std::vector<plat::ui::Step> steps;
    for (const Opener& opener : openers) {
      steps.push_back([tab = opener.tab](HWND page) { EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), tab)); });
      steps.push_back([&, opener](HWND page) {
        HWND check = GetDlgItem(page, opener.check);
        if (Usable(check) && !IsDlgButtonChecked(page, opener.check)) {
          EXPECT_TRUE(plat::ui::Click(check)) << opener.check;
        }
        if (opener.prepare) opener.prepare(page);
        HWND button = GetDlgItem(page, opener.button);
        if (!Usable(button)) return;
        plat::ui::OnDialog(opener.dialog, {[&, opener](HWND dialog) {
                                             opened_.insert(opener.dialog);
                                             Read(dialog, opener.dialog, fields, &seen);
                                           },
                                           plat::ui::ClickStep(IDCANCEL)});
        EXPECT_TRUE(plat::ui::Click(button)) << opener.button;
      });
    }
    journey_.Document(printer, {}, 0, steps, false);
    return seen;
  }

  // Each field seen shown as the table offers it on the module's model, and
  // a list of rows holding the values of the table's rows (some of them for
  // a field of `part_lists`).
  static void ExpectAgree(const SeenFields& seen, const char* where, const std::set<std::string>& part_lists = {}) {
    const DeviceModel& model = *ModuleDeviceModel();
    for (const auto& [at, field] : seen) {
      const std::string& key = at.second;
      EXPECT_EQ(field.shown, ChoiceFieldOffered(model, key.c_str())) << where << " " << at.first << ": " << key;
      const void* rows = ChoiceFieldRows(model, key.c_str());
      if (!field.has_rows || rows == nullptr) continue;
      const Values table = TableValues(rows);
      if (part_lists.count(key) != 0) {
        EXPECT_TRUE(std::includes(table.begin(), table.end(), field.rows.begin(), field.rows.end()))
            << where << " " << at.first << ": " << key << " lists " << ::testing::PrintToString(field.rows);
      } else {
        EXPECT_EQ(field.rows, table) << where << " " << at.first << ": " << key;
      }
    }
  }

  // The printer of `name` made after `edit`, its model the module's.
  std::u16string Install(const std::string& name, const choicetest::SourceEdit& edit) {
    folder_ = journey_.root() / ("driver_" + std::to_string(++printers_));
    const std::u16string printer = plat::FromUtf8(name);
    vxtest::InstallPrinterVariant(folder_, printer, edit);
    if (HasFatalFailure()) return printer;
    LoadModel(folder_);
    return printer;
  }

  // On the printer of `name` made after `edit`: each field of the sheet's
  // pages shown as the table offers it, with the table's rows.
  void ExpectPagesAgree(const std::string& name, const choicetest::SourceEdit& edit) {
    SCOPED_TRACE(name);
    const std::u16string printer = Install(name, edit);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<PageField> fields = SheetFields();
    ASSERT_FALSE(fields.empty());
    ExpectAgree(Look(printer, fields), "page");
  }

  // The printer's sheet shows its stamp tab from template 104, the full
  // stamp page with the numbering and date buttons that the shipped sheet's
  // 190 lacks: its VORMEX_S stays loaded until the test ends.
  void ShowFullStampPage() {
    HMODULE templates = LoadLibraryW(plat::PlatformPath(folder_ / "VORMEX_S.DLL").c_str());
    ASSERT_NE(templates, nullptr);
    templates_.push_back(templates);
    HRSRC found = FindResourceW(templates, MAKEINTRESOURCEW(kFullStampPage), MAKEINTRESOURCEW(5));
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(templates, found)));
    plat::ui::RegisterTemplate(templates, kSheetStampPage,
                               std::vector<BYTE>(bytes, bytes + SizeofResource(templates, found)));
  }

  // The fields the dialogs of `openers` bind, and what the dialogs show of
  // them on `printer`, held against the table.
  void ExpectOpenedDialogsAgree(const std::u16string& printer, const std::vector<Opener>& openers) {
    std::set<LONG> dialogs;
    for (const Opener& opener : openers) dialogs.insert(opener.dialog);
    const std::vector<PageField> fields = BoundFields({dialogs.begin(), dialogs.end()});
    ASSERT_FALSE(fields.empty());
    ExpectAgree(LookInDialogs(printer, fields, openers), "dialog", kPartLists);
  }

  // On the printer of `name` made after `edit`: each field of the dialogs the
  // pages open shown as the table offers it, with the table's rows; then
  // those of the full stamp page's dialogs. With `every_dialog_opens` (the
  // sample), a dialog that never opened fails, lest it check nothing.
  void ExpectDialogsAgree(const std::string& name, const choicetest::SourceEdit& edit,
                          bool every_dialog_opens = false) {
    SCOPED_TRACE(name);
    const std::u16string printer = Install(name, edit);
    ASSERT_FALSE(HasFatalFailure());
    const DeviceModel& model = *ModuleDeviceModel();
    opened_.clear();
    ExpectOpenedDialogsAgree(printer, SheetDialogs(model));
    ShowFullStampPage();
    ASSERT_FALSE(HasFatalFailure());
    ExpectOpenedDialogsAgree(printer, FullStampDialogs(model));
    if (!every_dialog_opens) return;
    for (const auto& openers : {SheetDialogs(model), FullStampDialogs(model)})
      for (const Opener& opener : openers) EXPECT_EQ(opened_.count(opener.dialog), 1u) << "dialog " << opener.dialog;
  }

  int printers_ = 0;
  fs::path folder_;
  std::vector<HMODULE> templates_;
  std::set<LONG> opened_;  // the dialogs opened since the model was installed
};

TEST_F(ChoicePages, TheSampleAndEachVariantShowWhatTheTableOffers) {
  ExpectPagesAgree("VORMEX Sample Color MFP", nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants())
    ExpectPagesAgree(variant.name, variant.edit);
}

TEST_F(ChoicePages, TheDialogsOfThePagesShowWhatTheTableOffersOnEachModel) {
  ExpectDialogsAgree("VORMEX Sample Color MFP", nullptr, true);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants())
    ExpectDialogsAgree(variant.name, variant.edit);
}

}  // namespace
