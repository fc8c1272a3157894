// The constraint engine on a page of a headless property sheet: a few
// feature rows bound to the page's record by name, rules compiled from
// source, and message tables with known texts. The page procedure follows
// the calling contract: it writes the value, calls DoConstraints and
// restores on 100 and 101.
#include <cstring>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <vx/device_model.h>
#include <vx/option_entry.h>

#include "option_choices.h"

#include <dproc/constraint_engine.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <vx/page_context.h>

#include "constraint_source.h"
#include "page_test_support.h"
#include "sheet_state_fixture.h"
#include "template_builder.h"

namespace {

using namespace vx;
using namespace vx::dproc;
using vxtest::TemplateBuilder;

constexpr int kPage = 100;  // a dialog with a hint entry
// kOffsetLabel and kStop have no feature row of their own. They hang on the JobOffset row as its
// label and its anchor, so they change state together with that row.
constexpr int kCollate = 1100, kNup = 1101, kCopies = 1102, kOffset = 1103, kOffsetLabel = 1104, kStop = 1115;

using dproctest::Choice;

// The second number of an action picks a text from the tables SetUp fills: 1029 2 is "Job offset
// turns off", 1030 2 is "No 4-up with collation", 1031 3 and 1031 4 are tooltip texts. The numbers
// of 1032 go into the hint entry as they are. The first two rules both give 1029 2, which the test
// of repeated messages needs. Every rule has CollateON as a condition, so switching collation off
// releases them all.
const char kRules[] = R"(vpd constraints
rule 1022
  target "JobOffset" "JobOffsetON"
  result "JobOffset" "JobOffsetOFF"
  condition "Collate" "CollateON" 1005
  condition "JobOffset" "JobOffsetON" 1005
  tokens 0 1 and end
  action 1029 2
  action 1028 0
  action 1031 3
rule 1022
  target "JobOffset" "JobOffsetON"
  result "JobOffset" "JobOffsetOFF"
  condition "Collate" "CollateON" 1005
  condition "JobOffset" "JobOffsetON" 1005
  tokens 0 1 and end
  action 1029 2
rule 1023
  target "Nup_op" "Nup4"
  result "Nup_op" "Nup4"
  condition "Collate" "CollateON" 1005
  tokens 0 end
  action 1030 2
  action 1031 4
rule 1024
  target "Collate" ""
  result "Collate" ""
  condition "Collate" "CollateON" 1005
  tokens 0 end
  action 1032 7
  action 1032 8
)";

