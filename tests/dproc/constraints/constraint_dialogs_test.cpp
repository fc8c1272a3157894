// The constraint engine on the real templates of VORMEX_S, with the module
// code attached to the sample model and its rules. A small page procedure
// stands in for each page: it fills its combos and list from the feature
// rows and, for each change, follows the calling contract (writes the value,
// calls DoConstraints, restores on 100 and 101). Unexpected message boxes
// fail the test through the UI driver.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <plat/text.h>
#include <plat/ui_driver.h>
#include <plat/winuser.h>
#include <vx/sheet_state.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <vx/device_lists.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/paper_lists.h>
#include <dproc/rule_evaluator.h>
#include <vx/custom_paper.h>
#include <vx/paper_lookup.h>

#include "../attached_module.h"
#include "../dproc_test_support.h"
#include "page_test_support.h"
#include "sample_rules.h"
#include "sheet_state_fixture.h"
#include "template_builder.h"

namespace {

using namespace vx;
using namespace vx::dproc;

bool ShownOn(const FeatureRecord& row, LONG dialog) {
  for (int i = 0; i < kFeatureIdSlots && row.nDialogs[i] != 0; ++i)
    if (row.nDialogs[i] == dialog) return true;
  return false;
}

FeatureRecord* RowOf(LONG dialog, LONG control) {
  for (FeatureRecord* row = ModuleFeatureRecords(); row->szFeature[0] != 0; ++row)
    if (row->nControl == control && ShownOn(*row, dialog)) return row;
  return nullptr;
}

LONG DialogOf(HWND page) { return LONG(GetWindowLongPtrW(page, GWLP_ID)); }

// ---- The stand-in page ---------------------------------------------------------------
const DeviceOptionRow* OptionAt(LONG index) {
  for (const DeviceOptionRow* row = ModuleDeviceOptionList(); row->szKeyword[0] != 0; ++row)
    if (row->nIndex == index) return row;
  return nullptr;
}

LONG SelectedOption(HWND page) {
  HWND list = GetDlgItem(page, 1078);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  return at < 0 ? -1 : LONG(SendMessageW(list, LB_GETITEMDATA, WPARAM(at), 0));
}

void FillChoices(HWND page) {
  HWND combo = GetDlgItem(page, 1081);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const DeviceOptionRow* option = OptionAt(SelectedOption(page));
  if (option == nullptr) return;
  const DevOption* options = GetPageDevOption(GetPageContext(page));
  for (const OptionEntry* e = option->pValues; e->head.szKeyword[0] != 0; ++e) {
    const LRESULT i = SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(e->szDisplay));
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(i), e->head.nValue);
    if (DWORD(e->head.nValue) == options->Option[option->nIndex]) SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
  }
}

void FillPage(HWND page) {
  DoConstraints(1, page, nullptr, 0, -1);  // binds the rows
  for (FeatureRecord* row = ModuleFeatureRecords(); row->szFeature[0] != 0; ++row) {
    HWND control = GetDlgItem(page, row->nControl);
    if (control == nullptr || !ShownOn(*row, DialogOf(page)) || row->pValue == nullptr) continue;
    if (row->nKind == kFeatureCheck) CheckDlgButton(page, row->nControl, ReadFeatureValue(*row) ? 1 : 0);
    if (row->nKind != kFeatureCombo || row->pChoices == nullptr) continue;
    for (int i = 0; i < ChoiceCount(row->pChoices); ++i) {
      const OptionHead* entry = ChoiceAt(row->pChoices, i);
      const LRESULT at = SendMessageW(control, CB_ADDSTRING, 0, LPARAM(u"item"));
      SendMessageW(control, CB_SETITEMDATA, WPARAM(at), LPARAM(entry));
      if (entry->nValue == ReadFeatureValue(*row)) SendMessageW(control, CB_SETCURSEL, WPARAM(at), 0);
    }
  }
  if (HWND list = GetDlgItem(page, 1078)) {
    for (const DeviceOptionRow* row = ModuleDeviceOptionList(); row->szKeyword[0] != 0; ++row) {
      const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, LPARAM(row->szDisplay));
      SendMessageW(list, LB_SETITEMDATA, WPARAM(at), row->nIndex);
    }
  }
}

LONG& LastResult() {
  static LONG result = -1;
  return result;
}

void ChangeCheck(HWND page, FeatureRecord& row) {
  const LONG old = ReadFeatureValue(row);
  WriteFeatureValue(row, IsDlgButtonChecked(page, row.nControl) ? 1 : 0);
  LastResult() = DoConstraints(0, page, nullptr, WORD(row.nControl), -1);
  if (LastResult() == kConstraintDeclined || LastResult() == kConstraintRefused) {
    WriteFeatureValue(row, old);
    CheckDlgButton(page, row.nControl, old ? 1 : 0);
  }
}

void ChangeCombo(HWND page, FeatureRecord& row) {
  HWND combo = GetDlgItem(page, row.nControl);
  const LONG old = ReadFeatureValue(row);
  const auto* entry = reinterpret_cast<const OptionHead*>(
      SendMessageW(combo, CB_GETITEMDATA, WPARAM(SendMessageW(combo, CB_GETCURSEL, 0, 0)), 0));
  WriteFeatureValue(row, entry->nValue);
  LastResult() = DoConstraints(0, page, nullptr, WORD(row.nControl), -1);
  if (LastResult() != kConstraintDeclined && LastResult() != kConstraintRefused) return;
  WriteFeatureValue(row, old);
  for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i)
    if (reinterpret_cast<const OptionHead*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0))->nValue == old)
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
}

