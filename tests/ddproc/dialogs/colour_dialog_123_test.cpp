// The colour dialog engine on template 123 under the printer interface's
// sheet, as its procedure describes it: initialisation from the live record,
// the change step against the constraint engine, OK, Cancel, Default,
// owner-drawn items, permission, and a driver directory without VORMEX_U.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <plat/win.h>

#include <ddproc/colour_dialog_templates.h>
#include <ddproc/ui_module.h>
#include <vx/default_settings.h>
#include <vx/page_services.h>

#include "colour_dialog_fixture.h"

namespace ddproctest {
namespace {

// Each test attaches the module code with Attach, builds a page and its record, and then lets Run
// show template 123 modally. The steps given to Run execute in order while the dialog is open, and
// the last one clicks a button that closes it. Expectations inside a step therefore see the dialog
// at work, and those after Run see what closing it left in the record. The record is reached
// through Live and the calls made into VORMEX_U through ui_state_, so values that initialisation
// has to see must be set before Run.
HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
// The item data is the value an item stands for, which may differ from its position, so tests of
// stored values ask for this and not for the index.
LONG_PTR ItemData(HWND dialog, int id, int index) { return SendMessageW(Item(dialog, id), CB_GETITEMDATA, index, 0); }

class Colour123 : public ColourDialog {
 protected:
  const ColourDialogTemplate& t_ = vx::ddproc::kColourSetting123;
};

// The record is prepared so that the combos start in different conditions: 128 matches no item of
// 1504 and falls back to the first row, 1 matches in 1509 and 1354, and 9 matches nothing in 1332
// and stays as it is.
TEST_F(Colour123, InitialisationFillsAndSelectsFromTheLiveRecord) {
  Attach();
  // Serves as a recognisable number that must come back as the third argument of DoConstraints. It
  // has to be set before Run, because initialisation already makes that call.
  ui_state_->tooltip = HWND(0x7007);
  SheetPage();
  OEMDEV* live = Live();
  live->nImageRGBColor = 128;  // a full table's value: not in the sheet's two rows
  live->nCharRGBColor = 1;
  live->ColorImage.nColorChg = 1;
  live->ColorImage.nScreen = 9;  // no row: no selection, no store
  live->nColorGraphics = 0;
  // Taken after the edits above, so the comparison at the end demands the 128 back and not the 0
  // that the fallback stored.
  const OEMDEV before = *live;
  // Keeps the handle for the argument check after Run. The window is gone by then, so the value is
  // compared but no longer used as a window.
  HWND seen = nullptr;
  Run(123, t_, {[&](HWND d) {
        seen = d;
        EXPECT_EQ(plat::ui::Items(Item(d, 1504)), (std::vector<std::u16string>{u"Device RGB", u"sRGB"}));
        EXPECT_EQ(plat::ui::Selection(Item(d, 1504)), 0);
        EXPECT_EQ(Live()->nImageRGBColor, 0);  // stored at once
        EXPECT_EQ(plat::ui::Selection(Item(d, 1509)), 1);
        EXPECT_EQ(plat::ui::Selection(Item(d, 1354)), 1);
        EXPECT_EQ(plat::ui::Selection(Item(d, 1332)), -1);
        EXPECT_EQ(Live()->ColorImage.nScreen, 9);
        EXPECT_TRUE(plat::ui::IsChecked(Item(d, 1475)));
        EXPECT_FALSE(plat::ui::IsChecked(Item(d, 1477)));
        // The backup was taken before the fallback store.
        EXPECT_EQ(sheet_->state()->BackupOemDev.nImageRGBColor, 128);
      },
      plat::ui::ClickStep(IDCANCEL)});
  // The recorder is not cleared in this test, so a count of 1 covers the whole life of the dialog:
  // a second call on Cancel would fail here too.
  for (const char* f : {"ReplaceDlgDispStringCmnItem", "ReplaceDlgDispString", "CreateToolWnd", "StoreStopIconRectExp"})
    EXPECT_EQ(ui_state_->CountOf(f), 1) << f;
  const UiCall* constraints = ui_state_->Last("DoConstraints");
  ASSERT_NE(constraints, nullptr);
  // The fourth argument is 0 here because no control caused the check; after a user's choice it is
  // the control's id, such as 1354.
  EXPECT_EQ(std::vector<LONG_PTR>(constraints->args, constraints->args + 5),
            (std::vector<LONG_PTR>{0, LONG_PTR(seen), 0x7007, 0, -1}));
  const UiCall* hints = ui_state_->Last("DispHintControl");
  ASSERT_NE(hints, nullptr);
  EXPECT_EQ(hints->args[1], LONG_PTR(&page_));
  EXPECT_EQ(hints->args[2], 123);
  EXPECT_EQ(std::memcmp(Live(), &before, sizeof(OEMDEV)), 0);  // Cancel
}

// Answers 0 and 199 accept the choice, 100 and 101 refuse it. With the field at 1 and item 0
// chosen, answer 199 leaves field and selection at 0, while 100 puts both back to 1. One column
// serves for both because items 0 and 1 of this combo carry the values 0 and 1.
TEST_F(Colour123, AChangeIsCheckedAndARefusalPutsFieldAndComboBack) {
  Attach();
  SheetPage();
  const struct {
    LONG answer;
    BYTE kept;  // 1354's field after choosing item 0 (value 0) from 1
  } cases[] = {{199, 0}, {0, 0}, {100, 1}, {101, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Set before Run because initialisation selects the combo's item from this field; each round
    // must start from item 1 for the choice of item 0 to be a change.
    Live()->ColorImage.nColorChg = 1;
    ui_state_->constraintsAnswer = c.answer;
    Run(123, t_, {[&](HWND d) {
          // Drops the calls made by initialisation, so that Last and CountOf below speak of the
          // choice alone. The test relies on constraintsAnswer surviving this.
          ui_state_->Clear();
          ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1354), 0));
          EXPECT_EQ(Live()->ColorImage.nColorChg, c.kept);
          EXPECT_EQ(plat::ui::Selection(Item(d, 1354)), c.kept);
          const UiCall* call = ui_state_->Last("DoConstraints");
          ASSERT_NE(call, nullptr);
          EXPECT_EQ(call->args[3], 1354);
          EXPECT_EQ(call->args[4], -1);
          // The hints are refreshed once whether the choice was accepted or refused.
          EXPECT_EQ(ui_state_->CountOf("DispHintControl"), 1);
          // A selection change while the list is open is no choice yet.
          ui_state_->Clear();
          // Selects the item the field does not hold, so a wrong store would show: with 0 kept,
          // item 1 is selected and the field must still read 0. CB_SETCURSEL sends no notification
          // itself, hence the CBN_SELCHANGE sent by hand.
          SendMessageW(Item(d, 1354), CB_SETCURSEL, 1 - c.kept, 0);
          SendMessageW(d, WM_COMMAND, MAKEWPARAM(1354, CBN_SELCHANGE), LPARAM(Item(d, 1354)));
          EXPECT_EQ(Live()->ColorImage.nColorChg, c.kept);
          EXPECT_EQ(ui_state_->CountOf("DoConstraints"), 0);
        },
        plat::ui::ClickStep(IDCANCEL)});
  }
}

