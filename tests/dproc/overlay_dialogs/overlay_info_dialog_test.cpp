// The Overlay Information dialog of a form-file model (template 119) as a
// person meets it: the form files of the sheet's list with the selected
// one's information, Import and Delete keeping the stored list in step, and
// the pages and side the form is printed on written into the live settings.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <plat/commdlg.h>
#include <plat/gdi_test.h>

#include "overlay_dialog_fixture.h"
#include "png_pixels.h"

namespace {

using namespace ovltest;
using plat::ui::Step;

// Runs the form-file Overlay Information dialog over a stored list of two forms and checks that
// three places agree: the dialog's controls, the per-user stored values and the live settings.
// SetUp writes the files, stores their paths and loads them as the sheet's list. Each test then
// scripts the dialog's steps through RunInfo, reading controls inside a step while the window
// exists and settings once the dialog has ended. ValueStarts serves the layout check by measuring
// the painted edit itself.
class OverlayInfo : public OverlayDialogTest {
 protected:
  // The order counts: Open makes the sheet and the forms folder that WriteForm writes into, and
  // the paths must be stored before LoadSheetList reads them.
  void SetUp() override {
    OverlayDialogTest::SetUp();
    ASSERT_TRUE(Open(Mode::kFormFiles));
    letter_ = WriteForm("letter.vfo", {"Letterhead", 2100, 2970, 2, 1, 600});
    // The fields after the name are width, length, colour, orientation and resolution, so this
    // form is 1000 by 1000 with colour 3, orientation 0 and 300 dpi.
    odd_ = WriteForm("odd.vfo", {"Odd", 1000, 1000, 3, 0, 300});
    StoreValues({letter_, odd_});
    LoadSheetList();
    // The current overlay and nFormListPos must name the same form: the first entry goes with
    // position 0, since positions count from zero.
    State()->Work.pCurrentOverlay = FormFiles()->pFirst;
    Live().bOverlay = 1;
    Live().nFormListPos = 0;
  }
  int Rows(HWND dialog) { return int(SendMessageW(Item(dialog, 1326), LB_GETCOUNT, 0, 0)); }

