// PDEV: the renderer's device state, one zero-filled block of 32,864 bytes per
// device context, from DrvEnablePDEV to DrvDisablePDEV. The printer interface
// receives a byte copy of the whole block through ESC_GETPDEV and reads fields
// at fixed positions, so the block is an exchanged record: packed,
// little-endian, its size and every offset that other code reads checked
// below. Areas that no code of this system reads by name are reserved bytes,
// so that each named field keeps its position.
//
// Also here: PageGeometry (the page sizes of one sheet orientation) and
// DeviceParameters (the per-device values set at enabling).
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <plat/wingdi.h>
#include <vx/devmode_ext.h>
#include <vx/page_settings.h>

struct PageDataStore;
struct PageSegment;
struct PjlTemplateItem;
struct InterSheetListRecord;

#pragma pack(push, 1)

// Sizes of one sheet in the orientation of the printed sheet (40 bytes).
struct PageGeometry {
  LONG lPaperWidth;        // 0.1 mm
  LONG lPaperLength;       // 0.1 mm
  LONG lPrintableWidth;    // 0.1 mm
  LONG lPrintableLength;   // 0.1 mm
  LONG lPhysicalWidth;     // pixels
  LONG lPhysicalHeight;    // pixels
  LONG lPrintableWidthPx;  // pixels
  LONG lPrintableHeightPx; // pixels
  LONG lOffsetX;           // left of the printable area, pixels
  LONG lOffsetY;           // top of the printable area, pixels
};

// The colour header in DEVHTINFO form (132 bytes): the layout that DevDMode
// starts with.
struct PdevColorHeader {
  DWORD HTFlags;
  DWORD HTPatternSize;
  DWORD DevPelsDPI;
  DevColorInfo ColorInfo;
};

// Per-device values set when the PDEV is enabled (3,052 bytes).
struct DeviceParameters {
  LONG nOrientation;             // OEMDEV nOrientation
  LONG nResoH;                   // x resolution, dpi
  LONG nResoV;                   // y resolution, dpi
  LONG nResoHV;
  BYTE reserved16[1028];
  LONG bColorBlock;              // 0: use the built-in colour header
  BYTE reserved1048[1024];
  PdevColorHeader ColorHeader;   // copied from DevDMode
  DevColorAdjustment ColorAdjustment;  // the last 24 bytes of DevDMode
  LONG reserved2228;
  BYTE reserved2232[768];
  LONG nCopies;                  // copy count; SETCOPYCOUNT changes it
  LONG nOutputBufferSize;        // spool output capacity, 512
  LONG nSurfaceMode;             // 2: a device surface
  LONG nPaletteOrder;            // 2: RGB palette, else BGR
  DWORD dwDeviceFlags;           // 0x49
  DWORD dwRasterFlags;           // 0x2002
  DWORD dwHookFlags;             // 0x73FF3
  LONG reserved3028;             // 1
  DWORD dwWorkBufferSize[5];     // optional work buffers, all 0
};

// A point in signed 16-bit coordinates.
struct PdevPoint16 {
  SHORT x;
  SHORT y;
};

// A point in signed 32-bit coordinates.
struct PdevPoint32 {
  LONG x;
  LONG y;
};

// The binding and image-shift settings of a sheet's first page, which every
// cell of the sheet shifts by (17 bytes at 26712); the sheet reference's
// binding code leads.
struct PdevSheetShift {
  BYTE nSheetBinding;
  BYTE bBinding;
  SHORT nBindingUp;
  SHORT nBindingDown;
  BYTE bImgShift;
  SHORT nImgShift[4];  // front x, y, back x, y
  BYTE nBindingMode;
  BYTE reserved16;
};

// Sizes and counts of the drawing surface (60 bytes at 18804).
struct SurfaceGeometry {
  LONG nBandCount;
  LONG lSurfaceWidth;
  LONG lSurfaceHeight;
  LONG lSurfaceStride;
  LONG nPaletteOrder;
  BYTE reserved20[40];
};

