// The colour-setting dialogs of the printer interface's sheet as a person
// meets them: build/dist's VORMEX_U, VORMEX_D, VORMEX_S and VORMEX_R with
// their data files in a driver folder (the model's colour-setting type
// changed where a journey needs it), the dialog run by VORMEX_U's MyDialogBox
// on the stand-in sheet state with a procedure that offers every message to
// VORMEX_D's DDProc_DlgProc under the open template's id, as the settings
// core's colour dialog procedure does. Each template: open, choose, OK or
// Cancel, with pictures of the dialog opened, after the choices and without
// change permission; the record a journey leaves is printed on the sample
// printer where the job shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/oemdev.h>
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
    dialog_box_ = reinterpret_cast<MyDialogBoxFn>(reinterpret_cast<void*>(GetProcAddress(ui_, "MyDialogBox")));
    Hook() = reinterpret_cast<DlgHookFn>(reinterpret_cast<void*>(GetProcAddress(device_, "DDProc_DlgProc")));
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
  // Where the settings core's colour dialog procedure stands.
  static INT_PTR CALLBACK ColourSettingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    LONG handled = 0;
    const LONG_PTR result = Hook()(OpenTemplate(), dialog, message, wparam, lparam, &handled);
    if (handled != 0) return result;
    return message == WM_INITDIALOG;
  }

  // Runs template `id` through MyDialogBox; the steps run after WM_INITDIALOG.
  INT_PTR Run(WORD id, std::vector<plat::ui::Step> steps) {
    OpenTemplate() = id;
    plat::ui::OnDialog(id, std::move(steps));
    return dialog_box_(HINSTANCE(templates_), nullptr, id, ColourSettingProc, reinterpret_cast<LPARAM>(&page_));
  }
  // The picture of template `id` opened without change permission.
  void NoPermissionPicture(WORD id) {
    sheet_->state()->bMayChange = 0;
    Run(id, {[](HWND d) { vxtest::KeepPicture(d, "no_permission"); }, plat::ui::ClickStep(IDCANCEL)});
    sheet_->state()->bMayChange = 1;
  }
  static plat::ui::Step Picture(const std::string& name) {
    return [name](HWND d) { vxtest::KeepPicture(d, name); };
  }

  OEMDEV* Live() const { return &sheet_->working()->devmode.oem; }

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

  vxtest::PageJourney journey_;
  std::vector<BYTE> sample_;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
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

}  // namespace
