// The stamp page on the document page fixture: the device's stamp flags and
// header/footer list read from vxdevice at every activation, the template
// 190 without the controls of template 104, the watermark fit check, Default
// and the enabling rules, and pictures of both templates.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <plat/commctrl.h>
#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/dev_header_footer.h>
#include <dproc/form_lists.h>
#include <dproc/module_answers.h>
#include <dproc/module_state.h>
#include <dproc/stamp_page.h>

#include "keep_picture.h"
#include "stamp_fixture.h"

namespace stamptest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Rows lie at odd addresses: the name is copied as bytes.
std::u16string Display(const MarkedOptionEntry& row) {
  WCHAR name[kMarkedNameChars + 1] = {};
  std::memcpy(name, &row.entry.szDisplay, sizeof row.entry.szDisplay);
  return name;
}

const MarkedOptionEntry* ComboRow(HWND combo, int index) {
  return reinterpret_cast<const MarkedOptionEntry*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(index), 0));
}

std::u16string TipOf(int control) {
  for (const StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e)
    if (e->nCtrlId == control) return e->bShown != 0 ? std::u16string(e->szText) : std::u16string();
  return {};
}

DeviceSetting Setting(const char* state, const char* name, const char* date = "Date1", const char* time = "Time1") {
  DeviceSetting s;
  s.state = state;
  s.name = name;
  s.date = date;
  s.time = time;
  return s;
}


// ---- The device's kind-5 block ---------------------------------------------------

TEST_F(StampPageTest, DeviceNamesMarkTheirRowsAndALaterReadRestoresTheDataFileNames) {
  DeviceSetting first = Setting("On", "B\xC3\xBCro Kopf", "Date3", "Time2");
  first.header = "Kopfzeile";
  first.footer = "Fu\xC3\x9Fzeile";
  first.header_flags = {true, false, false, true};
  first.footer_flags = {false, true, true, false};
  const DeviceSetting off = Setting("Off", "Zwei");
  const DeviceSetting third = Setting("On", "Drei", "Date9", "Time7");
  TakeDevHeaderFooterBlock(HeaderFooterBlock(3, {first, off, third}).data());

  const MarkedOptionEntry* table = HFE_DevSetting();
  EXPECT_EQ(Display(table[0]), u"B\u00FCro Kopf");
  EXPECT_EQ(table[0].bMark, 1);
  EXPECT_EQ(Display(table[1]), u"Device setting 2") << "an entry not in use keeps the data file's name";
  EXPECT_EQ(table[1].bMark, 0);
  EXPECT_EQ(Display(table[2]), u"Drei");
  const DevHeaderFooterRecord* records = DevHeaderFooterRecords();
  EXPECT_EQ(records[0].wDateFormat, 2);
  EXPECT_EQ(records[0].wTimeFormat, 2);
  EXPECT_EQ(std::u16string(records[0].szHeader), u"Kopfzeile");
  EXPECT_EQ(std::u16string(records[0].szFooter), u"Fu\u00DFzeile");
  EXPECT_EQ((std::array<BYTE, 4>{records[0].bHeaderUser, records[0].bHeaderDateTime, records[0].bHeaderSerial,
                                 records[0].bHeaderJob}),
            (std::array<BYTE, 4>{1, 0, 0, 1}));
  EXPECT_EQ((std::array<BYTE, 4>{records[0].bFooterUser, records[0].bFooterDateTime, records[0].bFooterSerial,
                                 records[0].bFooterJob}),
            (std::array<BYTE, 4>{0, 1, 1, 0}));
  EXPECT_EQ(records[1].bInUse, 0);
  EXPECT_EQ(records[2].wDateFormat, 0) << "an unknown date keyword";
  EXPECT_EQ(records[2].wTimeFormat, 0) << "an unknown time keyword: no time";
  EXPECT_FALSE(DevHeaderFooterState().bListEmpty);

  TakeDevHeaderFooterBlock(HeaderFooterBlock(2, {first, off}).data());
  EXPECT_EQ(Display(table[2]), u"Device setting 3");
  EXPECT_EQ(table[2].bMark, 0);
}

