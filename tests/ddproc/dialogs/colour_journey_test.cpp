// The colour-setting dialogs as a person meets them: build/dist's VORMEX_U,
// VORMEX_D, VORMEX_S and VORMEX_R with their data files in a driver folder
// (the model's colour-setting type changed where a journey needs it), the
// dialog run by VORMEX_U's MyDialogBox with a procedure that offers every
// message to VORMEX_D's DDProc_DlgProc under the open template's id, as the
// settings core's colour dialog procedure does. The sheet's templates run on
// the stand-in sheet state; the profile-aware ones (122, 124, 128, 2505,
// 2507) on an option-item host whose work area lists the printer's
// profiles, and the procedure answers "Manage Profiles..." as the settings
// core does once its profile manager ends with OK: the lists change and
// message 1124 follows. Each template: open, choose, OK or Cancel, with
// pictures of the dialog opened, after the choices and without change
// permission; the record a journey leaves is printed on the sample printer
// where the job shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/oemdev.h>
#include <vx/option_item_host.h>
#include <vx/page_context.h>

#include "dproc_test_support.h"
#include "keep_picture.h"
#include "page_journey.h"
#include "sheet_state_fixture.h"
#include "vpd_compile.h"

namespace {

using DlgHookFn = LONG_PTR (*)(DWORD, HWND, UINT, WPARAM, LPARAM, LONG*);
using MyDialogBoxFn = INT_PTR (*)(HINSTANCE, HWND, WORD, DLGPROC, LPARAM);

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

ColorProfileRef ProfileRef(const std::u16string& download, const std::u16string& name) {
  ColorProfileRef p{};
  download.copy(p.szDownloadName, 40);
  name.copy(p.szProfileName, 40);
  return p;
}

class ColourJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    ASSERT_TRUE(journey_.ok());
    journey_.InstallSample();
    sample_ = vxtest::PageJourney::Defaults();
    // The sheet's live record starts as the sample printer's.
    sheet_ = std::make_unique<vxtest::SheetStateFixture>();
    ASSERT_TRUE(sheet_->ok());
    sheet_->working()->devmode.oem = vxtest::PageJourney::Record(sample_).oem;
    page_.lParam = reinterpret_cast<LPARAM>(sheet_->state());
  }
  void TearDown() override {
    Unload();
    ProfileManager() = nullptr;
    sheet_.reset();
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }

  // The driver folder and its modules; `colour_type` ("TYPE3" ...) replaces
  // the sample model's colour-setting dialog type.
  void Load(const char* colour_type = nullptr) {
    dir_ = std::make_unique<dproctest::DriverDir>();
    for (const char* name : {"VORMEX_U.DLL", "VORMEX_D.DLL", "VORMEX_S.DLL", "VORMEX_R.DLL", "VORMEX_D.VPD",
                             "VORMEX_C.VPD", "VORMEX__.VPD", "VORMEX_M.VPD", "VORMEX__.KEY"})
      dir_->Add(dproctest::Dist(name));
    if (colour_type != nullptr) {
      std::ifstream in(VX_SAMPLE_VPD_SOURCE);
      std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::string line = "record \"Dlg_ColorSetting\" \"TYPE1\"";
      const size_t at = source.find(line);
      ASSERT_NE(at, std::string::npos);
      source.replace(at, line.size(), std::string("record \"Dlg_ColorSetting\" \"") + colour_type + "\"");
      dir_->Write("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
    }
    ui_ = LoadLibraryW(dir_->Wide("VORMEX_U.DLL").c_str());
    device_ = LoadLibraryW(dir_->Wide("VORMEX_D.DLL").c_str());
    templates_ = LoadLibraryExW(dir_->Wide("VORMEX_S.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(ui_, nullptr);
    ASSERT_NE(device_, nullptr);
    ASSERT_NE(templates_, nullptr);
    dialog_box_ = vx::BoundExport<MyDialogBoxFn>(ui_, "MyDialogBox");
    Hook() = vx::BoundExport<DlgHookFn>(device_, "DDProc_DlgProc");
    ASSERT_NE(dialog_box_, nullptr);
    ASSERT_NE(Hook(), nullptr);
  }
  void Unload() {
    for (HMODULE* module : {&templates_, &device_, &ui_}) {
      if (*module != nullptr) FreeLibrary(*module);
      *module = nullptr;
    }
    dir_.reset();
  }

  static DlgHookFn& Hook() {
    static DlgHookFn hook = nullptr;
    return hook;
  }
  static DWORD& OpenTemplate() {
    static DWORD id = 0;
    return id;
  }
  // What the profile manager changes when it ends with OK; null: the
  // button does nothing.
  static std::function<void()>& ProfileManager() {
    static std::function<void()> manager;
    return manager;
  }
  // Where the settings core's colour dialog procedure stands.
  static INT_PTR CALLBACK ColourSettingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    LONG handled = 0;
    const LONG_PTR result = Hook()(OpenTemplate(), dialog, message, wparam, lparam, &handled);
    if (handled != 0) return result;
    if (message == WM_COMMAND && DWORD(wparam) == kManageProfiles && ProfileManager()) {
      ProfileManager()();
      SendMessageW(dialog, kProfilesChanged, 0, 0);
      return TRUE;
    }
    return message == WM_INITDIALOG;
  }
  static constexpr DWORD kManageProfiles = 1528;
  static constexpr UINT kProfilesChanged = WM_USER + 100;

  // The page context of an option-item host with a record of its own (the
  // sample printer's) and three RGB source, two simulation and three
  // destination profiles in its work area.
  void HostPage() {
    host_ = std::make_unique<vx::OptionItemHost>();
    host_->byKind = 2;
    own_ = std::make_unique<OEMDEV>(vxtest::PageJourney::Record(sample_).oem);
    host_->pOwnSettings = own_.get();
    rgb_ = {ProfileRef(u"rgb0", u"Studio"), ProfileRef(u"rgb1", u"Scanner"), ProfileRef(u"rgb2", u"Camera")};
    sim_ = {ProfileRef(u"sim0", u"Press"), ProfileRef(u"sim1", u"")};
    dest_ = {ProfileRef(u"dest0", u"Coated"), ProfileRef(u"dest1", u"Plain"), ProfileRef(u"dest2", u"Glossy")};
    ListProfiles();
    page_.lParam = reinterpret_cast<LPARAM>(host_.get());
  }
  void ListProfiles() {
    PageWork& work = host_->Work;
    work.pRgbSourceProfiles = rgb_.data();
    work.nRgbSourceProfiles = DWORD(rgb_.size());
    work.pSimulationProfiles = sim_.data();
    work.nSimulationProfiles = DWORD(sim_.size());
    work.pDestinationProfiles = dest_.data();
    work.nDestinationProfiles = DWORD(dest_.size());
  }

  // Runs template `id` through MyDialogBox; the steps run after WM_INITDIALOG.
  INT_PTR Run(WORD id, std::vector<plat::ui::Step> steps) {
    OpenTemplate() = id;
    plat::ui::OnDialog(id, std::move(steps));
    return dialog_box_(HINSTANCE(templates_), nullptr, id, ColourSettingProc, reinterpret_cast<LPARAM>(&page_));
  }
  // The picture of template `id` opened without change permission: on the
  // option-item host, the plug-in record it links says so.
  void NoPermissionPicture(WORD id) {
    OEMUIPSPARAM params{};
    params.cbSize = sizeof(params);
    params.dwFlags = DM_NOPERMISSION;
    vx::OptionItemHost plugin;
    plugin.pPsParam = &params;
    if (host_ != nullptr) host_->pLinked = &plugin;
    else sheet_->state()->bMayChange = 0;
    const bool profiles = host_ != nullptr;  // the templates with the profile buttons
    Run(id, {[profiles](HWND d) {
               vxtest::KeepPicture(d, "no_permission");
               EXPECT_FALSE(IsWindowEnabled(Item(d, 1032)));
               if (profiles) {
                 for (int control : {1393, 1528}) EXPECT_FALSE(IsWindowEnabled(Item(d, control))) << control;
               }
               EXPECT_TRUE(IsWindowEnabled(Item(d, IDCANCEL)));
             },
             plat::ui::ClickStep(IDCANCEL)});
    if (host_ != nullptr) host_->pLinked = nullptr;
    else sheet_->state()->bMayChange = 1;
  }
  static plat::ui::Step Picture(const std::string& name) {
    return [name](HWND d) { vxtest::KeepPicture(d, name); };
  }

  OEMDEV* Live() const { return own_ != nullptr ? own_.get() : &sheet_->working()->devmode.oem; }

  // The live record printed on the sample printer with custom colour: the
  // stream dumper's lines of the job.
  std::vector<std::string> PrintLive() {
    std::vector<BYTE> devmode = sample_;
    vxtest::PageJourney::Record(devmode).oem = *Live();
    vxtest::PageJourney::Record(devmode).oem.nColorMatch = 8;
    Unload();
    sheet_.reset();
    plat::SetPlatformRoot(journey_.root());
    return vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, devmode);
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // The value of the job's "@PJL SET key=" line, or "-" when there is none.
  static std::string PjlValue(const std::vector<std::string>& lines, const std::string& key) {
    const std::string head = "@PJL SET " + key + "=";
    for (const std::string& line : lines) {
      const size_t at = line.find(head);
      if (at == std::string::npos) continue;
      std::string value = line.substr(at + head.size());
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
      return value;
    }
    return "-";
  }

  vxtest::PageJourney journey_;
  std::vector<BYTE> sample_;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  std::unique_ptr<vx::OptionItemHost> host_;
  std::unique_ptr<OEMDEV> own_;
  std::vector<ColorProfileRef> rgb_, sim_, dest_;
  vx::PageContext page_{};
  std::unique_ptr<dproctest::DriverDir> dir_;
  HMODULE ui_ = nullptr;
  HMODULE device_ = nullptr;
  HMODULE templates_ = nullptr;
  MyDialogBoxFn dialog_box_ = nullptr;
};

TEST_F(ColourJourney, Template123GraphicsSameAsTextPrintedWithTheTextHalftone) {
  Load();
  Live()->nColorGraphics = 1;
  Live()->ColorChar.nScreen = 2;  // Smooth
  ASSERT_EQ(Run(123, {[](HWND d) {
                        EXPECT_EQ(plat::ui::Text(d), u"Color Settings");
                        EXPECT_EQ(plat::ui::Text(Item(d, 1501)), u"Images");
                        EXPECT_TRUE(plat::ui::IsChecked(Item(d, 1477)));
                      },
                      Picture("opened"),
                      [](HWND d) {
                        ASSERT_TRUE(plat::ui::Click(Item(d, 1475)));
                        ASSERT_TRUE(plat::ui::SelectComboText(Item(d, 1330), u"Detail"));
                      },
                      Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  const OEMDEV& live = *Live();
  EXPECT_EQ(live.nColorGraphics, 0);
  EXPECT_EQ(live.ColorChar.nScreen, 1);
  EXPECT_EQ(live.nGraphicsRGBColor, live.nCharRGBColor);
  EXPECT_EQ(live.ColorGraphics.nColorChg, live.ColorChar.nColorChg);
  EXPECT_EQ(live.ColorGraphics.nMkBlack, live.ColorChar.nMkBlack);
  EXPECT_EQ(live.ColorGraphics.nScreen, live.ColorChar.nScreen);
  NoPermissionPicture(123);

  const std::vector<std::string> lines = PrintLive();
  ASSERT_FALSE(lines.empty());
  for (const char* pjl : {"@PJL SET GRAPHICSMATCH=TEXT", "@PJL SET TEXTSCREEN=DETAIL", "@PJL SET GRAPHICSSCREEN=DETAIL"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
}

TEST_F(ColourJourney, Template123CancelAfterSeveralChangesLeavesTheRecordAsItWas) {
  Load();
  const OEMDEV before = *Live();
  EXPECT_EQ(Run(123, {[](HWND d) {
                        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1354), 1));
                        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1330), 1));
                        ASSERT_TRUE(plat::ui::Click(Item(d, 1477)));
                        ASSERT_TRUE(plat::ui::Click(Item(d, 1475)));
                        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1504), 0));
                      },
                      plat::ui::ClickStep(IDCANCEL)}),
            IDCANCEL);
  static_assert(sizeof(OEMDEV) == 10584);
  EXPECT_EQ(std::memcmp(Live(), &before, sizeof(OEMDEV)), 0);
}

