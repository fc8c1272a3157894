// The sheet state that the printer interface module keeps for each open
// property sheet, and the page work area inside it. The pages of VORMEX_U
// reach it as the lParam of their PROPSHEETPAGEW and read it by byte
// position, so both records are a format shared between two modules: packed,
// little-endian, every position the pages read checked below.
//
// Byte 0 is 0 in every sheet state; any other value marks a host record of
// another form (the option-item host of VORMEX_U's page context). A state is
// valid while both self pointers hold its address and its size is
// SHEET_STATE_SIZE; the printer interface checks that before every use.
#pragma once

#include <cstddef>

#include <plat/compstui.h>
#include <plat/types.h>
#include <plat/winuser.h>
#include <vx/devmode_ext.h>
#include <vx/device_query.h>
#include <vx/inter_sheet_list.h>
#include <vx/oemdev.h>
#include <vx/wmkinfo.h>

#pragma pack(push, 1)

// A row of the combined watermark display list (68 bytes), and an entry of
// the user's stored display order ("WMOrder%02d"): one record, two names.
struct WmkDisplayRow {
  LONG bShared;         // non-zero: a watermark of the shared list
  WCHAR szWmkTitle[32]; // the watermark's title; not terminated at 32 units
};
using WmkOrderEntry = WmkDisplayRow;

// A pending value the previews draw instead of the live record's field while
// a change waits for the constraint engine or a sub-dialog is open: the
// printer view's entries (5 bytes) and the paper view's (9 bytes; a narrow
// field takes the low bytes of the value).
struct PreviewOverride {
  BYTE bSet;
  LONG nValue;
};
struct PaperPreviewOverride {
  BYTE bSet;
  BYTE value[8];
};
inline constexpr int kPrnViewOverrides = 9;
inline constexpr int kPaperViewOverrides = 18;

