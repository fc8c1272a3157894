// The pages and the choice table read the same switches and rows: on the
// sample model and on each variant, every choice field that a page of the
// shipped document sheet shows (found through the feature rows bound to a
// record) is shown exactly when the table says the model offers it, and a
// list filled with choice rows (or a group of radio buttons) holds the
// values of the table's rows. The same holds in every dialog whose controls
// feature rows bind to a choice field, each opened as a person opens it and
// cancelled: from the pages' buttons the watermark editor, the overlay
// information, N-up style, binding margin, image shift, print position,
// booklet, font, ICM and colour setting dialogs; from the full stamp page
// (template 104, which the test registers in place of the sheet's 190) the
// numbering, date/time, header/footer and copy-protect dialogs, the last
// with the print item and pattern pages of its tabs. The Color Adjust dialog
// (146), which no page opens, is run on the Quality page by this process's
// copy of the module, attached to the printer's driver folder.
//
// Dialogs with controls of choice kinds that bind no field of the table are
// not opened: 115 (custom papers) and 154 (acquisition), whose rows bind
// printer data and device options; 151 (user-defined paper), whose unit
// buttons no feature row binds (the dialog writes the unit itself); 167 and
// 168 (Easy Set), whose sharing box is bound to nothing; and 131 (user
// setting), 158 (attestation), 2178 (authentication server) and 2308
// (perfect binding), whose fields no settings file carries. A control of a
// choice field on a dialog no opener opens fails the last test here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/resources.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/vpd_file.h>

#include <dproc/builtin_constraints.h>
#include <dproc/choice_offers.h>
#include <dproc/colour_adjust.h>
#include <dproc/constraint_engine.h>
#include <dproc/copy_protect.h>
#include <dproc/dialog_services.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/settings_sections.h>
#include <dproc/sub_dialog.h>

#include "bound_choice_fields.h"
#include "choice_variants.h"
#include "page_journey.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::dproc;
using Values = std::set<LONG>;

// The tabs of the shipped document sheet and the templates they show.
const std::pair<int, LONG> kTabs[] = {{0, 100}, {1, 101}, {2, 110}, {3, 112}, {4, 190}, {5, 2531}, {6, 187}};
constexpr int kLayoutTab = 1, kStampTab = 4, kQualityTab = 5;

// A choice field as a page shows it; a radio button also with the value its
// option has among the table's rows (none when they lack it).
struct PageField {
  std::string feature, key;
  LONG page, control, kind;
  std::string option;
  std::optional<LONG> option_value;
};

// What a page shows of a field: whether its control is, the values of the
// rows its list holds or of the options its shown radio buttons have (none
// for a check box), and the options of shown buttons the table lacks.
struct Seen {
  bool shown = false;
  bool has_rows = false;
  Values rows;
  std::set<std::string> unlisted;
};

// The dialogs of a row, up to the first 0 (read byte by byte: rows may lie
// at any address).
std::vector<LONG> Dialogs(const LONG (&ids)[kFeatureIdSlots]) {
  std::vector<LONG> dialogs;
  for (int i = 0; i < kFeatureIdSlots; ++i) {
    LONG slot = 0;
    std::memcpy(&slot, reinterpret_cast<const BYTE*>(ids) + i * sizeof slot, sizeof slot);
    if (slot == 0) break;
    dialogs.push_back(slot);
  }
  return dialogs;
}

bool On(const LONG (&ids)[kFeatureIdSlots], LONG id) {
  const std::vector<LONG> dialogs = Dialogs(ids);
  return std::find(dialogs.begin(), dialogs.end(), id) != dialogs.end();
}

// The value of the row an item of a combo or list box carries (rows may lie
// at odd addresses).
LONG ItemValue(LRESULT data) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(data) + offsetof(OptionHead, nValue), sizeof value);
  return value;
}

// A step that chooses, in the page's combo or list box `control`, the first
// row whose value `wanted` accepts, when it holds one.
plat::ui::Step Choose(int control, bool combo, std::function<bool(LONG)> wanted) {
  return [=](HWND page) {
    HWND box = GetDlgItem(page, control);
    for (LRESULT i = 0; i < SendMessageW(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0); ++i) {
      if (!wanted(ItemValue(SendMessageW(box, combo ? CB_GETITEMDATA : LB_GETITEMDATA, WPARAM(i), 0)))) continue;
      EXPECT_TRUE(combo ? plat::ui::SelectComboIndex(box, int(i)) : plat::ui::SelectListIndex(box, int(i)));
      return;
    }
  };
}

