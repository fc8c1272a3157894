// The setting-list panel on a stand-in for the Edit Easy Set dialog made
// from template 168 of VORMEX_S: the rows of each tab read back through
// LVM_GETITEMW for the shipped presets and for presets of chosen shapes, on
// the sample model and on variants of it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/device_model.h>

#include <dproc/easy_set.h>
#include <dproc/module_state.h>
#include <dproc/setting_list.h>

#include "keep_picture.h"
#include "printer_sheet_fixture.h"

using namespace vx;
using namespace vx::dproc;

namespace {

// One list row as read back from the control: value1 and value2 are the texts of columns 1 and 2,
// and image is the state image index, 0 where the row has no check mark. The defaulted comparison
// lets a test check a whole row at once, so an unexpected indent or mark fails as well.
struct Row {
  std::string label;
  int indent;
  int image;
  std::string value1;
  std::string value2;
  bool operator==(const Row&) const = default;
};

// GoogleTest finds this overload by argument lookup and uses it to print rows in failure messages
// instead of their raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << "{" << row.label << ", " << row.indent << ", " << row.image << ", " << row.value1 << ", " << row.value2
       << "}";
}

// The buffer starts zeroed, so a cell for which the control writes nothing reads as an empty
// string.
std::string Cell(HWND list, int row, int column) {
  WCHAR text[kSettingListTextUnits] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = int(kSettingListTextUnits);
  item.mask = LVIF_TEXT;
  item.iItem = row;
  SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
  return plat::ToUtf8(text);
}

// Reads the rows from the control by messages rather than from the panel's own data, so the tests
// see what the list really holds. Indent and state come from one query, the three texts from Cell.
std::vector<Row> Rows(HWND dialog) {
  HWND list = GetDlgItem(dialog, kSettingListView);
  std::vector<Row> rows;
  const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    LVITEMW item{};
    item.mask = LVIF_INDENT | LVIF_STATE;
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.iItem = i;
    SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
    // The state image index sits in bits 12 to 15 of the item state: a state of 0x2000 masked and
    // shifted gives 2, which is kOn.
    rows.push_back({Cell(list, i, 0), item.iIndent, int((item.state & LVIS_STATEIMAGEMASK) >> 12), Cell(list, i, 1),
                    Cell(list, i, 2)});
  }
  return rows;
}

std::vector<std::string> Labels(const std::vector<Row>& rows) {
  std::vector<std::string> labels;
  for (const Row& row : rows) labels.push_back(row.label);
  return labels;
}

// Returns the first row with the label, or null, which tests use to prove a row absent. Labels can
// repeat on a tab, as "Halftone" does under Quality, so later ones need an index. The pointer goes
// into the caller's vector and is good only while that vector lives unchanged.
const Row* Find(const std::vector<Row>& rows, const std::string& label) {
  for (const Row& row : rows)
    if (row.label == label) return &row;
  return nullptr;
}

// Does the panel's setup while the dialog is being created. The labels loaded here are released by
// SettingList_FreeLabels in the fixture's TearDown. FALSE for other messages leaves them to the
// dialog manager.
INT_PTR CALLBACK StandInEditDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  SettingList_LoadLabels();
  SettingList_InitTabs(GetDlgItem(dialog, kSettingListTabs));
  SettingList_InitColumns(GetDlgItem(dialog, kSettingListView));
  return TRUE;
}

