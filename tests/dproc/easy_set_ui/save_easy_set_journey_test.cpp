// The Save Easy Set dialog on the Basic page of the sample printer's document
// sheet, for users and store contents as a table: the Sharing box and its
// stop icon as a person sees them, and the saved preset selected on the page,
// recorded in the DEVMODE and found in its store (the shared store read by a
// second process, the private one from the user's key).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/security.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <plat/winspool.h>

#include <dproc/easy_set.h>

#include "page_journey.h"
#include "run_tool.h"

namespace {

using namespace vx::dproc;

constexpr int kCombo = 1132, kSave = 1133, kLandscape = 1023;
constexpr int kName = 1901, kIcon = 1903, kSharing = 1904, kComment = 1906;

class SaveEasySetJourney : public vxtest::PageJourneyFixture {
 protected:
  static std::u16string Printer() { return vxtest::PageJourney::kSamplePrinter; }
  void SetUp() override {
    PageJourneyFixture::SetUp();
    defaults_ = vxtest::PageJourney::Defaults();
  }

  // The shared store replaced by `shared` presets (the Default counted) and
  // the user's private store by `own` presets.
  void FillStores(int shared, int own) {
    std::u16string name = Printer();
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, &access));
    const OEMDEV settings = vxtest::PageJourney::Record(defaults_).oem;
    EasySetList* list = EasySet_NewList();
    for (int i = 1; i < shared; ++i) {
      const std::u16string title = u"Shared " + plat::FromUtf8(std::to_string(i));
      ASSERT_TRUE(EasySet_Append(list, Record(title, printer, settings), 0));
    }
    ASSERT_TRUE(EasySet_WriteSharedStore(list, printer));
    EasySet_FreeList(list);
    ClosePrinter(printer);
    FillPrivate(own);
  }

  // The current user's private store replaced by `own` presets.
  void FillPrivate(int own) {
    std::u16string name = Printer();
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    const OEMDEV settings = vxtest::PageJourney::Record(defaults_).oem;
    EasySetList* mine = EasySet_NewList();
    for (int i = 0; i < own; ++i) {
      const std::u16string title = u"Own " + plat::FromUtf8(std::to_string(i));
      ASSERT_TRUE(EasySet_Append(mine, Record(title, printer, settings), 1));
    }
    ASSERT_TRUE(EasySet_WritePrivateStore(mine, name.c_str(), kSampleDriverName));
    EasySet_FreeList(mine);
    ClosePrinter(printer);
  }

  static EasySetNode* Record(const std::u16string& title, HANDLE printer, const OEMDEV& settings) {
    return EasySet_BuildRecord(title.c_str(), u"", nullptr, 0, 0, 0, printer, Printer().c_str(), &settings, nullptr);
  }

  // The shared preset names as a second process reads them.
  std::vector<std::string> SharedNamesElsewhere() const {
    const std::string command = std::string(VX_BINARY_DIR) + "/bin/easy_set_store_reader '" +
                                journey_.root().string() + "' '" + plat::ToUtf8(Printer()) + "'";
    const vx_test::ToolRun run = vx_test::RunTool(command);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    std::string line;
    for (char c : run.out) {
      if (c != '\n') line += c;
      else names.push_back(line), line.clear();
    }
    return names;
  }

  static std::vector<std::u16string> PrivateNames() {
    EasySetList* list = EasySet_NewList();
    EasySet_ReadPrivateStore(Printer().c_str(), kSampleDriverName, list);
    std::vector<std::u16string> names;
    for (const EasySetNode* n = list->pFirst; n != nullptr; n = n->pNext) names.emplace_back(n->Header.szName);
    EasySet_FreeList(list);
    return names;
  }

  static constexpr const char16_t* kSampleDriverName = vxtest::kSampleDriverName;
  std::vector<BYTE> defaults_;
};

// The texts the stop icons' tooltips of `dialog` carry.
std::u16string StopIconTips(HWND dialog) {
  std::u16string all;
  for (HWND tip : plat::ui::FindWindows(nullptr, u"tooltips_class32"))
    for (const plat::ui::ToolRecord& tool : plat::ui::Tools(tip))
      if (tool.window == dialog || GetParent(tool.window) == dialog) all += tool.text + u"|";
  return all;
}

