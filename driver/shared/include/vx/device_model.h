// DeviceModel: what the device description VORMEX_D.VPD says about the printer
// model: feature switches, numeric ranges, device facts, the per-machine
// attribute table and the choice lists (vx/option_entry.h). A module builds it
// once at attach and frees it at detach. VORMEX_U hands its record to VORMEX_D,
// which reads it at fixed byte positions, so the layout is an interface:
// 1,047 bytes, packed, little-endian, 64-bit pointers at odd positions.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/option_entry.h>
#include <vx/vpd_file.h>
#include <vx/vpd_format.h>

#pragma pack(push, 1)

// One attribute of a machine: key and value, each at most 15 characters.
struct MachineAttribute {
  CHAR szKey[16];
  CHAR szValue[16];
};

// One machine of the "MachineInfo" table; the table and each attribute list
// end with a zero entry.
struct MachineInfoEntry {
  CHAR szName[16];
  LONG nAttributes;            // attributes plus the end entry; 0 when none were kept
  MachineAttribute* pAttributes;
};

struct DeviceModel {
  // ---- Feature switches ("FeatureSetting"), 0 .. 503 ----
  LONG nSeparatePagePrint;        // 0   separator pages available
  LONG nSeparatePageByDriver;     // 4   the driver composes them
  LONG nSeparatorHostName;        // 8
  LONG nSeparatorAccessNum;       // 12
  LONG nOHPInterleave;            // 16
  LONG nOHPInterleaveOp;          // 20
  LONG nDlgColorAdjust;           // 24
  LONG nDlgColorAdjustType;       // 28
  LONG nColorSeparation;          // 32
  LONG nTonerSave;                // 36
  LONG nPoint4Character;          // 40
  LONG nDiminBarcode;             // 44
  LONG nImageCompression;         // 48
  LONG nQualityOption;            // 52
  LONG nDnstTonerSave;            // 56
  LONG nDnstDraftPrint;           // 60
  LONG nSmoothing;                // 64
  LONG nSmoothingOp;              // 68
  LONG nThinning;                 // 72
  LONG nThinningOp;               // 76
  LONG nEdgeType;                 // 80
  LONG nEdgeTypeOp;               // 84
  LONG nPatternQuality;           // 88
  LONG nColorProfileDevLink;      // 92  "ColorProfileSource" = "DevLinkAPI"
  LONG nColorAdjustIccProf;       // 96
  LONG nDlgColorSettingType;      // 100
  LONG nPaperOption1;             // 104
  LONG nPaperOption2;             // 108
  LONG nPoster;                   // 112
  LONG nPerPageSetting;           // 116
  LONG nPICover;                  // 120
  LONG nMediaTypeDetail;          // 124
  LONG nMediaWeight;              // 128
  LONG nMediaColor;               // 132
  LONG nMediaPrePunched;          // 136
  LONG nJobOffset;                // 140
  LONG nBoxSave;                  // 144
  LONG nEngine2in1;               // 148
  LONG nChapter;                  // 152
  LONG nBookletByDriver;          // 156
  LONG nBindingEdge4;             // 160 four binding edges
  LONG nBindingShift;             // 164
  LONG nImageShift;               // 168
  LONG nImageShiftSwitchSetup;    // 172
  BYTE reserved176[12];           // 176
  LONG nStaple;                   // 188
  LONG nHolePunch;                // 192
  LONG nCenterStaple;             // 196
  LONG nCenterErase;              // 200
  LONG nFolding;                  // 204
  LONG nAdhesiveBind;             // 208
  LONG nTrim;                     // 212
  LONG nDivideOutput;             // 216
  LONG nOutputTray;               // 220
  LONG nOutputOrder;              // 224
  LONG nPileMode;                 // 228
  LONG nTandem;                   // 232
  LONG nPerfectBinding;           // 236
  LONG nTABImageShift;            // 240
  LONG nPaperArrangement;         // 244
  LONG nPPSPaperSrc;              // 248
  LONG nPPSMediaType;             // 252
  LONG nPPSStaple;                // 256
  LONG nPPSFinishStapling;        // 260
  LONG nPPSHolePunch;             // 264
  LONG nPPSTabPaper;              // 268
  LONG nPPSTabPosition;           // 272
  LONG nPPSTabPaperSetting;       // 276
  LONG nDlgMediaTypeDevStatus;    // 280
  LONG nPPSInsertPage;            // 284
  LONG nPPSPunchSetting;          // 288
  LONG nPPSStapleSetting;         // 292
  LONG nSoftOverlayDlg;           // 296 "Overlay_DlgType" = "SoftOverlay"
  LONG nHeaderFooter;             // 300
  LONG nNumberDlgType;            // 304
  LONG nNumberDlgColor;           // 308
  LONG nCopyProtect;              // 312
  LONG nOverlay;                  // 316
  LONG nPrinterOverlayMgrType;    // 320
  LONG nDateTimePage;             // 324
  LONG nHeaderFooterNumberHF;     // 328
  LONG nHeaderFooterNumberNum;    // 332
  LONG nCopyProtectDlgType;       // 336
  LONG nDateTimePageDlgType;      // 340
  LONG nHeaderFooterDlgType;      // 344
  LONG n2Color;                   // 348
  LONG nGlossyMode;               // 352
  LONG nEMFSpool;                 // 356
  LONG nUserAuthentication;       // 360
  LONG nAccountTrack;             // 364
  LONG nPaperSourceTraySetting;   // 368
  LONG nPrintPosition;            // 372
  LONG nOrvtaWebConnect;          // 376
  LONG nOrvtaDataAdmin;           // 380
  LONG nOrvtaPrnComplete;         // 384
  LONG nFirstSheetAll;            // 388
  LONG nHardSecurityMode;         // 392
  LONG nUserData;                 // 396
  LONG nExcelJobCtrl;             // 400
  LONG nRectOutMode;              // 404
  LONG nEncryptionKey;            // 408
  LONG nMediaTypeInfo;            // 412
  LONG nPaperLengthLargerThanWidth;  // 416
  LONG nVerifyAuthentic;          // 420
  LONG nCustomPaperType;          // 424
  LONG nImageShiftByDriver;       // 428
  LONG nFCoverByDriver;           // 432
  LONG nBCoverByDriver;           // 436
  LONG nOHPByDriver;              // 440
  LONG nAuthenticationServerSetting;  // 444
  LONG nAuthenticationVerify;     // 448
  LONG nUserAuthentication2;      // 452
  LONG nAccountTrackSetting;      // 456
  LONG nMultiDepartmentMng;       // 460
  LONG nEmailNotify;              // 464
  LONG nTreeDomainName;           // 468
  LONG nExpenseCode;              // 472
  LONG nExpenseCodePassword;      // 476
  LONG nWatermarkDrawType;        // 480
  LONG nDlgMediaType;             // 484
  LONG nInterimAuthenticSetting;  // 488
  LONG nZQPJLVer;                 // 492
  LONG nPPSLVEditLines;           // 496
  LONG nUseDeviceLinkProfile;     // 500
  // ---- Ranges and device facts ----
  WORD wCopiesMax;                // 504
  WORD wCopiesMin;                // 506
  WORD wUserPaperWidthMin;        // 508
  WORD wUserPaperWidthMax;        // 510
  WORD wUserPaperLengthMin;       // 512
  WORD wUserPaperLengthMax;       // 514
  WORD wStartNumberMax;           // 516
  WORD wStartNumberMin;           // 518
  LONG nPrintRatePPM;             // 520
  LONG nPrintRate;                // 524
  BYTE bPrintRateUnit;            // 528 1 PPM (any other), 2 CPS, 3 LPM, 4 IPM; 0 absent
  LONG nPrintableWidth;           // 529
  LONG bDevStaple;                // 533
  LONG bColorDevice;              // 537
  SHORT sPDLVersionMajor;         // 541
  SHORT sPDLVersionMinor;         // 543
  BYTE bMachineEncryption;        // 545 1 AES, 2 other, 0 absent
  LONG nMachines;                 // 546 machine entries plus the end entry
  MachineInfoEntry* pMachineInfo; // 550
  BYTE bDmColor;                  // 558 1 colour, 2 other, 0 absent
  LONG bPaperSizeFigureMFP;       // 559
  PaperSizeEntry* pPaperSize;     // 563
  LONG nUserPaperWidthLow;        // 571
  LONG nUserPaperWidthHigh;       // 575
  LONG nUserPaperLengthLow;       // 579
  LONG nUserPaperLengthHigh;      // 583
  LONG nUserPaperMargin[4];       // 587
  BYTE userPaperBlock[120];       // 603
  LONG nUserPaperBlock3[4];       // 723
  OutPaperSizeEntry* pOutPaperSize;   // 739
  OptionTextEntry* pMediaType;        // 747
  InTrayEntry* pInTray;               // 755
  OptionWideTextEntry* pOutputTray;   // 763
  OptionTextEntry* pMediaWeight;      // 771
  OptionTextEntry* pMediaColor;       // 779
  ResolutionEntry* pResolution;       // 787
  LONG nReserved795;                  // 795
  LONG nCountry;                      // 799 language id of the model
  LONG nExcelJobCtrlDefault;          // 803 written by the default-settings builder
  OptionTextEntry* pCombination;      // 807
  OptionTextEntry* pFolding;          // 815
  FinisherEntry* pHolePunch;          // 823
  OptionTextEntry* pOutputOrder;      // 831
  OptionTextEntry* pPerPageListPrintType;  // 839
  OptionTextEntry* pMediaPrePunched;  // 847
  FinisherEntry* pStaple;             // 855
  OptionTextEntry* pPerPageListStaple;  // 863
  OptionWideTextEntry* pOutputMethod;   // 871
  OptionWideTextEntry* pOvlFormLocation;  // 879
  OptionWideTextEntry* pProfLocation;     // 887
  OptionEntry* pFCoverTray;           // 895
  OptionEntry* pBCoverTray;           // 903
  OptionEntry* pSeparatePageTray;     // 911
  OptionEntry* pOHPIntTray;           // 919
  OptionEntry* pPIFrontCover;         // 927
  OptionEntry* pPIBackCover;          // 935
  OptionEntry* pPerPageListPaperSrc;  // 943
  TabPaperEntry* pTabPaperPaperSize;  // 951
  CollateEntry* pCollate;             // 959
  OptionWideTextEntry* pOHPInterleaveList;  // 967
  OptionWideTextEntry* pPaperArrangementList;  // 975
  TrayMediaRow* pMediaTypeListTray;   // 983
  OptionEntry* pNMEDensity;           // 991
  OptionEntry* pSmoothingOpList;      // 999
  OptionEntry* pThinningOpList;       // 1007
  OptionEntry* pBindingEdgeMFP;       // 1015
  LONG nDensityMax;                   // 1023
  LONG nDensityMin;                   // 1027
  LONG nBrightnessMax;                // 1031
  LONG nBrightnessMin;                // 1035
  LONG nContrastMax;                  // 1039
  LONG nContrastMin;                  // 1043
};