TEST_F(StampPageTest, ADamagedBlockReadsWithinItsFields) {
  DeviceSetting long_texts = Setting("On", std::string(326, 'A').c_str());
  long_texts.header = std::string(160, 'B');
  long_texts.footer = "ok\xC3(\xFF";
  std::vector<DeviceSetting> all(20, long_texts);
  const struct {
    SHORT count;
    bool empty;
    int rows_named;
  } cases[] = {{32767, false, 20}, {-1, true, 0}, {0, true, 0}, {20, false, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<BYTE> block = HeaderFooterBlock(c.count, all);
    // The state text of the last entry runs to the next field without a terminator.
    std::memset(block.data() + 4 + 19 * 1000 + 3, 'x', 31);
    TakeDevHeaderFooterBlock(block.data());
    EXPECT_EQ(DevHeaderFooterState().bListEmpty != FALSE, c.empty);
    int named = 0;
    for (int i = 0; i < kDevHeaderFooterEntries; ++i) named += HFE_DevSetting()[i].bMark;
    EXPECT_EQ(named, c.rows_named == 20 ? 20 : 0);
    if (c.rows_named == 0) continue;
    const DevHeaderFooterRecord& record = DevHeaderFooterRecords()[0];
    EXPECT_EQ(std::u16string(record.szName), std::u16string(31, u'A'));
    EXPECT_EQ(std::u16string(record.szHeader), std::u16string(127, u'B'));
    EXPECT_EQ(std::u16string(record.szFooter), u"ok\uFFFD(\uFFFD");
    EXPECT_EQ(Display(HFE_DevSetting()[0]), std::u16string(31, u'A'));
    EXPECT_EQ(HFE_DevSetting()[20].entry.head.szKeyword[0], 0) << "the end row stays";
  }
}

// ---- The device's stamps on template 104 -------------------------------------------

TEST_F(StampPageTest, TheDevicesFlagsAndListShowOnEveryActivation) {
  StartDevice(StampFlagsBlock("On", "Off", 0, 1),
              HeaderFooterBlock(3, {Setting("On", "Erste"), Setting("Off", "Zweite"), Setting("On", "Dritte")}));
  ASSERT_TRUE(OpenStamp(104, TypedDeviceAddress));
  const BuiltInState& state = BuiltInConstraintState();
  EXPECT_EQ(state.bDevCopyProtect, 1);
  EXPECT_EQ(state.bDevDateTime, 1);
  EXPECT_EQ(state.bDevHeaderFooter, 0);
  EXPECT_EQ(state.bDevPageNumber, 0);
  EXPECT_TRUE(DevHeaderFooterState().bListRead);
  for (const auto& [icon, text] : {std::pair{2191, u"copy protection"}, std::pair{2192, u"date and time"}}) {
    EXPECT_TRUE(IsWindowVisible(Item(icon))) << icon;
    EXPECT_NE(TipOf(icon).find(text), std::u16string::npos) << icon;
  }
  EXPECT_EQ(TipOf(2193), u"");
  HWND combo = Item(2116);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 20);
  EXPECT_EQ(Display(*ComboRow(combo, 0)), u"Erste");
  EXPECT_EQ(ComboRow(combo, 0)->bMark, 1);
  EXPECT_EQ(Display(*ComboRow(combo, 1)), u"Device setting 2");
  EXPECT_EQ(ComboRow(combo, 1)->bMark, 0);
  EXPECT_EQ(Display(*ComboRow(combo, 2)), u"Dritte");
  EXPECT_EQ(ComboRow(combo, 2)->bMark, 1);
  SendMessageW(combo, CB_SETCURSEL, 2, 0);
  vxtest::KeepPicture(Stamp(), "stamp_104_device_icons");

  ServeSettings(HeaderFooterBlock(2, {Setting("On", "Erste"), Setting("Off", "Zweite")}));
  Activate();
  EXPECT_EQ(Display(*ComboRow(combo, 2)), u"Device setting 3");
  EXPECT_EQ(ComboRow(combo, 2)->bMark, 0);
  EXPECT_EQ(device_->Requests("GET /dlapi/permanent/5"), 3) << "the common step at initialisation and two activations";

  StopDevice();
  Activate();
  EXPECT_EQ(state.bDevCopyProtect + state.bDevDateTime + state.bDevHeaderFooter + state.bDevPageNumber, 0);
  EXPECT_FALSE(DevHeaderFooterState().bListRead);
  EXPECT_FALSE(DevHeaderFooterState().bListEmpty);
  EXPECT_EQ(TipOf(2191), u"");
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 20);
  EXPECT_EQ(SendMessageW(Item(1280), LB_GETCOUNT, 0, 0), 3) << "the sample's built-in watermarks";
  EXPECT_EQ(SendMessageW(Item(1326), LB_GETCOUNT, 0, 0), 0);
}

