// The Finish page on the shipped sheet: a person's choices reach the
// DEVMODE, the printed job and the preview, the page can be left with unchecked
// finishing, Cancel keeps the application's DEVMODE, and on a variant with
// every finishing feature the division count, its spin and the marks the
// binding edge puts on the staple and punch rows, and the page and its
// dialogs without change permission.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <vx/option_entry.h>

#include "page_journey.h"
#include "sample_rules.h"

namespace {

constexpr int kFinishTab = 2;
constexpr const char16_t* kVariant = u"VORMEX Finisher Variant";

HWND Item(HWND page, int id) { return GetDlgItem(page, id); }

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Every finishing feature on, two binding edges, and the staple rows under
// the rule table's keywords in an order of their own.
void FinisherVariant(std::string& source) {
  const std::string four = "  record \"BindingEdge\" \"4Bind\"\n";
  source.erase(source.find(four), four.size());
  vxtest::AddFeatureSettings(source,
                             "  record \"DivideOutput\" \"Enable\"\n  record \"Trim\" \"Enable\"\n"
                             "  record \"PileMode\" \"Enable\"\n  record \"Tandem\" \"Enable\"\n"
                             "  record \"PerfectBinding\" \"Enable\"\n  record \"TABImageShift\" \"Enable\"\n"
                             "  record \"CenterErase\" \"Enable\"\n");
  const size_t from = source.find("section \"Staple\" options");
  const size_t to = source.find("section \"PerPageListStaple\"");
  source.replace(from, to - from,
                 "section \"Staple\" options\n"
                 "  item \"StapleOff\" display=\"Off\" value=0 text=\"NONE\"\n"
                 "  item \"TwoStaplesCenter\" display=\"2 staples, centre\" value=8 text=\"CENTER\"\n"
                 "  item \"TwoStaplesLeft\" display=\"2 staples, left\" value=5 text=\"LEFT2\"\n"
                 "  item \"OneStapleRightTop\" display=\"1 staple, top right\" value=4 text=\"RIGHTTOP\"\n"
                 "  item \"TwoStaplesTop\" display=\"2 staples, top\" value=7 text=\"TOP2\"\n"
                 "  item \"OneStapleLeftTop\" display=\"1 staple, top left\" value=3 text=\"LEFTTOP\"\n"
                 "  item \"TwoStaplesRight\" display=\"2 staples, right\" value=6 text=\"RIGHT2\"\n\n");
}

class FinishPageTest : public vxtest::PageJourneyFixture {};

// The pictures the page's preview (1235) draws on its memory DC.
std::vector<WORD> PreviewPictures(HWND page) {
  plat::KeepDeletedDrawingLogs(true);
  plat::ui::Paint(Item(page, 1235));
  std::vector<WORD> pictures;
  for (const auto& log : plat::TakeDeletedDrawingLogs())
    for (const plat::DrawRecord& r : log)
      if (r.op == "BitBlt" && r.resourceId != 0) pictures.push_back(r.resourceId);
  plat::KeepDeletedDrawingLogs(false);
  return pictures;
}

bool Shows(const std::vector<WORD>& pictures, WORD id) {
  return std::find(pictures.begin(), pictures.end(), id) != pictures.end();
}

// The preview shows the staples and holes the job asks for: on the sample
// (bound at the long edge left) two staples and two holes down the left.
TEST_F(FinishPageTest, ChoicesReachTheDevmodeAndThePrintedJob) {
  std::vector<WORD> preview;
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        EXPECT_EQ(GetDlgCtrlID(page), 110);
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1026), true));
        EXPECT_TRUE(plat::ui::SelectComboText(Item(page, 1047), u"2 staples, left"));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1029), true));
        EXPECT_TRUE(plat::ui::SelectComboText(Item(page, 1050), u"2 holes"));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1037), true));
        EXPECT_TRUE(plat::ui::SelectComboText(Item(page, 1053), u"Half fold"));
        EXPECT_TRUE(plat::ui::SelectComboText(Item(page, 1179), u"Finisher tray"));
      },
      [&preview](HWND page) { preview = PreviewPictures(page); },
      [](HWND window) { vxtest::KeepPicture(window, "finish_page_sample"); },
  };
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, kFinishTab, steps, true);
  const OEMDEV& s = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(s.bStaple, 1);
  EXPECT_EQ(s.nStapleMode, 5);
  EXPECT_EQ(s.bPunch, 1);
  EXPECT_EQ(s.nPunchNum, 1);
  EXPECT_EQ(s.bFolding, 1);
  EXPECT_EQ(s.nFoldingMode, 1);
  EXPECT_EQ(s.nOutBin, 1);
  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, out);
  for (const char* line : {"STAPLEPOSITION=LEFT2", "PUNCH=2", "FOLD=", "OUTBIN=FINISHER"})
    EXPECT_TRUE(HasLine(lines, line)) << line;
  EXPECT_TRUE(Shows(preview, 9998)) << "two staples down the left";
  EXPECT_TRUE(Shows(preview, 10010)) << "two holes down the left";
}

