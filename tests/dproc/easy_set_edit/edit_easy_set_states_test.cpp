// What the Edit Easy Set dialog offers for users and rows as a table: the
// controls enabled, the count of presets that can still be saved, the stop
// icons beside Sharing and Import and the hints; and the setting-list panel
// shown and hidden with its buttons in place.
#include <gtest/gtest.h>

#include "edit_journey.h"

namespace edittest {
namespace {

// The texts are searched for as parts of longer ones. The private limit has two wordings,
// "entries" beside Sharing and "presets" beside Import, so finding one never counts as finding the
// other.
constexpr char16_t kAdminOnly[] = u"Only an administrator of the printer can share settings.";
constexpr char16_t kThirtyShared[] = u"There are already 30 shared entries.";
constexpr char16_t kTwentyPrivate[] = u"There are already 20 private entries.";
constexpr char16_t kNoImport[] = u"There are already 20 private presets.";
constexpr char16_t kDefaultHint[] = u"This is the default preset.";
constexpr char16_t kSharedHint[] = u"This preset is shared and cannot be changed here.";
constexpr char16_t kNameHint[] = u"Enter a name for the preset.";

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != FALSE; }

bool Has(const std::u16string& text, const char16_t* part) { return text.find(part) != std::u16string::npos; }

// The hint text as shown: an area with nothing to say is shrunk to nothing.
std::u16string ShownHint(HWND dialog) {
  // The zeroed rectangle makes a control that can't be found count as no hint, just like one
  // shrunk to nothing.
  RECT r{};
  GetWindowRect(Item(dialog, kHintText), &r);
  return r.right > r.left && r.bottom > r.top ? plat::ui::Text(Item(dialog, kHintText)) : u"";
}

TEST_F(EditJourney, UsersAndRowsGiveTheControlsCountIconsAndHints) {
  const struct Case {
    const char* what;
    bool admin;
    int shared, own;  // stored presets (the Default among the shared)
    const char16_t* row;
    bool clear_name;
    // `editable` covers Name, Delete and Option together; Sharing and Import follow rules of their
    // own and are expected separately.
    bool editable, sharing, import;
    // An administrator's count adds the free places of both stores: 3 of 30 shared and 2 of 20
    // private give 27 + 18 = 45. Another user gets the private part only, 18.
    int count;
    // The reason depends on where the row would move: a private row needs a free shared place, a
    // shared row a free private one. A row locked as a whole has Sharing disabled with no icon.
    const char16_t* sharing_icon;  // text beside Sharing, or null
    // Not simply the opposite of `import`: an emptied name disables Import too, but shows no icon.
    bool import_icon;
    std::vector<const char16_t*> hints;
  } cases[] = {
      {"administrator, the Default", true, 3, 2, u"Default", false, false, false, true, 45, nullptr, false,
       {kDefaultHint}},
      {"administrator, shared", true, 3, 2, u"Shared 1", false, true, true, true, 45, nullptr, false, {}},
      {"administrator, private", true, 3, 2, u"Own 0", false, true, true, true, 45, nullptr, false, {}},
      {"administrator, private, 30 shared", true, 30, 2, u"Own 0", false, true, false, true, 18, kThirtyShared, false,
       {}},
      {"administrator, shared, 20 private", true, 3, 20, u"Shared 1", false, true, false, false, 27, kTwentyPrivate,
       true, {}},
      {"administrator, private, name emptied", true, 3, 2, u"Own 0", true, true, true, false, 45, nullptr, false,
       {kNameHint}},
      {"another user, the Default", false, 3, 2, u"Default", false, false, false, true, 18, nullptr, false,
       {kSharedHint}},
      {"another user, shared", false, 3, 2, u"Shared 1", false, false, false, true, 18, nullptr, false,
       {kSharedHint}},
      {"another user, private", false, 3, 2, u"Own 0", false, true, false, true, 18, kAdminOnly, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::Reset();
    // The shared store is opened with full printer access, so it is filled before the user
    // changes. The private store belongs to the current user, hence the second fill after
    // impersonation.
    FillStores(c.shared, c.admin ? c.own : 0);
    if (!c.admin) {
      plat::ImpersonateUser(geteuid() + 1);
      FillPrivate(c.own);
    }
    const std::vector<plat::ui::Step> dialog = {
        [&c](HWND d) {
          Choose(d, c.row);
          // Typing edits the row that is current, so the row has to be chosen first.
          if (c.clear_name) Retype(d, kName, u"");
          EXPECT_EQ(Enabled(d, kName), c.editable);
          EXPECT_EQ(Enabled(d, kDelete), c.editable);
          EXPECT_EQ(Enabled(d, kOption), c.editable);
          EXPECT_EQ(Enabled(d, kSharing), c.sharing);
          EXPECT_EQ(Enabled(d, kImport), c.import);
          // Export and OK depend on the name alone, so they stay enabled even on rows that can't
          // be edited.
          EXPECT_EQ(Enabled(d, kExport), !c.clear_name);
          EXPECT_EQ(Enabled(d, IDOK), !c.clear_name);
          EXPECT_EQ(plat::ui::Text(Item(d, kCount)), Number(u"", c.count) + u" more presets can be saved.");
          const std::u16string tips = StopIconTips(d);
          // All three reasons are looked for, so a wrong extra icon fails as well. The null test
          // must come first, because a string can't be built from a null pointer.
          for (const char16_t* text : {kAdminOnly, kThirtyShared, kTwentyPrivate})
            EXPECT_EQ(Has(tips, text), c.sharing_icon != nullptr && text == std::u16string(c.sharing_icon))
                << plat::ToUtf8(tips);
          EXPECT_EQ(Has(tips, kNoImport), c.import_icon) << plat::ToUtf8(tips);
          const std::u16string hint = ShownHint(d);
          for (const char16_t* text : {kDefaultHint, kSharedHint, kNameHint}) {
            // This compares pointers, not text: the table has to use the named constants, as a
            // literal with the same words would not be found.
            const bool wanted = std::find(c.hints.begin(), c.hints.end(), text) != c.hints.end();
            EXPECT_EQ(Has(hint, text), wanted) << plat::ToUtf8(hint);
          }
        },
        plat::ui::ClickStep(IDCANCEL),
    };
    RunEdit(dialog, {}, {}, false);
    // Reverted only after the sheet has closed, so the whole dialog runs as the other user and the
    // next case can fill the shared store again.
    if (!c.admin) RevertToSelf();
  }
}

RECT ClientRect(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(Item(dialog, id), &r);
  // Both corners are converted from screen to dialog coordinates in one call.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Hidden, OK, Cancel and Help stand on the row of the Setting List button
// and the dialog ends 12 pixels below it; shown, they stand 5 pixels below
// the tab control and the dialog ends their height and 17 pixels below it.
void ExpectPanel(HWND d, bool shown) {
  // These three stay in screen coordinates, because the dialog's bottom edge includes its frame;
  // button rows are compared in client coordinates.
  RECT box{}, tab{}, toggle{};
  GetWindowRect(d, &box);
  GetWindowRect(Item(d, 1915), &tab);
  GetWindowRect(Item(d, kToggle), &toggle);
  const RECT ok = ClientRect(d, IDOK);
  EXPECT_EQ(IsWindowVisible(Item(d, 1915)) != FALSE, shown);
  EXPECT_EQ(IsWindowVisible(Item(d, 1916)) != FALSE, shown);
  EXPECT_EQ(plat::ui::Text(Item(d, kToggle)), shown ? u"Setting List <<" : u"Setting List >>");
  for (int id : {IDCANCEL, 9}) EXPECT_EQ(ClientRect(d, id).top, ok.top);
  if (shown) {
    EXPECT_EQ(ok.top, ClientRect(d, 1915).bottom + 5);
    // The 17 is the 5 pixel gap above the buttons plus 12 below them: buttons 23 high would end
    // the dialog 40 below the tab control.
    EXPECT_EQ(box.bottom, tab.bottom + (ok.bottom - ok.top) + 17);
  } else {
    EXPECT_EQ(ok.top, ClientRect(d, kToggle).top);
    EXPECT_EQ(box.bottom, toggle.bottom + 12);
  }
}

TEST_F(EditJourney, TheSettingListPanelTogglesWithTheButtonsInPlace) {
  FillStores(3, 2);
  const std::vector<plat::ui::Step> dialog = {
      [](HWND d) {
        ExpectPanel(d, false);
        Choose(d, u"Default");
        vxtest::KeepPicture(d, "edit_hidden_builtin");
        EXPECT_TRUE(plat::ui::Click(Item(d, kToggle)));
        ExpectPanel(d, true);
        EXPECT_GT(SendMessageW(Item(d, 1916), LVM_GETITEMCOUNT, 0, 0), 0);
        vxtest::KeepPicture(d, "edit_shown_builtin");
        Choose(d, u"Own 1");
        EXPECT_TRUE(plat::ui::SelectTab(Item(d, 1915), 1));
        vxtest::KeepPicture(d, "edit_shown_private");
        // The second click comes after a change of row and tab, and must still restore the hidden
        // layout exactly.
        EXPECT_TRUE(plat::ui::Click(Item(d, kToggle)));
        ExpectPanel(d, false);
        vxtest::KeepPicture(d, "edit_hidden_private");
      },
      plat::ui::ClickStep(IDCANCEL),
  };
  RunEdit(dialog, {}, {}, false);
}

}  // namespace
}  // namespace edittest