// ---- Template 190 --------------------------------------------------------------------

TEST_F(StampPageTest, Template190IgnoresTheControlsOfTemplate104) {
  ASSERT_TRUE(OpenStamp(190));
  const OEMDEV before = Settings();
  const size_t changes = Changes();
  for (const int control : {1164, 1166, 2113, 2114, 2115, 1202, 1162, 2338, 2339})
    SendMessageW(Stamp(), WM_COMMAND, MAKEWPARAM(control, BN_CLICKED), 0);
  SendMessageW(Stamp(), WM_COMMAND, MAKEWPARAM(2116, CBN_SELENDOK), 0);
  plat::ui::PumpMessages();
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof before), 0);
  EXPECT_EQ(Changes(), changes);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

// Edit Watermark (1255), usable while the watermark is on, signals the sheet
// only after the editor's OK; Create Form (1276) follows its box and keeps
// Overlay Information (1279) off while it is on.
TEST_F(StampPageTest, TheEditorAndCreateFormButtonsReportTheirChanges) {
  ASSERT_TRUE(OpenStamp(104));
  EXPECT_FALSE(IsWindowEnabled(Item(1255)));
  Click(1208);
  ASSERT_EQ(Settings().bWmk, 1);
  for (const auto& [answer, signals] : {std::pair{IDCANCEL, size_t(0)}, std::pair{IDOK, size_t(1)}}) {
    SCOPED_TRACE(answer);
    const size_t before = Changes();
    bool shown = false;
    plat::ui::OnDialog(111, {[&](HWND) { shown = true; }, plat::ui::ClickStep(answer)});
    Click(1255);
    EXPECT_TRUE(shown);
    EXPECT_GE(Changes(), before + signals);
    if (signals == 0) {
      EXPECT_EQ(Changes(), before);
    }
  }
  for (const BYTE create : {BYTE(1), BYTE(0)}) {
    const size_t before = Changes();
    Click(1276);
    EXPECT_EQ(Settings().bCreateForm, create);
    EXPECT_EQ(IsWindowEnabled(Item(1279)) != FALSE, create == 0);
    EXPECT_EQ(Changes(), before + 1);
  }
}

// The forms of the sheet's printer as the driver's list stores them, one
// "file,form,location" text each, and the sheet's state naming the printer.
void StoreDeviceForms(const vxtest::SheetStateFixture& sheet, const std::vector<std::u16string>& values) {
  WCHAR vendor[260] = {};
  GetCompanyName(vendor, 260);
  const std::u16string path = u"Software\\" + std::u16string(vendor) + u"\\" +
                              vxtest::SheetStateFixture::Options{}.driver + u"\\" + sheet.printer_name();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::u16string name = u"Form" + std::u16string(1, char16_t(u'1' + i));
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(values[i].c_str()),
                   DWORD((values[i].size() + 1) * sizeof(char16_t)));
  }
  const DWORD count = DWORD(values.size());
  RegSetValueExW(key, u"FormCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4);
  RegCloseKey(key);
  // The sheet finds its lists by the printer name its state holds, which the
  // printer interface's sheet fills.
  const std::u16string printer = sheet.printer_name();
  std::memcpy(sheet.state()->szPrinterName, printer.c_str(), (printer.size() + 1) * sizeof(char16_t));
}

// Makes the sample a model that keeps its forms in the printer.
void FormsInThePrinter(std::string& source) {
  const std::string soft = "  record \"Overlay_DlgType\" \"SoftOverlay\"\n";
  const size_t at = source.find(soft);
  ASSERT_NE(at, std::string::npos);
  source.replace(at, soft.size(), "  record \"Overlay_DlgType\" \"PrinterOverlay\"\n");
}

