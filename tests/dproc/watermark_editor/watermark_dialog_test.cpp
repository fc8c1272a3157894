// The Watermark Setting dialog on template 111 of VORMEX_S with a sheet
// state whose lists hold two shared and one private watermark, driven the
// way a person uses it.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/page_context.h>

#include <dproc/builtin_constraints.h>
#include <dproc/dialog_services.h>
#include <dproc/page_helpers.h>
#include <dproc/watermark_editor.h>

#include <plat/gdi_test.h>
#include <plat/winspool.h>

#include "keep_picture.h"
#include "png_pixels.h"
#include "watermark_dialog_fixture.h"

namespace {

using namespace wmktest;

// The stored row has to show up in four places after OK: the live record, the shared list with the
// display order, the counts of the constraint state and the preview's draw record. The test checks
// them in that order.
TEST_F(WatermarkDialog, NewWatermarkTypedPickedAndStoredAtOk) {
  std::vector<std::u16string> rows;
  const INT_PTR result = Run({
      [&rows](HWND dialog) { rows = plat::ui::Items(Item(dialog, 1681)); },
      AddReview(),
      plat::ui::ClickStep(IDOK),
  });
  ASSERT_EQ(result, IDOK);
  // These rows were read before AddReview ran, so they are the opening list. The private row
  // stands between the two shared ones, which shows that the display order is kept apart from the
  // two lists.
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"Draft", u"Mine", u"Copy"}));
  const WmkInfo& live = Live();
  EXPECT_EQ(Title(live), u"REVIEW");
  EXPECT_EQ(Text(live), u"PLEASE REVIEW");
  EXPECT_EQ(Face(live), u"Times New Roman");
  // The unary plus makes a promoted copy, so gtest receives a plain value instead of a reference
  // to the record's field, and a byte-sized field prints as a number rather than a character.
  EXPECT_EQ(+live.nStyle, 3);
  EXPECT_EQ(+live.wSize, 48);
  EXPECT_EQ(+live.nAngle, 30);
  EXPECT_EQ(+live.ptWmkPos.x, 20);
  EXPECT_EQ(+live.wFrame, 3);
  EXPECT_EQ(+live.crColor, 0x9F9F9F);  // 255 - 96 in each channel
  EXPECT_EQ(+live.bMultiStamp, 1);
  // Positions count from 0: the three opening rows hold 0 to 2, so the added row gets 3.
  EXPECT_EQ(+LiveRecord().wWmkListPos, 3);
  // The administrator's new row is shared; the lists follow the list order.
  const PageWork& work = sheet_->state()->Work;
  // The counts are asserted first because the checks below index the lists with them: 3 shared and
  // 1 private row give 4 displayed.
  ASSERT_EQ(+work.nSharedWmkCount, 3);
  ASSERT_EQ(+work.nUserWmkCount, 1);
  ASSERT_EQ(+work.nWmkDisplayCount, 4);
  EXPECT_EQ(Title(shared_[0]), u"Draft");
  EXPECT_EQ(Title(shared_[1]), u"Copy");
  EXPECT_EQ(Title(shared_[2]), u"REVIEW");
  // The list entry has to be a byte for byte copy of the live record, including padding and
  // whatever stands behind the end of its strings.
  EXPECT_EQ(std::memcmp(&shared_[2], &live, sizeof live), 0);
  EXPECT_EQ(Title(private_[0]), u"Mine");
  // In display order these are Draft, Mine, Copy and REVIEW; the 0 is the private Mine.
  const LONG flags[] = {1, 0, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(+order_[i].bShared, flags[i]) << i;
  EXPECT_EQ(BuiltInConstraintState().nSharedWatermarks, 3);
  EXPECT_EQ(BuiltInConstraintState().nPrivateWatermarks, 1);
  // The preview's record follows the edits.
  EXPECT_EQ(std::u16string(draw_.szText), u"PLEASE REVIEW");
  // A LOGFONT's escapement is in tenths of a degree, so the angle of 30 becomes 300.
  EXPECT_EQ(draw_.lf.lfEscapement, 300);
}

