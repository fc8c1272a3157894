// Printer DCs against the recording renderer: the order of the hooks and
// document events, the job they leave, refusals, and the engine objects'
// enumeration callbacks.
#include <fstream>

#include "../../../platform/engine/src/objects.h"
#include <memory>

#include <vx/bound_export.h>

#include "recording_fixture.h"

namespace {

// Runs printer DCs through creation, documents, reset, abort and deletion, and checks the
// renderer's log and the spooled job after each. The log is shared by the whole module, so tests
// clear it when they want to see the effect of one call alone. SpoolBytes reads a job's spool file
// back, which shows that what the renderer wrote really reached the spooler. The EngineObjects
// tests need no printer: they build paths, clips and bitmaps directly and check how the engine
// enumerates or paints them.
std::string SpoolBytes(const plat::spool::JobRecord& job) {
  std::ifstream in(job.spool_file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(RecordingPrinterTest, DocumentCallsDriveTheHooksWithTheEventsAroundThem) {
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr) << GetLastError();
  EXPECT_EQ(plat::PrinterGdiInfo(dc)->ulLogPixelsX, 600u);
  DOCINFOW info{sizeof(DOCINFOW), u"Report", nullptr, nullptr, 0};
  const int job = StartDocW(dc, &info);
  ASSERT_GT(job, 0);
  EXPECT_EQ(StartPage(dc), 1);
  EXPECT_EQ(EndPage(dc), 1);
  // The four bytes matter by their number alone: the renderer logs the input size and returns 1.
  char in[4] = {1, 0, 0, 0};
  EXPECT_EQ(ExtEscape(dc, 0x20001, 4, in, 0, nullptr), 1);
  EXPECT_EQ(EndDoc(dc), 1);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));

  // Events bracket the hooks: 1 and 2 surround the creation of the device, 5 and 13 DrvStartDoc, 8
  // and 12 DrvEndDoc. Events 6 and 7 come just before their page hooks, and 10 before the surface
  // is taken down.
  const std::vector<std::string> expected = {
      "Event 1",     "DrvEnablePDEV", "DrvCompletePDEV", "DrvEnableSurface", "Event 2",  "Event 5",
      "DrvStartDoc", "Event 13",      "Event 6",         "DrvStartPage",     "Event 7",  "DrvSendPage",
      "DrvEscape",   "Event 8",       "DrvEndDoc",       "Event 12",         "Event 10", "DrvDisableSurface",
      "DrvDisablePDEV"};
  // Sequence() drops the arguments, so the job number, known only at run time, is compared
  // separately below.
  EXPECT_EQ(Sequence(), expected);
  EXPECT_EQ(CallsOf("DrvStartDoc"), std::vector<std::string>{"DrvStartDoc name=Report job=" + std::to_string(job)});
  EXPECT_EQ(CallsOf("Event 13"), std::vector<std::string>{"Event 13 job=" + std::to_string(job)});
  // These are the sizes of the buffers passed to the renderer, so a changed structure layout shows
  // up here.
  EXPECT_EQ(CallsOf("DrvEnablePDEV"), std::vector<std::string>{"DrvEnablePDEV caps=320 info=312 patterns=6"});
  EXPECT_EQ(CallsOf("DrvCompletePDEV"), std::vector<std::string>{"DrvCompletePDEV same-dev=1"});
  EXPECT_EQ(CallsOf("DrvEscape"), std::vector<std::string>{"DrvEscape 131073 in=4"});

  const auto jobs = plat::spool::Jobs(kPrinter);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].id, DWORD(job));
  // DrvStartDoc writes the first line and DrvSendPage one line per page, so a single page gives
  // exactly these bytes.
  EXPECT_EQ(SpoolBytes(jobs[0]), "DOC\nPAGE\n");
}

