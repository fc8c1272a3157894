// Drawing objects: the paint cycle leaves no object behind, stale handles
// are refused, GetObjectW describes objects as the platform does.
#include "gdi_fixture.h"

namespace {

// What a window procedure does on WM_PAINT: its own pen, brush and font,
// an off-screen bitmap, a clip region, then everything put back and deleted.
void PaintCycle(HWND window) {
  HDC dc = plat::CreateWindowDC(window, 64, 32);
  // Saved before anything is selected, so the single RestoreDC near the end takes the pen, brush
  // and font out of the DC together.
  const int saved = SaveDC(dc);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 128));
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
  LOGFONTW lf{};
  lf.lfHeight = -12;
  std::u16string face = u"MS Shell Dlg";
  // The structure starts zeroed, so the 12 characters copied here are followed by a terminator
  // within the 32 units of the field.
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  HRGN clip = CreateRectRgn(2, 2, 60, 30);
  SelectClipRgn(dc, clip);
  // The DC holds its own copy of the clip, so the region can be deleted while the clipping stays
  // in force.
  DeleteObject(clip);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SelectObject(dc, font);
  Rectangle(dc, 0, 0, 40, 20);
  TextOutW(dc, 4, 4, u"Paint", 5);
  HDC memory = CreateCompatibleDC(dc);
  // Made from the window DC, not the memory DC: a new memory DC holds a monochrome bitmap, and one
  // compatible with it would be monochrome too.
  HBITMAP offscreen = CreateCompatibleBitmap(dc, 16, 16);
  HGDIOBJ old_bitmap = SelectObject(memory, offscreen);
  PatBlt(memory, 0, 0, 16, 16, WHITENESS);
  BitBlt(dc, 40, 0, 16, 16, memory, 0, 0, SRCCOPY);
  // The DC's first bitmap goes back in before the delete, because an object that is still selected
  // cannot be deleted.
  SelectObject(memory, old_bitmap);
  DeleteObject(offscreen);
  DeleteDC(memory);
  // This must come before the three deletes below; with the pen, brush or font still selected they
  // would return FALSE.
  RestoreDC(dc, saved);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(font));
  DeleteDC(dc);
}

TEST(Objects, APaintCycleDeletesEverythingItCreates) {
  HWND window = reinterpret_cast<HWND>(0x5678);
  PaintCycle(window);  // stock objects and caches are made on the first pass
  const size_t before = plat::LiveGdiObjects();
  PaintCycle(window);
  // The second pass has to end at the count it began with. One object missed by the cycle would
  // make it higher by one.
  EXPECT_EQ(plat::LiveGdiObjects(), before);
  plat::ForgetWindowSurface(window);
  // A forgotten brush shows up.
  HBRUSH leaked = CreateSolidBrush(RGB(1, 1, 1));
  // Proves that the counter moves at all; the equality above would also hold for a counter stuck
  // at one value.
  EXPECT_EQ(plat::LiveGdiObjects(), before + 1);
  DeleteObject(leaked);
}

TEST(Objects, SelectedObjectsAndStaleHandlesAreRefused) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(dc, brush);
  // A new memory DC starts with the stock white brush, and a stock object has the same handle each
  // time it is asked for.
  EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(brush)) << "still selected";
  // The refused delete left the brush intact, so taking it out of the DC is all the next delete
  // needs to succeed.
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush)) << "already gone";
  // No object is created between the delete and these checks, so the old handle value cannot have
  // been given to a new one. Each function reports the stale handle in its own way: 0, null or
  // FALSE.
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  EXPECT_EQ(GetObjectW(brush, 0, nullptr), 0);
  // Deleting a stock object reports success but does nothing, as the type check that follows
  // shows.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects stay";
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  // One bitmap, one DC.
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  HDC other = CreateCompatibleDC(nullptr);
  HGDIOBJ first = SelectObject(dc, bitmap);
  EXPECT_NE(first, nullptr);
  // The bitmap is still in the first DC, so the second gets null and keeps the bitmap it had.
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  SelectObject(dc, first);
  DeleteObject(bitmap);
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // With the DC gone, calls on its handle fail with their usual error value: CLR_INVALID for a
  // colour, FALSE for drawing.
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_FALSE(Rectangle(dc, 0, 0, 1, 1));
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x7777770)));
}

TEST(Objects, GetObjectDescribesPensBrushesFontsAndBitmaps) {
  HPEN pen = CreatePen(PS_DOT, 3, RGB(1, 2, 3));
  LOGPEN lp{};
  // The return value is the number of bytes written, so comparing it with the structure size shows
  // that the whole structure was filled.
  EXPECT_EQ(GetObjectW(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectW(hatch, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
  EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
  LOGFONTW in{};
  in.lfHeight = -20;
  in.lfEscapement = 450;
  in.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirectW(&in);
  LOGFONTW out{};
  EXPECT_EQ(GetObjectW(font, sizeof out, &out), static_cast<int>(sizeof(LOGFONTW)));
  EXPECT_EQ(out.lfEscapement, 450);
  // Without a buffer the call returns the size needed: five LONGs (20), eight BYTEs (8) and 32
  // UTF-16 units (64) make 92.
  EXPECT_EQ(GetObjectW(font, 0, nullptr), 92);
  HBITMAP bitmap = CreateBitmap(5, 3, 1, 1, nullptr);
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 5);
  // Five pixels at one bit fit in one byte, but rows of a bitmap are padded to a WORD, so the
  // width in bytes is 2.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // The casts give the list one element type; the four handles have different ones.
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(hatch), static_cast<HGDIOBJ>(font),
                    static_cast<HGDIOBJ>(bitmap)}) {
    EXPECT_TRUE(DeleteObject(o));
  }
}

