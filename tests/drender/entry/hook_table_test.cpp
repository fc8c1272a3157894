// The renderer module as the graphics host loads it: attach needs the model,
// QueryFunctionTblPtr hands out the hook table, and every hook that takes a
// PDEV or a surface refuses one that is not the renderer's.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <vector>

#include <plat/kernel.h>
#include <plat/winddi.h>
#include <plat/wingdi.h>
#include <vx/bound_export.h>
#include <vx/pdev.h>

#include "../../platform/store/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Copies the built renderer and its two data files into a folder under the test's root, loads that
// copy and reaches its hooks through the one exported query function. Load() stores the handle in
// module_, and TearDown() gives it back. The tests build on each other's subject: first whether
// the module attaches, then what the hook table holds and how its size is checked, then the hooks
// themselves, called through the table with a PDEV that is wrong in one field.
class HookTableTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    folder_ = root_ / "driver";
    fs::create_directories(folder_);
    // The files are copied rather than used in place, so a test can delete one, as the first test
    // does, without touching the build's output.
    for (const char* file : {"VORMEX_X.DLL", "VORMEX_D.VPD", "VORMEX_M.VPD"})
      fs::copy_file(fs::path(VX_DIST_DIR) / file, folder_ / file);
  }
  void TearDown() override {
    // module_ is still null when a test never loaded the module or the load failed. The module is
    // released before the base class ends the root that its file lies in.
    if (module_ != nullptr) FreeLibrary(module_);
    TempRootTest::TearDown();
  }
  // The handle goes into module_ even when it is null, so the caller can test the result while
  // TearDown() still knows what to free. Call it once per test: a second call would overwrite the
  // handle, and one load would never be released.
  HMODULE Load() { return module_ = LoadLibraryW(plat::PlatformPath(folder_ / "VORMEX_X.DLL").c_str()); }

  fs::path folder_;
  HMODULE module_ = nullptr;
};

TEST_F(HookTableTest, TheModuleRefusesToLoadWithoutItsModel) {
  // The file has to go after SetUp() has copied it and before Load(), because attach is the moment
  // the model is needed.
  fs::remove(folder_ / "VORMEX_D.VPD");
  EXPECT_EQ(Load(), nullptr);
}

TEST_F(HookTableTest, TheTableHasThirtyTwoHooksInTheirOrder) {
  ASSERT_NE(Load(), nullptr);
  auto query = vx::BoundExport<PFN_QueryFunctionTblPtr>(module_, "QueryFunctionTblPtr");
  ASSERT_NE(query, nullptr);
  // A null table with size 0 asks only for the number of entries, so a caller can size its buffer
  // first.
  EXPECT_EQ(query(nullptr, 0), 32u);
  std::vector<DRVFN> table(32);
  // Clearing the last error first proves that the code read below comes from this call.
  SetLastError(0);
  // One entry too few is refused outright: the answer is 0, not a table cut off after 31 hooks.
  EXPECT_EQ(query(table.data(), 31), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_DRIVER_LEVEL));
  EXPECT_EQ(table[0].pfn, nullptr);  // nothing copied
  ASSERT_EQ(query(table.data(), 32), 32u);
  // Hook indexes by table position. The comparison goes row by row, so swapping two entries fails
  // here even though a lookup by index would still find both.
  const ULONG order[32] = {8,  0,  7,  1,  2,  3,  4,  18, 20, 19, 68, 69, 23, 37, 12, 17,
                           15, 16, 31, 14, 35, 33, 32, 34, 57, 58, 26, 27, 28, 43, 49, 24};
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(table[i].iFunc, order[i]) << i;
    EXPECT_NE(table[i].pfn, nullptr) << i;
  }
}

