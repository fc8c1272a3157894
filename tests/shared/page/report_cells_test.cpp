// Cells of owner-drawn report lists: the text keeps a gap inside its column
// and a cut text ends with an ellipsis; columns take the width of their
// widest text or title, the last the rest of the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/page_services.h>

namespace {

// The test cell spans 20 to 90 across, which leaves white on both sides where text that escapes
// the cell would show.
constexpr int kWidth = 160, kHeight = 20;

// A white bitmap in a memory DC with the dialog font selected.
class Surface {
 public:
  Surface() {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a one-pixel monochrome bitmap and
    // would give a monochrome one.
    bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    old_bitmap_ = SelectObject(dc_, bitmap_);
    old_font_ = SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT));
    const RECT all{0, 0, kWidth, kHeight};
    // A new bitmap's contents are undefined, and InkColumns counts every pixel that is not pure
    // white as ink.
    FillRect(dc_, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc_, TRANSPARENT);
  }
  ~Surface() {
    // The old objects go back first, since a bitmap must not be deleted while a DC holds it. The
    // font is a stock object and is not deleted.
    SelectObject(dc_, old_font_);
    SelectObject(dc_, old_bitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // The columns that hold ink, as a row of flags.
  std::vector<bool> InkColumns() const {
    std::vector<bool> ink(kWidth, false);
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kHeight; ++y) ink[x] = ink[x] || GetPixel(dc_, x, y) != RGB(255, 255, 255);
    return ink;
  }
  // Row by row from the top, so pixel (x, y) stands at index y * kWidth + x and two surfaces
  // compare position by position.
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) all.push_back(GetPixel(dc_, x, y));
    return all;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr, old_font_ = nullptr;
};

// Measures in the font selected in dc, so the result holds only for text drawn with that same
// font.
int Width(HDC dc, const std::u16string& text) {
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
  return extent.cx;
}

TEST(ReportCells, TextKeepsItsGapAndACutTextEndsWithAnEllipsis) {
  const RECT cell{20, 0, 90, kHeight};
  struct Case {
    const char* what;
    std::u16string text;
  } cases[] = {{"fits", u"A4"}, {"cut", u"Unknown orientation of the sheet"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface drawn;
    vx::DrawReportCellText(drawn.dc(), cell, c.text.c_str());
    const std::vector<bool> ink = drawn.InkColumns();
    // -1 stands for no ink at all; the assertion below then stops the test before the gaps are
    // checked.
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x)
      if (ink[x]) last = x, first = first < 0 ? x : first;
    ASSERT_GE(first, 0) << "something drawn";
    EXPECT_GE(first, cell.left + vx::kReportCellGap) << "the left gap";
    EXPECT_LT(last, cell.right - vx::kReportCellGap) << "the right gap";
    // What shows is the longest start of the text that fits with "..."
    // after it, or the whole text when it fits.
    const int room = cell.right - cell.left - 2 * vx::kReportCellGap;
    std::u16string expected = c.text;
    // Drops one character at a time from the end until the start plus "..." fits the room, which
    // is the cell's 70 pixels less a gap on each side.
    if (Width(drawn.dc(), c.text) > room) {
      size_t kept = c.text.size();
      while (kept > 0 && Width(drawn.dc(), c.text.substr(0, kept) + u"...") > room) --kept;
      expected = c.text.substr(0, kept) + u"...";
      EXPECT_GT(kept, 0u) << "the cell holds a start of the text";
    }
    // A second surface with the same font and background receives the expected text through plain
    // GDI, so any difference in pixels comes from the drawing under test.
    Surface reference;
    TEXTMETRICW metrics{};
    GetTextMetricsW(reference.dc(), &metrics);
    const RECT clip{cell.left + vx::kReportCellGap, cell.top, cell.right - vx::kReportCellGap, cell.bottom};
    // Centres the line vertically: with a text height of 14 in the 20-pixel cell it starts at y =
    // 3.
    ExtTextOutW(reference.dc(), clip.left, (cell.top + cell.bottom - metrics.tmHeight) / 2, ETO_CLIPPED, &clip,
                expected.c_str(), UINT(expected.size()), nullptr);
    EXPECT_TRUE(drawn.Pixels() == reference.Pixels()) << "shows what it should";
  }
}

