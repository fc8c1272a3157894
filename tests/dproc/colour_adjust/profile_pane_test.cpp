// The profile pane of the Color Adjust dialog under an option-item host with
// the model's colour-profile switch: the fixed rows and the printer-resident
// entries of the sheet's shared RGB source list, what a choice stores, an
// index that names no entry (from a DEVMODE, a preset or the printer's
// default record), the lists under the printer interface's sheet, a choice
// the rules refuse, Default, and a picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <plat/ui_driver.h>
#include <vx/profile_display.h>

#include <dproc/colour_adjust_panes.h>

#include "keep_picture.h"
#include "colour_adjust_fixture.h"

namespace {

using namespace catest;

constexpr int kTabs = 1877, kRgbList = 2268, kDestList = 2270, kSimList = 2273, kDefault = 1032;
const std::vector<std::u16string> kFixedRgb = {u"Device RGB",    u"sRGB",         u"Display RGB",
                                               u"Wide RGB 1998", u"Prepress RGB", u"Blue Adjustment"};

ColorProfileRef Profile(const std::u16string& download, const std::u16string& name, LONG location) {
  ColorProfileRef p{};
  download.copy(p.szDownloadName, 40);
  name.copy(p.szProfileName, 40);
  p.dwSrcType = location;
  p.dwColorSpace = 6;
  return p;
}

std::u16string DisplayName(const ColorProfileRef& profile) {
  WCHAR text[kProfileDisplayCapacity] = {};
  EXPECT_TRUE(FormatProfileDisplayName(profile, text, kProfileDisplayCapacity));
  return text;
}

class ProfilePane : public ColourAdjustTest {
 protected:
  void TearDown() override {
    if (Work() != nullptr) SetRgbSources({});
    ColourAdjustTest::TearDown();
  }
  // The shared RGB source list: a block of exactly its entries, so that a
  // read past its end is caught.
  void SetRgbSources(const std::vector<ColorProfileRef>& entries) {
    PageWork* work = Work();
    if (work->pRgbSourceProfiles != nullptr) LocalFree(work->pRgbSourceProfiles);
    work->pRgbSourceProfiles = nullptr;
    work->nRgbSourceProfiles = DWORD(entries.size());
    if (entries.empty()) return;
    work->pRgbSourceProfiles =
        static_cast<ColorProfileRef*>(LocalAlloc(LPTR, entries.size() * sizeof(ColorProfileRef)));
    std::memcpy(work->pRgbSourceProfiles, entries.data(), entries.size() * sizeof(ColorProfileRef));
  }
  HWND Pane() { return Work()->hwndColAdjProfile; }
  // The Color Adjust dialog under the host with the profile pane's tab
  // chosen; `steps` run on the pane.
  void OnProfilePane(std::function<void(HWND dialog, HWND pane)> steps, int end = IDCANCEL) {
    RunColorAdjust({[&](HWND dialog) {
                     ASSERT_TRUE(plat::ui::SelectTab(GetDlgItem(dialog, kTabs), 1));
                     ASSERT_TRUE(IsWindowVisible(Pane()));
                     steps(dialog, Pane());
                   }},
                   end);
  }

