// The printer's custom papers (printer data "CustomPaperData", written by the
// custom-paper page and the settings import, read by the paper lists and the
// device capabilities), and the row of a page's paper list.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/option_entry.h>

inline constexpr int kCustomPaperMax = 10;
inline constexpr int kCustomPaperNameUnits = 20;
inline constexpr WCHAR kCustomPaperDataValue[] = u"CustomPaperData";

#pragma pack(push, 1)

// One custom paper (68 bytes). Sizes in 0.001 mm.
struct CustomPaperEntry {
  WCHAR szName[kCustomPaperNameUnits];  // NUL-terminated when shorter than the field
  LONG nWidth;
  LONG nLength;
  LONG nLeft;       // printable area
  LONG nTop;
  LONG nRight;
  LONG nBottom;
  SHORT nPaperCode;  // 512 .. 522
  WORD wUnit;        // unit the paper was entered in
};

// The whole value (682 bytes).
struct CustomPaperData {
  WORD wCount;       // 0 .. 10
  CustomPaperEntry Entry[kCustomPaperMax];
};

// One row of a page's paper list (180 bytes). Its head is an OptionHead, so
// the lists are walked like the model's. Sizes in 0.1 mm.
struct PaperListEntry {
  OptionHead head;          // size 180, keyword, code, constraint mark, icon
  WCHAR szDisplay[48];      // at most 47 characters
  LONG nPaperCode;
  LONG nWidth;
  LONG nLength;
  LONG nMargin[4];          // left, top, right, bottom
  WORD wUnit;               // unit of a custom paper, else 0
  BYTE reserved174[2];
  LONG bWithinLimits;       // spooler forms: within the model's user-paper limits
};

#pragma pack(pop)

static_assert(sizeof(CustomPaperEntry) == 68);
static_assert(offsetof(CustomPaperEntry, nWidth) == 40 && offsetof(CustomPaperEntry, nLeft) == 48);
static_assert(offsetof(CustomPaperEntry, nPaperCode) == 64 && offsetof(CustomPaperEntry, wUnit) == 66);
static_assert(sizeof(CustomPaperData) == 682 && offsetof(CustomPaperData, Entry) == 2);
static_assert(sizeof(PaperListEntry) == 180);
static_assert(offsetof(PaperListEntry, szDisplay) == 48 && offsetof(PaperListEntry, nPaperCode) == 144);
static_assert(offsetof(PaperListEntry, nWidth) == 148 && offsetof(PaperListEntry, nMargin) == 156);
static_assert(offsetof(PaperListEntry, wUnit) == 172 && offsetof(PaperListEntry, bWithinLimits) == 176);

// Entries in use: the stored count, at most 10.
int CustomPaperCount(const CustomPaperData* data);
// The entry's name, cut at its 20 units, into `out` (at least 21 units).
void CustomPaperName(const CustomPaperEntry& entry, WCHAR (&out)[kCustomPaperNameUnits + 1]);
