// The sheet state that the printer interface module keeps for each open
// property sheet, and the page work area inside it. The pages of VORMEX_U
// reach it as the lParam of their PROPSHEETPAGEW and read it by byte
// position, so both records are a format shared between two modules: packed,
// little-endian, every position the pages read checked below.
//
// Byte 0 is 0 in every sheet state; any other value marks a host record of
// another form (the option-item host of VORMEX_U's page context).
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <plat/winuser.h>
#include <vx/devmode_ext.h>
#include <vx/oemdev.h>
#include <vx/wmkinfo.h>

#pragma pack(push, 1)

// A row of the combined watermark display list (68 bytes).
struct WmkDisplayRow {
  LONG bShared;         // non-zero: a watermark of the shared list
  WCHAR szWmkTitle[32];
};

// Per-sheet scratch fields of the pages (2,836 bytes, zero when the sheet
// opens). Fields a page keeps only for itself live in the reserved bytes.
struct PageWork {
  BYTE reserved0[16];
  LONG nSharedWmkCount;
  WmkInfo* pSharedWmkList;
  LONG nUserWmkCount;
  WmkInfo* pUserWmkList;
  LONG nWmkDisplayCount;
  WmkDisplayRow* pWmkDisplayList;
  BYTE reserved52[144];
  CHAR szDeviceAddress[63];      // 8-bit text
  BYTE reserved259[84];
  BYTE CustomPaperData[682];     // copy of the printer data value
  BYTE reserved1025[28];
  LONG bPaperListsBuilt;
  LPVOID pInPaperList;
  LONG nInPaperCount;
  LPVOID pOutPaperList;
  LONG nOutPaperCount;
  BYTE reserved1081[4];
  LONG nExcelJobCtrl;            // written by the printer interface at creation
  BYTE reserved1089[72];
  // The printer-resident colour profiles the Quality page keeps for the
  // sheet; the colour dialogs only read them.
  ColorProfileRef* pRgbSourceProfiles;
  DWORD nRgbSourceProfiles;
  ColorProfileRef* pSimulationProfiles;
  DWORD nSimulationProfiles;
  ColorProfileRef* pDestinationProfiles;
  DWORD nDestinationProfiles;
  BYTE reserved1197[1547];
  LONG nPageFlags;               // per-sheet flags of the pages, dialogs and constraints
  BYTE reserved2748[68];
  WNDPROC pfnComboPrevProc;      // window procedure of the subclassed combo box
  LONG nComboId;
  HWND hComboTooltip;
};

// The positions of the sheet state that the pages read (70,176 bytes).
struct SheetState {
  BYTE byHostForm;               // 0: the printer interface's sheet
  BYTE reserved1[3151];
  HANDLE hPrinter;
  BYTE reserved3160[2600];
  LONG bMayChange;               // the settings may be changed
  BYTE reserved5764[4];
  LONG nSheetMode;               // SHEET_MODE_*
  BYTE reserved5772[4];
  DriverDevModeCopy* pWorkDevMode;  // the working 12,072-byte record
  BYTE reserved5784[27872];
  OEMDEV SnapshotOemDev;         // taken when a sub-dialog opens
  LONG bSubDialogActive;
  BYTE reserved44244[12];
  OEMDEV DefaultOemDev;          // refilled by every GetDefaultSettings
  OEMDEV BackupOemDev;           // sub-dialogs restore it on Cancel
  BYTE reserved65424[8];
  LONG nHostOption;              // 0 under the printer interface
  BYTE reserved65436[178];
  PageWork Work;
  BYTE reserved68450[2];
  BYTE AcquiredDeviceInfo[744];  // acquired flag, count, values
  BYTE reserved69196[980];
};

#pragma pack(pop)

inline constexpr DWORD SHEET_STATE_SIZE = 70176;
inline constexpr DWORD PAGE_WORK_SIZE = 2836;
inline constexpr DWORD ACQUIRED_DEVICE_INFO_SIZE = 744;

inline constexpr LONG SHEET_MODE_DOCUMENT = 0;
inline constexpr LONG SHEET_MODE_ADVANCED_DOCUMENT = 1;
inline constexpr LONG SHEET_MODE_USER_DEFAULT = 2;
inline constexpr LONG SHEET_MODE_DEVICE = 3;

static_assert(sizeof(WmkDisplayRow) == 68);
static_assert(sizeof(PageWork) == PAGE_WORK_SIZE);
static_assert(offsetof(PageWork, nSharedWmkCount) == 16);
static_assert(offsetof(PageWork, pSharedWmkList) == 20);
static_assert(offsetof(PageWork, nUserWmkCount) == 28);
static_assert(offsetof(PageWork, pUserWmkList) == 32);
static_assert(offsetof(PageWork, nWmkDisplayCount) == 40);
static_assert(offsetof(PageWork, pWmkDisplayList) == 44);
static_assert(offsetof(PageWork, szDeviceAddress) == 196);
static_assert(offsetof(PageWork, CustomPaperData) == 343);
static_assert(offsetof(PageWork, bPaperListsBuilt) == 1053);
static_assert(offsetof(PageWork, pInPaperList) == 1057);
static_assert(offsetof(PageWork, nInPaperCount) == 1065);
static_assert(offsetof(PageWork, pOutPaperList) == 1069);
static_assert(offsetof(PageWork, nOutPaperCount) == 1077);
static_assert(offsetof(PageWork, nExcelJobCtrl) == 1085);
static_assert(offsetof(PageWork, pRgbSourceProfiles) == 1161);
static_assert(offsetof(PageWork, nRgbSourceProfiles) == 1169);
static_assert(offsetof(PageWork, pSimulationProfiles) == 1173);
static_assert(offsetof(PageWork, nSimulationProfiles) == 1181);
static_assert(offsetof(PageWork, pDestinationProfiles) == 1185);
static_assert(offsetof(PageWork, nDestinationProfiles) == 1193);
static_assert(offsetof(PageWork, nPageFlags) == 2744);
static_assert(offsetof(PageWork, pfnComboPrevProc) == 2816);
static_assert(offsetof(PageWork, nComboId) == 2824);
static_assert(offsetof(PageWork, hComboTooltip) == 2828);

static_assert(sizeof(SheetState) == SHEET_STATE_SIZE);
static_assert(offsetof(SheetState, hPrinter) == 3152);
static_assert(offsetof(SheetState, bMayChange) == 5760);
static_assert(offsetof(SheetState, nSheetMode) == 5768);
static_assert(offsetof(SheetState, pWorkDevMode) == 5776);
static_assert(offsetof(SheetState, SnapshotOemDev) == 33656);
static_assert(offsetof(SheetState, bSubDialogActive) == 44240);
static_assert(offsetof(SheetState, DefaultOemDev) == 44256);
static_assert(offsetof(SheetState, BackupOemDev) == 54840);
static_assert(offsetof(SheetState, nHostOption) == 65432);
static_assert(offsetof(SheetState, Work) == 65614);
static_assert(offsetof(SheetState, AcquiredDeviceInfo) == 68452);