// The two procedures of template 123, told apart by the model's type: on
// type 3 the group boxes and labels stay enabled without change permission.
TEST_F(ColourJourney, Template123WithoutPermissionByColourSettingType) {
  const int kCombosAndButtons[] = {1504, 1354, 1335, 1332, 1509, 1353, 1334, 1330, 1477, 1475, 1032};
  const int kGroupsAndLabels[] = {1501, 1502, 1468, 1469, 1471, 1506, 1507, 1465, 1466, 1467, 1473};
  const struct {
    const char* type;  // null: the sample's TYPE1
    bool labels_enabled;
    UINT_PTR help;
  } cases[] = {{nullptr, false, 6600}, {"TYPE3", true, 6621}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type == nullptr ? "TYPE1" : c.type);
    Unload();
    Load(c.type);
    plat::ui::SetOsVersion(5, 1, 2600);  // help through WinHelp with HELP_CONTEXT
    sheet_->state()->bMayChange = 0;
    Run(123, {[&](HWND d) {
                for (int id : kCombosAndButtons) EXPECT_FALSE(IsWindowEnabled(Item(d, id))) << id;
                for (int id : kGroupsAndLabels) EXPECT_EQ(IsWindowEnabled(Item(d, id)) != FALSE, c.labels_enabled) << id;
                for (int id : {IDOK, IDCANCEL, IDHELP}) EXPECT_TRUE(IsWindowEnabled(Item(d, id))) << id;
                ASSERT_TRUE(plat::ui::Click(Item(d, IDHELP)));
                ASSERT_FALSE(plat::ui::RecordedCalls().empty());
                const plat::ui::RecordedCall& help = plat::ui::RecordedCalls().back();
                EXPECT_EQ(help.function, "WinHelpW");
                EXPECT_EQ(help.command, UINT_PTR(HELP_CONTEXT));
                EXPECT_EQ(help.data, c.help);
              },
              plat::ui::ClickStep(IDCANCEL)});
    plat::ui::Reset();
  }
}