// A test calls Begin to start the sheet and open the dialog, turns settings or a preset file into
// a bundle with Bundle or Expanded, and reads the filled rows with Tab. The fixture owns each
// node, record copy and bundle made on the way and frees them in TearDown.
class SettingList : public printertest::PrinterSheetTest {
 protected:
  // The sample model, or a variant of its description.
  bool Begin(const std::function<void(std::string&)>& edit = nullptr) {
    Setup setup;
    setup.switches_on = false;
    setup.sheet.mode = SHEET_MODE_DOCUMENT;
    // The edit has to be in the setup before Start, which is handed the description change along
    // with the sheet's mode.
    setup.edit_description = edit;
    if (!Start(setup)) return false;
    context_.dwSize = sizeof context_;
    // The context stands in for a property page: its lParam carries the sheet state, and both
    // EasySet_BuildRecord and SettingList_Fill are given it.
    context_.lParam = reinterpret_cast<LPARAM>(State());
    // CreateDialogParamW returns only after WM_INITDIALOG was handled, so labels, tabs and columns
    // are set up before Begin goes on.
    dialog_ = CreateDialogParamW(Module().hDialogResources, MAKEINTRESOURCEW(168), nullptr, StandInEditDialog, 0);
    if (dialog_ != nullptr) ShowWindow(dialog_, SW_SHOW);
    plat::ui::PumpMessages();
    return dialog_ != nullptr;
  }
  // SettingsBundle_FreeLists releases only what a bundle points to, so the block itself is freed
  // after it. The vectors are not emptied here: a test that calls TearDown itself must clear them
  // and dialog_, or the next call would free the same blocks again.
  void TearDown() override {
    for (SettingsBundle* bundle : bundles_) {
      SettingsBundle_FreeLists(bundle);
      GlobalFree(bundle);
    }
    for (EasySetNode* node : nodes_) GlobalFree(node);
    if (dialog_ != nullptr) DestroyWindow(dialog_);
    SettingList_FreeLabels();
    PrinterSheetTest::TearDown();
  }

  // A reference into the sheet's working DEVMODE: assigning through it changes the live record,
  // while `OEMDEV x = live()` takes a copy that can be altered freely.
  OEMDEV& live() { return sheet_->working()->devmode.oem; }

  // A preset of `settings` with these restore flags, and its bundle over a
  // copy of the live record.
  SettingsBundle* Bundle(const OEMDEV& settings, std::initializer_list<int> flags = {}) {
    // The flags start at zero and the listed indexes become 1, so a call without a list builds a
    // preset that restores nothing by its flags.
    BYTE restore[kRestoreFlagCount] = {};
    for (int f : flags) restore[f] = 1;
    EasySetNode* node = EasySet_BuildRecord(u"Shape", u"", restore, 0, 0, 0, Printer(),
                                            sheet_->printer_name().c_str(), &settings, &context_);
    EXPECT_NE(node, nullptr);
    return Expanded(node);
  }
  // Takes ownership of the node at once, so it is freed even when no bundle can be built from it.
  // A null node, such as a failed import, gives null, and so does a preset that cannot be
  // expanded; callers check for it.
  SettingsBundle* Expanded(EasySetNode* node) {
    if (node == nullptr) return nullptr;
    nodes_.push_back(node);
    copies_.push_back(std::make_unique<OEMDEV>(live()));
    SettingsBundle* bundle = SettingList_BuildBundle(Printer(), node, copies_.back().get());
    if (bundle != nullptr) bundles_.push_back(bundle);
    return bundle;
  }
  // Tabs are numbered from 1 here but from 0 in the control, so tab 5 selects index 4.
  // TCM_SETCURSEL sends no selection notification, so the list has to be filled by an explicit
  // call.
  std::vector<Row> Tab(SettingsBundle* bundle, LONG tab) {
    SendDlgItemMessageW(dialog_, kSettingListTabs, TCM_SETCURSEL, WPARAM(tab - 1), 0);
    SettingList_Fill(dialog_, &context_, bundle);
    return Rows(dialog_);
  }
  static std::string Label(const char* key) {
    WCHAR text[kSettingListTextUnits];
    SettingList_GetLabel(key, text);
    return plat::ToUtf8(text);
  }

  PROPSHEETPAGEW context_{};
  HWND dialog_ = nullptr;
  std::vector<EasySetNode*> nodes_;
  // Each copy is held by pointer so that its address, which was given to SettingList_BuildBundle,
  // stays the same when the vector grows.
  std::vector<std::unique_ptr<OEMDEV>> copies_;
  std::vector<SettingsBundle*> bundles_;
};

// State image indexes of a check row as Row::image holds them; 0 is a row without a mark.
constexpr int kOff = 1, kOn = 2;