// The Configure page: a choice of the selected device option.
void ChangeDeviceChoice(HWND page) {
  DevOption* options = GetPageDevOption(GetPageContext(page));
  const LONG option = SelectedOption(page);
  HWND combo = GetDlgItem(page, 1081);
  const DWORD old = options->Option[option];
  options->Option[option] = DWORD(SendMessageW(combo, CB_GETITEMDATA, WPARAM(SendMessageW(combo, CB_GETCURSEL, 0, 0)), 0));
  LastResult() = DoConstraints(0, page, nullptr, 1081, option);
  if (LastResult() == kConstraintDeclined || LastResult() == kConstraintRefused) {
    options->Option[option] = old;
    FillChoices(page);
  }
}

void ChangeDevOptionCheck(HWND page, WORD control, SHORT DevOption::*field) {
  DevOption* options = GetPageDevOption(GetPageContext(page));
  const SHORT old = options->*field;
  options->*field = IsDlgButtonChecked(page, control) ? 1 : 0;
  LastResult() = DoConstraints(0, page, nullptr, control, -1);
  if (LastResult() == kConstraintDeclined || LastResult() == kConstraintRefused) {
    options->*field = old;
    CheckDlgButton(page, control, old ? 1 : 0);
  }
}

INT_PTR TestPage(HWND page, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return message == WM_INITDIALOG ? TRUE : FALSE;
  const WORD control = LOWORD(wparam), code = HIWORD(wparam);
  if (control == 1078 && code == LBN_SELCHANGE) {
    LastResult() = DoConstraints(0, page, nullptr, 1078, SelectedOption(page));
    FillChoices(page);
  } else if (control == 1081 && code == CBN_SELENDOK) {
    ChangeDeviceChoice(page);
  } else if (control == 2266 && code == BN_CLICKED) {
    ChangeDevOptionCheck(page, control, &DevOption::EMFSpool);
  } else if (FeatureRecord* row = RowOf(DialogOf(page), control)) {
    if (row->nKind == kFeatureCheck && code == BN_CLICKED) ChangeCheck(page, *row);
    if (row->nKind == kFeatureCombo && code == CBN_SELENDOK) ChangeCombo(page, *row);
  }
  return TRUE;
}

// ---- The fixture -------------------------------------------------------------------
class ConstraintDialogs : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (const char* name : {"VORMEX_S.DLL", "VORMEX_R.DLL", "VORMEX_D.VPD", "VORMEX__.VPD", "VORMEX_M.VPD",
                             "VORMEX_C.VPD", "VORMEX__.KEY"})
      dir_.Add(dproctest::Dist(name));
    if (!rules_.empty()) dir_.Write("VORMEX_C.VPD", vxtest::CompiledRules(rules_));
    dir_.AddStandins("instance");
    instance_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    ProcessAttach(instance_);
    ASSERT_NE(Module().hDialogResources, nullptr);
    ASSERT_NE(ModuleFeatureRecords(), nullptr);
    ResetBuiltInConstraintState();
  }
  void TearDown() override {
    sheet_.reset();
    if (instance_ != nullptr) dproctest::DetachModule(instance_);
    UiTest::TearDown();
  }

  // The page of `template_id` under the printer interface's sheet, filled and
  // refreshed as on activation.
  HWND Open(int template_id, LONG mode = SHEET_MODE_DOCUMENT) {
    vxtest::SheetStateFixture::Options options;
    options.mode = mode;
    sheet_ = std::make_unique<vxtest::SheetStateFixture>(options);
    if (!sheet_->ok()) return nullptr;
    HWND page = sheet_->OpenPage(Module().hDialogResources, template_id, TestPage);
    if (page == nullptr) return nullptr;
    // The sheet host leaves a page's identifier 0; the engine finds the
    // changed feature by it, so the page carries its template id here.
    SetWindowLongPtrW(page, GWLP_ID, template_id);
    FillPage(page);
    StoreStopIconRect(page, StopIconTable());
    return page;
  }
  static OEMDEV& Settings(HWND page) { return *GetPageSettings(GetPageContext(page)); }
  static DevOption& Options(HWND page) { return *GetPageDevOption(GetPageContext(page)); }
  static LONG Value(LPCWSTR feature, LPCSTR keyword) {
    const OptionHead* entry = FindFeatureOption(feature, keyword);
    return entry == nullptr ? -1 : entry->nValue;
  }
  static const StopIconEntry* Icon(int control) {
    for (const StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e)
      if (e->nCtrlId == control) return e;
    return nullptr;
  }
  static int ComboIndexOf(HWND combo, LONG value) {
    for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i)
      if (reinterpret_cast<const OptionHead*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0))->nValue == value)
        return int(i);
    return -1;
  }
  static std::u16string Box(size_t n) {
    return n < plat::ui::MessageBoxes().size() ? plat::ui::MessageBoxes()[n].text : u"(no box)";
  }

  std::string rules_;  // VORMEX_C.vpds source in place of the sample's rules when not empty
  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
};

