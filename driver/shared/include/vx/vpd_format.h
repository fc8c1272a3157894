// Records of the data-file container shared by VORMEX_D.VPD and VORMEX__.VPD,
// and the section header of VORMEX_M.VPD. All numbers are little-endian; every
// offset is an unsigned 32-bit byte offset from the start of the file. These
// structs are the decoded form: the readers fill them field by field from the
// file's bytes (vpd/le_bytes.h), never by casting file bytes.
#pragma once

#include <cstddef>

#include <plat/types.h>

#pragma pack(push, 1)
// At offset 0.
struct VpdFileHeader {
  DWORD dwTag;           // not read by the system; the compiler writes its format tag
  DWORD dwDirectoryEnd;  // no section entry lies at or beyond this offset
};

// A section entry; the first at offset 8, the others chained by dwNext.
struct VpdDirectoryEntry {
  CHAR szName[32];    // at most 31 characters
  DWORD dwFirstItem;  // first item of sections whose items are chained
  BYTE reserved[12];  // not read (the compiler keeps the section's form here)
  DWORD dwNext;       // next section entry
};

// Directly after its entry, at entry + 52.
struct VpdSectionDescriptor {
  LONG nCount;
  DWORD dwDefaultItem;
  DWORD dwIndexTable;  // nCount offsets, in list order
};

// At entry + 64 in the sections of numeric features.
struct VpdRangeBlock {
  BYTE parts[36];  // three 12-byte parts, not read
  LONG nMin;
  LONG nMax;
  LONG nDefault;
};

struct VpdStringItem {
  DWORD dwKey;      // 8-bit text
  DWORD dwValue;    // 8-bit text, read only by the settings-transfer error texts
  DWORD dwDisplay;  // wide text; 0 = none
  DWORD dwNext;     // next item of the chain
};

struct VpdOptionItem {
  DWORD dwKey;
  DWORD reserved1;
  DWORD dwDisplay;
  LONG nValue;
  CHAR szText[128];
  DWORD reserved2;
};

struct VpdRecordTable {
  LONG nCount;
  DWORD dwFirstRecordHead;  // "UI_Encryption" reads its 8-byte head {count, this}
  DWORD dwFirstRecord;
};

struct VpdOutPaperItem {
  DWORD dwKey;
  DWORD reserved1;
  DWORD dwDisplay;
  DWORD reserved2;
  LONG nValue;
  BYTE reserved3[288];
  DWORD dwDisplay2;
  LONG nNumber1;
  LONG nNumber2;
};

struct VpdInTrayItem {
  DWORD dwKey;
  DWORD reserved1;
  DWORD dwDisplay;
  LONG nValue;
  BYTE reserved2[8];
  LONG nFlag;
  CHAR szText[128];
};

struct VpdResolutionItem {
  DWORD dwKey;
  DWORD reserved1;
  DWORD dwDisplay;
  BYTE reserved2[8];
  LONG nHorizontal;  // each number in the low half of its word
  LONG nVertical;
  LONG nThird;
};

// Section header of VORMEX_M.VPD; at header + 40 the count and the index table.
struct VpdCommandSectionHeader {
  CHAR szName[32];
  DWORD dwFirstItem;
  DWORD dwNext;
};
#pragma pack(pop)

// What VpdReadRange delivers: maximum, minimum, default.
struct VpdRange {
  LONG nMax;
  LONG nMin;
  LONG nDefault;
};

static_assert(sizeof(VpdFileHeader) == 8);
static_assert(sizeof(VpdDirectoryEntry) == 52);
static_assert(offsetof(VpdDirectoryEntry, dwFirstItem) == 32);
static_assert(offsetof(VpdDirectoryEntry, dwNext) == 48);
static_assert(sizeof(VpdSectionDescriptor) == 12);
static_assert(sizeof(VpdRangeBlock) == 48 && offsetof(VpdRangeBlock, nMin) == 36);
static_assert(sizeof(VpdStringItem) == 16 && offsetof(VpdStringItem, dwNext) == 12);
static_assert(sizeof(VpdOptionItem) == 148 && offsetof(VpdOptionItem, szText) == 16);
static_assert(sizeof(VpdRecordTable) == 12);
static_assert(sizeof(VpdOutPaperItem) == 320 && offsetof(VpdOutPaperItem, dwDisplay2) == 308);
static_assert(sizeof(VpdInTrayItem) == 156 && offsetof(VpdInTrayItem, nFlag) == 24);
static_assert(sizeof(VpdResolutionItem) == 32 && offsetof(VpdResolutionItem, nHorizontal) == 20);
static_assert(sizeof(VpdCommandSectionHeader) == 40 && offsetof(VpdCommandSectionHeader, dwNext) == 36);

// Where the parts of a section lie, from its entry.
constexpr DWORD kVpdDirectoryStart = 8;
constexpr DWORD kVpdDescriptorOffset = 52;  // entry + 52
constexpr DWORD kVpdRangeOffset = 64;       // entry + 64
constexpr DWORD kVpdCommandBodyOffset = 40;  // M header + 40: count, index table
