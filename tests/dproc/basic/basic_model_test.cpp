// What the Basic page shows by model and permission, the Default button
// against a stored default record, the previews while a change waits for
// the user, and the pictures of the page a person looks at.
#include <algorithm>
#include <cstring>

#include <plat/gdi_test.h>
#include <plat/winspool.h>
#include <vx/sheet_state.h>

#include <dproc/settings_view.h>

#include "basic_fixture.h"
#include "keep_picture.h"

namespace basictest {
namespace {

using namespace vx;
using namespace vx::dproc;

// The variant: paper settings per tray, and no paper type detail, job
// offset or paper option 1.
void MakeVariant() {
  // These writes go to the model the whole module shares, so both callers make them before
  // OpenBasic and the page is opened on the changed values.
  DeviceModel* model = ModuleDeviceModel();
  model->nPaperSourceTraySetting = 1;
  model->nMediaTypeDetail = 0;
  model->nJobOffset = 0;
  model->nPaperOption1 = 0;
}

// A control the template lacks comes in as null and counts as hidden, so one table covers absent
// and hidden controls alike. IsWindowVisible also asks the parents, so the page itself has to be
// showing.
bool Visible(HWND control) { return control != nullptr && IsWindowVisible(control); }

// One row of the table below: a control and whether it is expected to show on each of the two
// models.
struct ShownBy {
  int control;
  bool sample;
  bool variant;
};

TEST_F(BasicPageTest, TheModelDecidesWhichControlsShow) {
  const ShownBy table[] = {
      {1898, true, false},  {1287, false, true}, {1003, false, true}, {1005, false, true},
      {1018, true, false},  {1145, true, false}, {2242, true, false}, {1193, true, false},
      {1195, true, false},  {2170, true, true},  {2504, true, true},
  };
  // The sample comes first because MakeVariant changes the shared model and no step of this loop
  // puts it back.
  for (const bool variant : {false, true}) {
    SCOPED_TRACE(variant ? "variant" : "sample");
    if (variant) MakeVariant();
    ASSERT_TRUE(OpenBasic());
    for (const ShownBy& row : table)
      EXPECT_EQ(Visible(Item(row.control)), variant ? row.variant : row.sample) << row.control;
    if (variant) vxtest::KeepPicture(Basic(), "variant");
    // The sheet is dropped so that the next pass opens a fresh page on the model as it stands
    // then.
    sheet_.reset();
  }
}

TEST_F(BasicPageTest, OnTheVariantTheAutomaticTrayLetsThePaperTypeBeChosen) {
  MakeVariant();
  // Starting on tray 1 gives the locked state first; the choices after it go to the automatic tray
  // and on to tray 2, so the switch is checked in both directions.
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nDefaultSource = kTray1; }));
  EXPECT_TRUE(Visible(Item(1108)));
  EXPECT_FALSE(IsWindowEnabled(Item(1003)));
  ASSERT_TRUE(Choose(1006, kTrayAuto));
  EXPECT_FALSE(Visible(Item(1108)));
  EXPECT_TRUE(IsWindowEnabled(Item(1003)));
  ASSERT_TRUE(Choose(1006, kTray2));
  EXPECT_TRUE(Visible(Item(1108)));
  EXPECT_FALSE(IsWindowEnabled(Item(1003)));
}

TEST_F(BasicPageTest, WithoutPermissionThePagesControlsAreDisabled) {
  // The permission is taken away in the callback OpenBasic is given rather than on a page already
  // up, so the disabled state has to come from opening the page.
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) { sheet.state()->bMayChange = 0; }));
  for (int control : {1235, 1123, 1130, 1000, 1040, 1020, 1023, 1006, 1011, 1012, 1014, 1018, 1227, 1228, 1033,
                      1206, 1138, 1032})
    EXPECT_FALSE(IsWindowEnabled(Item(control))) << control;
}

TEST_F(BasicPageTest, DefaultTakesOnlyTheFieldsThatDifferFromTheStoredDefaults) {
  ASSERT_TRUE(OpenBasic());
  // A copy by value: the edits below shape the record to be stored and leave the defaults behind
  // the page's context alone. The page must be open first, as the context comes from its window.
  OEMDEV stored = *GetDefaultSettings(GetPageContext(Basic()));
  stored.nPaperSize = kPaperA3;
  stored.nCopies = 5;
  stored.bCollate = 1;
  stored.nOrientation = DMORIENT_LANDSCAPE;
  stored.nOutputMethod = 2;
  // The record is written after the page opened, so the button has to pick it up at the click for
  // the checks below to hold.
  ASSERT_EQ(SetPrinterDataW(sheet_->printer(), const_cast<LPWSTR>(u"DefaultOEMDEV"), REG_BINARY,
                            reinterpret_cast<BYTE*>(&stored), sizeof stored),
            DWORD(ERROR_SUCCESS));
  // Sentinels the page does not own, and a custom size the button keeps.
  Settings().bStaple = 1;
  Settings().nDuplex = 2;
  Settings().sizInUserDefPaperMM = {1234, 2345};
  // Copies 2 and collate 0 differ from the stored 5 and 1, so the values checked after the click
  // can come only from the stored record.
  Settings().nCopies = 2;
  Settings().bCollate = 0;
  // Taken after the sentinels are set, so the comparisons below expect staple 1 and duplex 2 to
  // survive the click.
  const OEMDEV before = Settings();
  ASSERT_TRUE(plat::ui::Click(Item(1032)));
  EXPECT_EQ(Settings().nPaperSize, kPaperA3);
  EXPECT_EQ(Settings().nCopies, 5);
  EXPECT_EQ(plat::ui::Text(Item(1011)), u"5");
  EXPECT_EQ(Settings().bCollate, 1);
  EXPECT_TRUE(plat::ui::IsChecked(Item(1014)));
  EXPECT_EQ(Settings().nOrientation, DMORIENT_LANDSCAPE);
  EXPECT_TRUE(plat::ui::IsChecked(Item(1023)));
  EXPECT_EQ(Settings().nOutputMethod, 2);
  EXPECT_EQ(Shown(1138), 2);
  EXPECT_EQ(Settings().bStaple, before.bStaple);
  EXPECT_EQ(Settings().nDuplex, before.nDuplex);
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cx), 1234);
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cy), 2345);
  EXPECT_EQ(Settings().nDefaultSource, before.nDefaultSource);
  // Several fields move in one click, yet a single change is expected to be counted.
  EXPECT_EQ(Changes(), 1u);
}