// One band of the surface (32 bytes).
struct BandEntry {
  LONG x;              // band origin handed to the host
  LONG y;
  LONG lExtent[4];     // extents of the band and the page
  LONG lStride;        // row stride in bytes
  LONG lFlags;         // bit 0 active
};

// Work memory of the surface and the spool writer's buffer (280 bytes at
// 23040). The job flags word lies inside this area.
struct PdevWorkArea {
  BYTE* pWorkArea;                 // GlobalAlloc block of the work area
  DWORD dwWorkAreaSize;
  DWORD reserved12;
  BYTE* pOutputBuffer;             // the spool writer's data area
  DWORD dwOutputCapacity;          // 512
  DWORD dwOutputFill;              // bytes waiting, 0 .. capacity
  BYTE reserved32[116];
  DWORD dwJobFlags;                // PDEV_JOB_* bits
  DWORD dwOutputError;             // why the job's output failed; 0 while it has not
  BYTE reserved156[12];
  BYTE* pWorkBuffers[5];           // optional work buffers
  DWORD dwWorkBufferSizes[5];
  BYTE reserved228[4];
  BYTE reserved232[48];
};

// One font downloaded during the job (80 bytes): its download name and the
// records of the characters sent.
struct DownloadCacheEntry {
  CHAR szName[64];
  WORD nRecords;
  BYTE reserved66[6];
  void** ppRecords;                // owned records
};

// The downloaded-font list of the job.
struct DownloadCacheHead {
  DownloadCacheEntry* pEntries;    // PDEV_DOWNLOAD_ENTRIES zeroed entries when prepared
  WORD nEntries;
  WORD nNextEntry;                 // where the next new font goes
  WORD nCurrentEntry;              // 0xFFFF when none
  WORD nCurrentRecord;             // 0xFFFF when none
  WORD nLastFoundEntry;
  CHAR szLastFontName[64];         // name of the font last selected
  DWORD dwGlyphsSent;
  DWORD dwFontsSent;
};

// What the renderer last sent of the printer's graphics state, the
// character attributes and the downloaded fonts (308 bytes at 25540).
// "Unknown" values never equal a request, so the next one is written.
struct PdevXLState {
  BYTE byPaintTxMode;
  BYTE bySourceTxMode;
  BYTE byLineCapSet;
  BYTE byLineJoinSet;
  DWORD dwRop3;
  WORD wPenWidth;
  BYTE byFillMode;
  BYTE byBrushKind;
  BYTE* pBrushData;                // owned copy of what was sent
  WORD wBrushDataLen;
  BYTE bBrushWhite;
  BYTE byPenKind;
  BYTE* pPenData;                  // owned
  WORD wPenDataLen;
  BYTE bPenWhite;
  BYTE byColorSpaceKind;
  BYTE byColorSpace;
  BYTE bPaletteVisible;
  WORD wPaletteLen;
  BYTE* pPalette;                  // owned
  BYTE byDashKind;
  BYTE reserved49;
  SHORT wDashLen;
  SHORT* pDashData;                // owned
  WORD wWhitePatternCount;
  SHORT nPatternId;
  SHORT* pWhitePatterns;           // owned
  LONG bPatternChanged;
  DWORD crPatternFore;             // colours of the last realised brush
  DWORD crPatternBack;
  float fCharScaleX;
  float fCharScaleY;
  float fCharShearX;
  float fCharShearY;
  float fCharBoldValue;
  SHORT nCharAngle;
  BYTE bScreenTxModes;             // the watermark screen set transparent modes in this drawing call
  BYTE reserved107;
  LONG bBeginCharOpen;             // BeginChar written for the font being downloaded
  DownloadCacheHead Downloads;     // its szLastFontName: the FontName of the last SetFont
  // The text engine's state between calls.
  DWORD dwLastFontKey;             // font key of the last SetFont
  WORD wCurrentCharSize;           // em of the last downloaded font, tenths of a point
  BYTE byLastSimStyle;             // emboldening/italic style of the last downloaded font
  BYTE reserved209[99];
};