#pragma pack(pop)

inline constexpr DWORD DEVICE_MODEL_SIZE = 1047;
static_assert(sizeof(DeviceModel) == DEVICE_MODEL_SIZE);
static_assert(sizeof(MachineAttribute) == 32 && sizeof(MachineInfoEntry) == 28);
// What VORMEX_D reads of the record it is handed.
static_assert(offsetof(DeviceModel, bDevStaple) == 533);
static_assert(offsetof(DeviceModel, pInTray) == 755);
// The rest of the layout, at the positions other modules' copies use.
static_assert(offsetof(DeviceModel, reserved176) == 176 && offsetof(DeviceModel, nStaple) == 188);
static_assert(offsetof(DeviceModel, nUseDeviceLinkProfile) == 500);
static_assert(offsetof(DeviceModel, wCopiesMax) == 504 && offsetof(DeviceModel, nPrintRatePPM) == 520);
static_assert(offsetof(DeviceModel, bPrintRateUnit) == 528 && offsetof(DeviceModel, nPrintableWidth) == 529);
static_assert(offsetof(DeviceModel, bColorDevice) == 537 && offsetof(DeviceModel, sPDLVersionMajor) == 541);
static_assert(offsetof(DeviceModel, bMachineEncryption) == 545 && offsetof(DeviceModel, nMachines) == 546);
static_assert(offsetof(DeviceModel, pMachineInfo) == 550 && offsetof(DeviceModel, bDmColor) == 558);
static_assert(offsetof(DeviceModel, pPaperSize) == 563 && offsetof(DeviceModel, nUserPaperWidthLow) == 571);
static_assert(offsetof(DeviceModel, nUserPaperMargin) == 587 && offsetof(DeviceModel, userPaperBlock) == 603);
static_assert(offsetof(DeviceModel, nUserPaperBlock3) == 723 && offsetof(DeviceModel, pOutPaperSize) == 739);
static_assert(offsetof(DeviceModel, pResolution) == 787 && offsetof(DeviceModel, nCountry) == 799);
static_assert(offsetof(DeviceModel, nExcelJobCtrlDefault) == 803 && offsetof(DeviceModel, pCombination) == 807);
static_assert(offsetof(DeviceModel, pStaple) == 855 && offsetof(DeviceModel, pFCoverTray) == 895);
static_assert(offsetof(DeviceModel, pPerPageListPaperSrc) == 943 && offsetof(DeviceModel, pCollate) == 959);
static_assert(offsetof(DeviceModel, pMediaTypeListTray) == 983 && offsetof(DeviceModel, pBindingEdgeMFP) == 1015);
static_assert(offsetof(DeviceModel, nDensityMax) == 1023 && offsetof(DeviceModel, nContrastMin) == 1043);

