// The graphics host's side of the driver interface: the records a renderer
// module reads and fills (DRVFN, GDIINFO, DEVINFO, SURFOBJ, PATHOBJ, CLIPOBJ,
// BRUSHOBJ, XLATEOBJ, XFORMOBJ, LINEATTRS, FONTOBJ, STROBJ and their parts),
// the hook indices and signatures of the Drv* functions it exports through
// QueryFunctionTblPtr, and the Eng* and *OBJ_* callbacks the host serves.
// Layouts are those of a 64-bit build; the static_asserts hold them.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <plat/wingdi.h>

#ifndef ERROR_BAD_DRIVER_LEVEL
// The guard keeps a definition that an earlier header already made; 119 is the Win32 value of this
// code.
#define ERROR_BAD_DRIVER_LEVEL 119L
#endif

// The DH handles hold the renderer's own values: it returns a DHPDEV from DrvEnablePDEV and gets
// it back in later hooks. HSURF and HDEV name objects of the host, so the two kinds must not be
// swapped although they look alike.
VX_DECLARE_HANDLE(HSURF);
VX_DECLARE_HANDLE(DHSURF);
VX_DECLARE_HANDLE(DHPDEV);
VX_DECLARE_HANDLE(HDEV);
VX_DECLARE_HANDLE(HDRVOBJ);

using FLONG = ULONG;
using FIX = LONG;      // 28.4 fixed point
using MIX = ULONG;
using ROP4 = ULONG;
using HGLYPH = ULONG;
using FLOATL = FLOAT;
using FWORD = SHORT;
using PFN = void (*)();

// Each unit is a sixteenth of a pixel: pixel 10.5 is stored as 168, and 168 >> 4 gives 10 back.
// Whole pixels therefore reach only about 134 million either way before a FIX overflows.
struct POINTFIX {
  FIX x, y;
};
struct RECTFX {
  FIX xLeft, yTop, xRight, yBottom;
};
// 28.36 fixed point, finer than FIX for summing advances over a long string; the upper 32 bits of
// a value are the same number in 28.4.
struct POINTQF {
  LONGLONG x, y;
};
// Nothing in the union tells which member is set; in LINEATTRS the LA_GEOMETRIC flag decides.
// Reading the wrong one gives no error, only nonsense: the float 1.0 read through l is 1065353216.
union FLOAT_LONG {
  FLOATL e;
  LONG l;
};
static_assert(sizeof(POINTFIX) == 8 && sizeof(RECTFX) == 16 && sizeof(FLOAT_LONG) == 4);

// ---- hook table -------------------------------------------------------------
struct DRVFN {
  // One of the INDEX_ values. The table is a list of pairs, not an array by index, so an entry's
  // place in it says nothing about which hook it holds.
  ULONG iFunc;
  // Stored without its real signature; it has to be cast to the PFN_Drv type that belongs to iFunc
  // before the call.
  PFN pfn;
};
static_assert(sizeof(DRVFN) == 16 && offsetof(DRVFN, pfn) == 8);

// The numbers are the binary contract with renderer modules and have gaps, such as 5, 6 and 9 to
// 11. They must not be renumbered to close them.
#define INDEX_DrvEnablePDEV 0
#define INDEX_DrvCompletePDEV 1
#define INDEX_DrvDisablePDEV 2
#define INDEX_DrvEnableSurface 3
#define INDEX_DrvDisableSurface 4
#define INDEX_DrvResetPDEV 7
#define INDEX_DrvDisableDriver 8
#define INDEX_DrvRealizeBrush 12
#define INDEX_DrvStrokePath 14
#define INDEX_DrvFillPath 15
#define INDEX_DrvStrokeAndFillPath 16
#define INDEX_DrvPaint 17
#define INDEX_DrvBitBlt 18
#define INDEX_DrvCopyBits 19
#define INDEX_DrvStretchBlt 20
#define INDEX_DrvTextOut 23
#define INDEX_DrvEscape 24
#define INDEX_DrvQueryFont 26
#define INDEX_DrvQueryFontTree 27
#define INDEX_DrvQueryFontData 28
#define INDEX_DrvLineTo 31
#define INDEX_DrvSendPage 32
#define INDEX_DrvStartPage 33
#define INDEX_DrvEndDoc 34
#define INDEX_DrvStartDoc 35
#define INDEX_DrvGetGlyphMode 37
#define INDEX_DrvDestroyFont 43
#define INDEX_DrvQueryTrueTypeOutline 49
#define INDEX_DrvStartBanding 57
#define INDEX_DrvNextBand 58
#define INDEX_DrvGradientFill 68
#define INDEX_DrvStretchBltROP 69
// An array of this size takes indices 0 to 89. An iFunc comes from the module, so it needs a range
// check before it is used as a subscript.
#define INDEX_LAST 90

// ---- device description ------------------------------------------------------
struct CIECHROMA {
  LONG x, y, Y;
};
struct COLORINFO {
  CIECHROMA Red, Green, Blue, Cyan, Magenta, Yellow, AlignmentWhite;
  LONG RedGamma, GreenGamma, BlueGamma;
  LONG MagentaInCyanDye, YellowInCyanDye, CyanInMagentaDye, YellowInMagentaDye, CyanInYellowDye,
      MagentaInYellowDye;
};
static_assert(sizeof(COLORINFO) == 120);

