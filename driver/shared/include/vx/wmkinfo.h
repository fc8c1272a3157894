// The watermark record: one watermark as the watermark stores hold it and as
// the private settings record carries the chosen one. 449 bytes, packed,
// little-endian; a stored format.
#pragma once

#include <cstddef>

#include <plat/types.h>

#pragma pack(push, 1)
struct WmkInfo {
  CHAR szKey[32];         // key of the watermark, such as "WM_001"
  WCHAR szWmkTitle[32];   // watermark name
  WCHAR szWmkStr[129];    // watermark text
  WCHAR szFontName[32];   // font face
  SHORT nStyle;           // 1 regular, 2 italic, 3 bold, 4 bold italic
  WORD wSize;             // points, 7-600
  LONG crColor;           // 0x00BBGGRR; -1 picks another colour
  SHORT nAngle;           // degrees, -180 to 180
  POINT ptWmkPos;         // position in percent of the page, -100 to 100
  POINT ptStrPOS;         // text position
  WORD wFrame;            // 1 no box, 2 circle, 3 square
  BYTE bBkGrnd;           // print in the background
  BYTE bFstPg;            // first page only
  BYTE bMultiStamp;       // repeat over the page
};
#pragma pack(pop)

static_assert(sizeof(WmkInfo) == 449);
static_assert(offsetof(WmkInfo, szWmkTitle) == 32);
static_assert(offsetof(WmkInfo, szWmkStr) == 96);
static_assert(offsetof(WmkInfo, szFontName) == 354);
static_assert(offsetof(WmkInfo, nStyle) == 418);
static_assert(offsetof(WmkInfo, crColor) == 422);
static_assert(offsetof(WmkInfo, ptWmkPos) == 428);
static_assert(offsetof(WmkInfo, wFrame) == 444);
static_assert(offsetof(WmkInfo, bMultiStamp) == 448);