  // The paths as WriteForm answered them, kept so that a test can compare them with StoredValues
  // or store them again.
  std::u16string letter_, odd_;
};

// A tab parts each label from its value and every line ends in \r\n; ValueStarts splits the text
// on both. Width 2100 by 2970 reads as A4, colour 2 as Color and orientation 1 as Portrait.
const char16_t kLetterInfo[] =
    u"Overlay Name:\tLetterhead\r\nFile Name:\tletter.vfo\r\nFolder:\tC:\\forms\r\n\r\n"
    u"Paper Size:\tA4\r\nOrientation:\tPortrait\r\nColor:\tColor\r\nResolution:\t600 dpi\r\n";
// Colour 3 and orientation 0 name no value; a size no paper has is the
// custom size.
const char16_t kOddInfo[] =
    u"Overlay Name:\tOdd\r\nFile Name:\todd.vfo\r\nFolder:\tC:\\forms\r\n\r\n"
    u"Paper Size:\tCustom size\r\nOrientation:\t\r\nColor:\t\r\nResolution:\t300 dpi\r\n";

// Where the values of the information edit begin as a person sees them: per
// line that shows ink (in the text's order, empty lines left out), the first
// ink past its label, measured in the edit's font; lines without a value
// are left out.
std::vector<LONG> ValueStarts(HWND edit, const std::u16string& text) {
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's picture.
  const auto file = std::filesystem::temp_directory_path() / ("vx-ovl-info-" + std::to_string(::getpid()) + ".png");
  plat::ui::Paint(edit);
  EXPECT_TRUE(plat::WriteWindowPng(edit, file));
  const vxtest::PngPixels png = vxtest::ReadPngPixels(file);
  std::filesystem::remove(file);
  std::vector<std::u16string> lines;
  // Text counts as a line only up to a \r\n, and an empty line is dropped because it shows no ink.
  // kOddInfo has eight lines, one of them empty, so seven remain.
  for (size_t at = 0, end; (end = text.find(u"\r\n", at)) != std::u16string::npos; at = end + 2)
    if (end > at) lines.push_back(text.substr(at, end - at));
  // The background colour is sampled near the bottom right corner, which relies on the text
  // leaving that spot free.
  const COLORREF ground = png.At(png.width - 4, png.height - 4);
  auto ink = [&](LONG x, LONG top, LONG bottom) {
    for (LONG y = top; y < bottom; ++y)
      if (png.At(x, y) != ground) return true;
    return false;
  };
  std::vector<std::pair<LONG, LONG>> bands;  // rows of ink, top and bottom
  // The three outermost pixels on each side are skipped so that the edit's border doesn't count as
  // ink.
  for (LONG y = 3; y < png.height - 3; ++y) {
    bool row = false;
    for (LONG x = 3; x < png.width - 3 && !row; ++x) row = png.At(x, y) != ground;
    // A band's second value is one past its last ink row, so a row that touches it extends the
    // band and a gap starts a new one. Ink on rows 5, 6, 7 and 10 gives {5, 8} and {10, 11}.
    if (row && (bands.empty() || bands.back().second != y)) bands.push_back({y, y + 1});
    else if (row) bands.back().second = y + 1;
  }
  // Bands and lines are paired by index below, so a differing count would match values to the
  // wrong labels. The loop stops at the shorter of the two.
  EXPECT_EQ(bands.size(), lines.size()) << "a band of ink for each line";
  HDC dc = GetDC(edit);
  // A fresh DC carries the default font, so the edit's own font is selected before measuring; the
  // old one goes back before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  std::vector<LONG> starts;
  for (size_t i = 0; i < std::min(bands.size(), lines.size()); ++i) {
    const size_t tab = lines[i].find(u'\t');
    if (tab == std::u16string::npos || tab + 1 == lines[i].size()) continue;
    SIZE label{};
    GetTextExtentPoint32W(dc, lines[i].c_str(), int(tab), &label);
    LONG left = 3;
    while (left < png.width - 3 && !ink(left, bands[i].first, bands[i].second)) ++left;
    // The search starts two pixels past the label's measured width, so that the label's last
    // stroke isn't taken for the value. With the first ink at 5 and a label 80 wide, it starts at
    // 87.
    LONG x = left + label.cx + 2;
    while (x < png.width - 3 && !ink(x, bands[i].first, bands[i].second)) ++x;
    starts.push_back(x);
  }
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return starts;
}

// The first text is read before any choice and so shows the form at position 0; the second follows
// the selection of row 1. Selecting moves the position and the current overlay but doesn't count
// as a change of the list.
TEST_F(OverlayInfo, SelectingARowShowsThatFormsInformation) {
  std::vector<std::u16string> rows, texts;
  const INT_PTR result = RunInfo({[&](HWND dialog) {
                                    rows = plat::ui::Items(Item(dialog, 1326));
                                    texts.push_back(plat::ui::Text(Item(dialog, 1436)));
                                    EXPECT_TRUE(plat::ui::SelectListIndex(Item(dialog, 1326), 1));
                                    texts.push_back(plat::ui::Text(Item(dialog, 1436)));
                                    vxtest::KeepPicture(dialog, "overlay-information-119");
                                    // The values stand in one column past the widest label.
                                    const std::vector<LONG> starts = ValueStarts(Item(dialog, 1436), kOddInfo);
                                    // Seven lines show ink, but Orientation and Color have no
                                    // value, which leaves five starts. A failed ASSERT leaves only
                                    // this lambda, not the test.
                                    ASSERT_EQ(starts.size(), 5u);
                                    const auto [first, last] = std::minmax_element(starts.begin(), starts.end());
                                    // Two pixels of play are allowed because letters begin at
                                    // slightly different distances from the same column.
                                    EXPECT_LE(*last - *first, 2) << "from " << *first << " to " << *last;
                                  },
                                  plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"letter.vfo (Letterhead)", u"odd.vfo (Odd)"}));
  EXPECT_EQ(texts, (std::vector<std::u16string>{kLetterInfo, kOddInfo}));
  EXPECT_EQ(Live().nFormListPos, 1);
  EXPECT_EQ(Current(), FormFiles()->pFirst->pNext);
  EXPECT_EQ(LONG(State()->Work.bFormsChanged), 0);
}

