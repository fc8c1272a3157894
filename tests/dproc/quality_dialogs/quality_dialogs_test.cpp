// The Quality pages' Font Setting, Color Adjustment and ICM setting dialogs
// at their limits, opened from the monochrome Quality page on the stand-in
// sheet state or under an option-item host, with the module code attached to
// a driver folder of build/dist's files: a full substitution table, a missing
// font module, download modes the sheet does not offer, the shorter forms of
// the option-item host, Cancel, the change permission, the NT 6.0 rule and a
// constraint refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <plat/codepage.h>
#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <vx/option_item_host.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/quality_dialogs.h>
#include <dproc/quality_pages.h>

#include "../attached_module.h"
#include "keep_picture.h"
#include "option_item_host_fixture.h"
#include "printer_variant.h"
#include "sheet_state_fixture.h"
#include "vpd_compile.h"
#include "sample_rules.h"

namespace {

using namespace vx;
using namespace vx::dproc;

constexpr int kFontButton = 1301, kColorAdjustButton = 1295, kSettingButton = 1007;

struct AttachOptions {
  // False leaves VORMEX_F.DLL out of the driver folder, so the module code finds no device font
  // list to load.
  bool font_module = true;
  std::string rules;  // VORMEX_C.vpds source; the sample's when empty
};

// Runs the Quality page either on a sheet (OnSheet) or under an option-item host (UnderHost). Each
// test calls Attach first, because both take the dialog resources from the attached module, then
// opens dialogs with RunDialog and reads the outcome through Settings.
class QualityDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    // Turns a complaint of the UI driver into a test failure, so a step that could not be carried
    // out does not go unnoticed.
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  void TearDown() override {
    // The order matters: the pages use the module's resources and so go before it is detached, and
    // the driver folder goes after the module attached to it. The system version is put back
    // because some tests change it for the whole process.
    sheet_.reset();
    host_.reset();
    plat::ui::Reset();
    plat::ui::SetOsVersion(6, 1, 7601);
    if (instance_ != nullptr) dproctest::DetachModule(instance_);
    dir_.reset();
    plat::ui::SetFailureHandler(nullptr);
  }

  void Attach(const AttachOptions& options = {}) {
    dir_ = std::make_unique<dproctest::DriverDir>();
    dproctest::AddDistFiles(*dir_);
    if (options.font_module) dir_->Add(dproctest::Dist("VORMEX_F.DLL"));
    dir_->Write("VORMEX_D.VPD", vx_test::CompileVpdSource(vxtest::SampleDeviceSource()));
    // The rules and the other driver files must be in the folder before AttachModule runs on it.
    ASSERT_NO_FATAL_FAILURE(dproctest::WriteRules(*dir_, options.rules));
    ASSERT_NO_FATAL_FAILURE(dproctest::AttachModule(*dir_, &instance_));
  }

  // The monochrome Quality page on the stand-in sheet state.
  HWND OnSheet(const std::function<void(OEMDEV&)>& prepare = {}, LONG may_change = 1) {
    vxtest::SheetStateFixture::Options options;
    options.mode = SHEET_MODE_DOCUMENT;
    options.may_change = may_change;
    sheet_ = std::make_unique<vxtest::SheetStateFixture>(options);
    EXPECT_TRUE(sheet_->ok());
    if (prepare) prepare(Settings());
    if (!sheet_->OpenPages(Module().hDialogResources, {kMonoQualityPageId}, MonoQualityPageProc)) return nullptr;
    plat::ui::PumpMessages();
    return plat::ui::PageWindow(sheet_->sheet(), 0);
  }
  // The counterpart of OnSheet with the host's settings as the record. No sheet fixture may be
  // alive beside it, since Settings() would then return the sheet's record.
  HWND UnderHost(const std::function<void(OEMDEV&)>& prepare = {}) {
    host_ = std::make_unique<vxtest::OptionItemHostFixture>();
    if (prepare) prepare(host_->settings());
    if (!host_->OpenPages(Module().hDialogResources, {kMonoQualityPageId}, MonoQualityPageProc)) return nullptr;
    plat::ui::PumpMessages();
    return plat::ui::PageWindow(host_->sheet(), 0);
  }
  // The sheet wins when it exists; otherwise the host must exist, so one of the two has to be
  // opened before this is called.
  OEMDEV& Settings() { return sheet_ != nullptr ? sheet_->working()->devmode.oem : host_->settings(); }

