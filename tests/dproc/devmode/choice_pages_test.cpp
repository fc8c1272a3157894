// The pages and the choice table read the same switches and rows: on the
// sample model and on each variant, every choice field that a page of the
// shipped document sheet shows (found through the feature rows bound to a
// record, the tray records' media among them, and the controls a page fills
// in its own code) is shown exactly when the table says the model offers it,
// a list filled with choice rows (or a group of radio buttons) holds the
// values of the table's rows, and each control bound on a template is in the
// window made from it. The same holds in every dialog whose controls feature
// rows bind to a choice field, each opened as a person opens it and
// cancelled: from the pages' buttons the auto tray and Paper Setting
// dialogs, the watermark editor, the overlay information, N-up style,
// binding margin, image shift, print position, booklet, font, ICM and colour
// setting dialogs; from the full stamp page (template 104, which the test
// registers in place of the sheet's 190) the numbering, date/time,
// header/footer and copy-protect dialogs, the last with the print item and
// pattern pages of its tabs and the second pattern's colour dialog. The
// Color Adjust dialog (146), which no page opens, is run on the Quality page
// by this process's copy of the module, attached to the printer's driver
// folder. A person's clicks are held against the table too: each check box
// ticked and cleared, and each unit of the User Defined Paper dialog (151,
// which writes the unit in its own code), write a value of the field's list.
//
// Dialogs with controls of choice kinds that bind no field of the table are
// not opened: 115 (custom papers) and 154 (acquisition), whose rows bind
// printer data and device options; 167 and 168 (Easy Set), whose sharing
// box is bound to nothing; and 131 (user setting), 158 (attestation), 2178
// (authentication server) and 2308 (perfect binding), whose fields no
// settings file carries. A template of a control of a choice field that no
// opener opens and that `kNotCompared` does not name with its reason, or a
// field of the table that no control the test reads writes and that
// `kNoRowNotCompared` does not name, fails the last test here. The templates
// this file opens and the controls it reads are shared (choice_pages.h) with
// the test that accounts for every control of those templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <plat/commctrl.h>
#include <plat/resources.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/page_context.h>
#include <vx/paper_lookup.h>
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
#include "choice_pages.h"
#include "choice_variants.h"
#include "dialog_steps.h"
#include "page_dialogs.h"
#include "page_journey.h"
#include "setting_key_fields.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::dproc;
using namespace pagedialogs;
using Values = std::set<LONG>;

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
// for a check box), and the options of shown buttons the table lacks; and
// the field's controls the window was read for, and those it holds, shown
// or not.
struct Seen {
  bool shown = false;
  bool has_rows = false;
  Values rows;
  std::set<std::string> unlisted;
  std::set<LONG> controls, held;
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

// The copy-protect dialog's second pattern colour dialog (2103), opened from
// `page` as a person opens it: Copy Protect Setting, the pattern page's tab,
// the second pattern chosen, its colour button.
void OpenSecondPatternColour(HWND page) {
  plat::ui::OnDialog(2124, {[](HWND dialog) {
                              EXPECT_TRUE(plat::ui::SelectTab(GetDlgItem(dialog, 2125), 1));
                              HWND second = plat::ui::FindItem(dialog, 2148);
                              if (!plat::ui::IsChecked(second)) {
                                EXPECT_TRUE(plat::ui::Click(second));
                              }
                              EXPECT_TRUE(plat::ui::Click(plat::ui::FindItem(dialog, 2164)));
                            },
                            plat::ui::ClickStep(IDCANCEL)});
  EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 1166)));
}

// A step that ticks the box `control` of the page, unless ticked or greyed.
plat::ui::Step Tick(int control) {
  return [control](HWND page) {
    HWND box = GetDlgItem(page, control);
    if (box != nullptr && IsWindowEnabled(box) && !plat::ui::IsChecked(box)) {
      EXPECT_TRUE(plat::ui::Click(box)) << control;
    }
  };
}