  const std::vector<ColorProfileRef> resident_ = {Profile(u"PROF_A.ICC", u"", 1),
                                                  Profile(u"PROF_B.ICC", u"Office B", 2),
                                                  Profile(u"PROF_C.ICC", u"Print C", 3)};
};

TEST_F(ProfilePane, RgbSourceOffersFixedRowsThenResidentEntriesAndStoresTheChoice) {
  Attach({.icc = true});
  UseHost();
  SetRgbSources(resident_);
  Adjust().nMatchSettings = 1;
  Adjust().nMatchType = 0;
  Settings().nCharRGBColor = 1;
  OnProfilePane([&](HWND dialog, HWND pane) {
    HWND list = GetDlgItem(pane, kRgbList);
    std::vector<std::u16string> expected = kFixedRgb;
    for (const ColorProfileRef& entry : resident_) expected.push_back(DisplayName(entry));
    EXPECT_EQ(plat::ui::Items(list), expected);
    EXPECT_EQ(Work()->nRGBSrcFixedCount, 6);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, 6 + i, 0), 256 + i);
    EXPECT_EQ(plat::ui::Selection(list), 1);

    ASSERT_TRUE(plat::ui::SelectComboIndex(list, 7));
    EXPECT_EQ(Settings().nCharRGBColor, 257);
    EXPECT_EQ(std::memcmp(&Settings().CharRGBSc, &resident_[1], sizeof(ColorProfileRef)), 0);

    ASSERT_TRUE(plat::ui::SelectComboText(list, u"Display RGB"));
    EXPECT_EQ(Settings().nCharRGBColor, 129);
    ColorProfileRef named{};
    std::u16string(u"Display RGB").copy(named.szProfileName, 40);
    EXPECT_EQ(std::memcmp(&Settings().CharRGBSc, &named, sizeof named), 0) << "only the name is set";
    EXPECT_EQ(plat::ui::Items(GetDlgItem(pane, kDestList)).size(), 1u) << "no shared destination entries";
    EXPECT_EQ(plat::ui::Items(GetDlgItem(pane, kSimList)).size(), 6u);
    vxtest::KeepPicture(dialog, "profile");
  });
}

// An index at or above 256 whose entry the shared list does not hold (it was
// shortened since, or the index came with a DEVMODE, a preset or the
// printer's default record) shows the first item and stores it; drawing an
// item whose entry has gone since the list was filled reads nothing.
TEST_F(ProfilePane, AnIndexPastTheSharedListFallsBackToTheFirstItem) {
  Attach({.icc = true});
  UseHost();
  SetRgbSources(resident_);
  Adjust().nMatchSettings = 1;
  Adjust().nMatchType = 1;
  Settings().nImageRGBColor = 270;
  std::memset(&Settings().ImageRGBSc, 0x7A, sizeof(ColorProfileRef));
  OnProfilePane([&](HWND, HWND pane) {
    HWND list = GetDlgItem(pane, kRgbList);
    EXPECT_EQ(plat::ui::Selection(list), 0);
    EXPECT_EQ(Settings().nImageRGBColor, 0);
    ColorProfileRef named{};
    std::u16string(u"Device RGB").copy(named.szProfileName, 40);
    EXPECT_EQ(std::memcmp(&Settings().ImageRGBSc, &named, sizeof named), 0);

    ASSERT_TRUE(plat::ui::SelectComboIndex(list, 8));
    SetRgbSources({resident_[0]});
    plat::ui::Paint(list);
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    plat::ui::PumpMessages();
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);

    ColorAdjust_SetRgbSource(Context(), 1, 258);
    EXPECT_EQ(Settings().nImageRGBColor, 258);
    const ColorProfileRef cleared{};
    EXPECT_EQ(std::memcmp(&Settings().ImageRGBSc, &cleared, sizeof cleared), 0)
        << "no entry: the reference is cleared";
  });
}

TEST_F(ProfilePane, UnderThePrinterInterfacesSheetOnlyTheFixedRows) {
  Attach({.icc = true});
  SetRgbSources(resident_);
  Adjust().nMatchSettings = 1;
  RunColorAdjust({[&](HWND) {
    ASSERT_NE(Pane(), nullptr);
    SendMessageW(Pane(), WM_COLORADJUST_REFRESH, 0, 0);
    EXPECT_EQ(plat::ui::Items(GetDlgItem(Pane(), kRgbList)), kFixedRgb);
  }});
}

// OK has every pane store; panes never shown (the balance pane's edits and
// the profile pane's paper colour box are empty) store nothing and refuse
// nothing.
TEST_F(ProfilePane, OkWithPanesNeverShownClosesAndKeepsTheirSettings) {
  Attach({.icc = true});
  Adjust().nMatchSettings = 1;
  Adjust().nMatchType = 1;
  Adjust().EachPhoto.Balance = {1, -2, 3, -4};
  Settings().bMatchPaperColor = 1;
  Settings().nSimCMYKGray = 2;
  const OEMDEV before = Settings();
  EXPECT_EQ(RunColorAdjust({}, IDOK), IDOK);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
  EXPECT_EQ(std::memcmp(&Settings(), &before, sizeof(OEMDEV)), 0);
}

