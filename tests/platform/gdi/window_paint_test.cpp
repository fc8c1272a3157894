// A test window painted through the user area: BeginPaint hands out a gdi
// window DC that knows its window, and a paint cycle leaves no drawing object
// behind.
#include "gdi_fixture.h"

namespace {

// Handles WM_PAINT alone and hands the rest to DefWindowProcW. The pen, brush and font are made
// anew in each paint, so one that is not deleted raises the live object count with every pass.
LRESULT PaintingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wparam, lparam);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
  HFONT font = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"MS Shell Dlg");
  // SelectObject returns the object it replaces. The three old ones are kept because a GDI object
  // must not be deleted while a DC still has it selected.
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_font = SelectObject(dc, font);
  Rectangle(dc, 2, 2, 30, 20);
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, 34, 2, u"Painted", 7);
  // Putting the old objects back frees the new ones for deletion, so this comes before the
  // DeleteObject calls.
  SelectObject(dc, old_font);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(font);
  DeleteObject(brush);
  DeleteObject(pen);
  EndPaint(window, &ps);
  return 0;
}

TEST(WindowPaint, APaintCycleOfATestWindowDeletesWhatItCreates) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PaintingProc;
  wc.lpszClassName = u"GdiPaintTest";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND window = CreateWindowExW(0, u"GdiPaintTest", u"Paint", WS_POPUP | WS_VISIBLE, 0, 0, 120, 40, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);  // the first pass makes the stock objects and caches
  // Counted after a complete first paint, so objects made once and kept are already included and
  // only a leftover of the second paint can change the number.
  const size_t before = plat::LiveGdiObjects();
  // From here the log is expected to hold just the second pass: two entries, although the window
  // has been painted twice.
  plat::ForgetWindowSurface(window);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  EXPECT_EQ(plat::LiveGdiObjects(), before);
  const auto log = plat::WindowDrawingLog(window);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].op, "Rectangle");
  EXPECT_EQ(log[1].text, u"Painted");
  const auto png = std::filesystem::path(VX_BINARY_DIR) / "gdi_window_paint.png";
  ASSERT_TRUE(plat::WriteWindowPng(window, png));
  HDC dc = GetDC(window);
  // The point (2, 2) lies on the outline drawn by the red pen; (15, 10) lies well inside the
  // rectangle from (2, 2) to (30, 20), which the blue brush fills.
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(dc, 15, 10), RGB(0, 0, 200));
  RECT box{};
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 120) << "the DC covers the client area";
  EXPECT_EQ(WindowFromDC(dc), window);
  HDC memory = CreateCompatibleDC(dc);
  EXPECT_EQ(WindowFromDC(memory), nullptr) << "a memory DC belongs to no window";
  DeleteDC(memory);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  plat::ForgetWindowSurface(window);
}

}  // namespace