TEST_F(SettingList, TabsAndColumnsComeFromThePageCaptionsAndTheDialogsTexts) {
  ASSERT_TRUE(Begin());
  HWND tabs = GetDlgItem(dialog_, kSettingListTabs);
  std::vector<std::string> captions;
  std::vector<LPARAM> params;
  for (int i = 0; i < int(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)); ++i) {
    WCHAR text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, WPARAM(i), LPARAM(&item));
    captions.push_back(plat::ToUtf8(text));
    params.push_back(item.lParam);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Basic", "Layout", "Finishing", "Cover Page", "Stamp/Composition",
                                                "Quality", "Other"}));
  // Each tab's lParam is its number counted from 1, one more than its index in the control.
  EXPECT_EQ(params, (std::vector<LPARAM>{1, 2, 3, 4, 5, 6, 7}));
  HWND header = HWND(SendDlgItemMessageW(dialog_, kSettingListView, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
}

TEST_F(SettingList, EveryShippedPresetFillsEveryTabWithLabelledRows) {
  ASSERT_TRUE(Begin());
  const auto presets = std::filesystem::path(VX_SOURCE_DIR) / "data" / "presets";
  // Counted so that an empty or wrong directory cannot pass by running the loop zero times.
  int files = 0;
  for (const auto& file : std::filesystem::directory_iterator(presets)) {
    SCOPED_TRACE(file.path().filename().string());
    SettingsBundle* bundle =
        Expanded(EasySet_ImportFile(plat::FromUtf8(file.path().string()).c_str(), nullptr, nullptr, nullptr));
    ASSERT_NE(bundle, nullptr);
    ++files;
    for (LONG tab = 1; tab <= 7; ++tab) {
      const auto rows = Tab(bundle, tab);
      EXPECT_FALSE(rows.empty()) << "tab " << tab;
      for (const Row& row : rows) {
        // Every row has its label; separators are dashed.
        EXPECT_FALSE(row.label.empty()) << "tab " << tab;
      }
    }
    const auto basic = Tab(bundle, 1);
    ASSERT_GE(basic.size(), 3u);
    EXPECT_EQ(basic[0].label, "Orientation");
    EXPECT_EQ(basic[1].label, "Paper Size");
    EXPECT_FALSE(basic[1].value1.empty());
    EXPECT_EQ(Find(basic, "Copies") != nullptr, true);
    if (file.path().filename() == "Preset_Booklet.vsf") {
      const auto layout = Tab(bundle, 2);
      const Row* sides = Find(layout, "Print Type");
      ASSERT_NE(sides, nullptr);
      EXPECT_EQ(sides->value1, "Booklet");
      EXPECT_NE(Find(layout, "Booklet Border"), nullptr);
      const Row* binding = Find(layout, "Booklet Binding");
      ASSERT_NE(binding, nullptr);
      // The indent of 1 shows the binding as a detail of the print type instead of a setting of
      // its own.
      EXPECT_EQ(binding->indent, 1);
      EXPECT_EQ(binding->value1, "Left Opening");
      for (LONG tab = 1; tab <= 7; ++tab) {
        Tab(bundle, tab);
        vxtest::KeepPicture(dialog_, "booklet_tab_" + std::to_string(tab));
      }
    }
  }
  // Adding or removing a preset file in the directory means changing this number too.
  EXPECT_EQ(files, 6);
}

TEST_F(SettingList, TheStandardPresetsBasicTab) {
  ASSERT_TRUE(Begin());
  SettingsBundle* bundle = Expanded(EasySet_ImportFile(
      plat::FromUtf8(std::string(VX_SOURCE_DIR) + "/data/presets/Preset_Standard.vsf").c_str(), nullptr, nullptr,
      nullptr));
  ASSERT_NE(bundle, nullptr);
  const auto rows = Tab(bundle, 1);
  const std::vector<std::string> head = {"Orientation", "Paper Size", "Output Size", "Zoom", "Paper Source",
                                         "Paper Type"};
  ASSERT_GE(rows.size(), head.size());
  const auto labels = Labels(rows);
  // Only the first six rows are fixed in order; the size check above keeps the iterator range
  // inside the vector.
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 6), head);
  EXPECT_EQ(rows[0], (Row{"Orientation", 0, 0, "Portrait", ""}));
  EXPECT_EQ(rows[3].value1, "Auto");
  // Zoom uses both value columns, the mode in the first and the percentage in the second.
  EXPECT_EQ(rows[3].value2, "100%");
  const Row* collate = Find(rows, "Collate");
  ASSERT_NE(collate, nullptr);
  // Any mark will do: the row must be a check row, whether it is on or off.
  EXPECT_NE(collate->image, 0);
}

