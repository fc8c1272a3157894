// Scroll bars: a list, list view, combo list or multi-line edit whose content
// does not fit draws a bar and scrolls by its arrows, its track, the keyboard
// and the messages; a window's own bar follows SetScrollInfo and its kin; a
// scroll bar control tells its parent. A window's own bars lie outside its
// client area. What shows is read from the drawing log of a paint.
#include <plat/gdi_test.h>

#include "keep_picture.h"
#include "ui_fixture.h"

namespace vxtest {
namespace {

constexpr LONG kRow = 16;  // a list box's item height

// The tests judge a bar by what a paint draws: PaintLog takes the records of one paint, and
// TrackFills and Texts pick the track rectangles and the strings out of them. Scroll positions are
// then checked against the messages and scroll functions.
class ScrollBars : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The base set-up runs first, then the captioned host dialog opens. Child uses it as parent,
    // so it has to exist before a test makes a control.
    dialog = Open(TemplateBuilder(WS_POPUP | WS_CAPTION | DS_SETFONT, u"Scrolling").Item(
        TemplateBuilder::kButton, IDOK, BS_PUSHBUTTON, u"OK", 200, 150, 40, 14));
  }

  HWND Child(LPCWSTR cls, DWORD style, int id, int cx, int cy) {
    // The style is added to WS_CHILD | WS_VISIBLE, and the control id travels in the menu
    // argument, as CreateWindowExW expects for a child. The place is fixed at (10, 10), so
    // controls made in one test lie over each other.
    return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy, dialog,
                           reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
  }