// The dialogs of the full stamp page (template 104), which the shipped sheet
// does not show: numbering, the date and page-number stamp, the header and
// footer, and copy protection (one of two templates each, as the model
// says; the tabbed copy-protect dialog shows a print item page and one of
// two pattern pages on its tabs, the full one with the button of the second
// pattern's colour dialog).
std::vector<Opener> FullStampDialogs(const DeviceModel& model) {
  const LONG date_time = model.nDateTimePageDlgType == 1 ? 2055 : 191;
  const LONG pattern = model.nCopyProtectDlgType == 2 ? 192 : 2145;
  const Opener copy_protect = model.nCopyProtectDlgType == 3
                                  ? Opener{kStampTab, 1164, 1166, 198, {}}
                                  : Opener{kStampTab, 1164, 1166, 2124, {}, {{2126, pattern}, 2125}};
  std::vector<Opener> openers = {
      {kStampTab, 2338, 2339, 193, {}},        // Numbering, Numbering Setting
      {kStampTab, 2113, 2115, date_time, Tick(2114)},  // Date/Time and Page Number, Date/Time Setting
      {kStampTab, 1202, 1162, 185, {}},        // Header / Footer, Header / Footer Setting
      copy_protect,                            // Copy Protect, Copy Protect Setting
  };
  if (copy_protect.dialog == 2124 && pattern == 2145)
    openers.push_back({kStampTab, 1164, 1166, 2103, {}, {}, OpenSecondPatternColour});
  return openers;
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
// and with figures per object. The Color Adjust dialog shows the panes of
// matching, balance, others, objects and profiles on its tabs.
std::vector<Opener> OwnDialogs(const DeviceModel& model) {
  if (model.nDlgColorAdjust == 0) return {};
  const Inside panes = {{kColorAdjustDialogId, 147, 148, 149, 162, 189}, 1877, {kFiguresPerObject}};
  return {{kQualityTab, 0, 0, kColorAdjustDialogId, {}, panes, RunColourAdjust}};
}

// The Basic page's paper size combo `control` (the document's or the
// output's) set to another size, then to the custom size: the page then
// opens the User Defined Paper dialog.
plat::ui::Step ChooseCustomSize(int control) {
  return [control](HWND page) {
    Choose(control, true, [](LONG size) { return size != kUserDefinedPaper; })(page);
    ChooseValue(control, true, kUserDefinedPaper)(page);
  };
}

// Clicks a person makes on one control in turn, each followed by reading the
// field it writes in the page's record: on the page of a tab (no opener), or
// in the dialog of an opener, opened afresh for each click and closed with
// OK; the template the control is on.
struct Clicks {
  int tab;
  std::optional<Opener> opener;
  LONG where;
  std::vector<LONG> controls;
  std::string key;
};

// The clicks of dialogs that write their field in their own code, no
// feature row binding it: the User Defined Paper dialog's unit buttons
// (inch, then mm), for the document's custom size and for the output's.
std::vector<Clicks> UnitClicks() {
  const Opener document = {kBasicTab, 0, 0, 151, {}, {}, ChooseCustomSize(1000)};
  const Opener output = {kBasicTab, 0, 0, 151, {}, {}, ChooseCustomSize(1040)};
  return {{kBasicTab, document, 151, {1241, 1240}, "byUnitInUserDefPaper"},
          {kBasicTab, output, 151, {1241, 1240}, "byUnitOutUserDefPaper"}};
}

// Lists a page or dialog fills with a part of the table's rows, chosen by
// the settings or the host rather than by the model: the page orders of the
// chosen N-up kind, the two download modes a sheet offers, the combination
// modes of the sheet's orientation. Their rows are among the table's.
const std::set<std::string> kPartLists = {"nPageLayout", "nFontDownLoad", "nLayoutMode"};

// Fields the table offers on every model though their dialog opens only
// under a model switch: the units of the binding and image shifts, whose
// defaults follow the user's measurement system on every model.
const std::set<std::string> kUnitsOfEveryModel = {"byBindingUnit", "byImageShiftUnit"};

// The media that the table offers whenever their switches are on, though
// each template that shows them opens under a switch of its own: a tray
// record's media on the Basic page (its media list binds the document tray's
// record on models with media details, which hide the list), and the
// document's media type and a tray record's media in the auto tray dialog
// (with media details) and the Paper Setting dialog (with paper settings of
// each tray). There they are compared only as shown.
bool ShownUnderItsOwnSwitch(LONG page, const std::string& key) {
  return key.rfind("PTInfo", 0) == 0 || (key == "nMediaType" && (page == 130 || page == 164));
}

// Templates that a row names though they lack its control, by (template,
// control), each with its reason: the date and page stamp dialogs, for
// which the stamp page's Date/Time and Page Number rows give their hints
// (the dialogs show those fields with boxes of their own), and the Basic
// page, which has no box of the second paper option (the page clears the
// field as it is left).
struct NotOnTemplate {
  LONG dialog, control;
  const char* reason;
};
constexpr char kHintsThere[] = "the row gives its hints there";
constexpr NotOnTemplate kNotOnTemplate[] = {
    {2055, 2113, kHintsThere}, {2055, 2114, kHintsThere}, {191, 2113, kHintsThere}, {191, 2114, kHintsThere},
    {100, 1194, "the Basic page has no box of the second paper option"},
};

// The reason why the row of `control` names `dialog`, which lacks it; null
// when the dialog should hold the control.
const char* LacksControl(LONG dialog, LONG control) {
  for (const NotOnTemplate& row : kNotOnTemplate)
    if (row.dialog == dialog && row.control == control) return row.reason;
  return nullptr;
}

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
    if (IsChoiceField(bound.key.c_str())) rows.push_back(bound);
  }
  return rows;
}