TEST_F(SettingList, LayoutRowsOfPosterAndOfFourEdgeNupKinds) {
  ASSERT_TRUE(Begin());
  OEMDEV poster = live();
  poster.bNup = 1;
  // With bNup set, 7 is one of the poster kinds: it has an overlap line but neither a page order
  // nor a border line.
  poster.nNup = 7;
  poster.nPosterMarginLine = 1;
  const auto rows = Tab(Bundle(poster), 2);
  const auto labels = Labels(rows);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, "Combination of Pages");
  EXPECT_EQ(rows[0].image, kOn);
  EXPECT_FALSE(rows[0].value1.empty());
  EXPECT_EQ(Find(rows, "Page Order"), nullptr);
  EXPECT_EQ(Find(rows, "Border Line"), nullptr);
  EXPECT_EQ(rows[1], (Row{"Poster Overlap Line", 1, kOn, "", ""}));

  // On the sample's four binding edges an N-up kind of 6 leaves the sheet
  // undetermined: no binding position, the margin rows follow the print type.
  OEMDEV six = live();
  six.bNup = 1;
  six.nNup = 6;
  six.nDuplex = 2;
  const auto layout = Tab(Bundle(six), 2);
  EXPECT_EQ(Find(layout, "Binding Position"), nullptr);
  const auto l = Labels(layout);
  const auto sides = std::find(l.begin(), l.end(), "Print Type");
  ASSERT_NE(sides, l.end());
  // Checks the neighbouring row, not just its presence: the margin must follow the print type
  // directly, with nothing in place of the missing binding position.
  EXPECT_EQ(*(sides + 1), "Binding Margin");
  const Row* style = Find(layout, "Page Order");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->indent, 1);

  OEMDEV plain = live();
  // The counter-case: with N-up off the binding position is there and has a value.
  plain.bNup = 0;
  plain.nNup = 1;
  const auto portrait = Tab(Bundle(plain), 2);
  const Row* edge = Find(portrait, "Binding Position");
  ASSERT_NE(edge, nullptr);
  EXPECT_FALSE(edge->value1.empty());
}

