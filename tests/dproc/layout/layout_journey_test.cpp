// The Layout page on the shipped document sheet of the sample printer and of
// a variant with the combination layout and chapters, driven as a person
// does: the DEVMODE the application gets back, and the printed job read back
// by the stream dumper and rendered by the independent interpreter (N-up
// cells, duplex and binding lines, Rotate 180, Save Blank Paper, chapter
// pages and the combination mode).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include "page_journey.h"
#include "pxl_render.h"

namespace {

// Position of the Layout page in the shipped sheet; the first test confirms it by finding template
// 101 there.
constexpr int kLayoutTab = 1;
constexpr const char16_t* kVariant = u"VORMEX Layout Variant";

HWND Item(HWND page, int id) { return GetDlgItem(page, id); }

using Journey = vxtest::PageJourney;
// These name static functions of the journey class, so they are ordinary function pointers and are
// called without an object.
const auto Op = &Journey::Op;
const auto Values = &Journey::Values;
const auto PrintJob = &Journey::PrintJob;
const auto DumpLines = &Journey::DumpLines;
const auto FourUpOrigins = &Journey::FourUpOrigins;

// Matches anywhere in a line, so a caller can look for just the start of a PJL setting, such as
// the binding edge without its value.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class LayoutJourneyTest : public vxtest::PageJourneyFixture {};

// Follows one choice through three stages: the page's controls, the DEVMODE that the sheet gives
// back, and the job printed from that DEVMODE.
TEST_F(LayoutJourneyTest, FourUpOnBothSidesReachesTheDevmodeAndThePrintedSheets) {
  // The steps run in order on the live page. The N-up box comes first, then its combo is set to
  // value 2 (four pages a side) and the duplex combo to value 2 (two-sided).
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        EXPECT_EQ(GetDlgCtrlID(page), 101);
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1779), true));
      },
      vxtest::ChooseRowWithValue(1025, 2),
      vxtest::ChooseRowWithValue(1286, 2),
      [](HWND page) { vxtest::KeepPicture(page, "layout_page_4up"); },
  };
  LONG result = 0;
  // The empty vector means that the application passes no DEVMODE of its own; the true argument
  // ends the sheet with OK, so the returned record holds the choices.
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, kLayoutTab, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK) << "the sheet's OK completes although the combination combo is hidden";
  const DriverDevMode& record = vxtest::PageJourney::Record(out);
  EXPECT_EQ(record.oem.bNup, 1);
  EXPECT_EQ(record.oem.nNup, 2);
  EXPECT_EQ(record.oem.nDuplex, 2);
  // The driver's own duplex value must also reach the public DEVMODE field, which is what an
  // application reads.
  EXPECT_EQ(record.dm.dmDuplex, DMDUP_VERTICAL) << "the left edge of a portrait sheet";

  const std::string job = PrintJob(vxtest::PageJourney::kSamplePrinter, out, 8, {});
  const std::vector<std::string> lines = DumpLines(job);
  // Eight pages at four to a side give two printed sides, each with one BeginPage.
  EXPECT_EQ(Values(lines, "BeginPage", "Orientation").size(), 2u) << "8 pages on 2 sheets";
  std::vector<std::string> origins = Values(lines, "SetPageOrigin", "PageOrigin");
  const std::vector<std::string> cells = FourUpOrigins();
  ASSERT_EQ(origins.size(), 8u);
  // The eight origins are split into two groups of four. Both must match the cells in the same
  // order, so the second side is filled just like the first.
  EXPECT_EQ(std::vector<std::string>(origins.begin(), origins.begin() + 4), cells);
  EXPECT_EQ(std::vector<std::string>(origins.begin() + 4, origins.end()), cells);
  // Each cell's page scaled alike; between pages the scale is reset.
  const std::vector<std::string> scales = Values(lines, "SetPageScale", "PageScale");
  ASSERT_FALSE(scales.empty());
  EXPECT_EQ(std::count(scales.begin(), scales.end(), scales[0]), 8) << scales[0];
  EXPECT_TRUE(Has(lines, "@PJL SET DUPLEX=ON"));
  EXPECT_TRUE(Has(lines, "@PJL SET BINDINGEDGE="));
  vx_test::ExpectRendersPages(job, 2, "layout_journey_4up");
}