struct GDIINFO {
  // ulHorzSize and ulVertSize are millimetres, or micrometres when negative: a width of 210 mm may
  // arrive as -210000. They are declared unsigned, so they must be cast to LONG before the sign is
  // tested.
  ULONG ulVersion, ulTechnology, ulHorzSize, ulVertSize, ulHorzRes, ulVertRes, cBitsPixel, cPlanes,
      ulNumColors, flRaster, ulLogPixelsX, ulLogPixelsY, flTextCaps, ulDACRed, ulDACGreen, ulDACBlue,
      ulAspectX, ulAspectY, ulAspectXY;
  // Cosmetic dashes advance by xStyleStep / denStyleStep style units per pixel on mostly
  // horizontal lines, and by yStyleStep / denStyleStep on mostly vertical ones. With 1 and 3, one
  // style unit covers three pixels.
  LONG xStyleStep, yStyleStep, denStyleStep;
  // The printable area's offset from the corner of the physical sheet, in device pixels;
  // szlPhysSize is the whole sheet in the same unit.
  POINTL ptlPhysOffset;
  SIZEL szlPhysSize;
  ULONG ulNumPalReg;
  COLORINFO ciDevice;
  ULONG ulDevicePelsDPI, ulPrimaryOrder, ulHTPatternSize, ulHTOutputFormat, flHTFlags, ulVRefresh,
      ulBltAlignment, ulPanningHorzRes, ulPanningVertRes, xPanningAlignment, yPanningAlignment, cxHTPat,
      cyHTPat;
  LPBYTE pHTPatA, pHTPatB, pHTPatC;
  ULONG flShadeBlend, ulPhysicalPixelCharacteristics, ulPhysicalPixelGamma;
  // Gives a name to the last four bytes: the fields before it end at 316, and the pointers' 8-byte
  // alignment rounds the record up to 320 in any case.
  ULONG reserved;
};
// ciDevice follows 27 four-byte values (27 * 4 = 108), its 120 bytes lead to 228, and 13 more
// ULONGs lead to the pointers at 280. A field added or dropped shifts everything after it for the
// renderer, which fills this record by offset.
static_assert(sizeof(GDIINFO) == 320 && offsetof(GDIINFO, ciDevice) == 108 &&
              offsetof(GDIINFO, ulDevicePelsDPI) == 228 && offsetof(GDIINFO, pHTPatA) == 280);

struct DEVINFO {
  FLONG flGraphicsCaps;
  LOGFONTW lfDefaultFont, lfAnsiVarFont, lfAnsiFixFont;
  ULONG cFonts, iDitherFormat;
  USHORT cxDither, cyDither;
  // The renderer makes this palette with EngCreatePalette and has to delete it with
  // EngDeletePalette when its PDEV goes.
  HPALETTE hpalDefault;
  FLONG flGraphicsCaps2;
};
// cFonts at 280 is the flags' 4 bytes plus three LOGFONTW of 92. The dither fields end at 292, and
// four bytes of padding bring the palette handle to its 8-byte boundary at 296.
static_assert(sizeof(DEVINFO) == 312 && offsetof(DEVINFO, cFonts) == 280 && offsetof(DEVINFO, hpalDefault) == 296);

#define GCAPS_BEZIERS 0x00000001
#define GCAPS_ALTERNATEFILL 0x00000004
#define GCAPS_WINDINGFILL 0x00000008
#define GCAPS_HALFTONE 0x00000010
#define GCAPS_OPAQUERECT 0x00000100
#define GCAPS_DONTJOURNAL 0x00002000
// The hatch argument of DrvRealizeBrush names one of the six standard hatches only when it is
// below this value, that is 0 to 5.
#define HS_DDI_MAX 6

// ---- surfaces ---------------------------------------------------------------
struct SURFOBJ {
  DHSURF dhsurf;
  HSURF hsurf;
  DHPDEV dhpdev;
  HDEV hdev;
  SIZEL sizlBitmap;
  ULONG cjBits;
  PVOID pvBits;
  PVOID pvScan0;
  // Bytes from one row to the next lower one, negative for a bottom-up bitmap; row y starts at
  // pvScan0 + y * lDelta. Ten 24-bit pixels need 30 bytes, padded to 32: with four bottom-up rows
  // pvScan0 is pvBits + 96 and lDelta is -32, so row 3 is at pvBits.
  LONG lDelta;
  // Changes when the surface's contents change, so a renderer may use it with hsurf as a cache
  // key; 0 means the surface is not to be cached.
  ULONG iUniq;
  ULONG iBitmapFormat;
  USHORT iType;
  USHORT fjBitmap;
};
static_assert(sizeof(SURFOBJ) == 80 && offsetof(SURFOBJ, sizlBitmap) == 32 && offsetof(SURFOBJ, pvBits) == 48 &&
              offsetof(SURFOBJ, lDelta) == 64 && offsetof(SURFOBJ, iType) == 76);

#define STYPE_BITMAP 0
#define STYPE_DEVICE 1
#define STYPE_DEVBITMAP 3
// These are codes, not depths: 24 bits per pixel is 5. A row size must be worked out from the
// depth the code stands for.
#define BMF_1BPP 1
#define BMF_4BPP 2
#define BMF_8BPP 3
#define BMF_16BPP 4
#define BMF_24BPP 5
#define BMF_32BPP 6
#define BMF_TOPDOWN 0x0001
#define BMF_NOZEROINIT 0x0002
// The flags for EngAssociateSurface: a drawing call reaches the renderer only when its bit is set
// for the surface, even if the hook is in the table. The bits don't follow the hook indices:
// BitBlt is bit 0 here but index 18.
#define HOOK_BITBLT 0x00000001
#define HOOK_STRETCHBLT 0x00000002
#define HOOK_TEXTOUT 0x00000008
#define HOOK_STROKEPATH 0x00000020
#define HOOK_FILLPATH 0x00000040
#define HOOK_STROKEANDFILLPATH 0x00000080
#define HOOK_COPYBITS 0x00000400
#define HOOK_LINETO 0x00002000
#define HOOK_GRADIENTFILL 0x00010000
#define HOOK_STRETCHBLTROP 0x00020000

