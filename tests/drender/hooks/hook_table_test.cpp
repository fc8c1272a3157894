// Every drawing hook three ways: on a surface of another driver it answers
// with exactly the engine's routine (the same result and pixels as the
// routine called directly) or FALSE, and the foreign block stays as it was;
// after the job is discarded it succeeds with nothing written; normally its
// output, read by the stream dumper, holds its operators in order.
#include <cstring>
#include <functional>

#include <vx/private_escapes.h>

#include "hooks_fixture.h"

namespace {

using Call = std::function<BOOL(SURFOBJ* target)>;

// One row serves the three tests below. They all call hook, while engine matters only for the
// foreign surface and operators only for normal output. An empty operator list means that the call
// must write nothing.
struct HookRow {
  const char* name;
  Call hook;
  Call engine;  // the routine a foreign PDEV gets; empty: FALSE
  std::vector<std::string> operators;
  bool device_target = false;  // the hook draws only onto a device surface
};

// The rows hold pointers to objects of the fixture, such as line_ and the masks, so they must not
// be used after the test that built them.
class HookTableTest : public HooksFixture {
 protected:
  std::vector<HookRow> Rows() {
    Bitmap& source = Source();
    Bitmap* mask = new Bitmap(BMF_1BPP, 12, 5, true);
    // masks_ takes ownership at once, because the lambdas keep just the bare surface pointer and
    // are called after Rows has returned.
    masks_.emplace_back(mask);
    // Odd columns of the mask are 1 and even ones 0, so a masked call uses both halves of its
    // ROP4.
    mask->Fill([](LONG x, LONG) { return ULONG(x % 2); }, 1);
    SURFOBJ* src = source.get();
    SURFOBJ* msk = mask->get();
    BRUSHOBJ* red = Solid(0x0000FF);
    BRUSHOBJ* hatch = Hatch(HS_CROSS);
    // Two rectangles make the clip complex: DrvPaint's row expects a Rectangle for each, and
    // DrvFillPath's row expects the clip to be set from a path.
    CLIPOBJ* two = Clip({{10, 10, 60, 40}, {10, 50, 90, 80}}, 31);
    XLATEOBJ* xlate = Identity();
    PATHOBJ* path = Triangle();
    LINEATTRS* line = &line_;
    // Static because the lambdas pass addresses of these. Locals would be captured as const
    // copies, whose addresses do not fit the non-const parameters, while statics are not captured
    // and outlive the call.
    static TRIVERTEX vertices[3] = {{20, 20, 0xFF00, 0, 0, 0}, {120, 30, 0, 0xFF00, 0, 0}, {60, 110, 0, 0, 0xFF00, 0}};
    static GRADIENT_TRIANGLE triangle{0, 1, 2};
    // The bounding box of the three vertices: x runs from 20 to 120 and y from 20 to 110.
    static RECTL extents{20, 20, 120, 110};
    static POINTL dither{0, 0};
    // stretched is 48 by 20 pixels and from is 12 by 5, so the stretching rows enlarge four times
    // each way.
    static RECTL box{40, 40, 64, 50}, stretched{40, 40, 88, 60}, from{0, 0, 12, 5};
    static POINTL at{0, 0};
    return {
        {"DrvLineTo", [=](SURFOBJ* t) { return DrvLineTo(t, nullptr, red, 10, 10, 200, 90, nullptr, R2_COPYPEN); },
         {}, {"SetBrushSource", "SetROP", "SetPenSource", "NewPath", "SetCursor", "LinePath", "PaintPath"}},
        {"DrvStrokePath",
         [=](SURFOBJ* t) { return DrvStrokePath(t, path, nullptr, nullptr, red, nullptr, line, R2_COPYPEN); }, {},
         {"SetBrushSource", "SetPenSource", "SetPenWidth", "NewPath", "SetCursor", "CloseSubPath", "PaintPath"}},
        {"DrvFillPath",
         [=](SURFOBJ* t) { return DrvFillPath(t, path, two, hatch, nullptr, R2_COPYPEN, FP_ALTERNATEMODE); }, {},
         {"SetClipReplace", "BeginRastPattern", "SetBrushSource", "SetPenSource", "SetFillMode", "NewPath",
          "PaintPath"}},
        {"DrvStrokeAndFillPath",
         [=](SURFOBJ* t) {
           return DrvStrokeAndFillPath(t, path, nullptr, nullptr, red, line, hatch, nullptr, R2_COPYPEN,
                                       FP_WINDINGMODE);
         },
         [=](SURFOBJ* t) {
           return EngStrokeAndFillPath(t, path, nullptr, nullptr, red, line, hatch, nullptr, R2_COPYPEN,
                                       FP_WINDINGMODE);
         },
         {"SetBrushSource", "SetPenSource", "NewPath", "PaintPath"}},
        {"DrvPaint", [=](SURFOBJ* t) { return DrvPaint(t, two, red, nullptr, R2_COPYPEN); }, {},
         {"SetBrushSource", "Rectangle", "Rectangle"}},
        {"DrvBitBlt",
         [=](SURFOBJ* t) {
           // 0x88 is SRCAND, which combines the source with what is already on the page, so a
           // SetROP is expected ahead of the image.
           return DrvBitBlt(t, src, nullptr, nullptr, xlate, &box, &at, nullptr, red, nullptr, 0x8888);
         },
         [=](SURFOBJ* t) {
           return EngBitBlt(t, src, nullptr, nullptr, xlate, &box, &at, nullptr, red, nullptr, 0x8888);
         },
         {"SetROP", "BeginImage", "ReadImage", "EndImage"}},
        {"DrvCopyBits", [=](SURFOBJ* t) { return DrvCopyBits(t, src, nullptr, xlate, &box, &at); },
         [=](SURFOBJ* t) { return EngCopyBits(t, src, nullptr, xlate, &box, &at); },
         {"BeginImage", "ReadImage", "EndImage"}, true},
        {"DrvStretchBlt",
         [=](SURFOBJ* t) {
           return DrvStretchBlt(t, src, nullptr, nullptr, xlate, nullptr, nullptr, &stretched, &from, nullptr,
                                COLORONCOLOR);
         },
         [=](SURFOBJ* t) {
           return EngStretchBlt(t, src, nullptr, nullptr, xlate, nullptr, nullptr, &stretched, &from, nullptr,
                                COLORONCOLOR);
         },
         {"BeginImage", "ReadImage", "EndImage"}},
        {"DrvStretchBltROP",
         [=](SURFOBJ* t) {
           return DrvStretchBltROP(t, src, nullptr, nullptr, xlate, nullptr, nullptr, &stretched, &from, nullptr,
                                   COLORONCOLOR, red, 0x6666);
         },
         [=](SURFOBJ* t) {
           return EngStretchBltROP(t, src, nullptr, nullptr, xlate, nullptr, nullptr, &stretched, &from, nullptr,
                                   COLORONCOLOR, red, 0x6666);
         },
         {"SetBrushSource", "SetROP", "BeginImage", "EndImage"}},
        {"DrvStretchBltROP with a mask",
         [=](SURFOBJ* t) {
           // The low byte of a ROP4 applies where the mask is 1 and the high byte where it is 0.
           // With 0xCCAA the odd mask columns leave the destination alone (0xAA) and the even ones
           // copy the source (0xCC).
           return DrvStretchBltROP(t, src, msk, nullptr, xlate, nullptr, nullptr, &stretched, &from, &at,
                                   COLORONCOLOR, red, 0xCCAA);
         },
         [=](SURFOBJ* t) {
           return EngStretchBltROP(t, src, msk, nullptr, xlate, nullptr, nullptr, &stretched, &from, &at,
                                   COLORONCOLOR, red, 0xCCAA);
         },
         {"BeginImage", "ReadImage", "EndImage"}},
        {"DrvGradientFill",
         [=](SURFOBJ* t) {
           return DrvGradientFill(t, nullptr, nullptr, vertices, 3, &triangle, 1, &extents, &dither,
                                  GRADIENT_FILL_TRIANGLE);
         },
         [=](SURFOBJ* t) {
           return EngGradientFill(t, nullptr, nullptr, vertices, 3, &triangle, 1, &extents, &dither,
                                  GRADIENT_FILL_TRIANGLE);
         },
         {"NewPath", "SetCursor", "LinePath", "CloseSubPath", "SetClipReplace", "BeginImage", "EndImage"}},
        {"DrvTextOut",
         [=](SURFOBJ* t) {
           // There is no string, font or rectangle here, so the hook has nothing to draw but must
           // still report success on its own surface.
           return DrvTextOut(t, nullptr, nullptr, nullptr, nullptr, nullptr, red, nullptr, nullptr, R2_COPYPEN);
         },
         [=](SURFOBJ* t) {
           return EngTextOut(t, nullptr, nullptr, nullptr, nullptr, nullptr, red, nullptr, nullptr, R2_COPYPEN);
         },
         {}},
    };
  }

