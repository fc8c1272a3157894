// The Easy Set Option dialog opened from the Edit dialog for a private
// preset, as a table of users, models and clicks: the flags OK writes (those
// of hidden boxes and byte 7 unchanged, flag 6 only for an administrator),
// and a preset given flag 0 changes the page's paper and orientation when
// it is picked; the paper type a preset given flag 2 prints is the one the
// setting list names.
#include <gtest/gtest.h>

#include <array>

#include <dproc/setting_list.h>

#include "../devmode/choice_variants.h"
#include "edit_journey.h"
#include "list_cells.h"

namespace edittest {
namespace {

using Flags = std::array<BYTE, 8>;
constexpr SHORT kA3 = 8;
constexpr int kFirstBox = 1920, kShareBox = 1926, kColorProfileBox = 1928, kSelectAll = 1034, kDefault = 1032;

// The model switches that hide boxes 1922 to 1924 set the other way.
void NoListSwitches(std::string& source) {
  auto swap = [&](const std::string& from, const std::string& to) {
    const size_t at = source.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    source.replace(at, from.size(), to);
  };
  swap("record \"PerPageSetting\" \"Enable\"", "record \"PerPageSetting\" \"Disable\"");
  swap("record \"Overlay_DlgType\" \"SoftOverlay\"", "record \"Overlay_DlgType\" \"DeviceOverlay\"");
}

void WithTraySetting(std::string& source) { vxtest::AddFeatureSettings(source, "  record \"PaperSourceTraySetting\" \"Enable\"\n"); }

Flags StoredFlags(const Stores& stores) {
  Flags flags{};
  EXPECT_EQ(stores.own.size(), 1u);
  if (!stores.own.empty())
    std::memcpy(flags.data(), reinterpret_cast<const EasySetHeader*>(stores.own[0].header.data())->byRestore, 8);
  return flags;
}

TEST_F(EditJourney, TheOptionDialogWritesTheShownFlagsOnly) {
  const struct Case {
    const char* what;
    bool admin;
    void (*model)(std::string&);  // null: the sample
    Flags start;
    std::vector<int> clicks;
    std::vector<int> hidden;  // boxes 1922-1924 hidden for the model
    Flags written;
  } cases[] = {
      {"administrator ticks three", true, WithTraySetting, {0, 0, 0, 0, 0, 0, 0, 1}, {1920, 1923, kShareBox}, {},
       {1, 0, 0, 1, 0, 0, 1, 1}},
      {"another user selects all", false, WithTraySetting, {0, 0, 0, 0, 0, 0, 1, 0}, {kSelectAll}, {},
       {1, 1, 1, 1, 1, 1, 1, 0}},
      {"administrator, Default unticks every box", true, WithTraySetting, {1, 1, 1, 1, 1, 1, 1, 1}, {kDefault}, {},
       {0, 0, 0, 0, 0, 0, 0, 1}},
      {"the sample: no tray settings", true, nullptr, {0, 0, 1, 0, 0, 0, 0, 0}, {kDefault, kSelectAll}, {1922},
       {1, 1, 1, 1, 1, 1, 1, 0}},
      {"no list switches, select all", true, NoListSwitches, {0, 0, 1, 0, 1, 0, 0, 0}, {kSelectAll},
       {1922, 1923, 1924}, {1, 1, 1, 0, 1, 1, 1, 0}},
      {"no list switches, another user, Default", false, NoListSwitches, {1, 1, 0, 1, 0, 1, 1, 0}, {kDefault},
       {1922, 1923, 1924}, {0, 0, 0, 1, 0, 0, 1, 0}},
  };
  int variants = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::Reset();
    if (c.model != nullptr) UseVariant(Number(u"Option variant ", ++variants), c.model);
    FillStores(2, c.admin ? 1 : 0, c.start.data());
    if (!c.admin) {
      plat::ImpersonateUser(geteuid() + 1);
      FillPrivate(1, c.start.data());
    }
    plat::ui::OnDialog(kEasySetOptionTemplate, {
        [&c](HWND o) {
          EXPECT_FALSE(IsWindowVisible(Item(o, kColorProfileBox)));
          for (int id = 1922; id <= 1924; ++id)
            EXPECT_EQ(IsWindowVisible(Item(o, id)) == FALSE,
                      std::find(c.hidden.begin(), c.hidden.end(), id) != c.hidden.end())
                << id;
          EXPECT_EQ(IsWindowEnabled(Item(o, kShareBox)) != FALSE, c.admin);
          for (int i = 0; i < 7; ++i)
            if (c.admin || i < 6) {
              EXPECT_EQ(plat::ui::IsChecked(Item(o, kFirstBox + i)), c.start[size_t(i)] != 0) << i;
            }
          vxtest::KeepPicture(o, c.admin ? "option_admin" : "option_user");
          for (int id : c.clicks) EXPECT_TRUE(plat::ui::Click(Item(o, id))) << id;
          if (!c.admin) {
            EXPECT_FALSE(plat::ui::IsChecked(Item(o, kShareBox)));
          }
        },
        plat::ui::ClickStep(IDOK),
    });
    RunEdit({[](HWND d) {
               Choose(d, u"Own 0");
               EXPECT_TRUE(plat::ui::Click(Item(d, kOption)));
             },
             plat::ui::ClickStep(IDOK)},
            {}, {}, false);
    EXPECT_EQ(StoredFlags(ReadStores()), c.written);
    if (!c.admin) RevertToSelf();
    printer_ = vxtest::PageJourney::kSamplePrinter;
    defaults_ = vxtest::PageJourney::Defaults();
  }
}

// A landscape A3 preset restores nothing of its paper until it is given
// flag 0; then picking it turns the page to A3 landscape.
TEST_F(EditJourney, APresetGivenFlagZeroChangesThePaperAndOrientationWhenPicked) {
  FillStores(2, 0);
  OEMDEV landscape = Base();
  landscape.nOrientation = DMORIENT_LANDSCAPE;
  landscape.nPaperSize = kA3;
  FillPrivate(1, nullptr, &landscape);
  plat::ui::OnDialog(kEasySetOptionTemplate, {[](HWND o) { EXPECT_TRUE(plat::ui::Click(Item(o, kFirstBox))); },
                                              plat::ui::ClickStep(IDOK)});
  const std::vector<plat::ui::Step> dialog = {
      [](HWND d) {
        Choose(d, u"Own 0");
        EXPECT_TRUE(plat::ui::Click(Item(d, kOption)));
      },
      plat::ui::ClickStep(IDOK),
  };
  std::vector<BYTE> out = RunEdit(dialog, {}, {[](HWND page) {
                                    EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, kCombo), u"Own 0"));
                                  }});
  const DriverDevMode& record = vxtest::PageJourney::Record(out);
  EXPECT_EQ(record.oem.nOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(record.oem.nPaperSize, kA3);
  EXPECT_EQ(record.dm.dmOrientation, DMORIENT_LANDSCAPE);
}