TEST_F(SettingList, WatermarkOffShowsTheOrderEntryItSelectedAndTheListsEndTheTab) {
  ASSERT_TRUE(Begin());
  OEMDEV settings = live();
  settings.bWmk = 0;
  // The position counts from 0, so 1 picks "Secret", the second entry of the order built below,
  // and the first row must name it although the watermark is off.
  settings.wWmkListPos = 1;
  SettingsBundle* bundle = Bundle(settings);
  ASSERT_NE(bundle, nullptr);
  // The order and the shared list the preset carries.
  SettingsBundle_FreeLists(bundle);
  // GPTR zeroes the blocks, so the first entry stays unshared and the titles not set are empty.
  // The bundle owns them from here on, and TearDown passes them to SettingsBundle_FreeLists.
  bundle->pWmkOrder = static_cast<WmkOrderEntry*>(GlobalAlloc(GPTR, 2 * sizeof(WmkOrderEntry)));
  bundle->nWmkOrder = 2;
  // Sizes are in bytes with the terminator: "Draft" is 6 units of 2 bytes, 12; "Secret" takes 14
  // and "TOP SECRET" 22.
  std::memcpy(bundle->pWmkOrder[0].szWmkTitle, u"Draft", 12);
  bundle->pWmkOrder[1].bShared = 1;
  std::memcpy(bundle->pWmkOrder[1].szWmkTitle, u"Secret", 14);
  bundle->pPublicWmk = static_cast<WmkInfo*>(GlobalAlloc(GPTR, sizeof(WmkInfo)));
  bundle->nPublicWmk = 1;
  std::memcpy(bundle->pPublicWmk[0].szWmkTitle, u"Secret", 14);
  std::memcpy(bundle->pPublicWmk[0].szWmkStr, u"TOP SECRET", 22);
  // The remaining lists were freed above, so they are set empty before the panel or TearDown looks
  // at them again.
  bundle->pPrivateWmk = nullptr;
  bundle->nPrivateWmk = 0;
  bundle->pForms = nullptr;
  bundle->nForms = 0;
  for (auto*& list : bundle->pInterSheet) list = nullptr;
  const auto rows = Tab(bundle, 5);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (Row{"Watermark", 0, kOff, "Secret", ""}));
  EXPECT_EQ(Find(rows, "Text"), nullptr) << "no watermark detail rows while it is off";
  const std::string dashes(60, '-');
  // The two sections are the tab's last rows, so they are counted from the end, whatever number of
  // setting rows stands before them: dashes, heading, two entries, dashes, heading.
  const size_t n = rows.size();
  ASSERT_GE(n, 6u);
  EXPECT_EQ(rows[n - 6], (Row{dashes, 0, 0, dashes, dashes}));
  EXPECT_EQ(rows[n - 5], (Row{"Watermark List", 0, 0, "", ""}));
  EXPECT_EQ(rows[n - 4], (Row{"Draft", 1, 0, "", ""}));
  // The shared entry finds its text by title in the shared list. "Draft" above is private and the
  // private list is empty, so its value cells stay blank.
  EXPECT_EQ(rows[n - 3], (Row{"Secret", 1, 0, "TOP SECRET", "Shared"}));
  EXPECT_EQ(rows[n - 2], (Row{dashes, 0, 0, dashes, dashes}));
  EXPECT_EQ(rows[n - 1], (Row{"Overlay Form List", 0, 0, "", ""}));
}

TEST_F(SettingList, EmptyListsStillEndWithTheTwoSectionsDashedOnlyWhereTextIs) {
  ASSERT_TRUE(Begin());
  OEMDEV settings = live();
  settings.bWmk = 0;
  settings.bOverlay = 0;
  SettingsBundle* bundle = Bundle(settings);
  ASSERT_NE(bundle, nullptr);
  // Only the counts are cleared; the pointers stay in the bundle for TearDown to release.
  bundle->nWmkOrder = 0;
  bundle->nForms = 0;
  const auto rows = Tab(bundle, 5);
  const size_t n = rows.size();
  ASSERT_GE(n, 4u);
  // Only the label column carries text anywhere.
  bool second = false, third = false;
  // What the separators should look like is worked out from the rows themselves: a value column is
  // expected to have dashes only if some labelled row has text in it.
  for (const Row& row : rows) {
    if (row.label.empty()) continue;
    second |= !row.value1.empty();
    third |= !row.value2.empty();
  }
  const std::string dashes(60, '-');
  EXPECT_EQ(rows[n - 4], (Row{dashes, 0, 0, second ? dashes : "", third ? dashes : ""}));
  EXPECT_EQ(rows[n - 3].label, "Watermark List");
  EXPECT_EQ(rows[n - 2].label, dashes);
  EXPECT_EQ(rows[n - 1].label, "Overlay Form List");
  vxtest::KeepPicture(dialog_, "watermarks_empty_lists");
}