// The engine works on module-wide state, so the fixture owns the rows, choices and model and lends
// the module pointers to them until TearDown. A test makes its sheet, calls Open, writes the
// record and then calls DoConstraints.
class ConstraintEngine : public pagetest::UiTest {
 protected:
  // The rows must exist before the rules are loaded, because LoadRules builds the rule index
  // against rows_.
  void SetUp() override {
    UiTest::SetUp();
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    ASSERT_NE(templates_, nullptr);
    std::memset(&model_, 0, sizeof model_);
    ModuleDeviceModel() = &model_;
    BuildRows();
    LoadRules();
    // In the two message box tables entry 0 is the caption, entry 1 the lead-in line, and the
    // messages start at 2. The tooltip table has its lead-in at 1 as well; its empty entries keep
    // the texts at the numbers 3 and 4 that the rules name.
    for (auto [table, texts] : std::vector<std::pair<MessageTableId, std::vector<std::u16string>>>{
             {kCstMessageStr, {u"Not allowed", u"This cannot be chosen:", u"No 4-up with collation"}},
             {kChgMessageStr, {u"Changes", u"Further settings change:", u"Job offset turns off"}},
             {kToolChipStr, {u"", u"Set by another option:", u"", u"Collation\\nturns offset off", u"Not with collation"}}})
      FillTable(table, texts);
    AllocateHintBlocks();
    TemplateBuilder t;
    t.Item(TemplateBuilder::kButton, kCollate, BS_AUTOCHECKBOX, u"Collate", 4, 4)
        .Item(TemplateBuilder::kComboBox, kNup, CBS_DROPDOWNLIST, u"", 4, 20, 60, 60)
        .Item(TemplateBuilder::kEdit, kCopies, ES_NUMBER, u"", 4, 36)
        .Item(TemplateBuilder::kButton, kOffset, BS_AUTOCHECKBOX, u"Offset", 4, 52)
        .Item(TemplateBuilder::kStatic, kOffsetLabel, 0, u"Offset label", 70, 52)
        .Item(TemplateBuilder::kButton, kStop, BS_OWNERDRAW, u"", 140, 52, 10, 10);
    // Registered under the handle and number that Open passes to OpenPage; the two must stay the
    // same.
    plat::ui::RegisterTemplate(templates_, kPage, t.Bytes());
  }
  // Module state outlives the test object, so the pointers to rows_ and model_ are set to null
  // before those members are destroyed. The rule index is freed before the rules and rows it was
  // built from.
  void TearDown() override {
    ClearOptionTooltips();
    FreeHintBlocks();
    // The loop variable is a reference so that the null lands in the module's own array; a copy
    // would leave freed handles there for the next test.
    for (HGLOBAL& table : Module().messageTables) {
      if (table != nullptr) GlobalFree(table);
      table = nullptr;
    }
    FreeRuleFeatureIndex();
    FreeConstraintRules(&ModuleConstraints());
    ModuleFeatureRecords() = nullptr;
    ResetFeatureRowNumbers();
    ModuleDeviceModel() = nullptr;
    // The icon table is shared by all tests and ends at control 0. A shown flag or tooltip window
    // left over would carry into the next test.
    for (StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e) e->bShown = 0, e->hwndTip = nullptr;
    // TearDown also runs after SetUp has stopped at its failed ASSERT, and then the handle is
    // still null.
    if (templates_ != nullptr) FreeLibrary(templates_);
    UiTest::TearDown();
  }