  // A list box with `rows` items "Row 0" ... and room for `shown` of them.
  HWND RowList(int rows, int shown, DWORD style = WS_VSCROLL) {
    // Two pixels are added for the border above and below the rows: six rows give 6 * 16 + 2 = 98.
    // The style argument replaces the default, so a caller passing other bits must repeat
    // WS_VSCROLL to keep a bar.
    HWND list = Child(u"ListBox", WS_BORDER | LBS_NOTIFY | style, 5, 120, shown * kRow + 2);
    for (int i = 0; i < rows; ++i) {
      const std::u16string text = u"Row " + plat::FromUtf8(std::to_string(i));
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return list;
  }

  // What one forced paint of `window` drew.
  static std::vector<plat::DrawRecord> PaintLog(HWND window) {
    // The log keeps the records of earlier paints, so its length is noted first and just the tail
    // is returned. Without this, a bar drawn by an earlier paint would still be counted after it
    // has gone.
    const size_t before = plat::WindowDrawingLog(window).size();
    plat::ui::Paint(window);
    const auto log = plat::WindowDrawingLog(window);
    // The start is held to the log's present length. If painting left the log shorter than before,
    // the result is empty instead of a range that begins past the end.
    return std::vector<plat::DrawRecord>(log.begin() + static_cast<std::ptrdiff_t>(std::min(before, log.size())),
                                         log.end());
  }
  // The fills of the bar's track in a paint (none: no bar shows).
  static std::vector<RECT> TrackFills(const std::vector<plat::DrawRecord>& log) {
    std::vector<RECT> out;
    // A track is known by its fill colour alone, so the number of rectangles returned is the
    // number of bars drawn. The two logical points of the record are the top left and bottom right
    // corners.
    for (const auto& r : log)
      if (r.op == "FillRect" && r.colour == GetSysColor(COLOR_SCROLLBAR))
        out.push_back(RECT{r.logical[0].x, r.logical[0].y, r.logical[1].x, r.logical[1].y});
    return out;
  }
  static std::vector<std::u16string> Texts(const std::vector<plat::DrawRecord>& log) {
    std::vector<std::u16string> out;
    for (const auto& r : log)
      if (!r.text.empty()) out.push_back(r.text);
    return out;
  }
  static SCROLLINFO Info(HWND window, int bar) {
    // The range and position start at -1, so a field the call leaves untouched can't pass for a
    // real 0 in a test's comparison.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, -1, -1, 0, -1, 0};
    EXPECT_TRUE(GetScrollInfo(window, bar, &info));
    return info;
  }
  static int Top(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }

  HWND dialog = nullptr;
};

TEST_F(ScrollBars, AListOfMoreRowsThanItShowsScrollsByItsArrowAndByTheSelection) {
  // With 27 rows and room for 6, the last top row is 27 - 6 = 21. The scrolling tests on this list
  // rest on that number.
  HWND list = RowList(27, 6);
  auto log = PaintLog(list);
  const auto tracks = TrackFills(log);
  ASSERT_EQ(tracks.size(), 1u) << "a bar shows";
  RECT whole{}, client{};
  GetWindowRect(list, &whole);
  GetClientRect(list, &client);
  const LONG width = whole.right - whole.left;
  EXPECT_EQ(tracks[0].right, width - 1) << "along the right edge, inside the frame";
  EXPECT_EQ(tracks[0].left, width - 1 - GetSystemMetrics(SM_CXVSCROLL));
  // The track is logged in window coordinates, yet its left edge equals the client width. The
  // client area therefore starts at the window's left edge here, and the border isn't taken off on
  // that side.
  EXPECT_EQ(client.right, tracks[0].left) << "the client area ends where the bar begins";
  const SCROLLINFO info = Info(list, SB_VERT);
  EXPECT_EQ(info.nMin, 0);
  // The range is inclusive and counts row indexes, so 27 rows end at 26. The greatest position is
  // nMax - nPage + 1 = 26 - 6 + 1 = 21.
  EXPECT_EQ(info.nMax, 26);
  EXPECT_EQ(info.nPage, 6u);
  EXPECT_EQ(info.nPos, 0);

  // Events recorded so far are dropped, so the check for no commands below speaks of the arrow
  // click alone.
  Clear();
  EXPECT_TRUE(plat::ui::ClickScrollBar(list, SB_VERT, SB_LINEDOWN));
  EXPECT_EQ(Top(list), 1);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
  EXPECT_TRUE(Commands().empty()) << "scrolling selects nothing";
  EXPECT_EQ(Texts(PaintLog(list)).front(), u"Row 1");

  SendMessageW(list, LB_SETCURSEL, 26, 0);
  // The list scrolls just far enough to make the selected row the last one shown: 26 - 6 + 1 = 21.
  EXPECT_EQ(Top(list), 21);
  const auto texts = Texts(PaintLog(list));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Row 21", u"Row 22", u"Row 23", u"Row 24", u"Row 25", u"Row 26"}));
  KeepPicture(dialog, "list_scrolled_to_its_last_row");
  SendMessageW(list, LB_SETCURSEL, 3, 0);
  EXPECT_EQ(Top(list), 3) << "a row above the view becomes the top row";
}

TEST_F(ScrollBars, AListThatFitsHasNoBarUnlessItKeepsOne) {
  HWND fits = RowList(6, 6);
  EXPECT_TRUE(TrackFills(PaintLog(fits)).empty());
  // Clicking a bar that isn't there returns false and also reports a test failure.
  // ExpectingFailures collects that failure, so the test can count it instead of failing.
  const auto refused = ExpectingFailures([&] { EXPECT_FALSE(plat::ui::ClickScrollBar(fits, SB_VERT, SB_LINEDOWN)); });
  EXPECT_EQ(refused.size(), 1u);
  HWND no_style = RowList(27, 6, 0);
  EXPECT_TRUE(TrackFills(PaintLog(no_style)).empty()) << "no WS_VSCROLL, no bar";
  SendMessageW(no_style, LB_SETCURSEL, 20, 0);
  // Row 20 becomes the last of the six rows in view: 20 - 6 + 1 = 15.
  EXPECT_EQ(Top(no_style), 15) << "it still scrolls to the selection";
  HWND kept = RowList(3, 6, WS_VSCROLL | LBS_DISABLENOSCROLL);
  const auto log = PaintLog(kept);
  EXPECT_EQ(TrackFills(log).size(), 1u) << "shown, with nothing to scroll";
  // The arrow heads are the Polygon records of the paint, so their colour tells whether the bar is
  // drawn as disabled.
  for (const auto& r : log)
    if (r.op == "Polygon") {
      EXPECT_EQ(r.colour, GetSysColor(COLOR_GRAYTEXT)) << "grey arrows";
    }
}

// The track pages; the track before the thumb is not there at the top, nor
// the one after it at the bottom; the keys move the selection and the view.
TEST_F(ScrollBars, TheTrackPagesAndTheKeysFollowTheSelection) {
  HWND list = RowList(27, 6);
  plat::ui::Paint(list);
  // At position 0 the thumb touches the up arrow and leaves no track to click, so the click
  // reports one failure.
  EXPECT_EQ(ExpectingFailures([&] { plat::ui::ClickScrollBar(list, SB_VERT, SB_PAGEUP); }).size(), 1u);
  const struct {
    UINT part;
    int top;
  } clicks[] = {{SB_PAGEDOWN, 6}, {SB_PAGEDOWN, 12}, {SB_PAGEUP, 6}, {SB_PAGEDOWN, 12},
                {SB_PAGEDOWN, 18}, {SB_PAGEDOWN, 21}, {SB_LINEUP, 20}};
  // The clicks build on each other, so their order matters. A page is six rows: 0 goes to 6, 12,
  // back to 6, then 12 and 18. The next page would reach 24 but stops at 21, and a line up gives
  // 20.
  for (const auto& c : clicks) {
    EXPECT_TRUE(plat::ui::ClickScrollBar(list, SB_VERT, c.part));
    EXPECT_EQ(Top(list), c.top);
  }
  SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Top(list), 21);
  EXPECT_EQ(ExpectingFailures([&] { plat::ui::ClickScrollBar(list, SB_VERT, SB_PAGEDOWN); }).size(), 1u);
  // The high word of the message carries the wanted position, which becomes the top row directly.
  SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9), 0);
  EXPECT_EQ(Top(list), 9);
  SendMessageW(list, LB_SETTOPINDEX, 25, 0);
  EXPECT_EQ(Top(list), 21) << "the last page stays full";

  plat::ui::SelectListIndex(list, 0);
  EXPECT_EQ(Top(list), 0);
  plat::ui::PressKey(list, VK_NEXT);
  // Page down first moves the selection to the last row in view, 0 + 6 - 1 = 5, and the view
  // stays. The down key then selects row 6, just below the view, which pushes the top row to 1.
  EXPECT_EQ(plat::ui::Selection(list), 5);
  EXPECT_EQ(Top(list), 0);
  plat::ui::PressKey(list, VK_DOWN);
  EXPECT_EQ(Top(list), 1);
  plat::ui::PressKey(list, VK_END);
  EXPECT_EQ(Top(list), 21);
  plat::ui::PressKey(list, VK_HOME);
  EXPECT_EQ(Top(list), 0);
}