// Prints the same three pages twice, with the default settings and with the two boxes checked, and
// compares the jobs.
TEST_F(LayoutJourneyTest, RotateAndSaveBlankPaperShapeThePrintedJob) {
  std::vector<BYTE> plain = vxtest::PageJourney::Defaults();
  // The {2} makes the second page an empty one. With the defaults it is still printed, which gives
  // the three pages expected of this job below.
  const std::vector<std::string> before = DumpLines(PrintJob(vxtest::PageJourney::kSamplePrinter, plain, 3, {2}));
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1289), true));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1290), true));
      },
  };
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, kLayoutTab, steps, true);
  EXPECT_EQ(vxtest::PageJourney::Record(out).oem.bRotate180, 1);
  EXPECT_EQ(vxtest::PageJourney::Record(out).oem.bStopBlankPaper, 1);
  const std::string job = PrintJob(vxtest::PageJourney::kSamplePrinter, out, 3, {2});
  const std::vector<std::string> after = DumpLines(job);
  const std::vector<std::string> plain_pages = Values(before, "BeginPage", "Orientation");
  const std::vector<std::string> pages = Values(after, "BeginPage", "Orientation");
  EXPECT_EQ(plain_pages.size(), 3u);
  ASSERT_EQ(pages.size(), 2u) << "the empty second page is not printed";
  // The turn shows in the Orientation attribute of BeginPage, so the first page is compared with
  // the same page of the plain job and not with a fixed value.
  EXPECT_NE(pages[0], plain_pages[0]) << "turned by 180 degrees";
  vx_test::ExpectRendersPages(job, 2, "layout_journey_rotated");
}

// DM_NOPERMISSION: the locked controls are disabled, the setting buttons
// still open their dialogs.
TEST_F(LayoutJourneyTest, WithoutPermissionTheSettingDialogsStillOpen) {
  std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  OEMDEV& s = vxtest::PageJourney::Record(in).oem;
  // The features are switched on in the record itself, because the page's boxes are locked here
  // and no step could check them.
  s.bNup = 1, s.nNup = 2, s.bBinding = 1, s.bImgShift = 1, s.nDuplex = 2;
  // Has to follow the last change to the record, since the checksum is taken over the settings as
  // they stand.
  OemDev_StoreChecksum(&s);
  std::vector<int> opened;
  // Each dialog notes its template number and is then cancelled. The number is captured by value
  // because the loop variable changes, while the list is shared by reference and read after the
  // sheet has closed.
  for (int dialog : {116, 117, 135, 163})
    plat::ui::OnDialog(dialog, {[&opened, dialog](HWND) { opened.push_back(dialog); }, plat::ui::ClickStep(IDCANCEL)});
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        for (int control : {1235, 1123, 1130, 1779, 1025, 1065, 1286, 1049, 1046, 1288, 1289, 1290, 1291, 1032})
          EXPECT_FALSE(IsWindowEnabled(Item(page, control))) << control;
        EXPECT_FALSE(IsWindowEnabled(Item(page, 1128))) << "no booklet";
        // The locked controls are checked again after each button, because a page that refreshes
        // its controls on return from a dialog could enable them by mistake.
        for (int button : {1124, 1052, 1212, 1204}) {
          EXPECT_TRUE(plat::ui::Click(Item(page, button))) << button;
          EXPECT_FALSE(IsWindowEnabled(Item(page, 1128))) << "after " << button;
          EXPECT_FALSE(IsWindowEnabled(Item(page, 1779))) << "after " << button;
        }
      },
      [](HWND page) { vxtest::KeepPicture(page, "layout_page_no_permission"); },
  };
  // The sheet is not ended with OK here, and the DEVMODE it returns is not looked at; the test is
  // about the controls and the dialogs.
  journey_.Document(vxtest::PageJourney::kSamplePrinter, in, kLayoutTab, steps, false, nullptr, DM_NOPERMISSION);
  // Comparing the whole list proves that each button opened its own dialog, once, and in the order
  // of the clicks.
  EXPECT_EQ(opened, (std::vector<int>{116, 117, 135, 163}));
}

// The N-up combo names its kinds as the data's "Nup" section does, in the
// table's order: the sample's names, and a variant's own.
void RenamedNup(std::string& source) {
  // Fails loudly if the sample data no longer has this section; otherwise the variant would
  // silently keep the sample's names.
  const size_t from = source.find("section \"Nup\" strings");
  ASSERT_NE(from, std::string::npos);
  // The section runs up to the next blank line, which is left in place to separate it from the one
  // that follows. The item keywords stay the same, and only the displayed names differ.
  source.replace(from, source.find("\n\n", from) - from,
                 "section \"Nup\" strings\n"
                 "  item \"2up\" display=\"2 pages\"\n  item \"4up\" display=\"4 pages\"\n"
                 "  item \"6up\" display=\"6 pages\"\n  item \"9up\" display=\"9 pages\"\n"
                 "  item \"16up\" display=\"16 pages\"\n  item \"2x2\" display=\"Poster on 4 sheets\"\n"
                 "  item \"3x3\" display=\"Poster on 9 sheets\"\n  item \"4x4\" display=\"Poster on 16 sheets\"");
}