TEST_F(FinishPageTest, UncheckedFinishingLetsThePageBeLeftAndCancelKeepsTheDevmode) {
  const std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  int shown = 0;
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1026), true));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1029), false));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1037), false));
      },
      [&shown](HWND page) {
        HWND sheet = GetParent(page);
        EXPECT_TRUE(plat::ui::SwitchPage(sheet, kFinishTab + 1));
        shown = GetDlgCtrlID(plat::ui::CurrentPage(sheet));
      },
  };
  LONG result = 0;
  const std::vector<BYTE> out =
      journey_.Document(vxtest::PageJourney::kSamplePrinter, in, kFinishTab, steps, false, &result);
  EXPECT_EQ(shown, 112) << "the Finish page was not left";
  EXPECT_EQ(result, CPSUI_CANCEL);
  ASSERT_EQ(out.size(), in.size());
  EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));
}

class FinishVariantTest : public FinishPageTest {
 protected:
  void SetUp() override {
    FinishPageTest::SetUp();
    journey_.InstallVariant(kVariant, FinisherVariant);
  }
};

TEST_F(FinishVariantTest, ADivisionCountOutOfRangeKeepsThePageAndUncheckingRestoresTheDefault) {
  int focus_after = 0;
  int stayed = 0;
  std::u16string spun_text, restored_text;
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1182), true));
        SetWindowTextW(Item(page, 1184), u"");
        EXPECT_TRUE(plat::ui::Type(Item(page, 1184), u"0"));
        plat::ui::AnswerMessageBox(IDOK);
      },
      [&](HWND page) {
        HWND sheet = GetParent(page);
        plat::ui::SwitchPage(sheet, kFinishTab + 1);
        stayed = GetDlgCtrlID(plat::ui::CurrentPage(sheet));
        focus_after = GetDlgCtrlID(GetFocus());
      },
      [&](HWND page) {
        EXPECT_TRUE(plat::ui::Spin(Item(page, 1185), -3));
        spun_text = plat::ui::Text(Item(page, 1184));
        SetWindowTextW(Item(page, 1184), u"");
        EXPECT_TRUE(plat::ui::Type(Item(page, 1184), u"0"));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1182), false));
        restored_text = plat::ui::Text(Item(page, 1184));
      },
  };
  std::vector<BYTE> out = journey_.Document(kVariant, {}, kFinishTab, steps, true);
  EXPECT_EQ(stayed, 110);
  EXPECT_EQ(focus_after, 1184);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const plat::ui::MessageBoxCall& box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.caption, u"Print Settings");
  EXPECT_NE(box.text.find(u"The value entered is out of range."), std::u16string::npos) << std::string(box.text.begin(), box.text.end());
  EXPECT_NE(box.text.find(u"from 1 to 999"), std::u16string::npos);
  EXPECT_EQ(spun_text, u"1") << "the spin stops at the lower bound";
  EXPECT_EQ(restored_text, u"1");
  EXPECT_EQ(vxtest::PageJourney::Record(out).oem.nPageLoopNum, 1);
}