TEST_F(RecordingPrinterTest, CreateDcOfAPrinterNameGivesAPrinterDc) {
  HDC dc = CreateDCW(u"WINSPOOL", kPrinter, nullptr, nullptr);
  ASSERT_NE(dc, nullptr) << GetLastError();
  EXPECT_NE(plat::PrinterGdiInfo(dc), nullptr);
  const auto fonts = plat::PrinterDeviceFonts(dc);
  // The renderer announces two fonts when it is enabled and describes them as faces 1 and 2,
  // regular before bold.
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0].family, u"Recorder Mono");
  EXPECT_EQ(fonts[1].faceName, u"Recorder Mono");
  EXPECT_EQ(fonts[1].weight, 700);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(CallsOf("DrvDisablePDEV").size(), 1u);
  // The handle died with the first delete, so a second one has to report failure.
  EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(RecordingPrinterTest, RefusedDevmodeOrUnknownPrinterGivesNoDc) {
  std::vector<BYTE> bytes(sizeof(DEVMODEW));
  auto* mode = reinterpret_cast<DEVMODEW*>(bytes.data());
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmCopies = 0;  // the printer interface refuses it
  EXPECT_EQ(plat::CreatePrinterDC(kPrinter, mode), nullptr);
  EXPECT_EQ(plat::CreatePrinterDC(u"No Such Printer", nullptr), nullptr);
  // The refusal comes with the first document event, before the renderer is enabled, so no device
  // has to be undone.
  EXPECT_TRUE(CallsOf("DrvEnablePDEV").empty());
}

// A DEVMODE whose own sizes the platform does not accept is refused before
// anything is copied or handed on: neither the printer interface nor the
// renderer sees it, at creation or at a reset.
TEST_F(RecordingPrinterTest, DevmodeSizesOutOfBoundsAreRefusedBeforeAnyCopy) {
  struct Case {
    WORD size, extra;
  };
  // The last case claims 65535 extra bytes behind a structure allocated without them; a copy of
  // the claimed length would run past the allocation.
  for (const Case c : {Case{10, 0}, Case{101, 0}, Case{sizeof(DEVMODEW), 0xFFFF}}) {
    SCOPED_TRACE(std::to_string(c.size) + "+" + std::to_string(c.extra));
    auto mode = std::make_unique<DEVMODEW>();
    mode->dmSize = c.size;
    mode->dmDriverExtra = c.extra;
    // One copy keeps the recorder's own check for zero copies from causing the refusal, so the
    // sizes are what is tested.
    mode->dmCopies = 1;
    vx::BoundExport<void (*)()>(module_, "ClearRecordedCalls")();
    // Clearing the error first proves that the code read below was set by this call.
    SetLastError(0);
    EXPECT_EQ(plat::CreatePrinterDC(kPrinter, mode.get()), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(Calls().empty());

    // A reset needs a working DC. Its creation fills the log, hence the second clearing before
    // ResetDCW.
    HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
    ASSERT_NE(dc, nullptr);
    vx::BoundExport<void (*)()>(module_, "ClearRecordedCalls")();
    EXPECT_EQ(ResetDCW(dc, mode.get()), nullptr);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(plat::DeletePrinterDC(dc));
  }
}

TEST_F(RecordingPrinterTest, AbortedDocumentLeavesNoJobAndDrawingOutsideAPageIsRefused) {
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), u"Aborted", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  // The document is open but no page is, so the line is refused before it reaches DrvLineTo.
  EXPECT_FALSE(plat::print::DrawLine(dc, {0, 0}, {10, 10}, plat::print::Pen{}));
  EXPECT_EQ(AbortDoc(dc), 1);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));
  EXPECT_EQ(CallsOf("DrvEndDoc"), std::vector<std::string>{"DrvEndDoc flags=1"});
  EXPECT_TRUE(CallsOf("DrvLineTo").empty());
  // A job may still be listed after the abort; the rule checked is that none is marked complete.
  for (auto& job : plat::spool::Jobs(kPrinter)) EXPECT_EQ(job.status & JOB_STATUS_COMPLETE, 0u) << job.status;
}

TEST_F(RecordingPrinterTest, ResetBetweenPagesHandsTheJobToANewPdev) {
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), u"Reset", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_EQ(StartPage(dc), 1);
  std::vector<BYTE> bytes(sizeof(DEVMODEW));
  auto* mode = reinterpret_cast<DEVMODEW*>(bytes.data());
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmCopies = 1;
  EXPECT_EQ(ResetDCW(dc, mode), nullptr);  // not inside a page
  ASSERT_EQ(EndPage(dc), 1);
  vx::BoundExport<void (*)()>(module_, "ClearRecordedCalls")();
  EXPECT_EQ(ResetDCW(dc, mode), dc);
  // The new device and its surface exist before DrvResetPDEV, which gets both devices; the old one
  // is taken down afterwards. Swapping these steps would leave nothing to hand over from.
  const std::vector<std::string> expected = {"Event 3",       "DrvEnablePDEV",     "DrvCompletePDEV",
                                             "DrvEnableSurface", "DrvResetPDEV",  "DrvDisableSurface",
                                             "DrvDisablePDEV", "Event 4"};
  EXPECT_EQ(Sequence(), expected);
  ASSERT_EQ(StartPage(dc), 1);
  // EndDoc is called with the page still open and has to succeed all the same.
  EXPECT_EQ(EndDoc(dc), 1);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));
  // One job in the list shows that the reset continued the document instead of starting another.
  ASSERT_EQ(plat::spool::Jobs(kPrinter).size(), 1u);
}

