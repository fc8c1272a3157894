// What a page has really put on paper. When the job leaves out blank pages
// (OEMDEV bStopBlankPaper), every operator that could mark the page records
// in PDEV::dwPageContent whether it did: painting tests the brush and pen in
// force, images test their pixels or palette, text its characters. White
// paint, null brushes and pens, white patterns and whatever is drawn while
// the watermark is drawn leave the page blank. dwPageContent is cleared at
// every page start and read when the page ends.
#pragma once

#include <vx/jpeg_encode.h>
#include <vx/pdev.h>

// Bits of PDEV::dwPageContent, one per kind of mark.
inline constexpr DWORD PAGE_CONTENT_TEXT = 0x1;
inline constexpr DWORD PAGE_CONTENT_IMAGE = 0x2;           // images and brush bitmaps
inline constexpr DWORD PAGE_CONTENT_CLOSE_SUBPATH = 0x4;
inline constexpr DWORD PAGE_CONTENT_PAINT_PATH = 0x8;
inline constexpr DWORD PAGE_CONTENT_BEZIER_PATH = 0x20;
inline constexpr DWORD PAGE_CONTENT_LINE_PATH = 0x40;
inline constexpr DWORD PAGE_CONTENT_BEZIER_REL_PATH = 0x80;
inline constexpr DWORD PAGE_CONTENT_LINE_REL_PATH = 0x100;
inline constexpr DWORD PAGE_CONTENT_RECTANGLE_PATH = 0x400;  // a signed box
inline constexpr DWORD PAGE_CONTENT_RECTANGLE = 0x1000;

// White: a grey or indexed byte of 0xFF or 0xFE; a 16-bit pixel of 0x7FFF;
// three colour bytes (in memory order) that are one of kWhiteTriples.
inline constexpr BYTE kWhiteTriples[6][3] = {
    {0xFF, 0xFF, 0xFF}, {0xFE, 0xFE, 0xFE}, {0xFF, 0xFE, 0xFF},
    {0xFE, 0xFE, 0xFF}, {0xFF, 0xFF, 0xFE}, {0xFE, 0xFF, 0xFE},
};
inline constexpr bool IsWhiteByte(BYTE b) { return b == 0xFF || b == 0xFE; }
bool IsWhiteTriple(const BYTE* bytes);

// The job leaves out blank pages.
bool TracksPageContent(const PDEV* pdev);

// 1 when painting with the brush and pen in force marks the page; 0 while
// the watermark is drawn.
int IsPaintVisible(const PDEV* pdev);
// The rule every painting path operator applies before it writes: sets
// `bit` when blank pages are left out and the paint is visible.
void MarkPaintContent(PDEV* pdev, DWORD bit);

// 1 when a row of `bits` bits at `bpp` bits per pixel holds a pixel that is
// not white (depths up to 15 are tested byte by byte; 16, 24 and 32 by
// pixel; other depths give 0).
int IsNonWhiteRow(const PDEV* pdev, const BYTE* row, int bpp, DWORD bits);
// 1 when a row of palette indices (image kind XL_IMAGE_1BPP, _4BPP or
// _8BPP, `bits` bits long) uses a palette entry that is not white, or when
// the page already holds an image. Colour space 2 (RGB) takes the palette as
// triples, any other as bytes.
int IsNonWhiteIndexedImage(const PDEV* pdev, const BYTE* row, DWORD row_bytes, BYTE color_space,
                           const BYTE* palette, DWORD palette_length, int image_kind, DWORD bits);
// 1 when a direct-colour image (16, 24 or 32 bits per pixel) as it is handed
// to the JPEG encoder holds a pixel that is not white. Rows lie |lStride|
// bytes apart from the lowest address; none is read past cbPixels.
int IsNonWhiteImage(const PDEV* pdev, const JpegEncodeParams* image, int bpp);