plat::ui::Step ChooseValue(int control, bool combo, LONG value) {
  return Choose(control, combo, [value](LONG v) { return v == value; });
}

// What a dialog shows its controls on: the templates whose controls it
// holds (none: its own), the tab control whose tabs show them in turn (0:
// none), and the choices in it after which it is read again.
struct Inside {
  std::vector<LONG> templates;
  int tab_control = 0;
  std::vector<plat::ui::Step> views;
};

// A dialog a button of a page opens: the page's tab, the check box of the
// page the button waits on (0: none), the button, the dialog's template,
// what the person chooses on the page first (none when empty), what the
// dialog shows its controls on, and, for a dialog that no button opens, the
// step that opens it.
struct Opener {
  int tab, check, button;
  LONG dialog;
  plat::ui::Step prepare;
  Inside inside = {};
  plat::ui::Step open = {};
};

// The templates whose fields the dialog of `opener` shows.
std::vector<LONG> Shows(const Opener& opener) {
  return opener.inside.templates.empty() ? std::vector<LONG>{opener.dialog} : opener.inside.templates;
}

// The Layout page's N-up list set to its first poster kind, when it lists
// one: the N-up style dialog shows the poster's paste margin then.
const plat::ui::Step kChoosePoster = Choose(1025, true, [](LONG nup) { return nup >= 7 && nup <= 9; });

// The dialogs of the shipped sheet's pages whose controls feature rows bind,
// on `model` (the stamp page opens the overlay information dialog of form
// files or of the printer's forms, and the Quality page the colour setting
// dialog of the model's type, as the model says); a field is shown when one
// opening of its dialog shows it. The booklet comes last on the Layout page:
// it greys the binding shift.
std::vector<Opener> SheetDialogs(const DeviceModel& model) {
  const LONG overlay_info = model.nSoftOverlayDlg != 0 ? 119 : 195;
  const LONG colour_setting = ColorSettingTemplate(model.nDlgColorSettingType, TRUE);
  return {
      {kStampTab, 1208, 1255, 111, {}},            // Watermark, Edit / NewAdd: the watermark editor
      {kStampTab, 0, 1279, overlay_info, {}},      // Overlay Information
      {kLayoutTab, 1779, 1124, 116, {}},           // N-up, Style Setting: the borders of an N-up
      {kLayoutTab, 1779, 1124, 116, kChoosePoster},  // and the paste margin of a poster
      {kLayoutTab, 1288, 1052, 117, {}},           // Binding Shift, Margin Setting
      {kLayoutTab, 1291, 1212, 135, {}},           // Image Shift, Shift Setting
      {kLayoutTab, 0, 1204, 163, {}},              // Print Position Setting
      {kLayoutTab, 0, 1128, 134, ChooseValue(1286, true, 3)},  // Double Sides: booklet, Booklet Setting
      {kQualityTab, 0, 1301, 121, {}},             // Font Setting
      {kQualityTab, 0, 1007, 129, ChooseValue(1028, false, 7)},             // Color Matching: ICM, Setting
      {kQualityTab, 0, 1007, colour_setting, ChooseValue(1028, false, 8)},  // and Custom, Setting
  };
}

// The dialogs of the full stamp page (template 104), which the shipped sheet
// does not show: numbering, the date and page-number stamp, the header and
// footer, and copy protection (one of two templates each, as the model
// says; the tabbed copy-protect dialog shows a print item page and one of
// two pattern pages on its tabs).
std::vector<Opener> FullStampDialogs(const DeviceModel& model) {
  const LONG date_time = model.nDateTimePageDlgType == 1 ? 2055 : 191;
  const LONG pattern = model.nCopyProtectDlgType == 2 ? 192 : 2145;
  const Opener copy_protect = model.nCopyProtectDlgType == 3
                                  ? Opener{kStampTab, 1164, 1166, 198, {}}
                                  : Opener{kStampTab, 1164, 1166, 2124, {}, {{2126, pattern}, 2125}};
  return {
      {kStampTab, 2338, 2339, 193, {}},        // Numbering, Numbering Setting
      {kStampTab, 2113, 2115, date_time, {}},  // Date/Time, Date/Time Setting
      {kStampTab, 1202, 1162, 185, {}},        // Header / Footer, Header / Footer Setting
      copy_protect,                            // Copy Protect, Copy Protect Setting
  };
}