// Per-sheet scratch fields of the pages (2,836 bytes, zero when the sheet
// opens). Fields a page keeps only for itself live in the reserved bytes.
struct PageWork {
  BYTE reserved0[8];
  LPVOID pFormList;              // FormFileList* with form files, else DevFormList*
  LONG nSharedWmkCount;
  WmkInfo* pSharedWmkList;
  LONG nUserWmkCount;
  WmkInfo* pUserWmkList;
  LONG nWmkDisplayCount;
  WmkDisplayRow* pWmkDisplayList;
  LPVOID pCurrentOverlay;        // the entry the overlay dialogs work on
  LONG bFormsChanged;
  LPVOID pWatermarkDrawRecord;   // the stamp page's watermark preview record
  LPVOID pFontList;              // the sheet's list of TrueType faces
  BYTE byDateTimeTarget;         // 1: the copy-protect date and time, else the stamp's
  BYTE byDistNumTarget;          // 1: the copy-protect number pair, else the header/footer's
  BYTE reserved82[114];
  CHAR szDeviceAddress[63];      // 8-bit text
  LONG bDeviceAddressDone;       // the pages resolved the address for this sheet
  // The Configure page's device state.
  LONG bDeviceReady;             // the device answered and supports this model
  LONG bEncFromDevice;           // the device's encryption setting was read
  SHORT nEncKind;                // 1 factory default, 2 user defined, 3 unidentified
  CHAR szDevicePassphrase[21];   // the device's passphrase, at most 20 characters
  CHAR szTypedPassphrase[21];    // the passphrase at activation or apply
  LONG bJustApplied;             // the next activation follows an apply: no query
  LONG bUsbConnection;           // the printer is reached through a USB port
  PrinterStatusBlock* pUsbStatus;  // the last USB status query's block, or null
  BYTE reserved331[12];
  BYTE CustomPaperData[682];     // copy of the printer data value
  LONG bPrinterView;             // the pages' preview shows the printer, for every page
  LPVOID pCustomPaperAtOpen;     // the Custom Paper Setting dialog's copy from its opening
  BYTE reserved1037[16];
  LONG bPaperListsBuilt;
  LPVOID pInPaperList;
  LONG nInPaperCount;
  LPVOID pOutPaperList;
  LONG nOutPaperCount;
  LONG bValidating;              // the Basic page is checking its fields on leaving
  LONG nExcelJobCtrl;            // written by the printer interface at creation
  PreviewOverride PrnViewOverride[kPrnViewOverrides];
  BYTE reserved1134[27];
  // The printer-resident colour profiles the Quality page keeps for the
  // sheet; the colour dialogs only read them.
  ColorProfileRef* pRgbSourceProfiles;
  DWORD nRgbSourceProfiles;
  ColorProfileRef* pSimulationProfiles;
  DWORD nSimulationProfiles;
  ColorProfileRef* pDestinationProfiles;
  DWORD nDestinationProfiles;
  PaperPreviewOverride PaperViewOverride[kPaperViewOverrides];
  // The lists the sheet's pages share (loaded at the first page's
  // initialisation, freed at the first page's destruction).
  InterSheetListRecord* pPerPageLists[10];  // per-page lists 1 to 10
  LONG bCredentialsLoaded;       // the stored credentials were copied into the settings
  LPVOID pEasySetList;           // the sheet's EasySetList
  HWND hwndApplyPage;            // the page that performs the sheet-wide apply
  BYTE reserved1459[941];
  // The Quality pages: per row of the model's Resolution list, the largest
  // watermark size in points the watermark text measures at.
  WORD wWmkFitSize[36];
  // The colour profile manager's working copies of the three lists above,
  // from its opening to its end.
  ColorProfileRef* pRgbSourceWork;
  DWORD nRgbSourceWork;
  ColorProfileRef* pSimulationWork;
  DWORD nSimulationWork;
  ColorProfileRef* pDestinationWork;
  DWORD nDestinationWork;
  // The profiles the printer reports holding, as the profile manager's
  // device query found them.
  ColorProfileRef* pRgbSourceDevice;
  DWORD nRgbSourceDevice;
  ColorProfileRef* pSimulationDevice;
  DWORD nSimulationDevice;
  ColorProfileRef* pDestinationDevice;
  DWORD nDestinationDevice;
  // The colour adjustment panes and their Color Adjust dialog.
  HWND hwndColAdjMatch;
  HWND hwndColAdjBalance;
  HWND hwndColAdjOthers;
  HWND hwndColAdjEtc;
  HWND hwndColAdjProfile;
  HWND hwndColAdjHost;
  LONG nColAdjTab;               // index of the dialog's selected tab
  LONG nRGBSrcFixedCount;        // fixed rows of the profile pane's lists
  LONG nDestFixedCount;
  LONG nSimFixedCount;
  BYTE reserved2608[136];
  LONG nPageFlags;               // per-sheet flags of the pages, dialogs and constraints
  LONG bAuthChecked;             // the authentication reminder ran for this sheet
  BYTE reserved2752[64];
  WNDPROC pfnComboPrevProc;      // window procedure of the subclassed combo box
  LONG nComboId;
  HWND hComboTooltip;
};

// An entry of the sheet's page table (128 bytes): the page's thunk, its
// template and the module holding it, and its tab title.
struct SheetPageEntry {
  DLGPROC pfnDlgProc;            // the thunk of the page's procedure
  DWORD dwTemplateId;
  BYTE reserved12[4];
  HINSTANCE hTemplateModule;     // with SHEET_PAGE_OWN_MODULE
  BYTE reserved24[4];
  DWORD dwFlags;                 // SHEET_PAGE_*
  WCHAR szTitle[48];
};

// The printer interface's record of an added page (176 bytes).
struct SheetPageRecord {
  LONG_PTR hPage;                // what the common property sheet answered the page's addition
  BYTE reserved8[168];
};