// One RGB source for the page; following the Image takes no gray treatment
// from a control the template lacks.
TEST_F(ColourJourney, Template125FollowingTheImageGivesGraphicsGrayTreatment0) {
  Load();
  Live()->nCommonRGBColor = 7;  // no "RGBProf" row
  Live()->nColorGraphics = 0;
  Live()->ColorImage.nMkBlack = 2;
  Live()->ColorGraphics.nMkBlack = 1;
  ASSERT_EQ(Run(125, {[&](HWND d) {
                        EXPECT_EQ(plat::ui::Selection(Item(d, 1634)), 0);
                        EXPECT_EQ(Live()->nCommonRGBColor, 0);  // stored at once
                        EXPECT_EQ(Item(d, 1335), nullptr);
                      },
                      Picture("opened"),
                      [](HWND d) {
                        ASSERT_TRUE(plat::ui::Click(Item(d, 1477)));
                        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1634), 1));
                      },
                      Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  const OEMDEV& live = *Live();
  EXPECT_EQ(live.nCommonRGBColor, 1);
  EXPECT_EQ(live.nColorGraphics, 1);
  EXPECT_EQ(live.ColorGraphics.nMkBlack, 0);
  EXPECT_EQ(live.ColorImage.nMkBlack, 2);
  EXPECT_EQ(live.ColorGraphics.nColorChg, live.ColorImage.nColorChg);
  EXPECT_EQ(live.ColorGraphics.nScreen, live.ColorImage.nScreen);
  NoPermissionPicture(125);
}