  // Opens dialog `id` with `button` of `page`, runs `steps` in it and ends it
  // with `end` (IDOK or IDCANCEL) unless a step ended it.
  static void RunDialog(HWND page, int button, int id, std::vector<plat::ui::Step> steps, int end = IDOK) {
    // The closing click is appended as the last step. It checks the window first because an
    // earlier step may already have ended the dialog. The steps have run by the time the click on
    // the page's button returns, so callers can read captured values right after this function.
    steps.push_back([end](HWND dialog) {
      if (IsWindow(dialog)) plat::ui::Click(GetDlgItem(dialog, end));
    });
    plat::ui::OnDialog(id, std::move(steps));
    EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, button)));
  }

  std::unique_ptr<dproctest::DriverDir> dir_;
  // Stays null until a module is attached, and TearDown detaches on a non-null value alone.
  HMODULE instance_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  std::unique_ptr<vxtest::OptionItemHostFixture> host_;
};

bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
LONG Height(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

bool IsAscii(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

void WritePair(OEMDEV& s, int n, const std::u16string& truetype, const char* printer) {
  // Clears the whole fields first, so no tail of a longer earlier name remains. Copying at most 31
  // bytes then leaves a terminating zero. The pair count and the font index are not touched: the
  // caller sets the count, and OK is expected to work out the index.
  std::memset(s.SubTTFontName[n], 0, 32);
  std::memset(s.SubPrnFontName[n], 0, 32);
  const std::string narrow = plat::ToUtf8(truetype);
  std::memcpy(s.SubTTFontName[n], narrow.data(), std::min<size_t>(narrow.size(), 31));
  std::strncpy(s.SubPrnFontName[n], printer, 31);
}

// ---- Font Setting ----------------------------------------------------------------------

// The ASCII-named families list 1496 shows, in list order.
std::vector<std::u16string> AsciiFamilies(HWND dialog) {
  std::vector<std::u16string> names;
  for (const std::u16string& name : plat::ui::Items(GetDlgItem(dialog, 1496)))
    if (IsAscii(name)) names.push_back(name);
  return names;
}

TEST(DeviceFontListTest, ComesFromTheFontModuleOrIsEmpty) {
  const auto wide = [](const std::string& path) { return plat::FromUtf8(path); };
  ASSERT_GT(LoadDeviceFontList(wide(dproctest::Dist("VORMEX_F.DLL").string()).c_str()), 0);
  // The count is checked against the table size before the loop below uses it as an index limit.
  EXPECT_LE(DeviceFontCount(), kDeviceFontItems);
  std::vector<std::u16string> names;
  for (LONG i = 0; i < DeviceFontCount(); ++i) names.emplace_back(DeviceFontList()[i].szName);
  EXPECT_NE(std::find(names.begin(), names.end(), u"Courier"), names.end());
  for (const std::u16string& name : names) EXPECT_FALSE(name.empty());
  // A module without the four functions, and none at all.
  EXPECT_EQ(LoadDeviceFontList(wide(dproctest::Dist("VORMEX_R.DLL").string()).c_str()), 0);
  EXPECT_EQ(DeviceFontCount(), 0);
  EXPECT_EQ(DeviceFontList()[0].szName[0], 0);
  EXPECT_EQ(LoadDeviceFontList(u"/nonexistent/VORMEX_F.DLL"), 0);
}

TEST_F(QualityDialogsTest, WithTwentySevenPairsNoRowGetsATwentyEighthAndOkStoresThemInListOrder) {
  Attach();
  HWND page = OnSheet();
  ASSERT_NE(page, nullptr);
  std::vector<std::u16string> families;
  // A first run ended with Cancel, just to learn which families this machine lists and in what
  // order.
  RunDialog(page, kFontButton, 121, {[&](HWND dialog) { families = AsciiFamilies(dialog); }}, IDCANCEL);
  // 27 families fill the table, and one more is needed as the row without a pair.
  ASSERT_GE(families.size(), 28u);
  // 27 pairs, stored in reverse list order; "Courier" for each.
  OEMDEV& s = Settings();
  // Entry 0 gets families[26] and entry 26 gets families[0], so a record that OK left in its old
  // order would fail the comparison with the list order below.
  for (int i = 0; i < 27; ++i) WritePair(s, i, families[26 - i], "Courier");
  s.SubFontEntryNum = 27;

  // Both flags start opposite to the expected result, so a step that did not run cannot pass.
  bool unassigned_enabled = true, assigned_enabled = false;
  RunDialog(page, kFontButton, 121, {[&](HWND dialog) {
              HWND list = GetDlgItem(dialog, 1496), fonts = GetDlgItem(dialog, 1283);
              // families[27] has no pair and the table is full, so its combo must be disabled.
              // families[3], stored as entry 23, can still be changed.
              ASSERT_TRUE(plat::ui::SelectListText(list, families[27]));
              unassigned_enabled = Enabled(dialog, 1283);
              EXPECT_EQ(plat::ui::Text(fonts), u"<Do not use>");
              ASSERT_TRUE(plat::ui::SelectListText(list, families[3]));
              assigned_enabled = Enabled(dialog, 1283);
              EXPECT_EQ(plat::ui::Text(fonts), u"Courier");
              vxtest::KeepPicture(dialog, "full_table");
            }});
  EXPECT_FALSE(unassigned_enabled);
  EXPECT_TRUE(assigned_enabled);
  ASSERT_EQ(s.SubFontEntryNum, 27);
  for (int i = 0; i < 27; ++i) {
    EXPECT_EQ(plat::FromUtf8(s.SubTTFontName[i]), families[i]) << i;
    EXPECT_STREQ(s.SubPrnFontName[i], "Courier");
    // WritePair left the index alone, so the 11 has to come from OK looking up "Courier" in the
    // font list.
    EXPECT_EQ(s.bySubPrnFontIndex[i], 11);
  }

  // One pair cleared: 26 stored, the 27th entry left as it was.
  const std::string kept(s.SubTTFontName[26], 32);
  RunDialog(page, kFontButton, 121, {[&](HWND dialog) {
              ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(dialog, 1496), families[0]));
              // Index 0 is "<Do not use>", which removes the pair of families[0]. The others move
              // up: entry 0 becomes families[1] and entry 25 becomes families[26], while entry 26
              // lies beyond the new count and keeps its bytes.
              ASSERT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(dialog, 1283), 0));
            }});
  EXPECT_EQ(s.SubFontEntryNum, 26);
  EXPECT_EQ(plat::FromUtf8(s.SubTTFontName[0]), families[1]);
  EXPECT_EQ(std::string(s.SubTTFontName[26], 32), kept);
}