// The sheet state (70,176 bytes). The printer interface writes its own fields
// at creation; the pages read the printer, mode, permission and working
// record and keep their per-sheet records in the rest.
struct SheetState {
  BYTE byHostForm;               // 0: the printer interface's sheet
  BYTE byDeviceSheet;            // 1 on the printer sheet (the kind word 0x100)
  BYTE reserved2[6];
  SheetState* pSelf;             // validity: the state's own address
  DWORD dwSize;                  // validity: SHEET_STATE_SIZE
  BYTE reserved20[4];
  LONG nPages;                   // at most SHEET_MAX_PAGES
  BYTE reserved28[4];
  SheetPageEntry PageTable[20];
  BYTE reserved2592[560];
  HANDLE hPrinter;
  WCHAR szPrinterName[260];
  BYTE reserved3680[2080];
  LONG bMayChange;               // the settings may be changed
  DWORD fMode;                   // the document request's fMode; 0 on the printer sheet
  LONG nSheetMode;               // SHEET_MODE_*
  BYTE reserved5772[4];
  DriverDevModeCopy* pWorkDevMode;  // the working 12,072-byte record (WorkDevMode)
  DriverDevModeCopy* pSavedDevMode; // SavedDevMode
  BYTE reserved5792[8];
  HANDLE hHeap;                  // the private heap the state lives in
  BYTE reserved5808[8];
  DriverDevModeCopy SavedDevMode;   // the working record as the sheet opened
  DriverDevModeCopy WorkDevMode;
  SheetPageRecord PageRecords[20];
  PFNCOMPROPSHEET pfnComPropSheet;  // the common property sheet's callback
  HANDLE hComPropSheet;             // and its handle for this sheet
  BYTE reserved33496[160];
  OEMDEV SnapshotOemDev;         // taken when a sub-dialog opens
  LONG bSubDialogActive;
  BYTE reserved44244[12];
  OEMDEV DefaultOemDev;          // refilled by every GetDefaultSettings
  OEMDEV BackupOemDev;           // sub-dialogs restore it on Cancel
  BYTE reserved65424[8];
  LONG nHostOption;              // 0 under the printer interface
  LONG bStoredDefaults;          // 1 on the user-default and printer sheets
  BYTE reserved65440[174];
  PageWork Work;
  BYTE reserved68450[2];
  BYTE AcquiredDeviceInfo[744];  // acquired flag, count, values
  BYTE DefaultDevOption[968];    // the Acquisition Setting dialog's Default: a DevOption block
  BYTE reserved70164[4];
  SheetState* pSelfEnd;          // validity: the state's own address again
};

#pragma pack(pop)

inline constexpr DWORD SHEET_STATE_SIZE = 70176;
inline constexpr DWORD PAGE_WORK_SIZE = 2836;
inline constexpr DWORD ACQUIRED_DEVICE_INFO_SIZE = 744;
inline constexpr LONG SHEET_MAX_PAGES = 20;
inline constexpr DWORD SHEET_PAGE_TITLE_CHARS = 48;

// Flags of a page-table entry.
inline constexpr DWORD SHEET_PAGE_HAS_HELP = 0x1;
inline constexpr DWORD SHEET_PAGE_OWN_MODULE = 0x4;

inline constexpr LONG SHEET_MODE_DOCUMENT = 0;
inline constexpr LONG SHEET_MODE_ADVANCED_DOCUMENT = 1;
inline constexpr LONG SHEET_MODE_USER_DEFAULT = 2;
inline constexpr LONG SHEET_MODE_DEVICE = 3;