TEST_F(SettingList, CustomPapersInMillimetresAndInInches) {
  ASSERT_TRUE(Begin());
  OEMDEV mm = live();
  mm.nPaperSize = 256;
  mm.byUnitInUserDefPaper = 0;
  // Sizes are in tenths of a millimetre, so 1500 by 2000 must show as 150x200mm.
  mm.sizInUserDefPaperMM = {1500, 2000};
  mm.sizPaper = {1500, 2000};
  const auto rows = Tab(Bundle(mm, {kRestorePaper}), 1);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_NE(rows[1].value1.find("(150x200mm)"), std::string::npos) << rows[1].value1;

  OEMDEV inch = live();
  inch.nPaperSize = 256;
  inch.byUnitInUserDefPaper = 1;
  inch.sizInUserDefPaperIN = {8500, 11000};  // 1/1000 inch: the sample's figure type is "MFP"
  const auto inches = Tab(Bundle(inch, {kRestorePaper}), 1);
  ASSERT_GE(inches.size(), 2u);
  EXPECT_NE(inches[1].value1.find("(8.5x11\")"), std::string::npos) << inches[1].value1;
}

TEST_F(SettingList, CustomPaperInInchesWithoutTheMfpFigureIsInHundredths) {
  ASSERT_TRUE(Begin([](std::string& text) {
    const size_t at = text.find("record \"FigureType\" \"MFP\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 26, "record \"FigureType\" \"PRN\"");
  }));
  OEMDEV inch = live();
  inch.nPaperSize = 256;
  inch.byUnitInUserDefPaper = 1;
  // In hundredths, 850 is 8.5 inches, the same text that 8500 thousandths give with the "MFP"
  // figure.
  inch.sizInUserDefPaperIN = {850, 1100};
  const auto rows = Tab(Bundle(inch, {kRestorePaper}), 1);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_NE(rows[1].value1.find("(8.5x11\")"), std::string::npos) << rows[1].value1;
}

TEST_F(SettingList, SubstitutionTableShowsAtMost27Entries) {
  ASSERT_TRUE(Begin());
  OEMDEV settings = live();
  // The count claims three entries more than the 27 filled in, so the panel has to stop at the
  // 27th, TT26, instead of following the count.
  settings.SubFontEntryNum = 30;
  for (int i = 0; i < 27; ++i) {
    std::snprintf(settings.SubTTFontName[i], 32, "TT%d", i);
    std::snprintf(settings.SubPrnFontName[i], 32, "PRN%d", i);
  }
  const auto rows = Tab(Bundle(settings), 6);
  const auto labels = Labels(rows);
  const auto table = std::find(labels.begin(), labels.end(), "Substitution Table");
  ASSERT_NE(table, labels.end());
  const size_t first = size_t(table - labels.begin()) + 1;
  // Also proves that nothing follows the table: every row after its heading is an entry.
  ASSERT_EQ(rows.size() - first, 27u);
  EXPECT_EQ(rows[first], (Row{"TT0", 2, 0, "PRN0", ""}));
  EXPECT_EQ(rows.back(), (Row{"TT26", 2, 0, "PRN26", ""}));
}