// ---- paths ------------------------------------------------------------------
struct PATHOBJ {
  // Holds no points. They come only from PATHOBJ_bEnum with the original pointer, so a copy of
  // these 8 bytes can't stand in for the path.
  FLONG fl;
  ULONG cCurves;
};
// One run of a path's points. With PD_BEGINSUBPATH the first point is the start; the rest are line
// ends, or groups of three with PD_BEZIERS. Four points with both flags are a start and one curve;
// three with PD_BEZIERS alone are a curve from the last point of the previous run.
struct PATHDATA {
  FLONG flags;
  ULONG count;
  POINTFIX* pptfx;
};
static_assert(sizeof(PATHOBJ) == 8 && sizeof(PATHDATA) == 16 && offsetof(PATHDATA, pptfx) == 8);
#define PO_BEZIERS 0x0001
#define PO_ELLIPSE 0x0002
#define PO_ALL_INTEGERS 0x0004
#define PD_BEGINSUBPATH 0x0001
#define PD_ENDSUBPATH 0x0002
#define PD_RESETSTYLE 0x0004
// The closing line back to the start of the subpath isn't among the points; the reader has to add
// it.
#define PD_CLOSEFIGURE 0x0008
#define PD_BEZIERS 0x0010
#define FP_ALTERNATEMODE 1
#define FP_WINDINGMODE 2

// With LA_GEOMETRIC the width and the style lengths are floats in world units and need the
// XFORMOBJ passed beside the record. Without it they are integers: a width in pixels and lengths
// in style units. A cstyle of 0 with a null pstyle is a solid line.
struct LINEATTRS {
  FLONG fl;
  ULONG iJoin;
  ULONG iEndCap;
  FLOAT_LONG elWidth;
  FLOATL eMiterLimit;
  ULONG cstyle;
  FLOAT_LONG* pstyle;
  FLOAT_LONG elStyleState;
};
static_assert(sizeof(LINEATTRS) == 40 && offsetof(LINEATTRS, pstyle) == 24);
#define LA_GEOMETRIC 0x00000001
#define LA_ALTERNATE 0x00000002
// Swaps the roles of the style entries: 3, 1 is normally a dash of 3 and a gap of 1, and with this
// flag a gap of 3 and a dash of 1.
#define LA_STARTGAP 0x00000004
#define LA_STYLED 0x00000008
// Joins and caps are small codes, not the PS_ bits of a pen style. PS_JOIN_MITER is 0x2000 and
// PS_ENDCAP_FLAT 0x200, so shifts by 12 and by 8 give JOIN_MITER and ENDCAP_BUTT, both 2.
#define JOIN_ROUND 0
#define JOIN_BEVEL 1
#define JOIN_MITER 2
#define ENDCAP_ROUND 0
#define ENDCAP_SQUARE 1
#define ENDCAP_BUTT 2

// ---- clipping ---------------------------------------------------------------
struct CLIPOBJ {
  ULONG iUniq;
  RECTL rclBounds;
  BYTE iDComplexity;
  BYTE iFComplexity;
  BYTE iMode;
  BYTE fjOptions;
};
static_assert(sizeof(CLIPOBJ) == 24 && offsetof(CLIPOBJ, iDComplexity) == 20);
struct ENUMRECTS {
  ULONG c;
  // Stands for as many rectangles as the buffer has room for. A buffer for n of them takes 4 + 16
  // * n bytes, so 8 need 132; c tells how many were filled in.
  RECTL arcl[1];
};
#define DC_TRIVIAL 0
#define DC_RECT 1
#define DC_COMPLEX 3
#define FC_RECT 1
#define FC_RECT4 2
#define FC_COMPLEX 3
#define TC_RECTANGLES 0
#define TC_PATHOBJ 2
#define OC_BANK_CLIP 1
#define CT_RECTANGLES 0L
// Bit 0 is right to left, bit 1 is bottom to top, and CD_LEFTUP has both. The order matters when a
// blit overlaps its own source, since rectangles taken in the wrong order overwrite pixels that
// are still to be read.
#define CD_RIGHTDOWN 0x00000000
#define CD_LEFTDOWN 0x00000001
#define CD_RIGHTUP 0x00000002
#define CD_LEFTUP 0x00000003
#define CD_ANY 0x00000004

// ---- brushes and colours -----------------------------------------------------
struct BRUSHOBJ {
  // 0xFFFFFFFF means the brush isn't solid; the renderer then asks BRUSHOBJ_pvGetRbrush for its
  // realisation. Any other value is the colour in the surface's own format.
  ULONG iSolidColor;
  PVOID pvRbrush;
  FLONG flColorType;
};
static_assert(sizeof(BRUSHOBJ) == 24 && offsetof(BRUSHOBJ, pvRbrush) == 8 && offsetof(BRUSHOBJ, flColorType) == 16);
// Set in the hatch argument of DrvRealizeBrush when a plain colour is to be dithered; the low 24
// bits are then the colour, so 0x800000FF is pure red.
#define RB_DITHERCOLOR 0x80000000u

