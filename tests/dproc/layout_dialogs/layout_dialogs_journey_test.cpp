// The Style, Booklet, Binding Margin, Print Position and Image Shift Setting
// dialogs as a person uses them: opened from the Layout page of the sample
// printer's document sheet (or of a variant with a rule of its own or the
// driver's image shift), changed, closed with OK or Cancel; the pictures they
// blit, the DEVMODE the sheet gave back, and the printed job read back with
// the stream dumper and rendered by pxl-render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <plat/codepage.h>
#include <plat/commctrl.h>
#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <vx/page_context.h>

#include "sample_rules.h"
#include "page_journey.h"
#include "pxl_render.h"

namespace {

using vxtest::PageJourney;

constexpr int kLayoutTab = 1;
// Short names for static members of PageJourney. The plain address with auto works as long as the
// member has no overloads, and a default argument cannot be used through such a pointer.
const auto Op = &PageJourney::Op;
const auto ValueOf = &PageJourney::ValueOf;
const auto Values = &PageJourney::Values;
const auto DumpLines = &PageJourney::DumpLines;
const auto FourUpOrigins = &PageJourney::FourUpOrigins;

// `pages` marked pages printed on the sample printer with `devmode`; the job's bytes.
std::string PrintJob(std::vector<BYTE> devmode, int pages) {
  return PageJourney::PrintJob(PageJourney::kSamplePrinter, std::move(devmode), pages);
}
// Buttons on the Layout page, which open the dialog templates 116, 134 and 117 in that order.
constexpr int kStyleButton = 1124, kBookletButton = 1128, kMarginButton = 1052;

HWND Item(HWND window, int id) { return GetDlgItem(window, id); }
// Returns a reference to the settings that the open dialog is editing, not a copy. A test can thus
// see a value before OK is pressed, or plant one. The dialog must still be open and have its page
// context.
OEMDEV& Live(HWND dialog) { return *vx::GetPageSettings(vx::GetPageContext(dialog)); }

// The value of the row a combo of `dialog` shows, -1 without one.
LONG SelectedValue(HWND dialog, int combo) {
  // The combo keeps a pointer to an option row as the data of each item, and the value is read
  // through it. A negative index is the answer of a combo with no selection.
  HWND box = Item(dialog, combo);
  const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
  if (index < 0) return -1;
  const auto* row = reinterpret_cast<const OptionHead*>(SendMessageW(box, CB_GETITEMDATA, WPARAM(index), 0));
  return row != nullptr ? row->nValue : -1;
}

// The bitmap resources an owner-drawn control blits when it is painted now.
std::set<WORD> Painted(HWND control) {
  // The log keeps growing over the life of the control, so its length is noted first and just the
  // records added by this paint are read. Without that, a picture drawn for an earlier choice
  // would still be in the set.
  const size_t before = plat::WindowDrawingLog(control).size();
  InvalidateRect(control, nullptr, TRUE);
  plat::ui::Paint(control);
  const std::vector<plat::DrawRecord> log = plat::WindowDrawingLog(control);
  std::set<WORD> ids;
  for (size_t i = before; i < log.size(); ++i)
    if (log[i].resourceId != 0) ids.insert(log[i].resourceId);
  return ids;
}

// A variant of the sample printer in `folder` whose constraint rules carry
// `rule` among the prohibitions.
void InstallWithProhibition(const std::filesystem::path& folder, const std::u16string& printer,
                            const std::string& rule) {
  // The variant is installed first and its rules file written afterwards, so the file with the
  // extra rule replaces one the installation may have put there. The stream is a temporary and
  // closes at the end of its statement, so the file is complete before a printer is opened on it.
  vxtest::InstallPrinterVariant(folder, printer, nullptr);
  const std::vector<uint8_t> bytes = vxtest::CompiledSampleRules({{vxtest::kProhibitions, rule}});
  std::ofstream(folder / "VORMEX_C.VPD", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The edit is emptied first, as typing adds to what is there. The characters arrive one at a time
// and the dialog reacts to each text on the way: typing 60 passes through 6, and a value accepted
// at that point is stored.
void TypeInto(HWND dialog, int edit, const std::u16string& text) {
  SetWindowTextW(Item(dialog, edit), u"");
  EXPECT_TRUE(plat::ui::Type(Item(dialog, edit), text));
}

size_t CountOp(const std::vector<std::string>& lines, const std::string& op) {
  return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return Op(l) == op; }));
}

// Per printed side, whether its left and its right position carry a page
// body: each position clips to its page; the border frames do not.
std::vector<std::vector<bool>> BodiesPerSide(const std::vector<std::string>& lines) {
  std::vector<std::vector<bool>> sides;
  // BeginPage starts a side, and lines before the first one are passed over. Each clip rectangle
  // adds a position assumed empty, and a text mode operator marks the latest position as filled. A
  // page start, a clip, a text mode and another clip give {true, false}.
  for (const std::string& line : lines) {
    const std::string op = Op(line);
    if (op == "BeginPage") sides.emplace_back();
    else if (sides.empty()) continue;
    else if (op == "SetClipRectangle") sides.back().push_back(false);
    else if (op == "SetPaintTxMode" && !sides.back().empty()) sides.back().back() = true;
  }
  return sides;
}

// Builds a record with N-up already on. The page order has to suit the kind: two-up starts at
// order 0, while the other kinds are given order 4.
std::vector<BYTE> WithNup(BYTE kind) {
  std::vector<BYTE> in = PageJourney::Defaults();
  OEMDEV& s = PageJourney::Record(in).oem;
  s.bNup = 1, s.nNup = kind, s.nPageLayout = kind == 1 ? 0 : 4;
  // The checksum covers the fields set above, so it is stored last. A record changed after this
  // call would no longer match it.
  OemDev_StoreChecksum(&s);
  return in;
}

// The orientation is kept twice, in the public DEVMODE and in the driver's own record, and both
// are set so that they agree. Duplex 3 stands for the booklet made by the driver.
std::vector<BYTE> DriverBooklet(SHORT orientation, BYTE order) {
  std::vector<BYTE> in = PageJourney::Defaults();
  DriverDevMode& record = PageJourney::Record(in);
  record.dm.dmOrientation = orientation;
  record.oem.nOrientation = BYTE(orientation);
  record.oem.nDuplex = 3, record.oem.nBookletOrder = order;
  OemDev_StoreChecksum(&record.oem);
  return in;
}

// Margins of zero in millimetres give the dialog a known start. The public dmDuplex is left alone
// here, so a test that prints two-sided sets it too.
std::vector<BYTE> WithBindingMargin(BYTE duplex) {
  std::vector<BYTE> in = PageJourney::Defaults();
  OEMDEV& s = PageJourney::Record(in).oem;
  s.bBinding = 1, s.nDuplex = duplex, s.nBindingUp = 0, s.nBindingDown = 0, s.byBindingUnit = 0;
  OemDev_StoreChecksum(&s);
  return in;
}

class LayoutDialogsJourney : public vxtest::PageJourneyFixture {};