// Two forms in the printer's list, portrait paper.
void TwoDeviceForms(vxtest::SheetStateFixture& sheet) {
  StoreDeviceForms(sheet, {u"LETTER,Company letter,0", u"Local,Hand made,1"});
  sheet.working()->devmode.oem.nOrientation = DMORIENT_PORTRAIT;
}

class DeviceFormTest : public StampPageTest {
 protected:
  // The stamp page in device-form mode with `rules` of the test's own and the
  // forms `prepare` stores, the overlay switched on (its list can be chosen
  // from, the first form chosen).
  bool OpenWithForms(void (*prepare)(vxtest::SheetStateFixture&), const ExtraRules& rules = {}) {
    Reattach(FormsInThePrinter, rules);
    if (HasFatalFailure() || !OpenStamp(104, prepare)) return false;
    Click(1205);
    return Settings().bOverlay == 1 && Settings().nFormListPos == 0;
  }
};

// On a model that keeps its forms in the printer, list 1326 shows the
// driver's list of them. Manage Form File replaces the list's entries; when
// the list then cannot be stored, Cancel of the Overlay Information dialog
// still makes the page read its list again, so a row chosen afterwards is a
// live entry (AddressSanitizer reports a freed one).
TEST_F(DeviceFormTest, AfterTheFormsWereManagedTheListHoldsLiveEntries) {
  ASSERT_TRUE(OpenWithForms(TwoDeviceForms));
  HWND list = Item(1326);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  // Storing the list fails from here on.
  auto* forms = static_cast<DevFormList*>(Work().pFormList);
  ASSERT_NE(forms, nullptr);
  RegCloseKey(forms->hKey);
  forms->hKey = nullptr;
  plat::ui::OnDialog(127, {plat::ui::ClickStep(IDOK)});
  plat::ui::OnDialog(195, {[](HWND dialog) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1143))); },
                           plat::ui::ClickStep(IDCANCEL)});
  Click(1279);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  const std::vector<std::u16string> rows = plat::ui::Items(list);
  const auto local = std::find_if(rows.begin(), rows.end(), [](const std::u16string& row) {
    return row.starts_with(u"Local");
  });
  ASSERT_NE(local, rows.end());
  ASSERT_TRUE(plat::ui::SelectListIndex(list, int(local - rows.begin())));
  EXPECT_STREQ(Settings().szOvlFname_PS, "Local");
  EXPECT_EQ(Settings().dwOvlSrcType, 1);
}

// Overlay Information's OK after its last form was deleted leaves the page's
// list empty and the overlay switched off.
TEST_F(DeviceFormTest, AnEmptiedListSwitchesTheOverlayOff) {
  ASSERT_TRUE(OpenWithForms([](vxtest::SheetStateFixture& sheet) {
    StoreDeviceForms(sheet, {u"LETTER,Company letter,0"});
  }));
  plat::ui::AnswerMessageBox(IDYES);  // delete the form?
  plat::ui::OnDialog(195, {[](HWND dialog) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1278))); },
                           plat::ui::ClickStep(IDOK)});
  const size_t changes = Changes();
  Click(1279);
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(SendMessageW(Item(1326), LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Settings().bOverlay, 0);
  EXPECT_EQ(IsDlgButtonChecked(Stamp(), 1205), 0u);
  EXPECT_GT(Changes(), changes);
}

