// InterSheetListRecord: a per-page (inter-sheet) list as a whole, 82 bytes,
// packed, little-endian. The settings pages keep the per-user lists in it,
// and the same layout heads the per-page job record the printer interface
// hands to the renderer, so this is the record's one definition.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/isperpage.h>

#pragma pack(push, 1)

struct InterSheetListRecord {
  WCHAR szListName[17];  // list name, at most 16 characters and a NUL
  DWORD nEntryCount;     // entries at pEntries
  ISPerPage* pEntries;   // nEntryCount 574-byte entries
  BYTE TabSetting[36];   // tab settings, opaque
};

#pragma pack(pop)

inline constexpr DWORD INTER_SHEET_LIST_RECORD_SIZE = 82;
inline constexpr DWORD INTER_SHEET_LIST_NAME_UNITS = 17;

static_assert(sizeof(InterSheetListRecord) == INTER_SHEET_LIST_RECORD_SIZE);
static_assert(offsetof(InterSheetListRecord, szListName) == 0);
static_assert(offsetof(InterSheetListRecord, nEntryCount) == 34);
static_assert(offsetof(InterSheetListRecord, pEntries) == 38);
static_assert(offsetof(InterSheetListRecord, TabSetting) == 46);
