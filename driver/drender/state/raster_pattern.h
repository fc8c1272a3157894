// Raster patterns for pattern brushes: a whole one-bit pattern in one call,
// or a pattern defined piece by piece (BeginRastPattern, ReadRastPattern
// blocks, EndRastPattern, which selects it), and the list of pattern ids
// whose pixels are all white.
#pragma once

#include <vx/pdev.h>

// A one-bit w x h pattern of `count` bytes (rows of count / h bytes), each
// row padded to 4 bytes; destination 8 x 8, or 32 x 32 when the job asks
// for colour patterns (nColorPattern).
void WriteXLRastPattern(PDEV* pdev, SHORT id, const BYTE* bits, DWORD count, WORD width, WORD height);
// BeginRastPattern of an image kind (XL_IMAGE_*) with its colour mapping;
// records a pattern just defined as the brush.
void WriteXLBeginRastPattern(PDEV* pdev, SHORT id, WORD width, WORD height, WORD dest_width, WORD dest_height,
                             int image_kind, BYTE color_mapping);
// WriteXLBeginRastPattern for the current pattern id, drawn at its own size
// or four times it for colour patterns.
void BeginBrushPattern(PDEV* pdev, WORD width, WORD height, int image_kind, BYTE color_mapping);
// A block of pattern rows; compression -2 stands for delta-row.
void WriteXLReadRastPattern(PDEV* pdev, const BYTE* data, WORD start_line, WORD block_height, DWORD length,
                            int compression);
// EndRastPattern, then the current pattern selected as the brush.
void WriteXLEndRastPattern(PDEV* pdev);

// Adds `id` to the white-pattern list or removes it. TRUE when done or
// nothing needed doing, 0 for id 0 or when memory is short.
BOOL UpdatePatternIdList(PDEV* pdev, SHORT id, BOOL add);