TEST_F(QualityDialogsTest, WithoutTheFontModuleOnlyNotUseIsOfferedAndOkStoresNoPair) {
  Attach({.font_module = false});
  HWND page = OnSheet();
  ASSERT_NE(page, nullptr);
  // Makes sure there are pairs to lose; with an empty table the final check for 0 would prove
  // nothing.
  ASSERT_GT(Settings().SubFontEntryNum, 0) << "the defaults carry pairs";
  std::vector<std::u16string> offered;
  RunDialog(page, kFontButton, 121, {[&](HWND dialog) { offered = plat::ui::Items(GetDlgItem(dialog, 1283)); }});
  EXPECT_EQ(offered, std::vector<std::u16string>{u"<Do not use>"});
  EXPECT_EQ(Settings().SubFontEntryNum, 0);
}

TEST_F(QualityDialogsTest, UnderTheSheetADownloadModeItDoesNotOfferSelectsNothingAndIsKept) {
  Attach();
  // 0 and 3 are "Automatic" and "Native TrueType" in the host's longer list. The sheet offers just
  // 1 and 2, so neither value has a row to select.
  for (BYTE mode : {0, 3}) {
    HWND page = OnSheet([mode](OEMDEV& s) { s.nFontDownLoad = mode; });
    ASSERT_NE(page, nullptr);
    std::vector<std::u16string> modes;
    // Starts at a valid index, so the -1 expected below must have been read from the combo.
    int selection = 0;
    RunDialog(page, kFontButton, 121, {[&](HWND dialog) {
                modes = plat::ui::Items(GetDlgItem(dialog, 1491));
                selection = plat::ui::Selection(GetDlgItem(dialog, 1491));
              }});
    EXPECT_EQ(modes, (std::vector<std::u16string>{u"Outline", u"Bitmap"}));
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(Settings().nFontDownLoad, mode);
  }
}