TEST_F(ScrollBars, AComboBoxsOpenListShowsABarAndTheSelection) {
  // A combo box's height includes its dropped list: 20 for the field and room for five rows of 18.
  // Twenty items can't fit, so the list needs its bar.
  HWND combo = Child(u"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 6, 120, 20 + 5 * 18);
  for (int i = 0; i < 20; ++i) {
    const std::u16string text = u"Item " + plat::FromUtf8(std::to_string(i));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(combo, CB_SETCURSEL, 15, 0);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // The dropped list is a window of its own, not a child of the dialog, so it is looked up by its
  // class name. It must be open before this search.
  HWND open = FindWindowW(u"ComboLBox", nullptr);
  ASSERT_NE(open, nullptr);
  const auto log = PaintLog(open);
  EXPECT_EQ(TrackFills(log).size(), 1u);
  const auto texts = Texts(log);
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"Item 15"), texts.end()) << "the selection shows";
  EXPECT_EQ(GetScrollPos(open, SB_VERT), SendMessageW(combo, CB_GETTOPINDEX, 0, 0));
  EXPECT_GT(GetScrollPos(open, SB_VERT), 0);
}

// A report list view: the vertical bar while rows are hidden, the horizontal
// one while columns are; the header moves with the columns.
TEST_F(ScrollBars, AListViewScrollsItsRowsAndItsColumns) {
  // The height is 20 for the header, five rows of 16 and 2 for the border. No scroll style is
  // given: the list view brings in its bars itself when rows or columns are hidden.
  HWND lv = Child(WC_LISTVIEWW, LVS_REPORT | WS_BORDER, 7, 200, 20 + 5 * 16 + 2);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.cx = 90;
  column.pszText = const_cast<LPWSTR>(u"Name");
  SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  for (int i = 0; i < 12; ++i) {
    const std::u16string text = u"Form " + plat::FromUtf8(std::to_string(i));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<LPWSTR>(text.c_str());
    SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(TrackFills(PaintLog(lv)).size(), 1u) << "rows hidden: the vertical bar";
  EXPECT_EQ(Info(lv, SB_VERT).nMax, 11);
  SendMessageW(lv, LVM_ENSUREVISIBLE, 11, FALSE);
  const int top = static_cast<int>(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0));
  // The page size is asked of the control, not assumed. With the last of 12 rows in view, the top
  // row is 12 less the rows on a page.
  EXPECT_EQ(top, 12 - static_cast<int>(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0)));
  EXPECT_EQ(GetScrollPos(lv, SB_VERT), top);
  EXPECT_TRUE(plat::ui::ClickScrollBar(lv, SB_VERT, SB_LINEUP));
  EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), top - 1);

  column.cx = 150;
  column.pszText = const_cast<LPWSTR>(u"Hole");
  // The columns are now 90 + 150 = 240 wide in a control 200 wide, so the horizontal bar joins the
  // vertical one.
  SendMessageW(lv, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
  EXPECT_EQ(TrackFills(PaintLog(lv)).size(), 2u) << "columns hidden too: both bars";
  // SB_PAGEDOWN has the same value as SB_PAGERIGHT, so it names the track after the thumb on a
  // horizontal bar too.
  EXPECT_TRUE(plat::ui::ClickScrollBar(lv, SB_HORZ, SB_PAGEDOWN));
  KeepPicture(dialog, "list_view_scrolled_across");
  const int shift = GetScrollPos(lv, SB_HORZ);
  EXPECT_GT(shift, 0);
  // LVM_GETITEMRECT reads the wanted part from the rectangle's left field and then overwrites it
  // with the result. The code has to be set before the message is sent.
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(lv, LVM_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&row));
  EXPECT_EQ(row.left, -shift);
  HWND header = reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0));
  RECT place{};
  GetWindowRect(header, &place);
  MapWindowPoints(nullptr, lv, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, -shift) << "the header moves with the columns";
  // Only the 90 wide column is left, so nothing is hidden across: the position must fall back to 0
  // and the bar must go, or the rows would stay shifted.
  SendMessageW(lv, LVM_DELETECOLUMN, 1, 0);
  EXPECT_EQ(GetScrollPos(lv, SB_HORZ), 0) << "the columns fit again";
  EXPECT_EQ(TrackFills(PaintLog(lv)).size(), 1u);
}