// The Color Adjust dialog as a sub-dialog of `page`, run by this process's
// copy of the module.
void RunColourAdjust(HWND page) {
  RunSubDialog(page, vx::GetPageContext(page), kColorAdjustDialogId, ColorAdjustDlgProc, 0);
}

// The Color Adjust dialog set to figures per object (each object, the
// figures chosen): the per-object pane, with the balances of matching and
// of screens, stands in for its tabs.
const plat::ui::Step kFiguresPerObject = [](HWND dialog) {
  EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1741)));
  HWND objects = GetDlgItem(dialog, 1739);
  for (LRESULT i = 0; i < SendMessageW(objects, LB_GETCOUNT, 0, 0); ++i) {
    if (ItemValue(SendMessageW(objects, LB_GETITEMDATA, WPARAM(i), 0)) == 2) {
      EXPECT_TRUE(plat::ui::SelectListIndex(objects, int(i)));
    }
  }
};

// The dialogs no page opens, on models whose switch offers their fields:
// each opened on the Quality page, its tabs read with all objects together
// and with figures per object.
std::vector<Opener> OwnDialogs(const DeviceModel& model) {
  if (model.nDlgColorAdjust == 0) return {};
  return {{kQualityTab, 0, 0, kColorAdjustDialogId, {}, {{}, 1877, {kFiguresPerObject}}, RunColourAdjust}};
}

// Lists a dialog fills with a part of the table's rows, chosen by the
// settings or the host rather than by the model: the page orders of the
// chosen N-up kind, the two download modes a sheet offers. Their rows are
// among the table's.
const std::set<std::string> kPartLists = {"nPageLayout", "nFontDownLoad"};

// Fields the table offers on every model though their dialog opens only
// under a model switch: the units of the binding and image shifts, whose
// defaults follow the user's measurement system on every model.
const std::set<std::string> kUnitsOfEveryModel = {"byBindingUnit", "byImageShiftUnit"};

// Fields that share their combo with another: the copy-protect stamp texts,
// fixed or registered as the flag after each row says.
const std::map<std::string, bool> kStampTextRegistered = {{"nFixedStamp", false}, {"nRecordStamp", true}};

constexpr LONG kFullStampPage = 104, kSheetStampPage = 190;

// A feature row's option as 8-bit text.
std::string Narrow(const WCHAR* text) {
  std::string narrow;
  for (const WCHAR* c = text; *c != 0; ++c) narrow += char(*c);
  return narrow;
}

// The value of a radio button's option among the table's rows for `key`.
std::optional<LONG> OptionValue(const std::string& key, const std::string& option) {
  const OptionHead* row = OptionFindKeyword(ChoiceFieldRows(*ModuleDeviceModel(), key.c_str()), option.c_str());
  if (row == nullptr) return std::nullopt;
  return row->nValue;
}

// The feature rows that bind a choice field of the table to a record, on
// the model that is the module's, with the field's key.
std::vector<vx_test::BoundField> ChoiceRows() {
  std::vector<vx_test::BoundField> rows;
  for (const vx_test::BoundField& bound : vx_test::BindModuleFeatureFields()) {
    const LONG kind = bound.row->nKind;
    if (kind != kFeatureCombo && kind != kFeatureList && kind != kFeatureCheck && kind != kFeatureRadio) continue;
    // The Basic page's media list is the document's media type; the trays'
    // media, which it binds to on models with media details, are set in the
    // paper dialogs.
    if (IsChoiceField(bound.key.c_str()) && bound.key.rfind("PTInfo", 0) != 0) rows.push_back(bound);
  }
  return rows;
}

// The choice fields the module's feature rows bind to a record on the
// templates `shown_on`, on the model that is the module's.
std::vector<PageField> BoundFields(const std::vector<LONG>& shown_on) {
  std::vector<PageField> fields;
  for (const vx_test::BoundField& bound : ChoiceRows()) {
    const FeatureRecord& row = *bound.row;
    const std::string option = Narrow(row.szOption);
    const std::optional<LONG> value = row.nKind == kFeatureRadio ? OptionValue(bound.key, option) : std::nullopt;
    for (const LONG id : shown_on)
      if (On(row.nDialogs, id))
        fields.push_back({bound.feature, bound.key, id, row.nControl, row.nKind, option, value});
  }
  return fields;
}