// AddReview makes the same edits as in the OK test, so the only difference is the closing button.
// The counts are checked beside the bytes, because a count raised by mistake would not show in the
// record or in the shared list.
TEST_F(WatermarkDialog, CancelRestoresTheRecordAndLeavesTheLists) {
  const OEMDEV before = LiveRecord();
  WmkInfo shared_before[kMaxSharedWatermarks];
  std::memcpy(shared_before, shared_, sizeof shared_);
  const INT_PTR result = Run({AddReview(), plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(std::memcmp(&LiveRecord(), &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(shared_before, shared_, sizeof shared_), 0);
  EXPECT_EQ(+sheet_->state()->Work.nSharedWmkCount, 2);
  EXPECT_EQ(+sheet_->state()->Work.nWmkDisplayCount, 3);
}

// Each round puts one bad value into the row that is selected on opening, clicks OK and expects
// one warning box, a dialog that is still open and the focus on the field. Cancel then closes the
// dialog with the record unchanged.
TEST_F(WatermarkDialog, RefusalsKeepTheDialogOpenWithTheFocusOnTheField) {
  struct Case {
    // The control that receives the text and the control expected to hold the focus afterwards are
    // separate columns, though they agree in each case listed here.
    int edit;
    const char16_t* text;
    int focus;
    const char16_t* message;
  };
  // The numbers lie one step outside their ranges: 6 and 601 for 7 to 600, 181 for -180 to 180,
  // 101 for -100 to 100. "Copy" collides because it is the name of another row, not of the one
  // being edited.
  const Case cases[] = {
      {1677, u"", 1677, u"A value must be entered. \nEnter a name for the watermark."},
      {1677, u"Copy", 1677, u"This name is already in use. \nAnother watermark is named \"Copy\"."},
      {1678, u"", 1678, u"A value must be entered. \nEnter the text the watermark prints."},
      {1689, u"6", 1689, u"The value entered is out of range. \nEnter a text size from 7 to 600 points."},
      {1689, u"601", 1689, u"The value entered is out of range. \nEnter a text size from 7 to 600 points."},
      {1344, u"181", 1344, u"The value entered is out of range. \nEnter an angle from -180 to 180 degrees."},
      {1443, u"101", 1443, u"The value entered is out of range. \nEnter a position from -100 to 100 percent."},
      {1447, u"101", 1447, u"The value entered is out of range. \nEnter a position from -100 to 100 percent."},
  };
  for (const Case& c : cases) {
    // The check below expects exactly one message box per round, so each case starts with a fresh
    // driver, failure handler and page.
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    page_ = sheet_->OpenPage(templates_, 104);
    // The copy is taken after the page is reopened, so the comparison at the end covers what the
    // dialog did and not what opening the page did.
    const OEMDEV before = LiveRecord();
    int focus = 0;
    bool open = false;
    const INT_PTR result = Run({
        [&](HWND dialog) {
          SetWindowTextW(Item(dialog, c.edit), c.text);
          // The answer has to be in place before the click, because the message box is modal and
          // opens while the click on OK is still being handled.
          plat::ui::AnswerMessageBox(IDOK);
          EXPECT_TRUE(plat::ui::Click(Item(dialog, IDOK)));
          // Both values must be read inside the step: once Run returns, the dialog is gone and
          // neither the window nor its focus can be asked.
          open = IsWindow(dialog) != FALSE;
          focus = GetDlgCtrlID(GetFocus());
        },
        plat::ui::ClickStep(IDCANCEL),
    });
    // A result of IDCANCEL also shows that the refused OK did not end the dialog, since it was the
    // later Cancel that did.
    EXPECT_EQ(result, IDCANCEL) << c.edit;
    EXPECT_TRUE(open) << c.edit;
    EXPECT_EQ(focus, c.focus) << c.edit << " " << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u) << c.edit;
    const plat::ui::MessageBoxCall& box = plat::ui::MessageBoxes()[0];
    EXPECT_EQ(box.caption, u"Print Settings") << c.edit;
    EXPECT_EQ(box.text, c.message) << c.edit << ": " << dproctest::Narrow(box.text.c_str());
    EXPECT_NE(box.style & MB_ICONWARNING, 0u) << c.edit;
    EXPECT_EQ(std::memcmp(&LiveRecord(), &before, sizeof before), 0) << c.edit;
    EXPECT_EQ(+sheet_->state()->Work.nWmkDisplayCount, 3) << c.edit;
  }
}

// What a person reads and sees: the texts of the data file, the row icons
// of the image module (shared on top of the strip, private below), the
// pictures beside the sliders with their tooltips, the delete question.
TEST_F(WatermarkDialog, TextsIconsPicturesAndTooltipsOfTheModules) {
  std::u16string caption, add, first_page, remove_question;
  std::vector<std::u16string> styles, frames;
  // The tools of all tooltip windows found are gathered as pairs of window and text while the
  // dialog lives, and are searched by window after it has closed.
  std::vector<std::pair<HWND, std::u16string>> tips;
  HWND picture_x = nullptr, picture_y = nullptr;
  vxtest::PngPixels list, pictures[2];
  Run({
      [&](HWND dialog) {
        caption = plat::ui::Text(dialog);
        add = plat::ui::Text(Item(dialog, 1602));
        first_page = plat::ui::Text(Item(dialog, 1054));
        styles = plat::ui::Items(Item(dialog, 1352));
        frames = plat::ui::Items(Item(dialog, 1692));
        picture_x = Item(dialog, 1439);
        picture_y = Item(dialog, 1440);
        for (HWND tooltip : plat::ui::FindWindows(nullptr, u"tooltips_class32"))
          for (const auto& tool : plat::ui::Tools(tooltip)) tips.emplace_back(tool.window, tool.text);
        vxtest::KeepPicture(dialog, "watermark_setting");
        // The process id in the name keeps test processes that run at the same time from
        // overwriting each other's picture. The one file serves the three controls in turn.
        const auto file = std::filesystem::temp_directory_path() / ("vx-wmk-" + std::to_string(getpid()) + ".png");
        for (auto [control, out] : {std::pair{1681, &list}, std::pair{1439, &pictures[0]}, std::pair{1440, &pictures[1]}}) {
          plat::ui::Paint(Item(dialog, control));
          EXPECT_TRUE(plat::WriteWindowPng(Item(dialog, control), file));
          *out = vxtest::ReadPngPixels(file);
        }
        std::filesystem::remove(file);
        // Delete on the private row asks with its name; No keeps it.
        EXPECT_TRUE(plat::ui::SelectListIndex(Item(dialog, 1681), 1));
        // The selection has to be handled before the click, because Delete is closed on the
        // built-in shared row that was selected until now.
        plat::ui::PumpMessages();
        plat::ui::AnswerMessageBox(IDNO);
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1684)));
        // The guard avoids calling back() on an empty list; if no box came, the question stays
        // empty and the comparison below fails.
        if (!plat::ui::MessageBoxes().empty()) remove_question = plat::ui::MessageBoxes().back().text;
        EXPECT_EQ(plat::ui::Items(Item(dialog, 1681)).size(), 3u);
      },
      plat::ui::ClickStep(IDCANCEL),
  });
  EXPECT_EQ(caption, u"Watermark Setting");
  EXPECT_EQ(add, u"New Add");
  EXPECT_EQ(first_page, u"1st Page Only");
  EXPECT_EQ(styles, (std::vector<std::u16string>{u"Regular", u"Italic", u"Bold", u"Bold Italic"}));
  EXPECT_EQ(frames, (std::vector<std::u16string>{u"None", u"Circle", u"Square"}));
  EXPECT_EQ(remove_question, u"Do you want to delete the following item? \nMine");
  // The handles serve as lookup keys here. Their windows are already destroyed, so they must not
  // be passed to a window function any more. A control without a tooltip gives an empty text,
  // which fails the search.
  const auto tip_of = [&](HWND control) {
    for (const auto& [window, text] : tips)
      if (window == control) return text;
    return std::u16string();
  };
  EXPECT_NE(tip_of(picture_x).find(u"across the page"), std::u16string::npos);
  EXPECT_NE(tip_of(picture_y).find(u"down the page"), std::u16string::npos);
  // Each picture has ink of its bitmap; the two differ.
  for (const vxtest::PngPixels& p : pictures) {
    ASSERT_FALSE(p.Empty());
    const RECT all{0, 0, p.width, p.height};
    // The top left pixel stands for the background: a picture of a single colour would match it in
    // width times height pixels.
    EXPECT_LT(p.Count(all, p.At(0, 0)), p.width * p.height) << "more than one colour";
  }
  EXPECT_NE(pictures[0].rgb, pictures[1].rgb);
  // The rows' icons: row 0 (shared, selected) and row 2 (shared) show the
  // top of the strip, row 1 (private) the bottom; an icon is not the
  // background behind it.
  ASSERT_FALSE(list.Empty());
  const auto icon = [&](int row) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) pixels.push_back(list.At(vx::dproc::kRowPictureGap + x + 1, row * 16 + y + 1));
    return pixels;
  };
  // Row 2 stands for the shared icon because row 0 was selected when the picture was taken. Rows 1
  // and 2 were both unselected, so a difference between them does not come from the selection.
  const std::vector<COLORREF> shared = icon(2), own = icon(1);
  EXPECT_NE(shared, own);
  // A block has 16 times 16, that is 256 pixels; a count of 256 white ones would mean that no icon
  // was drawn.
  EXPECT_NE(std::count(shared.begin(), shared.end(), RGB(255, 255, 255)), 256);
  EXPECT_NE(std::count(own.begin(), own.end(), RGB(255, 255, 255)), 256);
}