TEST_F(Colour123, ARefusedSameAsClickPutsBackOnlyWhichObjectGraphicsFollow) {
  Attach();
  SheetPage();
  Live()->nColorGraphics = 0;
  // The nines make copied fields tell themselves apart from untouched ones after the click.
  Live()->ColorGraphics = {9, 9, 9, 9};
  ui_state_->constraintsAnswer = 101;
  Run(123, t_, {[&](HWND d) {
        ASSERT_TRUE(plat::ui::Click(Item(d, 1477)));
        EXPECT_EQ(Live()->nColorGraphics, 0);
        EXPECT_TRUE(plat::ui::IsChecked(Item(d, 1475)));
        EXPECT_FALSE(plat::ui::IsChecked(Item(d, 1477)));
        // The image choices the click copied stay until the rule runs again.
        EXPECT_EQ(Live()->ColorGraphics.nColorChg, Live()->ColorImage.nColorChg);
        // The click copies nColorChg from the image settings but leaves the destination profile
        // alone, so the 9 is still there.
        EXPECT_EQ(Live()->ColorGraphics.nDestProfile, 9);
        EXPECT_EQ(ui_state_->Last("DoConstraints")->args[3], 1477);
      },
      plat::ui::ClickStep(IDCANCEL)});
}

// Graphics must be copied after the combos are stored. Item 0 of 1509 reaches nCharRGBColor at OK,
// and nGraphicsRGBColor has to show that 0; a copy made earlier would carry the text values from
// before OK.
TEST_F(Colour123, OkStoresEveryControlAndGraphicsFollowTheChosenObjectLast) {
  Attach();
  SheetPage();
  Live()->nColorGraphics = 1;
  Live()->ColorGraphics = {3, 3, 3, 3};
  EXPECT_EQ(Run(123, t_, {[&](HWND d) {
                   ASSERT_TRUE(plat::ui::Click(Item(d, 1475)));  // same as text
                   EXPECT_EQ(Live()->nColorGraphics, 0);
                   // Chosen without notification: only OK's store list sees it.
                   SendMessageW(Item(d, 1330), CB_SETCURSEL, 1, 0);
                   SendMessageW(Item(d, 1509), CB_SETCURSEL, 0, 0);
                 },
                 plat::ui::ClickStep(IDOK)}),
            IDOK);
  const OEMDEV* live = Live();
  EXPECT_EQ(live->nColorGraphics, 0);
  EXPECT_EQ(live->nCharRGBColor, 0);
  EXPECT_EQ(live->nGraphicsRGBColor, 0);
  EXPECT_EQ(live->ColorGraphics.nScreen, live->ColorChar.nScreen);
  EXPECT_EQ(live->ColorGraphics.nColorChg, live->ColorChar.nColorChg);
  EXPECT_EQ(live->ColorGraphics.nMkBlack, live->ColorChar.nMkBlack);
  EXPECT_EQ(live->ColorGraphics.nDestProfile, 3);  // not the rule's
}