// The same steps run on both printers, so a name built into the page would show up as a mismatch
// on the variant.
TEST_F(LayoutJourneyTest, TheNupCombosNamesComeFromTheData) {
  const std::u16string variant = u"VORMEX Nup Names Variant";
  journey_.InstallVariant(variant, RenamedNup);
  struct Case {
    std::u16string printer;
    std::vector<std::u16string> names;
  };
  // The sample's poster rows show "2 x 2" although their keyword is "2x2", so the combo must take
  // the display text and not the keyword.
  const Case cases[] = {
      {vxtest::PageJourney::kSamplePrinter, {u"2up", u"4up", u"6up", u"9up", u"16up", u"2 x 2", u"3 x 3", u"4 x 4"}},
      {variant,
       {u"2 pages", u"4 pages", u"6 pages", u"9 pages", u"16 pages", u"Poster on 4 sheets", u"Poster on 9 sheets",
        u"Poster on 16 sheets"}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> names;
    const bool sample = c.printer == vxtest::PageJourney::kSamplePrinter;
    const std::vector<plat::ui::Step> steps = {
        [&names](HWND page) {
          // The box is checked before the rows are read and the list is dropped down, so that the
          // picture shows the combo in use.
          EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1779), true));
          names = plat::ui::Items(Item(page, 1025));
          SendMessageW(Item(page, 1025), CB_SHOWDROPDOWN, TRUE, 0);
        },
        [sample](HWND page) { vxtest::KeepPicture(page, sample ? "nup_names_sample" : "nup_names_variant"); },
        [](HWND page) { SendMessageW(Item(page, 1025), CB_SHOWDROPDOWN, FALSE, 0); },
    };
    journey_.Document(c.printer, {}, kLayoutTab, steps, false);
    EXPECT_EQ(names, c.names) << std::string(c.printer.begin(), c.printer.end());
  }
}

// Per printed side, whether its left and its right position carry a page
// body: a page's transforms start again with SetPageDefaultCTM.
std::vector<std::vector<bool>> BodiesPerSide(const std::vector<std::string>& lines) {
  // BeginPage opens a side with one empty position, SetPageDefaultCTM moves on to the next one,
  // and SetPaintTxMode marks the current one as carrying a body. So BeginPage, SetPageDefaultCTM,
  // SetPaintTxMode gives {false, true}: a blank left and a printed right. Lines ahead of the first
  // BeginPage belong to no side and are skipped.
  std::vector<std::vector<bool>> sides;
  for (const std::string& line : lines) {
    const std::string op = Op(line);
    if (op == "BeginPage") sides.push_back({false});
    else if (sides.empty()) continue;
    else if (op == "SetPageDefaultCTM") sides.back().push_back(false);
    else if (op == "SetPaintTxMode") sides.back().back() = true;
  }
  return sides;
}

TEST_F(LayoutJourneyTest, ABookletOfFivePagesPrintsAsTheDriverImposesIt) {
  // Value 3 of the duplex combo is the booklet. Choosing it must clear and disable box 1288 and
  // enable button 1128, which stays disabled without a booklet.
  const std::vector<plat::ui::Step> steps = {vxtest::ChooseRowWithValue(1286, 3),
                                             [](HWND page) {
                                               EXPECT_FALSE(plat::ui::IsChecked(Item(page, 1288)));
                                               EXPECT_FALSE(IsWindowEnabled(Item(page, 1288)));
                                               EXPECT_TRUE(IsWindowEnabled(Item(page, 1128)));
                                             }};
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, kLayoutTab, steps, true);
  const OEMDEV& s = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(s.nDuplex, 3);
  EXPECT_EQ(s.bBinding, 0);
  EXPECT_EQ(s.byNupPages, 0);
  // The record holds the booklet order in two fields, and after OK they have to agree.
  EXPECT_EQ(s.byBookletOrder, s.nBookletOrder);
  const std::string job = PrintJob(vxtest::PageJourney::kSamplePrinter, out, 5, {});
  // Padded to eight: the sides carry 8 (blank) and 1, 2 and 7 (blank),
  // 6 (blank) and 3, 4 and 5; booklet order 2 swaps each side's positions.
  const std::vector<std::vector<bool>> expected =
      s.nBookletOrder == 2 ? std::vector<std::vector<bool>>{{true, false}, {false, true}, {true, false}, {true, true}}
                           : std::vector<std::vector<bool>>{{false, true}, {true, false}, {false, true}, {true, true}};
  EXPECT_EQ(BodiesPerSide(DumpLines(job)), expected);
  vx_test::ExpectRendersPages(job, 4, "layout_journey_booklet");
}