// Help runs the text-fit diagnostic while it is on for the printer, else it
// shows the dialog's help topic.
TEST_F(WatermarkDialog, HelpRunsTheTextFitDiagnosticOrShowsTheTopic) {
  DWORD mode = 1;
  ASSERT_EQ(SetPrinterDataW(sheet_->printer(), u"ClipTest", REG_DWORD, reinterpret_cast<BYTE*>(&mode), 4),
            DWORD(ERROR_SUCCESS));
  std::vector<std::u16string> lines;
  std::vector<plat::ui::RecordedCall> help;
  Run({
      [&](HWND dialog) {
        // The printer's ClipTest value stays set for both clicks. The first click, with left Ctrl,
        // Shift and Alt held, gives the diagnostic; the second, with the keys released, gives the
        // help topic.
        for (int key : {VK_LCONTROL, VK_LSHIFT, VK_LMENU}) plat::ui::SetKeyState(key, true);
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 9)));
        // The output is taken before the second click, so the first and last line checked below
        // belong to the diagnostic.
        lines = plat::ui::DebugOutput();
        for (int key : {VK_LCONTROL, VK_LSHIFT, VK_LMENU}) plat::ui::SetKeyState(key, false);
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 9)));
        // The calls are read after both clicks, so finding exactly one help call proves that the
        // first click made none.
        for (const auto& call : plat::ui::RecordedCalls())
          if (call.function == "HtmlHelpW" || call.function == "WinHelpW") help.push_back(call);
      },
      plat::ui::ClickStep(IDCANCEL),
  });
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), u"********** Edit Watermark Tab Start  ********************\n");
  EXPECT_EQ(lines.back(), u"********** Edit Watermark Tab Finish ********************\n");
  const auto has = [&](const std::u16string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::u16string& l) { return l.find(text) != std::u16string::npos; });
  };
  for (const char16_t* text : {u"Watermark List -- \"Draft\"", u"WM_Style Combo -- \"Bold Italic\"",
                               u"WM_Box Combo -- \"Square\"", u"WM_Font Combo -- \"Times New Roman\"",
                               u"\"Transparent Text\"", u"\"New Add\""})
    EXPECT_TRUE(has(text)) << dproctest::Narrow(text);
  ASSERT_EQ(help.size(), 1u) << "the diagnostic shows no help";
  EXPECT_EQ(help[0].data, 5000u);
}