TEST_F(Colour123, CancelRestoresTheWholeRecordAlsoWhatTheConstraintEngineChanged) {
  Attach();
  SheetPage();
  const OEMDEV before = *Live();
  ui_state_->poke = &Live()->nColorMode;
  // Adding 1 gives a different byte for every start value, since the cast turns 255 + 1 into 0.
  ui_state_->pokeValue = BYTE(before.nColorMode + 1);
  Run(123, t_, {[&](HWND d) {
        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1354), 0));
        ASSERT_TRUE(plat::ui::Click(Item(d, 1477)));
        ASSERT_TRUE(plat::ui::Click(Item(d, 1475)));
        // Proves that the foreign write reached the record. Without this the comparison after
        // Cancel could pass with nothing to restore.
        EXPECT_NE(Live()->nColorMode, before.nColorMode);
      },
      plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(std::memcmp(Live(), &before, sizeof(OEMDEV)), 0);
}

// Default from the printer's stored record or, when that has the wrong size,
// from the module default (the locale's paper, the "Mono" rule).
TEST_F(Colour123, DefaultCopiesExactlyTheListedFields) {
  Attach();
  const struct {
    DWORD size;
    bool stored;  // the stored record is taken
  } cases[] = {{sizeof(OEMDEV), true}, {sizeof(OEMDEV) - 1, false}, {sizeof(OEMDEV) + 1, false}};
  // Each round builds a new sheet with its own printer and record, so the stored value is written
  // again and Live is fetched again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    vxtest::SheetStateFixture::Options options;
    options.driver = u"VORMEX Sheet Test Mono";
    SheetPage(options);
    OEMDEV stored = vx::ModuleDefaults().oemdev;
    stored.nImageRGBColor = 0;
    stored.ImageRGBSc.szProfileName[0] = u'S';
    stored.ColorImage = {0, 0, 0, 7};
    stored.nCharRGBColor = 0;
    stored.CharRGBSc.szDownloadName[0] = u'D';
    stored.ColorChar = {2, 2, 2, 5};
    stored.nColorGraphics = 0;
    stored.nGraphicsRGBColor = 0;
    stored.ColorGraphics = {2, 2, 2, 2};
    stored.nSimCMYKGray = 2;
    std::vector<BYTE> bytes(c.size, 0);
    // One byte short loses the end of the record, one byte more leaves a trailing zero. Both must
    // be rejected on size alone, although nearly all the content is right.
    std::memcpy(bytes.data(), &stored, std::min<size_t>(c.size, sizeof(OEMDEV)));
    ASSERT_EQ(SetPrinterDataW(sheet_->printer(), u"DefaultOEMDEV", REG_BINARY, bytes.data(), c.size), ERROR_SUCCESS);
    const OEMDEV& source = c.stored ? stored : vx::ModuleDefaults().oemdev;

    OEMDEV* live = Live();
    live->nImageRGBColor = 1;
    live->ColorImage = {1, 1, 1, 1};
    live->nCharRGBColor = 1;
    live->ColorChar = {1, 1, 0, 1};
    live->nColorGraphics = 1;
    live->nGraphicsRGBColor = 77;  // sentinels: not on the list
    live->ColorGraphics = {9, 9, 9, 9};
    live->nSimCMYKGray = 9;
    live->nColorMode = 0;
    Run(123, t_, {plat::ui::ClickStep(vx::IDC_DEFAULT_BUTTON), [&](HWND) {
                    // Starting from the backup makes every field not assigned below expect its
                    // value from before the dialog. The graphics sentinels 77 and 9 must survive
                    // even though nColorGraphics is copied, so Default does not run the rule that
                    // copies text or image settings to graphics.
                    OEMDEV expected = sheet_->state()->BackupOemDev;
                    expected.nImageRGBColor = source.nImageRGBColor;
                    expected.ImageRGBSc = source.ImageRGBSc;
                    expected.ColorImage = source.ColorImage;
                    expected.nCharRGBColor = source.nCharRGBColor;
                    expected.CharRGBSc = source.CharRGBSc;
                    expected.ColorChar = source.ColorChar;
                    expected.nColorGraphics = source.nColorGraphics;
                    // Comparing byte by byte names the offset of the first difference, which a
                    // single memcmp would not.
                    for (size_t i = 0; i < sizeof(OEMDEV); ++i)
                      ASSERT_EQ(reinterpret_cast<const BYTE*>(Live())[i], reinterpret_cast<const BYTE*>(&expected)[i])
                          << "byte " << i;
                  },
                  plat::ui::ClickStep(IDCANCEL)});
    // The default slot of the sheet: the "Mono" rule applies to the module default only.
    EXPECT_EQ(sheet_->state()->DefaultOemDev.nColorMode, c.stored ? stored.nColorMode : 1);
  }
}