// The clip in force (28 bytes at 25848).
struct PdevClipState {
  WORD wPageClipState;             // non-zero: the page clip is in force
  BYTE byClipMode;
  BYTE reserved3;
  DWORD dwClipUniq;                // clip object last sent, 0 none
  BYTE abyClipFlags[4];            // complexity, shape complexity, mode, options
  LONG rcClipBounds[4];
};

struct PDEV {
  WORD wSignature;                 // PDEV_SIGNATURE
  BYTE reserved2[2];
  LONG lSize;                      // PDEV_SIZE
  DriverDevModeCopy DevMode;       // the job's DEVMODE record
  DriverDevModeCopy* pDevMode;     // points at DevMode
  DeviceParameters DevParams;
  BYTE reserved15140[4];
  WCHAR szPrinterName[260];
  WCHAR szPortName[260];
  WCHAR szDocName[260];
  BYTE reserved16704[520];
  DWORD dwJobId;                   // spooler job id of the document, 0 when none
  PageGeometry WorkGeometry;
  PageGeometry SavedGeometry;
  PageGeometry DeviceGeometry;     // feeds GDIINFO and the page clip
  BYTE reserved17348[16];
  LONG lBandPlan[6];               // min and max band count, 4, 1, order, flags
  LOGFONTW DefaultFont;
  LOGFONTW VariableFont;
  LOGFONTW FixedFont;
  DWORD dwDevInfoFontCount;
  DWORD dwDevInfoFontFlags;
  BYTE reserved17672[32];
  HANDLE hPrinter;
  HANDLE hEngineDevice;
  HPALETTE hPalette;
  HANDLE hSurface;
  HMODULE hFontModule;             // VORMEX_F
  BYTE reserved17744[8];
  PDEV* pSelf;                     // the block DrvDisablePDEV frees
  BYTE reserved17760[1028];
  LONG nOrientationCopy;           // 1 portrait
  LONG nDocPageCount;
  BYTE reserved18796[8];
  SurfaceGeometry Surface;
  BandEntry Bands[128];
  BYTE reserved22960[36];
  LONG nCurrentBand;
  LONG lBandOriginX;
  LONG lBandOriginY;
  BYTE reserved23008[8];
  LONG bBandingSurface;
  LONG nDpiX;
  LONG nDpiY;
  LONG nAspectXY;
  BYTE reserved23032[8];
  PdevWorkArea Work;               // holds dwJobFlags at 23188
  BYTE reserved23320[2048];
  PdevColorHeader ColorHeader;
  BYTE reserved25500[36];
  SHORT nXLResoX;                  // resolutions for the PCL XL writer
  SHORT nXLResoY;
  PdevXLState XLState;             // graphics-state cache and font list
  PdevClipState Clip;
  PageSettingsRecord PageSettings; // the current page's settings
  DWORD dwPageContent;
  DWORD nClipPathRecords;
  void** ppClipPathBlocks;
  DWORD* pClipPathSizes;
  LONG bWatermarkDrawing;
  LONG bClipSuppressed;
  LONG bDrawingStarted;
  BYTE reserved26428[4];
  WORD wPageCounter;               // sides placed in the current job or sheet
  BYTE reserved26434[2];
  LONG bSheetOpen;
  // Layout state of the imposition (handed over by DrvResetPDEV as bytes).
  PdevPoint32 CellOrigin[16];      // top-left corner of every cell, pixels
  const BYTE* pCellOrder;          // cell order table in force
  LONG lCellWidth;
  LONG lCellZoom[2];               // millionths, the same value twice
  LONG lCellHeight;
  LONG lScaledWidth;               // the page's printable size after the zoom
  LONG lScaledHeight;
  LONG lCentreX;                   // (cell size - scaled size) / 2
  LONG lCentreY;
  LONG nImageCompression;
  LONG nJpegSampling;
  LONG nJpegQuality;
  BYTE reserved26620[4];
  HMODULE hJpegModule;
  LONG bCaptureActive;
  LONG bResetFontsPerPage;
  PageDataStore* pCaptureStore;
  PageDataStore* pJobStore;
  PageSegment* pFrameSegments;
  DWORD nFrameSegments;
  BYTE reserved26668[4];
  PageSegment* pPageSegments;
  DWORD nPageSegments;
  SHORT nLastPageSource;
  SHORT nLastPageMediaType;
  BYTE byPageDuplex;
  BYTE reserved26689;
  WORD wLastPageCopies;
  BYTE byLastDuplexSent;
  BYTE reserved26693[3];
  LONG nCopySides;
  LONG nSides;                     // sides output so far
  PdevPoint16 ptPageOrigin;        // what the next SetPageOrigin writes
  BYTE bySheetOrientation;         // sheet reference: the sheet's first page
  BYTE bySheetRotate180;
  BYTE bJobHeaderWritten;
  BYTE bPrologueCaptured;
  PdevSheetShift SheetShift;       // its binding code and shift settings
  BYTE byTemplateLoad;              // PjlTemplateLoad of the PDEV's template file: a job starts only at 0
  BYTE reserved26730[2];
  LONG bNewSheetPending;
  DWORD dwLastJobId;               // last non-zero spooler job id
  WORD wPageOrientation;
  BYTE reserved26742[2];
  DWORD dwAppValue;                // ESC_SETAPPVALUE
  BYTE reserved26748[4];
  void* pJobRecord;                // ESC_SETJOBRECORD
  DWORD dwTabPending;              // ESC_SETTABPENDING
  DWORD dwTabDefined;              // ESC_SETTABDEFINED
  LONG bSavedCaptureActive;        // ESC_BEGINTABCAPTURE
  LONG bTabCaptureOpen;            // between ESC_BEGINTABCAPTURE and ESC_ENDTABCAPTURE
  PageDataStore* pSavedCaptureStore;
  WORD wPageCopiesOverride;        // collated copy count
  CHAR szDriverJobId[27];          // ESC_SETJOBID
  BYTE reserved26813[7];
  DWORD dwDiscardJob;              // ESC_DISCARDJOB
  SHORT nTemplateItemIndex;        // PJL template item being written
  SHORT nSkippedInterimControls;
  BYTE reserved26828[4];
  HANDLE hFormFile;                // ESC_SETFORMFILE, -1 when none
  CHAR szDateStamp[9];             // yyyymmdd
  BYTE reserved26849[63];
  void* pDeviceFontTable;          // DeviceFontEntry[wDeviceFontCount]
  WORD wDeviceFontCount;           // entries of the table as it was built
  BYTE reserved26922[902];
  WORD wSignature2;                // PDEV_SIGNATURE
  BYTE reserved27826[6];
  PjlTemplateItem* pBeginPageItems;
  PjlTemplateItem* pPjlStartItems;
  PjlTemplateItem* pPjlEndItems;
  PjlTemplateItem* pColorCommandItems;
  BYTE reserved27864[8];
  InterSheetListRecord* pPerPageList;  // current per-page list (a job record)
  WORD wPerPageIndex;
  BYTE reserved27882[6];
  LPCSTR* pPerPageNames;           // per entry: its name; null when none
  LONG* pPerPageKinds;             // per entry: its print kind; null when none
  LONG bOverlayDefined;            // the overlay form stream may be executed
  LONG bPrintingTabPage;           // a tab page is being printed
  BYTE reserved27912[4952];
};