// A pair is stored only when both names fit the 32-byte fields in the ANSI
// code page, so the renderer's sum of the face name can match it; a count
// past 27 in the settings reads 27 pairs.
TEST_F(QualityDialogsTest, OkStoresOnlyPairsWhoseNamesFitTheAnsiFields) {
  // Set before the module is attached and the dialog opened, so the names are converted with code
  // page 1252 throughout the test.
  plat::ui::SetCodePage(1252);
  Attach();
  // A count far beyond the 27 entries must not lead the dialog past the end of the tables.
  HWND page = OnSheet([](OEMDEV& s) { s.SubFontEntryNum = 60000; });
  ASSERT_NE(page, nullptr);
  std::u16string arial_font;
  RunDialog(page, kFontButton, 121, {[&](HWND dialog) {
              HWND list = GetDlgItem(dialog, 1496), fonts = GetDlgItem(dialog, 1283);
              ASSERT_TRUE(plat::ui::SelectListText(list, u"Arial"));
              arial_font = plat::ui::Text(fonts);
              ASSERT_TRUE(plat::ui::SelectListText(list, u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"));
              ASSERT_TRUE(plat::ui::SelectComboText(fonts, u"Courier"));
            }});
  EXPECT_EQ(arial_font, u"Arial") << "the first 27 stored pairs are read";
  const OEMDEV& s = Settings();
  // Has to hold before the loop below, which uses the count to index tables of 27 entries.
  ASSERT_LE(s.SubFontEntryNum, 27);
  // The Japanese face has no form in code page 1252: no pair carries it, in
  // any cut or defaulted form.
  for (int i = 0; i < s.SubFontEntryNum; ++i) {
    const std::string name(s.SubTTFontName[i], strnlen(s.SubTTFontName[i], 32));
    EXPECT_FALSE(name.empty()) << i;
    EXPECT_LT(name.size(), 32u) << i;
    // Bytes from 0x80 up would be a raw or cut multibyte name, and '?' is the usual substitute for
    // a character the code page lacks. Either would show that the Japanese face was stored after
    // all.
    for (char c : name) EXPECT_TRUE(BYTE(c) < 0x80 && c != '?') << name;
  }
}

TEST_F(QualityDialogsTest, CancelAfterChangesInEveryControlLeavesTheSettingsAsAtOpening) {
  Attach();
  HWND page = OnSheet([](OEMDEV& s) { s.nFontDownLoad = 1; });
  ASSERT_NE(page, nullptr);
  // A copy, not a reference, because the controls write into the live settings while the dialog is
  // open.
  const OEMDEV before = Settings();
  RunDialog(page, kFontButton, 121,
            {[&](HWND dialog) {
               ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(dialog, 1491), u"Bitmap"));
               ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1492)));
               // The changes reach the settings at once, before OK. Cancel therefore has to
               // restore a saved state; it cannot simply discard pending input.
               EXPECT_EQ(Settings().nFontDownLoad, 2);
               EXPECT_EQ(Settings().nTTFont, 1);
               ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(dialog, 1496), u"Arial"));
               ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(dialog, 1283), u"Courier"));
               ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1032)));
             }},
            IDCANCEL);
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof(OEMDEV)), 0);
}

TEST_F(QualityDialogsTest, UnderAnOptionItemHostFontSettingIsShorterAndTellsTheHost) {
  Attach();
  HWND host_page = UnderHost([](OEMDEV& s) { s.nFontDownLoad = 0, s.nTTFont = 0; });
  ASSERT_NE(host_page, nullptr);
  LONG host_height = 0;
  std::vector<std::u16string> modes;
  std::vector<int> shown;
  RunDialog(host_page, kFontButton, 121, {[&](HWND dialog) {
              host_height = Height(dialog);
              modes = plat::ui::Items(GetDlgItem(dialog, 1491));
              // Walks the whole id range of the dialog's controls, so one that should be hidden
              // but is still visible turns up in the list.
              for (int id = 1490; id <= 1500; ++id)
                if (Visible(dialog, id)) shown.push_back(id);
              vxtest::KeepPicture(dialog, "font_setting_host");
              ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(dialog, 1491), u"Native TrueType"));
              ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1492)));
            }});
  EXPECT_EQ(modes, (std::vector<std::u16string>{u"Automatic", u"Outline", u"Bitmap", u"Native TrueType"}));
  EXPECT_EQ(shown, (std::vector<int>{1490, 1491, 1492}));
  // The combo index is the stored value here: "Native TrueType" is the fourth entry, hence 3. The
  // host's own item must show the same selection.
  EXPECT_EQ(host_->settings().nFontDownLoad, 3);
  EXPECT_EQ(host_->settings().nTTFont, 1);
  EXPECT_EQ(host_->Item(vxtest::OptionItemHostFixture::kTrueTypeItem)->Sel, 1);
  EXPECT_EQ(host_->DownloadItem()->Sel, 3);
  EXPECT_NE(host_->DownloadItem()->Flags & OPTIF_HIDE, 0u) << "hidden again";

  // Settings() and the page helpers work on one fixture at a time, so the host goes before the
  // sheet is opened to measure the full height.
  host_.reset();
  HWND page = OnSheet();
  ASSERT_NE(page, nullptr);
  LONG sheet_height = 0;
  RunDialog(page, kFontButton, 121, {[&](HWND dialog) { sheet_height = Height(dialog); }}, IDCANCEL);
  EXPECT_LT(host_height, sheet_height / 2);
}