TEST_F(SaveEasySetJourney, TheSharingBoxFollowsTheUserAndTheListAndTheSavedPresetIsStored) {
  const struct Case {
    const char* what;
    bool admin;
    int shared, own;  // presets before (the Default counted among the shared)
    bool ticked, enabled;
    const char16_t* tip;  // the stop icon's text, or null for none
  } cases[] = {
      {"administrator, room for both", true, 5, 0, true, true, nullptr},
      {"administrator, 30 shared", true, 30, 0, false, false, u"There are already 30 shared entries."},
      {"administrator, 29 shared and 20 private", true, 29, 20, true, false, u"There are already 20 private entries."},
      {"another user", false, 5, 0, false, false, u"Only an administrator of the printer can share settings."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::Reset();
    FillStores(c.shared, c.own);
    const std::u16string name = u"Mine " + plat::FromUtf8(std::to_string(&c - cases));
    plat::ui::OnDialog(167, {
        [&](HWND dialog) {
          EXPECT_EQ(plat::ui::IsChecked(GetDlgItem(dialog, kSharing)), c.ticked);
          EXPECT_EQ(bool(IsWindowEnabled(GetDlgItem(dialog, kSharing))), c.enabled);
          const std::u16string tips = StopIconTips(dialog);
          if (c.tip != nullptr) EXPECT_NE(tips.find(c.tip), std::u16string::npos) << plat::ToUtf8(tips);
          else EXPECT_EQ(tips.find(u"entries"), std::u16string::npos) << plat::ToUtf8(tips);
          EXPECT_TRUE(plat::ui::Type(GetDlgItem(dialog, kName), name));
          EXPECT_TRUE(plat::ui::Type(GetDlgItem(dialog, kComment), u"Saved by the test"));
          EXPECT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(dialog, kIcon), 3));
          vxtest::KeepPicture(dialog, c.admin ? "save_dialog_admin" : "save_dialog_user");
        },
        plat::ui::ClickStep(IDOK),
    });
    std::vector<plat::ui::Step> steps = {
        [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kLandscape))); },
        [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kSave))); },
        [&](HWND page) {
          HWND combo = GetDlgItem(page, kCombo);
          const std::vector<std::u16string> items = plat::ui::Items(combo);
          const int at = plat::ui::Selection(combo);
          ASSERT_GE(at, 0);
          EXPECT_EQ(items[size_t(at)], name);
          EXPECT_EQ(std::count(items.begin(), items.end(), u"Untitled"), 0);
        },
        vxtest::PageJourney::Picture("selector_with_icon_preset"),
    };
    if (!c.admin) plat::ImpersonateUser(geteuid() + 1);
    std::vector<BYTE> out = journey_.Document(Printer(), defaults_, 0, steps, true);
    const bool shared = c.ticked;
    const DriverDevMode& record = vxtest::PageJourney::Record(out);
    EXPECT_EQ(record.oem.EasySetState, shared ? 1 : 2);
    EXPECT_EQ(std::u16string(record.oem.EasySetPresetName), name);
    const std::vector<std::u16string> own = PrivateNames();
    if (!c.admin) RevertToSelf();
    const std::vector<std::string> stored = SharedNamesElsewhere();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), plat::ToUtf8(name)), shared ? 1 : 0);
    EXPECT_EQ(std::count(own.begin(), own.end(), name), shared ? 0 : 1);
  }
}

}  // namespace

namespace {

// An empty name and a name that a preset of the same kind has are refused
// with their messages and store nothing; the same name of the other kind is
// saved; a longer name keeps its first 30 characters.
TEST_F(SaveEasySetJourney, NamesAreCheckedBeforeAnythingIsStored) {
  const std::u16string forty(40, u'x');
  const struct Case {
    const char* what;
    std::vector<std::u16string> typed;  // one OK each; all but the last refused
    bool untick_last;                   // the last name saved as a private preset
    std::u16string saved;
    std::vector<const char16_t*> messages;
  } cases[] = {
      {"empty, then the name of a shared preset, then private", {u"", u"Shared 1", u"Shared 1"}, true, u"Shared 1",
       {u"Enter a name for the preset.", u"Another preset of this kind is named \"Shared 1\"."}},
      {"forty characters", {forty}, false, std::u16string(30, u'x'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::Reset();
    FillStores(5, 0);
    std::vector<plat::ui::Step> dialog_steps;
    for (size_t i = 0; i < c.typed.size(); ++i) {
      const bool last = i + 1 == c.typed.size();
      dialog_steps.push_back([&c, i, last](HWND dialog) {
        HWND edit = GetDlgItem(dialog, kName);
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u""));
        if (!c.typed[i].empty()) {
          EXPECT_TRUE(plat::ui::Type(edit, c.typed[i]));
        }
        if (last && c.untick_last) {
          EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(dialog, kSharing), false));
        }
        if (!last) plat::ui::AnswerMessageBox(IDOK);
      });
      dialog_steps.push_back(plat::ui::ClickStep(IDOK));
    }
    plat::ui::OnDialog(167, dialog_steps);
    std::vector<plat::ui::Step> steps = {
        [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kLandscape))); },
        [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kSave))); },
    };
    std::vector<BYTE> out = journey_.Document(Printer(), defaults_, 0, steps, true);
    const std::vector<plat::ui::MessageBoxCall>& boxes = plat::ui::MessageBoxes();
    ASSERT_EQ(boxes.size(), c.messages.size());
    for (size_t i = 0; i < boxes.size(); ++i)
      EXPECT_NE(boxes[i].text.find(c.messages[i]), std::u16string::npos) << plat::ToUtf8(boxes[i].text);
    const DriverDevMode& record = vxtest::PageJourney::Record(out);
    EXPECT_EQ(std::u16string(record.oem.EasySetPresetName), c.saved);
    EXPECT_EQ(record.oem.EasySetState, c.untick_last ? 2 : 1);
    const std::vector<std::string> shared = SharedNamesElsewhere();
    const std::vector<std::u16string> own = PrivateNames();
    // Once each: the shared one was there before, or is the one saved.
    EXPECT_EQ(std::count(shared.begin(), shared.end(), plat::ToUtf8(c.saved)), 1);
    EXPECT_EQ(std::count(own.begin(), own.end(), c.saved), c.untick_last ? 1 : 0);
  }
}

// Without administer access and with 20 private presets, "Untitled" does not
// offer Save.
TEST_F(SaveEasySetJourney, AnotherUserWithTwentyPrivatePresetsCannotSave) {
  FillStores(5, 0);
  plat::ImpersonateUser(geteuid() + 1);
  FillPrivate(20);
  std::vector<plat::ui::Step> steps = {
      [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kLandscape))); },
      [](HWND page) {
        HWND combo = GetDlgItem(page, kCombo);
        EXPECT_EQ(plat::ui::Items(combo)[size_t(plat::ui::Selection(combo))], u"Untitled");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kSave)));
      },
  };
  journey_.Document(Printer(), defaults_, 0, steps, false);
  RevertToSelf();
}

}  // namespace