// Turns source colours into target colours. With XO_TRIVIAL, or a null pointer in a hook, they
// pass unchanged; with XO_TABLE the source index picks one of the cEntries in pulXlate. Otherwise
// each colour goes through XLATEOBJ_iXlate.
struct XLATEOBJ {
  ULONG iUniq;
  FLONG flXlate;
  USHORT iSrcType;
  USHORT iDstType;
  ULONG cEntries;
  ULONG* pulXlate;
};
static_assert(sizeof(XLATEOBJ) == 24 && offsetof(XLATEOBJ, cEntries) == 12 && offsetof(XLATEOBJ, pulXlate) == 16);
#define XO_TRIVIAL 0x00000001
#define XO_TABLE 0x00000002
#define XO_TO_MONO 0x00000004
#define XO_FROM_CMYK 0x00000008
#define XO_SRCPALETTE 1
#define XO_DESTPALETTE 2
#define XO_DESTDCPALETTE 3
#define PAL_INDEXED 0x00000001
#define PAL_BITFIELDS 0x00000002
#define PAL_RGB 0x00000004
#define PAL_BGR 0x00000008

// The matrix isn't in here; XFORMOBJ_iGetXform copies it out.
struct XFORMOBJ {
  ULONG ulReserved;
};
// A point maps to x' = x * eM11 + y * eM21 + eDx and y' = x * eM12 + y * eM22 + eDy. FD_XFORM has
// no offsets.
struct XFORML {
  FLOATL eM11, eM12, eM21, eM22, eDx, eDy;
};
struct FD_XFORM {
  FLOATL eXX, eXY, eYX, eYY;
};
static_assert(sizeof(XFORML) == 24 && sizeof(FD_XFORM) == 16);
#define GX_IDENTITY 0
#define GX_OFFSET 1
#define GX_SCALE 2
#define GX_GENERAL 3
// The mode also fixes the point types of XFORMOBJ_bApplyXform: with XF_LTOFX whole numbers go in
// and 28.4 comes out, so under the identity 3 becomes 48. XF_INV_FXTOL goes the other way through
// the inverse.
#define XF_LTOL 0
#define XF_INV_LTOL 1
#define XF_LTOFX 2
#define XF_INV_FXTOL 3

// ---- fonts and strings --------------------------------------------------------
struct FONTOBJ {
  ULONG iUniq;
  ULONG iFace;
  ULONG cxMax;
  FLONG flFontType;
  ULONG_PTR iTTUniq;
  ULONG_PTR iFile;
  SIZE sizLogResPpi;
  ULONG ulStyleSize;
  PVOID pvConsumer;
  PVOID pvProducer;
};
static_assert(sizeof(FONTOBJ) == 64 && offsetof(FONTOBJ, iTTUniq) == 16 && offsetof(FONTOBJ, sizLogResPpi) == 32 &&
              offsetof(FONTOBJ, pvConsumer) == 48);
#define FO_TYPE_RASTER 0x00000001
#define FO_TYPE_DEVICE 0x00000002
#define FO_TYPE_TRUETYPE 0x00000004
#define FO_SIM_BOLD 0x00002000
#define FO_SIM_ITALIC 0x00004000
#define FO_GRAY16 0x00010000
#define FO_NOGRAY16 0x00020000

// The bits start at offset 16 and sizeof adds padding, so a size is 16 plus the rows: a glyph 10
// wide and 12 high has 2-byte rows and takes 16 + 24 = 40 bytes. ptlOrigin leads from the glyph's
// origin to the top left pixel.
struct GLYPHBITS {
  POINTL ptlOrigin;
  SIZEL sizlBitmap;
  BYTE aj[1];  // rows of 1-bit pixels, each row padded to a byte
};
// The glyph mode in use tells which pointer is valid, bitmap or outline; the union itself doesn't.
union GLYPHDEF {
  GLYPHBITS* pgb;
  PATHOBJ* ppo;
};
struct GLYPHPOS {
  HGLYPH hg;
  GLYPHDEF* pgdf;
  POINTL ptl;
};
static_assert(sizeof(GLYPHPOS) == 24 && offsetof(GLYPHPOS, pgdf) == 8 && offsetof(GLYPHPOS, ptl) == 16);
struct GLYPHDATA {
  GLYPHDEF gdf;
  HGLYPH hg;
  // Widths along the baseline in 28.4: the advance, the left bearing, and the left bearing plus
  // the ink. With 160, 16 and 144 the advance is 10 pixels, the ink 8, and the right bearing (160
  // - 144) / 16 = 1.
  FIX fxD, fxA, fxAB, fxInkTop, fxInkBottom;
  RECTL rclInk;
  POINTQF ptqD;
};
static_assert(sizeof(GLYPHDATA) == 64 && offsetof(GLYPHDATA, rclInk) == 32 && offsetof(GLYPHDATA, ptqD) == 48);
#define FO_HGLYPHS 0
#define FO_GLYPHBITS 1
#define FO_PATHOBJ 2
#define FO_DEVICE_FONT 1L
#define FO_OUTLINE_CAPABLE 2L
#define QFD_GLYPHANDBITMAP 1L
#define QFD_GLYPHANDOUTLINE 2L
#define QFD_MAXEXTENTS 3L
#define QFD_TT_GLYPHANDBITMAP 4L
#define QFD_TT_GRAY1_BITMAP 5L