// A form that a prohibition of the test's own refuses (the first list
// position on portrait paper): the page puts back the position, file name
// and location it had and selects its row again.
TEST_F(DeviceFormTest, ARefusedFormPutsBackTheFormChosenBefore) {
  ASSERT_TRUE(OpenWithForms(TwoDeviceForms, {{vxtest::kProhibitions, R"(rule 1023
  target "Overlay_op" "Ovl_None"
  result "Overlay_op" "Ovl_None"
  condition "Orientation" "Portrait" 1005
  tokens 0 end
  action 1030 2
)"}}));
  HWND list = Item(1326);
  ASSERT_TRUE(plat::ui::SelectListIndex(list, 1));
  ASSERT_EQ(Settings().nFormListPos, 1);
  ASSERT_STREQ(Settings().szOvlFname_PS, "Local");
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::SelectListIndex(list, 0));
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(Settings().nFormListPos, 1);
  EXPECT_STREQ(Settings().szOvlFname_PS, "Local");
  EXPECT_EQ(Settings().dwOvlSrcType, 1);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(StampPageTest, WithoutFormsOverlayIsDisabledItsListStaysEnabledAndItsIconTellsWhy) {
  ASSERT_TRUE(OpenStamp(190));
  EXPECT_EQ(BuiltInConstraintState().nOverlayForms, 0);
  EXPECT_FALSE(IsWindowEnabled(Item(1205)));
  EXPECT_TRUE(IsWindowEnabled(Item(1326)));
  EXPECT_NE(TipOf(1219).find(u"No overlay form"), std::u16string::npos);
}

// ---- The watermark fit check -------------------------------------------------------

class StampFitTest : public StampPageTest {
 protected:
  void TearDown() override {
    plat::SetTextMeasureFailure(false);
    StampPageTest::TearDown();
  }
  // The first watermark ("Confidential", Arial bold) at 200 points chosen
  // and the watermark switched on with measuring failing for fonts taller
  // than `taller_than` pixels (0: every font).
  void SwitchOn(LONG taller_than) {
    ASSERT_EQ(Settings().bWmk, 0);
    Work().pSharedWmkList[0].wSize = 200;
    Settings().wWmkListPos = 0;
    Activate();
    ASSERT_EQ(Settings().WmkInfo.wSize, 200);
    plat::SetTextMeasureFailure(true, taller_than);
    Click(1208);
    plat::SetTextMeasureFailure(false);
  }
};

TEST_F(StampFitTest, AWarningNamesEachResolutionWhoseSizeShrinks) {
  ASSERT_TRUE(OpenStamp(190, [](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nResoV = 600; }));
  plat::ui::AnswerMessageBox(IDOK);
  SwitchOn(3000);  // 200 points at 1200 dpi are 3,333 pixels; 180 points are 3,000
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const plat::ui::MessageBoxCall& box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.caption, u"Warning");
  EXPECT_NE(box.style & MB_ICONWARNING, 0u);
  EXPECT_NE(box.text.find(u"printed smaller at:"), std::u16string::npos) << plat::ToUtf8(box.text);
  EXPECT_NE(box.text.find(u"\n1200 dpi: 180 points"), std::u16string::npos) << plat::ToUtf8(box.text);
  EXPECT_EQ(box.text.find(u"600 dpi"), std::u16string::npos);
  EXPECT_EQ(Settings().bWmk, 1) << "not reduced at the current resolution: no editor";
}

TEST_F(StampFitTest, ReducedAtTheCurrentResolutionTheEditorOpensAndCancelSwitchesBackOff) {
  ASSERT_TRUE(OpenStamp(190, [](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nResoV = 1200; }));
  plat::ui::AnswerMessageBox(IDOK);
  bool editor_opened = false;
  plat::ui::OnDialog(111, {[&editor_opened](HWND) { editor_opened = true; }, plat::ui::ClickStep(IDCANCEL)});
  SwitchOn(3000);
  EXPECT_TRUE(editor_opened);
  EXPECT_EQ(Settings().bWmk, 0);
  EXPECT_FALSE(plat::ui::IsChecked(Item(1208)));
}

TEST_F(StampFitTest, AFaceThatNeverMeasuresEndsAtOnePoint) {
  ASSERT_TRUE(OpenStamp(190, [](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nResoV = 300; }));
  plat::ui::AnswerMessageBox(IDOK);
  SwitchOn(0);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const std::u16string& text = plat::ui::MessageBoxes()[0].text;
  const size_t low = text.find(u"\n600 dpi: 1 points"), high = text.find(u"\n1200 dpi: 1 points");
  EXPECT_NE(high, std::u16string::npos) << plat::ToUtf8(text);
  EXPECT_LT(low, high) << "a line per resolution in row order";
}

// ---- Default ---------------------------------------------------------------------------

TEST_F(StampPageTest, DefaultRestoresBuiltInWatermarksAndMarksOnlyAFieldThatDiffered) {
  ASSERT_TRUE(OpenStamp(190));
  // The default position's record is the default settings' watermark, so
  // that a second Default finds every field as it was.
  const OEMDEV defaults = *GetDefaultSettings(GetPageContext(Stamp()));
  WmkInfo& at_default = Work().pSharedWmkList[defaults.wWmkListPos];
  at_default = defaults.WmkInfo;
  std::memcpy(Work().pWmkDisplayList[defaults.wWmkListPos].szWmkTitle, &defaults.WmkInfo.szWmkTitle, 64);
  Click(1032);
  for (const bool field_differs : {false, true}) {
    SCOPED_TRACE(field_differs);
    WmkInfo& shared = Work().pSharedWmkList[0];
    const WmkInfo built_in = ModuleColourLists().defaultWatermarks[0];
    ASSERT_EQ(std::memcmp(&shared.szKey, &built_in.szKey, 32), 0) << "a built-in record";
    std::memcpy(shared.szWmkStr, u"Changed", 16);
    shared.wSize = 33;
    if (field_differs) Settings().bHeadFooter = Settings().bHeadFooter == 0 ? 1 : 0;
    const size_t before = Changes();
    Click(1032);
    EXPECT_EQ(std::memcmp(&shared, &built_in, sizeof shared), 0);
    EXPECT_EQ(Changes() - before, field_differs ? 1u : 0u);
  }
}

// ---- Rules ---------------------------------------------------------------------------------

TEST(StampRules, EditNewAddForASharedRowNeedsAdministerAccessBeyondTheBuiltIns) {
  const struct {
    bool admin;
    LONG position;
    bool shared, allowed;
  } cases[] = {
      {false, 5, true, false}, {false, 6, true, false}, {false, 9, true, false}, {false, 4, true, true},
      {false, 6, false, true}, {true, 6, true, true},   {true, 9, true, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WatermarkEditAllowed(c.admin, c.position, 5, c.shared), c.allowed)
        << c.admin << " " << c.position << " " << c.shared;
}

TEST(StampRules, OverlayAndCreateNewOverlayByConnectionSheetSpoolingSystemAndStamps) {
  const struct {
    bool nt6, connection, sheet, emf, wmk, separator;
    bool create, overlay;
  } cases[] = {
      {true, false, true, true, true, true, true, true},     // a local printer
      {true, true, false, true, true, true, true, true},     // not the printer interface's sheet
      {false, true, true, true, false, false, false, false}, // NT 5 connection with EMF spooling
      {false, true, true, false, true, false, true, true},   // NT 5: watermark does not count
      {true, true, true, true, false, false, true, false},   // NT 6 connection, EMF spooling
      {true, true, true, false, true, false, true, false},   // NT 6 connection with a watermark
      {true, true, true, false, false, true, true, false},   // NT 6 connection with separator sheets
      {true, true, true, false, false, false, true, true},
  };
  for (const auto& c : cases) {
    OverlayRuleFacts facts;
    facts.nt6 = c.nt6;
    facts.connection = c.connection;
    facts.interface_sheet = c.sheet;
    facts.emf_spooling = c.emf;
    facts.watermark = c.wmk;
    facts.separator = c.separator;
    SCOPED_TRACE(testing::Message() << c.nt6 << c.connection << c.sheet << c.emf << c.wmk << c.separator);
    EXPECT_EQ(CreateOverlayAllowed(facts), c.create);
    EXPECT_EQ(OverlayAllowed(facts), c.overlay);
  }
}

// ---- Pictures ------------------------------------------------------------------------------

TEST_F(StampPageTest, PicturesOfBothTemplates) {
  for (const int page : {190, 104}) {
    for (const bool on : {false, true}) {
      ASSERT_TRUE(OpenStamp(page));
      if (on) Click(1208);
      vxtest::KeepPicture(Stamp(), "stamp_" + std::to_string(page) + (on ? "_on" : "_off"));
      sheet_.reset();
    }
    ASSERT_TRUE(OpenStamp(page, [](vxtest::SheetStateFixture& sheet) { sheet.state()->bMayChange = 0; }));
    EXPECT_FALSE(IsWindowEnabled(Item(1208)));
    EXPECT_FALSE(IsWindowEnabled(Item(1032)));
    vxtest::KeepPicture(Stamp(), "stamp_" + std::to_string(page) + "_no_permission");
    sheet_.reset();
  }
}

}  // namespace
}  // namespace stamptest