static_assert(sizeof(WmkDisplayRow) == 68);
static_assert(sizeof(PreviewOverride) == 5);
static_assert(sizeof(PaperPreviewOverride) == 9);
static_assert(sizeof(PageWork) == PAGE_WORK_SIZE);
static_assert(offsetof(PageWork, pFormList) == 8);
static_assert(offsetof(PageWork, nSharedWmkCount) == 16);
static_assert(offsetof(PageWork, pSharedWmkList) == 20);
static_assert(offsetof(PageWork, nUserWmkCount) == 28);
static_assert(offsetof(PageWork, pUserWmkList) == 32);
static_assert(offsetof(PageWork, nWmkDisplayCount) == 40);
static_assert(offsetof(PageWork, pWmkDisplayList) == 44);
static_assert(offsetof(PageWork, pCurrentOverlay) == 52);
static_assert(offsetof(PageWork, bFormsChanged) == 60);
static_assert(offsetof(PageWork, pWatermarkDrawRecord) == 64);
static_assert(offsetof(PageWork, pFontList) == 72);
static_assert(offsetof(PageWork, byDateTimeTarget) == 80);
static_assert(offsetof(PageWork, byDistNumTarget) == 81);
static_assert(offsetof(PageWork, szDeviceAddress) == 196);
static_assert(offsetof(PageWork, bDeviceAddressDone) == 259);
static_assert(offsetof(PageWork, bDeviceReady) == 263);
static_assert(offsetof(PageWork, bEncFromDevice) == 267);
static_assert(offsetof(PageWork, nEncKind) == 271);
static_assert(offsetof(PageWork, szDevicePassphrase) == 273);
static_assert(offsetof(PageWork, szTypedPassphrase) == 294);
static_assert(offsetof(PageWork, bJustApplied) == 315);
static_assert(offsetof(PageWork, bUsbConnection) == 319);
static_assert(offsetof(PageWork, pUsbStatus) == 323);
static_assert(offsetof(PageWork, CustomPaperData) == 343);
static_assert(offsetof(PageWork, bPrinterView) == 1025);
static_assert(offsetof(PageWork, pCustomPaperAtOpen) == 1029);
static_assert(offsetof(PageWork, bPaperListsBuilt) == 1053);
static_assert(offsetof(PageWork, pInPaperList) == 1057);
static_assert(offsetof(PageWork, nInPaperCount) == 1065);
static_assert(offsetof(PageWork, pOutPaperList) == 1069);
static_assert(offsetof(PageWork, nOutPaperCount) == 1077);
static_assert(offsetof(PageWork, bValidating) == 1081);
static_assert(offsetof(PageWork, nExcelJobCtrl) == 1085);
static_assert(offsetof(PageWork, PrnViewOverride) == 1089);
static_assert(offsetof(PageWork, pRgbSourceProfiles) == 1161);
static_assert(offsetof(PageWork, nRgbSourceProfiles) == 1169);
static_assert(offsetof(PageWork, pSimulationProfiles) == 1173);
static_assert(offsetof(PageWork, nSimulationProfiles) == 1181);
static_assert(offsetof(PageWork, pDestinationProfiles) == 1185);
static_assert(offsetof(PageWork, nDestinationProfiles) == 1193);
static_assert(offsetof(PageWork, PaperViewOverride) == 1197);
static_assert(offsetof(PageWork, pPerPageLists) == 1359);
static_assert(offsetof(PageWork, bCredentialsLoaded) == 1439);
static_assert(offsetof(PageWork, pEasySetList) == 1443);
static_assert(offsetof(PageWork, hwndApplyPage) == 1451);
static_assert(offsetof(PageWork, wWmkFitSize) == 2400);
static_assert(offsetof(PageWork, pRgbSourceWork) == 2472);
static_assert(offsetof(PageWork, nRgbSourceWork) == 2480);
static_assert(offsetof(PageWork, pSimulationWork) == 2484);
static_assert(offsetof(PageWork, nSimulationWork) == 2492);
static_assert(offsetof(PageWork, pDestinationWork) == 2496);
static_assert(offsetof(PageWork, nDestinationWork) == 2504);
static_assert(offsetof(PageWork, pRgbSourceDevice) == 2508);
static_assert(offsetof(PageWork, nRgbSourceDevice) == 2516);
static_assert(offsetof(PageWork, pSimulationDevice) == 2520);
static_assert(offsetof(PageWork, nSimulationDevice) == 2528);
static_assert(offsetof(PageWork, pDestinationDevice) == 2532);
static_assert(offsetof(PageWork, nDestinationDevice) == 2540);
static_assert(offsetof(PageWork, hwndColAdjMatch) == 2544);
static_assert(offsetof(PageWork, hwndColAdjBalance) == 2552);
static_assert(offsetof(PageWork, hwndColAdjOthers) == 2560);
static_assert(offsetof(PageWork, hwndColAdjEtc) == 2568);
static_assert(offsetof(PageWork, hwndColAdjProfile) == 2576);
static_assert(offsetof(PageWork, hwndColAdjHost) == 2584);
static_assert(offsetof(PageWork, nColAdjTab) == 2592);
static_assert(offsetof(PageWork, nRGBSrcFixedCount) == 2596);
static_assert(offsetof(PageWork, nDestFixedCount) == 2600);
static_assert(offsetof(PageWork, nSimFixedCount) == 2604);
static_assert(offsetof(PageWork, nPageFlags) == 2744);
static_assert(offsetof(PageWork, bAuthChecked) == 2748);
static_assert(offsetof(PageWork, pfnComboPrevProc) == 2816);
static_assert(offsetof(PageWork, nComboId) == 2824);
static_assert(offsetof(PageWork, hComboTooltip) == 2828);