// What the builder needs to know of the process it runs in.
struct DeviceModelHost {
  DWORD dwOsMajor;       // major version of the operating system
  LONG nLocaleCountry;   // country code of the user's default locale
  BOOL bJALocaleSmoothing;  // "Smoothing" = "Enable_JALocale" is understood (VORMEX_U only)
  // VORMEX_D's form of the loader: every "BindingEdge_MFP" row's value is 0.
  BOOL bBindingEdgeValuesZero = FALSE;
};
// The host as it is: the OS version from GetVersionExW, the user locale's
// country code, "Enable_JALocale" understood.
DeviceModelHost CurrentModelHost();

// A new model from the open device description, or null when no memory.
DeviceModel* BuildDeviceModel(VpdFile* file);
DeviceModel* BuildDeviceModel(VpdFile* file, const DeviceModelHost& host);
// The module's own model of the open device description, built for `host`:
// a copy of the model built earlier in the process (by this module or
// another, kept in the platform's process values) from the same bytes, for
// the same host and on the same input tray table, else built now and kept for
// the next. Either way the input tray table is updated from the file as the
// builder updates it. Null when no memory.
DeviceModel* BuildDeviceModelOnce(VpdFile* file, const DeviceModelHost& host);
// Frees a model with every list and the machine table. Null does nothing.
void FreeDeviceModel(DeviceModel* model);