// The object rows of the custom colour setting for each colour-setting type,
// by label, with the downloaded destination profile of type 4.
TEST_F(SettingList, ColourObjectRowsFollowTheModelsColourSettingType) {
  // The list at index type - 1 holds the labels between "Color Setting" and "Resolution" in order.
  // Labels recur under Image, Text and Graphics, so the whole sequence is compared; types 1 and 3
  // expect the same rows.
  const std::vector<std::vector<std::string>> expected = {
      {"Image", "RGB Source", "Color Matching", "Gray Treatment", "Halftone", "Text", "RGB Source", "Color Matching",
       "Gray Treatment", "Halftone", "Graphics"},
      {"RGB Source", "Image", "Color Matching", "Halftone", "Text", "Color Matching", "Gray Treatment", "Halftone",
       "Graphics"},
      {"Image", "RGB Source", "Color Matching", "Gray Treatment", "Halftone", "Text", "RGB Source", "Color Matching",
       "Gray Treatment", "Halftone", "Graphics"},
      {"Image", "RGB Source", "Color Matching", "Gray Treatment", "Halftone", "Edge Enhancement", "Text",
       "RGB Source", "Color Matching", "Gray Treatment", "Halftone", "Edge Enhancement", "Graphics", "RGB Source",
       "Color Matching", "Gray Treatment", "Destination Profile", "Halftone", "Edge Enhancement"},
      {"RGB Source", "Image", "RGB Source", "Color Matching", "Gray Treatment", "Halftone", "Text", "RGB Source",
       "Color Matching", "Gray Treatment", "Halftone", "Graphics"},
      {"Image", "Halftone", "Text", "Halftone", "Graphics", "Halftone"},
  };
  // Each pass starts a new sheet, because the type is set in the model description that Begin
  // edits.
  for (int type = 1; type <= 6; ++type) {
    SCOPED_TRACE("TYPE" + std::to_string(type));
    ASSERT_TRUE(Begin([type](std::string& text) {
      const size_t at = text.find("record \"Dlg_ColorSetting\" \"TYPE1\"");
      ASSERT_NE(at, std::string::npos);
      text.replace(at, 33, "record \"Dlg_ColorSetting\" \"TYPE" + std::to_string(type) + "\"");
    }));
    // The edge bytes travel in no preset: the row's copy of the live record gives them.
    live().nImgEdge = 1;
    OEMDEV settings = live();
    settings.nColorMatch = 8;
    settings.nGraphDestColor = 128;
    // Byte counts include the terminator: 7 units for "dl.icc" and 6 for "Press".
    std::memcpy(settings.GraphDestSc.szDownloadName, u"dl.icc", 14);
    std::memcpy(settings.GraphDestSc.szProfileName, u"Press", 12);
    const auto rows = Tab(Bundle(settings), 6);
    const auto labels = Labels(rows);
    const auto setting = std::find(labels.begin(), labels.end(), "Color Setting");
    const auto resolution = std::find(labels.begin(), labels.end(), "Resolution");
    ASSERT_TRUE(setting != labels.end() && resolution != labels.end());
    EXPECT_EQ(std::vector<std::string>(setting + 1, resolution), expected[type - 1]);
    if (type == 4) {
      // Index of the first object row. In type 4's list, 5 further is the image's "Edge
      // Enhancement", 16 the graphics' "Destination Profile" and 18 the graphics' "Edge
      // Enhancement".
      const size_t at = size_t(setting - labels.begin()) + 1;
      EXPECT_EQ(rows[at + 5].image, kOn) << "image edge";
      EXPECT_EQ(rows[at + 18].image, kOff) << "graphics edge under the text edge's label";
      // A find from position 0 backwards tests for a prefix; what follows the file and profile
      // name is left open.
      EXPECT_EQ(rows[at + 16].value1.rfind("dl.icc (Press) ", 0), 0u) << rows[at + 16].value1;
      EXPECT_EQ(rows[at + 16].indent, 2);
      vxtest::KeepPicture(dialog_, "quality_type4");
    }
    if (type == 2) {
      // Type 2 starts with an "RGB Source" row ahead of the Image heading; it sits at indent 1,
      // not at the 2 of a row inside an object.
      EXPECT_EQ(rows[size_t(setting - labels.begin()) + 1].indent, 1);
    }
    // Closes this pass by hand. Emptying the members afterwards keeps the next pass, and
    // GoogleTest's own TearDown at the end, from freeing the same dialog, nodes and bundles again.
    TearDown();
    dialog_ = nullptr;
    nodes_.clear();
    copies_.clear();
    bundles_.clear();
  }
}

TEST_F(SettingList, AModelWithoutFinisherAndQualitySwitchesDropsExactlyThoseRows) {
  ASSERT_TRUE(Begin());
  // The full model's labels are taken first and the expected lists made by erasing from them, so
  // any other row that vanished or moved would fail the comparison.
  const auto finisher = Labels(Tab(Bundle(live()), 3));
  const auto quality = Labels(Tab(Bundle(live()), 6));
  TearDown();
  dialog_ = nullptr;
  nodes_.clear();
  copies_.clear();
  bundles_.clear();
  ASSERT_TRUE(Begin([](std::string& text) {
    for (const char* name : {"\"Staple\" \"Enable\"", "\"Smoothing\" \"Enable\""}) {
      const size_t at = text.find(std::string("record ") + name);
      ASSERT_NE(at, std::string::npos) << name;
      // Removes the whole record with its line end, so the model lacks the entry altogether
      // instead of having another value for it.
      text.erase(at, text.find('\n', at) - at + 1);
    }
  }));
  auto finisher_less = finisher;
  finisher_less.erase(std::find(finisher_less.begin(), finisher_less.end(), "Staple"));
  EXPECT_EQ(Labels(Tab(Bundle(live()), 3)), finisher_less);
  auto quality_less = quality;
  quality_less.erase(std::find(quality_less.begin(), quality_less.end(), "Smoothing"));
  // One removed record takes two rows away: the level goes together with the switch it belongs to.
  quality_less.erase(std::find(quality_less.begin(), quality_less.end(), "Smoothing Level"));
  EXPECT_EQ(Labels(Tab(Bundle(live()), 6)), quality_less);
}

