// The Version dialog the Other page's button opens and the Version page in
// a sheet of the test's own: the driver name, the version line, the block
// of component versions with the labels of each string set, and the texts
// centred again after a resize.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <vx/vpd_version.h>

#include <dproc/text_labels.h>
#include <dproc/text_targets.h>

#include "keep_picture.h"
#include "run_tool.h"
#include "other_fixture.h"
#include "version_parts.h"

namespace othertest {
namespace {

using namespace vx;
using namespace vx::dproc;

std::u16string Text(HWND window) {
  WCHAR text[400] = {};
  GetWindowTextW(window, text, 400);
  return text;
}

std::u16string DataFiles() {
  const VpdVersionTexts& v = ModuleVersionTexts();
  return std::u16string(v.szBasic) + u"." + v.szUISetup + u"." + v.szLocalize + u"." + v.szCommand + u"." + v.szCst;
}

// The value of `key` as `vpdc dump` prints the data file: `item "key"
// display="value"`, or for the constraint file `version "key" "value"`.
std::string Dumped(const std::filesystem::path& file, const char* option, const std::string& key) {
  const vx_test::ToolRun run = vx_test::RunTool(std::string(VPDC_PATH) + " dump " + option + " '" + file.string() + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("\"" + key + "\"");
    if (at == std::string::npos) continue;
    const size_t close = line.rfind('"'), open = line.rfind('"', close - 1);
    return line.substr(open + 1, close - open - 1);
  }
  return {};
}

// Where each line of the version block shows its colon: the first dark
// column (every channel below 0x80) after a gap of six or more columns that
// follows the label, line by line in the edit's font.
std::vector<LONG> ColonColumns(HWND window) {
  HWND edit = GetDlgItem(window, 2227);
  UpdateWindow(edit);
  RECT client{};
  GetClientRect(edit, &client);
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICW font{};
  GetTextMetricsW(dc, &font);
  SelectObject(dc, old);
  std::vector<LONG> colons;
  for (LONG top = 0; top + font.tmHeight <= client.bottom; top += font.tmHeight) {
    LONG ink = -1, gap = 0;
    for (LONG x = 0; x < client.right; ++x) {
      bool dark = false;
      for (LONG y = top; y < top + font.tmHeight && !dark; ++y) {
        const COLORREF p = GetPixel(dc, x, y);
        dark = GetRValue(p) < 0x80 && GetGValue(p) < 0x80 && GetBValue(p) < 0x80;
      }
      if (dark && ink >= 0 && gap >= 6) {
        colons.push_back(x);
        break;
      }
      if (dark) ink = x;
      gap = dark ? 0 : gap + 1;
    }
  }
  ReleaseDC(edit, dc);
  return colons;
}

bool Centred(HWND window, int control) {
  RECT client{}, rect{};
  GetClientRect(window, &client);
  GetWindowRect(GetDlgItem(window, control), &rect);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  const LONG left_gap = rect.left - client.left, right_gap = client.right - rect.right;
  return std::abs(left_gap - right_gap) <= 1;  // an odd remainder falls to one side
}

TEST_F(OtherPageTest, TheVersionButtonOpensTheDialogWithTheVersions) {
  Switches(1, 1, 1);
  ASSERT_TRUE(OpenOther());
  std::u16string name, line, block;
  std::vector<LONG> colons;
  bool centred_after_resize = false;
  plat::ui::OnDialog(kVersionDialogId, {
      [&](HWND dialog) {
        name = Text(GetDlgItem(dialog, 1225));
        line = Text(GetDlgItem(dialog, 1170));
        block = Text(GetDlgItem(dialog, 2227));
        vxtest::KeepPicture(dialog, "version_dialog");
        colons = ColonColumns(dialog);
        RECT rect{};
        GetWindowRect(dialog, &rect);
        SetWindowPos(dialog, nullptr, 0, 0, rect.right - rect.left + 120, rect.bottom - rect.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        InvalidateRect(dialog, nullptr, TRUE);
        UpdateWindow(dialog);
        centred_after_resize = Centred(dialog, 1225) && Centred(dialog, 1170) && Centred(dialog, 2227);
      },
      plat::ui::ClickStep(2265)});
  ASSERT_TRUE(plat::ui::Click(Item(1865)));
  EXPECT_EQ(name, u"VORMEX Sheet Test");
  EXPECT_EQ(line, std::u16string(ModuleTextLabels().szVersionDriver) + u" " + DriverVersionString());
  EXPECT_EQ(std::u16string(ModuleTextLabels().szVersionDriver), u"Driver Version") << "the sample's label";
  EXPECT_EQ(block, u"Core\t: 2.03.32-0.04e\r\nSub-module\t: 1.0.0\r\nData files\t: " + DataFiles());
  // The data-file value joins the five versions the data files carry.
  const std::string joined =
      Dumped(dir_.path() / "VORMEX_D.VPD", "", "Ver_Basic") + "." + Dumped(dir_.path() / "VORMEX_D.VPD", "", "Ver_UISetup") +
      "." + Dumped(dir_.path() / "VORMEX_D.VPD", "", "Ver_Localize") + "." +
      Dumped(dir_.path() / "VORMEX_M.VPD", "--command", "Ver_Command") + "." +
      Dumped(dir_.path() / "VORMEX_C.VPD", "--constraints", "Ver_Cst");
  EXPECT_EQ(dproctest::Narrow(DataFiles().c_str()), joined);
  EXPECT_EQ(dproctest::Narrow(DriverVersionString()), Dumped(dir_.path() / "VORMEX__.VPD", "", "Ver_driver"));
  EXPECT_TRUE(centred_after_resize);
  ASSERT_EQ(colons.size(), 3u) << "a colon on each line";
  EXPECT_EQ(colons[1], colons[0]) << "the colons stand in one column";
  EXPECT_EQ(colons[2], colons[0]);
}

// The page's own set has no texts: its block takes the labels of the data
// file's version texts, as the dialog does, instead of lines that begin
// with a bare tab.
TEST_F(OtherPageTest, TheVersionPageLabelsItsBlockLikeTheDialog) {
  ASSERT_TRUE(OpenWith({106, 105}, [](HWND page, UINT message, WPARAM wparam, LPARAM lparam) -> INT_PTR {
    if (GetDlgCtrlID(page) == kVersionPageId) return VersionPageProc(page, message, wparam, lparam);
    if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
    return FALSE;
  }));
  EXPECT_EQ(Text(GetDlgItem(Page(0), 2227)), u"Core\t: 2.03.32-0.04e\r\nSub-module\t: 1.0.0\r\nData files\t: " + DataFiles());
  vxtest::KeepPicture(Page(0), "version_page");
  const std::vector<LONG> colons = ColonColumns(Page(0));
  ASSERT_EQ(colons.size(), 3u);
  EXPECT_EQ(colons, std::vector<LONG>(3, colons[0])) << "the colons stand in one column";
  EXPECT_TRUE(Centred(Page(0), 2227));
}

TEST(VersionTexts, TheBlockTakesTheLabelsItFinds) {
  DlgDispString set[4] = {};
  set[0] = {{kNoControl}, u"Core", "VERSION_CORE"};
  set[1] = {{kNoControl}, u"Files", "Version_VPD"};
  set[2] = {{kNoControl}, u"Longest label", "Version_VPD"};  // a later duplicate wins
  WCHAR block[290];
  int tab = 0;
  VersionBlock(set, block, &tab);
  WCHAR files[260];
  DataFileVersion(files, 260);
  EXPECT_EQ(std::u16string(block), u"Core\t: 2.03.32-0.04e\r\nLongest label\t: " + std::u16string(files));
  EXPECT_EQ(tab, 13 * 4 + 4);
  VersionBlock(nullptr, block, &tab);
  EXPECT_EQ(std::u16string(block), u"");
  EXPECT_EQ(tab, 4);
}

TEST(VersionTexts, ALongLabelLeavesNoRoomForTheBlank) {
  const std::u16string label(259, u'L');
  WCHAR line[260];
  VersionLine(label.c_str(), u"1.2.6", line);
  EXPECT_EQ(std::u16string(line), label);
  VersionLine(std::u16string(257, u'L').c_str(), u"1.2.6", line);
  EXPECT_EQ(std::u16string(line), std::u16string(257, u'L') + u" 1");
}

}  // namespace
}  // namespace othertest
