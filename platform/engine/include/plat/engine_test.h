// What tests see of the engine area: clip objects made from a list of
// rectangles, as the graphics host makes them for a drawing call, brush
// objects realised through a renderer's DrvRealizeBrush, and colour
// translation objects, TrueType font realisations, so that a renderer's back ends can be handed each
// kind directly.
#pragma once

#include <filesystem>
#include <vector>

#include <plat/winddi.h>

namespace plat {

// A clip object with the unique value `uniq`, released with EngDeleteClip.
// No rectangles make a trivial clip over `bounds`; one rectangle a
// rectangular clip (bounds = the rectangle); more a complex clip whose bounds
// enclose them all. The rectangles are taken as given: disjoint, in device
// pixels, right and bottom exclusive. Enumeration and CLIPOBJ_ppoGetPath
// work on it as on the host's own clips.
CLIPOBJ* CreateTestClip(const std::vector<RECTL>& rects, ULONG uniq, const RECTL& bounds = {0, 0, 0, 0});

// Colour translations of a source to the device's RGB (0x00BBGGRR).
enum class TestXlate {
  kIdentity,     // XO_TRIVIAL: values pass as they are
  kTable,        // XO_TABLE: index -> the table's entry
  kRedBlueSwap,  // 24- and 32-bit pixels of blue, green, red bytes
  kRgb555,       // 16-bit pixels, 5 bits each, red highest
};
// Released with DeleteTestXlate.
XLATEOBJ* CreateTestXlate(TestXlate kind, const std::vector<ULONG>& table = {});
void DeleteTestXlate(XLATEOBJ* xlate);

// Brush objects, released with DeleteTestBrush. A solid brush has its
// colour in iSolidColor; the others are realised through `realize` on
// `target` when the renderer first asks for them (BRUSHOBJ_pvGetRbrush): a
// hatch (HS_*) with its colours, as the host's hatch brushes are; a pattern
// with the bitmap surface and translation given, which stay the caller's.
BRUSHOBJ* CreateTestSolidBrush(ULONG colour);
BRUSHOBJ* CreateTestHatchBrush(ULONG hatch, COLORREF colour, COLORREF background, PFN_DrvRealizeBrush realize,
                               SURFOBJ* target);
BRUSHOBJ* CreateTestPatternBrush(SURFOBJ* pattern, XLATEOBJ* xlate, PFN_DrvRealizeBrush realize, SURFOBJ* target);
void DeleteTestBrush(BRUSHOBJ* brush);

// A TrueType font realised as a printer DC realises it: face `index` of
// `file` (0 for a single-face file) at `pixels` per em and `angle` degrees,
// for a device of `dpi`. Null when FreeType cannot read the face. Released
// with DeleteTestFont, which does not call the renderer's DrvDestroyFont.
FONTOBJ* CreateTestFont(const std::filesystem::path& file, LONG index, double pixels, SIZE dpi = {600, 600},
                        double angle = 0);
// A device font of the renderer as a printer DC realises it: its IFIMETRICS
// as DrvQueryFont gave it and its face number, at `pixels` per em and
// `angle` degrees. Null for metrics without an em. Released with
// DeleteTestFont.
FONTOBJ* CreateTestDeviceFont(const IFIMETRICS* ifi, ULONG face, double pixels, double angle = 0);
void DeleteTestFont(FONTOBJ* font);

// How many font faces the graphics host has opened in this process: a face
// (a font file and the face within it) is opened once and shared by every
// font realised from it, a printer DC's or a test's.
ULONG FontFacesOpened();

}  // namespace plat