TEST_F(SettingList, ClearRestoreFlagsStillShowThePresetsPaperCopiesAndLists) {
  ASSERT_TRUE(Begin());
  OEMDEV settings = live();
  settings.nPaperSize = 8;  // A3
  settings.nCopies = 7;
  SettingsBundle* bundle = Bundle(settings);  // every restore flag clear
  ASSERT_NE(bundle, nullptr);
  // The preset was built with all flags at 0, yet the expanded bundle has them all at 1, which is
  // why its copies and paper size show below.
  for (int flag = 0; flag < kRestoreFlagCount; ++flag) EXPECT_EQ(bundle->Header.byRestore[flag], 1) << flag;
  const auto rows = Tab(bundle, 1);
  EXPECT_EQ(Find(rows, "Copies")->value1, "7");
  EXPECT_EQ(Find(rows, "Paper Size")->value1, "A3");
}

TEST_F(SettingList, AnUnexpandablePresetLeavesTheListAsItWas) {
  ASSERT_TRUE(Begin());
  const auto before = Tab(Bundle(live()), 4);
  ASSERT_FALSE(before.empty());
  // A watermark order of a negative count cannot be read.
  EasySetHeader header{};
  EasySet_InitHeader(&header, u"Broken", u"", u"VORMEX Sheet Test");
  const std::u16string text = u"[Watermark_Order]\r\nWMOrderCnt=-1\r\n";
  // The size is in bytes, two for each character, and leaves out the terminator.
  header.dwTextSize = DWORD(text.size() * sizeof(char16_t));
  EasySetNode* broken = EasySet_NewNode(header, text.data(), header.dwTextSize);
  ASSERT_NE(broken, nullptr);
  // This node goes straight to SettingList_BuildBundle and not through Expanded, so it must be
  // handed to TearDown here.
  nodes_.push_back(broken);
  OEMDEV copy = live();
  SettingsBundle* none = SettingList_BuildBundle(Printer(), broken, &copy);
  EXPECT_EQ(none, nullptr);
  // Tab 1 is selected but the null bundle makes the fill leave the list alone, so the rows of tab
  // 4 are still there.
  EXPECT_EQ(Tab(none, 1), before);
}

TEST_F(SettingList, WithoutTheLabelSectionLabelsAreEmptyAndOtherValuesShow) {
  ASSERT_TRUE(Begin([](std::string& text) {
    const size_t at = text.find("section \"Easy_ShowSetting\"");
    ASSERT_NE(at, std::string::npos);
    // Renaming the section leaves the description well formed while the label lookup finds nothing
    // under the name it uses.
    text.replace(at, 26, "section \"Easy_Unused\"");
  }));
  OEMDEV settings = live();
  settings.nCopies = 3;
  const auto rows = Tab(Bundle(settings), 1);
  ASSERT_GE(rows.size(), 10u);
  for (const Row& row : rows) EXPECT_EQ(row.label, "");
  EXPECT_EQ(rows[0].value1, "") << "orientation is a label value";
  EXPECT_FALSE(rows[1].value1.empty()) << "the paper name is not";
  bool copies = false;
  // With every label empty the copies row cannot be found by name, so it is looked for by its
  // value, the 3 set above.
  for (const Row& row : rows) copies |= row.value1 == "3";
  EXPECT_TRUE(copies);
}

}  // namespace