// Every feature of the page on, and a combination list of its own.
void LayoutVariant(std::string& source) {
  // The three switches turn on the page parts that the sample model leaves out.
  vxtest::AddFeatureSettings(source, "  record \"Engine2in1\" \"Enable\"\n  record \"Chapter\" \"Enable\"\n"
                                     "  record \"AdhesiveBind\" \"Enable\"\n");
  // Searched only after the settings were added, because that changes the text and could shift the
  // position.
  const size_t at = source.find("section \"Staple\" options");
  // Repeat up has the value 4 here and Repeat left the value 2, the other way round from the
  // fixture's list. The portrait sheet still offers Repeat up and drops Repeat left, so the
  // orientation goes with the row and not with its number.
  source.insert(at, "section \"Combination\" options\n"
                    "  item \"TwoInOne\" display=\"2 in 1\" value=0 text=\"NORMAL2IN1\"\n"
                    "  item \"TwoRepeat\" display=\"2 repeat\" value=1 text=\"REPEAT\"\n"
                    "  item \"TwoRepeatR_U\" display=\"Repeat up\" value=4 text=\"REPEATUP\"\n"
                    "  item \"TwoRepeatR_L\" display=\"Repeat left\" value=2 text=\"REPEATLEFT\"\n\n");
}

TEST_F(LayoutJourneyTest, ChapterPagesAndTheCombinationModeReachThePrintedJob) {
  journey_.InstallVariant(kVariant, LayoutVariant);
  std::vector<LONG> modes;
  std::u16string shown;
  const std::vector<plat::ui::Step> steps = {
      [&modes](HWND page) {
        HWND combo = Item(page, 1031);
        // Reads the values before any box is checked, as the combo is filled from the start.
        for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i)
          modes.push_back(LONG(reinterpret_cast<const OptionHead*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0))->nValue));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1296), true));
        EXPECT_TRUE(plat::ui::SetCheck(Item(page, 1294), true));
        // Emptied first, so that the typed characters make up the whole text and are not added to
        // one already there.
        SetWindowTextW(Item(page, 1147), u"");
        EXPECT_TRUE(plat::ui::Type(Item(page, 1147), u"10-6,2"));
      },
      vxtest::ChooseRowWithValue(1031, 4),
      [](HWND page) { vxtest::KeepPicture(page, "layout_page_variant_journey"); },
      [&shown](HWND page) {
        // Leaving the page is what checks and rewrites the chapter text. The step therefore goes
        // to the next tab and back, then reads the edit of the page that is current again.
        HWND sheet = GetParent(page);
        EXPECT_TRUE(plat::ui::SwitchPage(sheet, kLayoutTab + 1));
        EXPECT_TRUE(plat::ui::SwitchPage(sheet, kLayoutTab));
        shown = plat::ui::Text(Item(plat::ui::CurrentPage(sheet), 1147));
      },
  };
  std::vector<BYTE> out = journey_.Document(kVariant, {}, kLayoutTab, steps, true);
  EXPECT_EQ(modes, (std::vector<LONG>{0, 1, 4})) << "the portrait sheet's modes";
  EXPECT_EQ(shown, u"2,6-10");
  const OEMDEV& s = vxtest::PageJourney::Record(out).oem;
  EXPECT_STREQ(s.szChapterPage, "2,6-10");
  EXPECT_EQ(s.bLayout, 1);
  EXPECT_EQ(s.nLayoutMode, 4);
  // Two pages are enough, although the chapters run up to page 10: the job names the chapter pages
  // from the setting, whatever the length of the document.
  const std::string job = PrintJob(kVariant, out, 2, {});
  const std::vector<std::string> lines = DumpLines(job);
  // The job names every chapter page.
  EXPECT_TRUE(Has(lines, "CHAPTERPAGES=\"2,6,7,8,9,10\""));
  // The word comes from the text of the variant's row with value 4, so the data file decides what
  // the printer is told.
  EXPECT_TRUE(Has(lines, "LAYOUT=REPEATUP"));
}

}  // namespace