// A null pgp means the glyphs have to be fetched in batches with STROBJ_bEnum. When ulCharInc
// isn't 0 only the first glyph's position is filled in, and each later one lies that many pixels
// further on.
struct STROBJ {
  ULONG cGlyphs;
  FLONG flAccel;
  ULONG ulCharInc;
  RECTL rclBkGround;
  GLYPHPOS* pgp;
  LPWSTR pwszOrg;
};
static_assert(sizeof(STROBJ) == 48 && offsetof(STROBJ, pgp) == 32 && offsetof(STROBJ, pwszOrg) == 40);
#define SO_FLAG_DEFAULT_PLACEMENT 0x00000001
#define SO_HORIZONTAL 0x00000002
#define SO_VERTICAL 0x00000004
#define SO_REVERSED 0x00000008
#define SO_ZERO_BEARINGS 0x00000010
#define SO_CHAR_INC_EQUAL_BM_BASE 0x00000020
#define SO_MAXEXT_EQUAL_BM_SIDE 0x00000040
// The handles are glyph indices of the font, so pwszOrg can't be read as the text's characters.
#define SO_GLYPHINDEX_TEXTOUT 0x00000400

// The metrics of a realised font: names are byte offsets (pointer-sized) from
// the record's start to wide strings stored after its 216 bytes; cjThis
// counts the record and its strings.
using PTRDIFF = std::ptrdiff_t;
struct IFIMETRICS {
  ULONG cjThis, cjIfiExtra;
  // A dpFontSim of 0 means no simulations are described, and a dpCharSets of 0 that jWinCharSet is
  // the only character set. Adding 0 to the record's address would point at the record itself.
  PTRDIFF dpwszFamilyName, dpwszStyleName, dpwszFaceName, dpwszUniqueName, dpFontSim;
  LONG lEmbedId, lItalicAngle, lCharBias;
  PTRDIFF dpCharSets;
  BYTE jWinCharSet, jWinPitchAndFamily;
  USHORT usWinWeight;
  ULONG flInfo;
  USHORT fsSelection, fsType;
  // Font design units, scaled by pixels per em over fwdUnitsPerEm: an ascender of 900 in a
  // 1000-unit font at 50 pixels per em is 45 pixels.
  FWORD fwdUnitsPerEm, fwdLowestPPEm, fwdWinAscender, fwdWinDescender, fwdMacAscender, fwdMacDescender,
      fwdMacLineGap, fwdTypoAscender, fwdTypoDescender, fwdTypoLineGap, fwdAveCharWidth, fwdMaxCharInc,
      fwdCapHeight, fwdXHeight, fwdSubscriptXSize, fwdSubscriptYSize, fwdSubscriptXOffset, fwdSubscriptYOffset,
      fwdSuperscriptXSize, fwdSuperscriptYSize, fwdSuperscriptXOffset, fwdSuperscriptYOffset, fwdUnderscoreSize,
      fwdUnderscorePosition, fwdStrikeoutSize, fwdStrikeoutPosition;
  BYTE chFirstChar, chLastChar, chDefaultChar, chBreakChar;
  WCHAR wcFirstChar, wcLastChar, wcDefaultChar, wcBreakChar;
  POINTL ptlBaseline, ptlAspect, ptlCaret;
  RECTL rclFontBox;
  BYTE achVendId[4];
  ULONG cKerningPairs;
  ULONG ulPanoseCulture;
  PANOSE panose;
};
static_assert(sizeof(IFIMETRICS) == 216 && offsetof(IFIMETRICS, dpwszFaceName) == 24 &&
              offsetof(IFIMETRICS, lItalicAngle) == 52 && offsetof(IFIMETRICS, jWinCharSet) == 72 &&
              offsetof(IFIMETRICS, fwdUnitsPerEm) == 84 && offsetof(IFIMETRICS, wcFirstChar) == 140 &&
              offsetof(IFIMETRICS, rclFontBox) == 172 && offsetof(IFIMETRICS, panose) == 200);

// ---- device fonts: glyph sets, device metrics and font flags ----------------------
// A glyph set maps runs of UTF-16 code units to glyph handles; in one block
// the runs follow the head and each run's handles follow the runs.
struct WCRUN {
  // Covers the codes wcLow to wcLow + cGlyphs - 1, and code c has the handle phg[c - wcLow]. A run
  // from 0x41 with 26 glyphs ends at 0x5A, whose handle is phg[25].
  WCHAR wcLow;
  USHORT cGlyphs;
  HGLYPH* phg;
};
struct FD_GLYPHSET {
  ULONG cjThis;
  FLONG flAccel;
  ULONG cGlyphsSupported;
  ULONG cRuns;
  // The record's own size already counts one run. A block with its handles takes 16 + 16 * cRuns +
  // 4 * handles bytes, so one run of 256 glyphs needs 32 + 1024 = 1056.
  WCRUN awcrun[1];
};
static_assert(sizeof(WCRUN) == 16 && offsetof(WCRUN, phg) == 8);
static_assert(sizeof(FD_GLYPHSET) == 32 && offsetof(FD_GLYPHSET, awcrun) == 16);
#define GS_UNICODE_HANDLES 0x00000001
#define GS_8BIT_HANDLES 0x00000002
#define GS_16BIT_HANDLES 0x00000004

struct POINTE {
  FLOATL x, y;
};
// What DrvQueryFontData answers for QFD_MAXEXTENTS.
struct FD_DEVICEMETRICS {
  FLONG flRealizedType;
  POINTE pteBase, pteSide;
  // The advance width in pixels of a fixed-pitch font, 0 when the widths vary.
  LONG lD;
  FIX fxMaxAscender, fxMaxDescender;
  POINTL ptlUnderline1, ptlStrikeOut, ptlULThickness, ptlSOThickness;
  ULONG cxMax, cyMax, cjGlyphMax;
  FD_XFORM fdxQuantized;
  LONG lNonLinearExtLeading, lNonLinearIntLeading, lNonLinearMaxCharWidth, lNonLinearAvgCharWidth;
  LONG lMinA, lMinC, lMinD;
  LONG alReserved[1];
};
static_assert(sizeof(POINTE) == 8 && sizeof(FD_DEVICEMETRICS) == 124 && offsetof(FD_DEVICEMETRICS, lD) == 20 &&
              offsetof(FD_DEVICEMETRICS, ptlUnderline1) == 32 && offsetof(FD_DEVICEMETRICS, cxMax) == 64 &&
              offsetof(FD_DEVICEMETRICS, fdxQuantized) == 76 &&
              offsetof(FD_DEVICEMETRICS, lNonLinearExtLeading) == 92 && offsetof(FD_DEVICEMETRICS, lMinA) == 108);