TEST_F(ConstraintDialogs, FinishPageRefusesStaplingOnPaperItCannotStaple) {
  HWND page = Open(110);
  ASSERT_NE(page, nullptr);
  Settings(page).nPaperSize = SHORT(Value(u"PaperSize", "A5"));
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  EXPECT_EQ(FindFeatureOption(u"Staple", "StapleON")->nMark, 1);
  // The marked choice carries its tooltip for the drop-down list.
  const OptionTooltip* tip = FindOptionTooltip(1026, Value(u"Staple", "StapleON"));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(std::u16string(tip->szText), u"A5 paper and labels cannot be stapled.");

  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1026)));
  EXPECT_EQ(LastResult(), kConstraintRefused);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].caption, u"VX-C4520");
  EXPECT_EQ(Box(0), u"These settings cannot be combined:\r\nThis paper cannot be stapled.");
  EXPECT_EQ(Settings(page).bStaple, 0);
  EXPECT_EQ(IsDlgButtonChecked(page, 1026), 0u);
  EXPECT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  EXPECT_EQ(FindFeatureOption(u"Staple", "StapleON")->nMark, 1);
}

TEST_F(ConstraintDialogs, FinishPageOnAModelWithTwoBindingEdgesRefusesAConflictingStaple) {
  // The variant of the sample without four binding edges: the second staple
  // position conflicts with the left edge.
  ModuleDeviceModel()->nBindingEdge4 = 0;
  FinisherEntry* staple = ModuleDeviceModel()->pStaple;
  const LONG conflicting = staple[2].head.nValue;
  const LONG block[4] = {1, 111, staple[3].head.nValue, 111};
  std::memcpy(&staple[2].nPosition[0], block, sizeof block);  // edge 15
  HWND page = Open(110);
  ASSERT_NE(page, nullptr);
  Settings(page).nBinding = 15;
  Settings(page).bStaple = 1;
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);

  HWND combo = GetDlgItem(page, 1047);
  const LONG before = Settings(page).nStapleMode;
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::SelectComboIndex(combo, ComboIndexOf(combo, conflicting)));
  EXPECT_EQ(LastResult(), kConstraintRefused);
  EXPECT_EQ(Box(0), u"These settings cannot be combined:\r\nOne staple at the top right does not fit this binding edge.");
  EXPECT_EQ(Settings(page).nStapleMode, before);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), ComboIndexOf(combo, before));
}

TEST_F(ConstraintDialogs, LayoutPageAsksOnceForTheChangesABookletImplies) {
  HWND page = Open(101);
  ASSERT_NE(page, nullptr);
  Options(page).DisplayConstMsg = 1;
  Settings(page).bStaple = 1;
  Settings(page).nDuplex = 1;
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  HWND duplex = GetDlgItem(page, 1286);
  const int booklet = ComboIndexOf(duplex, 3);
  ASSERT_GE(booklet, 0);

  plat::ui::AnswerMessageBox(IDNO);
  ASSERT_TRUE(plat::ui::SelectComboIndex(duplex, booklet));
  EXPECT_EQ(LastResult(), kConstraintDeclined);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].caption, u"VX-C4520");
  EXPECT_EQ(Box(0), u"The following settings will be changed: \n\r\nStapling will be turned off.");
  EXPECT_EQ(Settings(page).nDuplex, 1);
  EXPECT_EQ(Settings(page).bStaple, 1);

  plat::ui::AnswerMessageBox(IDYES);
  ASSERT_TRUE(plat::ui::SelectComboIndex(duplex, booklet));
  EXPECT_EQ(LastResult(), kConstraintDone);
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 2u);
  EXPECT_EQ(Settings(page).nDuplex, 3);
  EXPECT_EQ(Settings(page).bStaple, 0);
  // The driver's booklet shows the stop icons of the binding controls at
  // their places, with their built-in texts; the hint of the booklet is there.
  for (auto [control, text] : {std::pair<int, const char16_t*>{2223, u"The binding shift is set in the booklet settings."},
                               {2224, u"The binding edge is set in the booklet settings."}}) {
    ASSERT_NE(Icon(control), nullptr);
    EXPECT_TRUE(Icon(control)->bShown) << control;
    EXPECT_EQ(std::u16string(Icon(control)->szText), text);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, control)));
    RECT rect{};
    GetWindowRect(GetDlgItem(page, control), &rect);
    EXPECT_GT(rect.right - rect.left, 0) << control;
  }
  EXPECT_FALSE(Icon(1113)->bShown);  // the sheet of the printer interface composes booklets
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1113)));
}

TEST_F(ConstraintDialogs, LayoutPageDisablesDoubleSidesForTransparencies) {
  HWND page = Open(101);
  ASSERT_NE(page, nullptr);
  Options(page).DisplayConstMsg = 0;
  FeatureRecord* media_row = RowOf(100, 1003);
  ASSERT_NE(media_row, nullptr);
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  HWND duplex = GetDlgItem(page, 1286);
  ASSERT_TRUE(IsWindowEnabled(duplex));
  ASSERT_TRUE(plat::ui::Focus(duplex));

  // Transparencies and duplex written while the combo has the focus: changed
  // back to simplex at once, the combo and its label disabled with the stop
  // icon shown, the focus back on the page.
  WriteFeatureValue(*media_row, Value(u"MediaType", "OHP"));
  Settings(page).nDuplex = 2;
  EXPECT_EQ(DoConstraints(0, page, nullptr, 1286, -1), kConstraintDone);
  EXPECT_EQ(Settings(page).nDuplex, 1);
  EXPECT_FALSE(IsWindowEnabled(duplex));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1065)));
  EXPECT_NE(GetFocus(), duplex);
  ASSERT_NE(Icon(1113), nullptr);
  EXPECT_TRUE(Icon(1113)->bShown);
  EXPECT_NE(std::u16string(Icon(1113)->szText).find(u"Transparencies are printed on one side."), std::u16string::npos);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 1113)));

  // Plain paper again: enabled, the icon gone; a label the page hid stays
  // hidden and disabled.
  ShowWindow(GetDlgItem(page, 1065), SW_HIDE);
  WriteFeatureValue(*media_row, 0);
  EXPECT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  EXPECT_TRUE(IsWindowEnabled(duplex));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1065)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1065)));
  EXPECT_FALSE(Icon(1113)->bShown);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1113)));
}