// Calls every hook that takes a PDEV or a surface with a block whose second
// signature is damaged.
TEST_F(HookTableTest, AForeignPdevIsRefusedByEveryHook) {
  ASSERT_NE(Load(), nullptr);
  auto query = vx::BoundExport<PFN_QueryFunctionTblPtr>(module_, "QueryFunctionTblPtr");
  std::vector<DRVFN> table(32);
  ASSERT_EQ(query(table.data(), 32), 32u);
  // Looks a hook up by its index instead of its position, so this test does not depend on the
  // table's order. An index the table lacks gives null.
  auto hook = [&](ULONG index) {
    for (const DRVFN& e : table)
      if (e.iFunc == index) return e.pfn;
    return PFN(nullptr);
  };
  // The block has the full size of a PDEV and starts as zeros, so a hook that reads past the
  // signatures stays inside it, and a value written to a checked field shows up at the end.
  std::vector<BYTE> block(sizeof(PDEV), 0);
  auto* pdev = reinterpret_cast<PDEV*>(block.data());
  pdev->wSignature = PDEV_SIGNATURE;
  pdev->lSize = PDEV_SIZE;
  // Flipping the lowest bit makes this the one wrong mark: the first signature and the size hold
  // their expected values, so a hook that checked only those two would accept the block.
  pdev->wSignature2 = PDEV_SIGNATURE ^ 1;
  const auto dh = reinterpret_cast<DHPDEV>(pdev);
  // Surface hooks get no PDEV argument. They have to find the same damaged block through dhpdev.
  SURFOBJ surface{};
  surface.dhpdev = dh;
  surface.iType = STYPE_DEVICE;  // the renderer's surfaces are device surfaces

  // One row per hook. The lambda hides the hook's own signature and turns its result into a
  // LONG_PTR. Hooks that return nothing yield a fixed 0, so for them the last error is the real
  // evidence.
  struct Case {
    const char* name;
    std::function<LONG_PTR()> call;
    // The GDI_ERROR rows cast to LONG first: 0xFFFFFFFF becomes -1 and widens to -1, which matches
    // a hook's LONG result widened the same way. Without the cast the row would hold 4294967295.
    LONG_PTR result;
    DWORD error;  // 0: no error is set
  };
  // Refusal takes three forms here. Hooks for the device, document, escape, brush and fonts set
  // ERROR_INVALID_PARAMETER; stroke, fill, line and paint return FALSE and leave the last error
  // alone; the two blit hooks succeed. Many other arguments are null, so a refusing hook has to
  // check the PDEV before it reads them. The lambdas hold dh and surface by reference, so both
  // must outlive the table.
  const Case cases[] = {
      {"DrvCompletePDEV", [&] { reinterpret_cast<PFN_DrvCompletePDEV>(hook(INDEX_DrvCompletePDEV))(dh, nullptr); return LONG_PTR(0); }, 0, ERROR_INVALID_PARAMETER},
      {"DrvDisablePDEV", [&] { reinterpret_cast<PFN_DrvDisablePDEV>(hook(INDEX_DrvDisablePDEV))(dh); return LONG_PTR(0); }, 0, ERROR_INVALID_PARAMETER},
      {"DrvResetPDEV", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvResetPDEV>(hook(INDEX_DrvResetPDEV))(dh, dh)); }, FALSE, ERROR_INVALID_PARAMETER},
      {"DrvEnableSurface", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvEnableSurface>(hook(INDEX_DrvEnableSurface))(dh)); }, 0, ERROR_INVALID_PARAMETER},
      {"DrvDisableSurface", [&] { reinterpret_cast<PFN_DrvDisableSurface>(hook(INDEX_DrvDisableSurface))(dh); return LONG_PTR(0); }, 0, ERROR_INVALID_PARAMETER},
      {"DrvStartDoc", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvStartDoc>(hook(INDEX_DrvStartDoc))(&surface, nullptr, 1)); }, FALSE, ERROR_INVALID_PARAMETER},
      {"DrvStartPage", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvStartPage>(hook(INDEX_DrvStartPage))(&surface)); }, FALSE, ERROR_INVALID_PARAMETER},
      {"DrvSendPage", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvSendPage>(hook(INDEX_DrvSendPage))(&surface)); }, FALSE, ERROR_INVALID_PARAMETER},
      {"DrvEndDoc", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvEndDoc>(hook(INDEX_DrvEndDoc))(&surface, 0)); }, FALSE, ERROR_INVALID_PARAMETER},
      {"DrvStartBanding", [&] { POINTL o{}; return LONG_PTR(reinterpret_cast<BOOL (*)(SURFOBJ*, POINTL*)>(hook(INDEX_DrvStartBanding))(&surface, &o)); }, FALSE, ERROR_INVALID_PARAMETER},
      {"DrvNextBand", [&] { POINTL o{}; return LONG_PTR(reinterpret_cast<BOOL (*)(SURFOBJ*, POINTL*)>(hook(INDEX_DrvNextBand))(&surface, &o)); }, FALSE, ERROR_INVALID_PARAMETER},
      {"DrvEscape", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvEscape>(hook(INDEX_DrvEscape))(&surface, 0x40001, 0, nullptr, 0, nullptr)); }, 0, ERROR_INVALID_PARAMETER},
      {"DrvRealizeBrush", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvRealizeBrush>(hook(INDEX_DrvRealizeBrush))(nullptr, &surface, nullptr, nullptr, nullptr, 0)); }, FALSE, ERROR_INVALID_PARAMETER},
      {"DrvStrokePath", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvStrokePath>(hook(INDEX_DrvStrokePath))(&surface, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0)); }, FALSE, 0},
      {"DrvFillPath", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvFillPath>(hook(INDEX_DrvFillPath))(&surface, nullptr, nullptr, nullptr, nullptr, 0, 0)); }, FALSE, 0},
      {"DrvLineTo", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvLineTo>(hook(INDEX_DrvLineTo))(&surface, nullptr, nullptr, 0, 0, 1, 1, nullptr, 0)); }, FALSE, 0},
      {"DrvPaint", [&] { return LONG_PTR(reinterpret_cast<BOOL (*)(SURFOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX)>(hook(INDEX_DrvPaint))(&surface, nullptr, nullptr, nullptr, 0)); }, FALSE, 0},
      // Hooks whose foreign surfaces go to the platform's routine: a surface
      // without pixels is done at once.
      {"DrvBitBlt", [&] { RECTL r{0, 0, 4, 4}; return LONG_PTR(reinterpret_cast<PFN_DrvBitBlt>(hook(INDEX_DrvBitBlt))(&surface, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, nullptr, nullptr, 0xF0F0)); }, TRUE, 0},
      {"DrvCopyBits", [&] { RECTL r{0, 0, 4, 4}; return LONG_PTR(reinterpret_cast<PFN_DrvCopyBits>(hook(INDEX_DrvCopyBits))(&surface, &surface, nullptr, nullptr, &r, nullptr)); }, TRUE, 0},
      {"DrvGetGlyphMode", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvGetGlyphMode>(hook(INDEX_DrvGetGlyphMode))(dh, nullptr)); }, FO_HGLYPHS, ERROR_INVALID_PARAMETER},
      {"DrvQueryFont", [&] { ULONG_PTR id = 7; return LONG_PTR(reinterpret_cast<PFN_DrvQueryFont>(hook(INDEX_DrvQueryFont))(dh, 0, 1, &id)); }, 0, ERROR_INVALID_PARAMETER},
      {"DrvQueryFontTree", [&] { ULONG_PTR id = 7; return LONG_PTR(reinterpret_cast<PFN_DrvQueryFontTree>(hook(INDEX_DrvQueryFontTree))(dh, 0, 1, 3, &id)); }, 0, ERROR_INVALID_PARAMETER},
      {"DrvQueryFontData", [&] { return LONG_PTR(reinterpret_cast<PFN_DrvQueryFontData>(hook(INDEX_DrvQueryFontData))(dh, nullptr, 0, 0, nullptr, nullptr, 0)); }, LONG(GDI_ERROR), ERROR_INVALID_PARAMETER},
      {"DrvQueryTrueTypeOutline", [&] { return LONG_PTR(reinterpret_cast<LONG (*)(DHPDEV, FONTOBJ*, HGLYPH, BOOL, GLYPHDATA*, ULONG, PVOID)>(hook(INDEX_DrvQueryTrueTypeOutline))(dh, nullptr, 0, FALSE, nullptr, 0, nullptr)); }, LONG(GDI_ERROR), ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    // Reset for each row: otherwise the code left by one hook would fail the next row that expects
    // 0.
    SetLastError(0);
    EXPECT_EQ(c.call(), c.result) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  // Nothing was written into the foreign block.
  EXPECT_EQ(pdev->bDrawingStarted, 0);
  EXPECT_EQ(pdev->hEngineDevice, nullptr);
}

}  // namespace