// A preset of Tray 2 holding labels, its document media type plain paper,
// its paper types restored (flag 2): the Basic tab of the Edit dialog's
// setting list names the type the job prints once the preset is picked, on
// the sample (the type of each tray), on models with the Paper Setting
// dialog (with and without the type of each tray: the page takes the tray's
// type into the document's), and on one that keeps the document's type only.
TEST_F(EditJourney, TheSettingListNamesThePaperTypeThePresetPrints) {
  constexpr SHORT kTray2 = 258, kPlain = 1, kLabels = 4;
  const auto without_details = [](std::string& source) {
    for (const choicetest::ModelVariant& v : choicetest::ModelVariants())
      if (v.name == "Paper settings of each tray without media details") return v.edit(source);
    FAIL() << "no such variant";
  };
  const struct Case {
    const char* what;
    std::function<void(std::string&)> model;  // null: the sample
    std::u16string listed;
    const char* printed;
  } cases[] = {
      {"the sample", nullptr, u"Labels", "LABEL"},
      {"paper settings of each tray", WithTraySetting, u"Labels", "LABEL"},
      {"paper settings without media details", without_details, u"Labels", "LABEL"},
      {"the document's type only", [](std::string& s) { choicetest::SetFeature(s, "MediaTypeDetail", "Disable"); },
       u"Plain", "PLAIN"},
  };
  const Flags paper_types = {0, 0, 1, 0, 0, 0, 0, 0};
  int variants = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::Reset();
    if (c.model != nullptr) UseVariant(Number(u"Paper type variant ", ++variants), c.model);
    OEMDEV preset = Base();
    ASSERT_EQ(LONG(preset.PTInfoEach[1].nValue), kTray2);
    preset.nDefaultSource = kTray2;
    preset.nMediaType = kPlain;
    preset.PTInfoEach[1].nPaperType2 = kLabels;
    FillStores(2, 0);
    FillPrivate(1, paper_types.data(), &preset);
    std::u16string listed = u"(no row)";
    const std::vector<plat::ui::Step> dialog = {
        [&listed, variants](HWND d) {
          Choose(d, u"Own 0");
          HWND list = Item(d, kSettingListView);
          for (int row = 0; row < int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); ++row)
            if (vxtest::ListCellText(list, row, 0) == u"Paper Type") listed = vxtest::ListCellText(list, row, 1);
          EXPECT_TRUE(plat::ui::Click(Item(d, kToggle)));  // the list in sight for the picture
          vxtest::KeepPicture(d, "paper_type_" + std::to_string(variants));
        },
        plat::ui::ClickStep(IDOK),
    };
    const std::vector<BYTE> out = RunEdit(dialog, {}, {[](HWND page) {
                                            EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, kCombo), u"Own 0"));
                                          }});
    EXPECT_EQ(plat::ToUtf8(listed), plat::ToUtf8(c.listed));
    const std::vector<std::string> lines = vxtest::PageJourney::Print(Printer(), out);
    const std::string printed = std::string("@PJL SET MEDIATYPE=") + c.printed;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(printed) != std::string::npos; }))
        << printed;
    printer_ = vxtest::PageJourney::kSamplePrinter;
    defaults_ = vxtest::PageJourney::Defaults();
  }
}

}  // namespace
}  // namespace edittest
