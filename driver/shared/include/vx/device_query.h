// The records of the device queries that VORMEX_D fills for the settings core
// and the printer interface module: installed options and consumables asked
// over the network, the overlay forms and colour profiles the device stores,
// the local-port status block and the input-tray media. Packed, little-endian;
// 8-bit texts are NUL-terminated inside their fields.
#pragma once

#include <cstddef>

#include <plat/types.h>

#pragma pack(push, 1)

// One installed option to ask about (64 bytes).
struct OptionQueryItem {
  CHAR szOption[32];  // set by the caller, e.g. "OpMemory"
  CHAR szResult[32];  // the choice key found, at most 31 characters; empty when unknown
};

// Result kinds of a consumable.
enum SupplyResultKind : INT { kSupplyNone = 0, kSupplyLevel = 1, kSupplyStatus = 2, kSupplyNotAvailable = 3 };

// One consumable to ask about (44 bytes).
struct SupplyQueryItem {
  CHAR szName[32];  // "Consumable1" ... "Consumable12"
  INT nKind;        // SupplyResultKind
  INT nValue;       // level 0-100 (kind 1), status code 0-5 (kind 2)
  COLORREF crColor; // display colour (kind 1)
};

// One overlay form stored on the device (288 bytes).
struct OverlayRecord {
  CHAR szText[128];
  CHAR szFormName[128];
  CHAR szLocation[32];  // "OvlForm_HDD" or "OvlForm_MemoryCard1"
};

// The overlay answer: a header and its records in one local-memory block.
struct OverlayInfoList {
  DWORD dwCount;
  BYTE reserved[4];
  OverlayRecord* pRecords;  // this block + 16
};

// One colour profile stored on the device (292 bytes).
struct ProfileRecord {
  CHAR szText[128];
  CHAR szProfileName[128];
  CHAR szLocation[32];
  INT nColorSpace;  // 6 RGB, 10 CMYK
};

struct ProfileList {
  DWORD dwCount;
  BYTE reserved[4];
  ProfileRecord* pRecords;
};

// The profile answer: three lists, then their records one list after the
// other, in one local-memory block.
struct ProfileInfoList {
  ProfileList lists[3];
};

// One key of the device's status reply (512 bytes).
struct PrinterStatusEntry {
  CHAR szKey[256];
  CHAR szValue[256];
};

// The local-port status reply: a header and its entries in one locked
// global-memory block.
struct PrinterStatusBlock {
  PrinterStatusEntry* pEntries;  // this block + 16
  ULONGLONG ullCount;
};

// The media loaded in one input tray (228 bytes).
struct TrayStatusRecord {
  CHAR szTray[32];  // set by the caller: "InTray1" ... "InTray6", "InTrayLCT", "InTrayManual"
  CHAR szPaperSize[32];
  CHAR szOrientation[32];
  CHAR szMediaType[32];
  CHAR szMediaWeight[32];
  CHAR szMediaColor[32];
  CHAR szHole[32];
  INT nFilled;  // 1 when the device reported on this tray
};

#pragma pack(pop)

static_assert(sizeof(OptionQueryItem) == 64 && offsetof(OptionQueryItem, szResult) == 32);
static_assert(sizeof(SupplyQueryItem) == 44 && offsetof(SupplyQueryItem, nKind) == 32 &&
              offsetof(SupplyQueryItem, nValue) == 36 && offsetof(SupplyQueryItem, crColor) == 40);
static_assert(sizeof(OverlayRecord) == 288 && offsetof(OverlayRecord, szFormName) == 128 &&
              offsetof(OverlayRecord, szLocation) == 256);
static_assert(sizeof(OverlayInfoList) == 16 && offsetof(OverlayInfoList, pRecords) == 8);
static_assert(sizeof(ProfileRecord) == 292 && offsetof(ProfileRecord, szProfileName) == 128 &&
              offsetof(ProfileRecord, szLocation) == 256 && offsetof(ProfileRecord, nColorSpace) == 288);
static_assert(sizeof(ProfileInfoList) == 48 && offsetof(ProfileInfoList, lists[1].dwCount) == 16 &&
              offsetof(ProfileInfoList, lists[2].pRecords) == 40);
static_assert(sizeof(PrinterStatusEntry) == 512 && offsetof(PrinterStatusEntry, szValue) == 256);
static_assert(sizeof(PrinterStatusBlock) == 16 && offsetof(PrinterStatusBlock, ullCount) == 8);
static_assert(sizeof(TrayStatusRecord) == 228 && offsetof(TrayStatusRecord, szOrientation) == 64 &&
              offsetof(TrayStatusRecord, szHole) == 192 && offsetof(TrayStatusRecord, nFilled) == 224);
