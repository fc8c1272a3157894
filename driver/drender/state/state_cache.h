// The state cache's owned copies: what the renderer last sent as brush, pen,
// colour space with its palette, and line dash. Each setter copies its data
// into a new zero-filled global block and frees the old one; when no memory
// can be had the previous cache stays as it was (the operator is then written
// again next time). The testers compare a request with what was recorded.
#pragma once

#include <vx/pdev.h>

// Kinds recorded in byBrushKind and byPenKind.
inline constexpr BYTE XL_KIND_UNKNOWN = 255;
inline constexpr BYTE XL_KIND_NULL = 1;
inline constexpr BYTE XL_KIND_GREY = 2;
inline constexpr BYTE XL_KIND_RGB = 3;
inline constexpr BYTE XL_KIND_PATTERN_SELECTED = 4;  // brush only
inline constexpr BYTE XL_KIND_PATTERN_DEFINED = 5;   // brush only
// Kinds recorded in byColorSpaceKind and byDashKind.
inline constexpr BYTE XL_COLOR_SPACE_PLAIN = 1;
inline constexpr BYTE XL_COLOR_SPACE_PALETTE = 2;
inline constexpr BYTE XL_DASH_SOLID = 1;
inline constexpr BYTE XL_DASH_ARRAY = 2;

void SetBrushCache(PDEV* pdev, BYTE kind, const BYTE* data, WORD length);
BOOL IsBrushCached(const PDEV* pdev, BYTE kind, const BYTE* data, WORD length);
// Also clears bPenWhite.
void SetPenCache(PDEV* pdev, BYTE kind, const BYTE* data, WORD length);
BOOL IsPenCached(const PDEV* pdev, BYTE kind, const BYTE* data, WORD length);
void SetColorSpaceCache(PDEV* pdev, BYTE kind, BYTE color_space, const BYTE* palette, WORD length);
// Back to unknown, the palette copy freed.
void ResetColorSpaceCache(PDEV* pdev);
BOOL IsColorSpaceCached(const PDEV* pdev, BYTE kind, BYTE color_space, const BYTE* palette, WORD length);
void SetDashCache(PDEV* pdev, BYTE kind, const SHORT* values, SHORT count);
BOOL IsDashCached(const PDEV* pdev, BYTE kind, const SHORT* values, SHORT count);

// Frees every owned copy of the cache (brush, pen, palette, dash and the
// white-pattern list) and clears their lengths; the state-cache reset and
// the release of a PDEV call it.
void FreeXLStateCopies(PDEV* pdev);
