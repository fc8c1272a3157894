// The pattern page of the copy-protect dialog as a person uses it through
// the dialog's second tab, by the model's copy-protect dialog type: what it
// shows and what leaving the tab stores, the choice of pattern switching the
// two groups, Cancel giving back every byte the page and its colour
// adjustments changed, and pictures with and without the permission to
// change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>

#include <dproc/copy_protect.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>

#include "copy_protect_fixture.h"
#include "dialog_steps.h"
#include "keep_picture.h"
#include "page_journey.h"

namespace copyprotecttest {
namespace {

using plat::ui::Step;

constexpr int kTabs = 2125;

Step PatternTab() {
  return [](HWND frame) { EXPECT_TRUE(plat::ui::SelectTab(GetDlgItem(frame, kTabs), 1)); };
}
Step PrintItemTab() {
  return [](HWND frame) { EXPECT_TRUE(plat::ui::SelectTab(GetDlgItem(frame, kTabs), 0)); };
}

// Selects the row of `value` in `combo` silently, as if chosen but not yet
// noticed by the page (the controls the page stores on leaving the tab).
void SetRowSilently(HWND page, int combo, LONG value) {
  HWND box = GetDlgItem(page, combo);
  for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
    const auto* row = reinterpret_cast<const OptionHead*>(SendMessageW(box, CB_GETITEMDATA, WPARAM(i), 0));
    if (row != nullptr && row->nValue == value) SendMessageW(box, CB_SETCURSEL, WPARAM(i), 0);
  }
}

// The pattern fields at the start of each test.
void StartFrom(OEMDEV& s) {
  s.bCompositeMethod = 1;
  s.nPattern = 0;
  s.nCPE_CP_Placement = 0;
  s.nCPE_CP_Color = 1;
  s.nBackPattern = 3;
  s.nCPE_SS_Placement = 0;
  s.nCPE_SS_Color = 1;
}

// ---- By type -----------------------------------------------------------------------

struct TypeCase {
  int type;
  int page;        // the pattern tab's template
  bool stores_all;  // composite method, background and second pattern too
};

class PatternByType : public CopyProtectTest, public ::testing::WithParamInterface<TypeCase> {
 protected:
  PatternByType() : CopyProtectTest(GetParam().type) {}
};

TEST_P(PatternByType, LeavingTheTabStoresWhatTheTypeEdits) {
  const TypeCase c = GetParam();
  OpenPage();
  StartFrom(Settings());
  const OEMDEV before = Settings();
  OEMDEV stored{};
  RunDialog(2124, {
      PatternTab(),
      OnPage(c.page, {
          [&](HWND page) {
            const bool full = c.page == 2145;
            EXPECT_EQ(GetDlgItem(page, 2147) != nullptr, full);
            if (full) {
              EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 2147)));
            }
            EXPECT_EQ(plat::ui::Selection(GetDlgItem(page, 2151)), 0);
            // The full page shows the background and second pattern as set,
            // whether or not leaving the tab stores them.
            for (int combo : {2155, 2161, 2105}) {
              if (!full) continue;
              EXPECT_FALSE(plat::ui::Items(GetDlgItem(page, combo)).empty()) << combo;
              EXPECT_GE(plat::ui::Selection(GetDlgItem(page, combo)), 0) << combo;
            }
            if (full) {
              EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 2155)), u"Pattern 3");
            }
            vxtest::KeepPicture(GetParent(page), "pattern_type" + std::to_string(c.type));
          },
          vxtest::ChooseRowWithValue(2151, 1),
          vxtest::ChooseRowWithValue(2153, 1),
          vxtest::ChooseRowWithValue(2157, 7),
          [](HWND page) {
            SetRowSilently(page, 2155, 5);
            SetRowSilently(page, 2161, 1);
            SetRowSilently(page, 2105, 6);
            CheckRadioButton(page, 2147, 2148, 2148);
          },
      }),
      PrintItemTab(),
      [&](HWND) { stored = Settings(); },
      plat::ui::ClickStep(IDCANCEL),
  });
  OEMDEV expected = before;
  expected.nPattern = 1;
  expected.nCPE_CP_Placement = 1;
  expected.nCPE_CP_Color = 7;
  if (c.stores_all) {
    expected.bCompositeMethod = 0;
    expected.nBackPattern = 5;
    expected.nCPE_SS_Placement = 1;
    expected.nCPE_SS_Color = 6;
  }
  EXPECT_EQ(std::memcmp(&stored, &expected, sizeof(OEMDEV)), 0);
  EXPECT_EQ(std::memcmp(&Settings(), &before, sizeof(OEMDEV)), 0) << "Cancel";
}