// Controls of choice fields that a page or dialog fills and reads in its own
// code, bound by no feature row: the Basic page's Store Job list, the covers
// list, the box of covers and the places of the date and page-number stamp,
// the print item page's job number box, the pattern pages' placements,
// background and colour, the simple copy-protect dialog's background, the
// full stamp page's header and footer setting, and the header and footer
// dialog's setting and pages. Compared where their dialog opens, as the
// bound ones are.
struct OwnControl {
  LONG dialog, control, kind;
  const char* key;
};
const OwnControl kOwnControls[] = {
    {100, 1138, kFeatureCombo, "nOutputMethod"},
    {2055, 2066, kFeatureCombo, "DateTimePageNo.nDT_Position"},
    {2055, 2077, kFeatureCheck, "DateTimePageNo.bPN_PrintCoverCK"},
    {2055, 1051, kFeatureCombo, "DateTimePageNo.nPN_PrintCover"},
    {2055, 2082, kFeatureCombo, "DateTimePageNo.nPN_PrintNumPos"},
    {191, 2077, kFeatureCheck, "DateTimePageNo.bPN_PrintCoverCK"},
    {191, 1051, kFeatureCombo, "DateTimePageNo.nPN_PrintCover"},
    {2126, 2139, kFeatureCheck, "bJobNumber"},
    {2145, 2153, kFeatureCombo, "nCPE_CP_Placement"},
    {2145, 2155, kFeatureCombo, "nBackPattern"},
    {2145, 2157, kFeatureCombo, "nCPE_CP_Color"},
    {2145, 2161, kFeatureCombo, "nCPE_SS_Placement"},
    {192, 2153, kFeatureCombo, "nCPE_CP_Placement"},
    {192, 2157, kFeatureCombo, "nCPE_CP_Color"},
    {198, 2155, kFeatureCombo, "nBackPattern"},
    {104, 2116, kFeatureCombo, "nHFE_DevSetting"},
    {185, 2244, kFeatureCombo, "nHFE_DevSetting"},
    {185, 2253, kFeatureCombo, "nHFE_PagetoPrint"},
};

// The choice fields the module's feature rows bind to a record on the
// templates `shown_on`, on the model that is the module's, and those of the
// controls above on them.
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
  for (const OwnControl& own : kOwnControls)
    if (std::find(shown_on.begin(), shown_on.end(), own.dialog) != shown_on.end())
      fields.push_back({"", own.key, own.dialog, own.control, own.kind, "", std::nullopt});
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
    values.insert(ItemValue(reinterpret_cast<LRESULT>(row)));
  return values;
}

