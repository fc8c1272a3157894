// Raster images: a source bitmap placed on the page as BeginImage, ReadImage
// blocks and EndImage, its pixels indexed with a palette, 8-bit grey or
// 24-bit RGB, each row run-length, delta-row or not compressed, or the whole
// image JPEG-compressed by VORMEX_J. The back ends of the bitmap hooks.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

// Compression settings of the PDEV (nImageCompression) and of ReadImage.
inline constexpr LONG XL_COMPRESS_NONE = 0;
inline constexpr LONG XL_COMPRESS_RLE = 1;
inline constexpr LONG XL_COMPRESS_JPEG = 2;
inline constexpr LONG XL_COMPRESS_DELTA_ROW = 3;

// Whether the model's printers read delta-row compression (PCL XL class
// above 2.0).
bool ModelReadsDeltaRow();

// The image of DrvCopyBits, DrvStretchBlt, DrvStretchBltROP and
// DrvGradientFill: clip, brush, ROP, null pen, then the source (reduced on
// the host when the destination is smaller, mirrored when the destination
// is given bottom to top, grey on grey devices). FALSE when the clip cannot
// be written or memory runs short.
BOOL OutputBitmap(PDEV* pdev, CLIPOBJ* clip, SURFOBJ* source, SIZEL size, POINTL origin, const RECTL* destination,
                  XLATEOBJ* xlate, COLORADJUSTMENT* adjustment, POINTL* halftone_origin, BRUSHOBJ* brush, ROP4 rop,
                  BOOL clip_done, BOOL brush_print_black);
// The image of DrvBitBlt: ROPs that use the source send it as an image of
// the destination's size; the sixteen others paint a Rectangle.
BOOL OutputBitBlt(PDEV* pdev, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, const RECTL* destination,
                  const POINTL* origin, BRUSHOBJ* brush, ROP4 rop);
// The image itself: 1 when written (or nothing to write), 0 for a failed
// allocation or an unknown format.
LONG WriteXLImage(PDEV* pdev, CLIPOBJ* clip, SURFOBJ* source, SIZEL size, POINTL origin, const RECTL* destination,
                  XLATEOBJ* xlate, BOOL bitblt, BOOL xlate_flag);
// A bottom-up direct-colour image as one JPEG block of its rows converted
// to red-green-blue (ConvertRowTo24): 1 when sent, 0 when the encoder is
// missing or fails (nothing written then). VORMEX_J is loaded for the call
// and freed after it.
LONG EncodeJpegImage(PDEV* pdev, SURFOBJ* source, POINTL origin, SIZEL size, int bpp, int kind, BYTE color_mapping,
                     const RECTL* destination, XLATEOBJ* xlate, DWORD xlate_mode, BYTE quality, BYTE sampling);