  void BuildRows() {
    offset_ = {Choice("JobOffsetOFF", 0), Choice("JobOffsetON", 1), OptionEntry{}};
    collate_ = {Choice("CollateOFF", 0), Choice("CollateON", 1), OptionEntry{}};
    nup_ = {Choice("Nup1", 1), Choice("Nup2", 2), Choice("Nup4", 4), OptionEntry{}};
    // Four rows are used. The fifth stays zeroed as the end of the table, since the module and the
    // index builder get only a pointer and no count.
    rows_.assign(5, FeatureRecord{});
    Row(0, u"Collate", kCollate, kFeatureCheck, collate_.data());
    Row(1, u"Nup_op", kNup, kFeatureCombo, nup_.data());
    Row(2, u"Copies", kCopies, kFeatureEdit, nullptr);
    Row(3, u"JobOffset", kOffset, kFeatureCheck, offset_.data());
    rows_[3].nAnchor = kStop;
    rows_[3].nLabels[0] = kOffsetLabel;
    // The module keeps the bare address of the vector's data, so rows_ must not grow or be
    // reassigned after this.
    ModuleFeatureRecords() = rows_.data();
  }
  // pValue is left null on purpose: the binding to the page's record is made by name inside
  // DoConstraints. The name is cut one unit short of its array, so the zero of the fresh record
  // still ends it.
  void Row(int n, const char16_t* name, LONG control, LONG kind, const void* choices) {
    FeatureRecord& r = rows_[n];
    std::u16string(name).copy(r.szFeature, kFeatureNameUnits - 1);
    r.nControl = control;
    r.nDialogs[0] = kPage;
    r.nKind = kind;
    r.nPending = -1;
    r.pChoices = choices;
  }
  // Replaces whatever rules are loaded, so a test can call it again after SetUp with its own
  // source. A failed ASSERT in here leaves only this function; the caller carries on.
  void LoadRules(const std::string& text = kRules) {
    FreeRuleFeatureIndex();
    FreeConstraintRules(&ModuleConstraints());
    vpdc::ConstraintSource source;
    std::string error;
    ASSERT_TRUE(vpdc::ParseConstraintSource(text, &source, &error)) << error;
    ASSERT_TRUE(vpdc::WriteConstraintBinary(source, &bytes_, &error)) << error;
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes_.data(), DWORD(bytes_.size()));
    LoadConstraintRules(file, &ModuleConstraints());
    // The rules are used long after this close, so the set must not depend on the file object.
    VpdClose(file);
    ASSERT_TRUE(BuildRuleFeatureIndex(ModuleConstraints().pRules, ModuleConstraints().nRules, rows_.data(), nullptr));
  }
  // A table is one block of fixed slots: text i starts at i * kMessageEntryUnits. copy writes no
  // terminator, so the end of each text relies on a new table being zeroed.
  static void FillTable(MessageTableId id, const std::vector<std::u16string>& texts) {
    HGLOBAL& table = Module().messageTables[id];
    table = AllocateMessageTable();
    auto* entries = static_cast<WCHAR*>(GlobalLock(table));
    for (size_t i = 0; i < texts.size(); ++i) texts[i].copy(entries + i * kMessageEntryUnits, kMessageEntryUnits - 1);
    GlobalUnlock(table);
  }

  // Gives the page the window id that the rows carry in nDialogs, and fills the combo box. All
  // items have the same string; what tells them apart is the OptionEntry pointer in the item data.
  HWND Open(vxtest::SheetStateFixture& sheet) {
    HWND page = sheet.OpenPage(templates_, kPage);
    if (page == nullptr) return nullptr;
    SetWindowLongPtrW(page, GWLP_ID, kPage);
    HWND nup = GetDlgItem(page, kNup);
    for (OptionEntry& e : nup_) {
      // The list ends at the entry with an empty keyword, which must not become an item.
      if (e.head.szKeyword[0] == 0) break;
      const LRESULT i = SendMessageW(nup, CB_ADDSTRING, 0, LPARAM(u"item"));
      SendMessageW(nup, CB_SETITEMDATA, WPARAM(i), LPARAM(&e));
    }
    // The icon's place has to be stored while the control still has its template size, because a
    // refresh shrinks a hidden icon to zero width.
    StoreStopIconRect(page, StopIconTable());
    return page;
  }
  // Returns a reference into the page's own record, so an assignment through it is the "writes the
  // value" step that a page procedure takes before DoConstraints.
  static OEMDEV& Settings(HWND page) { return *GetPageSettings(GetPageContext(page)); }
  // Returns null when no entry has this dialog number; the table ends at dialog 0.
  static const HintEntry* Hint(int dialog) {
    for (const HintEntry* e = HintTable(); e->nDialogId != 0; ++e)
      if (e->nDialogId == dialog) return e;
    return nullptr;
  }
  static const StopIconEntry* Icon(int control) {
    for (const StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e)
      if (e->nCtrlId == control) return e;
    return nullptr;
  }

  HMODULE templates_ = nullptr;
  DeviceModel model_;
  std::vector<OptionEntry> offset_, collate_, nup_;
  std::vector<FeatureRecord> rows_;
  std::vector<uint8_t> bytes_;
};

// Without these options the fixture opens a device settings sheet, on which the rules leave
// document features alone.
vxtest::SheetStateFixture::Options DocumentSheet() {
  vxtest::SheetStateFixture::Options options;
  options.mode = SHEET_MODE_DOCUMENT;
  return options;
}