class ReportList : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    // The dialogs' 9-point font.
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"MS Shell Dlg");
  }
  void TearDown() override {
    // Destroying the parent also destroys the lists made as its children, so no list still uses
    // the font when it is deleted.
    DestroyWindow(parent_);
    DeleteObject(font_);
  }

  // Builds a report list with the given titles and rows. Each row needs at least one text, because
  // the first creates the item and the others fill its subitems.
  HWND List(int width, const std::vector<std::u16string>& titles, const std::vector<std::vector<std::u16string>>& rows) {
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, width, 120, parent_,
                                nullptr, nullptr, nullptr);
    // The list does not take ownership of the font; font_ has to outlive it.
    SendMessageW(list, WM_SETFONT, WPARAM(font_), FALSE);
    for (size_t k = 0; k < titles.size(); ++k) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      // Starts every column too narrow for its text, so the widths checked later must come from
      // FitReportColumns.
      column.cx = 10;
      column.pszText = const_cast<LPWSTR>(titles[k].c_str());
      SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(k), LPARAM(&column));
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = int(r);
      item.pszText = const_cast<LPWSTR>(rows[r][0].c_str());
      SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item));
      // Subitem 0 is the item's own text, already set by the insert, so this starts at 1.
      for (size_t k = 1; k < rows[r].size(); ++k) {
        LVITEMW cell{};
        cell.iSubItem = int(k);
        cell.pszText = const_cast<LPWSTR>(rows[r][k].c_str());
        SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(r), LPARAM(&cell));
      }
    }
    return list;
  }
  static int ColumnWidth(HWND list, int k) { return int(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(k), 0)); }
  // The text's width in the list's font, as the cells draw it.
  static int StringWidth(HWND list, const std::u16string& text) {
    HDC dc = GetDC(list);
    // Asks the list for its font, since a DC from GetDC starts with the system font and would
    // measure other widths.
    HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return size.cx;
  }
  static int ClientWidth(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    return client.right - client.left;
  }

  HWND parent_ = nullptr;
  HFONT font_ = nullptr;
};

TEST_F(ReportList, ColumnsTakeTheirWidestTextOrTitleAndTheLastTheRest) {
  const std::vector<std::u16string> titles = {u"Tray", u"Type", u"Paper Size"};
  HWND list = List(360, titles, {{u"Bypass tray", u"Plain", u"A4"}, {u"Tray 1", u"Unknown type", u"A3"}});
  // Extra width per column for an icon: only the first column has one, of 16 pixels.
  const int icons[] = {16, 0, 0};
  vx::FitReportColumns(list, 3, icons);
  const int gaps = 2 * vx::kReportCellGap;
  EXPECT_GE(ColumnWidth(list, 0), StringWidth(list, u"Bypass tray") + gaps + 16) << "widest value and the icon";
  EXPECT_GE(ColumnWidth(list, 1), StringWidth(list, u"Unknown type") + gaps) << "in the font the cells are drawn in";
  EXPECT_GE(ColumnWidth(list, 2), StringWidth(list, u"Paper Size") + gaps) << "the title is wider than A4";
  // The sum must equal the client width exactly, which holds only if the last column takes what
  // the first two leave.
  EXPECT_EQ(ColumnWidth(list, 0) + ColumnWidth(list, 1) + ColumnWidth(list, 2), ClientWidth(list));
}

TEST_F(ReportList, ColumnsWiderThanTheListKeepTheirTextsWholeAndTheListScrollsAcross) {
  const std::u16string tray = u"Bypass tray of the finisher", type = u"Unknown type of paper";
  // At 90 pixels the list is too narrow for both texts, so there is no rest to hand to the last
  // column.
  HWND list = List(90, {u"Tray", u"Type"}, {{tray, type}});
  vx::FitReportColumns(list, 2, nullptr);
  const int gaps = 2 * vx::kReportCellGap;
  EXPECT_GE(ColumnWidth(list, 0), StringWidth(list, tray) + gaps);
  EXPECT_GE(ColumnWidth(list, 1), StringWidth(list, type) + gaps);
  SCROLLINFO across{};
  across.cbSize = sizeof across;
  across.fMask = SIF_RANGE | SIF_PAGE;
  ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &across));
  // The range includes both ends, hence the + 1: a range of 0 to 249 is 250 wide and scrolls when
  // the page is 90.
  EXPECT_GT(across.nMax - across.nMin + 1, int(across.nPage)) << "the list scrolls to the columns past its edge";
}

}  // namespace