// The check for a duplicate name is case sensitive: "COPY" may stand beside the row "Copy", while
// the exact "Copy" is refused in the test above. The row renamed is the first one, Draft.
TEST_F(WatermarkDialog, NameDifferingOnlyInCaseIsAccepted) {
  const INT_PTR result = Run({
      [](HWND dialog) { SetWindowTextW(Item(dialog, 1677), u"COPY"); },
      plat::ui::ClickStep(IDOK),
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Title(shared_[0]), u"COPY");
}

TEST_F(WatermarkDialog, BuiltInSharedRowCannotBeDeletedOrMadePrivateAndDefaultRestoresIt) {
  // Both start as true, so the false expected below can only come from the step having read the
  // closed controls.
  bool remove = true, sharing = true;
  std::u16string name, text, size;
  Run({
      [&](HWND dialog) {
        remove = IsWindowEnabled(Item(dialog, 1684)) != FALSE;
        sharing = IsWindowEnabled(Item(dialog, 1581)) != FALSE;
        SetWindowTextW(Item(dialog, 1677), u"Renamed");
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1032)));
        name = plat::ui::Text(Item(dialog, 1677));
        text = plat::ui::Text(Item(dialog, 1678));
        size = plat::ui::Text(Item(dialog, 1689));
      },
      plat::ui::ClickStep(IDCANCEL),
  });
  EXPECT_FALSE(remove);
  EXPECT_FALSE(sharing);
  // The row's key "wm_draft" finds the data file's built-in "WM_Draft".
  EXPECT_EQ(name, u"Draft");
  EXPECT_EQ(text, u"DRAFT");
  EXPECT_EQ(size, u"120");
}