TEST_F(ConstraintDialogs, BasicPageChangesTransparenciesToOneSideWithoutAQuestion) {
  HWND page = Open(100);
  ASSERT_NE(page, nullptr);
  const SHORT transparency = SHORT(Value(u"MediaType", "OHP"));
  ASSERT_GE(transparency, 0);
  // The sample's media types are kept per tray; the row says where.
  FeatureRecord* media_row = RowOf(100, 1003);
  ASSERT_NE(media_row, nullptr);
  Settings(page).nDuplex = 2;
  // A refresh never asks, even with the messages on.
  Options(page).DisplayConstMsg = 1;
  WriteFeatureValue(*media_row, transparency);
  EXPECT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  EXPECT_EQ(Settings(page).nDuplex, 1);

  // With the messages off a change is applied silently.
  Options(page).DisplayConstMsg = 0;
  Settings(page).nDuplex = 2;
  WriteFeatureValue(*media_row, 0);
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  HWND media = GetDlgItem(page, 1003);
  ASSERT_TRUE(plat::ui::SelectComboIndex(media, ComboIndexOf(media, transparency)));
  EXPECT_EQ(LastResult(), kConstraintDone);
  EXPECT_EQ(Settings(page).nDuplex, 1);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

// The rules' automatic changes on a record no page shows (an application's
// DEVMODE as the merge takes it): transparencies turn two-sided printing to
// one side there too, while the open page's record and the module's rows,
// bound to it, stay as they were.
TEST_F(ConstraintDialogs, ARecordWithNoPageTakesTheRulesChangesAndTheOpenPageKeepsItsRows) {
  HWND page = Open(100);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  const FeatureRecord* media_row = RowOf(100, 1003);
  ASSERT_NE(media_row, nullptr);
  ASSERT_NE(media_row->pValue, nullptr);
  const auto page_before = std::make_unique<OEMDEV>(Settings(page));
  std::vector<FeatureRecord> rows_before;
  for (const FeatureRecord* row = ModuleFeatureRecords(); row->szFeature[0] != 0; ++row) rows_before.push_back(*row);

  // The page's record copied, with transparencies where the page's media row
  // reads them and two-sided printing.
  auto record = std::make_unique<OEMDEV>(Settings(page));
  FeatureRecord in_record = *media_row;
  in_record.pValue = reinterpret_cast<BYTE*>(record.get()) +
                     (static_cast<const BYTE*>(media_row->pValue) - reinterpret_cast<const BYTE*>(&Settings(page)));
  WriteFeatureValue(in_record, Value(u"MediaType", "OHP"));
  record->nDuplex = 2;
  EXPECT_EQ(ResolveRecordConstraints(record.get(), &Options(page)), 1);
  EXPECT_EQ(record->nDuplex, 1);
  EXPECT_EQ(ResolveRecordConstraints(record.get(), &Options(page)), 0) << "the rules hold now";

  EXPECT_EQ(std::memcmp(page_before.get(), &Settings(page), sizeof(OEMDEV)), 0) << "the page's record changed";
  size_t r = 0;
  for (const FeatureRecord* row = ModuleFeatureRecords(); row->szFeature[0] != 0; ++row, ++r) {
    ASSERT_LT(r, rows_before.size());
    EXPECT_EQ(std::memcmp(row, &rows_before[r], sizeof(FeatureRecord)), 0) << "row " << r << " changed";
  }
  EXPECT_EQ(r, rows_before.size());
}

// ---- Records with no page beside an open page, on several threads ------------------
// The code the printer's papers give the spooler form `name`; 0 when the
// spooler has none.
LONG FormCode(HANDLE printer, const std::u16string& name) {
  DWORD needed = 0, count = 0;
  EnumFormsW(printer, 1, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  if (needed == 0 || !EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count)) return 0;
  const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (forms[i].pName != nullptr && name == forms[i].pName) return LONG(0x1000 + i + 1);
  return 0;
}

// One custom paper stored on the printer, code 512; sizes in 0.001 mm.
void StoreCustomPaper(HANDLE printer, const std::u16string& name, LONG width, LONG length) {
  CustomPaperData data{};
  CustomPaperEntry& paper = data.Entry[0];
  std::char_traits<char16_t>::copy(paper.szName, name.c_str(), name.size());
  paper.nWidth = paper.nRight = width;
  paper.nLength = paper.nBottom = length;
  paper.nPaperCode = kCustomPaperFirst;
  data.wCount = 1;
  ASSERT_EQ(SetPrinterDataW(printer, kCustomPaperDataValue, REG_BINARY, reinterpret_cast<BYTE*>(&data), sizeof data),
            DWORD(ERROR_SUCCESS));
}

std::vector<FeatureRecord> ModuleRows() {
  std::vector<FeatureRecord> rows;
  for (const FeatureRecord* row = ModuleFeatureRecords(); row->szFeature[0] != 0; ++row) rows.push_back(*row);
  return rows;
}

// The rows that differ from `kept`, by number and name; empty when none.
std::string ChangedRows(const std::vector<FeatureRecord>& kept) {
  const std::vector<FeatureRecord> now = ModuleRows();
  std::string changed = now.size() == kept.size() ? "" : "the row count; ";
  for (size_t r = 0; r < now.size() && r < kept.size(); ++r)
    if (std::memcmp(&now[r], &kept[r], sizeof(FeatureRecord)) != 0)
      changed += "row " + std::to_string(r) + " (" + plat::ToUtf8(kept[r].szFeature) + " now " +
                 plat::ToUtf8(now[r].szFeature) + "); ";
  return changed;
}

// Records merged on several threads while a page of the same process
// refreshes, as the driver makes DCs of changed DEVMODEs beside an open
// sheet. Each record takes the rules' changes as a page of its printer
// makes them: a punched record on the printer's narrow custom paper or on
// envelope DL (the spooler forms on) is no longer punched, and a two-sided
// record printing on transparencies from tray 2 turns one-sided although
// the page's open Auto Paper Settings dialog binds the media rows to the
// automatic tray's plain paper. The page keeps its own rows: the
// binding-edge row and its description named for its landscape sheet, its
// paper lists, its record. Neither side may see the other's state, while
// the threads run or after.
TEST_F(ConstraintDialogs, RecordsResolvedOnThreadsAndARefreshingPageSeeNothingOfEachOther) {
  HWND page = Open(100);
  ASSERT_NE(page, nullptr);
  const PageContext* context = GetPageContext(page);
  HANDLE printer = GetPageHPrinter(context);
  StoreCustomPaper(printer, u"Postcard", 100000, 150000);
  ASSERT_FALSE(HasFatalFailure());
  const LONG envelope = FormCode(printer, u"Envelope DL");
  ASSERT_NE(envelope, 0);

  // The page: a landscape sheet with its paper lists, the Auto Paper
  // Settings dialog open over it.
  Settings(page).nOrientation = DMORIENT_LANDSCAPE;
  ASSERT_TRUE(InitPagePaperLists(context));
  AutoTrayMediaBinding() = 1;
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  const PageWork* work = GetPageWork(context);
  const FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
  ASSERT_GE(numbers.nBindingEdge, 0);
  ASSERT_EQ(std::u16string(ModuleFeatureRecords()[numbers.nBindingEdge].szFeature), u"BindingEdge_PRN_Landscape");
  // The work area is packed: its list pointers are read byte for byte.
  const auto list = [work](size_t offset) {
    const void* pointer = nullptr;
    std::memcpy(&pointer, reinterpret_cast<const BYTE*>(work) + offset, sizeof pointer);
    return pointer;
  };
  ASSERT_EQ(ModuleFeatureRecords()[numbers.nPaperSize].pChoices, list(offsetof(PageWork, pInPaperList)));
  ASSERT_EQ(ModuleFeatureRecords()[numbers.nOutPaperSize].pChoices, list(offsetof(PageWork, pOutPaperList)));
  const std::vector<FeatureRecord> page_rows = ModuleRows();
  const auto page_record = std::make_unique<OEMDEV>(Settings(page));

  // The records: portrait sheets, the printer in their handle slot.
  const LONG punch_on = Value(u"HolePunch", "HolePunchON"), ohp = Value(u"MediaType", "OHP");
  const LONG plain = Value(u"MediaType", "Plain");
  ASSERT_GT(punch_on, 0);
  ASSERT_GT(ohp, 0);
  struct Case {
    const char* what;
    std::unique_ptr<OEMDEV> record;
    DevOption options;
    std::unique_ptr<OEMDEV> resolved = nullptr;
    LONG changed = 0;
  };
  std::vector<Case> cases;
  const auto add = [&](const char* what, const std::function<void(OEMDEV&)>& set) {
    Case c{what, std::make_unique<OEMDEV>(ModuleDefaults().oemdev), Options(page)};
    c.record->hPrinter = reinterpret_cast<ULONGLONG>(printer);
    c.options.UseServerForm = 1;
    set(*c.record);
    cases.push_back(std::move(c));
  };
  add("punched, custom paper 512", [&](OEMDEV& r) { r.bPunch = BYTE(punch_on), r.nPaperSize = kCustomPaperFirst; });
  add("punched, envelope DL", [&](OEMDEV& r) { r.bPunch = BYTE(punch_on), r.nPaperSize = SHORT(envelope); });
  add("punched, A4", [&](OEMDEV& r) { r.bPunch = BYTE(punch_on), r.nPaperSize = SHORT(Value(u"PaperSize", "A4")); });
  add("two-sided, transparencies in tray 2", [&](OEMDEV& r) {
    r.nDuplex = 2;
    r.nDefaultSource = 258;  // tray 2: the second tray record after the automatic tray's
    r.PTInfoEach[1].nPaperType2 = SHORT(ohp);
    r.PTInfoAuto.nPaperType2 = SHORT(plain);
  });
  // Each alone first: what it resolves to.
  for (Case& c : cases) {
    c.resolved = std::make_unique<OEMDEV>(*c.record);
    c.changed = ResolveRecordConstraints(c.resolved.get(), &c.options);
  }
  EXPECT_EQ(cases[0].resolved->bPunch, 0) << cases[0].what;
  EXPECT_EQ(cases[1].resolved->bPunch, 0) << cases[1].what;
  EXPECT_EQ(cases[2].changed, 0) << cases[2].what;
  EXPECT_EQ(cases[3].resolved->nDuplex, 1) << cases[3].what;
  EXPECT_EQ(ChangedRows(page_rows), "") << "the module's rows after the records alone";
  EXPECT_EQ(std::memcmp(page_record.get(), &Settings(page), sizeof(OEMDEV)), 0) << "the page's record";

  constexpr int kThreads = 4, kRounds = 60;
  std::atomic<int> running{kThreads}, wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        const Case& c = cases[size_t(round + t) % cases.size()];
        OEMDEV record = *c.record;
        DevOption options = c.options;
        if (ResolveRecordConstraints(&record, &options) != c.changed ||
            std::memcmp(&record, c.resolved.get(), sizeof(OEMDEV)) != 0)
          ++wrong;
      }
      --running;
    });
  int refreshes = 0;
  std::string page_saw;
  while (running.load() > 0 || refreshes == 0) {
    ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
    ++refreshes;
    if (const std::string rows = ChangedRows(page_rows); !rows.empty() && page_saw.empty())
      page_saw = "refresh " + std::to_string(refreshes) + ": " + rows;
  }
  for (std::thread& thread : threads) thread.join();
  AutoTrayMediaBinding() = 0;
  EXPECT_EQ(wrong.load(), 0) << "records resolved beside the page differ from the same records alone";
  EXPECT_EQ(page_saw, "") << "the page's rows after its refresh";
  EXPECT_EQ(ChangedRows(page_rows), "") << "the module's rows once the threads are done";
  for (const FeatureDescription* row = FeatureDescriptions(); row->szFeature[0] != 0; ++row) {
    if (row->nControl == kBindingEdgeControl) {
      EXPECT_STREQ(row->szFeature, "BindingEdge_PRN_Landscape") << "the binding-edge row's description";
    }
  }
  EXPECT_EQ(std::memcmp(page_record.get(), &Settings(page), sizeof(OEMDEV)), 0) << "the page's record";
  FreePagePaperLists(page);
}