// A refresh is control 0 with feature index -1: no control is named as changed, so the rules are
// applied without a question or a warning.
TEST_F(ConstraintEngine, RefreshAppliesSilentlyAndShowsTheState) {
  vxtest::SheetStateFixture sheet(DocumentSheet());
  ASSERT_TRUE(sheet.ok());
  HWND page = Open(sheet);
  ASSERT_NE(page, nullptr);
  Settings(page).bCollate = 1;
  Settings(page).bJobOffset = 1;
  // Writing the record does not move the control. The box is checked by hand so that the later
  // check proves DoConstraints cleared it.
  CheckDlgButton(page, kOffset, 1);

  EXPECT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
  EXPECT_EQ(Settings(page).bJobOffset, 0);
  EXPECT_EQ(IsDlgButtonChecked(page, kOffset), 0u);
  // Disabled with its label; its stop icon at its place with the lead-in and
  // the message on two lines.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kOffset)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kOffsetLabel)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kCollate)));
  ASSERT_NE(Icon(kStop), nullptr);
  EXPECT_TRUE(Icon(kStop)->bShown);
  // The backslash and n inside the message are two plain characters and stay so in szText; only
  // the break after the lead-in is a real line end.
  EXPECT_EQ(std::u16string(Icon(kStop)->szText), u"Set by another option:\r\nCollation\\nturns offset off");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kStop)));
  // 4-up is marked, with its tooltip.
  EXPECT_EQ(nup_[2].head.nMark, 1);
  EXPECT_EQ(nup_[1].head.nMark, 0);
  // The tooltip is found by control and option value, so 4 is the value of Nup4 and not its
  // position 2 in the list.
  const OptionTooltip* tip = FindOptionTooltip(kNup, 4);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(std::u16string(tip->szText), u"Not with collation");
  // The hint numbers of the page's dialog.
  const HintEntry* hint = Hint(kPage);
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->bFilled);
  // One rule gives both 1032 actions, and both numbers are kept in the order of the source. ASSERT
  // is used because the numbers are read next.
  ASSERT_EQ(hint->nCount, 2);
  const auto* numbers = static_cast<const LONG*>(GlobalLock(hint->hMessages));
  EXPECT_EQ(numbers[0], 7);
  EXPECT_EQ(numbers[1], 8);
  GlobalUnlock(hint->hMessages);

  // Collation off: everything back.
  Settings(page).bCollate = 0;
  // No rule holds any more, so controls, marks, icon and hint must all return to their free state.
  // The job offset value is not looked at here.
  EXPECT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kOffset)));
  EXPECT_FALSE(Icon(kStop)->bShown);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kStop)));
  RECT rect{};
  GetWindowRect(GetDlgItem(page, kStop), &rect);
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(nup_[2].head.nMark, 0);
  EXPECT_FALSE(Hint(kPage)->bFilled);
}

// The first call, a refresh, puts the mark on 4-up. Only the second one names kNup as the changed
// control, and that makes the marked value a refusal instead of a silent change.
TEST_F(ConstraintEngine, ChoosingAMarkedOptionIsRefusedWithOneWarning) {
  vxtest::SheetStateFixture sheet(DocumentSheet());
  ASSERT_TRUE(sheet.ok());
  HWND page = Open(sheet);
  ASSERT_NE(page, nullptr);
  Settings(page).bCollate = 1;
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);

  Settings(page).nNup = 4;
  // The answer has to be queued before the call, because the box opens and closes inside
  // DoConstraints.
  plat::ui::AnswerMessageBox(IDOK);
  EXPECT_EQ(DoConstraints(0, page, nullptr, kNup, -1), kConstraintRefused);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const plat::ui::MessageBoxCall& box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.caption, u"Not allowed");
  EXPECT_EQ(box.text, u"This cannot be chosen:\r\nNo 4-up with collation");
  EXPECT_NE(box.style & MB_ICONWARNING, 0u);
  // The caller restores; the mark stays for the next call.
  Settings(page).nNup = 1;
  EXPECT_EQ(DoConstraints(0, page, nullptr, kNup, -1), kConstraintDone);
  EXPECT_EQ(nup_[2].head.nMark, 1);
  Settings(page).nNup = 2;
  EXPECT_EQ(DoConstraints(0, page, nullptr, kNup, -1), kConstraintDone);
  // The list of boxes keeps growing over the test, so a count still at 1 shows that neither the
  // restored value nor the unmarked 2-up raised another warning.
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
}

