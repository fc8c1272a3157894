// Rows of the device model's choice lists (papers, trays, media, finishing,
// resolutions ...). Every list is one block of rows of one size that ends at
// a row with an empty keyword; every row begins with the same 48-byte head.
// The lists hang off the DeviceModel (vx/device_model.h), which crosses the
// module boundary, so the rows are packed little-endian records.
#pragma once

#include <cstddef>

#include <plat/types.h>

inline constexpr SHORT kOptionDefaultIcon = 32515;  // standard icon beside a choice
inline constexpr DWORD kOptionKeywordSize = 32;     // at most 31 characters and the NUL

#pragma pack(push, 1)

// The head of every row.
struct OptionHead {
  LONG nSize;                           // bytes of this row; the same for every row of a list
  CHAR szKeyword[kOptionKeywordSize];   // empty: the end of the list
  LONG nValue;                          // the code settings store for this choice
  LONG nMark;                           // constraint mark, 0 when built
  SHORT sIcon;                          // system icon beside the choice
  BYTE reserved[2];
};

// The plain row (144 bytes).
struct OptionEntry {
  OptionHead head;
  WCHAR szDisplay[48];
};

// Rows with the item's 8-bit text: display of 32 (240 bytes) or 48 (272).
struct OptionTextEntry {
  OptionHead head;
  WCHAR szDisplay[32];
  CHAR szText[128];
};
struct OptionWideTextEntry {
  OptionHead head;
  WCHAR szDisplay[48];
  CHAR szText[128];
};

// Staple and hole-punch rows: the text row and twelve finisher positions that
// the start-up fills.
struct FinisherEntry {
  OptionHead head;
  WCHAR szDisplay[32];
  CHAR szText[128];
  LONG nPosition[12];
};

// An input tray row.
struct InTrayEntry {
  OptionHead head;
  WCHAR szDisplay[32];
  CHAR szText[128];
  BYTE reserved[16];
};

// A row of the media list per tray: the tray's head and a display name.
struct TrayMediaRow {
  OptionHead head;
  WCHAR szDisplay[32];
};

struct ResolutionEntry {
  OptionHead head;
  WCHAR szDisplay[32];
  SHORT sHorizontal;
  SHORT sVertical;
  SHORT sThird;
  SHORT sKeywordNumber;  // the number in the keyword from its sixth character on
  LONG nWmkMark;         // the Quality pages: the watermark text does not fit at this resolution
};

struct TabPaperEntry {
  OptionHead head;
  WCHAR szDisplay[48];
  LONG nNumber[3];
};

// A collate row has no display name.
struct CollateEntry {
  OptionHead head;
  LONG nFlag;
  CHAR szText1[64];
  CHAR szText2[64];
};

struct OutPaperSizeEntry {
  OptionHead head;
  WCHAR szDisplay[48];
  WCHAR szDisplayCopy[48];
  WCHAR szDisplay2[48];
  WCHAR szDisplay2Copy[48];
  LONG nNumber1;
  LONG nNumber2;
};

struct PaperSizeEntry {
  OptionHead head;
  WCHAR szDisplay[48];
  WCHAR szDisplayCopy[48];
  WCHAR szDisplay2[48];
  WCHAR szDisplay2Copy[48];
  CHAR szText[128];
  LONG nWidth;   // 0.1 mm
  LONG nLength;  // 0.1 mm
  LONG nBlock1Flag;
  BYTE block1[72];
  LONG nPairFlag;
  LONG nPair[2];
  LONG nMargin[4];  // left, top, right, bottom, 0.1 mm
  BYTE block2[120];
  LONG block3[4];
  LONG nMarginFlag;
  LONG nBlock2Flag;
  LONG nBlock3Flag;
  LONG nNumbers[2];
  LONG bHalfSizeLink;  // the half-size fields below name a paper
  CHAR szHalfKeyword[32];
  LONG nHalfNumber;
  LONG nHalfWidth;
  LONG nHalfLength;
  CHAR szHalfText[128];
};

#pragma pack(pop)

static_assert(sizeof(OptionHead) == 48);
static_assert(offsetof(OptionHead, szKeyword) == 4 && offsetof(OptionHead, nValue) == 36);
static_assert(offsetof(OptionHead, nMark) == 40 && offsetof(OptionHead, sIcon) == 44);
static_assert(sizeof(OptionEntry) == 144 && offsetof(OptionEntry, szDisplay) == 48);
static_assert(sizeof(OptionTextEntry) == 240 && offsetof(OptionTextEntry, szText) == 112);
static_assert(sizeof(OptionWideTextEntry) == 272 && offsetof(OptionWideTextEntry, szText) == 144);
static_assert(sizeof(FinisherEntry) == 288 && offsetof(FinisherEntry, nPosition) == 240);
static_assert(sizeof(InTrayEntry) == 256 && offsetof(InTrayEntry, szDisplay) == 48);
static_assert(offsetof(InTrayEntry, szText) == 112);
static_assert(sizeof(TrayMediaRow) == 112);
static_assert(sizeof(ResolutionEntry) == 124 && offsetof(ResolutionEntry, sHorizontal) == 112);
static_assert(offsetof(ResolutionEntry, sKeywordNumber) == 118 && offsetof(ResolutionEntry, nWmkMark) == 120);
static_assert(sizeof(TabPaperEntry) == 156 && offsetof(TabPaperEntry, nNumber) == 144);
static_assert(sizeof(CollateEntry) == 180 && offsetof(CollateEntry, szText2) == 116);
static_assert(sizeof(OutPaperSizeEntry) == 440 && offsetof(OutPaperSizeEntry, szDisplay2) == 240);
static_assert(offsetof(OutPaperSizeEntry, nNumber1) == 432);
static_assert(sizeof(PaperSizeEntry) == 1004 && offsetof(PaperSizeEntry, szText) == 432);
static_assert(offsetof(PaperSizeEntry, nWidth) == 560 && offsetof(PaperSizeEntry, nBlock1Flag) == 568);
static_assert(offsetof(PaperSizeEntry, nPairFlag) == 644 && offsetof(PaperSizeEntry, nMargin) == 656);
static_assert(offsetof(PaperSizeEntry, block2) == 672 && offsetof(PaperSizeEntry, block3) == 792);
static_assert(offsetof(PaperSizeEntry, nMarginFlag) == 808 && offsetof(PaperSizeEntry, nNumbers) == 820);
static_assert(offsetof(PaperSizeEntry, bHalfSizeLink) == 828 && offsetof(PaperSizeEntry, nHalfNumber) == 864);
static_assert(offsetof(PaperSizeEntry, szHalfText) == 876);

// ---- Walking a list ----------------------------------------------------------
// Rows are reached by the size each row states. A row whose size is smaller
// than the head ends the list as an empty keyword does, so a damaged list
// cannot make a walk stand still or step backwards.
inline const OptionHead* OptionNext(const OptionHead* row) {
  return reinterpret_cast<const OptionHead*>(reinterpret_cast<const BYTE*>(row) + row->nSize);
}
inline bool OptionIsRow(const OptionHead* row) {
  return row != nullptr && row->nSize >= LONG(sizeof(OptionHead)) && row->szKeyword[0] != 0;
}
// Rows before the end row; 0 for a null list.
int OptionRowCount(const void* list);
// The row whose keyword equals `keyword` (case ignored, whole text), or null.
const OptionHead* OptionFindKeyword(const void* list, LPCSTR keyword);
// The first row whose code (nValue) is `value`, or null.
const OptionHead* OptionFindValue(const void* list, LONG value);