TEST(Objects, AnInjectedFailureRefusesOnlyCompatibleBitmaps) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Counted after the DC is made, so the DC is part of the baseline and only the bitmaps can
  // change the number.
  const size_t before = plat::LiveGdiObjects();
  // The switch takes no DC and stays on until it is turned off below. The checks in between are
  // EXPECTs, so a failed one still reaches that reset and later tests can create compatible
  // bitmaps.
  plat::SetCompatibleBitmapFailure(true);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 8, 8), nullptr);
  HBITMAP plain = CreateBitmap(8, 8, 1, 32, nullptr);
  EXPECT_NE(plain, nullptr) << "other bitmaps are still made";
  DeleteObject(plain);
  // The refused call must not leave a half-made object behind.
  EXPECT_EQ(plat::LiveGdiObjects(), before);
  plat::SetCompatibleBitmapFailure(false);
  HBITMAP made = CreateCompatibleBitmap(dc, 8, 8);
  EXPECT_NE(made, nullptr);
  DeleteObject(made);
  DeleteDC(dc);
}

TEST(Objects, PatternBrushesTileTheirBitmap) {
  // The top bit of a byte is the leftmost pixel. The second byte of each pair only pads the row to
  // a WORD.
  const BYTE rows[4] = {0x80, 0, 0x40, 0};  // 2x2: 10 / 01
  HBITMAP pattern = CreateBitmap(2, 2, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own copy
  DibDc dib(4, 2, 24, 0);
  // A monochrome pattern has no colours of its own and takes them from the DC that is painted:
  // bits of 0 become the text colour, bits of 1 the background colour.
  SetTextColor(dib.dc, RGB(255, 0, 0));
  SetBkColor(dib.dc, RGB(0, 255, 0));
  RECT r{0, 0, 4, 2};
  FillRect(dib.dc, &r, brush);
  EXPECT_EQ(dib.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(dib.At(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(dib.At(2, 0), RGB(0, 255, 0));
  // Column 3 falls on tile column 1 and row 1 on tile row 1, where the bit is 1, so the background
  // colour appears.
  EXPECT_EQ(dib.At(3, 1), RGB(0, 255, 0));
  DeleteObject(brush);
}

TEST(Objects, SystemColoursAndTheirBrushes) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  // Asking twice gives the same handle. The brush belongs to the system, so the test does not
  // delete it.
  EXPECT_EQ(face, GetSysColorBrush(COLOR_BTNFACE));
  LOGBRUSH lb{};
  GetObjectW(face, sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
  // (HBRUSH)(COLOR_* + 1) paints the system colour.
  DibDc dib(1, 1, 24, 0);
  RECT r{0, 0, 1, 1};
  // A small integer stands in for a handle. The added 1 keeps colour index 0 apart from a null
  // brush.
  FillRect(dib.dc, &r, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_HIGHLIGHT + 1)));
  EXPECT_EQ(dib.At(0, 0), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  // The DC was created before this change and still reports it, so the depth is looked up at the
  // time of the query. It is set to 32 again so that later code does not see an 8-bit screen.
  plat::SetScreenDepth(8);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
  plat::SetScreenDepth(32);
  PALETTEENTRY system[256] = {};
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, system), 256u);
  EXPECT_EQ(system[0].peRed, 0);
  EXPECT_EQ(system[255].peGreen, 255);
  // The default GUI font is 8 points: its height in twips of the screen / 20.
  LOGFONTW gui{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  SetMapMode(screen, MM_TWIPS);
  // Converting a second point at zero and subtracting cancels any origin offset, and abs covers
  // the sign, as y runs upwards in MM_TWIPS. A height of 11 pixels at 96 dpi, for example, is 165
  // twips, and 165 / 20 gives 8.
  POINT height{0, gui.lfHeight};
  POINT zero{0, 0};
  DPtoLP(screen, &height, 1);
  DPtoLP(screen, &zero, 1);
  EXPECT_EQ(std::abs(height.y - zero.y) / 20, 8);
  DeleteDC(screen);
}

}  // namespace

namespace {

// Off-screen drawing whose DC is deleted inside the call under test: its log
// is kept only on request, only for memory DCs that drew, and handed over once.
TEST(Objects, DeletedMemoryDcLogsAreKeptOnRequest) {
  // Three DCs of which one should leave a log: the screen DC draws but is no memory DC, the idle
  // one is a memory DC but never draws, and the last meets both conditions.
  const auto compose = [] {
    HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    HDC idle = CreateCompatibleDC(screen), drawn = CreateCompatibleDC(screen);
    PatBlt(screen, 0, 0, 4, 4, BLACKNESS);
    PatBlt(drawn, 1, 2, 3, 4, WHITENESS);
    DeleteDC(idle);
    DeleteDC(drawn);
    DeleteDC(screen);
  };
  compose();
  EXPECT_TRUE(plat::TakeDeletedDrawingLogs().empty()) << "not kept unless asked";
  plat::KeepDeletedDrawingLogs(true);
  compose();
  const auto logs = plat::TakeDeletedDrawingLogs();
  ASSERT_EQ(logs.size(), 1u) << "the memory DC that drew";
  ASSERT_EQ(logs[0].size(), 1u);
  EXPECT_EQ(logs[0][0].op, "PatBlt");
  EXPECT_EQ(logs[0][0].rop, DWORD(WHITENESS));
  EXPECT_TRUE(plat::TakeDeletedDrawingLogs().empty()) << "handed over once";
  compose();
  // Switching off also discards the log that the third run has just stored, and leaves the default
  // state for later tests.
  plat::KeepDeletedDrawingLogs(false);
  EXPECT_TRUE(plat::TakeDeletedDrawingLogs().empty()) << "forgotten when no longer kept";
}

}  // namespace