// Import adds a new file at the end and stores the list; a path the list
// holds in another letter case selects its row and adds nothing. The list
// changed, so Cancel answers IDOK.
TEST_F(OverlayInfo, ImportAddsANewFileAndSelectsAListedOne) {
  const std::u16string third = WriteForm("third.vfo", {"Third"});
  // The answers are used in the order queued: the first click on Import gets the new file, the
  // second the listed path in capitals.
  plat::ui::AnswerFileDialog(third);
  plat::ui::AnswerFileDialog(u"C:\\FORMS\\ODD.VFO");
  std::vector<int> counts, selections;
  std::u16string info;
  const INT_PTR result = RunInfo({plat::ui::ClickStep(1277),
                                  [&](HWND dialog) {
                                    counts.push_back(Rows(dialog));
                                    selections.push_back(plat::ui::Selection(Item(dialog, 1326)));
                                  },
                                  plat::ui::ClickStep(1277),
                                  [&](HWND dialog) {
                                    counts.push_back(Rows(dialog));
                                    selections.push_back(plat::ui::Selection(Item(dialog, 1326)));
                                    info = plat::ui::Text(Item(dialog, 1436));
                                  },
                                  plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(counts, (std::vector<int>{3, 3}));
  EXPECT_EQ(selections, (std::vector<int>{2, 1}));
  EXPECT_EQ(info, kOddInfo);
  // The position follows the row selected last, even though the dialog was closed with Cancel.
  EXPECT_EQ(Live().nFormListPos, 1);
  EXPECT_EQ(StoredValues(), (std::vector<std::u16string>{letter_, odd_, third}));
  const auto& calls = plat::ui::FileDialogCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].title, u"Import Overlay Form File");
  EXPECT_EQ(calls[0].initialDir, u"C:\\forms\\");  // the selected form's folder
  EXPECT_TRUE(TakePageChanged());
}