TEST_F(LayoutDialogsJourney, FourUpUpperRightRowsWithInnerLinesPrintsTopRightFirst) {
  std::vector<std::u16string> orders;
  // The pattern of the tests in this file: a step on the page registers the steps for a dialog and
  // then clicks the button that opens it. The click returns when the last of those steps has
  // closed the dialog. Document runs the steps before it returns, so capturing locals by reference
  // works.
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(116, {vxtest::ChooseRowWithValue(1025, 2),
                             [&](HWND dialog) {
                               // Read after the switch from 2-up to 4-up, so the list must already
                               // hold the four orders of the new kind.
                               orders = plat::ui::Items(Item(dialog, 1405));
                               EXPECT_FALSE(IsWindowEnabled(Item(dialog, 1578))) << "border line off";
                               EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 1837), true));
                               EXPECT_TRUE(IsWindowEnabled(Item(dialog, 1578)));
                             },
                             vxtest::ChooseRowWithValue(1405, 6), vxtest::ChooseRowWithValue(1578, 2),
                             [](HWND dialog) { vxtest::KeepPicture(dialog, "style_setting_4up"); },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kStyleButton)));
  }};
  LONG result = 0;
  // The sheet opens on 2-up, so 4-up, its order and the border line all have to come from the
  // dialog.
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithNup(1), kLayoutTab, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  EXPECT_EQ(orders, (std::vector<std::u16string>{u"Upper Left, Rows", u"Upper Left, Columns", u"Upper Right, Rows",
                                                 u"Upper Right, Columns"}));
  const OEMDEV& s = PageJourney::Record(out).oem;
  EXPECT_EQ(s.nNup, 2);
  EXPECT_EQ(s.nPageLayout, 6);
  EXPECT_EQ(s.bNupBorder_ui, 1);
  EXPECT_EQ(s.bPageBorder, 2);

  // Eight pages at four to a sheet fill two sides, which gives eight cell origins to compare.
  const std::string job = PrintJob(out, 8);
  const std::vector<std::string> lines = DumpLines(job);
  // The cells' origins; the border lines are drawn from the printable area's corner.
  std::vector<std::string> origins = Values(lines, "SetPageOrigin", "PageOrigin");
  // With the border lines' own origin removed, one origin per printed page remains, in printing
  // order. If the lines' origins stayed in, the indexes below would no longer match pages.
  origins.erase(std::remove(origins.begin(), origins.end(), "99,99"), origins.end());
  // The cells count row by row from the top left: 0 and 1 above, 2 and 3 below. Order 6 starts at
  // the upper right and goes along the rows, so the pages use the cells 1, 0, 3, 2.
  const std::vector<std::string> cells = FourUpOrigins();
  // An assertion rather than an expectation, as the loop reads up to index 7.
  ASSERT_EQ(origins.size(), 8u);
  for (size_t sheet : {0u, 4u}) {
    EXPECT_EQ(origins[sheet], cells[1]) << "page 1 of the sheet top right";
    EXPECT_EQ(origins[sheet + 1], cells[0]) << "page 2 top left";
    EXPECT_EQ(origins[sheet + 2], cells[3]);
    EXPECT_EQ(origins[sheet + 3], cells[2]);
  }
  // Eight cells with two inner edges each make 16 paths. A frame around the cells would appear as
  // rectangles or as further paths.
  EXPECT_EQ(CountOp(lines, "LinePath"), 16u) << "two inner edges per cell, no frame";
  EXPECT_EQ(CountOp(lines, "Rectangle"), 0u);
  vx_test::ExpectRendersPages(job, 2, "style_setting_4up_order6");
}

// "2x2" shows only the paste-border check box; Cancel after several changes
// gives back the settings the dialog opened with.
TEST_F(LayoutDialogsJourney, PosterHidesTheOrderAndCancelKeepsEverySetting) {
  const std::vector<BYTE> in = WithNup(2);
  // The baseline is a sheet that was opened and confirmed without touching anything, not the input
  // itself. What the sheet alone does to a record then appears on both sides of the comparison,
  // and a difference can come just from the dialog.
  const std::vector<BYTE> untouched = journey_.Document(PageJourney::kSamplePrinter, in, kLayoutTab, {}, true);
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(116, {[](HWND dialog) {
                               for (int id : {1404, 1405, 1837, 1578}) EXPECT_TRUE(IsWindowVisible(Item(dialog, id)));
                               EXPECT_FALSE(IsWindowVisible(Item(dialog, 1580)));
                               // A first change, made before the kind is switched and the paste
                               // border ticked. Cancel therefore has fields from both states of
                               // the dialog to give back.
                               EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 1837), true));
                             },
                             vxtest::ChooseRowWithValue(1025, 7),
                             [](HWND dialog) {
                               // For the poster the visibility turns round: the order and border
                               // line controls go, and the paste-border check box, hidden until
                               // now, appears.
                               for (int id : {1404, 1405, 1837, 1578}) EXPECT_FALSE(IsWindowVisible(Item(dialog, id)));
                               EXPECT_TRUE(IsWindowVisible(Item(dialog, 1580)));
                               EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 1580), true));
                               vxtest::KeepPicture(dialog, "style_setting_poster");
                             },
                             plat::ui::ClickStep(IDCANCEL)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kStyleButton)));
  }};
  const std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, in, kLayoutTab, steps, true);
  std::vector<BYTE> a = out, b = untouched;
  // The printer handle is the session's; the checksum follows it.
  for (std::vector<BYTE>* devmode : {&a, &b}) {
    // The handle is cleared before the checksum is stored. In the other order the two checksums
    // would still differ because of the handles they were computed over.
    PageJourney::Record(*devmode).oem.hPrinter = {};
    OemDev_StoreChecksum(&PageJourney::Record(*devmode).oem);
  }
  // The whole record is compared byte by byte, so a field that Cancel forgot is noticed even if
  // the test does not name it.
  EXPECT_EQ(std::memcmp(&PageJourney::Record(a).oem, &PageJourney::Record(b).oem, sizeof(OEMDEV)), 0);
  EXPECT_EQ(PageJourney::Record(a).oem.nNup, 2);
}

// Kind 7 spreads one page over four sheets. The job therefore has a single page going in and four
// coming out, each with its own dotted cut frame.
TEST_F(LayoutDialogsJourney, PosterWithPasteBorderCarriesTheCutFrame) {
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(116, {vxtest::ChooseRowWithValue(1025, 7),
                             [](HWND dialog) { EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 1580), true)); },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kStyleButton)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithNup(2), kLayoutTab, steps, true);
  const OEMDEV& s = PageJourney::Record(out).oem;
  EXPECT_EQ(s.nNup, 7);
  EXPECT_EQ(s.nPosterMarginLine, 1);
  const std::string job = PrintJob(out, 1);
  const std::vector<std::string> lines = DumpLines(job);
  EXPECT_EQ(Values(lines, "BeginPage", "Orientation").size(), 4u) << "one page on four sheets";
  EXPECT_EQ(CountOp(lines, "Rectangle"), 4u) << "a cut frame on each sheet";
  EXPECT_EQ(CountOp(lines, "SetLineDash"), 4u) << "dotted";
  // The same job without the paste border serves as a control. Its count of zero shows that the
  // four rectangles belong to the cut frame and not to the poster itself.
  std::vector<BYTE> plain = out;
  PageJourney::Record(plain).oem.nPosterMarginLine = 0;
  const std::vector<std::string> unframed = DumpLines(PrintJob(plain, 1));
  EXPECT_EQ(CountOp(unframed, "Rectangle"), 0u);
  vx_test::ExpectRendersPages(job, 4, "style_setting_poster_paste");
}