// The templates that show the control of a choice field, by the field's
// key and the control.
using ChoiceControls = std::map<std::pair<std::string, LONG>, std::set<LONG>>;

// Adds the controls the module's feature rows bind to choice fields.
void NoteChoiceControls(ChoiceControls* controls) {
  for (const vx_test::BoundField& bound : ChoiceRows())
    for (const LONG id : Dialogs(bound.row->nDialogs)) (*controls)[{bound.key, bound.row->nControl}].insert(id);
}

// The choice fields of the sheet's pages.
std::vector<PageField> SheetFields() {
  std::vector<LONG> pages;
  for (const auto& [tab, page] : kTabs) pages.push_back(page);
  return BoundFields(pages);
}

// The item carries a stamp-text row of the copy-protect lists whose flag
// `registered` says.
bool StampTextOf(LRESULT data, bool registered) {
  BYTE flag = 0;
  std::memcpy(&flag, reinterpret_cast<const BYTE*>(data) + offsetof(CopyProtectEntry, bRegistered), sizeof flag);
  return (flag != 0) == registered;
}

// The values of the rows a combo or list box holds for field `key`, when
// every item carries a row; false when an item carries something else.
bool RowValues(HWND control, LONG kind, const std::string& key, Values* values) {
  const bool combo = kind == kFeatureCombo;
  const auto shared = kStampTextRegistered.find(key);
  const LRESULT count = SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessageW(control, combo ? CB_GETITEMDATA : LB_GETITEMDATA, WPARAM(i), 0);
    if (data <= 0xFFFF) return false;  // an index or a code, not a row
    if (shared == kStampTextRegistered.end() || StampTextOf(data, shared->second)) values->insert(ItemValue(data));
  }
  return count > 0;
}

Values TableValues(const void* rows) {
  Values values;
  for (auto* row = static_cast<const OptionHead*>(rows); OptionIsRow(row); row = OptionNext(row))
    values.insert(row->nValue);
  return values;
}

// The control `id` of `window`, or the shown one of a dialog inside it (a
// pane, or a page of its tabs); null when neither is.
HWND FindControl(HWND window, LONG id) {
  if (HWND control = GetDlgItem(window, id)) return control;
  for (HWND inner : plat::ui::FindWindows(window, u"#32770"))
    if (HWND control = GetDlgItem(inner, id); control != nullptr && IsWindowVisible(control)) return control;
  return nullptr;
}

// What the shown `control` of `field` offers, noted in `seen`: a radio
// button its option's value, a combo or list box the values of its rows.
void Note(HWND control, const PageField& field, Seen* seen) {
  seen->shown = true;
  if (field.kind == kFeatureCheck) return;
  if (field.kind != kFeatureRadio) {
    seen->has_rows = RowValues(control, field.kind, field.key, &seen->rows);
    return;
  }
  seen->has_rows = true;
  if (field.option_value) {
    seen->rows.insert(*field.option_value);
  } else {
    seen->unlisted.insert(field.option);
  }
}

