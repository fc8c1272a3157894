// The copy-protect dialogs by the model's dialog type, the print-item page's
// refusal of no print item at all, Cancel after changes on the page and in
// the dialogs it opens, the registered texts read again at each opening, and
// pictures of the dialogs with and without the permission to change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include <dproc/copy_protect.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>

#include "copy_protect_fixture.h"
#include "dialog_steps.h"
#include "keep_picture.h"

namespace copyprotecttest {
namespace {

using namespace vx::dproc;
using plat::ui::Step;

// Scripts the copy-protect dialogs and checks what they leave behind: settings bytes, message
// boxes, list items and control states. Most tests open the stamp page with OpenPage and hand
// their steps to RunDialog, which registers the script and then clicks the setting button; the
// dialog is modal, so the steps run inside that click and the checks after it see the closed
// dialog's result. The settings record behind Settings() is the shared state: tests preset it,
// copy it, let the dialogs write to it and compare. The locked tests start the dialog procedures
// directly instead of through the button.
std::vector<std::u16string> ItemsOf(HWND dialog, int combo) { return plat::ui::Items(GetDlgItem(dialog, combo)); }
// Compares whole item texts: "Internal memo" does not match the item "*Internal memo".
bool Contains(const std::vector<std::u16string>& items, const std::u16string& text) {
  return std::find(items.begin(), items.end(), text) != items.end();
}

// ---- By type -----------------------------------------------------------------------

struct TypeCase {
  // 0 means a data file without the type record; the cases expect such a model to behave like type
  // 1.
  int type;
  int dialog;         // what the setting button opens
  int pattern_page;   // the tabbed dialog's second page, 0 for none
  bool numbers;       // distribution and job numbers offered
};

// The type goes to the base constructor because CopyProtectTest::SetUp needs it to compile the
// variant data file before the module loads.
class CopyProtectByType : public CopyProtectTest, public ::testing::WithParamInterface<TypeCase> {
 protected:
  CopyProtectByType() : CopyProtectTest(GetParam().type) {}
};

TEST_P(CopyProtectByType, TheModelsTypePicksTheDialogItsPagesAndItsItems) {
  const TypeCase c = GetParam();
  OpenPage();
  // Type 3 opens the simple dialog, which has no tabs, so its case ends in this branch and its
  // pattern_page of 0 is not looked up.
  if (c.dialog == 198) {
    // A fixed text the type-3 list leaves out: no selection, and OK leaves
    // the stamp fields as they were.
    Settings().nStampType = 0;
    Settings().nFixedStamp = 8;
    // A copy, since Settings() gives a reference to the live record; it is taken after the two
    // presets so that they belong to the state OK must keep.
    const OEMDEV before = Settings();
    // OK leaves the bytes equal here, so the comparison alone could not tell whether the page
    // handled it; the growing change count does.
    const size_t changes = Changes();
    RunDialog(198, {
        [](HWND dialog) {
          // The vectors are compared whole, so order counts as well as content: kType3StampTexts
          // lists the registered texts before the fixed ones.
          EXPECT_EQ(ItemsOf(dialog, 2129),
                    (std::vector<std::u16string>{u"Box Text 1", u"Box Text 2", u"Confidential", u"COPY"}));
          EXPECT_EQ(plat::ui::Selection(GetDlgItem(dialog, 2129)), -1);
          vxtest::KeepPicture(dialog, "simple_dialog");
        },
        plat::ui::ClickStep(IDOK),
    });
    EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof(OEMDEV)), 0);
    EXPECT_GT(Changes(), changes) << "the page saw OK";
    return;
  }
  RunDialog(2124, {
      [&](HWND frame) {
        EXPECT_NE(plat::ui::FindItem(frame, c.pattern_page), nullptr) << c.pattern_page;
        EXPECT_EQ(CopyProtectPatternPageTemplate(), c.pattern_page);
        HWND page = plat::ui::FindItem(frame, 2126);
        ASSERT_NE(page, nullptr);
        // IsWindowVisible also looks at the parents, so a true result needs page 2126 to be the
        // tab in front. Types 1 and 0 expect all six number controls shown, type 2 expects them
        // hidden.
        for (int control : {2135, 2136, 2137, 2138, 2139, 2230})
          EXPECT_EQ(IsWindowVisible(GetDlgItem(page, control)) != FALSE, c.numbers) << control;
        vxtest::KeepPicture(frame, "print_items_type" + std::to_string(c.type));
      },
      plat::ui::ClickStep(IDCANCEL),
  });
  // Asked again after the frame has closed. For type 2 the answer was 192 while the dialog was
  // open and must have gone back to 2145, so nothing of this run carries over to the next opening.
  EXPECT_EQ(CopyProtectPatternPageTemplate(), 2145) << "the table names 2145 again";
}

