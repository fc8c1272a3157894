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
#include <dproc/watermark_editor.h>

#include <plat/gdi_test.h>

#include "keep_picture.h"
#include "page_test_support.h"
#include "png_pixels.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void Put(WCHAR* field, size_t units, const std::u16string& text) {
  std::memset(field, 0, units * sizeof(WCHAR));
  text.copy(field, units - 1);
}
std::u16string Title(const WmkInfo& info) {
  WCHAR text[33] = {};
  std::memcpy(text, info.szWmkTitle, sizeof info.szWmkTitle);
  return text;
}
std::u16string Text(const WmkInfo& info) {
  WCHAR text[130] = {};
  std::memcpy(text, info.szWmkStr, sizeof info.szWmkStr);
  return text;
}
std::u16string Face(const WmkInfo& info) {
  WCHAR text[33] = {};
  std::memcpy(text, info.szFontName, sizeof info.szFontName);
  return text;
}

WmkInfo Watermark(const std::u16string& title, const char* key = "") {
  WmkInfo info = ModuleColourLists().newWatermark;
  std::strncpy(info.szKey, key, sizeof info.szKey);
  Put(info.szWmkTitle, 32, title);
  Put(info.szWmkStr, 129, title + u" TEXT");
  Put(info.szFontName, 32, u"Arial");
  info.nStyle = 1;
  info.wSize = 72;
  info.wFrame = 1;
  return info;
}

class WatermarkDialog : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(sheet_.ok());
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    ASSERT_NE(templates_, nullptr);
    ResetBuiltInConstraintState();
    shared_[0] = Watermark(u"Draft", "WM_001");
    shared_[1] = Watermark(u"Copy");
    private_[0] = Watermark(u"Mine");
    const std::pair<LONG, std::u16string> order[] = {{1, u"Draft"}, {0, u"Mine"}, {1, u"Copy"}};
    for (int i = 0; i < 3; ++i) {
      order_[i].bShared = order[i].first;
      WCHAR title[32] = {};
      order[i].second.copy(title, 31);
      std::memcpy(order_[i].szWmkTitle, title, sizeof title);
    }
    sheet_.printer_name().copy(sheet_.state()->szPrinterName, 259);
    PageWork& work = sheet_.state()->Work;
    work.pSharedWmkList = shared_;
    work.nSharedWmkCount = 2;
    work.pUserWmkList = private_;
    work.nUserWmkCount = 1;
    work.pWmkDisplayList = order_;
    work.nWmkDisplayCount = 3;
    SetWatermarkPaper(&draw_, 2100, 2970, FALSE);
    work.pWatermarkDrawRecord = &draw_;
    fonts_ = FontList_Create();
    for (const char16_t* face : {u"Arial", u"Times New Roman", u"Courier New"}) {
      LOGFONTW font{};
      std::u16string(face).copy(font.lfFaceName, LF_FACESIZE - 1);
      FontList_Add(fonts_, face, &font);
    }
    work.pFontList = fonts_;
    Live() = shared_[0];
    LiveRecord().wWmkListPos = 0;
    page_ = sheet_.OpenPage(templates_, 104);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    FontList_Delete(fonts_);
    FreeLibrary(templates_);
    UiTest::TearDown();
  }
  OEMDEV& LiveRecord() { return sheet_.working()->devmode.oem; }
  WmkInfo& Live() { return LiveRecord().WmkInfo; }
  INT_PTR Run(std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(111, std::move(steps));
    const LPARAM context = GetWindowLongPtrW(page_, DWLP_USER);
    return MyDialogBox(templates_, page_, 111, WatermarkEditDlgProc, context);
  }
  // The person's edits of a new watermark "REVIEW".
  static plat::ui::Step AddReview() {
    return [](HWND dialog) {
      EXPECT_TRUE(plat::ui::Click(Item(dialog, 1602)));
      SetWindowTextW(Item(dialog, 1677), u"");
      EXPECT_TRUE(plat::ui::Type(Item(dialog, 1677), u"REVIEW"));
      SetWindowTextW(Item(dialog, 1678), u"");
      EXPECT_TRUE(plat::ui::Type(Item(dialog, 1678), u"PLEASE REVIEW"));
      EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 1350), u"Times New Roman"));
      EXPECT_TRUE(plat::ui::SelectComboIndex(Item(dialog, 1352), 2));  // bold
      SetWindowTextW(Item(dialog, 1689), u"48");
      SetWindowTextW(Item(dialog, 1344), u"30");
      SetWindowTextW(Item(dialog, 1443), u"20");
      EXPECT_TRUE(plat::ui::SelectComboIndex(Item(dialog, 1692), 2));  // square
      EXPECT_TRUE(plat::ui::Slide(Item(dialog, 1675), 96));
      EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 1234), true));
    };
  }

  vxtest::SheetStateFixture sheet_;
  HMODULE templates_ = nullptr;
  HWND page_ = nullptr;
  WmkInfo shared_[kMaxSharedWatermarks] = {};
  WmkInfo private_[kMaxPrivateWatermarks] = {};
  WmkOrderEntry order_[kMaxWatermarkRows] = {};
  WatermarkDrawRecord draw_{};
  FontList* fonts_ = nullptr;
};