TEST_F(Colour123, DefaultWithoutADefaultRecordChangesNothing) {
  Attach();
  BYTE unknown_host[64] = {1, 3};  // neither host form: no settings, no default slot
  page_ = {};
  page_.lParam = reinterpret_cast<LPARAM>(unknown_host);
  // This page has no record to compare, so the missing constraint call is the sign that Default
  // stopped early. Clearing first keeps calls from initialisation out of the count.
  Run(123, t_, {[&](HWND d) {
                  ui_state_->Clear();
                  SendMessageW(d, WM_COMMAND, vx::IDC_DEFAULT_BUTTON, 0);
                  EXPECT_EQ(ui_state_->CountOf("DoConstraints"), 0);
                },
                plat::ui::ClickStep(IDCANCEL)});
}

TEST_F(Colour123, OwnerDrawnItemsShowTheRowsNameWithoutAnIcon) {
  Attach();
  SheetPage();
  Run(123, t_, {[&](HWND d) {
        // The height starts at 0, so the 16 must have been written by the dialog's procedure.
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_COMBOBOX;
        measure.CtlID = 1504;
        SendMessageW(d, WM_MEASUREITEM, 1504, LPARAM(&measure));
        EXPECT_EQ(measure.itemHeight, 16u);

        const struct {
          int id;
          ULONG_PTR data;
          const char16_t* text;  // null: nothing written
        } cases[] = {{1504, 1, u"sRGB"}, {1354, 1, u"Photographic"}, {1354, 77, nullptr}};
        for (const auto& c : cases) {
          HWND combo = Item(d, c.id);
          HDC dc = GetDC(combo);
          plat::ClearDrawingLog(dc);
          DRAWITEMSTRUCT item{};
          item.CtlType = ODT_COMBOBOX;
          item.CtlID = c.id;
          // The position stays 0 in all cases while the item data varies. Data 1 must give the
          // name of the row with value 1, which shows that the lookup goes by value and not by
          // position; 77 has no row and writes no text.
          item.itemID = 0;
          item.itemAction = ODA_DRAWENTIRE;
          item.hwndItem = combo;
          item.hDC = dc;
          item.rcItem = {0, 0, 120, 16};
          item.itemData = c.data;
          SendMessageW(d, WM_DRAWITEM, c.id, LPARAM(&item));
          std::vector<std::u16string> texts;
          for (const plat::DrawRecord& r : plat::DrawingLog(dc)) {
            EXPECT_NE(r.op, "DrawIconEx");
            if (!r.text.empty()) texts.push_back(r.text);
          }
          EXPECT_EQ(texts, c.text == nullptr ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.text})
              << c.id << " " << c.data;
          ReleaseDC(combo, dc);
        }
        // A stop icon is VORMEX_U's to draw.
        DRAWITEMSTRUCT icon{};
        icon.CtlType = ODT_STATIC;
        icon.CtlID = 1503;
        icon.hwndItem = Item(d, 1503);
        ui_state_->Clear();
        SendMessageW(d, WM_DRAWITEM, 1503, LPARAM(&icon));
        const UiCall* call = ui_state_->Last("ReqDrawStopInfoIconExp");
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->args[1], 1503);
      },
      plat::ui::ClickStep(IDCANCEL)});
}