// The name generator builds the suffix from the type alone, as in Type3. gtest needs unique names,
// so a second case of the same type would need more in its name.
INSTANTIATE_TEST_SUITE_P(Types, CopyProtectByType,
                         ::testing::Values(TypeCase{1, 2124, 2145, true}, TypeCase{2, 2124, 192, false},
                                           TypeCase{3, 198, 0, false}, TypeCase{0, 2124, 2145, true}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) {
                           return "Type" + std::to_string(info.param.type);
                         });

// ---- The print-item page -------------------------------------------------------------

class CopyProtectPage : public CopyProtectTest {};

TEST_F(CopyProtectPage, NoPrintItemAtAllBringsTheStampTextBackWithTheWarning) {
  OpenPage();
  OEMDEV& s = Settings();
  // With the five print items off, the stored type 1 and fixed text 5 differ from the 0 and 1
  // expected after OK, so the final checks cannot pass on values left over from here.
  s.bStamp = s.bTimeDate = s.bSerialNo = s.bDistributionNumber = s.bJobNumber = 0;
  s.nFixedStamp = 5;
  s.nStampType = 1;
  RunDialog(2124, {
      OnPage(2126, {
          [](HWND page) {
            // Opened with no item: the stamp text with the first fixed text.
            EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 2128)));
            EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 2129)), u"Invalid Copy");
            // The answer is queued before the click, because the click brings up the warning and
            // does not return until it is answered.
            plat::ui::AnswerMessageBox(IDOK);
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2128)));
            // The click would untick the last remaining item; the page ticks it again, and the
            // text list stays enabled with it.
            EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 2128)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 2129)));
          },
      }),
      plat::ui::ClickStep(IDOK),
  });
  // One box in all: opening the dialog without an item corrects the choice silently, and the
  // warning belongs to the click. ASSERT, because element 0 is read next.
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].caption, u"Warning");
  EXPECT_EQ(plat::ui::MessageBoxes()[0].text, u"At least one print item must be chosen: the stamp text is printed.");
  EXPECT_EQ(s.bStamp, 1);
  EXPECT_EQ(s.nStampType, 0);
  EXPECT_EQ(s.nFixedStamp, 1);
}

TEST_F(CopyProtectPage, CancelGivesBackEveryByteThePageAndItsDialogsChanged) {
  OpenPage();
  const OEMDEV before = Settings();
  RunDialog(2124, {
      OnPage(2126, {
          PickText(2129, u"Top Secret"),
          [](HWND page) { EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 2134), true)); },
          PickText(2142, u"Small"),
          [](HWND page) {
            EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 2130), true));
            // The inner dialog's script has to be registered before button 2133 is clicked, since
            // that click runs the dialog to its end.
            plat::ui::OnDialog(2083, {PickText(2085, u"(MM/DD/YY)"), plat::ui::ClickStep(IDOK)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2133)));
          },
          [](HWND page) {
            EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 2135), true));
            // With 2168 clicked the number 7 shows as plain "7"; the journey test clicks 2167
            // instead and gets 42 as "00000042". Seeing the number on the page proves that the
            // inner OK arrived, so the outer Cancel has something to undo.
            plat::ui::OnDialog(183, {vxtest::TypeStep(2109, u"7"), vxtest::ClickItem(2168), plat::ui::ClickStep(IDOK)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2138)));
            EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 2137)), u"7");
          },
      }),
      // Leaving the tab stores the page; Cancel still gives it all back.
      [](HWND frame) { EXPECT_TRUE(plat::ui::SelectTab(GetDlgItem(frame, 2125), 1)); },
      [](HWND frame) { EXPECT_TRUE(plat::ui::SelectTab(GetDlgItem(frame, 2125), 0)); },
      plat::ui::ClickStep(IDCANCEL),
  });
  // Comparing the whole record also catches a change to a field that no step touched on purpose.
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof(OEMDEV)), 0);
}