// The constraint engine judges document settings under the plug-in's own
// record (kind 1); the kind-2 record stands for a device sheet.
TEST_F(ProfilePane, AChoiceTheRulesRefusePutsIndexAndReferenceBack) {
  Attach({.icc = true, .rules = SampleRulesWith(R"(rule 1023
  target "ColAdj_RGBProf" "ColAdj_AppleRGB"
  result "ColAdj_RGBProf" "ColAdj_AppleRGB"
  condition "ColAdj_EachObject_op" "CM_ObjectPhoto" 1005
  tokens 0 end
  action 1030 2
)")});
  UseHost();
  OptionItemHost* plugin = host_->host()->pLinked;
  ASSERT_EQ(plugin->byKind, 1);
  host_->page()->lParam = reinterpret_cast<LPARAM>(plugin);
  ASSERT_EQ(GetPageSettings(Context()), &Settings());
  PageWork& work = plugin->Work;
  ColorProfileRef* list = static_cast<ColorProfileRef*>(LocalAlloc(LPTR, 3 * sizeof(ColorProfileRef)));
  std::memcpy(list, resident_.data(), 3 * sizeof(ColorProfileRef));
  work.pRgbSourceProfiles = list;
  work.nRgbSourceProfiles = 3;
  Adjust().nMatchSettings = 1;
  Adjust().nMatchType = 1;
  Settings().nImageRGBColor = 257;
  Settings().ImageRGBSc = resident_[1];
  Settings().ImageRGBSc.dwColorSpace = 0x5A5A;  // a byte the pane never writes itself
  const OEMDEV before = Settings();
  plat::ui::AnswerMessageBox(IDOK);
  RunColorAdjust({[&](HWND dialog) {
    ASSERT_TRUE(plat::ui::SelectTab(GetDlgItem(dialog, kTabs), 1));
    HWND pane = work.hwndColAdjProfile;
    ASSERT_TRUE(IsWindowVisible(pane));
    HWND rgb = GetDlgItem(pane, kRgbList);
    ASSERT_EQ(plat::ui::Selection(rgb), 7);
    ASSERT_TRUE(plat::ui::SelectComboText(rgb, u"Display RGB"));
    EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
    EXPECT_EQ(Settings().nImageRGBColor, 257);
    EXPECT_EQ(std::memcmp(&Settings(), &before, sizeof(OEMDEV)), 0) << "index and reference byte for byte";
    EXPECT_EQ(plat::ui::Selection(rgb), 7);
  }});
  work.pRgbSourceProfiles = nullptr;
  work.nRgbSourceProfiles = 0;
  LocalFree(list);
}

// Default takes the defaults of the object row chosen; a printer-resident
// default the shared list does not hold is left as it is.
TEST_F(ProfilePane, DefaultCopiesTheChosenObjectsProfilesButNoMissingEntry) {
  Attach({.icc = true});
  UseHost();
  SetRgbSources(resident_);
  OEMDEV defaults = *GetDefaultSettings(Context());
  defaults.nCharRGBColor = 258;
  defaults.nCharDestColor = 140;
  defaults.nSimCMYKGray = 2;
  ASSERT_EQ(SetPrinterDataW(sheet_->printer(), u"DefaultOEMDEV", REG_BINARY, reinterpret_cast<BYTE*>(&defaults),
                            sizeof defaults),
            DWORD(ERROR_SUCCESS));
  Adjust().nMatchSettings = 1;
  Adjust().nMatchType = 0;
  Settings().nCharRGBColor = 1;
  Settings().nCharDestColor = 0;
  Settings().nSimCMYKGray = 0;
  OnProfilePane([&](HWND, HWND pane) {
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(pane, kDefault)));
    EXPECT_EQ(Settings().nCharRGBColor, 258);
    EXPECT_EQ(std::memcmp(&Settings().CharRGBSc, &resident_[2], sizeof(ColorProfileRef)), 0);
    EXPECT_EQ(Settings().nCharDestColor, 0) << "entry 12 of an empty destination list is not copied";
    EXPECT_EQ(Settings().nSimCMYKGray, 2);
    EXPECT_EQ(plat::ui::Selection(GetDlgItem(pane, kRgbList)), 8);
  });
}

}  // namespace