// A set of more than 100 sheets is not stapled: the rule asks to turn
// stapling off once the division count is left.
constexpr char kLargeSetRule[] =
    "rule 1022\n"
    "  target \"Staple\" \"\"\n"
    "  result \"Staple\" \"StapleOFF\"\n"
    "  condition \"DivideFinish\" \"100\" 1010\n"
    "  condition \"Staple\" \"StapleON\" 1005\n"
    "  tokens 0 1 and end\n"
    "  action 1029 3\n";

// A count the rule's question turns down: with the constraint messages on,
// the person types it, moves on to another control, answers No, and finds
// the caret back in the count with stapling still on. The count stays as
// typed until the person mends it.
TEST_F(FinishPageTest, ACountWhoseChangeIsDeclinedTakesTheFocusBack) {
  const std::filesystem::path folder = journey_.root() / "driver_large_sets";
  vxtest::InstallPrinterVariant(folder, kVariant, FinisherVariant);
  const std::vector<uint8_t> rules = vxtest::CompiledSampleRules({{vxtest::kAutomaticChanges, kLargeSetRule}});
  std::ofstream(folder / "VORMEX_C.VPD", std::ios::binary)
      .write(reinterpret_cast<const char*>(rules.data()), std::streamsize(rules.size()));
  // The printer's Settings page asks for the constraint messages.
  ASSERT_TRUE(journey_.Printer(kVariant, 1, {[](HWND page) { EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1106), true)); }},
                               true));
  int focus_after = 0;
  bool stapled = false;
  std::u16string position, count;
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1026), true));
        EXPECT_TRUE(plat::ui::SelectComboText(Item(page, 1047), u"2 staples, left"));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1182), true));
        SetWindowTextW(Item(page, 1184), u"");
        EXPECT_TRUE(plat::ui::Type(Item(page, 1184), u"250"));
        plat::ui::AnswerMessageBox(IDNO);
        EXPECT_FALSE(plat::ui::Focus(Item(page, 1044))) << "the focus stays with the count";
      },
      [&](HWND page) {
        focus_after = GetDlgCtrlID(GetFocus());
        stapled = plat::ui::IsChecked(Item(page, 1026));
        position = plat::ui::Text(Item(page, 1047));
        count = plat::ui::Text(Item(page, 1184));
        vxtest::KeepPicture(page, "finish_page_count_declined");
      },
      [](HWND page) {
        SetWindowTextW(Item(page, 1184), u"");
        EXPECT_TRUE(plat::ui::Type(Item(page, 1184), u"50"));
      },
  };
  std::vector<BYTE> out = journey_.Document(kVariant, {}, kFinishTab, steps, true);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u) << "the rule asked once";
  EXPECT_NE(plat::ui::MessageBoxes()[0].text.find(u"Stapling will be turned off."), std::u16string::npos);
  EXPECT_EQ(focus_after, 1184);
  EXPECT_TRUE(stapled);
  EXPECT_EQ(position, u"2 staples, left");
  EXPECT_EQ(count, u"250");
  const OEMDEV& s = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(s.bStaple, 1);
  EXPECT_EQ(s.nStapleMode, 5);
  EXPECT_EQ(s.nPageLoopNum, 50) << "the mended count";
}

// The names of the rows the open list of `combo` draws with the mark icon
// before them, as the drawing log of the list tells it.
std::vector<std::string> MarkedNamesDrawn(HWND combo) {
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  plat::ui::PumpMessages();
  std::vector<std::string> marked;
  for (HWND list : plat::ui::FindWindows(nullptr, u"ComboLBox")) {
    plat::ui::Paint(list);
    bool icon = false;
    for (const plat::DrawRecord& r : plat::WindowDrawingLog(list)) {
      if (r.op == "DrawIconEx") icon = true;
      if (r.text.empty()) continue;
      if (icon) marked.emplace_back(r.text.begin(), r.text.end());
      icon = false;
    }
  }
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  std::sort(marked.begin(), marked.end());
  marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
  return marked;
}