// The kind and the order it was normalised to come back together when the
// rules refuse the new kind; the order combo lists the two-up orders again.
TEST_F(LayoutDialogsJourney, ARefusedSwitchToFourUpBringsBackKindAndOrder) {
  const std::u16string printer = u"VORMEX Refusing Four-up";
  // The rule refuses 4-up on A4 paper, the size this job has when it opens. Choosing the kind in
  // the dialog is enough to set it off.
  InstallWithProhibition(journey_.root() / "refusing", printer, R"(rule 1023
  target "Nup_op" "4up"
  result "Nup_op" "4up"
  condition "PaperSize" "A4" 1005
  tokens 0 end
  action 1030 2
)");
  std::vector<BYTE> in = PageJourney::Defaults(printer);
  OEMDEV& s = PageJourney::Record(in).oem;
  // Order 1 is the second of the two-up orders. A 4-up job uses other orders, so the switch
  // changes this field along with the kind before the rule is applied.
  s.bNup = 1, s.nNup = 1, s.nPageLayout = 1;
  OemDev_StoreChecksum(&s);
  std::vector<std::u16string> opened, orders;
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(116, {[&](HWND dialog) {
                               EXPECT_EQ(Live(dialog).nPageLayout, 1);
                               opened = plat::ui::Items(Item(dialog, 1405));
                               // Set in the step before the choice, because the message box
                               // appears while the new kind is being chosen.
                               plat::ui::AnswerMessageBox(IDOK);
                             },
                             vxtest::ChooseRowWithValue(1025, 2),
                             [&](HWND dialog) {
                               EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u) << "the prohibition";
                               // The stored kind and order are checked beside the rows that the
                               // combos show. A refusal that put back one pair alone would leave
                               // the dialog and the record apart.
                               EXPECT_EQ(Live(dialog).nNup, 1);
                               EXPECT_EQ(Live(dialog).nPageLayout, 1);
                               EXPECT_EQ(SelectedValue(dialog, 1025), 1);
                               EXPECT_EQ(SelectedValue(dialog, 1405), 1);
                               orders = plat::ui::Items(Item(dialog, 1405));
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kStyleButton)));
  }};
  std::vector<BYTE> out = journey_.Document(printer, in, kLayoutTab, steps, true);
  EXPECT_EQ(PageJourney::Record(out).oem.nNup, 1);
  EXPECT_EQ(PageJourney::Record(out).oem.nPageLayout, 1);
  // The order combo was filled for 4-up in between. Two entries equal to those seen on opening
  // show that it was filled again for 2-up and did not keep the four.
  EXPECT_EQ(orders, opened) << "the two-up orders";
  EXPECT_EQ(orders.size(), 2u);
}

// The record carries order 1, which a portrait booklet uses. Nothing is chosen in the dialog:
// opening it on a landscape sheet and pressing OK is enough to turn the order into 3, one of the
// landscape pair.
TEST_F(LayoutDialogsJourney, ALandscapeBookletOpensTopOrBottom) {
  std::vector<std::u16string> items;
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    EXPECT_TRUE(IsWindowEnabled(Item(page, kBookletButton)));
    plat::ui::OnDialog(134, {[&](HWND dialog) {
                               items = plat::ui::Items(Item(dialog, 1590));
                               vxtest::KeepPicture(dialog, "booklet_setting_landscape");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kBookletButton)));
  }};
  std::vector<BYTE> out =
      journey_.Document(PageJourney::kSamplePrinter, DriverBooklet(DMORIENT_LANDSCAPE, 1), kLayoutTab, steps, true);
  EXPECT_EQ(items, (std::vector<std::u16string>{u"Top Opening", u"Bottom Opening"}));
  EXPECT_EQ(PageJourney::Record(out).oem.nBookletOrder, 3);
}

// Takes a left-opening booklet to right opening with border frames, then checks the printed
// positions. The order of the two halves on a side is what the choice alters.
TEST_F(LayoutDialogsJourney, ARightOpeningBookletWithBordersPrintsSwappedPositions) {
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(134, {vxtest::ChooseRowWithValue(1590, 2),
                             [](HWND dialog) {
                               EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 1406), true));
                               vxtest::KeepPicture(dialog, "booklet_setting_portrait");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kBookletButton)));
  }};
  std::vector<BYTE> out =
      journey_.Document(PageJourney::kSamplePrinter, DriverBooklet(DMORIENT_PORTRAIT, 1), kLayoutTab, steps, true);
  const OEMDEV& s = PageJourney::Record(out).oem;
  EXPECT_EQ(s.nBookletOrder, 2);
  EXPECT_EQ(s.bBookletBorder, 1);
  const std::string job = PrintJob(out, 5);
  const std::vector<std::string> lines = DumpLines(job);
  // Five pages need eight positions, so two sheets with three blanks. Opening to the right puts 1
  // and 8 on the first side, then 7 and 2, 3 and 6, 5 and 4. The pages 6, 7 and 8 do not exist,
  // which leaves the pattern given here.
  EXPECT_EQ(BodiesPerSide(lines),
            (std::vector<std::vector<bool>>{{true, false}, {false, true}, {true, false}, {true, true}}));
  EXPECT_GT(CountOp(lines, "Rectangle"), 0u) << "border frames";
  vx_test::ExpectRendersPages(job, 4, "booklet_setting_right_borders");
}