TEST_F(Colour123, WithoutChangePermissionOnlyTheDisableListIsDisabled) {
  Attach();
  vxtest::SheetStateFixture::Options options;
  options.may_change = 0;
  SheetPage(options);
  Run(123, t_, {[&](HWND d) {
        // The list ends at the first entry that is not greater than 0.
        for (size_t i = 0; t_.disableList[i] > 0; ++i)
          EXPECT_FALSE(IsWindowEnabled(Item(d, t_.disableList[i]))) << t_.disableList[i];
        for (int id : {IDOK, IDCANCEL, IDHELP}) EXPECT_TRUE(IsWindowEnabled(Item(d, id))) << id;
      },
      plat::ui::ClickStep(IDCANCEL)});
}

TEST_F(Colour123, WithoutVormexUEveryChangeIsKept) {
  // No recorder is loaded here, so ui_state_ stays null and this test must not use it.
  Attach(false);
  SheetPage();
  Live()->ColorImage.nColorChg = 1;
  Run(123, t_, {[&](HWND d) {
        EXPECT_EQ(vx::ddproc::DialogBinding().hUiModule, nullptr);
        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1354), 0));
        // With no engine to ask, the choice is stored straight away and is not put back.
        EXPECT_EQ(Live()->ColorImage.nColorChg, 0);
        EXPECT_EQ(ItemData(d, 1354, 0), 0);
      },
      plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Live()->ColorImage.nColorChg, 0);
}

}  // namespace
}  // namespace ddproctest