TEST_F(ConstraintDialogs, ConfigurePageJudgesADeviceOptionByItsFeatureIndex) {
  HWND page = Open(102, SHEET_MODE_DEVICE);
  ASSERT_NE(page, nullptr);
  const LONG trays = FindDeviceOption(ModuleDeviceOptionList(), "DevTrayModule");
  const LONG finisher = FindDeviceOption(ModuleDeviceOptionList(), "DevFinisher");
  ASSERT_GE(trays, 0);
  ASSERT_GE(finisher, 0);
  ASSERT_TRUE(SelectDeviceOptionValue(&Options(page), "DevTrayModule", "DevTray_1"));
  ASSERT_TRUE(SelectDeviceOptionValue(&Options(page), "DevFinisher", "DevFinisher_Office"));
  HWND list = GetDlgItem(page, 1078);
  ASSERT_TRUE(plat::ui::SelectListIndex(list, int(finisher)));
  EXPECT_EQ(LastResult(), kConstraintDone);
  const OptionEntry* booklet = OptionAt(finisher)->pValues + 2;
  EXPECT_EQ(booklet->head.nMark, 1);

  HWND combo = GetDlgItem(page, 1081);
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::SelectComboIndex(combo, 2));
  EXPECT_EQ(LastResult(), kConstraintRefused);
  EXPECT_EQ(Box(0), u"These settings cannot be combined:\r\nThe booklet finisher needs the four-tray module.");
  EXPECT_EQ(Options(page).Option[finisher], 1u);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);

  // With four trays the booklet finisher may be chosen.
  ASSERT_TRUE(SelectDeviceOptionValue(&Options(page), "DevTrayModule", "DevTray_4"));
  ASSERT_TRUE(plat::ui::SelectComboIndex(combo, 2));
  EXPECT_EQ(LastResult(), kConstraintDone);
  EXPECT_EQ(booklet->head.nMark, 0);
  EXPECT_EQ(Options(page).Option[finisher], 2u);
}