TEST_F(QualityDialogsTest, WithoutChangePermissionEachDialogLocksItsControlsAndOkStillEnds) {
  Attach();
  HWND page = OnSheet({}, 0);
  ASSERT_NE(page, nullptr);
  std::vector<int> enabled;
  const auto enabled_of = [&enabled](HWND dialog, std::initializer_list<int> ids) {
    // The list is shared by three dialogs and must start empty for each.
    enabled.clear();
    for (int id : ids)
      if (Enabled(dialog, id)) enabled.push_back(id);
  };
  RunDialog(page, kFontButton, 121, {[&](HWND dialog) {
              enabled_of(dialog, {1490, 1491, 1492, 1493, 1494, 1495, 1496, 1497, 1498, 1499, 1500, 1283, 1032, 1});
              vxtest::KeepPicture(dialog, "font_setting_locked");
            }});
  // Id 1 is IDOK. The family list stays usable for looking through the pairs, while the combo that
  // would change one is locked.
  EXPECT_EQ(enabled, (std::vector<int>{1496, 1}));
  RunDialog(page, kColorAdjustButton, 197, {[&](HWND dialog) {
              enabled_of(dialog, {1452, 1733, 1456, 1457, 2364, 1453, 1454, 1455, 1459, 1032, 1});
              vxtest::KeepPicture(dialog, "color_adjustment_locked");
            }});
  EXPECT_EQ(enabled, (std::vector<int>{1032, 1}));
  // The page locks its setting button too; the dialog opens all the same.
  Settings().nColorMatch = 7;
  plat::ui::OnDialog(129, {[&](HWND dialog) {
                             enabled_of(dialog, {1381, 1355, 1356, 1357, 1382, 1358, 1359, 1360, 1361, 1032, 1});
                             vxtest::KeepPicture(dialog, "icm_setting_locked");
                           },
                           plat::ui::ClickStep(IDOK)});
  // RunDialog would click a disabled button, so the command is sent directly to the page's
  // procedure.
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(kSettingButton, BN_CLICKED), 0);
  EXPECT_EQ(enabled, (std::vector<int>{1}));
}

// ---- Color Adjustment ------------------------------------------------------------------