// A list view's own bars lie outside its client area, as on the real
// platform: columns that fill the client rectangle fit beside the vertical
// bar, and no horizontal bar comes to hide a row.
TEST_F(ScrollBars, ColumnsThatFillTheClientAreaFitBesideTheVerticalBar) {
  for (const DWORD frame : {DWORD(WS_BORDER), DWORD(0)}) {
    SCOPED_TRACE(frame != 0 ? "with a border" : "without a border");
    HWND lv = Child(WC_LISTVIEWW, LVS_REPORT | frame, 7, 200, 20 + 5 * 16 + 2);
    RECT empty{};
    GetClientRect(lv, &empty);
    EXPECT_EQ(empty.right, 200) << "no bar yet";
    for (int i = 0; i < 12; ++i) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = const_cast<LPWSTR>(u"Form");
      SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    RECT client{};
    // The client width is read after the rows are in, when the vertical bar has already taken its
    // share. The column widths below are worked out from it.
    GetClientRect(lv, &client);
    EXPECT_EQ(client.right, 200 - (frame != 0 ? 1 : 0) - GetSystemMetrics(SM_CXVSCROLL)) << "the vertical bar left out";
    EXPECT_EQ(client.bottom, 20 + 5 * 16 + 2);
    const LPCWSTR titles[] = {u"Name", u"Size"};
    for (int k = 0; k < 2; ++k) {
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH | LVCF_TEXT;
      // The second column takes what the first leaves, so the two add up to client.right exactly.
      // This is the limit case: one pixel more would no longer fit.
      column.cx = k == 0 ? 90 : client.right - 90;
      column.pszText = const_cast<LPWSTR>(titles[k]);
      SendMessageW(lv, LVM_INSERTCOLUMNW, k, reinterpret_cast<LPARAM>(&column));
    }
    EXPECT_EQ(TrackFills(PaintLog(lv)).size(), 1u) << "the vertical bar only";
    const SCROLLINFO across = Info(lv, SB_HORZ);
    // The range is inclusive, so its size is nMax - nMin + 1. A size no greater than the page
    // leaves nothing to scroll.
    EXPECT_LE(across.nMax - across.nMin + 1, int(across.nPage)) << "nothing to scroll across";
    DestroyWindow(lv);
  }
}