class ChoicePages : public vxtest::PageJourneyFixture {
 protected:
  ChoicePages() : PageJourneyFixture(false) {}
  void TearDown() override {
    if (instance_ != nullptr) DetachModule();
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

  // This process's copy of the module attached to the printer's driver
  // folder, in place of the model LoadModel built, to run the dialogs no
  // page opens; detached with what it leaves behind (tooltips, stop icons,
  // the built-in constraints' state).
  void AttachModule() {
    FreeFeatureRecords();
    FreeDeviceModel();
    instance_ = LoadLibraryW(plat::PlatformPath(folder_ / "VORMEX_U.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    ProcessAttach(instance_);
    ResetBuiltInConstraintState();
    ASSERT_NE(ModuleDeviceModel(), nullptr);
  }
  void DetachModule() {
    ClearOptionTooltips();
    for (StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e) e->bShown = e->nFlags = 0, e->hwndTip = nullptr;
    ResetBuiltInConstraintState();
    ProcessDetach();
    FreeLibrary(instance_);
    instance_ = nullptr;
  }

  using SeenFields = std::map<std::pair<LONG, std::string>, Seen>;

  // The fields of template `id` as `window`, made from it or holding it,
  // shows them.
  static void Read(HWND window, LONG id, const std::vector<PageField>& fields, SeenFields* seen) {
    for (const PageField& field : fields) {
      if (field.page != id) continue;
      HWND control = FindControl(window, field.control);
      Seen& s = (*seen)[{field.page, field.key}];
      if (control != nullptr && IsWindowVisible(control)) Note(control, field, &s);
    }
  }

  // The fields of the dialog of `opener` as `dialog` shows them: on each of
  // its tabs while it shows them, as it opens and after each of its views.
  static void ReadDialog(HWND dialog, const Opener& opener, const std::vector<PageField>& fields, SeenFields* seen) {
    const Inside& inside = opener.inside;
    std::vector<plat::ui::Step> views = {[](HWND) {}};
    views.insert(views.end(), inside.views.begin(), inside.views.end());
    for (const plat::ui::Step& view : views) {
      view(dialog);
      HWND tabs = GetDlgItem(dialog, inside.tab_control);
      const bool tabbed = tabs != nullptr && IsWindowVisible(tabs);
      const LRESULT count = tabbed ? SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) : 1;
      for (LRESULT tab = 0; tab < count; ++tab) {
        if (tabbed) {
          EXPECT_TRUE(plat::ui::SelectTab(tabs, int(tab))) << opener.dialog;
        }
        for (const LONG id : Shows(opener)) Read(dialog, id, fields, seen);
      }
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

  // The dialog of `opener` opened from `page`, read into `seen` and
  // cancelled: the page's check box ticked, the person's choices made, the
  // button clicked. A dialog whose button the page hides or greys shows none
  // of its fields.
  void OpenAndRead(HWND page, const Opener& opener, const std::vector<PageField>& fields, SeenFields* seen) {
    HWND check = GetDlgItem(page, opener.check);
    if (Usable(check) && !IsDlgButtonChecked(page, opener.check)) {
      EXPECT_TRUE(plat::ui::Click(check)) << opener.check;
    }
    if (opener.prepare) opener.prepare(page);
    HWND button = GetDlgItem(page, opener.button);
    if (!opener.open && !Usable(button)) return;
    plat::ui::OnDialog(opener.dialog, {[&, opener](HWND dialog) {
                                         opened_.insert(opener.dialog);
                                         ReadDialog(dialog, opener, fields, seen);
                                       },
                                       plat::ui::ClickStep(IDCANCEL)});
    if (opener.open) {
      opener.open(page);
    } else {
      EXPECT_TRUE(plat::ui::Click(button)) << opener.button;
    }
  }

  // Each field as the dialogs of `openers` show it on `printer`, each
  // opened from its tab.
  SeenFields LookInDialogs(const std::u16string& printer, const std::vector<PageField>& fields,
                           const std::vector<Opener>& openers) {
    SeenFields seen;
    for (const PageField& field : fields) seen[{field.page, field.key}];
    std::vector<plat::ui::Step> steps;
    for (const Opener& opener : openers) {
      steps.push_back([tab = opener.tab](HWND page) { EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), tab)); });
      steps.push_back([&, opener](HWND page) { OpenAndRead(page, opener, fields, &seen); });
    }
    journey_.Document(printer, {}, 0, steps, false);
    return seen;
  }

  // Each field seen shown as the table offers it on the module's model, a
  // list of rows holding the values of the table's rows (some of them for a
  // field of `part_lists`), and no radio button of an option the table
  // lacks.
  static void ExpectAgree(const SeenFields& seen, const char* where, const std::set<std::string>& part_lists = {}) {
    const DeviceModel& model = *ModuleDeviceModel();
    for (const auto& [at, field] : seen) {
      const std::string& key = at.second;
      if (field.shown || kUnitsOfEveryModel.count(key) == 0) {
        EXPECT_EQ(field.shown, ChoiceFieldOffered(model, key.c_str())) << where << " " << at.first << ": " << key;
      }
      EXPECT_TRUE(field.unlisted.empty()) << where << " " << at.first << ": " << key << " has buttons of "
                                          << ::testing::PrintToString(field.unlisted) << ", which the table lacks";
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
  // stamp page with the numbering, date, header/footer and copy-protect
  // buttons that the shipped sheet's 190 lacks: its VORMEX_S stays loaded
  // until the test ends.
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
    for (const Opener& opener : openers)
      for (const LONG id : Shows(opener)) dialogs.insert(id);
    const std::vector<PageField> fields = BoundFields({dialogs.begin(), dialogs.end()});
    ASSERT_FALSE(fields.empty());
    ExpectAgree(LookInDialogs(printer, fields, openers), "dialog", kPartLists);
  }

  // On the printer of `name` made after `edit`: each field of the dialogs the
  // pages open shown as the table offers it, with the table's rows; then
  // those of the full stamp page's dialogs, and of the dialogs no page opens
  // under the module attached here. With `every_dialog_opens` (the sample),
  // a dialog that never opened fails, lest it check nothing.
  void ExpectDialogsAgree(const std::string& name, const choicetest::SourceEdit& edit,
                          bool every_dialog_opens = false) {
    SCOPED_TRACE(name);
    const std::u16string printer = Install(name, edit);
    ASSERT_FALSE(HasFatalFailure());
    const DeviceModel& model = *ModuleDeviceModel();
    const std::vector<Opener> sheet = SheetDialogs(model), full_stamp = FullStampDialogs(model),
                              own = OwnDialogs(model);
    opened_.clear();
    ExpectOpenedDialogsAgree(printer, sheet);
    ShowFullStampPage();
    ASSERT_FALSE(HasFatalFailure());
    ExpectOpenedDialogsAgree(printer, full_stamp);
    if (!own.empty()) {
      AttachModule();
      ASSERT_FALSE(HasFatalFailure());
      ExpectOpenedDialogsAgree(printer, own);
      DetachModule();
    }
    if (!every_dialog_opens) return;
    ASSERT_FALSE(own.empty());
    for (const auto* openers : {&sheet, &full_stamp, &own})
      for (const Opener& opener : *openers) {
        EXPECT_EQ(opened_.count(opener.dialog), 1u) << "dialog " << opener.dialog;
      }
  }

  int printers_ = 0;
  fs::path folder_;
  std::vector<HMODULE> templates_;
  HMODULE instance_ = nullptr;  // the printer's VORMEX_U while this process's copy is attached to it
  std::set<LONG> opened_;       // the dialogs opened since the model was installed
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

// Templates left out of the comparison: the Quality page 105, which the
// shipped sheet does not show, and the colour setting dialogs of setting
// types no model here has (4 to 6 and the default) or, for type 3, of a host
// other than the document sheet.
const std::set<LONG> kNotCompared = {105, 125, 128, 2505, 2506, 2508, 2529, 2530};

// A dialog whose control shows a choice field is compared only when the
// test opens it: each such control is on a page of the sheet, on the full
// stamp page the test shows in its place, or on a dialog an opener opens on
// the sample or a variant, unless all its templates are left out above.
TEST_F(ChoicePages, EveryControlOfAChoiceFieldIsCompared) {
  std::set<LONG> compared = kNotCompared;
  compared.insert(kFullStampPage);
  for (const auto& [tab, page] : kTabs) compared.insert(page);
  ChoiceControls controls;
  const auto note = [&](const std::string& name, const choicetest::SourceEdit& edit) {
    Install(name, edit);
    if (HasFatalFailure()) return;
    const DeviceModel& model = *ModuleDeviceModel();
    for (const std::vector<Opener>& openers : {SheetDialogs(model), FullStampDialogs(model), OwnDialogs(model)})
      for (const Opener& opener : openers)
        for (const LONG id : Shows(opener)) compared.insert(id);
    NoteChoiceControls(&controls);
  };
  note("VORMEX Sample Color MFP", nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants()) note(variant.name, variant.edit);
  ASSERT_FALSE(controls.empty());
  for (const auto& [control, templates] : controls) {
    const bool seen = std::any_of(templates.begin(), templates.end(), [&](LONG id) { return compared.count(id) != 0; });
    EXPECT_TRUE(seen) << control.first << " (control " << control.second << ") on templates "
                      << ::testing::PrintToString(templates) << ", none of which the test opens";
  }
}

}  // namespace