TEST_F(ConstraintEngine, AChangeWithAutomaticChangesAsksOnce) {
  vxtest::SheetStateFixture sheet(DocumentSheet());
  ASSERT_TRUE(sheet.ok());
  HWND page = Open(sheet);
  ASSERT_NE(page, nullptr);
  // This option turns the question on; with 0 the same change goes through silently, as the next
  // test shows.
  GetPageDevOption(GetPageContext(page))->DisplayConstMsg = 1;
  Settings(page).bJobOffset = 1;
  CheckDlgButton(page, kOffset, 1);
  ASSERT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);

  // No: the change is declined and nothing changes.
  Settings(page).bCollate = 1;
  plat::ui::AnswerMessageBox(IDNO);
  EXPECT_EQ(DoConstraints(0, page, nullptr, kCollate, -1), kConstraintDeclined);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  // Two rules give message 2; it is named once.
  EXPECT_EQ(plat::ui::MessageBoxes()[0].text, u"Further settings change:\r\nJob offset turns off");
  EXPECT_EQ(plat::ui::MessageBoxes()[0].caption, u"Changes");
  EXPECT_EQ(plat::ui::MessageBoxes()[0].style & (MB_ICONQUESTION | MB_YESNO), UINT(MB_ICONQUESTION | MB_YESNO));
  EXPECT_EQ(Settings(page).bJobOffset, 1);

  // Yes: the record and the control take the new value.
  plat::ui::AnswerMessageBox(IDYES);
  // The engine leaves restoring to its caller, and this test does not restore. bCollate is
  // therefore still 1, and this call meets the same change again, now with Yes as the answer.
  EXPECT_EQ(DoConstraints(0, page, nullptr, kCollate, -1), kConstraintDone);
  EXPECT_EQ(Settings(page).bJobOffset, 0);
  EXPECT_EQ(IsDlgButtonChecked(page, kOffset), 0u);
}

TEST_F(ConstraintEngine, WithoutChangeMessagesAChangeIsSilent) {
  vxtest::SheetStateFixture sheet(DocumentSheet());
  ASSERT_TRUE(sheet.ok());
  HWND page = Open(sheet);
  ASSERT_NE(page, nullptr);
  GetPageDevOption(GetPageContext(page))->DisplayConstMsg = 0;
  Settings(page).bJobOffset = 1;
  Settings(page).bCollate = 1;
  EXPECT_EQ(DoConstraints(0, page, nullptr, kCollate, -1), kConstraintDone);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
  EXPECT_EQ(Settings(page).bJobOffset, 0);
}

TEST_F(ConstraintEngine, OnTheDeviceSheetDocumentFeaturesAreLeftAlone) {
  vxtest::SheetStateFixture sheet;  // device settings
  ASSERT_TRUE(sheet.ok());
  HWND page = Open(sheet);
  ASSERT_NE(page, nullptr);
  // Fresh rows already hold 0 here; the loop spells out the condition under test. On a document
  // sheet the same two settings would turn the job offset off.
  for (FeatureRecord& row : rows_) row.bDeviceSetting = 0;
  Settings(page).bJobOffset = 1;
  Settings(page).bCollate = 1;
  EXPECT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  EXPECT_EQ(Settings(page).bJobOffset, 1);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kOffset)));
}

TEST_F(ConstraintEngine, WithoutPageContextOrForBindingOnlyNothingHappens) {
  vxtest::SheetStateFixture sheet(DocumentSheet());
  ASSERT_TRUE(sheet.ok());
  HWND page = Open(sheet);
  ASSERT_NE(page, nullptr);
  Settings(page).bJobOffset = 1;
  Settings(page).bCollate = 1;
  // With 1 as the first argument the rows get their pValue and nothing else happens: both settings
  // conflict, yet the job offset stays on.
  EXPECT_EQ(DoConstraints(1, page, nullptr, 0, -1), kConstraintNone);
  EXPECT_EQ(Settings(page).bJobOffset, 1);
  EXPECT_NE(rows_[3].pValue, nullptr);  // bound
  // A child control has no page context of its own, so the call ends without doing anything.
  EXPECT_EQ(DoConstraints(0, GetDlgItem(page, kCollate), nullptr, 0, -1), kConstraintNone);
}

