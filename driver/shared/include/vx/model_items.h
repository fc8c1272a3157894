// Item forms of VORMEX_D.VPD that only the device model reads: the paper
// size item, the collate and tab paper items and the machine items of
// "MachineInfo" with their attribute pairs. Like the forms of vx/vpd_format.h
// these are the decoded form, filled field by field from the file's bytes; a
// reader succeeds when at least one byte arrived, and bytes past the end of
// the file read as 0.
#pragma once

#include <cstddef>

#include <vx/vpd_file.h>

#pragma pack(push, 1)
struct VpdPaperSizeItem {
  DWORD dwKey;
  DWORD reserved4;
  DWORD dwDisplay;
  DWORD reserved12;
  LONG nValue;
  DWORD reserved20;
  LONG nWidth;           // also the user paper width lower limit
  LONG nLength;          // also the user paper length lower limit
  LONG nWidthHigh;       // "UserPaper" only
  LONG nLengthHigh;      // "UserPaper" only
  LONG nBlock1Flag;
  BYTE block1[72];
  BYTE reserved116[8];
  LONG nPairFlag;
  LONG nPair[2];
  LONG nMargin[4];
  BYTE block2[120];
  LONG block3[4];
  LONG nMarginFlag;
  LONG nBlock2Flag;
  LONG nBlock3Flag;
  BYTE reserved300[8];
  DWORD dwDisplay2;
  CHAR szText[128];
  LONG nNumbers[2];
  CHAR szHalfKeyword[32];
  LONG nHalfNumber;
  LONG nHalfWidth;
  LONG nHalfLength;
  CHAR szHalfText[128];
};

struct VpdCollateItem {
  DWORD dwKey;
  DWORD reserved4;
  DWORD dwDisplay;  // not read
  LONG nValue;
  BYTE reserved16[8];
  LONG nFlag;
  CHAR szText1[64];
  CHAR szText2[64];
};

struct VpdTabPaperItem {
  DWORD dwKey;
  DWORD reserved4;
  DWORD dwDisplay;
  LONG nValue;
  LONG nNumber[3];
};

struct VpdMachineItem {
  CHAR szName[16];
  DWORD dwPairCount;
  DWORD dwFirstPair;  // pairs follow each other, 32 bytes each
};

struct VpdMachinePair {
  CHAR szKey[16];
  CHAR szValue[16];
};
#pragma pack(pop)

static_assert(sizeof(VpdPaperSizeItem) == 620);
static_assert(offsetof(VpdPaperSizeItem, nBlock1Flag) == 40 && offsetof(VpdPaperSizeItem, nPairFlag) == 124);
static_assert(offsetof(VpdPaperSizeItem, nMargin) == 136 && offsetof(VpdPaperSizeItem, block2) == 152);
static_assert(offsetof(VpdPaperSizeItem, block3) == 272 && offsetof(VpdPaperSizeItem, nMarginFlag) == 288);
static_assert(offsetof(VpdPaperSizeItem, dwDisplay2) == 308 && offsetof(VpdPaperSizeItem, nNumbers) == 440);
static_assert(offsetof(VpdPaperSizeItem, szHalfKeyword) == 448 && offsetof(VpdPaperSizeItem, szHalfText) == 492);
static_assert(sizeof(VpdCollateItem) == 156 && offsetof(VpdCollateItem, szText2) == 92);
static_assert(sizeof(VpdTabPaperItem) == 28);
static_assert(sizeof(VpdMachineItem) == 24 && sizeof(VpdMachinePair) == 32);

BOOL VpdReadPaperSizeItem(VpdFile* file, DWORD offset, VpdPaperSizeItem* out);
BOOL VpdReadCollateItem(VpdFile* file, DWORD offset, VpdCollateItem* out);
BOOL VpdReadTabPaperItem(VpdFile* file, DWORD offset, VpdTabPaperItem* out);
BOOL VpdReadMachineItem(VpdFile* file, DWORD offset, VpdMachineItem* out);
BOOL VpdReadMachinePair(VpdFile* file, DWORD offset, VpdMachinePair* out);