// The sheet pictures of the paper view drawn since the last call.
std::vector<WORD> SheetPictures() {
  std::vector<WORD> ids;
  // Taking the logs empties them, which is why a call with its result ignored serves to discard
  // earlier drawing. Ids may repeat in the list; the callers only ask whether one is in it, 213
  // and 214 for portrait and 215 and 216 for landscape.
  for (const auto& log : plat::TakeDeletedDrawingLogs())
    for (const plat::DrawRecord& r : log)
      if (r.resourceId >= 213 && r.resourceId <= 216) ids.push_back(r.resourceId);
  return ids;
}

bool Contains(const std::vector<WORD>& ids, WORD id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

TEST_F(BasicPageTest, WhileTheQuestionIsUpThePreviewShowsTheSheetAsItWas) {
  // The rule needs landscape and duplex together. The page opens with duplex on and portrait, so
  // nothing is broken until the click on 1023 turns the sheet; the result line then takes duplex
  // back to simplex, seen below as nDuplex going from 2 to 1.
  UseRules(R"(rule 1022
  target "DoubleSides" ""
  result "DoubleSides" "Simplex"
  condition "Orientation" "Landscape" 1005
  condition "DoubleSides" "Duplex" 1005
  tokens 0 1 and end
  action 1029 2
)",
           "");
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    sheet.working()->devmode.oem.nDuplex = 2;
    sheet.working()->devmode.oem.nOrientation = DMORIENT_PORTRAIT;
    sheet.working()->DevDMode.DevOption.DisplayConstMsg = 1;  // the rules ask
  }));
  plat::KeepDeletedDrawingLogs(true);
  // Throws away what opening the page drew, so that `during` holds only pictures painted while the
  // question is up.
  SheetPictures();
  std::vector<WORD> during;
  // The answer is queued before the click because the click does not return until the box is
  // closed. The callback runs with the box still open, which is the one moment the waiting state
  // can be painted and looked at.
  plat::ui::AnswerMessageBox(IDYES, {[&](HWND) {
                               plat::ui::Paint(Item(1235));
                               during = SheetPictures();
                             }});
  ASSERT_TRUE(plat::ui::Click(Item(1023)));
  EXPECT_TRUE(Contains(during, 213) && Contains(during, 214)) << "the portrait sheet while asked";
  EXPECT_FALSE(Contains(during, 215));
  EXPECT_EQ(Settings().nOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Settings().nDuplex, 1);
  EXPECT_TRUE(OverridesClear());
  // The logs were emptied inside the callback, so this fresh paint shows the sheet as it is once
  // the change has gone through.
  plat::ui::Paint(Item(1235));
  const std::vector<WORD> after = SheetPictures();
  EXPECT_TRUE(Contains(after, 215) && Contains(after, 216)) << "the landscape sheet after Yes";
  plat::KeepDeletedDrawingLogs(false);
}

TEST_F(BasicPageTest, ThePrinterViewLightsTheTrayChosen) {
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    sheet.working()->devmode.oem.nDefaultSource = kTray1;
    // The tray 3 option is set before the page opens, since the test goes on to choose kTray3 in
    // the tray list.
    DocPageTest::Choose(sheet.working()->DevDMode.DevOption, "OpInTray3", "EnaOpInTray3");
  }));
  ASSERT_TRUE(plat::ui::Click(Item(1130)));
  ASSERT_TRUE(Choose(1006, kTray3));
  plat::KeepDeletedDrawingLogs(true);
  plat::ui::Paint(Item(1235));
  std::vector<WORD> lit;
  // The inverting blit may go to a memory bitmap that is deleted after painting or straight to the
  // window, so both logs are searched. SRCINVERT is the XOR copy that marks a lit picture here.
  for (const auto& log : plat::TakeDeletedDrawingLogs())
    for (const plat::DrawRecord& r : log)
      if (r.op == "BitBlt" && r.rop == SRCINVERT) lit.push_back(r.resourceId);
  for (const plat::DrawRecord& r : plat::WindowDrawingLog(Basic()))
    if (r.op == "BitBlt" && r.rop == SRCINVERT) lit.push_back(r.resourceId);
  plat::KeepDeletedDrawingLogs(false);
  EXPECT_TRUE(Contains(lit, 119)) << "tray 3's picture";
  vxtest::KeepPicture(Basic(), "printer_view_tray3");
}

TEST_F(BasicPageTest, PicturesOfThePage) {
  ASSERT_TRUE(OpenBasic());
  vxtest::KeepPicture(Basic(), "portrait");
  ASSERT_TRUE(plat::ui::Click(Item(1023)));
  vxtest::KeepPicture(Basic(), "landscape");
  // The reply to dialog 151 has to be in place before the custom size is chosen, because that
  // choice is what opens the dialog.
  plat::ui::OnDialog(151, {plat::ui::ClickStep(IDOK)});
  ASSERT_TRUE(Choose(1000, kPaperCustom));
  vxtest::KeepPicture(Basic(), "custom_size");
}

}  // namespace
}  // namespace basictest