INSTANTIATE_TEST_SUITE_P(Types, PatternByType,
                         ::testing::Values(TypeCase{1, 2145, true}, TypeCase{2, 192, false},
                                           TypeCase{0, 2145, false}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) {
                           return "Type" + std::to_string(info.param.type);
                         });

// ---- The page on the sample (type 1) -------------------------------------------------

class PatternPage : public CopyProtectTest {};

// The radios change the composite method at once, on any type, and switch
// the group that can be used; the composition picture is drawn again.
TEST_F(PatternPage, ThePatternChosenEnablesItsGroupAndRedrawsThePicture) {
  OpenPage();
  StartFrom(Settings());
  RunDialog(2124, {
      PatternTab(),
      OnPage(2145, {
          [&](HWND page) {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 2151)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 2161)));
            plat::ui::ClearInvalidations(GetDlgItem(page, 2146));
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2148)));
            EXPECT_EQ(Settings().bCompositeMethod, 0);
            EXPECT_FALSE(plat::ui::IsChecked(GetDlgItem(page, 2147)));
            EXPECT_FALSE(plat::ui::Invalidations(GetDlgItem(page, 2146)).empty());
            for (int control : {2149, 2151, 2153, 2155, 2157, 2158})
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, control))) << control;
            for (int control : {2159, 2161, 2105, 2164}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, control))) << control;
            vxtest::KeepPicture(GetParent(page), "pattern_second");
          },
      }),
      plat::ui::ClickStep(IDOK),
  });
  EXPECT_EQ(Settings().bCompositeMethod, 0);
}

// Changes on the page and OK in both colour adjustments, then Cancel in the
// frame: every byte as it was (the adjustments keep their own copy for their
// Cancel, not the one the frame gives back).
TEST_F(PatternPage, CancelGivesBackEveryByteThePageAndItsAdjustmentsChanged) {
  OpenPage();
  StartFrom(Settings());
  const OEMDEV before = Settings();
  RunDialog(2124, {
      PatternTab(),
      OnPage(2145, {
          vxtest::ChooseRowWithValue(2151, 1),
          vxtest::ChooseRowWithValue(2155, 7),
          [this](HWND page) {
            plat::ui::OnDialog(2090, {vxtest::ChooseRowWithValue(2092, 6), vxtest::TypeStep(2095, u"1"),
                                      vxtest::TypeStep(2101, u"-2"), plat::ui::ClickStep(IDOK)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2158)));
            EXPECT_EQ(Settings().nCPE_CP_Density, 1);
            EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 2157)), u"Magenta") << "chosen in the adjustment";
          },
          [this](HWND page) {
            // A Cancel in the adjustment gives back only its own changes.
            plat::ui::OnDialog(2090, {vxtest::TypeStep(2095, u"-1"), plat::ui::ClickStep(IDCANCEL)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2158)));
            EXPECT_EQ(Settings().nCPE_CP_Density, 1);
            EXPECT_EQ(Settings().nPattern, 1);
          },
          [this](HWND page) {
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2148)));
            plat::ui::OnDialog(2103, {vxtest::ChooseRowWithValue(2105, 7), vxtest::TypeStep(2109, u"-1"),
                                      plat::ui::ClickStep(IDOK)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2164)));
            EXPECT_EQ(Settings().nCPE_SS_Color, 7);
            EXPECT_EQ(Settings().nCPE_SS_Density, -1);
          },
      }),
      PrintItemTab(),
      plat::ui::ClickStep(IDCANCEL),
  });
  EXPECT_EQ(std::memcmp(&Settings(), &before, sizeof(OEMDEV)), 0);
}

