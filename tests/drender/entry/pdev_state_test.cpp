// The state a PDEV takes when its surface is enabled and gives back when it
// is disabled: image compression, the prepared graphics state, character
// attributes for N-up jobs, a fresh downloaded-font list, the clip path.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <plat/memory.h>

#include "entry/pdev_state.h"
#include "entry/renderer_entry.h"

namespace {

// Takes one PDEV through both phases of ResetPdevState for each row of settings: write the
// settings, plant leftovers of an earlier surface, enable and check, disable and check. Enabling
// derives the image and character values from the DEVMODE and sets up the font list; disabling has
// to release that list and the clip path.
TEST(PdevState, SurfacePhasesPrepareAndReleaseTheSharedState) {
  // The first five fields go into the OEMDEV; those starting with e_ are what enabling must make
  // of them.
  struct Row {
    BYTE compress, sampling, ratio, nup_on, nup;
    LONG e_compression, e_sampling, e_quality;
    float e_attribute;
  };
  // Mode 2 becomes compression 1, 3 stays 3, 4 becomes 2, and the unknown 9 becomes -1. Sampling
  // and quality count only for mode 4: {4, 1, 70} gives 1 and 70, while {3, 0, 80} leaves both at
  // 0. Sampling 0 maps to 2 and 5 to 0.
  const Row rows[] = {
      {0, 0, 80, 0, 0, 0, 0, 0, 0.0f},   {2, 0, 80, 0, 0, 1, 0, 0, 0.0f},
      {3, 0, 80, 0, 0, 3, 0, 0, 0.0f},   {4, 0, 80, 1, 2, 2, 2, 80, -1.0f},
      {4, 1, 70, 1, 8, 2, 1, 70, 0.0f},  {4, 5, 60, 0, 0, 2, 0, 60, 0.0f},
      {9, 0, 80, 0, 0, -1, 0, 0, 0.0f},
  };
  auto block = std::make_unique<PDEV>();
  PDEV* pdev = block.get();
  for (const Row& row : rows) {
    // The block is reused, so each row starts from zeros. This also wipes its pointers, which is
    // why the disable phase must have released them by then.
    std::memset(pdev, 0, sizeof *pdev);
    OEMDEV& oem = pdev->DevMode.devmode.oem;
    oem.nCompressMode = row.compress, oem.nJpegSamplingRate = row.sampling, oem.nJpegCompressRatio = row.ratio;
    oem.bNup = row.nup_on, oem.nNup = row.nup;
    oem.nResoH = 600, oem.nResoV = 1200;
    // What a previous surface left behind.
    pdev->XLState.pBrushData = static_cast<BYTE*>(GlobalAlloc(GMEM_ZEROINIT, 3));
    // The count, the block array and the size array describe the same single record and must
    // agree.
    pdev->nClipPathRecords = 1;
    pdev->ppClipPathBlocks = static_cast<void**>(GlobalAlloc(GMEM_ZEROINIT, sizeof(void*)));
    pdev->ppClipPathBlocks[0] = GlobalAlloc(GMEM_ZEROINIT, 16);
    pdev->pClipPathSizes = static_cast<DWORD*>(GlobalAlloc(GMEM_ZEROINIT, sizeof(DWORD)));

    ASSERT_TRUE(ResetPdevState(pdev, kSurfaceEnabled));
    EXPECT_EQ(pdev->nImageCompression, row.e_compression) << int(row.compress);
    EXPECT_EQ(pdev->nJpegSampling, row.e_sampling) << int(row.compress);
    EXPECT_EQ(pdev->nJpegQuality, row.e_quality) << int(row.compress);
    EXPECT_EQ(pdev->nXLResoX, 600);
    EXPECT_EQ(pdev->nXLResoY, 1200);
    EXPECT_EQ(pdev->hFormFile, INVALID_HANDLE_VALUE);
    const PdevXLState state = pdev->XLState;  // packed: read by value
    EXPECT_EQ(state.dwRop3, kPreparedRop3);
    const void* brush = state.pBrushData;
    EXPECT_EQ(brush, nullptr);
    EXPECT_EQ(state.byBrushKind, 255);
    EXPECT_EQ(state.nPatternId, 1);
    EXPECT_EQ(state.crPatternFore, 0xFFFFFFu);
    EXPECT_EQ(state.fCharScaleX, row.e_attribute) << int(row.nup);
    EXPECT_EQ(state.nCharAngle, SHORT(row.e_attribute)) << int(row.nup);
    const void* entries = state.Downloads.pEntries;
    EXPECT_NE(entries, nullptr);
    EXPECT_EQ(state.Downloads.nCurrentEntry, 0xFFFF);
    EXPECT_EQ(pdev->Clip.wPageClipState, 0xFFFF);

    ASSERT_TRUE(ResetPdevState(pdev, kSurfaceDisabled));
    const PdevXLState after = pdev->XLState;
    const void* released = after.Downloads.pEntries;
    EXPECT_EQ(released, nullptr);
    EXPECT_EQ(pdev->nClipPathRecords, 0u);
    const void* blocks = pdev->ppClipPathBlocks;
    EXPECT_EQ(blocks, nullptr);
  }
}

}  // namespace