TEST_F(ScrollBars, AMultiLineEditScrollsItsLines) {
  HWND edit = Child(u"Edit", ES_MULTILINE | WS_BORDER | WS_VSCROLL, 8, 160, 60);
  SetWindowTextW(edit, u"short");
  EXPECT_TRUE(TrackFills(PaintLog(edit)).empty()) << "the text fits";
  std::u16string text;
  for (int i = 0; i < 20; ++i) text += u"Line " + plat::FromUtf8(std::to_string(i)) + u"\r\n";
  SetWindowTextW(edit, text.c_str());
  EXPECT_EQ(TrackFills(PaintLog(edit)).size(), 1u);
  const SCROLLINFO info = Info(edit, SB_VERT);
  EXPECT_GE(info.nMax, 19);
  EXPECT_GT(info.nPage, 0u);
  EXPECT_TRUE(plat::ui::ClickScrollBar(edit, SB_VERT, SB_LINEDOWN));
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  plat::ui::PressKey(edit, VK_NEXT);
  // One line was scrolled by the arrow before this, so a page down lands on 1 plus the page size
  // read earlier.
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1 + static_cast<int>(info.nPage));
  EXPECT_TRUE(SendMessageW(edit, EM_LINESCROLL, 0, -100));
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  SendMessageW(edit, WM_VSCROLL, SB_BOTTOM, 0);
  const int last = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  EXPECT_EQ(last, info.nMax - static_cast<int>(info.nPage) + 1);
  KeepPicture(dialog, "edit_at_its_last_lines");
  // The text is drawn moved up by the lines scrolled past.
  const auto log = PaintLog(edit);
  LONG drawn_top = 0;
  for (const auto& r : log)
    if (r.text.rfind(u"Line 0", 0) == 0) drawn_top = r.logical[0].y;
  EXPECT_LT(drawn_top, -last * 10);
  SetWindowTextW(edit, text.c_str());
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "a new text starts at its top";
}