static_assert(sizeof(SheetPageEntry) == 128);
static_assert(offsetof(SheetPageEntry, dwTemplateId) == 8);
static_assert(offsetof(SheetPageEntry, hTemplateModule) == 16);
static_assert(offsetof(SheetPageEntry, dwFlags) == 28);
static_assert(offsetof(SheetPageEntry, szTitle) == 32);
static_assert(sizeof(SheetPageRecord) == 176);

static_assert(sizeof(SheetState) == SHEET_STATE_SIZE);
static_assert(offsetof(SheetState, byDeviceSheet) == 1);
static_assert(offsetof(SheetState, pSelf) == 8);
static_assert(offsetof(SheetState, dwSize) == 16);
static_assert(offsetof(SheetState, nPages) == 24);
static_assert(offsetof(SheetState, PageTable) == 32);
static_assert(offsetof(SheetState, hPrinter) == 3152);
static_assert(offsetof(SheetState, szPrinterName) == 3160);
static_assert(offsetof(SheetState, bMayChange) == 5760);
static_assert(offsetof(SheetState, nSheetMode) == 5768);
static_assert(offsetof(SheetState, fMode) == 5764);
static_assert(offsetof(SheetState, pWorkDevMode) == 5776);
static_assert(offsetof(SheetState, pSavedDevMode) == 5784);
static_assert(offsetof(SheetState, hHeap) == 5800);
static_assert(offsetof(SheetState, SavedDevMode) == 5816);
static_assert(offsetof(SheetState, WorkDevMode) == 17888);
static_assert(offsetof(SheetState, PageRecords) == 29960);
static_assert(offsetof(SheetState, pfnComPropSheet) == 33480);
static_assert(offsetof(SheetState, hComPropSheet) == 33488);
static_assert(offsetof(SheetState, SnapshotOemDev) == 33656);
static_assert(offsetof(SheetState, bSubDialogActive) == 44240);
static_assert(offsetof(SheetState, DefaultOemDev) == 44256);
static_assert(offsetof(SheetState, BackupOemDev) == 54840);
static_assert(offsetof(SheetState, nHostOption) == 65432);
static_assert(offsetof(SheetState, bStoredDefaults) == 65436);
static_assert(offsetof(SheetState, Work) == 65614);
static_assert(offsetof(SheetState, AcquiredDeviceInfo) == 68452);
static_assert(offsetof(SheetState, DefaultDevOption) == 69196);
static_assert(offsetof(SheetState, pSelfEnd) == 70168);