TEST_F(ConstraintDialogs, SettingsPageOnAConnectionBeforeNt6AsksOnceBeforeEmfSpooling) {
  plat::ui::SetOsVersion(5, 1, 2600);
  HWND page = Open(107, SHEET_MODE_DEVICE);
  ASSERT_NE(page, nullptr);
  const std::u16string key = u"System\\CurrentControlSet\\Control\\Print\\Printers\\" + sheet_->printer_name();
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str()), LONG(ERROR_SUCCESS));
  ASSERT_TRUE(SelectDeviceOptionValue(&Options(page), "DevUserAuthentication", "DevUserAuthentic_Engin"));
  Options(page).EMFSpool = 0;
  Settings(page).bOverlay = 1;
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);

  plat::ui::AnswerMessageBox(IDNO);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 2266)));
  EXPECT_EQ(LastResult(), kConstraintDeclined);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(Box(0),
            u"The following settings will be changed:\r\nWith EMF spooling on a printer connection:\r\n"
            u"Overlays will be turned off.\r\nUser authentication at the device will be turned off.");
  EXPECT_NE(plat::ui::MessageBoxes()[0].style & MB_ICONQUESTION, 0u);
  // The device options changed before the question and stay so; the
  // spooling word goes back as the page restores it.
  EXPECT_STREQ(SelectedOptionKeyword(&Options(page), ModuleDeviceOptionList(), "DevUserAuthentication"),
               "DevUserAuthentic_Dis");
  EXPECT_STREQ(SelectedOptionKeyword(&Options(page), ModuleDeviceOptionList(), "DevAccountTrack"),
               "DevAccountTrack_Dis");
  EXPECT_EQ(Options(page).EMFSpool, 0);
  EXPECT_EQ(IsDlgButtonChecked(page, 2266), 0u);
  EXPECT_EQ(Settings(page).bOverlay, 1);

  // Nothing to ask now: spooling goes on silently, the overlay stays.
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 2266)));
  EXPECT_EQ(LastResult(), kConstraintDone);
  EXPECT_EQ(Options(page).EMFSpool, 1);
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
}