#pragma pack(pop)

inline constexpr WORD PDEV_SIGNATURE = 0x8940;
inline constexpr LONG PDEV_SIZE = 32864;
inline constexpr WORD PDEV_DOWNLOAD_ENTRIES = 20;

// Bits of PdevWorkArea::dwJobFlags.
inline constexpr DWORD PDEV_JOB_STARTED = 0x01;
inline constexpr DWORD PDEV_JOB_PAGE_OPEN = 0x02;
inline constexpr DWORD PDEV_JOB_WRITTEN = 0x04;
inline constexpr DWORD PDEV_JOB_STOPPED = 0x08;
inline constexpr DWORD PDEV_JOB_PAGE_ENDED = 0x10;

static_assert(sizeof(PageGeometry) == 40);
static_assert(sizeof(PdevPoint16) == 4);
static_assert(sizeof(PdevPoint32) == 8);
static_assert(sizeof(PdevSheetShift) == 17);
static_assert(offsetof(PdevSheetShift, nBindingUp) == 2);
static_assert(offsetof(PdevSheetShift, bImgShift) == 6);
static_assert(offsetof(PdevSheetShift, nImgShift) == 7);
static_assert(offsetof(PdevSheetShift, nBindingMode) == 15);
static_assert(sizeof(LOGFONTW) == 92);
static_assert(sizeof(PdevColorHeader) == 132);
static_assert(sizeof(DeviceParameters) == 3052);
static_assert(offsetof(DeviceParameters, bColorBlock) == 1044);
static_assert(offsetof(DeviceParameters, ColorHeader) == 2072);
static_assert(offsetof(DeviceParameters, ColorAdjustment) == 2204);
static_assert(offsetof(DeviceParameters, nCopies) == 3000);
static_assert(offsetof(DeviceParameters, nOutputBufferSize) == 3004);
static_assert(offsetof(DeviceParameters, dwHookFlags) == 3024);
static_assert(offsetof(DeviceParameters, dwWorkBufferSize) == 3032);
static_assert(sizeof(SurfaceGeometry) == 60);
static_assert(sizeof(BandEntry) == 32);
static_assert(sizeof(PdevWorkArea) == 280);
static_assert(sizeof(DownloadCacheEntry) == 80 && offsetof(DownloadCacheEntry, ppRecords) == 72);
static_assert(sizeof(DownloadCacheHead) == 90);
static_assert(sizeof(PdevXLState) == 308 && offsetof(PdevXLState, Downloads) == 112);
static_assert(offsetof(PdevXLState, crPatternFore) == 76 && offsetof(PdevXLState, bBeginCharOpen) == 108);
static_assert(offsetof(PdevXLState, bScreenTxModes) == 106);
static_assert(offsetof(PdevXLState, dwLastFontKey) == 202 && offsetof(PdevXLState, byLastSimStyle) == 208);
static_assert(sizeof(PdevClipState) == 28);
static_assert(offsetof(PdevWorkArea, dwJobFlags) == 148);
static_assert(offsetof(PdevWorkArea, dwOutputError) == 152);
static_assert(offsetof(PdevWorkArea, pWorkBuffers) == 168);