// The enumeration callbacks with small batches: a path of several figures
// and segment kinds, and a clip of more rectangles than one batch holds.
TEST(EngineObjects, PathAndClipEnumerationInBatches) {
  PATHOBJ* path = EngCreatePath();
  PATHOBJ_bMoveTo(path, {0, 0});
  POINTFIX line[2] = {{16, 0}, {16, 16}};
  PATHOBJ_bPolyLineTo(path, line, 2);
  POINTFIX curve[3] = {{32, 32}, {48, 32}, {64, 16}};
  PATHOBJ_bPolyBezierTo(path, curve, 3);
  PATHOBJ_bCloseFigure(path);
  PATHOBJ_bMoveTo(path, {100, 100});
  POINTFIX tail[1] = {{200, 100}};
  PATHOBJ_bPolyLineTo(path, tail, 1);
  EXPECT_EQ(path->fl, ULONG(PO_BEZIERS));
  EXPECT_EQ(path->cCurves, 4u);  // two lines, a Bézier, a line

  PATHDATA data;
  PATHOBJ_vEnumStart(path);
  // A batch holds one kind of segment. The first has the starting point and two line ends, which
  // makes three points.
  ASSERT_TRUE(PATHOBJ_bEnum(path, &data));
  EXPECT_EQ(data.flags, ULONG(PD_BEGINSUBPATH | PD_RESETSTYLE));
  EXPECT_EQ(data.count, 3u);
  ASSERT_TRUE(PATHOBJ_bEnum(path, &data));
  EXPECT_EQ(data.flags, ULONG(PD_BEZIERS | PD_ENDSUBPATH | PD_CLOSEFIGURE));
  EXPECT_EQ(data.count, 3u);
  EXPECT_EQ(data.pptfx[2].x, 64);
  // FALSE means that no batch follows, yet this one is filled in: the second figure with its two
  // points.
  EXPECT_FALSE(PATHOBJ_bEnum(path, &data));
  EXPECT_EQ(data.flags, ULONG(PD_BEGINSUBPATH | PD_RESETSTYLE | PD_ENDSUBPATH));
  EXPECT_EQ(data.count, 2u);
  RECTFX bounds;
  PATHOBJ_vGetBounds(path, &bounds);
  EXPECT_EQ(bounds.xRight, 200);
  EXPECT_EQ(bounds.yBottom, 100);
  EngDeletePath(path);

  CLIPOBJ* clip = EngCreateClip();
  // The rectangles are given out of order and the last one sticks out of the 100 by 100 surface,
  // so {-5, 40, 10, 2000} is cut to {0, 40, 10, 100}.
  std::vector<RECTL> rects = {{50, 0, 60, 10}, {0, 0, 10, 10}, {0, 20, 10, 30}, {-5, 40, 10, 2000}};
  plat::engine::SetClip(*reinterpret_cast<plat::engine::ClipImpl*>(clip), &rects, RECTL{0, 0, 100, 100});
  EXPECT_EQ(clip->iDComplexity, DC_COMPLEX);
  EXPECT_EQ(clip->rclBounds.left, 0);
  EXPECT_EQ(clip->rclBounds.bottom, 100);
  EXPECT_EQ(CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_RIGHTDOWN, 0), 4u);
  // The buffer size sets the batch: 4 bytes of count and three rectangles of 16 bytes are 52, so
  // four rectangles need two calls.
  struct {
    ULONG c;
    RECTL r[3];
  } batch;
  ASSERT_TRUE(CLIPOBJ_bEnum(clip, sizeof batch, reinterpret_cast<ULONG*>(&batch)));
  ASSERT_EQ(batch.c, 3u);
  EXPECT_EQ(batch.r[0].left, 0);
  EXPECT_EQ(batch.r[1].left, 50);
  EXPECT_EQ(batch.r[2].top, 20);
  EXPECT_FALSE(CLIPOBJ_bEnum(clip, sizeof batch, reinterpret_cast<ULONG*>(&batch)));
  ASSERT_EQ(batch.c, 1u);
  EXPECT_EQ(batch.r[0].left, 0);      // cut to the surface
  EXPECT_EQ(batch.r[0].bottom, 100);
  PATHOBJ* as_path = CLIPOBJ_ppoGetPath(clip);
  EXPECT_EQ(as_path->cCurves, 12u);   // four closed rectangles, three edges each
  // The path made from the clip is a separate object and is deleted on its own.
  EngDeletePath(as_path);
  EngDeleteClip(clip);
}