TEST_F(WatermarkDialog, NewWatermarkTypedPickedAndStoredAtOk) {
  std::vector<std::u16string> rows;
  const INT_PTR result = Run({
      [&rows](HWND dialog) { rows = plat::ui::Items(Item(dialog, 1681)); },
      AddReview(),
      plat::ui::ClickStep(IDOK),
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"Draft", u"Mine", u"Copy"}));
  const WmkInfo& live = Live();
  EXPECT_EQ(Title(live), u"REVIEW");
  EXPECT_EQ(Text(live), u"PLEASE REVIEW");
  EXPECT_EQ(Face(live), u"Times New Roman");
  EXPECT_EQ(+live.nStyle, 3);
  EXPECT_EQ(+live.wSize, 48);
  EXPECT_EQ(+live.nAngle, 30);
  EXPECT_EQ(+live.ptWmkPos.x, 20);
  EXPECT_EQ(+live.wFrame, 3);
  EXPECT_EQ(+live.crColor, 0x9F9F9F);  // 255 - 96 in each channel
  EXPECT_EQ(+live.bMultiStamp, 1);
  EXPECT_EQ(+LiveRecord().wWmkListPos, 3);
  // The administrator's new row is shared; the lists follow the list order.
  const PageWork& work = sheet_.state()->Work;
  ASSERT_EQ(+work.nSharedWmkCount, 3);
  ASSERT_EQ(+work.nUserWmkCount, 1);
  ASSERT_EQ(+work.nWmkDisplayCount, 4);
  EXPECT_EQ(Title(shared_[0]), u"Draft");
  EXPECT_EQ(Title(shared_[1]), u"Copy");
  EXPECT_EQ(Title(shared_[2]), u"REVIEW");
  EXPECT_EQ(std::memcmp(&shared_[2], &live, sizeof live), 0);
  EXPECT_EQ(Title(private_[0]), u"Mine");
  const LONG flags[] = {1, 0, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(+order_[i].bShared, flags[i]) << i;
  EXPECT_EQ(BuiltInConstraintState().nSharedWatermarks, 3);
  EXPECT_EQ(BuiltInConstraintState().nPrivateWatermarks, 1);
  // The preview's record follows the edits.
  EXPECT_EQ(std::u16string(draw_.szText), u"PLEASE REVIEW");
  EXPECT_EQ(draw_.lf.lfEscapement, 300);
}