// The return value tells whether the control ended up enabled. A row state of 1 wins over a
// request to enable, and a control without a row simply follows the request.
TEST_F(ConstraintEngine, ApplyFeatureControlStateKeepsTheRulesState) {
  vxtest::SheetStateFixture sheet(DocumentSheet());
  ASSERT_TRUE(sheet.ok());
  HWND page = Open(sheet);
  ASSERT_NE(page, nullptr);
  rows_[3].nState = 1;
  EXPECT_EQ(ApplyFeatureControlState(page, kPage, kOffset, rows_.data(), TRUE), 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kOffset)));
  rows_[3].nState = 0;
  EXPECT_EQ(ApplyFeatureControlState(page, 0, kOffset, rows_.data(), TRUE), 1);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kOffset)));
  EXPECT_EQ(ApplyFeatureControlState(page, kPage, kCopies, rows_.data(), FALSE), 0);
  EXPECT_EQ(ApplyFeatureControlState(page, kPage, kOffsetLabel, rows_.data(), TRUE), 1);  // no row
  // A dialog being made is not shown yet: its own controls' visibility counts.
  ShowWindow(page, SW_HIDE);
  // Disabled first, so that only the call below can have enabled it again. Under a hidden page
  // IsWindowVisible is false for every child, so the control's own visible flag has to decide.
  EnableWindow(GetDlgItem(page, kOffset), FALSE);
  EXPECT_EQ(ApplyFeatureControlState(page, kPage, kOffset, rows_.data(), TRUE), 1);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kOffset)));
  ShowWindow(GetDlgItem(page, kOffset), SW_HIDE);
  EXPECT_EQ(ApplyFeatureControlState(page, kPage, kOffset, rows_.data(), TRUE), 0);
}

// The rule gives 120 numbers, 2 to 121. The entry keeps the first hundred, so its last one, at
// index 99, is 2 + 99 = 101, and 102 to 121 are dropped.
TEST_F(ConstraintEngine, AHintEntryKeepsAtMostAHundredNumbers) {
  std::string rules = "vpd constraints\nrule 1024\n  target \"Collate\" \"\"\n  result \"Collate\" \"\"\n"
                      "  condition \"Collate\" \"CollateON\" 1005\n  tokens 0 end\n";
  for (int n = 2; n < 2 + 120; ++n) rules += "  action 1032 " + std::to_string(n) + "\n";
  LoadRules(rules);
  vxtest::SheetStateFixture sheet(DocumentSheet());
  ASSERT_TRUE(sheet.ok());
  HWND page = Open(sheet);
  ASSERT_NE(page, nullptr);
  Settings(page).bCollate = 1;
  EXPECT_EQ(DoConstraints(0, page, nullptr, 0, -1), kConstraintDone);
  const HintEntry* hint = Hint(kPage);
  ASSERT_EQ(hint->nCount, kHintMaxMessages);
  const auto* numbers = static_cast<const LONG*>(GlobalLock(hint->hMessages));
  EXPECT_EQ(numbers[99], 101);
  GlobalUnlock(hint->hMessages);
}

// An empty buffer takes the first text without a line break. Then 5 units of "first", 2 for the
// break and 4 of "second" make 11, and the twelfth holds the terminator.
TEST(ConstraintTexts, LinesAreJoinedAndCutToTheBuffer) {
  WCHAR buffer[12] = {};
  AppendTextLine(buffer, 12, u"first");
  AppendTextLine(buffer, 12, u"second");
  EXPECT_EQ(std::u16string(buffer), u"first\r\nseco");
  // A backslash and n become a space and a line feed, two units for two, so the text can be
  // changed in place. A lone backslash at the end stays.
  WCHAR text[] = u"a\\nb\\";
  UnescapeNewlines(text);
  EXPECT_EQ(std::u16string(text), u"a \nb\\");
}

}  // namespace