TEST_F(CopyProtectPage, ATextTheDeviceDroppedShowsItsDataFileNameAtTheNextOpening) {
  StartDeviceWith(StampTextBlock({{2, "Internal memo"}}));
  OpenPage();
  std::vector<std::u16string> first, second;
  // Makes a step that copies the list of 2129 into `items`. The pointer is kept until the script
  // runs, so both vectors must outlive their RunDialog calls.
  const auto read = [](std::vector<std::u16string>* items) {
    return OnPage(2126, {[items](HWND page) { *items = ItemsOf(page, 2129); }});
  };
  RunDialog(2124, {read(&first), plat::ui::ClickStep(IDCANCEL)});
  // The device now serves a block with no texts while the stamp page stays open. Entry 2 can
  // therefore change from "*Internal memo" to "Registered Text 2" only if the second opening reads
  // the texts anew.
  ServeStampTexts(StampTextBlock({}));
  RunDialog(2124, {read(&second), plat::ui::ClickStep(IDCANCEL)});
  EXPECT_TRUE(Contains(first, u"*Internal memo"));
  EXPECT_FALSE(Contains(first, u"Registered Text 2"));
  EXPECT_FALSE(Contains(second, u"*Internal memo"));
  EXPECT_TRUE(Contains(second, u"Registered Text 2"));
}

// ---- Without the permission to change ------------------------------------------------

class CopyProtectLocked : public CopyProtectTest {
 protected:
  // Opens a dialog over the stamp page without its setting button and returns the closing code,
  // which RunDialog does not report. The call is modal, so OnDialog must have registered the
  // script first.
  INT_PTR Run(WORD dialog, DLGPROC procedure) {
    return MyDialogBox(Module().hDialogResources, Stamp(), dialog, procedure,
                       reinterpret_cast<LPARAM>(vx::GetPageContext(Stamp())));
  }
};

TEST_F(CopyProtectLocked, EveryChoiceIsDisabledButTheDialogsStillClose) {
  // Taken away before the page opens, so that the page and both dialogs run without the
  // permission.
  sheet_options_.may_change = 0;
  ASSERT_TRUE(OpenStamp(104));
  plat::ui::OnDialog(2124, {
                               OnPage(2126, {[](HWND page) {
                                 for (int control : {2128, 2129, 2130, 2134, 2135, 2139, 2142, 2144, 1032})
                                   EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, control))) << control;
                               }}),
                               [](HWND frame) { vxtest::KeepPicture(frame, "print_items_locked"); },
                               plat::ui::ClickStep(IDOK),
                           });
  EXPECT_EQ(Run(2124, CopyProtectEditDlgProc), IDOK);
  plat::ui::OnDialog(198, {
                              [](HWND dialog) {
                                for (int control : {2367, 2129, 2154, 2155, 1032})
                                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
                                vxtest::KeepPicture(dialog, "simple_dialog_locked");
                              },
                              plat::ui::ClickStep(IDCANCEL),
                          });
  // The model here is type 1, whose button leads to 2124; calling the procedure directly reaches
  // the simple dialog all the same. It closes by Cancel where the tabbed one closed by OK, so both
  // ways out are tried.
  EXPECT_EQ(Run(198, CopyProtectSimpleDlgProc), IDCANCEL);
}

}  // namespace
}  // namespace copyprotecttest
