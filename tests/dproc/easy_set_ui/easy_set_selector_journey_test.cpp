// The easy-set selector on the Basic page of the sample printer's document
// sheet, as a person uses it: the list shows the Default and the shipped
// presets; a pick changes the settings that reach the DEVMODE and the printed
// job; a change of a setting shows "Untitled" once; the open list shows the
// highlighted preset's comment beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <plat/commctrl.h>
#include <plat/registry.h>
#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <vx/devmode_check.h>
#include <vx/user_hive.h>

#include "page_journey.h"
#include "pxl_render.h"

namespace {

constexpr int kCombo = 1132, kSave = 1133, kEdit = 1134, kLandscape = 1023, kPortrait = 1020;
constexpr char16_t kTwoUp[] = u"2-up two-sided";

class EasySetSelectorJourney : public vxtest::PageJourneyFixture {};

std::vector<std::u16string> Items(HWND page) { return plat::ui::Items(GetDlgItem(page, kCombo)); }

std::u16string Shown(HWND page) {
  const std::vector<std::u16string> items = Items(page);
  const int at = plat::ui::Selection(GetDlgItem(page, kCombo));
  return at >= 0 && size_t(at) < items.size() ? items[size_t(at)] : u"";
}

TEST_F(EasySetSelectorJourney, APickedShippedPresetReachesTheDevmodeAndThePrintedJob) {
  std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        const std::vector<std::u16string> want = {u"Default", u"Standard", kTwoUp, u"Booklet", u"Grey draft"};
        const std::vector<std::u16string> items = Items(page);
        for (const std::u16string& name : want)
          EXPECT_NE(std::find(items.begin(), items.end(), name), items.end()) << plat::ToUtf8(name);
        EXPECT_EQ(std::count(items.begin(), items.end(), u"Untitled"), 0);
        EXPECT_EQ(Shown(page), u"Standard");  // the printer's first settings are that preset's
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kSave)));
      },
      vxtest::PageJourney::Picture("selector_closed"),
      [](HWND page) { EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, kCombo), kTwoUp)); },
      [](HWND page) {
        EXPECT_EQ(Shown(page), kTwoUp);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kSave)));
      },
  };
  LONG result = 0;
  std::vector<BYTE> out =
      journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, 0, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const DriverDevMode& record = vxtest::PageJourney::Record(out);
  EXPECT_EQ(record.oem.EasySetState, 1);
  EXPECT_EQ(std::u16string(record.oem.EasySetPresetName), kTwoUp);
  EXPECT_EQ(record.oem.nDuplex, 2);
  EXPECT_EQ(record.oem.bNup, 1);
  EXPECT_EQ(record.oem.nNup, 1);

  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, out, 2);
  std::vector<std::string> pages;
  for (const std::string& line : lines)
    if (line.find("BeginPage") != std::string::npos) pages.push_back(line);
  ASSERT_EQ(pages.size(), 1u);  // two pages on one side
  EXPECT_NE(pages[0].find("DuplexPageMode="), std::string::npos) << pages[0];
  const auto jobs = plat::spool::Jobs(vxtest::PageJourney::kSamplePrinter);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 1, "2-up two-sided");
}

TEST_F(EasySetSelectorJourney, AChangedSettingShowsUntitledOnce) {
  std::vector<plat::ui::Step> steps = {
      [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kLandscape))); },
      [](HWND page) {
        EXPECT_EQ(Shown(page), u"Untitled");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kSave)));
      },
      [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kPortrait))); },
      [](HWND page) {
        const std::vector<std::u16string> items = Items(page);
        EXPECT_EQ(std::count(items.begin(), items.end(), u"Untitled"), 1);
        EXPECT_EQ(Shown(page), u"Untitled");
      },
      vxtest::PageJourney::Picture("selector_untitled"),
      // Picking "Untitled" applies nothing.
      [](HWND page) { EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, kCombo), u"Untitled")); },
      // The Layout page's selector shows the same.
      [](HWND page) { EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), 1)); },
      [](HWND) {},
      [](HWND page) {
        EXPECT_EQ(Shown(page), u"Untitled");
        const std::vector<std::u16string> items = Items(page);
        EXPECT_EQ(std::count(items.begin(), items.end(), u"Untitled"), 1);
      },
  };
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, 0, steps, true);
  const DriverDevMode& record = vxtest::PageJourney::Record(out);
  EXPECT_EQ(record.oem.EasySetState, 3);
  EXPECT_EQ(record.oem.EasySetPresetName[0], 0);
  EXPECT_EQ(record.oem.nOrientation, DMORIENT_PORTRAIT);
}