TEST_F(WatermarkDialog, CancelRestoresTheRecordAndLeavesTheLists) {
  const OEMDEV before = LiveRecord();
  WmkInfo shared_before[kMaxSharedWatermarks];
  std::memcpy(shared_before, shared_, sizeof shared_);
  const INT_PTR result = Run({AddReview(), plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(std::memcmp(&LiveRecord(), &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(shared_before, shared_, sizeof shared_), 0);
  EXPECT_EQ(+sheet_.state()->Work.nSharedWmkCount, 2);
  EXPECT_EQ(+sheet_.state()->Work.nWmkDisplayCount, 3);
}

TEST_F(WatermarkDialog, RefusalsKeepTheDialogOpenWithTheFocusOnTheField) {
  struct Case {
    int edit;
    const char16_t* text;
    int focus;
  };
  const Case cases[] = {
      {1677, u"", 1677},       {1677, u"Copy", 1677}, {1678, u"", 1678},  {1689, u"6", 1689},
      {1689, u"601", 1689},    {1344, u"181", 1344},  {1443, u"101", 1443}, {1447, u"101", 1447},
  };
  for (const Case& c : cases) {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    page_ = sheet_.OpenPage(templates_, 104);
    const OEMDEV before = LiveRecord();
    int focus = 0;
    bool open = false;
    const INT_PTR result = Run({
        [&](HWND dialog) {
          SetWindowTextW(Item(dialog, c.edit), c.text);
          plat::ui::AnswerMessageBox(IDOK);
          EXPECT_TRUE(plat::ui::Click(Item(dialog, IDOK)));
          open = IsWindow(dialog) != FALSE;
          focus = GetDlgCtrlID(GetFocus());
        },
        plat::ui::ClickStep(IDCANCEL),
    });
    EXPECT_EQ(result, IDCANCEL) << c.edit;
    EXPECT_TRUE(open) << c.edit;
    EXPECT_EQ(focus, c.focus) << c.edit << " " << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_GE(plat::ui::MessageBoxes().size(), 1u) << c.edit;
    EXPECT_EQ(std::memcmp(&LiveRecord(), &before, sizeof before), 0) << c.edit;
    EXPECT_EQ(+sheet_.state()->Work.nWmkDisplayCount, 3) << c.edit;
  }
}

TEST_F(WatermarkDialog, NameDifferingOnlyInCaseIsAccepted) {
  const INT_PTR result = Run({
      [](HWND dialog) { SetWindowTextW(Item(dialog, 1677), u"COPY"); },
      plat::ui::ClickStep(IDOK),
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Title(shared_[0]), u"COPY");
}

TEST_F(WatermarkDialog, BuiltInSharedRowCannotBeDeletedOrMadePrivateAndDefaultRestoresIt) {
  bool remove = true, sharing = true;
  std::u16string name, text;
  Run({
      [&](HWND dialog) {
        remove = IsWindowEnabled(Item(dialog, 1684)) != FALSE;
        sharing = IsWindowEnabled(Item(dialog, 1581)) != FALSE;
        SetWindowTextW(Item(dialog, 1677), u"Renamed");
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1032)));
        name = plat::ui::Text(Item(dialog, 1677));
        text = plat::ui::Text(Item(dialog, 1678));
      },
      plat::ui::ClickStep(IDCANCEL),
  });
  EXPECT_FALSE(remove);
  EXPECT_FALSE(sharing);
  const WmkInfo& builtin = ModuleColourLists().defaultWatermarks[0];
  EXPECT_EQ(name, Title(builtin));
  EXPECT_EQ(text, Text(builtin));
}

TEST_F(WatermarkDialog, NoDialogWindowOrRowIsLeftAfterClosing) {
  const int before = plat::ui::FindWindows(nullptr, u"#32770").size();
  Run({AddReview(), plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(int(plat::ui::FindWindows(nullptr, u"#32770").size()), before);
}

// The preview control's pixels as the dialog shows them; kept for a person
// to look at under `name`.
vxtest::PngPixels PreviewPixels(HWND dialog, const std::string& name) {
  InvalidateRect(Item(dialog, 1693), nullptr, TRUE);
  const auto file = std::filesystem::temp_directory_path() / ("vx-wmk-preview-" + std::to_string(getpid()) + ".png");
  EXPECT_TRUE(plat::WriteWindowPng(Item(dialog, 1693), file));
  vxtest::KeepPicture(dialog, name);
  vxtest::PngPixels pixels = vxtest::ReadPngPixels(file);
  std::filesystem::remove(file);
  return pixels;
}

// The ink inside the page: every pixel within the outline that is not white.
struct InkArea {
  RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  int count = 0;
  std::vector<COLORREF> colours;
};
InkArea InkOf(const vxtest::PngPixels& pixels, const RECT& page) {
  InkArea ink;
  for (LONG y = page.top + 1; y < page.bottom - 1; ++y)
    for (LONG x = page.left + 1; x < page.right - 1; ++x) {
      const COLORREF c = pixels.At(x, y);
      if (c == RGB(255, 255, 255) || c == CLR_INVALID) continue;
      ++ink.count;
      ink.colours.push_back(c);
      ink.bounds = RECT{std::min(ink.bounds.left, x), std::min(ink.bounds.top, y), std::max(ink.bounds.right, x + 1),
                        std::max(ink.bounds.bottom, y + 1)};
    }
  return ink;
}

class WatermarkPreview : public WatermarkDialog {
 protected:
  // Runs the dialog on the current record and answers the preview's pixels.
  vxtest::PngPixels Picture(const std::string& name) {
    vxtest::PngPixels pixels;
    Run({[&](HWND dialog) { pixels = PreviewPixels(dialog, name); }, plat::ui::ClickStep(IDCANCEL)});
    return pixels;
  }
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
  const Case cases[] = {{"plain_portrait", FALSE, 1, 0},   {"tiled_portrait", FALSE, 1, 1},
                        {"framed_portrait", FALSE, 3, 0},  {"plain_landscape", TRUE, 1, 0},
                        {"tiled_landscape", TRUE, 2, 1},   {"framed_landscape", TRUE, 2, 0}};
  for (const Case& c : cases) {
    SetWatermarkPaper(&draw_, 2100, 2970, c.landscape);
    Set(0, 0, c.frame, c.repeat);
    shared_[0].nAngle = 30;
    const vxtest::PngPixels pixels = Picture(c.name);
    ASSERT_FALSE(pixels.Empty()) << c.name;
    const RECT page = draw_.rcPreviewPage;
    const LONG width = page.right - page.left, height = page.bottom - page.top;
    // Fitted to 80 % of the control: by height for portrait, by width for landscape.
    if (c.landscape) EXPECT_EQ(width, pixels.width * 8 / 10) << c.name;
    else EXPECT_EQ(height, pixels.height * 8 / 10) << c.name;
    const InkArea ink = InkOf(pixels, page);
    EXPECT_GT(ink.count, 20) << c.name;
    const double inset = 10.0 * width / draw_.rcPaperPoints.right;
    EXPECT_GE(ink.bounds.left, page.left + LONG(inset) - 1) << c.name;
    EXPECT_LE(ink.bounds.right, page.right - LONG(inset) + 1) << c.name;
    EXPECT_GE(ink.bounds.top, page.top + LONG(inset) - 1) << c.name;
    EXPECT_LE(ink.bounds.bottom, page.bottom - LONG(inset) + 1) << c.name;
    if (c.repeat) EXPECT_GT(ink.bounds.right - ink.bounds.left, width * 3 / 4) << c.name << ": tiles cover the page";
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
         red.crColor = 0x0000FF;
         red.bBkGrnd = 1;
         Live() = red;
         LiveRecord().nColorMode = 1;
         BuildWatermarkDrawRecord(&draw_, &red);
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
  const LONG mid_x = (page.left + page.right) / 2, mid_y = (page.top + page.bottom) / 2;
  EXPECT_GT(ink.bounds.left, mid_x);
  EXPECT_LT(ink.bounds.bottom, mid_y);
}

TEST_F(WatermarkPreview, EightBitScreenGivesTheSamePictureThroughThePalette) {
  Set(20, -30, 3, 0);
  const vxtest::PngPixels deep = Picture("screen_32_bit");
  plat::SetScreenDepth(8);
  std::vector<std::string> ops;
  vxtest::PngPixels palette;
  Run({[&](HWND dialog) {
         palette = PreviewPixels(dialog, "screen_8_bit");
         for (const auto& record : plat::WindowDrawingLog(Item(dialog, 1693))) ops.push_back(record.op);
       },
       plat::ui::ClickStep(IDCANCEL)});
  plat::SetScreenDepth(32);
  EXPECT_NE(std::find(ops.begin(), ops.end(), "StretchDIBits"), ops.end());
  EXPECT_EQ(std::find(ops.begin(), ops.end(), "BitBlt"), ops.end());
  const InkArea a = InkOf(deep, draw_.rcPreviewPage), b = InkOf(palette, draw_.rcPreviewPage);
  ASSERT_GT(a.count, 0);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.bounds.left, b.bounds.left);
  EXPECT_EQ(a.bounds.top, b.bounds.top);
  EXPECT_EQ(a.colours, b.colours);
}

TEST_F(WatermarkPreview, NoGdiObjectIsLeftAfterTheDialogCloses) {
  Set(0, 0, 2, 1);
  const size_t before = plat::LiveGdiObjects();
  Picture("gdi_objects");
  EXPECT_EQ(plat::LiveGdiObjects(), before);
}

}  // namespace