// The module-wide model kept by the module's start-up.
DeviceModel*& ModuleDeviceModel();
// Frees the module-wide model and clears the pointer.
void FreeDeviceModel();

// ---- Section readers, in the order BuildDeviceModel runs them ---------------
// Each does nothing without a model; an absent section leaves its fields.
void ReadFeatureSettings(VpdFile* file, DeviceModel* model, const DeviceModelHost& host);
BOOL ReadRangeSection(VpdFile* file, LPCSTR name, VpdRange* out);
void ReadModelRanges(VpdFile* file, DeviceModel* model);  // Copies .. NME_StartNumber
void ReadColourRanges(VpdFile* file, DeviceModel* model);  // density, brightness, contrast
void ReadDeviceInfo(VpdFile* file, DeviceModel* model);
void ReadMachineInfo(VpdFile* file, DeviceModel* model);
void ReadPaperSizeFigure(VpdFile* file, DeviceModel* model);
void ReadCountry(VpdFile* file, DeviceModel* model);
// The choice list readers are in vx/model_lists.h.

// Tests only: the allocation that is `n` allocations from now fails (0 the
// next one); a negative `n` lets every allocation succeed again. Returns the
// allocations that were still left before the failing one (negative when
// the failure has happened or none was set).
int FailModelAllocationForTesting(int n);