// The sample's range is 0 to 30 mm: 1.18 inch. Both units are stored.
TEST_F(LayoutDialogsJourney, BindingMarginConvertsBetweenMillimetresAndInches) {
  // Follows one margin through both units. The record holds whole millimetres and hundredths of an
  // inch side by side, and an entry in either unit has to bring the other up to date.
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(117, {[](HWND dialog) {
                               EXPECT_EQ(plat::ui::Text(Item(dialog, 1347)), u"mm [0...30]");
                               TypeInto(dialog, 1362, u"10");
                               EXPECT_EQ(Live(dialog).nBindingUp, 10);
                               // 10 mm are 0.3937 inch, kept as 39 hundredths.
                               EXPECT_EQ(Live(dialog).nBindingUp_Inch, 39);
                               // Switching the unit changes how the margin is shown: the edit
                               // displays the stored 39 as 0.39, and the range in the label is
                               // converted as well.
                               EXPECT_TRUE(plat::ui::Click(Item(dialog, 1241)));
                               EXPECT_EQ(plat::ui::Text(Item(dialog, 1362)), u"0.39");
                               EXPECT_EQ(plat::ui::Text(Item(dialog, 1347)), u"inch [0.00...1.18]");
                               vxtest::KeepPicture(dialog, "binding_margin_inch");
                               TypeInto(dialog, 1362, u"1.00");
                               // One inch is 25.4 mm and the millimetre field holds whole numbers,
                               // so it becomes 25 while the inch field keeps the exact 100.
                               EXPECT_EQ(Live(dialog).nBindingUp, 25);
                               EXPECT_EQ(Live(dialog).nBindingUp_Inch, 100);
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kMarginButton)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithBindingMargin(2), kLayoutTab, steps, true);
  const OEMDEV& s = PageJourney::Record(out).oem;
  EXPECT_EQ(s.nBindingUp, 25);
  EXPECT_EQ(s.nBindingUp_Inch, 100);
  EXPECT_EQ(s.byBindingUnit, 1);
}

// 60 mm is never stored: OK names the range and keeps the dialog open on
// the front edit; switching the unit clamps instead.
TEST_F(LayoutDialogsJourney, BindingMarginOutOfRangeIsRefusedOrClamped) {
  // Two ways out of the same bad entry are tried in one dialog: first OK, which is refused, then
  // the unit switch, which brings the margin to the end of the range and lets the dialog close.
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(117, {[](HWND dialog) {
                               vxtest::KeepPicture(dialog, "binding_margin_mm");
                               TypeInto(dialog, 1362, u"60");
                               EXPECT_EQ(Live(dialog).nBindingUp, 6) << "the 6 typed first, not 60";
                               plat::ui::AnswerMessageBox(IDOK);
                               // Clicked from inside the step, since this OK does not end the
                               // dialog. The closing step after it can succeed because the unit
                               // switch has made the entry valid by then.
                               EXPECT_TRUE(plat::ui::Click(Item(dialog, IDOK)));
                               // A failed assertion leaves just this lambda. The closing step that
                               // follows is a separate one.
                               ASSERT_FALSE(plat::ui::MessageBoxes().empty());
                               const std::u16string text = plat::ui::MessageBoxes().back().text;
                               EXPECT_NE(text.find(u"out of range.\n\nEnter a binding margin from 0 to 30 mm."),
                                         std::u16string::npos)
                                   << plat::ToUtf8(text);
                               EXPECT_EQ(GetFocus(), Item(dialog, 1362));
                               EXPECT_TRUE(plat::ui::Click(Item(dialog, 1241)));
                               // The entry of 60 is cut to the limit of 30 mm, and 30 mm are 118
                               // hundredths of an inch. The record, which still held the 6, takes
                               // over the limit and not that older value.
                               EXPECT_EQ(Live(dialog).nBindingUp, 30);
                               EXPECT_EQ(Live(dialog).nBindingUp_Inch, 118);
                               EXPECT_EQ(plat::ui::Text(Item(dialog, 1362)), u"1.18");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kMarginButton)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithBindingMargin(2), kLayoutTab, steps, true);
  EXPECT_EQ(PageJourney::Record(out).oem.nBindingUp, 30);
}

// 10 mm typed on a two-sided 4-up job moves every cell 237 pixels (600 dpi)
// away from the binding edge: right on the front, left on the back.
TEST_F(LayoutDialogsJourney, BindingMarginMovesTheCellsOfBothSides) {
  std::vector<BYTE> in = WithBindingMargin(2);
  DriverDevMode& record = PageJourney::Record(in);
  record.dm.dmDuplex = DMDUP_VERTICAL;
  // The two sides are tied together by bBindingSame. One typed value is therefore expected in both
  // nBindingUp and nBindingDown, although the back edit is not touched.
  record.oem.bNup = 1, record.oem.nNup = 2, record.oem.nPageLayout = 4, record.oem.bBindingSame = 1;
  OemDev_StoreChecksum(&record.oem);
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(117, {[](HWND dialog) { TypeInto(dialog, 1362, u"10"); }, plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kMarginButton)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, in, kLayoutTab, steps, true);
  EXPECT_EQ(PageJourney::Record(out).oem.nBindingUp, 10);
  EXPECT_EQ(PageJourney::Record(out).oem.nBindingDown, 10);
  // Printed from the same record with the binding margin off, so that the difference between the
  // jobs is the shift alone and not the position of the cells.
  std::vector<BYTE> plain = out;
  PageJourney::Record(plain).oem.bBinding = 0;
  const std::vector<std::string> moved = Values(DumpLines(PrintJob(out, 8)), "SetPageOrigin", "PageOrigin");
  const std::vector<std::string> still = Values(DumpLines(PrintJob(plain, 8)), "SetPageOrigin", "PageOrigin");
  ASSERT_EQ(moved.size(), 8u);
  ASSERT_EQ(still.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    // The origins are texts of the form x,y. The conversion stops at the comma, so this is the
    // horizontal distance. The first four entries are the cells of the front and the last four
    // those of the back.
    const long dx = std::stol(moved[i]) - std::stol(still[i]);
    EXPECT_EQ(dx, i < 4 ? 237 : -237) << i << ": " << moved[i] << " / " << still[i];
  }
  vx_test::ExpectRendersPages(PrintJob(out, 8), 2, "binding_margin_10mm_4up");
}

// On a simplex job the back side follows the front and cannot be typed;
// one up-down step writes its edit once and the control stays where it went.
TEST_F(LayoutDialogsJourney, BindingMarginSimplexAndUpDownSteps) {
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(117, {[](HWND dialog) {
                               // The controls for the back side, which are locked because the job
                               // is printed on one side.
                               for (int id : {1423, 1345, 1365, 1367, 1348})
                                 EXPECT_FALSE(IsWindowEnabled(Item(dialog, id))) << id;
                               TypeInto(dialog, 1362, u"5");
                               // From 5, one step leads to 6 in the edit, in the position of the
                               // control and in the record. A second write of the same step would
                               // show as 7 or pull the three apart.
                               EXPECT_TRUE(plat::ui::Spin(Item(dialog, 1364), 1));
                               EXPECT_EQ(plat::ui::Text(Item(dialog, 1362)), u"6");
                               EXPECT_EQ(SendMessageW(Item(dialog, 1364), UDM_GETPOS32, 0, 0), 6);
                               EXPECT_EQ(Live(dialog).nBindingUp, 6);
                               vxtest::KeepPicture(dialog, "binding_margin_simplex");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kMarginButton)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithBindingMargin(1), kLayoutTab, steps, true);
  const OEMDEV& s = PageJourney::Record(out).oem;
  EXPECT_EQ(s.nBindingUp, 6);
  EXPECT_EQ(s.nBindingDown, 6) << "the back side follows on one side";
  EXPECT_EQ(s.bBindingSame, 1);
}

// The binding picture by sheet, edge and mode: the sheet and the edge come
// from the settings the dialog edits, the mode from its radio buttons.
TEST_F(LayoutDialogsJourney, TheBindingPictureFollowsSheetEdgeAndMode) {
  // One row per pairing of sheet and edge: portrait with 0, 1, 6 and 7, landscape with 2, 3, 4 and
  // 5. Each row gives the picture for both modes.
  struct Case {
    BYTE orientation, edge;
    WORD parallel, stretch;  // image ids; each mask 12 ids on (1074-1081: the next id)
  };
  static const Case cases[] = {
      {1, 0, 1024, 1030}, {1, 1, 1025, 1031}, {1, 6, 1026, 1032}, {1, 7, 1074, 1078},
      {2, 4, 1027, 1033}, {2, 5, 1028, 1034}, {2, 2, 1029, 1035}, {2, 3, 1076, 1080},
  };
  // Turns an image id into the pair that one paint blits, the image and its mask. 1024 gives 1024
  // and 1036, while 1074 gives 1074 and 1075.
  const auto pair = [](WORD image) { return std::set<WORD>{image, WORD(image >= 1074 ? image + 1 : image + 12)}; };
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(117, {[&](HWND dialog) {
                               HWND picture = Item(dialog, 1591);
                               for (const Case& c : cases) {
                                 SCOPED_TRACE(testing::Message() << int(c.orientation) << "/" << int(c.edge));
                                 // The sheet and the edge are written straight into the live
                                 // settings, which tells no control about them. The click on the
                                 // radio button that follows lets the dialog take them up before
                                 // the picture is painted.
                                 Live(dialog).nOrientation = c.orientation, Live(dialog).nBinding = c.edge;
                                 EXPECT_TRUE(plat::ui::Click(Item(dialog, 1242)));
                                 EXPECT_EQ(Painted(picture), pair(c.parallel));
                                 EXPECT_TRUE(plat::ui::Click(Item(dialog, 1243)));
                                 EXPECT_EQ(Live(dialog).nBindingMode, 1);
                                 EXPECT_EQ(Painted(picture), pair(c.stretch));
                                 if (c.edge == 1) vxtest::KeepPicture(dialog, "binding_margin_stretch_right");
                               }
                             },
                             plat::ui::ClickStep(IDCANCEL)});
    EXPECT_TRUE(plat::ui::Click(Item(page, kMarginButton)));
  }};
  journey_.Document(PageJourney::kSamplePrinter, WithBindingMargin(2), kLayoutTab, steps, true);
}

// Default takes the printer's built-in values into the Style, Binding Margin
// and Image Shift dialogs and shows them; the Style dialog leaves N-up on.
TEST_F(LayoutDialogsJourney, DefaultTakesTheBuiltInValues) {
  std::vector<BYTE> defaults = PageJourney::Defaults();
  const OEMDEV d = PageJourney::Record(defaults).oem;
  // The record opens with values of its own in the fields that the three checks read, so a Default
  // button that did nothing would be noticed wherever they differ from the built-in ones.
  std::vector<BYTE> in = WithNup(2);
  OEMDEV& s = PageJourney::Record(in).oem;
  s.nPageLayout = 6, s.bNupBorder_ui = 1, s.bPageBorder = 2, s.nPosterMarginLine = 1;
  s.bBinding = 1, s.nDuplex = 2, s.nBindingMode = 1, s.bBindingSame = 0, s.byBindingUnit = 1;
  s.nBindingUp = 20, s.nBindingUp_Inch = 79, s.nBindingDown = 5, s.nBindingDown_Inch = 20;
  s.bImgShift = 1, s.byImageShiftUnit = 1, s.nFrontImgShiftX = 100, s.nFrontImgShiftY = -30;
  s.nBackImgShiftX = 7, s.nBackImgShiftY = 15, s.nFrontImgShiftX_Inch = 39;
  PageJourney::Record(in).dm.dmDuplex = DMDUP_VERTICAL;
  OemDev_StoreChecksum(&s);
  // N-up itself must stay on whatever the built-in record says, as its check box belongs to the
  // page. The kind, the order and the border fields are expected to match the defaults.
  const auto style = [&](HWND dialog) {
    const OEMDEV& live = Live(dialog);
    EXPECT_EQ(live.bNup, 1);
    EXPECT_EQ(live.nNup, d.nNup);
    EXPECT_EQ(live.nPageLayout, d.nPageLayout);
    EXPECT_EQ(live.nPosterMarginLine, d.nPosterMarginLine);
    EXPECT_EQ(live.bNupBorder_ui, d.bNupBorder_ui);
    EXPECT_EQ(live.bPageBorder, d.bPageBorder);
    EXPECT_EQ(SelectedValue(dialog, 1025), d.nNup);
    EXPECT_EQ(plat::ui::IsChecked(Item(dialog, 1580)), d.nPosterMarginLine != 0);
  };
  const auto binding = [&](HWND dialog) {
    const OEMDEV& live = Live(dialog);
    EXPECT_EQ(live.nBindingMode, d.nBindingMode);
    EXPECT_EQ(live.bBindingSame, d.bBindingSame);
    EXPECT_EQ(live.byBindingUnit, d.byBindingUnit);
    EXPECT_EQ(live.nBindingUp, d.nBindingUp);
    // The inch field is worked out from the default millimetres, not read from the default record:
    // a margin of 10 would give 10000 / 254, so 39.
    EXPECT_EQ(live.nBindingUp_Inch, d.nBindingUp * 1000 / 254);
    // When the defaults tie the two sides together, the back takes the front's margin and the
    // default value of the back does not count.
    EXPECT_EQ(live.nBindingDown, d.bBindingSame ? d.nBindingUp : d.nBindingDown);
    EXPECT_EQ(plat::ui::IsChecked(Item(dialog, 1243)), d.nBindingMode == 1);
    EXPECT_EQ(plat::ui::IsChecked(Item(dialog, 1241)), d.byBindingUnit == 1);
    EXPECT_EQ(plat::ui::IsChecked(Item(dialog, 1423)), d.bBindingSame != 0);
    if (d.byBindingUnit == 0) {
      EXPECT_EQ(plat::ui::Text(Item(dialog, 1362)), plat::FromUtf8(std::to_string(d.nBindingUp)));
    }
  };
  const auto shift = [&](HWND dialog) {
    const OEMDEV& live = Live(dialog);
    EXPECT_EQ(live.byImageShiftUnit, d.byImageShiftUnit);
    EXPECT_EQ(live.nFrontImgShiftX, d.nFrontImgShiftX);
    EXPECT_EQ(live.nFrontImgShiftY, d.nFrontImgShiftY);
    EXPECT_EQ(live.nBackImgShiftX, d.nBackImgShiftX);
    EXPECT_EQ(live.nBackImgShiftY, d.nBackImgShiftY);
    // Shifts are stored in tenths of a millimetre, hence the factor of 100 where the margin has
    // 1000. A shift of 5.0 mm, stored as 50, would give 19 hundredths of an inch.
    EXPECT_EQ(live.nFrontImgShiftX_Inch, d.nFrontImgShiftX * 100 / 254);
    EXPECT_EQ(plat::ui::IsChecked(Item(dialog, 1241)), d.byImageShiftUnit == 1);
  };
  // The checks are lambdas, each of a type of its own. Holding them as std::function lets one loop
  // run all the dialogs.
  struct Dialog {
    int id, button;
    std::function<void(HWND)> check;
  };
  for (const Dialog& dialog : {Dialog{116, kStyleButton, style}, Dialog{117, kMarginButton, binding},
                               Dialog{135, 1212, shift}}) {
    SCOPED_TRACE(dialog.id);
    const std::vector<plat::ui::Step> steps = {[&](HWND page) {
      // The order matters: Default is clicked first, the check then looks at the live settings
      // while the dialog is still open, and OK closes it. Each dialog starts from the same
      // prepared record.
      plat::ui::OnDialog(dialog.id, {plat::ui::ClickStep(1032), dialog.check, plat::ui::ClickStep(IDOK)});
      EXPECT_TRUE(plat::ui::Click(Item(page, dialog.button)));
    }};
    journey_.Document(PageJourney::kSamplePrinter, in, kLayoutTab, steps, true);
  }
}

// Without change permission every locked control of the dialogs is disabled.
TEST_F(LayoutDialogsJourney, WithoutPermissionTheDialogsLockTheirControls) {
  std::vector<BYTE> in = WithNup(2);
  OEMDEV& s = PageJourney::Record(in).oem;
  // The margin and the shift are switched on in the record, as the locked page offers no way to
  // tick them. Their setting buttons would otherwise be disabled and the dialogs could not be
  // opened.
  s.bBinding = 1, s.bImgShift = 1, s.nDuplex = 2;
  PageJourney::Record(in).dm.dmDuplex = DMDUP_VERTICAL;
  OemDev_StoreChecksum(&s);
  struct Locked {
    int dialog, button;
    std::vector<int> controls;
  };
  const std::vector<Locked> dialogs = {
      {116, kStyleButton, {1235, 1022, 1025, 1580, 1404, 1405, 1837, 1578, 1032}},
      {117, kMarginButton, {1410, 1242, 1243, 1343, 1362, 1364, 1347, 1345, 1365, 1367, 1348, 1423, 1409, 1240,
                            1241, 1032}},
      {135, 1212, {1257, 1258, 1259, 1260, 1261, 1269, 1256, 1270, 1263, 1264, 1265, 1266, 1267, 1268, 1363, 1649,
                   1386, 1409, 1240, 1241, 1032}},
      {163, 1204, {1892, 1893, 1894, 1895, 1032}},
  };
  // Counts the dialogs whose checks really ran. The expectations sit inside the dialog steps, so
  // without the counter a dialog that did not open would go unnoticed there.
  int checked = 0;
  for (const Locked& d : dialogs)
    plat::ui::OnDialog(d.dialog, {[&checked, d](HWND dialog) {
                                    for (int id : d.controls)
                                      EXPECT_FALSE(IsWindowEnabled(Item(dialog, id))) << d.dialog << ": " << id;
                                    ++checked;
                                  },
                                  plat::ui::ClickStep(IDCANCEL)});
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    for (const Locked& d : dialogs) EXPECT_TRUE(plat::ui::Click(Item(page, d.button))) << d.button;
  }};
  // DM_NOPERMISSION opens the sheet without the right to change settings. The four dialogs are
  // then opened one after another from the same page.
  journey_.Document(PageJourney::kSamplePrinter, in, kLayoutTab, steps, false, nullptr, DM_NOPERMISSION);
  EXPECT_EQ(checked, 4);

  // The Booklet Setting dialog opens on a booklet job.
  plat::ui::OnDialog(134, {[&checked](HWND dialog) {
                             for (int id : {1235, 1586, 1590, 1406, 1032})
                               EXPECT_FALSE(IsWindowEnabled(Item(dialog, id))) << "134: " << id;
                             ++checked;
                           },
                           plat::ui::ClickStep(IDCANCEL)});
  const std::vector<plat::ui::Step> booklet = {
      [](HWND page) { EXPECT_TRUE(plat::ui::Click(Item(page, kBookletButton))); }};
  journey_.Document(PageJourney::kSamplePrinter, DriverBooklet(DMORIENT_PORTRAIT, 1), kLayoutTab, booklet, false,
                    nullptr, DM_NOPERMISSION);
  EXPECT_EQ(checked, 5);
}

}  // namespace