  std::vector<std::unique_ptr<Bitmap>> masks_;
};

// A white 24-bit bitmap standing for another driver's surface.
std::unique_ptr<Bitmap> ForeignSurface(void* block) {
  auto bitmap = std::make_unique<Bitmap>(BMF_24BPP, 200, 160, true);
  bitmap->Fill([](LONG, LONG) { return 0xFFFFFFu; }, 24);
  // The hook finds the caller's block through this handle, and the bytes behind it are what must
  // tell it that the surface is not its own.
  bitmap->get()->dhpdev = static_cast<DHPDEV>(block);
  return bitmap;
}

// Copies the whole pixel buffer from pvBits instead of walking scanlines from pvScan0, so the
// result does not depend on which way the rows run.
std::vector<BYTE> PixelsOf(const Bitmap& b) {
  const SURFOBJ* s = b.get();
  const BYTE* first = static_cast<const BYTE*>(s->pvBits);
  return std::vector<BYTE>(first, first + s->cjBits);
}

TEST_F(HookTableTest, ForeignSurfacesGetTheEngineRoutineOrFalseAndAreNeverWritten) {
  // Another driver's block: the renderer's size, its signatures not there.
  std::vector<BYTE> block(sizeof(PDEV), 0x5A);
  const std::vector<BYTE> before = block;
  for (const HookRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    // New surfaces for every row, so that one hook's drawing cannot hide or add to the next one's.
    // The engine draws on the twin, the hook on the foreign surface.
    auto foreign = ForeignSurface(block.data());
    auto twin = ForeignSurface(block.data());
    // Both surfaces change type together, or the engine's routine would be compared on unlike
    // targets.
    if (row.device_target) foreign->get()->iType = twin->get()->iType = STYPE_DEVICE;
    const BOOL result = row.hook(foreign->get());
    if (row.engine) {
      // The results need only be equal: where the engine's routine fails, the hook has to fail
      // too.
      EXPECT_EQ(result, row.engine(twin->get()));
    } else {
      // Nothing draws on the twin in this case, so the pixel comparison below shows that the
      // foreign surface stayed white.
      EXPECT_FALSE(result);
    }
    EXPECT_EQ(PixelsOf(*foreign), PixelsOf(*twin));
    EXPECT_EQ(block, before);
    // The call must not end up in the output of the test's own PDEV either.
    EXPECT_TRUE(pdev_.Take().empty());
  }
}

TEST_F(HookTableTest, AfterTheJobIsDiscardedEveryHookSucceedsAndWritesNothing) {
  pdev_->dwDiscardJob = 1;
  for (const HookRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    // Cleared for every row, so that each hook has to set the flag itself even though it writes
    // nothing.
    pdev_->bDrawingStarted = FALSE;
    EXPECT_TRUE(row.hook(&target_));
    EXPECT_TRUE(pdev_->bDrawingStarted);
    EXPECT_TRUE(pdev_.Take().empty());
  }
}

TEST_F(HookTableTest, NormalCallsWriteTheirOperatorsInOrder) {
  for (const HookRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    // The rows share brushes and clips, and state already in force is not written again. Without a
    // fresh start the red brush of one row could keep SetBrushSource out of a later one.
    FreshState();
    pdev_->bDrawingStarted = FALSE;
    EXPECT_TRUE(row.hook(&target_));
    EXPECT_TRUE(pdev_->bDrawingStarted);
    const std::vector<std::string> written = Operators();
    EXPECT_TRUE(InOrder(written, row.operators)) << ::testing::PrintToString(written);
    // An empty list gives InOrder nothing to look for, so stray output has to be ruled out
    // separately.
    if (row.operators.empty()) {
      EXPECT_TRUE(written.empty());
    }
  }
}

}  // namespace