TEST(EngineObjects, SoftwareStretchTranslatesPaletteColours) {
  HBITMAP src = EngCreateBitmap(SIZEL{2, 1}, 0, BMF_8BPP, BMF_TOPDOWN, nullptr);
  HBITMAP dst = EngCreateBitmap(SIZEL{4, 2}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
  SURFOBJ* s = EngLockSurface(reinterpret_cast<HSURF>(src));
  SURFOBJ* d = EngLockSurface(reinterpret_cast<HSURF>(dst));
  static_cast<BYTE*>(s->pvScan0)[0] = 1;
  static_cast<BYTE*>(s->pvScan0)[1] = 0;
  plat::engine::XlateImpl xlate;
  plat::engine::MakeTable(xlate, {0x0000FF, 0x00FF00});
  // Doubling in both directions makes each source pixel a 2 by 2 block in the target.
  RECTL target{0, 0, 4, 2}, source{0, 0, 2, 1};
  ASSERT_TRUE(EngStretchBlt(d, s, nullptr, nullptr, &xlate.xo, nullptr, nullptr, &target, &source, nullptr,
                            COLORONCOLOR));
  // Reading the second row also proves that the image was stretched downwards.
  const BYTE* row = static_cast<const BYTE*>(d->pvScan0) + d->lDelta;
  EXPECT_EQ(row[1], 0xFF);  // x 0..1: index 1, green
  EXPECT_EQ(row[3 * 2 + 2], 0xFF);  // x 2..3: index 0, red (BGR bytes)
  EXPECT_EQ(row[3 * 2 + 1], 0x00);
  EngDeleteSurface(reinterpret_cast<HSURF>(src));
  EngDeleteSurface(reinterpret_cast<HSURF>(dst));
}

// The engine's own fill and gradient on a bitmap surface, read back pixel by pixel.
TEST(EngineObjects, SoftwareFillAndGradientPaintTheBitmap) {
  HBITMAP bitmap = EngCreateBitmap(SIZEL{20, 10}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
  SURFOBJ* s = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
  // Bytes lie blue, green, red; they are packed as 0xBBGGRR so results compare directly with brush
  // colours.
  auto pixel = [s](int x, int y) {
    const BYTE* p = static_cast<const BYTE*>(s->pvScan0) + y * s->lDelta + x * 3;
    return ULONG(p[2]) | ULONG(p[1]) << 8 | ULONG(p[0]) << 16;
  };
  PATHOBJ* path = EngCreatePath();
  PATHOBJ_bMoveTo(path, {0, 0});
  POINTFIX rest[2] = {{10 * 16, 0}, {0, 10 * 16}};  // a right triangle
  PATHOBJ_bPolyLineTo(path, rest, 2);
  PATHOBJ_bCloseFigure(path);
  BRUSHOBJ red{0x0000FF, nullptr, 0};
  ASSERT_TRUE(EngFillPath(s, path, nullptr, &red, nullptr, 0x0D0D, FP_ALTERNATEMODE));
  // The slanted edge is where x + y = 10: (1, 1) lies inside it and (8, 8) outside.
  EXPECT_EQ(pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(pixel(8, 8), 0u);  // beyond the hypotenuse
  EngDeletePath(path);

  TRIVERTEX v[2] = {{10, 0, 0, 0, 0, 0}, {20, 10, 0xFF00, 0, 0, 0}};
  GRADIENT_RECT r{0, 1};
  ASSERT_TRUE(EngGradientFill(s, nullptr, nullptr, v, 2, &r, 1, nullptr, nullptr, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(pixel(10, 5), 0u);
  // Vertex colours have 16 bits. Halfway from x 10 to 20 red is 0xFF00 / 2 = 0x7F80, of which the
  // high byte 0x7F is stored.
  EXPECT_EQ(pixel(15, 5), 0x7Fu);
  EXPECT_GT(pixel(19, 5), 0xE0u);
  EngDeleteSurface(reinterpret_cast<HSURF>(bitmap));
}

}  // namespace