namespace {

// Takes the position as a raw byte without a check, so a test can also hand the sheet a value that
// no button stands for.
std::vector<BYTE> WithPrintPosition(BYTE position) {
  std::vector<BYTE> in = PageJourney::Defaults();
  PageJourney::Record(in).oem.nPrintPosition = position;
  OemDev_StoreChecksum(&PageJourney::Record(in).oem);
  return in;
}

class PrintPositionJourney : public vxtest::PageJourneyFixture {};

// The buttons 1892, 1893 and 1894 store the positions 0, 1 and 2. The test looks at all three in
// one dialog, then follows the last one chosen into the record and the printed job.
TEST_F(PrintPositionJourney, CentrePrintsThePositionAndEachChoiceItsPicture) {
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(163, {[](HWND dialog) {
                               EXPECT_TRUE(plat::ui::IsChecked(Item(dialog, 1892)));
                               EXPECT_EQ(Painted(Item(dialog, 1896)), (std::set<WORD>{469, 470}));
                               EXPECT_EQ(Painted(Item(dialog, 1897)), (std::set<WORD>{471, 472}));
                               vxtest::KeepPicture(dialog, "print_position_top");
                               // The value 2 is tried before the centre. OK must then store 1, the
                               // last choice, and not the one in between.
                               EXPECT_TRUE(plat::ui::Click(Item(dialog, 1894)));
                               EXPECT_EQ(Live(dialog).nPrintPosition, 2);
                               EXPECT_EQ(Painted(Item(dialog, 1896)), (std::set<WORD>{1022, 1023}));
                               vxtest::KeepPicture(dialog, "print_position_back");
                               EXPECT_TRUE(plat::ui::Click(Item(dialog, 1893)));
                               EXPECT_EQ(Painted(Item(dialog, 1896)), (std::set<WORD>{1020, 1021}));
                               vxtest::KeepPicture(dialog, "print_position_centre");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, 1204)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithPrintPosition(0), kLayoutTab, steps, true);
  EXPECT_EQ(PageJourney::Record(out).oem.nPrintPosition, 1);
  const std::string job = PrintJob(out, 1);
  const std::vector<std::string> lines = DumpLines(job);
  // The position is sent as a line of the job header. The search is for text within the line, so
  // what surrounds the command does not matter.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("@PJL SET PRINTPOSITION=CENTER") != std::string::npos; }));
  vx_test::ExpectRendersPages(job, 1, "print_position_centre");
}

// A value no button stands for, in the DEVMODE the sheet is handed, enters
// as the default top edge; Default takes the built-in top edge too.
TEST_F(PrintPositionJourney, AnUnknownPositionEntersAsTheTopEdgeAndDefaultTakesIt) {
  // The dialog is opened and confirmed without a choice. The 3 has already become 0 when it opens,
  // in the live settings as well as in the checked button, and OK carries the 0 back.
  const std::vector<plat::ui::Step> keep = {[&](HWND page) {
    plat::ui::OnDialog(163, {[](HWND dialog) {
                               EXPECT_TRUE(plat::ui::IsChecked(Item(dialog, 1892)));
                               EXPECT_EQ(Live(dialog).nPrintPosition, 0);
                               EXPECT_EQ(Painted(Item(dialog, 1896)), (std::set<WORD>{469, 470}));
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, 1204)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithPrintPosition(3), kLayoutTab, keep, true);
  EXPECT_EQ(PageJourney::Record(out).oem.nPrintPosition, 0);

  // Starts from 2, so that Default has something to change: the first button and the value 0 must
  // come from the click on 1032.
  const std::vector<plat::ui::Step> reset = {[&](HWND page) {
    plat::ui::OnDialog(163, {plat::ui::ClickStep(1032), [](HWND dialog) {
                               EXPECT_TRUE(plat::ui::IsChecked(Item(dialog, 1892)));
                               EXPECT_EQ(Live(dialog).nPrintPosition, 0);
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, 1204)));
  }};
  out = journey_.Document(PageJourney::kSamplePrinter, WithPrintPosition(2), kLayoutTab, reset, true);
  EXPECT_EQ(PageJourney::Record(out).oem.nPrintPosition, 0);
}

}  // namespace

namespace {

// The shift is given in tenths of a millimetre and its inch field is derived from it, rounded to
// the nearest hundredth for shifts of zero or more. 500 gives 50127 / 254, so 197.
std::vector<BYTE> WithImageShift(BYTE duplex, SHORT front_x, const std::u16string& printer = PageJourney::kSamplePrinter) {
  std::vector<BYTE> in = PageJourney::Defaults(printer);
  OEMDEV& s = PageJourney::Record(in).oem;
  s.bImgShift = 1, s.nDuplex = duplex, s.byImageShiftUnit = 0;
  // The duplex is kept in both records. Values other than 1 are entered as vertical in the public
  // one, which fits the 2 that the two-sided tests use.
  PageJourney::Record(in).dm.dmDuplex = duplex == 1 ? DMDUP_SIMPLEX : DMDUP_VERTICAL;
  s.nFrontImgShiftX = front_x, s.nFrontImgShiftX_Inch = SHORT((front_x * 100 + 127) / 254);
  OemDev_StoreChecksum(&s);
  return in;
}

// Returns the range at the end of a group caption, from the opening bracket on. Without a bracket
// the whole caption comes back, so a failed comparison shows what was there.
std::u16string CaptionTail(HWND dialog, int group) {
  const std::u16string text = plat::ui::Text(Item(dialog, group));
  const size_t open = text.find(u'[');
  return open == std::u16string::npos ? text : text.substr(open);
}

class ImageShiftJourney : public vxtest::PageJourneyFixture {};

// The sample's shifts run from -50 to 50 mm: -1.96 to 1.96 inch.
TEST_F(ImageShiftJourney, TypingConvertingAndClampingTheShifts) {
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(135, {[](HWND dialog) {
                               EXPECT_EQ(CaptionTail(dialog, 1262), u"[-50.0...+50.0mm]");
                               // The digits are typed one by one to see each intermediate result.
                               // 1 stores 10 tenths of a millimetre and 15 stores 150, but 150 mm
                               // lies beyond the limit of 50, so the last accepted value stays in
                               // the record.
                               SetWindowTextW(Item(dialog, 1269), u"");
                               EXPECT_TRUE(plat::ui::Type(Item(dialog, 1269), u"1"));
                               EXPECT_EQ(Live(dialog).nFrontImgShiftY, 10);
                               EXPECT_TRUE(plat::ui::Type(Item(dialog, 1269), u"5"));
                               EXPECT_EQ(Live(dialog).nFrontImgShiftY, 150);
                               EXPECT_TRUE(plat::ui::Type(Item(dialog, 1269), u"0"));
                               EXPECT_EQ(Live(dialog).nFrontImgShiftY, 150) << "150 mm is out of range";
                               // A shift of 0.2 mm is 2 tenths. With the arithmetic of
                               // WithImageShift, 327 / 254 gives 1, while minus 2 gives -73 / 254,
                               // which integer division takes to 0. The two signs thus end
                               // differently.
                               TypeInto(dialog, 1265, u"0.2");
                               EXPECT_EQ(Live(dialog).nBackImgShiftX_Inch, 1);
                               TypeInto(dialog, 1265, u"-0.2");
                               EXPECT_EQ(Live(dialog).nBackImgShiftX_Inch, 0);
                               // Replaces the 150 that is still in the edit. The unit switch then
                               // finds a valid vertical shift, which remains 10 tenths to the end.
                               TypeInto(dialog, 1269, u"1.0");
                               EXPECT_TRUE(plat::ui::Click(Item(dialog, 1241)));
                               EXPECT_EQ(CaptionTail(dialog, 1262), u"[-1.96...+1.96inch]");
                               EXPECT_EQ(plat::ui::Text(Item(dialog, 1258)), u"1.96");
                               // The horizontal shift entered as 500 tenths, or 197 hundredths of
                               // an inch, which is past the limit of 1.96. It is cut to 196, and
                               // 196 hundredths converted back are 497.84 tenths, stored as 498.
                               EXPECT_EQ(Live(dialog).nFrontImgShiftX, 498);
                               vxtest::KeepPicture(dialog, "image_shift_duplex_inch");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, 1212)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithImageShift(2, 500), kLayoutTab, steps, true);
  const OEMDEV& s = PageJourney::Record(out).oem;
  EXPECT_EQ(s.byImageShiftUnit, 1);
  EXPECT_EQ(s.nFrontImgShiftX, 498);
  EXPECT_EQ(s.nFrontImgShiftX_Inch, 196);
  EXPECT_EQ(s.nFrontImgShiftY, 10);
}

// On a one-sided job the edits of the back are locked. The front is then given a shift outside the
// range, refused by OK, and corrected in the same dialog.
TEST_F(ImageShiftJourney, AnOutOfRangeShiftKeepsTheDialogOpenAndSimplexLocksTheBack) {
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(135, {[](HWND dialog) {
                               for (int id : {1263, 1265, 1266, 1363, 1649}) EXPECT_FALSE(IsWindowEnabled(Item(dialog, id)));
                               vxtest::KeepPicture(dialog, "image_shift_simplex");
                               // The live settings hold 15 mm at this point, taken over while the
                               // digits were typed. OK has to judge the text in the edit and not
                               // the stored value, or the dialog would close.
                               TypeInto(dialog, 1258, u"150");
                               plat::ui::AnswerMessageBox(IDOK);
                               EXPECT_TRUE(plat::ui::Click(Item(dialog, IDOK)));
                               ASSERT_FALSE(plat::ui::MessageBoxes().empty());
                               EXPECT_NE(plat::ui::MessageBoxes().back().text.find(u"Enter a shift from -50 to 50 mm."),
                                         std::u16string::npos);
                               EXPECT_EQ(GetFocus(), Item(dialog, 1258));
                               // The corrected entry lets the closing step succeed. 2.5 mm are
                               // stored as 25 tenths.
                               TypeInto(dialog, 1258, u"2.5");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, 1212)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, WithImageShift(1, 0), kLayoutTab, steps, true);
  EXPECT_EQ(PageJourney::Record(out).oem.nFrontImgShiftX, 25);
}

// The values of the job header's "@PJL SET <name>=" lines, by name, for
// `names`; "<none>" for a line the job lacks.
std::string Sent(const std::string& job, std::initializer_list<const char*> names) {
  std::string out;
  for (const char* name : names) {
    // The equals sign is part of the search text, so a name that merely begins the same way is not
    // taken for the one asked for.
    const std::string line = std::string("@PJL SET ") + name + "=";
    // The first occurrence counts. The value runs from behind the equals sign to the next carriage
    // return, or to the end of the job if none follows.
    const size_t at = job.find(line);
    out += std::string(out.empty() ? "" : " ") + name + "=" +
           (at == std::string::npos ? "<none>" : job.substr(at + line.size(), job.find('\r', at) - at - line.size()));
  }
  return out;
}

// Image Shift ticked with its shifts typed, then cleared on the sheet opened
// again: the record keeps the shifts, and the two jobs part, the cleared one
// sending 0 for every shift, front and back.
TEST_F(ImageShiftJourney, TickedAndClearedByClicksPrintTwoJobs) {
  std::vector<BYTE> in = PageJourney::Defaults();
  OEMDEV& s = PageJourney::Record(in).oem;
  s.bImgShift = 0, s.nDuplex = 2, s.byImageShiftUnit = 0;
  PageJourney::Record(in).dm.dmDuplex = DMDUP_VERTICAL;
  OemDev_StoreChecksum(&s);
  const auto click = [](int id) { return [id](HWND page) { EXPECT_TRUE(plat::ui::Click(Item(page, id))) << id; }; };
  // The check box is clicked first, because the setting button 1212 depends on it. The four edits
  // then take the horizontal and vertical shifts of the front and the back.
  const std::vector<plat::ui::Step> tick = {click(1291), [&](HWND page) {
    plat::ui::OnDialog(135, {[](HWND dialog) {
                               TypeInto(dialog, 1258, u"5.0");
                               TypeInto(dialog, 1269, u"-2.0");
                               TypeInto(dialog, 1265, u"3.0");
                               TypeInto(dialog, 1363, u"1.5");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, 1212)));
  }};
  const std::vector<BYTE> on = journey_.Document(PageJourney::kSamplePrinter, in, kLayoutTab, tick, true);
  // The second sheet opens on the record that the first one gave back and does nothing but clear
  // the check box. The jobs then differ through that one click.
  const std::vector<BYTE> off = journey_.Document(PageJourney::kSamplePrinter, on, kLayoutTab, {click(1291)}, true);
  std::vector<BYTE> kept = off;
  EXPECT_EQ(PageJourney::Record(kept).oem.bImgShift, 0);
  EXPECT_EQ(PageJourney::Record(kept).oem.nFrontImgShiftX, 50) << "the record keeps the shift";
  const auto shifts = {"FRONTSHIFTH", "FRONTSHIFTV", "FRONTSHIFTI", "FRONTSHIFTO",
                       "BACKSHIFTH",  "BACKSHIFTV",  "BACKSHIFTI",  "BACKSHIFTO"};
  const std::string on_job = PrintJob(on, 2), off_job = PrintJob(off, 2);
  // The typed millimetres arrive as tenths: 5.0 becomes 50 and -2.0 becomes -20. The four shifts
  // that have no edit typed into here are sent as 0.
  EXPECT_EQ(Sent(on_job, shifts),
            "FRONTSHIFTH=50 FRONTSHIFTV=-20 FRONTSHIFTI=0 FRONTSHIFTO=0 BACKSHIFTH=30 BACKSHIFTV=15 BACKSHIFTI=0 "
            "BACKSHIFTO=0");
  // The record still holds 50 for the front, so these zeros come from the cleared check box and
  // not from lost values.
  EXPECT_EQ(Sent(off_job, shifts),
            "FRONTSHIFTH=0 FRONTSHIFTV=0 FRONTSHIFTI=0 FRONTSHIFTO=0 BACKSHIFTH=0 BACKSHIFTV=0 BACKSHIFTI=0 "
            "BACKSHIFTO=0");
}

// On a model whose driver makes the shift, a front vertical shift of 1.0 mm
// moves the page 24 pixels (600 dpi) up in the job.
TEST_F(ImageShiftJourney, TheDriverMovesThePageOnAModelThatShiftsByTheDriver) {
  const std::u16string printer = u"VORMEX Driver Image Shift";
  // The variant is made by adding one record to the source of the sample printer. It must be
  // installed before its defaults are read or a sheet is opened for it.
  journey_.InstallVariant(printer, [](std::string& source) {
    vxtest::AddFeatureSettings(source, "  record \"ImageShiftPrint\" \"Driver\"\n");
  });
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(135, {[](HWND dialog) {
                               TypeInto(dialog, 1269, u"1.0");
                               EXPECT_EQ(Live(dialog).nFrontImgShiftY, 10);
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(Item(page, 1212)));
  }};
  std::vector<BYTE> out = journey_.Document(printer, WithImageShift(1, 0, printer), kLayoutTab, steps, true);
  ASSERT_EQ(PageJourney::Record(out).oem.nFrontImgShiftY, 10);
  // A copy with Image Shift switched off gives the unshifted origin to measure against. The rest
  // of the settings are the same in both jobs.
  std::vector<BYTE> plain = out;
  PageJourney::Record(plain).oem.bImgShift = 0;
  const std::vector<std::string> moved = Values(PageJourney::Print(printer, out), "SetPageOrigin", "PageOrigin");
  const std::vector<std::string> still = Values(PageJourney::Print(printer, plain), "SetPageOrigin", "PageOrigin");
  ASSERT_EQ(moved.size(), 1u);
  ASSERT_EQ(still.size(), 1u);
  // Reads the part behind the comma. The comparison of x below can use the whole text, as the
  // conversion stops at the comma.
  const auto y = [](const std::string& point) { return std::stol(point.substr(point.find(',') + 1)); };
  EXPECT_EQ(std::stol(moved[0]), std::stol(still[0]));
  // 1.0 mm at 600 dpi is 23.6 pixels, rounded to 24. The origin counts downwards, so moving the
  // page up makes the difference negative.
  EXPECT_EQ(y(moved[0]) - y(still[0]), -24) << moved[0] << " / " << still[0];
  // The device is told of no shift: it would move the page a second time.
  EXPECT_EQ(Sent(PageJourney::PrintJob(printer, out), {"FRONTSHIFTH", "FRONTSHIFTV"}), "FRONTSHIFTH=0 FRONTSHIFTV=0");
}

}  // namespace