static_assert(sizeof(PDEV) == PDEV_SIZE);
// Read by the printer interface from its ESC_GETPDEV copy.
static_assert(offsetof(PDEV, wSignature) == 0);
static_assert(offsetof(PDEV, lSize) == 4);
static_assert(offsetof(PDEV, DevMode) == 8);
static_assert(offsetof(PDEV, DevMode.devmode.oem) == 232);
static_assert(offsetof(PDEV, DevMode.devmode.oem.dwChecksum) == 10812);
static_assert(offsetof(PDEV, DevMode.devmode.dwSignature) == 10816);
static_assert(offsetof(PDEV, DevMode.DevDMode) == 10824);
static_assert(offsetof(PDEV, DevMode.DevDMode.DevOption) == 10956);
static_assert(offsetof(PDEV, dwJobId) == 17224);
static_assert(offsetof(PDEV, DeviceGeometry.lPrintableWidthPx) == 17332);
static_assert(offsetof(PDEV, DeviceGeometry.lPrintableHeightPx) == 17336);
static_assert(offsetof(PDEV, wPageCounter) == 26432);
static_assert(offsetof(PDEV, nSides) == 26700);
static_assert(offsetof(PDEV, hFormFile) == 26832);
static_assert(offsetof(PDEV, wSignature2) == 27824);
// Read by the job header, the spool writer and the rest of the renderer.
static_assert(offsetof(PDEV, pDevMode) == 12080);
static_assert(offsetof(PDEV, DevParams) == 12088);
static_assert(offsetof(PDEV, szPrinterName) == 15144);
static_assert(offsetof(PDEV, szPortName) == 15664);
static_assert(offsetof(PDEV, szDocName) == 16184);
static_assert(offsetof(PDEV, WorkGeometry) == 17228);
static_assert(offsetof(PDEV, SavedGeometry) == 17268);
static_assert(offsetof(PDEV, DeviceGeometry) == 17308);
static_assert(offsetof(PDEV, lBandPlan) == 17364);
static_assert(offsetof(PDEV, DefaultFont) == 17388);
static_assert(offsetof(PDEV, VariableFont) == 17480);
static_assert(offsetof(PDEV, FixedFont) == 17572);
static_assert(offsetof(PDEV, dwDevInfoFontCount) == 17664);
static_assert(offsetof(PDEV, hPrinter) == 17704);
static_assert(offsetof(PDEV, hEngineDevice) == 17712);
static_assert(offsetof(PDEV, hPalette) == 17720);
static_assert(offsetof(PDEV, hSurface) == 17728);
static_assert(offsetof(PDEV, hFontModule) == 17736);
static_assert(offsetof(PDEV, pSelf) == 17752);
static_assert(offsetof(PDEV, nOrientationCopy) == 18788);
static_assert(offsetof(PDEV, nDocPageCount) == 18792);
static_assert(offsetof(PDEV, Surface) == 18804);
static_assert(offsetof(PDEV, Bands) == 18864);
static_assert(offsetof(PDEV, nCurrentBand) == 22996);
static_assert(offsetof(PDEV, bBandingSurface) == 23016);
static_assert(offsetof(PDEV, nDpiX) == 23020);
static_assert(offsetof(PDEV, Work) == 23040);
static_assert(offsetof(PDEV, Work.dwJobFlags) == 23188);
static_assert(offsetof(PDEV, Work.pWorkBuffers) == 23208);
static_assert(offsetof(PDEV, ColorHeader) == 25368);
static_assert(offsetof(PDEV, ColorHeader.HTPatternSize) == 25372);
static_assert(offsetof(PDEV, ColorHeader.DevPelsDPI) == 25376);
static_assert(offsetof(PDEV, ColorHeader.ColorInfo) == 25380);
static_assert(offsetof(PDEV, nXLResoX) == 25536);
static_assert(offsetof(PDEV, nXLResoY) == 25538);
static_assert(offsetof(PDEV, XLState) == 25540);
static_assert(offsetof(PDEV, Clip) == 25848);
static_assert(offsetof(PDEV, pClipPathSizes) == 26408);
static_assert(offsetof(PDEV, PageSettings) == 25876);
static_assert(offsetof(PDEV, dwPageContent) == 26392);
static_assert(offsetof(PDEV, nClipPathRecords) == 26396);
static_assert(offsetof(PDEV, ppClipPathBlocks) == 26400);
static_assert(offsetof(PDEV, bWatermarkDrawing) == 26416);
static_assert(offsetof(PDEV, bClipSuppressed) == 26420);
static_assert(offsetof(PDEV, bDrawingStarted) == 26424);
static_assert(offsetof(PDEV, bSheetOpen) == 26436);
static_assert(offsetof(PDEV, CellOrigin) == 26440);
static_assert(offsetof(PDEV, pCellOrder) == 26568);
static_assert(offsetof(PDEV, lCellWidth) == 26576);
static_assert(offsetof(PDEV, lCellZoom) == 26580);
static_assert(offsetof(PDEV, lCellHeight) == 26588);
static_assert(offsetof(PDEV, lScaledWidth) == 26592);
static_assert(offsetof(PDEV, lCentreX) == 26600);
static_assert(offsetof(PDEV, lCentreY) + 4 == offsetof(PDEV, nImageCompression));
static_assert(offsetof(PDEV, nImageCompression) == 26608);
static_assert(offsetof(PDEV, nJpegSampling) == 26612);
static_assert(offsetof(PDEV, nJpegQuality) == 26616);
static_assert(offsetof(PDEV, hJpegModule) == 26624);
static_assert(offsetof(PDEV, bCaptureActive) == 26632);
static_assert(offsetof(PDEV, bResetFontsPerPage) == 26636);
static_assert(offsetof(PDEV, pCaptureStore) == 26640);
static_assert(offsetof(PDEV, pJobStore) == 26648);
static_assert(offsetof(PDEV, pFrameSegments) == 26656);
static_assert(offsetof(PDEV, nFrameSegments) == 26664);
static_assert(offsetof(PDEV, pPageSegments) == 26672);
static_assert(offsetof(PDEV, nPageSegments) == 26680);
static_assert(offsetof(PDEV, nLastPageSource) == 26684);
static_assert(offsetof(PDEV, nLastPageMediaType) == 26686);
static_assert(offsetof(PDEV, byPageDuplex) == 26688);
static_assert(offsetof(PDEV, wLastPageCopies) == 26690);
static_assert(offsetof(PDEV, byLastDuplexSent) == 26692);
static_assert(offsetof(PDEV, nCopySides) == 26696);
static_assert(offsetof(PDEV, ptPageOrigin) == 26704);
static_assert(offsetof(PDEV, bySheetOrientation) == 26708);
static_assert(offsetof(PDEV, bySheetRotate180) == 26709);
static_assert(offsetof(PDEV, bJobHeaderWritten) == 26710);
static_assert(offsetof(PDEV, bPrologueCaptured) == 26711);
static_assert(offsetof(PDEV, SheetShift) == 26712);
static_assert(offsetof(PDEV, SheetShift) + sizeof(PdevSheetShift) == 26729);
static_assert(offsetof(PDEV, byTemplateLoad) == 26729);
static_assert(offsetof(PDEV, bNewSheetPending) == 26732);
static_assert(offsetof(PDEV, dwLastJobId) == 26736);
static_assert(offsetof(PDEV, wPageOrientation) == 26740);
static_assert(offsetof(PDEV, dwAppValue) == 26744);
static_assert(offsetof(PDEV, pJobRecord) == 26752);
static_assert(offsetof(PDEV, dwTabPending) == 26760);
static_assert(offsetof(PDEV, dwTabDefined) == 26764);
static_assert(offsetof(PDEV, bSavedCaptureActive) == 26768);
static_assert(offsetof(PDEV, pSavedCaptureStore) == 26776);
static_assert(offsetof(PDEV, wPageCopiesOverride) == 26784);
static_assert(offsetof(PDEV, szDriverJobId) == 26786);
static_assert(offsetof(PDEV, dwDiscardJob) == 26820);
static_assert(offsetof(PDEV, nTemplateItemIndex) == 26824);
static_assert(offsetof(PDEV, nSkippedInterimControls) == 26826);
static_assert(offsetof(PDEV, szDateStamp) == 26840);
static_assert(offsetof(PDEV, pDeviceFontTable) == 26912 && offsetof(PDEV, wDeviceFontCount) == 26920);
static_assert(offsetof(PDEV, pBeginPageItems) == 27832);
static_assert(offsetof(PDEV, pPjlStartItems) == 27840);
static_assert(offsetof(PDEV, pPjlEndItems) == 27848);
static_assert(offsetof(PDEV, pColorCommandItems) == 27856);
static_assert(offsetof(PDEV, pPerPageList) == 27872);
static_assert(offsetof(PDEV, wPerPageIndex) == 27880);
static_assert(offsetof(PDEV, pPerPageNames) == 27888);
static_assert(offsetof(PDEV, pPerPageKinds) == 27896);
static_assert(offsetof(PDEV, bOverlayDefined) == 27904);