TEST_F(ConstraintDialogs, SettingsPageOnAConnectionBeforeNt6TurnsTheOverlayOffOnYes) {
  plat::ui::SetOsVersion(5, 1, 2600);
  HWND page = Open(107, SHEET_MODE_DEVICE);
  ASSERT_NE(page, nullptr);
  const std::u16string key = u"System\\CurrentControlSet\\Control\\Print\\Printers\\" + sheet_->printer_name();
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str()), LONG(ERROR_SUCCESS));
  ASSERT_TRUE(SelectDeviceOptionValue(&Options(page), "DevAccountTrack", "DevAccountTrack_Ena"));
  Options(page).EMFSpool = 0;
  Settings(page).bOverlay = 1;
  plat::ui::AnswerMessageBox(IDYES);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 2266)));
  EXPECT_EQ(LastResult(), kConstraintDone);
  EXPECT_NE(Box(0).find(u"Account tracking will be turned off."), std::u16string::npos);
  EXPECT_EQ(Options(page).EMFSpool, 1);
  EXPECT_EQ(Settings(page).bOverlay, 0);
}

TEST_F(ConstraintDialogs, PaperSettingDialogJudgesWithTheMediaItRemembered) {
  // The Paper Setting dialog: its tray list and the media and tray combos.
  vxtest::TemplateBuilder t;
  t.Item(vxtest::TemplateBuilder::kListBox, 1848, 0, u"", 4, 4, 100, 40)
      .Item(vxtest::TemplateBuilder::kComboBox, 1003, CBS_DROPDOWNLIST, u"", 4, 50, 100, 60)
      .Item(vxtest::TemplateBuilder::kComboBox, 1006, CBS_DROPDOWNLIST, u"", 4, 70, 100, 60);
  plat::ui::RegisterTemplate(Module().hDialogResources, 130, t.Bytes());
  HWND dialog = Open(130);
  ASSERT_NE(dialog, nullptr);
  const SHORT transparency = SHORT(Value(u"MediaType", "OHP"));
  FeatureRecord* media_row = RowOf(130, 1003);
  ASSERT_NE(media_row, nullptr);
  struct Case {
    SHORT remembered_tray;
    SHORT duplex_after;
  };
  // The dialog has put another tray in place: the rules see the media type it
  // remembered (transparencies), and duplex turns off; with the tray as it
  // was, they see the current plain paper.
  for (const Case& c : {Case{7, 1}, Case{257, 2}}) {
    SCOPED_TRACE(c.remembered_tray);
    RememberedPaperSetting() = {c.remembered_tray, transparency};
    Settings(dialog).nDefaultSource = 257;
    DoConstraints(1, dialog, nullptr, 0, -1);  // the media row follows the tray
    WriteFeatureValue(*media_row, 0);
    Settings(dialog).nDuplex = 2;
    EXPECT_EQ(DoConstraints(0, dialog, nullptr, 1003, -1), kConstraintDone);
    EXPECT_EQ(Settings(dialog).nDuplex, c.duplex_after);
    EXPECT_EQ(ReadFeatureValue(*media_row), 0);  // the remembered media type was lent for the rules only
  }
  RememberedPaperSetting() = {};
}

// ---- The rows of the dialogs that carry their controls ------------------------------
// Each row's control lives in its dialog's template and the engine finds the
// row when that control changes there; where the row has choices, a refusal
// rule of the test's own for one choice refuses it when the dialog writes it,
// and where it has a stop icon, a rule of the test's own shows that icon.
struct ShownRow {
  int dialog;
  int control;
  const char16_t* feature;
  const char16_t* option;  // of a radio row, else null
  const char* refused;     // the choice a rule refuses, or null
  int anchor = 0;          // the row's stop icon, or 0
};