TEST_F(QualityDialogsTest, UnderAnOptionItemHostColorAdjustmentShowsBrightnessAlone) {
  Attach();
  // 120 is outside the contrast range, which would hold up OK if the hidden contrast edit were
  // checked.
  HWND page = UnderHost([](OEMDEV& s) { s.nMonoContrast = 120; });
  ASSERT_NE(page, nullptr);
  std::vector<int> shown;
  std::u16string contrast_text;
  RunDialog(page, kColorAdjustButton, 197, {[&](HWND dialog) {
              for (int id : {2357, 2363, 2360, 1452, 1733, 1453, 1458, 1734, 1459})
                if (Visible(dialog, id)) shown.push_back(id);
              contrast_text = plat::ui::Text(GetDlgItem(dialog, 1459));
              vxtest::KeepPicture(dialog, "color_adjustment_host");
            }});
  EXPECT_EQ(shown, (std::vector<int>{1452, 1733, 1453}));
  // OK ended the dialog: the hidden contrast edit's invalid text is not checked.
  EXPECT_EQ(contrast_text, u"120");
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

TEST_F(QualityDialogsTest, TypedBrightnessIsStoredRoundedTowardZeroOrNotAtAll) {
  Attach();
  HWND page = OnSheet([](OEMDEV& s) { s.nMonoBrightness = 10; });
  ASSERT_NE(page, nullptr);
  // The cases build on each other. Valid text is cut to a multiple of five: 7 gives 5, -7 gives -5
  // and 1 gives 0. Text that is no valid number in range leaves the stored value alone, so "60"
  // and "-" keep the 0 from "1a2", and "5-5" keeps the -50 from the case before it. Reordering the
  // rows would change what they expect.
  const struct {
    const char16_t* typed;
    const char16_t* shown;
    int stored;  // the sample's range is -50 to 50
    int slider;
  } cases[] = {{u"7", u"7", 5, 1},     {u"-7", u"-7", -5, -1}, {u"1a2", u"1", 0, 0},
               {u"60", u"60", 0, 0},   {u"-", u"-", 0, 0},     {u"-50", u"-50", -50, -10},
               {u"5-5", u"5-5", -50, -10}};
  RunDialog(page, kColorAdjustButton, 197, {[&](HWND dialog) {
              HWND edit = GetDlgItem(dialog, 1453);
              for (const auto& c : cases) {
                SendMessageW(edit, EM_SETSEL, 0, -1);
                ASSERT_TRUE(plat::ui::Paste(edit, c.typed));
                EXPECT_EQ(plat::ui::Text(edit), c.shown) << plat::ToUtf8(c.typed);
                EXPECT_EQ(Settings().nMonoBrightness, c.stored) << plat::ToUtf8(c.typed);
                EXPECT_EQ(SendDlgItemMessageW(dialog, 1733, TBM_GETPOS, 0, 0), c.slider) << plat::ToUtf8(c.typed);
              }
            }},
            IDCANCEL);
}

TEST_F(QualityDialogsTest, ColorAdjustmentDefaultResetsTheHiddenDensityAndCancelRestoresIt) {
  Attach();
  // All three values differ from 0, so that both the reset and its undoing can be seen.
  HWND page = OnSheet([](OEMDEV& s) { s.nMonoDensity = 2, s.nMonoBrightness = 10, s.nMonoContrast = -5; });
  ASSERT_NE(page, nullptr);
  const OEMDEV before = Settings();
  RunDialog(page, kColorAdjustButton, 197,
            {[&](HWND dialog) {
               EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 1453)), u"10");
               EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 1459)), u"-5");
               EXPECT_FALSE(Visible(dialog, 2360));
               ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1032)));
               // The density has no visible control in this dialog, yet the default button resets
               // it, and Cancel has to bring it back with the rest.
               EXPECT_EQ(Settings().nMonoDensity, 0);
               EXPECT_EQ(Settings().nMonoBrightness, 0);
               EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 1459)), u"0");
               // One spin step is worth five units, so two steps lead from 0 to 10.
               EXPECT_TRUE(plat::ui::Spin(GetDlgItem(dialog, 1454), 2));
               EXPECT_EQ(Settings().nMonoBrightness, 10);
             }},
            IDCANCEL);
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof(OEMDEV)), 0);
}

// ---- ICM setting -----------------------------------------------------------------------

struct IcmCase {
  const char* name;
  DWORD os_major;
  BYTE method, intent;
  std::vector<int> checked;  // after opening
  // The -1 is a marker, not a control id; an empty list, by contrast, demands that no button is
  // disabled.
  std::vector<int> disabled;  // {-1}: not checked
  BYTE stored_method, stored_intent;  // after OK
};

TEST_F(QualityDialogsTest, IcmButtonsFollowTheStoredValuesAndTheSystemVersion) {
  Attach();
  // The intent buttons do not follow the order of the values: 1359 stands for 1, 1358 for 2, 1360
  // for 3 and 1361 for 4. Methods 2, 3 and 4 are 1355, 1356 and 1357. Method 1 has no button,
  // shows as 1355 and is stored as 2 by OK, while 9 and 0 select nothing and are kept.
  const IcmCase cases[] = {
      {"none_shows_host", 5, 1, 1, {1355, 1359}, {}, 2, 1},
      {"outside_values_check_nothing", 5, 9, 0, {}, {-1}, 9, 0},
      {"nt6_keeps_printer", 6, 3, 4, {1356, 1361}, {1356, 1357}, 3, 4},
      {"nt6_keeps_calibration", 6, 4, 2, {1357, 1358}, {1356, 1357}, 4, 2},
  };
  for (const IcmCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the dialog opens, because the version decides whether the two printer methods are
    // enabled. Under version 6 they are disabled, but a stored one stays checked and survives OK.
    plat::ui::SetOsVersion(c.os_major, c.os_major == 6 ? 0 : 1, 6000);
    HWND page = OnSheet([&](OEMDEV& s) {
      s.nColorMatch = 7, s.ColorICM.nMethod = c.method, s.ColorICM.nIntent = c.intent;
    });
    ASSERT_NE(page, nullptr);
    std::vector<int> checked, disabled;
    RunDialog(page, kSettingButton, 129, {[&](HWND dialog) {
                for (int id = 1355; id <= 1361; ++id) {
                  if (plat::ui::IsChecked(GetDlgItem(dialog, id))) checked.push_back(id);
                  if (!Enabled(dialog, id)) disabled.push_back(id);
                }
              }});
    EXPECT_EQ(checked, c.checked);
    if (c.disabled != std::vector<int>{-1}) {
      EXPECT_EQ(disabled, c.disabled);
    }
    EXPECT_EQ(Settings().ColorICM.nMethod, c.stored_method);
    EXPECT_EQ(Settings().ColorICM.nIntent, c.stored_intent);
  }
}