TEST_F(ColourJourney, Template2506ImageEdgePrintedOn) {
  Load();
  Live()->nImgEdge = 0;
  ASSERT_EQ(Run(2506, {[](HWND d) {
                         EXPECT_EQ(plat::ui::Text(d), u"Color Settings");
                         EXPECT_FALSE(plat::ui::IsChecked(Item(d, 2509)));
                         // Two rows under the sheet, the profiles left out.
                         EXPECT_EQ(plat::ui::Items(Item(d, 1513)).size(), 2u);
                       },
                       Picture("opened"), [](HWND d) { ASSERT_TRUE(plat::ui::Click(Item(d, 2509))); },
                       [&](HWND d) {
                         EXPECT_TRUE(plat::ui::IsChecked(Item(d, 2509)));
                         EXPECT_EQ(Live()->nImgEdge, 1);
                       },
                       Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  EXPECT_EQ(Live()->nImgEdge, 1);
  NoPermissionPicture(2506);
  const std::vector<std::string> lines = PrintLive();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(Has(lines, "@PJL SET IMAGEEDGE=ON"));
}

// OK without a change derives the graphics group from the side the record
// names; then a journey with choices.
TEST_F(ColourJourney, Template2508OkWithoutChangesRewritesGraphicsFromTheNamedSide) {
  Load();
  const struct {
    BYTE follows;  // nColorGraphics: 1 Image, 0 Text
    OemColorObject expected;
  } cases[] = {{1, {1, 1, 1, 9}}, {0, {0, 1, 2, 9}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.follows));
    Live()->nColorGraphics = c.follows;
    Live()->ColorImage = {1, 1, 1, 5};
    Live()->ColorChar = {0, 1, 2, 6};
    Live()->ColorGraphics = {3, 3, 3, 9};
    ASSERT_EQ(Run(2508, {plat::ui::ClickStep(IDOK)}), IDOK);
    EXPECT_EQ(std::memcmp(&Live()->ColorGraphics, &c.expected, sizeof(OemColorObject)), 0);
  }

  Live()->nColorGraphics = 1;
  ASSERT_EQ(Run(2508, {Picture("opened"),
                       [](HWND d) {
                         ASSERT_TRUE(plat::ui::Click(Item(d, 1475)));
                         ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1334), 0));
                       },
                       Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  EXPECT_EQ(Live()->nColorGraphics, 0);
  EXPECT_EQ(Live()->ColorChar.nMkBlack, 0);
  EXPECT_EQ(Live()->ColorGraphics.nMkBlack, 0);
  NoPermissionPicture(2508);
}

// The halftone-only pair has the same bytes: run by id (NT 5.1), so the
// script finds its template.
TEST_F(ColourJourney, HalftoneTemplatesStoreGraphicsSameAsTextAsItsOwnValue) {
  Load();
  for (WORD id : {WORD(2529), WORD(2530)}) {
    SCOPED_TRACE(id);
    plat::ui::SetOsVersion(5, 1, 2600);
    Live()->ColorGraphics.nScreen = 2;
    const OEMDEV before = *Live();
    ASSERT_EQ(Run(id, {Picture(std::to_string(id) + "_opened"),
                       [](HWND d) {
                         ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1522), 0));
                         EXPECT_EQ(SendMessageW(Item(d, 1522), CB_GETITEMDATA, 0, 0), 3);
                       },
                       Picture(std::to_string(id) + "_chosen"), plat::ui::ClickStep(IDOK)}),
              IDOK);
    OEMDEV expected = before;
    expected.ColorGraphics.nScreen = 3;
    EXPECT_EQ(std::memcmp(Live(), &expected, sizeof(OEMDEV)), 0);
    sheet_->state()->bMayChange = 0;
    Run(id, {Picture(std::to_string(id) + "_no_permission"), plat::ui::ClickStep(IDCANCEL)});
    sheet_->state()->bMayChange = 1;
  }
}