// The staple rows the rule table rules out for each binding edge, wherever
// the model lists them, seen as the icon drawn before their names.
TEST_F(FinishVariantTest, StapleMarksFollowTheKeywordsOfTheBindingEdge) {
  struct Case {
    BYTE edge;
    std::vector<std::string> marked;
  };
  const Case cases[] = {
      {15, {"1 staple, top right", "2 staples, right", "2 staples, top"}},
      {16, {"1 staple, top left", "2 staples, left", "2 staples, top"}},
      {17, {"2 staples, left", "2 staples, right"}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> in = vxtest::PageJourney::Defaults(kVariant);
    vxtest::PageJourney::Record(in).oem.nBinding = c.edge;
    OemDev_StoreChecksum(&vxtest::PageJourney::Record(in).oem);
    std::vector<std::string> marked;
    const std::vector<plat::ui::Step> steps = {
        [](HWND page) { EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1026), true)); },
        [&marked](HWND page) { marked = MarkedNamesDrawn(Item(page, 1047)); },
    };
    journey_.Document(kVariant, in, kFinishTab, steps, false);
    EXPECT_EQ(marked, c.marked) << "edge " << int(c.edge);
  }
}

TEST_F(FinishVariantTest, PerfectBindingAndTabChecksSignalAChange) {
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        EXPECT_FALSE(IsWindowEnabled(Item(page, 2305)));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 2304), true));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 2306), true));
        EXPECT_TRUE(IsWindowEnabled(Item(page, 2305)));
        EXPECT_TRUE(IsWindowEnabled(Item(page, 2307)));
      },
      [](HWND window) { vxtest::KeepPicture(window, "finish_page_variant"); },
  };
  std::vector<BYTE> out = journey_.Document(kVariant, {}, kFinishTab, steps, true);
  EXPECT_EQ(vxtest::PageJourney::Record(out).oem.bPerfectBinding, 1);
  EXPECT_EQ(vxtest::PageJourney::Record(out).oem.bTABImageShift, 1);
}

// Without change permission every locked control of the page is disabled;
// the two setting buttons still open their dialogs, whose own locked
// controls are disabled too.
TEST_F(FinishVariantTest, WithoutPermissionTheLockedControlsAreDisabled) {
  std::vector<BYTE> in = vxtest::PageJourney::Defaults(kVariant);
  vxtest::PageJourney::Record(in).oem.bPerfectBinding = 1;
  vxtest::PageJourney::Record(in).oem.bTABImageShift = 1;
  OemDev_StoreChecksum(&vxtest::PageJourney::Record(in).oem);
  int opened = 0;
  const auto disabled = [&opened](const std::vector<int>& controls) {
    return [controls, &opened](HWND dialog) {
      ++opened;
      for (int control : controls) EXPECT_FALSE(IsWindowEnabled(Item(dialog, control))) << control;
      EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDCANCEL)));
    };
  };
  plat::ui::OnDialog(2308, {disabled({2309, 2310, 2311, 2312, 2313, 2314, 2315, 2317, 2319, 2320, 1409, 1240, 1241,
                                      1032}),
                            plat::ui::ClickStep(IDCANCEL)});
  plat::ui::OnDialog(2322, {disabled({2323, 2325, 2326, 1409, 1240, 1241, 1032}), plat::ui::ClickStep(IDCANCEL)});
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        for (int control : {1235, 1123, 1130, 1026, 1047, 1029, 1050, 1780, 1781, 1037, 1053, 1044, 1182, 1021, 1184,
                            1186, 1177, 1179, 1142, 1144, 1183, 1055, 2304, 2306, 1032})
          EXPECT_FALSE(IsWindowEnabled(Item(page, control))) << control;
        for (int button : {2305, 2307}) {
          EXPECT_TRUE(IsWindowEnabled(Item(page, button))) << button;
          EXPECT_TRUE(plat::ui::Click(Item(page, button))) << button;
        }
      },
      [](HWND window) { vxtest::KeepPicture(window, "finish_page_no_permission"); },
  };
  journey_.Document(kVariant, in, kFinishTab, steps, false, nullptr, DM_NOPERMISSION);
  EXPECT_EQ(opened, 2) << "both dialogs opened";
}

}  // namespace