const ShownRow kShownRows[] = {
    {2171, 2174, u"AuthenticationSVSetting", nullptr, nullptr},
    {2171, 2177, u"Verify", nullptr, nullptr},
    {2171, 2029, u"DepartmentPassword", nullptr, nullptr},
    {2178, 2180, u"ServerSetting", nullptr, "Server02"},
    {2178, 2182, u"TreeDomainName", nullptr, nullptr},
    {2178, 2184, u"ExpenseCode", nullptr, nullptr},
    {2178, 2186, u"ExpenseCodePassword", nullptr, nullptr},
    {111, 1351, u"WM_Color", nullptr, "WM_Red"},
    {104, 2338, u"HF_Numbering", nullptr, nullptr},
    {193, 1706, u"HF_Type", nullptr, "Type_WM"},
    {193, 1708, u"HF_PagetoPrint", nullptr, "1stPageOnly"},
    {193, 1039, u"HF_Color", nullptr, "NumberingColor_Red"},
    {121, 1496, u"TrueTypeFont", nullptr, nullptr},
    {121, 1283, u"PrinterFont", nullptr, nullptr},
    {161, 1866, u"UserAuthentication", nullptr, "UserAuthenticationON"},
    {161, 1867, u"UserAuthenticationSetting", nullptr, nullptr},
    {161, 1229, u"AccountTrack", nullptr, "AccountTrackON"},
    {161, 1220, u"AccountTrackSetting", nullptr, nullptr},
    {154, 1851, u"AutoAcquisition", nullptr, nullptr},
    {154, 1852, u"DestCustomize", u"DestPrinterPort", nullptr},
    {154, 1855, u"DestCustomize", u"DestPrinterName", nullptr},
    {154, 1857, u"DestPrinterName_op", nullptr, nullptr},
    {168, 1904, u"EditEasy_Sharing", nullptr, nullptr, 1927},
    {168, 1911, u"EditEasy_Import", nullptr, nullptr, 1929},
    {167, 1904, u"SaveEasy_Sharing", nullptr, nullptr, 1995},
    {2322, 2325, u"TABImageShiftValue", nullptr, nullptr},
};

std::string Narrow16(const char16_t* text) { return dproctest::Narrow(text); }

// A prohibition of the refused choice, and a stop icon of an anchored row,
// each holding while the page is portrait.
std::string RowRules(bool stop) {
  std::string rules;
  for (const ShownRow& c : kShownRows) {
    if (stop ? c.anchor == 0 : c.refused == nullptr) continue;
    const std::string f = Narrow16(c.feature), option = stop ? "" : c.refused;
    rules += std::string(stop ? "rule 1022" : "rule 1023") + "\n  target \"" + f + "\" \"" + option +
             "\"\n  result \"" + f + "\" \"" + option +
             "\"\n  condition \"Orientation\" \"Portrait\" 1005\n  tokens 0 end\n  action " +
             (stop ? "1031 3" : "1030 2") + "\n\n";
  }
  return rules;
}

class ShownRows : public ConstraintDialogs {
 protected:
  ShownRows() {
    rules_ = vxtest::SampleRulesSource(
        {{vxtest::kProhibitions, RowRules(false)}, {vxtest::kAutomaticChanges, RowRules(true)}});
  }
  // The value as the dialog writes it: the engine writes nothing into a
  // field of width code 10 (the watermark colour), its dialog does.
  static void Put(const FeatureRecord& row, LONG value) {
    if (row.nWidth == 10) std::memcpy(row.pValue, &value, sizeof value);
    else WriteFeatureValue(row, value);
  }
};

TEST_F(ShownRows, EachRowIsFoundByItsControlInItsDialog) {
  for (const ShownRow& c : kShownRows) {
    SCOPED_TRACE(Narrow16(c.feature) + " in " + std::to_string(c.dialog));
    const LONG index = FindFeatureRow(ModuleFeatureRecords(), c.feature, c.option, nullptr);
    ASSERT_GE(index, 0);
    FeatureRecord& row = ModuleFeatureRecords()[index];
    EXPECT_EQ(row.nControl, c.control);
    EXPECT_TRUE(ShownOn(row, c.dialog));
    HWND page = Open(c.dialog);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(GetDlgItem(page, c.control), nullptr) << "the template lacks the control";
    // The engine takes the first row of the control in the dialog; the
    // numbering switch of the stamp page is the "Numbering" row's control too.
    const FeatureRecord* found = RowOf(c.dialog, c.control);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::u16string(found->szFeature), c.control == 2338 ? u"Numbering" : c.feature);
    EXPECT_EQ(row.nAnchor, c.anchor);
    Settings(page).nOrientation = DMORIENT_PORTRAIT;
    ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
    if (c.anchor != 0) {
      ASSERT_NE(GetDlgItem(page, c.anchor), nullptr) << "the template lacks the stop icon";
      ASSERT_NE(Icon(c.anchor), nullptr);
      EXPECT_TRUE(Icon(c.anchor)->bShown);
      EXPECT_EQ(std::u16string(Icon(c.anchor)->szText),
                u"This setting is limited by other settings: \n\r\nTransparencies are printed on one side.");
      Settings(page).nOrientation = DMORIENT_LANDSCAPE;
      ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
      EXPECT_FALSE(Icon(c.anchor)->bShown);
    }
    if (c.refused == nullptr) continue;
    const LONG old = ReadFeatureValue(row);
    const LONG refused = Value(c.feature, c.refused);
    ASSERT_NE(refused, -1);
    ASSERT_NE(old, refused);
    Put(row, refused);
    const size_t boxes = plat::ui::MessageBoxes().size();
    plat::ui::AnswerMessageBox(IDOK);
    EXPECT_EQ(DoConstraints(0, page, nullptr, WORD(c.control), -1), kConstraintRefused);
    EXPECT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
    Put(row, old);
  }
}

}  // namespace