// ---- the profile-aware templates on the option-item host -------------------------

// Each object with its own destination profile: the third profile for Image
// and Text, black only for the graphics gray treatment; then the profile
// manager removes that profile and the destinations fall back to automatic.
TEST_F(ColourJourney, Template128DestinationProfilesAndGraphicsGrayPrinted) {
  Load();
  HostPage();
  Live()->ColorImage.nMkBlack = 1;  // black and gray
  Live()->ColorChar.nMkBlack = 0;   // four colours
  Live()->ColorGraphics.nMkBlack = 0;
  ASSERT_EQ(Run(128, {[&](HWND d) {
                        EXPECT_EQ(plat::ui::Items(Item(d, 1599)),
                                  (std::vector<std::u16string>{u"Automatic", u"dest0 (Coated) ", u"dest1 (Plain) ",
                                                               u"dest2 (Glossy) "}));
                        EXPECT_EQ(plat::ui::Selection(Item(d, 1599)), 0);
                        EXPECT_EQ(plat::ui::Items(Item(d, 1513)).size(), 3u + 3u);  // full table and profiles
                      },
                      Picture("opened"),
                      [](HWND d) {
                        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1599), 3));
                        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1592), 3));
                        ASSERT_TRUE(plat::ui::SelectComboText(Item(d, 1519), u"Black only"));
                      },
                      Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  const BYTE follows = Live()->nColorGraphics;
  for (const auto& [mode, reference] : {std::pair{Live()->nImageDestColor, &Live()->ImageDestSc},
                                        std::pair{Live()->nCharDestColor, &Live()->CharDestSc}}) {
    EXPECT_EQ(mode, 128);
    EXPECT_EQ(std::memcmp(reference, &dest_[2], sizeof(ColorProfileRef)), 0);
  }
  EXPECT_EQ(Live()->nGraphDestColor, 0);
  EXPECT_EQ(Live()->ColorGraphics.nMkBlack, 2);

  ProfileManager() = [this] {
    dest_.erase(dest_.begin() + 2);
    ListProfiles();
  };
  ASSERT_EQ(Run(128, {[&](HWND d) {
                        EXPECT_EQ(plat::ui::Selection(Item(d, 1599)), 3);
                        ASSERT_TRUE(plat::ui::Click(Item(d, 1528)));
                        EXPECT_EQ(plat::ui::Items(Item(d, 1599)).size(), 3u);
                        EXPECT_EQ(plat::ui::Selection(Item(d, 1599)), 0);
                        EXPECT_EQ(Live()->nImageDestColor, 0);
                        const ColorProfileRef empty{};
                        EXPECT_EQ(std::memcmp(&Live()->ImageDestSc, &empty, sizeof(ColorProfileRef)), 0);
                      },
                      Picture("profile_removed"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  EXPECT_EQ(Live()->nImageDestColor, 0);
  EXPECT_EQ(Live()->nCharDestColor, 0);
  EXPECT_EQ(Live()->nColorGraphics, follows);  // not the template's to write
  NoPermissionPicture(128);

  const std::vector<std::string> lines = PrintLive();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(PjlValue(lines, "GRAPHICSGRAY"), "BLACK");
  EXPECT_EQ(PjlValue(lines, "IMAGEGRAY"), "BLACKGRAY");
  EXPECT_EQ(PjlValue(lines, "TEXTGRAY"), "CMYK");
}

// A page destination profile, and a simulation profile behind the table's
// choices.
TEST_F(ColourJourney, Template122PageDestinationAndSimulationProfiles) {
  Load();
  HostPage();
  ASSERT_EQ(Run(122, {[](HWND d) {
                        EXPECT_EQ(plat::ui::Items(Item(d, 1525)).back(), u"dest2 (Glossy) ");
                        EXPECT_EQ(plat::ui::Items(Item(d, 1524)).back(), u"sim1 ");
                      },
                      Picture("opened"),
                      [](HWND d) {
                        ASSERT_TRUE(plat::ui::SelectComboText(Item(d, 1525), u"dest2 (Glossy) "));
                        ASSERT_TRUE(plat::ui::SelectComboText(Item(d, 1524), u"sim0 (Press) "));
                      },
                      Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  EXPECT_EQ(Live()->nDestProfileMode, 128);
  EXPECT_EQ(std::memcmp(&Live()->DestProfile, &dest_[2], sizeof(ColorProfileRef)), 0);
  EXPECT_EQ(Live()->nSimProfileMode, 128);
  EXPECT_EQ(std::memcmp(&Live()->SimProfile, &sim_[0], sizeof(ColorProfileRef)), 0);
  NoPermissionPicture(122);
}

TEST_F(ColourJourney, Template124FollowingTheImageGivesGraphicsGrayTreatment0) {
  Load();
  HostPage();
  Live()->nColorGraphics = 0;
  Live()->ColorGraphics.nMkBlack = 2;
  ASSERT_EQ(Run(124, {Picture("opened"), [](HWND d) { ASSERT_TRUE(plat::ui::Click(Item(d, 1477))); },
                      Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  EXPECT_EQ(Live()->nColorGraphics, 1);
  EXPECT_EQ(Live()->ColorGraphics.nMkBlack, 0);
  EXPECT_EQ(Live()->ColorGraphics.nScreen, Live()->ColorImage.nScreen);
  NoPermissionPicture(124);
}

TEST_F(ColourJourney, Template2505TextEdgePrintedOn) {
  Load();
  HostPage();
  Live()->nTextEdge = 0;
  ASSERT_EQ(Run(2505, {Picture("opened"), [](HWND d) { ASSERT_TRUE(plat::ui::Click(Item(d, 2510))); },
                       Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  EXPECT_EQ(Live()->nTextEdge, 1);
  NoPermissionPicture(2505);
  const std::vector<std::string> lines = PrintLive();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(PjlValue(lines, "TEXTEDGE"), "ON");
}

// Graphics same as the Image take its RGB source profile with its reference.
TEST_F(ColourJourney, Template2507GraphicsTakeTheImagesRgbSourceProfile) {
  Load();
  HostPage();
  Live()->nColorGraphics = 0;
  ASSERT_EQ(Run(2507, {Picture("opened"),
                       [](HWND d) {
                         ASSERT_TRUE(plat::ui::Click(Item(d, 1477)));
                         ASSERT_TRUE(plat::ui::SelectComboText(Item(d, 1504), u"rgb2 (Camera) "));
                       },
                       Picture("chosen"), plat::ui::ClickStep(IDOK)}),
            IDOK);
  EXPECT_EQ(Live()->nImageRGBColor, 258);
  EXPECT_EQ(Live()->nGraphicsRGBColor, 258);
  EXPECT_EQ(std::memcmp(&Live()->ImageRGBSc, &rgb_[2], sizeof(ColorProfileRef)), 0);
  EXPECT_EQ(std::memcmp(&Live()->GraphRGBSc, &rgb_[2], sizeof(ColorProfileRef)), 0);
  NoPermissionPicture(2507);
}

}  // namespace