// The user's key of the sample printer (the vendor word is the data file's
// "RegistryKeySetting"), or null.
HKEY OrderKey() {
  const std::u16string path = std::u16string(u"Software\\TARVEL QUIMBRA\\") + vxtest::kSampleDriverName + u"\\" +
                              vxtest::PageJourney::kSamplePrinter;
  HKEY key = nullptr;
  return OpenUserRegKey(nullptr, FALSE, path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr;
}

// The display order's count in that key, or -1 when it is not there.
LONG StoredOrderCount() {
  HKEY key = OrderKey();
  if (key == nullptr) return -1;
  DWORD count = 0, size = sizeof count;
  const LONG read = RegQueryValueExW(key, u"EasySetOrderCnt", nullptr, nullptr, reinterpret_cast<BYTE*>(&count), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS ? LONG(count) : -1;
}

void ForgetStoredOrder() {
  HKEY key = OrderKey();
  if (key == nullptr) return;
  RegDeleteValueW(key, u"EasySetOrderCnt");
  RegCloseKey(key);
}

void Apply(HWND page) {
  PSHNOTIFY notify{};
  notify.hdr = {GetParent(page), 0, UINT(PSN_APPLY)};
  SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// Apply reaches every page; only the first page it reached writes the
// display order, at that apply and every later one.
TEST_F(EasySetSelectorJourney, ApplyReachedOnTwoPagesWritesTheOrderOnce) {
  std::vector<plat::ui::Step> steps = {
      [](HWND page) { EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), 1)); },  // the Layout page made
      [](HWND page) {
        HWND sheet = GetParent(page);
        HWND basic = plat::ui::PageWindow(sheet, 0), layout = plat::ui::PageWindow(sheet, 1);
        ASSERT_NE(basic, nullptr);
        ASSERT_NE(layout, nullptr);
        ForgetStoredOrder();
        Apply(layout);
        EXPECT_GT(StoredOrderCount(), 0) << "the first page reached";
        ForgetStoredOrder();
        Apply(basic);
        EXPECT_EQ(StoredOrderCount(), -1) << "a second page of the same apply";
      },
  };
  journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, 0, steps, true);
  // The sheet's OK applies again: the Layout page writes the order once more.
  EXPECT_GT(StoredOrderCount(), 0);
}

// The open list, on the virtual clock: the comment of the highlighted
// preset at the list's right edge, level with the item's top; none for a
// preset without a comment; hidden when the item scrolls out of view; gone
// with the timer when the list closes.
TEST_F(EasySetSelectorJourney, TheOpenListShowsTheHighlightedPresetsComment) {
  std::vector<plat::ui::Step> steps = {[](HWND page) {
    HWND combo = GetDlgItem(page, kCombo);
    const std::vector<std::u16string> items = Items(page);
    const int two_up = int(std::find(items.begin(), items.end(), kTwoUp) - items.begin());
    const int plain = int(std::find(items.begin(), items.end(), u"Default") - items.begin());
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(combo, CB_SETCURSEL, WPARAM(two_up), 0);
    plat::ui::AdvanceClock(100);
    plat::ui::PumpMessages();
    std::vector<HWND> tips = plat::ui::FindWindows(nullptr, u"tooltips_class32");
    HWND tip = nullptr;
    for (HWND t : tips)
      if (plat::ui::TooltipStateOf(t).shown && plat::ui::TooltipStateOf(t).text.find(u"Two pages") == 0) tip = t;
    ASSERT_NE(tip, nullptr);
    RECT list{};
    GetWindowRect(FindWindowW(u"ComboLBox", nullptr), &list);
    LONG top = list.top;
    for (int i = int(SendMessageW(combo, CB_GETTOPINDEX, 0, 0)); i < two_up; ++i)
      top += LONG(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(i), 0));
    const plat::ui::TooltipState shown = plat::ui::TooltipStateOf(tip);
    EXPECT_EQ(shown.position.x, list.right);
    EXPECT_EQ(shown.position.y, top);
    vxtest::KeepPicture(GetParent(page), "selector_dropped");

    SendMessageW(combo, CB_SETCURSEL, WPARAM(plain), 0);  // the Default has no comment
    plat::ui::AdvanceClock(100);
    plat::ui::PumpMessages();
    EXPECT_FALSE(IsWindow(tip) && plat::ui::TooltipStateOf(tip).shown);

    // The shipped presets all fit the open list: made two items high, the
    // list scrolls the preset out of view above its top.
    SendMessageW(combo, CB_SETCURSEL, WPARAM(two_up), 0);
    HWND open = FindWindowW(u"ComboLBox", nullptr);
    RECT outer{}, inner{};
    GetWindowRect(open, &outer);
    GetClientRect(open, &inner);
    const LONG item = LONG(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(open, nullptr, 0, 0, outer.right - outer.left,
                 2 * item + (outer.bottom - outer.top) - (inner.bottom - inner.top), SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_LT(two_up + 2, int(items.size()));
    SendMessageW(combo, CB_SETTOPINDEX, WPARAM(two_up + 1), 0);
    ASSERT_EQ(SendMessageW(combo, CB_GETTOPINDEX, 0, 0), two_up + 1);
    plat::ui::AdvanceClock(100);
    plat::ui::PumpMessages();
    for (HWND t : plat::ui::FindWindows(nullptr, u"tooltips_class32"))
      EXPECT_FALSE(plat::ui::TooltipStateOf(t).shown && plat::ui::TooltipStateOf(t).text.find(u"Two pages") == 0);

    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    plat::ui::AdvanceClock(300);
    plat::ui::PumpMessages();
    for (HWND t : plat::ui::FindWindows(nullptr, u"tooltips_class32"))
      EXPECT_FALSE(plat::ui::TooltipStateOf(t).shown);
  }};
  journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, 0, steps, false);
}

// On the document sheet of a printer connection (the printer's key of the
// local machine absent) neither Save nor Edit can be used, even while
// "Untitled" shows.
TEST_F(EasySetSelectorJourney, ADocumentSheetOfAConnectionOffersNeitherSaveNorEdit) {
  const std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  const std::u16string key =
      std::u16string(u"System\\CurrentControlSet\\Control\\Print\\Printers\\") + vxtest::PageJourney::kSamplePrinter;
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str()), LONG(ERROR_SUCCESS));
  std::vector<plat::ui::Step> steps = {
      [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kLandscape))); },
      [](HWND page) {
        EXPECT_EQ(Shown(page), u"Untitled");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kSave)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kEdit)));
      },
  };
  journey_.Document(vxtest::PageJourney::kSamplePrinter, in, 0, steps, false);
}

}  // namespace