// DrvQueryFontData returns a signed LONG, so its failure is -1, which equals this value once
// converted to unsigned. A test for 0 would miss it.
#define FD_ERROR 0xFFFFFFFFu
// Modes of DrvQueryFontTree; its untyped result is an FD_GLYPHSET only for QFT_GLYPHSET.
#define QFT_LIGATURES 1L
#define QFT_KERNPAIRS 2L
#define QFT_GLYPHSET 3L

#define FO_TYPE_OPENTYPE 0x00000008
#define FO_POSTSCRIPT 0x00200000
#define FO_VERT_FACE 0x00800000
#define FO_DBCS_FONT 0x01000000

#define FM_SEL_ITALIC 0x0001
#define FM_SEL_UNDERSCORE 0x0002
#define FM_SEL_NEGATIVE 0x0004
#define FM_SEL_OUTLINED 0x0008
#define FM_SEL_STRIKEOUT 0x0010
#define FM_SEL_BOLD 0x0020
#define FM_SEL_REGULAR 0x0040

#define FM_INFO_TECH_BITMAP 0x00000001
#define FM_INFO_TECH_STROKE 0x00000002
#define FM_INFO_TECH_TRUETYPE 0x00000004
#define FM_INFO_TECH_OUTLINE_NOT_TRUETYPE 0x00000008
#define FM_INFO_ARB_XFORMS 0x00000010
#define FM_INFO_1BPP 0x00000020
#define FM_INFO_INTEGER_WIDTH 0x00000800
#define FM_INFO_CONSTANT_WIDTH 0x00001000
#define FM_INFO_NOT_CONTIGUOUS 0x00002000
#define FM_INFO_DSIG 0x00040000
#define FM_INFO_RIGHT_HANDED 0x00080000
#define FM_INFO_OPTICALLY_FIXED_PITCH 0x00400000
#define FM_INFO_DBCS_FIXED_PITCH 0x10000000
#define FM_INFO_TECH_TYPE1 0x80000000u

#define FL_ZERO_MEMORY 0x00000001

// ---- blits and gradients -----------------------------------------------------
struct TRIVERTEX {
  LONG x, y;
  USHORT Red, Green, Blue, Alpha;
};
// Both are positions in the vertex array passed beside the mesh, not coordinates, and must be
// below the vertex count.
struct GRADIENT_RECT {
  ULONG UpperLeft, LowerRight;
};
struct GRADIENT_TRIANGLE {
  ULONG Vertex1, Vertex2, Vertex3;
};
static_assert(sizeof(TRIVERTEX) == 16);
#define GRADIENT_FILL_RECT_H 0
#define GRADIENT_FILL_RECT_V 1
#define GRADIENT_FILL_TRIANGLE 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

struct COLORADJUSTMENT {
  WORD caSize, caFlags, caIlluminantIndex, caRedGamma, caGreenGamma, caBlueGamma, caReferenceBlack,
      caReferenceWhite;
  SHORT caContrast, caBrightness, caColorfulness, caRedGreenTint;
};
static_assert(sizeof(COLORADJUSTMENT) == 24);

// ---- document events of the printer interface ---------------------------------
#define DOCUMENTEVENT_CREATEDCPRE 1
// The numbers don't give the order of events: STARTDOCPOST is 13 but comes right after STARTDOC,
// before the first page, and ENDDOCPOST is 12.
#define DOCUMENTEVENT_CREATEDCPOST 2
#define DOCUMENTEVENT_RESETDCPRE 3
#define DOCUMENTEVENT_RESETDCPOST 4
#define DOCUMENTEVENT_STARTDOC 5
#define DOCUMENTEVENT_STARTPAGE 6
#define DOCUMENTEVENT_ENDPAGE 7
#define DOCUMENTEVENT_ENDDOC 8
#define DOCUMENTEVENT_ABORTDOC 9
#define DOCUMENTEVENT_DELETEDC 10
#define DOCUMENTEVENT_ESCAPE 11
#define DOCUMENTEVENT_ENDDOCPOST 12
#define DOCUMENTEVENT_STARTDOCPOST 13
#define DOCUMENTEVENT_SUCCESS 1
// Not an error: the interface module just doesn't handle the event. Callers must compare with
// DOCUMENTEVENT_FAILURE and not treat 0 as failure.
#define DOCUMENTEVENT_UNSUPPORTED 0
#define DOCUMENTEVENT_FAILURE (-1)