// The counts are compared with those from before the dialog opened and not with zero, since other
// windows and objects may already exist.
TEST_F(WatermarkDialog, NoDialogWindowTooltipRowOrGdiObjectIsLeftAfterClosing) {
  const size_t dialogs = plat::ui::FindWindows(nullptr, u"#32770").size();
  const size_t tooltips = plat::ui::FindWindows(nullptr, u"tooltips_class32").size();
  const size_t objects = plat::LiveGdiObjects();
  // The explicit paint makes the dialog create what it needs for drawing, and the added row closes
  // through the OK path, so more than an idle dialog is measured.
  Run({AddReview(), [](HWND dialog) { plat::ui::Paint(dialog); }, plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(plat::ui::FindWindows(nullptr, u"#32770").size(), dialogs);
  EXPECT_EQ(plat::ui::FindWindows(nullptr, u"tooltips_class32").size(), tooltips);
  EXPECT_EQ(plat::LiveGdiObjects(), objects);
}

// Picture closes the dialog with Cancel, so taking a picture stores nothing and the record stays
// as the test prepared it.
class WatermarkPreview : public WatermarkDialog {
 protected:
  // Runs the dialog on the current record and answers the preview's pixels.
  vxtest::PngPixels Picture(const std::string& name) {
    vxtest::PngPixels pixels;
    Run({[&](HWND dialog) { pixels = PreviewPixels(dialog, name); }, plat::ui::ClickStep(IDCANCEL)});
    return pixels;
  }
  // Writes into the first shared row, which the dialog opens on, and so has to run before Picture
  // or Run. The angle is not set here; a test that depends on it sets it itself.
  void Set(LONG x, LONG y, WORD frame, BYTE repeat) {
    shared_[0].ptWmkPos = POINT{x, y};
    shared_[0].wFrame = frame;
    shared_[0].bMultiStamp = repeat;
    shared_[0].crColor = 0x404040;
    shared_[0].wSize = 60;
  }
};

TEST_F(WatermarkPreview, InkStaysTenPointsInsideThePaperOnBothOrientations) {
  struct Case {
    const char* name;
    BOOL landscape;
    WORD frame;
    BYTE repeat;
  };
  // Frame 1 goes with the plain stamps, 2 and 3 with the framed ones; the landscape tiles carry a
  // frame as well.
  const Case cases[] = {{"plain_portrait", FALSE, 1, 0},   {"tiled_portrait", FALSE, 1, 1},
                        {"framed_portrait", FALSE, 3, 0},  {"plain_landscape", TRUE, 1, 0},
                        {"tiled_landscape", TRUE, 2, 1},   {"framed_landscape", TRUE, 2, 0}};
  for (const Case& c : cases) {
    // The size is A4 in tenths of a millimetre. It is passed as portrait in both cases, and the
    // flag alone asks for landscape.
    SetWatermarkPaper(&draw_, 2100, 2970, c.landscape);
    Set(0, 0, c.frame, c.repeat);
    shared_[0].nAngle = 30;
    const vxtest::PngPixels pixels = Picture(c.name);
    ASSERT_FALSE(pixels.Empty()) << c.name;
    // The rectangle is read after the dialog has run, so it belongs to the picture just taken and
    // to this case's paper.
    const RECT page = draw_.rcPreviewPage;
    const LONG width = page.right - page.left, height = page.bottom - page.top;
    // Fitted to 80 % of the control: by height for portrait, by width for landscape.
    if (c.landscape) EXPECT_EQ(width, pixels.width * 8 / 10) << c.name;
    else EXPECT_EQ(height, pixels.height * 8 / 10) << c.name;
    const InkArea ink = InkOf(pixels, page);
    EXPECT_GT(ink.count, 20) << c.name;
    // Ten points converted to preview pixels: a page 119 pixels wide for a paper of 595 points
    // gives 10 * 119 / 595 = 2. The checks below allow one pixel more for rounding.
    const double inset = 10.0 * width / draw_.rcPaperPoints.right;
    EXPECT_GE(ink.bounds.left, page.left + LONG(inset) - 1) << c.name;
    EXPECT_LE(ink.bounds.right, page.right - LONG(inset) + 1) << c.name;
    EXPECT_GE(ink.bounds.top, page.top + LONG(inset) - 1) << c.name;
    EXPECT_LE(ink.bounds.bottom, page.bottom - LONG(inset) + 1) << c.name;
    if (c.repeat) {
      // A single small stamp would pass the inset checks too, so the tiled cases must also span
      // more than three quarters of the page width.
      EXPECT_GT(ink.bounds.right - ink.bounds.left, width * 3 / 4) << c.name << ": tiles cover the page";
    }
  }
}

TEST_F(WatermarkPreview, TransparentRedInGreyscaleIsGrey163) {
  // The dialog's density slider makes every colour grey, so the red comes
  // from a record the preview is given directly (a built-in of a colour model).
  Set(0, 0, 1, 0);
  vxtest::PngPixels pixels;
  std::vector<COLORREF> text_colours;
  Run({[&](HWND dialog) {
         WmkInfo red = Live();
         // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
         red.crColor = 0x0000FF;
         red.bBkGrnd = 1;
         Live() = red;
         LiveRecord().nColorMode = 1;
         // The change bypasses the dialog's controls, so the draw record is rebuilt by hand, after
         // the live record and its colour mode are set and before the preview is painted.
         BuildWatermarkDrawRecord(&draw_, &red);
         // The text's colour is taken from the logs of drawing contexts that are already deleted.
         // Keeping them has to be switched on before the painting, and is switched off again once
         // they are taken.
         plat::KeepDeletedDrawingLogs(true);
         pixels = PreviewPixels(dialog, "transparent_red_greyscale");
         for (const auto& log : plat::TakeDeletedDrawingLogs())
           for (const auto& record : log)
             if (record.op == "ExtTextOutW") text_colours.push_back(record.colour);
         plat::KeepDeletedDrawingLogs(false);
       },
       plat::ui::ClickStep(IDCANCEL)});
  const InkArea ink = InkOf(pixels, draw_.rcPreviewPage);
  ASSERT_GT(ink.count, 0);
  // The text is drawn in grey 163; its smoothed edges are lighter, never darker or coloured.
  ASSERT_FALSE(text_colours.empty());
  for (COLORREF c : text_colours) EXPECT_EQ(c, RGB(163, 163, 163));
  // Smoothing mixes the text's grey with the white paper, so each edge pixel has three equal
  // channels between 163 and 255.
  for (COLORREF c : ink.colours) {
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << std::hex << c;
    EXPECT_GE(GetRValue(c), 163) << std::hex << c;
  }
}

TEST_F(WatermarkPreview, PositionHundredHundredCentresTheTextOnTheTopRightCorner) {
  Set(100, 100, 1, 0);
  const InkArea ink = InkOf(Picture("top_right_corner"), draw_.rcPreviewPage);
  const RECT page = draw_.rcPreviewPage;
  ASSERT_GT(ink.count, 0);
  // Y counts upwards in the watermark's position but downwards in pixels, so at Y 100 the ink's
  // bottom must have a smaller value than the middle. Only the part of the stamp on the page's
  // side of the corner is visible.
  const LONG mid_x = (page.left + page.right) / 2, mid_y = (page.top + page.bottom) / 2;
  EXPECT_GT(ink.bounds.left, mid_x);
  EXPECT_LT(ink.bounds.bottom, mid_y);
}

TEST_F(WatermarkPreview, EightBitScreenGivesTheSamePictureThroughThePalette) {
  Set(20, -30, 3, 0);
  const vxtest::PngPixels deep = Picture("screen_32_bit");
  // The depth is set before the dialog opens and put back before the first assertion, so a failed
  // ASSERT cannot leave the 8-bit screen to later tests.
  plat::SetScreenDepth(8);
  std::vector<std::string> ops;
  vxtest::PngPixels palette;
  Run({[&](HWND dialog) {
         palette = PreviewPixels(dialog, "screen_8_bit");
         for (const auto& record : plat::WindowDrawingLog(Item(dialog, 1693))) ops.push_back(record.op);
       },
       plat::ui::ClickStep(IDCANCEL)});
  plat::SetScreenDepth(32);
  // On the 8-bit screen the picture has to reach the window as a device independent bitmap through
  // StretchDIBits, and not through BitBlt.
  EXPECT_NE(std::find(ops.begin(), ops.end(), "StretchDIBits"), ops.end());
  EXPECT_EQ(std::find(ops.begin(), ops.end(), "BitBlt"), ops.end());
  // Both pictures are measured against the page rectangle of the last run, which works because
  // paper and control are the same in both runs.
  const InkArea a = InkOf(deep, draw_.rcPreviewPage), b = InkOf(palette, draw_.rcPreviewPage);
  ASSERT_GT(a.count, 0);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.bounds.left, b.bounds.left);
  EXPECT_EQ(a.bounds.top, b.bounds.top);
  EXPECT_EQ(a.colours, b.colours);
}

// Repeat and a frame are both on, so the objects made for tiles and for the frame are counted too.
TEST_F(WatermarkPreview, NoGdiObjectIsLeftAfterTheDialogCloses) {
  Set(0, 0, 2, 1);
  const size_t before = plat::LiveGdiObjects();
  Picture("gdi_objects");
  EXPECT_EQ(plat::LiveGdiObjects(), before);
}

}  // namespace