// A window of a module's own class owns its bars: the range and page decide
// whether they show, the position stays in range, and a click reaches the
// window's procedure.
std::vector<std::pair<UINT, WPARAM>> g_scrolls;
// The procedure records scroll messages and passes them on without setting a position. That lets
// the test show that a click by itself doesn't move the bar.
LRESULT CALLBACK OwnBarProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_VSCROLL || message == WM_HSCROLL) g_scrolls.emplace_back(message, wparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

TEST_F(ScrollBars, AWindowsOwnBarFollowsTheScrollFunctions) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = OwnBarProc;
  wc.lpszClassName = u"VxScrolled";
  RegisterClassW(&wc);
  g_scrolls.clear();
  HWND window = Child(u"VxScrolled", WS_VSCROLL, 9, 150, 100);
  SCROLLINFO set{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0};
  // The greatest position is 99 - 10 + 1 = 90, so the 500 asked for is cut to 90, and the call
  // returns the position really set.
  EXPECT_EQ(SetScrollInfo(window, SB_VERT, &set, TRUE), 90) << "the position kept to the last page";
  EXPECT_EQ(TrackFills(PaintLog(window)).size(), 1u);
  // SetScrollPos returns the position before the call, here the 90 from above.
  EXPECT_EQ(SetScrollPos(window, SB_VERT, 40, TRUE), 90);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 40);
  EXPECT_TRUE(plat::ui::ClickScrollBar(window, SB_VERT, SB_PAGEDOWN));
  // One click gives two messages, the part clicked and then SB_ENDSCROLL.
  EXPECT_EQ(g_scrolls, (std::vector<std::pair<UINT, WPARAM>>{{WM_VSCROLL, SB_PAGEDOWN}, {WM_VSCROLL, SB_ENDSCROLL}}));
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 40) << "the window moves its own position";

  // The page of 10 set earlier still holds. The range 0 to 5 has six positions, fewer than a page,
  // so the bar goes away.
  EXPECT_TRUE(SetScrollRange(window, SB_VERT, 0, 5, TRUE));
  int low = -1, high = -1;
  EXPECT_TRUE(GetScrollRange(window, SB_VERT, &low, &high));
  EXPECT_EQ(high, 5);
  EXPECT_TRUE(TrackFills(PaintLog(window)).empty()) << "a page holds the whole range";
  EXPECT_TRUE(ShowScrollBar(window, SB_VERT, TRUE));
  EXPECT_EQ(TrackFills(PaintLog(window)).size(), 1u) << "shown, with nothing to scroll";
  EXPECT_TRUE(ShowScrollBar(window, SB_VERT, FALSE));
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_TRUE(TrackFills(PaintLog(window)).empty());
  // SIF_POS is left out, so the position field is ignored. Fifty positions against a page of 10
  // need a bar, which brings back the style bit that ShowScrollBar cleared.
  set = SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 49, 10, 0, 0};
  SetScrollInfo(window, SB_VERT, &set, TRUE);
  EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL, 0) << "a range to scroll shows it again";
  EXPECT_FALSE(GetScrollInfo(window, SB_CTL, &set)) << "it is no scroll bar control";
}

// A scroll bar control: set silently by the SBM_ messages, drawn over its
// whole area; a click or a key tells the parent, which moves it.
TEST_F(ScrollBars, AScrollBarControlTellsItsParent) {
  HWND bar = Child(u"ScrollBar", SBS_VERT | WS_TABSTOP, 11, 17, 120);
  SCROLLINFO set{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 20, 5, 3, 0};
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &set, TRUE), 3);
  EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 3);
  const auto tracks = TrackFills(PaintLog(bar));
  ASSERT_EQ(tracks.size(), 1u);
  // The arrows are as long as the bar is wide, 17 pixels at either end, which leaves the track
  // from 17 to 103.
  EXPECT_EQ(tracks[0].top, 17) << "below the up arrow";
  EXPECT_EQ(tracks[0].bottom, 120 - 17);
  Clear();
  EXPECT_TRUE(plat::ui::ClickScrollBar(bar, SB_CTL, SB_LINEDOWN));
  plat::ui::PressKey(bar, VK_PRIOR);
  plat::ui::PressKey(bar, VK_LEFT);
  EXPECT_EQ(rec.events, (std::vector<Event>{{WM_VSCROLL, SB_LINEDOWN, 0},
                                            {WM_VSCROLL, SB_ENDSCROLL, 0},
                                            {WM_VSCROLL, SB_PAGEUP, 0},
                                            {WM_VSCROLL, SB_ENDSCROLL, 0}}))
      << "across keys mean nothing to a vertical bar";
  // The dialog's procedure didn't answer by setting a position, so the control still stands at 3
  // after the click and the keys.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 3);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 99, TRUE), 3);
  // The range 0 to 20 with a page of 5 ends at 20 - 5 + 1 = 16, so 99 is cut to 16. The thumb then
  // touches the down arrow, and the click below finds no track.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 16);
  EXPECT_EQ(ExpectingFailures([&] { plat::ui::ClickScrollBar(bar, SB_CTL, SB_PAGEDOWN); }).size(), 1u)
      << "no track after the thumb at the end";
  // With SB_CTL the handle is the bar itself, so the call hides the whole control window.
  ShowScrollBar(bar, SB_CTL, FALSE);
  EXPECT_FALSE(IsWindowVisible(bar));
}

}  // namespace
}  // namespace vxtest