// Default takes the pattern fields (the adjustments' included) from the
// defaults and shows them.
TEST_F(PatternPage, DefaultTakesEveryPatternFieldFromTheDefaults) {
  OpenPage();
  OEMDEV& s = Settings();
  StartFrom(s);
  s.bCompositeMethod = 0;
  s.nPattern = 1;
  s.nCPE_CP_Density = 1;
  s.nCPE_CP_Contrast = -2;
  s.nCPE_SS_Density = -1;
  s.nCPE_SS_Color = 7;
  const OEMDEV* defaults = vx::GetDefaultSettings(vx::GetPageContext(Stamp()));
  ASSERT_NE(defaults, nullptr);
  const OEMDEV d = *defaults;
  RunDialog(2124, {
      PatternTab(),
      OnPage(2145, {
          vxtest::ClickItem(1032),
          [&](HWND page) {
            EXPECT_EQ(plat::ui::IsChecked(GetDlgItem(page, 2147)), d.bCompositeMethod != 0);
            EXPECT_EQ(plat::ui::Selection(GetDlgItem(page, 2151)), d.nPattern);
          },
      }),
      plat::ui::ClickStep(IDOK),
  });
  for (const auto& [name, field] : {std::pair{"composite", &OEMDEV::bCompositeMethod}, std::pair{"effect", &OEMDEV::nPattern},
                                    std::pair{"back", &OEMDEV::nBackPattern},
                                    std::pair{"cp placement", &OEMDEV::nCPE_CP_Placement},
                                    std::pair{"ss placement", &OEMDEV::nCPE_SS_Placement}})
    EXPECT_EQ(s.*field, d.*field) << name;
  for (const auto& [name, field] : {std::pair{"cp colour", &OEMDEV::nCPE_CP_Color},
                                    std::pair{"cp density", &OEMDEV::nCPE_CP_Density},
                                    std::pair{"cp contrast", &OEMDEV::nCPE_CP_Contrast},
                                    std::pair{"ss colour", &OEMDEV::nCPE_SS_Color},
                                    std::pair{"ss density", &OEMDEV::nCPE_SS_Density}})
    EXPECT_EQ(s.*field, d.*field) << name;
}

// ---- Without the permission to change ------------------------------------------------

TEST_F(PatternPage, WithoutPermissionTheChoicesAreDisabledAndTheAdjustmentsLocked) {
  sheet_options_.may_change = 0;
  ASSERT_TRUE(OpenStamp(104));
  plat::ui::OnDialog(2124, {
      PatternTab(),
      OnPage(2145, {
          [](HWND page) {
            for (int control : {2147, 2148, 2149, 2150, 2151, 2152, 2153, 2154, 2155, 2156, 2157, 2159, 2160, 2161,
                                2162, 2105, 1032})
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, control))) << control;
            vxtest::KeepPicture(GetParent(page), "pattern_locked");
            plat::ui::OnDialog(2090, {[](HWND dialog) {
                                        for (int control : {2091, 2092, 2093, 2094, 2095, 2096, 2097, 2100, 2101, 2102, 2121, 1032})
                                          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
                                        vxtest::KeepPicture(dialog, "cp_colour_locked");
                                      },
                                      plat::ui::ClickStep(IDCANCEL)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2158)));
          },
      }),
      plat::ui::ClickStep(IDCANCEL),
  });
  EXPECT_EQ(vx::dproc::MyDialogBox(vx::dproc::Module().hDialogResources, Stamp(), 2124, vx::dproc::CopyProtectEditDlgProc,
                        reinterpret_cast<LPARAM>(vx::GetPageContext(Stamp()))),
            IDCANCEL);
}

}  // namespace
}  // namespace copyprotecttest
