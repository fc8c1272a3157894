// ISPerPage: one entry of a per-page (inter-sheet) list, 574 bytes, packed,
// little-endian. Stored byte for byte in the per-user registry
// ("ISPageListData%u"), carried in settings files and handed to the renderer
// in the job's per-page record, so its layout is a format.
#pragma once

#include <cstddef>

#include <plat/types.h>

#pragma pack(push, 1)

// The text printed on a tab sheet and how it is placed (478 bytes).
struct ISTabText {
  WCHAR szText[193];      // tab text, terminated
  LONG nTabPos;           // 0 "TabContinue"
  LONG nOrient;           // 0 normal, 1 flipped, 2 vertical
  LONG nPositionV;        // 0 top, 1 centre, 2 bottom
  LONG nPositionH;        // 0 left, 1 centre, 2 right
  WCHAR szFontName[32];   // font face, terminated
  LONG nStyle;            // 0 regular, 1 bold, 2 italic, 3 bold italic
  DWORD dwSize;           // font size
  LONG nRealTabPos;       // tab position actually used
};

struct ISPerPage {
  WCHAR szPageNumber[33]; // page range list, such as "1,3-5", terminated
  LONG nPrintType;        // choice of "PerPageListPrintType"
  LONG nPaperSource;      // choice of "PerPageListPaperSrc"; 0x7FFF the body's tray
  SHORT nStaple;          // choice of "PerPageListStaple"
  SHORT nHolePunch;       // 255 as the body, 0 off, 1 on
  LONG fgStapleEnd;       // finish stapling at this page
  LONG fgUseTabPaper;     // print on tab paper
  ISTabText TabText;
  LONG nIndex;            // index of the entry
  BYTE reserved[6];       // zero
};

#pragma pack(pop)

inline constexpr DWORD ISPERPAGE_SIZE = 574;
inline constexpr LONG ISPERPAGE_BODY_SOURCE = 0x7FFF;

static_assert(sizeof(ISTabText) == 478);
static_assert(sizeof(ISPerPage) == ISPERPAGE_SIZE);
static_assert(offsetof(ISPerPage, szPageNumber) == 0);
static_assert(offsetof(ISPerPage, nPrintType) == 66);
static_assert(offsetof(ISPerPage, nPaperSource) == 70);
static_assert(offsetof(ISPerPage, nStaple) == 74);
static_assert(offsetof(ISPerPage, nHolePunch) == 76);
static_assert(offsetof(ISPerPage, fgStapleEnd) == 78);
static_assert(offsetof(ISPerPage, fgUseTabPaper) == 82);
static_assert(offsetof(ISPerPage, TabText.szText) == 86);
static_assert(offsetof(ISPerPage, TabText.nTabPos) == 472);
static_assert(offsetof(ISPerPage, TabText.nOrient) == 476);
static_assert(offsetof(ISPerPage, TabText.nPositionV) == 480);
static_assert(offsetof(ISPerPage, TabText.nPositionH) == 484);
static_assert(offsetof(ISPerPage, TabText.szFontName) == 488);
static_assert(offsetof(ISPerPage, TabText.nStyle) == 552);
static_assert(offsetof(ISPerPage, TabText.dwSize) == 556);
static_assert(offsetof(ISPerPage, TabText.nRealTabPos) == 560);
static_assert(offsetof(ISPerPage, nIndex) == 564);
static_assert(offsetof(ISPerPage, reserved) == 568);
