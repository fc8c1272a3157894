// What controls draw over and inside: a child's surface starts from its
// parent's pixels (masked drawing leaves the parent's colour round the
// picture) and an erasing repaint takes it back there; owner-drawn list
// boxes draw their background and frame and hand their owner an item DC in
// the list's font; disabled lists show their selection in the disabled
// colours. Pictures are read back with libpng.
#include <filesystem>
#include <functional>

#include <plat/gdi_test.h>

#include "png_pixels.h"
#include "ui_fixture.h"

namespace vxtest {
namespace {

enum Id { kPicture = 20, kOwnerList, kList, kReport };

const COLORREF kRed = RGB(220, 0, 0);

// Draws `rect` as a masked picture does: the mask ANDed in (white keeps what
// is there, black clears), then the picture XORed (black leaves, colour sets):
// a red square in the middle third, nothing round it.
void DrawMasked(HDC dc, const RECT& rect) {
  const LONG w = rect.right - rect.left, h = rect.bottom - rect.top;
  const RECT middle{w / 3, h / 3, 2 * w / 3, 2 * h / 3}, whole{0, 0, w, h};
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(memory, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(memory, &middle, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  BitBlt(dc, rect.left, rect.top, w, h, memory, 0, 0, SRCAND);
  FillRect(memory, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(memory, &middle, red);
  BitBlt(dc, rect.left, rect.top, w, h, memory, 0, 0, SRCINVERT);
  DeleteObject(red);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

class ControlDrawing : public UiTest {
 protected:
  // The owner's drawing of WM_DRAWITEM, set by each test.
  std::function<void(const DRAWITEMSTRUCT&)> draw;
  void SetUp() override {
    UiTest::SetUp();
    rec.extra = [this](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
      if (message != WM_DRAWITEM || !draw) return FALSE;
      draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    };
  }
};

// The picture's corner shows the dialog's face colour, as the same drawing
// on the real platform shows the parent's pixels; an erasing repaint clears
// what the control drew before, a repaint without erasing keeps it.
TEST_F(ControlDrawing, AMaskedPictureShowsItsParentRoundItAndAnErasingRepaintStartsThereAgain) {
  bool masked = true;
  draw = [&](const DRAWITEMSTRUCT& dis) {
    if (masked) return DrawMasked(dis.hDC, dis.rcItem);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dis.hDC, &dis.rcItem, red);
    DeleteObject(red);
  };
  TemplateBuilder t(WS_POPUP, u"Masked");
  t.Item(TemplateBuilder::kStatic, kPicture, SS_OWNERDRAW, u"", 10, 10, 20, 20);
  HWND dialog = Open(t);
  HWND picture = GetDlgItem(dialog, kPicture);
  const RECT r = Place(dialog, kPicture);
  const POINT corner{r.left + 1, r.top + 1}, middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  const COLORREF face = GetSysColor(COLOR_BTNFACE);

  PngPixels png = Picture(dialog, "user_masked_1.png");
  EXPECT_EQ(png.At(corner.x, corner.y), face);
  EXPECT_EQ(png.At(middle.x, middle.y), kRed);

  masked = false;  // the control fills itself red once
  InvalidateRect(picture, nullptr, TRUE);
  png = Picture(dialog, "user_masked_2.png");
  EXPECT_EQ(png.At(corner.x, corner.y), kRed);

  masked = true;
  InvalidateRect(picture, nullptr, FALSE);
  png = Picture(dialog, "user_masked_3.png");
  EXPECT_EQ(png.At(corner.x, corner.y), kRed) << "no erasing: the old pixels stay under the mask";

  InvalidateRect(picture, nullptr, TRUE);
  png = Picture(dialog, "user_masked_4.png");
  EXPECT_EQ(png.At(corner.x, corner.y), face) << "erased to what lies beneath";
  EXPECT_EQ(png.At(middle.x, middle.y), kRed);
}

TEST_F(ControlDrawing, AnOwnerDrawnListBoxDrawsItsFrameAndBackgroundAndLendsItsFont) {
  std::vector<HGDIOBJ> fonts;
  std::vector<UINT> states;
  draw = [&](const DRAWITEMSTRUCT& dis) {
    fonts.push_back(GetCurrentObject(dis.hDC, OBJ_FONT));
    states.push_back(dis.itemState);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dis.hDC, &dis.rcItem, red);
    DeleteObject(red);
  };
  TemplateBuilder t(WS_POPUP, u"Owner list");
  t.Item(TemplateBuilder::kListBox, kOwnerList, WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, u"", 10, 10, 80, 60);
  HWND dialog = Open(t);
  HWND list = GetDlgItem(dialog, kOwnerList);
  for (const char16_t* text : {u"One", u"Two"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  const RECT r = Place(dialog, kOwnerList);
  const PngPixels png = Picture(dialog, "user_owner_list.png");
  const LONG middle = (r.left + r.right) / 2;
  EXPECT_EQ(png.At(r.left, r.top + 5), GetSysColor(COLOR_WINDOWFRAME)) << "the frame beside an item";
  EXPECT_EQ(png.At(middle, r.top), GetSysColor(COLOR_WINDOWFRAME)) << "the frame above the first item";
  EXPECT_EQ(png.At(r.left + 1, r.top + 5), kRed) << "the item inside it";
  EXPECT_EQ(png.At(middle, r.bottom - 3), GetSysColor(COLOR_WINDOW)) << "the background below the items";
  ASSERT_EQ(fonts.size(), 2u);
  HGDIOBJ list_font = reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0));
  ASSERT_NE(list_font, nullptr);
  EXPECT_EQ(fonts[0], list_font);
  EXPECT_EQ(fonts[1], list_font);
  EXPECT_EQ(states[0] & ODS_DISABLED, 0u);

  EnableWindow(list, FALSE);
  states.clear();
  InvalidateRect(list, nullptr, TRUE);
  Picture(dialog, "user_owner_list_disabled.png");
  ASSERT_FALSE(states.empty());
  EXPECT_NE(states[0] & ODS_DISABLED, 0u);
}

TEST_F(ControlDrawing, ADisabledListShowsItsSelectionInTheDisabledColours) {
  TemplateBuilder t(WS_POPUP, u"Disabled lists");
  t.Item(TemplateBuilder::kListBox, kList, WS_BORDER, u"", 10, 10, 80, 30)
      .Control(u"SysListView32", kReport, WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, u"", 100, 10, 80, 40);
  HWND dialog = Open(t);
  HWND list = GetDlgItem(dialog, kList), report = GetDlgItem(dialog, kReport);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Chosen"));
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  AddColumn(report, 0, u"Name", 100);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_STATE;
  item.pszText = const_cast<LPWSTR>(u"Chosen");
  item.state = item.stateMask = LVIS_SELECTED;
  SendMessageW(report, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  RECT row_of_list{}, row_of_report{};
  SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row_of_list));
  SendMessageW(report, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row_of_report));
  // A point of the selection clear of its text: a list box's right end, a
  // report's first cell before its text.
  const struct {
    HWND control;
    POINT spot;
  } cases[] = {{list, {row_of_list.right - 3, (row_of_list.top + row_of_list.bottom) / 2}},
               {report, {row_of_report.left + 2, (row_of_report.top + row_of_report.bottom) / 2}}};
  for (bool enabled : {true, false}) {
    for (const auto& c : cases) EnableWindow(c.control, enabled);
    for (const auto& c : cases) {
      SCOPED_TRACE(enabled ? "enabled" : "disabled");
      const PngPixels png = Picture(c.control, enabled ? "user_list_enabled.png" : "user_list_disabled.png");
      EXPECT_EQ(png.At(c.spot.x, c.spot.y), GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      COLORREF text = CLR_INVALID;
      for (const plat::DrawRecord& r : plat::WindowDrawingLog(c.control))
        if (r.text == u"Chosen") text = r.colour;
      EXPECT_EQ(text, GetSysColor(enabled ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
    }
  }
}

}  // namespace
}  // namespace vxtest