// The values field `key` takes on the module's model: its list's rows, or 0
// and 1 for a box or switch that no list describes.
Values ChoicesOf(const std::string& key) {
  const void* rows = ChoiceFieldRows(*ModuleDeviceModel(), key.c_str());
  return rows != nullptr ? TableValues(rows) : Values{0, 1};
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
      s.controls.insert(field.control);
      if (plat::ui::FindItem(window, int(field.control)) != nullptr) s.held.insert(field.control);
      if (control != nullptr && IsWindowVisible(control)) Note(control, field, &s);
    }
  }

  // The fields of the dialog of `opener` as `dialog` shows them: on each of
  // its tabs while it shows them, as it opens and after each of its views.
  static void ReadDialog(HWND dialog, const Opener& opener, const std::vector<PageField>& fields, SeenFields* seen) {
    InEachView(dialog, opener, [&] {
      for (const LONG id : Shows(opener)) Read(dialog, id, fields, seen);
    });
  }

  // `look` run as the dialog of `opener` opens and after each of its views,
  // on each of its tabs while it shows them.
  static void InEachView(HWND dialog, const Opener& opener, const std::function<void()>& look) {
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
        look();
      }
    }
  }

  static bool Usable(HWND control) {
    return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control);
  }

  // Each field as the pages of `tabs` show it on `printer`.
  SeenFields Look(const std::u16string& printer, const std::vector<PageField>& fields,
                  const std::vector<std::pair<int, LONG>>& tabs) {
    SeenFields seen;
    std::vector<plat::ui::Step> steps;
    for (const auto& [tab, page_id] : tabs) {
      steps.push_back(vxtest::SwitchTabStep(tab));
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
    Open(page, opener, [&, opener](HWND dialog) {
      opened_.insert(opener.dialog);
      ReadDialog(dialog, opener, fields, seen);
      return IDCANCEL;
    });
  }

  // The dialog of `opener` opened from `page` as a person opens it (the
  // page's check box ticked, the choices made, the button clicked), `use`
  // run on it and the dialog closed with the button `use` answers; nothing
  // when the page hides or greys the button. The dialog's script finds
  // `use` as the dialog opens: a script left waiting by a choice that opened
  // nothing (a list without the custom size) serves the next opening.
  static void Open(HWND page, const Opener& opener, const std::function<int(HWND)>& use) {
    HWND check = GetDlgItem(page, opener.check);
    if (Usable(check) && !IsDlgButtonChecked(page, opener.check)) {
      EXPECT_TRUE(plat::ui::Click(check)) << opener.check;
    }
    if (opener.prepare) opener.prepare(page);
    HWND button = GetDlgItem(page, opener.button);
    if (opener.button != 0 && !Usable(button)) return;
    static std::map<LONG, std::function<int(HWND)>> uses;
    uses[opener.dialog] = use;
    auto answer = std::make_shared<int>(IDCANCEL);
    plat::ui::OnDialog(opener.dialog, {[id = opener.dialog, answer](HWND dialog) {
                                         if (uses[id]) *answer = uses[id](dialog);
                                       },
                                       [answer](HWND dialog) { plat::ui::ClickStep(*answer)(dialog); }});
    if (opener.open) {
      opener.open(page);
    } else {
      EXPECT_TRUE(plat::ui::Click(button)) << opener.button;
    }
    uses.erase(opener.dialog);
  }

  // Each field as the dialogs of `openers` show it on `printer`, each
  // opened from its tab.
  SeenFields LookInDialogs(const std::u16string& printer, const std::vector<PageField>& fields,
                           const std::vector<Opener>& openers) {
    SeenFields seen;
    for (const PageField& field : fields) seen[{field.page, field.key}];
    std::vector<plat::ui::Step> steps;
    for (const Opener& opener : openers) {
      steps.push_back(vxtest::SwitchTabStep(opener.tab));
      steps.push_back([&, opener](HWND page) { OpenAndRead(page, opener, fields, &seen); });
    }
    journey_.Document(printer, {}, 0, steps, false);
    return seen;
  }

  // Each field seen shown as the table offers it on the module's model, a
  // list of rows holding the values of the table's rows (some of them for a
  // field of `part_lists`), no radio button of an option the table lacks,
  // and each of its controls held by the window read for its template.
  static void ExpectAgree(const SeenFields& seen, const char* where, const std::set<std::string>& part_lists = {}) {
    const DeviceModel& model = *ModuleDeviceModel();
    for (const auto& [at, field] : seen) {
      const std::string& key = at.second;
      for (const LONG control : field.controls) {
        const char* lacks = LacksControl(at.first, control);
        EXPECT_NE(field.held.count(control) != 0, lacks != nullptr)
            << where << " " << at.first << ": " << key << " is bound to control " << control
            << (lacks == nullptr ? ", which it lacks" : ", which it holds, though left out as: ")
            << (lacks ? lacks : "");
      }
      if (field.shown || (kUnitsOfEveryModel.count(key) == 0 && !ShownUnderItsOwnSwitch(at.first, key))) {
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
  // pages, then of the full stamp page in the stamp page's place, shown as
  // the table offers it, with the table's rows.
  void ExpectPagesAgree(const std::string& name, const choicetest::SourceEdit& edit) {
    SCOPED_TRACE(name);
    const std::u16string printer = Install(name, edit);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<PageField> fields = SheetFields();
    ASSERT_FALSE(fields.empty());
    ExpectAgree(Look(printer, fields, {std::begin(kTabs), std::end(kTabs)}), "page", kPartLists);
    ShowFullStampPage();
    ASSERT_FALSE(HasFatalFailure());
    ExpectAgree(Look(printer, BoundFields({kFullStampPage}), {{kStampTab, kFullStampPage}}), "page");
  }

  // The printer's sheet shows its stamp tab from template 104, the full
  // stamp page: its VORMEX_S stays loaded until the test ends.
  void ShowFullStampPage() {
    HMODULE templates = vxtest::ShowFullStampPage(folder_);
    ASSERT_NE(templates, nullptr);
    templates_.push_back(templates);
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
  // under the module attached here. The dialogs are noted in `named_`, and
  // in `opened_` once opened.
  void ExpectDialogsAgree(const std::string& name, const choicetest::SourceEdit& edit) {
    SCOPED_TRACE(name);
    const std::u16string printer = Install(name, edit);
    ASSERT_FALSE(HasFatalFailure());
    const DeviceModel& model = *ModuleDeviceModel();
    const std::vector<Opener> sheet = SheetDialogs(model), full_stamp = FullStampDialogs(model),
                              own = OwnDialogs(model);
    for (const auto* openers : {&sheet, &full_stamp, &own})
      for (const Opener& opener : *openers) named_.insert(opener.dialog);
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
  }

  // The clicks of each check box the module's feature rows bind on the
  // sheet's pages (the full stamp page in the stamp page's place) and in the
  // dialogs of the pages' and the full stamp page's openers, ticked and
  // cleared, and those of `UnitClicks`.
  std::vector<Clicks> AllClicks() {
    const DeviceModel& model = *ModuleDeviceModel();
    std::vector<Clicks> all = UnitClicks();
    const auto add = [&](int tab, const std::optional<Opener>& opener, const std::vector<LONG>& templates) {
      for (const PageField& field : BoundFields(templates))
        if (field.kind == kFeatureCheck && LacksControl(field.page, field.control) == nullptr)
          all.push_back({tab, opener, field.page, {field.control, field.control}, field.key});
    };
    for (const auto& [tab, page] : kTabs) add(tab, std::nullopt, {page == kSheetStampPage ? kFullStampPage : page});
    for (const std::vector<Opener>& openers : {SheetDialogs(model), FullStampDialogs(model)})
      for (const Opener& opener : openers) add(opener.tab, opener, Shows(opener));
    return all;
  }

  // Answers waiting for the message boxes a click raises, each answered
  // with OK: the rules' warnings taken, their proposals declined.
  void AnswerTheClicksBoxes() {
    while (answers_ - (plat::ui::MessageBoxes().size() - boxes_before_) < 2) {
      plat::ui::AnswerMessageBox(IDOK);
      ++answers_;
    }
  }

  // Control `control` of `clicks` clicked on `page` or in its dialog; false
  // when the page or the dialog hides or greys it.
  bool Click(HWND page, const Clicks& clicks, LONG control) {
    AnswerTheClicksBoxes();
    if (!clicks.opener) {
      HWND box = GetDlgItem(page, control);
      return Usable(box) && plat::ui::Click(box);
    }
    auto clicked = std::make_shared<bool>(false);
    const Opener& opener = *clicks.opener;
    Open(page, opener, [clicked, opener, control](HWND dialog) {
      InEachView(dialog, opener, [&] {
        HWND box = FindControl(dialog, control);
        if (!*clicked && Usable(box)) *clicked = plat::ui::Click(box);
      });
      return *clicked ? IDOK : IDCANCEL;
    });
    return *clicked;
  }

  // On `printer`, each click of `all` made as a person makes it, unless all
  // of its control's clicks were made before (on an earlier model, or from
  // another opener of its dialog): after each, the field of the page's
  // record that the click writes holds a value its list has.
  void ClickAndRead(const std::u16string& printer, const std::vector<Clicks>& all) {
    std::vector<plat::ui::Step> steps;
    for (const Clicks& clicks : all) {
      const auto done = std::make_tuple(clicks.where, clicks.controls.front(), clicks.key);
      if (clicked_.count(done) != 0) continue;
      auto made = std::make_shared<size_t>(0);
      for (size_t i = 0; i < clicks.controls.size(); ++i) {
        steps.push_back(vxtest::SwitchTabStep(clicks.tab));
        steps.push_back([this, clicks, i, made, done](HWND page) {
          const LONG control = clicks.controls[i];
          if (*made != i || (i == 0 && clicked_.count(done) != 0) || !Click(page, clicks, control)) return;
          const OEMDEV* record = vx::GetPageSettings(vx::GetPageContext(page));
          const vx::dproc::SettingKeyRow* row = vx::dproc::FindOemDevKey(clicks.key);
          ASSERT_TRUE(record != nullptr && row != nullptr) << clicks.key;
          const LONG value = vx_test::FieldValue(*record, *row);
          EXPECT_EQ(ChoicesOf(clicks.key).count(value), 1u)
              << clicks.where << " control " << control << " wrote " << clicks.key << "=" << value
              << ", which its list lacks";
          if (++*made == clicks.controls.size()) clicked_.insert(done);
        });
      }
    }
    boxes_before_ = plat::ui::MessageBoxes().size(), answers_ = 0;
    journey_.Document(printer, {}, 0, steps, false);
  }

  int printers_ = 0;
  fs::path folder_;
  std::vector<HMODULE> templates_;
  HMODULE instance_ = nullptr;  // the printer's VORMEX_U while this process's copy is attached to it
  std::set<LONG> named_, opened_;  // the dialogs of the openers, and those opened, on any model
  std::set<std::tuple<LONG, LONG, std::string>> clicked_;  // the controls whose clicks were all made
  size_t boxes_before_ = 0, answers_ = 0;  // the message boxes before the clicks, the answers given since
};

TEST_F(ChoicePages, TheSampleAndEachVariantShowWhatTheTableOffers) {
  ExpectPagesAgree("VORMEX Sample Color MFP", nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants())
    ExpectPagesAgree(variant.name, variant.edit);
}

// A dialog that opens on no model fails, lest it check nothing.
TEST_F(ChoicePages, TheDialogsOfThePagesShowWhatTheTableOffersOnEachModel) {
  ExpectDialogsAgree("VORMEX Sample Color MFP", nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants())
    ExpectDialogsAgree(variant.name, variant.edit);
  for (const LONG dialog : named_) {
    EXPECT_EQ(opened_.count(dialog), 1u) << "dialog " << dialog << " opens on neither the sample nor a variant";
  }
}

// A person ticks and clears each check box of a choice field and chooses
// each unit of the custom sizes: what the page or its dialog writes into the
// record is a value of the field's list. Each control is clicked on the
// first of the sample and the variants that lets a person click it.
TEST_F(ChoicePages, WhatABoxOrAUnitButtonWritesIsInItsFieldsList) {
  const auto click = [&](const std::string& name, const choicetest::SourceEdit& edit) {
    SCOPED_TRACE(name);
    const std::u16string printer = Install(name, edit);
    ASSERT_FALSE(HasFatalFailure());
    ShowFullStampPage();
    ASSERT_FALSE(HasFatalFailure());
    ClickAndRead(printer, AllClicks());
  };
  click("VORMEX Sample Color MFP", nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants()) click(variant.name, variant.edit);
  for (const auto* unit : {"byUnitInUserDefPaper", "byUnitOutUserDefPaper"}) {
    EXPECT_EQ(clicked_.count({151, 1241, unit}), 1u) << unit << " was never chosen";
  }
  EXPECT_GT(clicked_.size(), 2u);
}

// Templates left out of the comparison, each with its reason. The colour
// setting dialog of each setting type has one template under the document
// sheet and one under the option-item host of a plug-in, which shares the
// dialog's code; the sheet's templates of types 1 and 3 (123) are compared.
const std::pair<LONG, const char*> kNotCompared[] = {
    {105, "the Quality page of a sheet other than the shipped one"},
    {122, "the colour setting dialog of type 1 under the other host"},
    {124, "the colour setting dialog of the default type under the other host"},
    {125, "the colour setting dialog of the default type, which no model here has"},
    {128, "the colour setting dialog of type 3 under the other host"},
    {2505, "the colour setting dialog of type 4 under the other host"},
    {2506, "the colour setting dialog of type 4, which no model here has"},
    {2507, "the colour setting dialog of type 5 under the other host"},
    {2508, "the colour setting dialog of type 5, which no model here has"},
    {2529, "the colour setting dialog of type 6 under the other host"},
    {2530, "the colour setting dialog of type 6, which no model here has"},
};

// Fields of the choice table that no feature row binds on the sample or a
// variant and that no page or dialog above writes where the test opens it,
// each with its reason.
constexpr char kNoPage[] = "no page sets it (the defaults, the rules or a transfer do)";
constexpr char kFormats[] = "the date and time format dialog's, which a dialog's edit button opens; not opened here";
constexpr char kDigits[] = "the distribution number dialog's, which a dialog's button opens; not opened here";
constexpr char kEachObject[] =
    "an object's, which the Color Adjust dialog shows with the same controls and rows as all objects'";
constexpr char kProfilePane[] = "the Color Adjust dialog's profile pane's, on models with its profiles; none here";
constexpr char kResolution[] = "taken from the chosen resolution's row";
constexpr char kFirstStampForm[] =
    "the copy-protect stamp's first date and time form, which no page or dialog writes (the format dialog writes "
    "CP_DateTime's and DPE_DateTime's): the defaults or a settings file set it, the job header reads it";
const std::pair<const char*, const char*> kNoRowNotCompared[] = {
    {"CP_DateTime.bTimeFormat", kFormats},
    {"CP_DateTime.wDateFormat", kFormats},
    {"CP_DateTime.wTimeFormat", kFormats},
    {"DPE_DateTime.bTimeFormat", kFormats},
    {"DPE_DateTime.wDateFormat", kFormats},
    {"DPE_DateTime.wTimeFormat", kFormats},
    {"nDateFormat", kFirstStampForm},
    {"nTimeFormat", kFirstStampForm},
    {"ColorAdjustMFP.EachPhoto.Match.nType", kEachObject},
    {"ColorAdjustMFP.EachPhoto.Others.nPureBlack", kEachObject},
    {"ColorAdjustMFP.EachPhoto.Others.nScreen", kEachObject},
    {"ColorAdjustMFP.EachPhoto.Others.nSmoothing", kEachObject},
    {"ColorAdjustMFP.EachText.Match.nType", kEachObject},
    {"ColorAdjustMFP.EachText.Others.nPureBlack", kEachObject},
    {"ColorAdjustMFP.EachText.Others.nScreen", kEachObject},
    {"ColorAdjustMFP.EachText.Others.nSmoothing", kEachObject},
    {"bMatchPaperColor", kProfilePane},
    {"nDestProfileMode", kProfilePane},
    {"nSimCMYKGray", kProfilePane},
    {"nSimProfileMode", kProfilePane},
    {"bDigit", kDigits},
    {"bHFE_Digit", kDigits},
    {"nResoBit", kResolution},
    {"nResoH", kResolution},
    {"nResoHV", kResolution},
    {"nResoV", kResolution},
    {"dwOvlSrcType", "the chosen form's location, which the stamp page and the overlay dialogs take from its entry"},
    {"bPosterBorder", "the poster's paste margin box, which the Layout page copies as it is left"},
    {"nSelectTwoColors", "the two-colour list of the Quality page 105, which the shipped sheet does not show"},
    {"ColorChar.nDestProfile", kNoPage},
    {"ColorGraphics.nDestProfile", kNoPage},
    {"ColorImage.nDestProfile", kNoPage},
    {"CoverPrinter.nSeparatorPageSource", kNoPage},
    {"bAccountTrack", kNoPage},
    {"bDateStamp", kNoPage},
    {"bDraftPrint", kNoPage},
    {"bPageStamp", kNoPage},
    {"bPassthruOff", kNoPage},
    {"bPrintBlack", kNoPage},
    {"bPrintOrder", kNoPage},
    {"bSmoothing", kNoPage},
    {"bThinning", kNoPage},
    {"bUserAuth", kNoPage},
    {"nDateStampMode", kNoPage},
    {"nDateStampType", kNoPage},
    {"nNumberingDensity", kNoPage},
    {"nPageStampMode", kNoPage},
    {"nPrintBlack", kNoPage},
    {"nSmoothing", kNoPage},
    {"nThinning", kNoPage},
};

// A field of the choice table as the table names it: a tray record's field
// ("PTInfoEach[2].nPaperType2") by the field alone (".nPaperType2").
std::string TableName(const std::string& key) {
  return key.rfind("PTInfo", 0) == 0 ? key.substr(key.find('.')) : key;
}

// A dialog whose control shows a choice field is compared only when the
// test opens it: each template of each such control's row is a page of the
// sheet, the full stamp page the test shows in its place, or a template an
// opener shows on the sample or a variant, unless it is left out above; and
// none left out above is one the test opens. A field of the table that no
// feature row binds is compared through the controls of `kOwnControls` or
// the clicks of `UnitClicks`, or left out above.
TEST_F(ChoicePages, EveryControlOfAChoiceFieldIsCompared) {
  std::set<LONG> compared;
  ChoiceControls controls;
  std::set<std::string> bound;
  const auto note = [&](const std::string& name, const choicetest::SourceEdit& edit) {
    Install(name, edit);
    if (HasFatalFailure()) return;
    compared.merge(choicetest::ComparedTemplates(*ModuleDeviceModel()));
    NoteChoiceControls(&controls);
    for (const vx_test::BoundField& field : vx_test::BindModuleFeatureFields()) bound.insert(TableName(field.key));
  };
  note("VORMEX Sample Color MFP", nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants()) note(variant.name, variant.edit);
  ASSERT_FALSE(controls.empty());
  std::set<LONG> left_out_templates;
  for (const auto& [id, reason] : kNotCompared) {
    EXPECT_EQ(compared.count(id), 0u) << "template " << id << " is opened, though left out as " << reason;
    left_out_templates.insert(id);
  }
  for (const auto& [control, templates] : controls)
    for (const LONG id : templates) {
      EXPECT_EQ(compared.count(id) + left_out_templates.count(id), 1u)
          << control.first << " (control " << control.second << ") on template " << id
          << ", which the test does not open";
    }
  for (const OwnControl& own : kOwnControls) bound.insert(own.key);
  for (const Clicks& clicks : UnitClicks()) bound.insert(clicks.key);
  std::set<std::string> unbound, left_out;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const std::string key = OemDevKeyTable()[i].key;
    if (IsChoiceField(key.c_str()) && bound.count(TableName(key)) == 0) unbound.insert(TableName(key));
  }
  for (const auto& [key, reason] : kNoRowNotCompared) left_out.insert(key);
  EXPECT_EQ(unbound, left_out) << "a field of the choice table that no control the test reads or clicks writes";
}

}  // namespace

namespace choicetest {

std::set<LONG> ComparedTemplates(const DeviceModel& model) {
  std::set<LONG> templates = {kFullStampPage};
  for (const auto& [tab, page] : kTabs) templates.insert(page);
  for (const std::vector<Opener>& openers : {SheetDialogs(model), FullStampDialogs(model), OwnDialogs(model)})
    for (const Opener& opener : openers)
      for (const LONG id : Shows(opener)) templates.insert(id);
  for (const Clicks& clicks : UnitClicks()) templates.insert(clicks.where);
  return templates;
}

std::set<std::string> FieldsShownOn(const std::set<LONG>& templates) {
  std::set<std::string> shown;
  for (const vx_test::BoundField& bound : vx_test::BindModuleFeatureFields())
    for (const LONG id : Dialogs(bound.row->nDialogs))
      if (templates.count(id) != 0 && LacksControl(id, bound.row->nControl) == nullptr)
        shown.insert(TableName(bound.key));
  for (const OwnControl& own : kOwnControls)
    if (templates.count(own.dialog) != 0) shown.insert(own.key);
  for (const Clicks& clicks : UnitClicks())
    if (templates.count(clicks.where) != 0) shown.insert(clicks.key);
  return shown;
}

std::set<LONG> TemplatesNotCompared() {
  std::set<LONG> templates;
  for (const auto& [id, reason] : kNotCompared) templates.insert(id);
  return templates;
}

std::vector<std::pair<std::string, std::string>> FieldsNoControlWrites() {
  return {std::begin(kNoRowNotCompared), std::end(kNoRowNotCompared)};
}

std::set<std::pair<LONG, LONG>> BoundControls() {
  std::set<std::pair<LONG, LONG>> controls;
  for (const vx_test::BoundField& bound : vx_test::BindModuleFeatureFields())
    for (const LONG id : Dialogs(bound.row->nDialogs)) controls.insert({id, bound.row->nControl});
  return controls;
}

std::set<std::pair<LONG, LONG>> ControlsReadWithoutRows() {
  std::set<std::pair<LONG, LONG>> controls;
  for (const OwnControl& own : kOwnControls) controls.insert({own.dialog, own.control});
  for (const Clicks& clicks : UnitClicks())
    for (const LONG control : clicks.controls) controls.insert({clicks.where, control});
  return controls;
}

}  // namespace choicetest