// ---- hook signatures ----------------------------------------------------------
extern "C" {
using PFN_QueryFunctionTblPtr = ULONG (*)(DRVFN* table, ULONG count);
using PFN_DrvDocumentEvent = int (*)(HANDLE printer, HDC dc, int event, ULONG in_size, PVOID in, ULONG out_size,
                                     PVOID out);
using PFN_DrvEnablePDEV = DHPDEV (*)(DEVMODEW* mode, LPWSTR port, ULONG patterns, HSURF* pattern_surfaces,
                                     ULONG caps_size, ULONG* caps, ULONG info_size, DEVINFO* info, HDEV dev,
                                     LPWSTR device_name, HANDLE printer);
using PFN_DrvCompletePDEV = void (*)(DHPDEV pdev, HDEV dev);
using PFN_DrvDisablePDEV = void (*)(DHPDEV pdev);
using PFN_DrvResetPDEV = BOOL (*)(DHPDEV old_pdev, DHPDEV new_pdev);
using PFN_DrvEnableSurface = HSURF (*)(DHPDEV pdev);
using PFN_DrvDisableSurface = void (*)(DHPDEV pdev);
using PFN_DrvStartDoc = BOOL (*)(SURFOBJ* surface, LPWSTR doc_name, DWORD job_id);
using PFN_DrvEndDoc = BOOL (*)(SURFOBJ* surface, FLONG flags);
using PFN_DrvStartPage = BOOL (*)(SURFOBJ* surface);
using PFN_DrvSendPage = BOOL (*)(SURFOBJ* surface);
using PFN_DrvEscape = ULONG (*)(SURFOBJ* surface, ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out);
using PFN_DrvRealizeBrush = BOOL (*)(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* mask,
                                     XLATEOBJ* xlate, ULONG hatch);
using PFN_DrvStrokePath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                                   POINTL* brush_origin, LINEATTRS* line, MIX mix);
using PFN_DrvFillPath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush,
                                 POINTL* brush_origin, MIX mix, FLONG options);
using PFN_DrvStrokeAndFillPath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                                          BRUSHOBJ* stroke, LINEATTRS* line, BRUSHOBJ* fill, POINTL* brush_origin,
                                          MIX fill_mix, FLONG options);
using PFN_DrvLineTo = BOOL (*)(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2,
                               RECTL* bounds, MIX mix);
using PFN_DrvBitBlt = BOOL (*)(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                               RECTL* target_rect, POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush,
                               POINTL* brush_origin, ROP4 rop);
using PFN_DrvCopyBits = BOOL (*)(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate,
                                 RECTL* target_rect, POINTL* source_point);
using PFN_DrvStretchBlt = BOOL (*)(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                                   COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect,
                                   RECTL* source_rect, POINTL* mask_point, ULONG mode);
using PFN_DrvStretchBltROP = BOOL (*)(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip,
                                      XLATEOBJ* xlate, COLORADJUSTMENT* adjustment, POINTL* halftone_origin,
                                      RECTL* target_rect, RECTL* source_rect, POINTL* mask_point, ULONG mode,
                                      BRUSHOBJ* brush, ROP4 rop);
using PFN_DrvGradientFill = BOOL (*)(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ* xlate, TRIVERTEX* vertices,
                                     ULONG vertex_count, PVOID mesh, ULONG mesh_count, RECTL* bounds,
                                     POINTL* dither_origin, ULONG mode);
using PFN_DrvTextOut = BOOL (*)(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra,
                                RECTL* opaque, BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix);
using PFN_DrvQueryFont = IFIMETRICS* (*)(DHPDEV pdev, ULONG_PTR file, ULONG face, ULONG_PTR* id);
using PFN_DrvQueryFontTree = PVOID (*)(DHPDEV pdev, ULONG_PTR file, ULONG face, ULONG mode, ULONG_PTR* id);
using PFN_DrvQueryFontData = LONG (*)(DHPDEV pdev, FONTOBJ* font, ULONG mode, HGLYPH glyph, GLYPHDATA* data,
                                      PVOID buffer, ULONG size);
using PFN_DrvDestroyFont = void (*)(FONTOBJ* font);
using PFN_DrvGetGlyphMode = ULONG (*)(DHPDEV pdev, FONTOBJ* font);

// ---- engine callbacks ------------------------------------------------------------
HSURF EngCreateDeviceSurface(DHSURF device_surface, SIZEL size, ULONG format);
HBITMAP EngCreateBitmap(SIZEL size, LONG stride, ULONG format, FLONG flags, PVOID bits);
// Comes after the surface is created and before DrvEnableSurface returns it; it ties the surface
// to the device and its HOOK_ flags.
BOOL EngAssociateSurface(HSURF surface, HDEV dev, FLONG hooks);
// Each successful lock needs its EngUnlockSurface, and the pointer isn't valid after that.
SURFOBJ* EngLockSurface(HSURF surface);
void EngUnlockSurface(SURFOBJ* surface);
BOOL EngDeleteSurface(HSURF surface);
BOOL EngEraseSurface(SURFOBJ* surface, RECTL* rect, ULONG colour);
// With PAL_INDEXED the count and colours make the palette; with PAL_BITFIELDS the three masks do,
// such as 0x00FF0000 for red in bits 16 to 23.
HPALETTE EngCreatePalette(ULONG mode, ULONG count, ULONG* colours, FLONG red, FLONG green, FLONG blue);
BOOL EngDeletePalette(HPALETTE palette);
ULONG EngQueryPalette(HPALETTE palette, ULONG* mode, ULONG count, ULONG* colours);

void PATHOBJ_vEnumStart(PATHOBJ* path);
// True means more runs follow, but the run just returned is valid either way, so the loop must use
// the data before it tests the result; testing first loses the last run.
BOOL PATHOBJ_bEnum(PATHOBJ* path, PATHDATA* data);
// The bounds are 28.4 and must be rounded outwards for pixels: a right edge of 200 (12.5) becomes
// (200 + 15) >> 4 = 13, where a plain shift would cut it to 12.
void PATHOBJ_vGetBounds(PATHOBJ* path, RECTFX* bounds);
PATHOBJ* EngCreatePath();
void EngDeletePath(PATHOBJ* path);
BOOL PATHOBJ_bMoveTo(PATHOBJ* path, POINTFIX point);
BOOL PATHOBJ_bPolyLineTo(PATHOBJ* path, POINTFIX* points, ULONG count);
// Takes three points a curve, starting from the current point, so the count must be a multiple of
// three.
BOOL PATHOBJ_bPolyBezierTo(PATHOBJ* path, POINTFIX* points, ULONG count);
BOOL PATHOBJ_bCloseFigure(PATHOBJ* path);