// The sample rules and one of the test's: "Proof" is prohibited with the
// host system's matching.
std::string ProofProhibitedRules() {
  // The rule refuses "Proof" as long as the method is the host's, so switching the method is
  // enough to allow the same click. The test below relies on this.
  return vxtest::SampleRulesSource({{vxtest::kProhibitions, R"(rule 1023
  target "ICM_Intent" "ICM_Proof"
  result "ICM_Intent" "ICM_Proof"
  condition "ICM_Method" "ICM_Host" 1005
  tokens 0 end
  action 1030 2
)"}});
}

TEST_F(QualityDialogsTest, AnIcmClickTheEngineRefusesPutsFieldAndButtonBackAndCancelRestoresAll) {
  Attach({.rules = ProofProhibitedRules()});
  // With version 6 button 1356 would be disabled, and the switch to the printer's method further
  // down could not be made.
  plat::ui::SetOsVersion(5, 1, 2600);
  HWND page = OnSheet([](OEMDEV& s) { s.nColorMatch = 7, s.ColorICM.nMethod = 2, s.ColorICM.nIntent = 2; });
  ASSERT_NE(page, nullptr);
  const OEMDEV before = Settings();
  plat::ui::AnswerMessageBox(IDOK);
  RunDialog(page, kSettingButton, 129,
            {[&](HWND dialog) {
               // Method 2 is in force, so the rule applies: intent 2 stays stored, and its button
               // 1358 must be checked again in place of the clicked one.
               ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1360)));
               EXPECT_EQ(Settings().ColorICM.nIntent, 2);
               EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(dialog, 1358)));
               EXPECT_FALSE(plat::ui::IsChecked(GetDlgItem(dialog, 1360)));
               // Method 3 no longer meets the rule's condition, and the click on 1360 that was
               // refused before now goes through.
               ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1356)));
               ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1360)));
               EXPECT_EQ(Settings().ColorICM.nMethod, 3);
               EXPECT_EQ(Settings().ColorICM.nIntent, 3) << "allowed with the printer's matching";
             }},
            IDCANCEL);
  // One box for two clicks on "Proof": the refused one reported itself and the allowed one stayed
  // silent.
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof(OEMDEV)), 0);
}

TEST_F(QualityDialogsTest, UnderAnOptionItemHostIcmOkTellsTheHostMethodAndIntent) {
  Attach();
  // An older version keeps button 1357 enabled, which the first click needs.
  plat::ui::SetOsVersion(5, 1, 2600);
  HWND page = UnderHost([](OEMDEV& s) { s.nColorMatch = 7, s.ColorICM.nMethod = 2, s.ColorICM.nIntent = 2; });
  ASSERT_NE(page, nullptr);
  RunDialog(page, kSettingButton, 129, {[](HWND dialog) {
              ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1357)));
              ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1361)));
            }});
  EXPECT_EQ(host_->settings().ColorICM.nMethod, 4);
  // The host's items count from 0 where the settings count from 1, so method 4 becomes selection
  // 3, and intent 4, set by button 1361, becomes 3 as well.
  EXPECT_EQ(host_->Item(vxtest::OptionItemHostFixture::kIcmMethodItem)->Sel, 3);
  EXPECT_EQ(host_->Item(vxtest::OptionItemHostFixture::kIcmIntentItem)->Sel, 3);
}

}  // namespace