TEST_F(OverlayInfo, DeleteAsksThenRemovesTheFormAndItsStoredValue) {
  // One answer for each click on Delete: No keeps both rows, the first Yes removes letter.vfo and
  // the second removes odd.vfo, hence the counts 2, 1 and 0.
  plat::ui::AnswerMessageBox(IDNO);
  plat::ui::AnswerMessageBox(IDYES);
  plat::ui::AnswerMessageBox(IDYES);
  std::vector<int> counts;
  bool delete_enabled = true;
  std::u16string info;
  const INT_PTR result = RunInfo({plat::ui::ClickStep(1278),
                                  [&](HWND dialog) { counts.push_back(Rows(dialog)); },
                                  plat::ui::ClickStep(1278),
                                  [&](HWND dialog) {
                                    counts.push_back(Rows(dialog));
                                    // With the first form gone, the information shown is that of
                                    // the one left.
                                    EXPECT_EQ(plat::ui::Text(Item(dialog, 1436)), kOddInfo);
                                  },
                                  plat::ui::ClickStep(1278),
                                  [&](HWND dialog) {
                                    counts.push_back(Rows(dialog));
                                    info = plat::ui::Text(Item(dialog, 1436));
                                    delete_enabled = IsWindowEnabled(Item(dialog, 1278));
                                  },
                                  plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(info, u"");
  EXPECT_FALSE(delete_enabled);
  EXPECT_EQ(FormFiles()->pFirst, nullptr);
  EXPECT_EQ(Current(), nullptr);
  // An emptied list leaves no current overlay and position -1, since 0 would name a first form.
  EXPECT_EQ(Live().nFormListPos, -1);
  EXPECT_TRUE(StoredValues().empty());
  const auto& boxes = plat::ui::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, u"Delete");
  EXPECT_EQ(boxes[0].text, u"Do you want to delete the following item? \nletter.vfo (Letterhead)");
  EXPECT_EQ(boxes[0].style & (MB_ICONQUESTION | MB_YESNO), UINT(MB_ICONQUESTION | MB_YESNO));
}

TEST_F(OverlayInfo, PagesAndPlacementReachTheLiveSettings) {
  // Both settings start at values other than the ones chosen below, so 4 for Even Pages and 1 for
  // In Front of Text can only come from the choices.
  Live().nOverlay = 2;
  Live().nFormLaying = 0;
  std::vector<std::u16string> pages, placements;
  const INT_PTR result = RunInfo({[&](HWND dialog) {
                                    pages = plat::ui::Items(Item(dialog, 1272));
                                    placements = plat::ui::Items(Item(dialog, 1275));
                                    EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 1272), u"Even Pages"));
                                    EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 1275), u"In Front of Text"));
                                    EXPECT_EQ(Live().nOverlay, 4) << "written when chosen";
                                  },
                                  plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(pages, (std::vector<std::u16string>{u"All Pages", u"First Page", u"Even Pages", u"Odd Pages"}));
  EXPECT_EQ(placements, (std::vector<std::u16string>{u"Behind Text", u"In Front of Text"}));
  EXPECT_EQ(Live().nOverlay, 4);
  EXPECT_EQ(Live().nFormLaying, 1);
  EXPECT_TRUE(TakePageChanged());

  // Default brings back the defaults' values; Cancel keeps what changed.
  const OEMDEV defaults = *vx::GetDefaultSettings(vxtest::SheetStateFixture::PageContext(page_));
  // The form list wasn't touched in this run, so Cancel answers IDCANCEL here, unlike after an
  // import or a delete.
  EXPECT_EQ(RunInfo({plat::ui::ClickStep(1032), plat::ui::ClickStep(IDCANCEL)}), IDCANCEL);
  EXPECT_EQ(Live().nOverlay, defaults.nOverlay);
  EXPECT_EQ(Live().nFormLaying, defaults.nFormLaying);
}

// The stored value of the selected position must name a readable form file.
TEST_F(OverlayInfo, AStoredPositionWithoutAReadableFormFallsBack) {
  // Positions count from zero, so position 2 needs a third value; with two stored it falls back to
  // 0 and marks the page. With the first file gone, position 0 stays and nothing is marked. With
  // no form left, the position becomes -1 and the overlay is switched off.
  const struct {
    const char* what;
    std::vector<std::u16string> stored;
    SHORT position;
    SHORT position_after;
    BYTE overlay_after;
    bool changed;
  } cases[] = {
      {"value 3 missing", {letter_, odd_}, 2, 0, 1, true},
      {"position 1 readable", {letter_, odd_}, 1, 1, 1, false},
      {"the first file is gone", {u"C:\\forms\\gone.vfo", letter_}, 0, 0, 1, false},
      {"no form left", {u"C:\\forms\\gone.vfo"}, 0, -1, 0, true},
  };
  for (const auto& c : cases) {
    // The list is closed before its stored values are replaced and loaded anew; the current
    // overlay pointed into the old list, so it is set again from the new one.
    CloseFormFileList(FormFiles());
    StoreValues(c.stored);
    LoadSheetList();
    State()->Work.pCurrentOverlay = FormFiles()->pFirst;
    Live().bOverlay = 1;
    Live().nFormListPos = c.position;
    // The result is dropped on purpose: the call takes up earlier marks, so that the check after
    // the dialog sees only this run's.
    TakePageChanged();
    RunInfo({plat::ui::ClickStep(IDCANCEL)});
    EXPECT_EQ(Live().nFormListPos, c.position_after) << c.what;
    EXPECT_EQ(Live().bOverlay, c.overlay_after) << c.what;
    EXPECT_EQ(TakePageChanged(), c.changed) << c.what;
  }
}

}  // namespace