// Sets the order and kind of enumeration and must precede CLIPOBJ_bEnum. With a limit, it returns
// the number of rectangles, or 0xFFFFFFFF when there are more than the limit.
ULONG CLIPOBJ_cEnumStart(CLIPOBJ* clip, BOOL all, ULONG type, ULONG direction, ULONG limit);
// The size is in bytes, not rectangles, and the buffer is an ENUMRECTS. As with paths, the last
// batch comes with a false result and still has to be drawn.
BOOL CLIPOBJ_bEnum(CLIPOBJ* clip, ULONG size, ULONG* buffer);
// The path is a new one that the caller frees with EngDeletePath.
PATHOBJ* CLIPOBJ_ppoGetPath(CLIPOBJ* clip);
CLIPOBJ* EngCreateClip();
void EngDeleteClip(CLIPOBJ* clip);

// Meant for use inside DrvRealizeBrush; the memory belongs to the brush, so the renderer doesn't
// free it itself.
PVOID BRUSHOBJ_pvAllocRbrush(BRUSHOBJ* brush, ULONG size);
// Returns the realisation the brush already has, or has DrvRealizeBrush make it first; null when
// that fails, which the hook must handle.
PVOID BRUSHOBJ_pvGetRbrush(BRUSHOBJ* brush);
ULONG BRUSHOBJ_ulGetBrushColor(BRUSHOBJ* brush);

ULONG XLATEOBJ_iXlate(XLATEOBJ* xlate, ULONG colour);
ULONG* XLATEOBJ_piVector(XLATEOBJ* xlate);
ULONG XLATEOBJ_cGetPalette(XLATEOBJ* xlate, ULONG which, ULONG count, ULONG* colours);

ULONG XFORMOBJ_iGetXform(XFORMOBJ* xform, XFORML* out);
BOOL XFORMOBJ_bApplyXform(XFORMOBJ* xform, ULONG mode, ULONG count, PVOID in, PVOID out);

IFIMETRICS* FONTOBJ_pifi(FONTOBJ* font);
XFORMOBJ* FONTOBJ_pxoGetXform(FONTOBJ* font);
ULONG FONTOBJ_cGetGlyphs(FONTOBJ* font, ULONG mode, ULONG count, HGLYPH* glyphs, PVOID* out);
PVOID FONTOBJ_pvTrueTypeFontFile(FONTOBJ* font, ULONG* size);
// With a null array it only returns the count, so the usual way is one call to size the array and
// a second to fill it.
ULONG FONTOBJ_cGetAllGlyphHandles(FONTOBJ* font, HGLYPH* glyphs);

// Memory of the engine's heap: zero-filled with FL_ZERO_MEMORY; null when
// it cannot be had.
PVOID EngAllocMem(ULONG flags, ULONG size, ULONG tag);
// Only for memory from EngAllocMem, which includes the block EngComputeGlyphSet returns.
void EngFreeMem(PVOID memory);
// The glyph set of `count` codes from `first` in a code page (0: the
// system's ANSI code page), in one block of EngAllocMem: code page 0 from 0
// gives one run whose handles equal the codes. The caller frees it.
FD_GLYPHSET* EngComputeGlyphSet(INT code_page, INT first, INT count);

void STROBJ_vEnumStart(STROBJ* text);
BOOL STROBJ_bEnum(STROBJ* text, ULONG* count, GLYPHPOS** glyphs);
DWORD STROBJ_dwGetCodePage(STROBJ* text);

// The Eng drawing calls take the same arguments as the Drv hooks, so a hook can pass its own on.
// The low byte of the ROP4 applies where the mask is 1 and the next byte where it is 0; a plain
// SRCCOPY is 0xCCCC.
BOOL EngBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
               POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop);
BOOL EngCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
                 POINTL* source_point);
// The source rectangle must be well ordered; a target rectangle with swapped edges asks for a
// mirrored image.
BOOL EngStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                   COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                   POINTL* mask_point, ULONG mode);
BOOL EngStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                      POINTL* mask_point, ULONG mode, BRUSHOBJ* brush, ROP4 rop);
// The mode decides the type behind mesh: GRADIENT_TRIANGLE for GRADIENT_FILL_TRIANGLE,
// GRADIENT_RECT for the other two. mesh_count counts those records, not bytes.
BOOL EngGradientFill(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ* xlate, TRIVERTEX* vertices, ULONG vertex_count,
                     PVOID mesh, ULONG mesh_count, RECTL* bounds, POINTL* dither_origin, ULONG mode);
BOOL EngTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix);
// A MIX holds two ROP2 codes, the foreground's in the low byte and the background's in the next,
// so R2_COPYPEN (13) for both is 0x0D0D.
BOOL EngStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                   POINTL* brush_origin, LINEATTRS* line, MIX mix);
// The options carry FP_ALTERNATEMODE or FP_WINDINGMODE, which decides whether overlapping parts of
// the path stay open or are filled.
BOOL EngFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix,
                 FLONG options);
BOOL EngStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* stroke,
                          LINEATTRS* line, BRUSHOBJ* fill, POINTL* brush_origin, MIX fill_mix, FLONG options);
}
