// OEMDEV: the driver's private settings record. Every setting of every
// document page, the credentials typed for a job and a few run-time slots.
// It travels inside the DEVMODE between the spooler, applications and every
// module, and it is stored whole as printer data and field by field in the
// settings text, so its bytes are a format: 10,584 bytes, packed,
// little-endian, the checksum in the last double word.
//
// Units: paper, margins and shifts in 0.1 mm unless the name ends in `_Inch`
// or `IN` (0.01 inch); binding margins in whole millimetres. Secrets
// (passwords, pass phrases, middle-server values) are enciphered byte areas
// with a separate 16-bit count of valid bytes, never NUL-terminated texts;
// read them through OemDevSecret (vx/oemdev_access.h).
#pragma once

#include <bit>
#include <cstddef>

#include <plat/types.h>
#include <vx/wmkinfo.h>

static_assert(std::endian::native == std::endian::little,
              "the settings records are overlaid on little-endian bytes");

#pragma pack(push, 1)

// A width and length pair in 16 bits, as the paper fields keep them.
struct OemSize16 {
  SHORT cx;
  SHORT cy;
};

// Unprintable margins in 16 bits.
struct OemRect16 {
  SHORT left;
  SHORT top;
  SHORT right;
  SHORT bottom;
};

// The media loaded for one input tray (43 bytes).
struct PaperTrayInfo {
  CHAR szKey[32];        // tray keyword
  LONG nValue;           // tray value
  SHORT nPaperType2;
  SHORT nPaperWeight;
  SHORT nPaperColor;
  BYTE nPaperPrePunched;
};

// Separator pages (5 bytes).
struct OemCoverPrinter {
  BYTE bSeparator;
  BYTE nSeparatorMode;   // 1 header each job, 2 header each copy, 3 trailer each copy
  SHORT nSeparatorTray;
  BYTE nSeparatorPageSource;
};

// Date/time and page-number stamp (23 bytes).
struct OemDateTimePageNo {
  BYTE bDateTime;
  SHORT nDT_PagetoPrint;
  SHORT nDT_Color;
  SHORT nDT_Position;
  BYTE bPageNo;
  LONG nPN_StartPage;
  LONG nPN_StartNum;
  BYTE bPN_PrintCoverCK;
  SHORT nPN_PrintCover;
  SHORT nPN_PrintNumColor;
  SHORT nPN_PrintNumPos;
};

// Date and time formats of a stamp (8 bytes).
struct OemDateTimeFormat {
  WORD wDateFormat;
  LONG bTimeFormat;
  WORD wTimeFormat;
};

// Colour-match adjustment of one object kind.
struct OemColorMatch {
  BYTE nType;            // 0 auto, 1 vivid, 2 photo, 3 colour
  signed char nBrightness;  // -15 to 15
  signed char nContrast;
  signed char nSaturation;
};

// Colour balance, -9 to 9.
struct OemColorBalance {
  signed char nCyan;
  signed char nMagenta;
  signed char nYellow;
  signed char nBlack;
};

struct OemColorOthers {
  signed char nPureBlack;
  signed char nScreen;
  signed char nSmoothing;
};

// The eleven values of one object kind.
struct OemColorAdjustEach {
  OemColorMatch Match;
  OemColorBalance Balance;
  OemColorOthers Others;
};

struct OemColorAdjustEtc {
  signed char nMatchBalance;  // 1 auto, 2 text, 3 photo
  signed char nScreenSmooth;  // 1 auto, 2 text, 3 photo
};

// Colour adjustment of the multifunction models (37 bytes).
struct ColorAdjustMFP {
  BYTE nMatchSettings;   // 0 one adjustment for all objects, 1 per object
  BYTE nMatchType;       // object being adjusted: 0 text, 1 photo, 2 figure
  OemColorMatch MatchAll;
  OemColorBalance BalanceAll;
  OemColorOthers OthersAll;
  OemColorAdjustEach EachText;
  OemColorAdjustEach EachPhoto;
  OemColorAdjustEtc EachEtc;
};

struct OemColorICM {
  BYTE nMethod;          // 1 none, 2 host, 3 printer, 4 printer calibration
  BYTE nIntent;          // 1 graphics, 2 pictures, 3 proof, 4 match
};

// Colour settings of one object kind (image, text, graphics).
struct OemColorObject {
  BYTE nColorChg;
  BYTE nScreen;
  BYTE nMkBlack;
  BYTE nDestProfile;
};

// A colour profile reference (172 bytes).
struct ColorProfileRef {
  WCHAR szProfileName[41];
  WCHAR szDownloadName[41];
  LONG dwSrcType;        // where the profile lives: a "Prof_Location" value
  LONG dwColorSpace;     // 6 RGB, 10 CMYK, for entries taken from the device
};

// One value of a middle-server authentication form (438 bytes). The value
// area holds enciphered texts whose places depend on the field kind; see the
// MSV_* constants below.
struct MiddleServerValueRec {
  CHAR szFieldName[32];
  BYTE byFieldKind;
  BYTE reserved;
  BYTE byValue[402];
  SHORT nLongValueLen;   // length of the long value (kinds 1, 5, 9, 10)
};

struct OEMDEV {
  // ---- Header (0-63) ------------------------------------------------------
  DWORD dwSize;               // 10,584
  CHAR chSignature[4];        // "SPLX", not terminated
  DWORD dwVersion;            // 1
  DWORD dwSize2;              // 10,584 again
  CHAR szModelCode[16];       // short model code, NUL-padded
  CHAR szPDLName[16];         // "PCLXL", NUL-padded
  LONG bPassthruOff;
  BYTE reserved52[4];
  ULONGLONG hPrinter;         // run-time slot: printer handle of the sheet or job

  // ---- Paper, media and copies (64-603) -----------------------------------
  BYTE nOrientation;          // 1 portrait, 2 landscape
  BYTE reserved65;
  SHORT nPaperSize;
  OemSize16 sizPaper;
  OemRect16 rcMargin;
  BYTE byUnitInUserDefPaper;  // 0 mm, 1 inch
  OemSize16 sizInUserDefPaperMM;
  BYTE reserved85[3];
  SIZE sizInUserDefPaperIN;
  SHORT nOutPaperSize;
  OemSize16 sizOutPaper;
  BYTE byUnitOutUserDefPaper;
  OemSize16 sizOutUserDefPaperMM;
  BYTE reserved107;
  SIZE sizOutUserDefPaperIN;
  BYTE bScaleAuto;
  BYTE reserved117;
  SHORT nScale;
  SHORT nDefaultSource;
  SHORT nMediaType;
  PaperTrayInfo PTInfoAuto;
  PaperTrayInfo PTInfoEach[10];
  BYTE reserved597;
  WORD nCopies;
  BYTE bCollate;
  BYTE bJobOffset;
  BYTE nPrintPosition;
  BYTE nOutputMethod;         // 0 none, 1 store, 2 hold, 3 secured, 4 proof

  // ---- Job name and secure print (604-811) --------------------------------
  BYTE nJobNameMode;
  BYTE reserved605;
  WCHAR szJobName[65];
  BYTE bHidePassword;
  BYTE SecurePrintPass[73];
  SHORT nSecurePrintPassLen;

  // ---- Options and legacy account texts (812-1,279) -----------------------
  BYTE bPaperOption1;
  BYTE bPaperOption2;
  BYTE bUserAuth;
  BYTE nBoxHoldType;
  CHAR szZQUserName[193];
  CHAR szZQUserKey[73];
  BYTE bAccountTrack;
  CHAR szZQSectionName[9];
  CHAR szZQSectionKey[17];
  BYTE reserved1109;
  SHORT nServerSetting;
  CHAR szTreeDomainName[81];
  CHAR szExpenseCode[9];
  BYTE ExpenseCodePass[73];
  BYTE reserved1275;
  SHORT nExpenseCodePassLen;
  WORD bFullBleed;            // 1: printed to the edges (the "FB" output paper names)

  // ---- Layout, duplex, binding and finishing (1,280-1,560) ---------------
  BYTE bNup;
  BYTE nNup;
  BYTE nPageLayout;
  BYTE bNupBorder_ui;
  BYTE bPageBorder;
  BYTE nPosterMarginLine;
  BYTE bRotate180;
  BYTE bStopBlankPaper;
  BYTE bChapterMode;
  CHAR szChapterPage[161];
  BYTE nDuplex;               // 1 simplex, 2 duplex, 3 booklet
  BYTE bMusenToji;
  BYTE nBookletOrder;
  BYTE bBookletBorder;
  BYTE bPrintOrder;
  BYTE byNupPages;
  BYTE byNupOrder;
  BYTE bNupBorder;
  BYTE byPosterPages;
  BYTE bPosterBorder;
  BYTE byBookletOrder;
  BYTE reserved1461;
  WORD wBookletSheets;
  WORD wBookletMargin;
  BYTE bBinding;
  BYTE nBinding;
  BYTE bBindingSame;
  BYTE byBindingUnit;
  SHORT nBindingUp;
  SHORT nBindingDown;
  SHORT nBindingUp_Inch;
  SHORT nBindingDown_Inch;
  BYTE nBindingMode;
  BYTE bImgShift;
  BYTE byImageShiftUnit;
  BYTE reserved1481;
  SHORT nFrontImgShiftX;
  SHORT nFrontImgShiftY;
  SHORT nBackImgShiftX;
  SHORT nBackImgShiftY;
  SHORT nFrontImgShiftX_Inch;
  SHORT nFrontImgShiftY_Inch;
  SHORT nBackImgShiftX_Inch;
  SHORT nBackImgShiftY_Inch;
  SHORT nFrontImgShiftGap;
  SHORT nFrontImgShiftOutOfs;
  SHORT nBackImgShiftGap;
  SHORT nBackImgShiftOutOfs;
  BYTE bStaple;
  BYTE nStapleMode;
  BYTE bPunch;
  BYTE nPunchNum;
  SHORT nOutBin;
  BYTE nOutputMode;
  BYTE bCenterStapleFold;
  BYTE bCenterErase;
  BYTE bFolding;
  BYTE nFoldingMode;
  BYTE bTrim;
  BYTE bLayout;
  BYTE nLayoutMode;
  BYTE bPageLoop;
  BYTE reserved1521;
  SHORT nPageLoopNum;
  BYTE bPileMode;
  BYTE bTandem;
  BYTE bPerfectBinding;
  BYTE bTABImageShift;
  BYTE bPaperArrangement;
  BYTE nPBCoverMode;
  BYTE nPBCoverTray;
  BYTE bPBCoverDuplex;
  BYTE bPBCoverTriming;
  BYTE byPBUnit;
  SHORT nPBSpinWidth;
  SHORT nPBSpinWidth_Inch;
  BYTE byTABImageShiftUnit;
  BYTE reserved1539;
  SHORT nTABImageShift;
  SHORT nTABImageShift_Inch;
  BYTE bFrontCover;
  BYTE nFrontCoverMode;
  SHORT nFrontCoverTray;
  BYTE bBackCover;
  BYTE nBackCoverMode;
  SHORT nBackCoverTray;
  BYTE bOHP;
  BYTE nOHPMode;
  SHORT nOHPTray;
  OemCoverPrinter CoverPrinter;

  // ---- Watermark (1,561-2,012) --------------------------------------------
  BYTE bWmk;
  WORD wWmkListPos;
  ::WmkInfo WmkInfo;

  // ---- Header/footer, numbering, stamps, copy protection (2,013-2,123) ---
  BYTE bHeadFooter;
  BYTE bNumbering;
  BYTE nNumberingType;
  BYTE nNumberingDensity;
  BYTE nNumberingColor;
  BYTE nNumberingMode;
  BYTE reserved2019;
  SHORT nNumberingStartNum;
  BYTE bDateStamp;
  BYTE nDateStampType;
  BYTE nDateStampMode;
  BYTE bPageStamp;
  BYTE nPageStampMode;
  BYTE reserved2027;
  SHORT nPageStampStartPage;
  SHORT nPageStampStartNum;
  SHORT nHFE_DevSetting;
  BYTE bHFE_PrintHeader;
  BYTE bHFE_PrintFooter;
  LONG dwHFE_StartNumber;
  BYTE bHFE_Digit;
  BYTE nHFE_PagetoPrint;
  SHORT nHFE_TextColor;
  BYTE bCopyProtect;
  BYTE bStamp;
  BYTE nStampType;
  BYTE nFixedStamp;
  BYTE nRecordStamp;
  BYTE bTimeDate;
  BYTE nDateFormat;
  BYTE nTimeFormat;
  BYTE nPattern;
  BYTE nPatternSize;
  SHORT nAngle;
  BYTE bSerialNo;
  BYTE bDistributionNumber;
  BYTE bJobNumber;
  BYTE bCompositeMethod;
  BYTE nCPE_CP_Placement;
  BYTE nCPE_SS_Placement;
  BYTE nBackPattern;
  BYTE reserved2063;
  SHORT nCPE_CP_Color;
  SHORT nCPE_CP_Density;
  SHORT nCPE_CP_Contrast;
  SHORT nCPE_SS_Color;
  SHORT nCPE_SS_Density;
  OemDateTimePageNo DateTimePageNo;
  OemDateTimeFormat CP_DateTime;
  OemDateTimeFormat DPE_DateTime;
  BYTE reserved2113[3];
  LONG dwStartNumber;
  LONG bDigit;

  // ---- Overlay (2,124-2,177) ----------------------------------------------
  BYTE bOverlay;
  BYTE reserved2125;
  SHORT nFormListPos;         // -1 none
  BYTE bCreateForm;
  CHAR szOvlFname_PS[41];
  BYTE reserved2170[2];
  LONG dwOvlSrcType;
  BYTE nOverlay;              // 2 all, 3 first, 4 even, 5 odd pages
  BYTE nFormLaying;           // 0 behind, 1 in front

  // ---- Colour mode, adjustment and quality (2,178-2,265) -----------------
  BYTE nColorMode;            // 0 full colour, 1 grayscale, 2 two colours
  BYTE nColorMatch;
  BYTE reserved2180[4];
  ::ColorAdjustMFP ColorAdjustMFP;
  signed char nMonoDensity;
  signed char nMonoBrightness;
  signed char nMonoContrast;
  BYTE nSelectTwoColors;
  OemColorICM ColorICM;
  BYTE byResolution;
  SHORT nResoH;
  SHORT nResoV;
  SHORT nResoHV;
  SHORT nResoBit;
  BYTE nColorPattern;
  BYTE nCompressMode;
  BYTE bGlossyMode;
  BYTE bTonerSave;
  BYTE bPoint4Char;
  BYTE bDiminBarcode;
  BYTE bColorSeparation;
  BYTE bSmoothing;
  BYTE nSmoothing;
  BYTE bDraftPrint;
  BYTE bThinning;
  BYTE nThinning;
  BYTE bPrintBlack;
  BYTE nPrintBlack;
  BYTE bEdgeType;
  BYTE nEdgeType;
  OemColorObject ColorImage;
  OemColorObject ColorChar;
  OemColorObject ColorGraphics;
  BYTE nColorGraphics;
  BYTE reserved2265;

  // ---- Colour profiles (2,266-3,671) --------------------------------------
  SHORT nSimProfileMode;
  ColorProfileRef SimProfile;
  SHORT nDestProfileMode;
  ColorProfileRef DestProfile;
  BYTE reserved2614[2];
  LONG dwProfSrcType;
  SHORT nCommonRGBColor;
  SHORT nImageRGBColor;
  SHORT nCharRGBColor;
  SHORT nGraphicsRGBColor;
  ColorProfileRef CharRGBSc;
  ColorProfileRef ImageRGBSc;
  ColorProfileRef GraphRGBSc;
  SHORT nCharDestColor;
  SHORT nImageDestColor;
  SHORT nGraphDestColor;
  ColorProfileRef CharDestSc;
  ColorProfileRef ImageDestSc;
  ColorProfileRef GraphDestSc;
  BYTE nImgEdge;
  BYTE nTextEdge;
  BYTE nGraphEdge;
  BYTE bMatchPaperColor;
  SHORT nSimCMYKGray;

  // ---- JPEG, fonts and presentation overlays (3,672-5,548) ---------------
  BYTE nJpegCompressRatio;
  BYTE nJpegSamplingRate;
  BYTE nTTFont;               // 0 substitute with printer fonts, 1 no substitution
  BYTE nFontDownLoad;
  CHAR SubTTFontName[27][32];
  BYTE bySubPrnFontIndex[27];
  CHAR SubPrnFontName[27][32];
  BYTE reserved5431;
  WORD SubFontEntryNum;
  BYTE reserved5434[2];
  LONG SubTTFontNameNumber[27];
  LONG bPPTRmvWhiteBkg;
  BYTE bRectOutMode;

  // ---- Authentication and account tracking (5,549-6,019) -----------------
  BYTE bDevUserAuth;
  BYTE bDevAccountTrack;
  BYTE bEmailNotify;
  CHAR szEmailAddress[129];
  BYTE nUserType;             // 0 public user, 1 named user
  WCHAR szUserName[81];
  BYTE UserPass[81];
  BYTE reserved5925;
  SHORT nUserPassLen;
  CHAR szDepartmentName[9];
  BYTE DepartmentPass[73];
  SHORT nDepartmentPassLen;
  CHAR szAccessNumber[5];
  BYTE reserved6017[3];

  // ---- Middle-server form values (6,020-10,471) --------------------------
  LONG dwMiddleServerStamp;
  CHAR szMiddleServerForm[32];
  SHORT nMiddleServerValueCount;  // 0-10; read it through MiddleServerValueCount
  MiddleServerValueRec MiddleServerValue[10];
  BYTE MiddleServerFormStamp[32];
  BYTE reserved10470[2];

  // ---- Trailer (10,472-10,583) --------------------------------------------
  BYTE nLowDensity;
  OemSize16 sizServerPaper;
  BYTE bLandscape270;
  BYTE nDeviceFontCount;
  BYTE EasySetState;          // 0 default, 1 shared, 2 private, 3 untitled
  WCHAR EasySetPresetName[32];
  WCHAR szHostExeName[16];
  DWORD dwHostVersion;
  DWORD dwChecksum;           // OemDev_Checksum of bytes 0-10,579
};

#pragma pack(pop)

// ---- Constants of the record ------------------------------------------------
inline constexpr DWORD OEMDEV_SIZE = 10584;
inline constexpr DWORD OEMDEV_VERSION = 1;
inline constexpr char OEMDEV_SIGNATURE[4] = {'S', 'P', 'L', 'X'};
inline constexpr char OEMDEV_PDL_NAME[] = "PCLXL";
// The short model code of this driver's records: the modules take a record
// as their own only when it carries this code.
inline constexpr char OEMDEV_MODEL_CODE[] = "VS9Q58";
// Words covered by the checksum; the checksum is the word after them.
inline constexpr DWORD OEMDEV_CHECKSUM_WORDS = 2645;
inline constexpr int OEMDEV_MAX_MIDDLE_SERVER_VALUES = 10;
inline constexpr int OEMDEV_SUBFONT_ENTRIES = 27;

// Places inside MiddleServerValueRec::byValue by field kind, as offsets in the
// 438-byte value record. Kinds 1, 5, 9, 10: one long value at 34 (at most 401
// bytes), its length in nLongValueLen. Kinds 2 and 3: at most 17 bytes at 34,
// length at 52. Kind 6: at most 33 bytes at 34, length at 68. Kind 4: a
// sub-kind byte at 34 and seven numeric parts of at most 17 bytes each.
inline constexpr int MSV_VALUE = 34;
inline constexpr int MSV_LONG_VALUE_MAX = 401;
inline constexpr int MSV_SHORT_VALUE_MAX = 17;
inline constexpr int MSV_SHORT_VALUE_LEN = 52;
inline constexpr int MSV_TEXT_VALUE_MAX = 33;
inline constexpr int MSV_TEXT_VALUE_LEN = 68;
inline constexpr int MSV_DATE_SUBKIND = 34;
inline constexpr int MSV_DATE_PARTS = 7;
inline constexpr int MSV_DATE_PART[MSV_DATE_PARTS] = {35, 54, 74, 94, 114, 134, 154};
inline constexpr int MSV_DATE_PART_LEN[MSV_DATE_PARTS] = {52, 72, 92, 112, 132, 152, 172};

// ---- Layout checks ------------------------------------------------------------
// Sizes of the sub-records that other records and stores share.
static_assert(sizeof(PaperTrayInfo) == 43);
static_assert(sizeof(OemCoverPrinter) == 5);
static_assert(sizeof(OemDateTimePageNo) == 23);
static_assert(sizeof(OemDateTimeFormat) == 8);
static_assert(sizeof(ColorAdjustMFP) == 37);
static_assert(sizeof(ColorProfileRef) == 172);
static_assert(offsetof(ColorProfileRef, szDownloadName) == 82);
static_assert(offsetof(ColorProfileRef, dwSrcType) == 164);
static_assert(offsetof(ColorProfileRef, dwColorSpace) == 168);
static_assert(sizeof(MiddleServerValueRec) == 438);
static_assert(offsetof(MiddleServerValueRec, byValue) == MSV_VALUE);
static_assert(offsetof(MiddleServerValueRec, nLongValueLen) == 436);
static_assert(sizeof(OEMDEV) == OEMDEV_SIZE);

// Offsets read by other modules, by the stores and by the device: the header
// that the locator and the validity test read, the run-time printer slot, the
// section starts, the fields the renderer, the printer interface and the
// credential record take, and the trailer.
static_assert(offsetof(OEMDEV, chSignature) == 4);
static_assert(offsetof(OEMDEV, dwVersion) == 8);
static_assert(offsetof(OEMDEV, dwSize2) == 12);
static_assert(offsetof(OEMDEV, szModelCode) == 16);
static_assert(offsetof(OEMDEV, szPDLName) == 32);
static_assert(offsetof(OEMDEV, bPassthruOff) == 48);
static_assert(offsetof(OEMDEV, hPrinter) == 56);
static_assert(offsetof(OEMDEV, nOrientation) == 64);
static_assert(offsetof(OEMDEV, sizInUserDefPaperIN) == 88);
static_assert(offsetof(OEMDEV, PTInfoAuto) == 124);
static_assert(offsetof(OEMDEV, PTInfoEach) == 167);
static_assert(offsetof(OEMDEV, nCopies) == 598);
static_assert(offsetof(OEMDEV, nJobNameMode) == 604);
static_assert(offsetof(OEMDEV, szJobName) == 606);
static_assert(offsetof(OEMDEV, SecurePrintPass) == 737);
static_assert(offsetof(OEMDEV, nSecurePrintPassLen) == 810);
static_assert(offsetof(OEMDEV, bPaperOption1) == 812);
static_assert(offsetof(OEMDEV, nServerSetting) == 1110);
static_assert(offsetof(OEMDEV, ExpenseCodePass) == 1202);
static_assert(offsetof(OEMDEV, nExpenseCodePassLen) == 1276);
static_assert(offsetof(OEMDEV, bFullBleed) == 1278 && sizeof(OEMDEV::bFullBleed) == 2);
static_assert(offsetof(OEMDEV, bNup) == 1280);
static_assert(offsetof(OEMDEV, nDuplex) == 1450);
static_assert(offsetof(OEMDEV, nBinding) == 1467);
static_assert(offsetof(OEMDEV, bStaple) == 1506);
static_assert(offsetof(OEMDEV, nPBCoverMode) == 1529);
static_assert(offsetof(OEMDEV, nPBSpinWidth) == 1534);
static_assert(offsetof(OEMDEV, nTABImageShift) == 1540);
static_assert(offsetof(OEMDEV, CoverPrinter) == 1556);
static_assert(offsetof(OEMDEV, bWmk) == 1561);
static_assert(offsetof(OEMDEV, WmkInfo) == 1564);
static_assert(offsetof(OEMDEV, bHeadFooter) == 2013);
static_assert(offsetof(OEMDEV, DateTimePageNo) == 2074);
static_assert(offsetof(OEMDEV, CP_DateTime) == 2097);
static_assert(offsetof(OEMDEV, DPE_DateTime) == 2105);
static_assert(offsetof(OEMDEV, dwStartNumber) == 2116);
static_assert(offsetof(OEMDEV, bOverlay) == 2124);
static_assert(offsetof(OEMDEV, nFormListPos) == 2126);
static_assert(offsetof(OEMDEV, bCreateForm) == 2128);
static_assert(offsetof(OEMDEV, nColorMode) == 2178);
static_assert(offsetof(OEMDEV, ColorAdjustMFP) == 2184);
static_assert(offsetof(OEMDEV, ColorICM) == 2225);
static_assert(offsetof(OEMDEV, nResoH) == 2228);
static_assert(offsetof(OEMDEV, nCompressMode) == 2237);
static_assert(offsetof(OEMDEV, bPrintBlack) == 2248);
static_assert(offsetof(OEMDEV, ColorImage) == 2252);
static_assert(offsetof(OEMDEV, nSimProfileMode) == 2266);
static_assert(offsetof(OEMDEV, SimProfile) == 2268);
static_assert(offsetof(OEMDEV, DestProfile) == 2442);
static_assert(offsetof(OEMDEV, CharRGBSc) == 2628);
static_assert(offsetof(OEMDEV, CharDestSc) == 3150);
static_assert(offsetof(OEMDEV, GraphDestSc) == 3494);
static_assert(offsetof(OEMDEV, nImgEdge) == 3666);
static_assert(offsetof(OEMDEV, nSimCMYKGray) == 3670);
static_assert(offsetof(OEMDEV, nJpegCompressRatio) == 3672);
static_assert(offsetof(OEMDEV, nTTFont) == 3674);
static_assert(offsetof(OEMDEV, SubTTFontName) == 3676);
static_assert(offsetof(OEMDEV, bySubPrnFontIndex) == 4540);
static_assert(offsetof(OEMDEV, SubPrnFontName) == 4567);
static_assert(offsetof(OEMDEV, SubFontEntryNum) == 5432);
static_assert(offsetof(OEMDEV, SubTTFontNameNumber) == 5436);
static_assert(offsetof(OEMDEV, bPPTRmvWhiteBkg) == 5544);
static_assert(offsetof(OEMDEV, bRectOutMode) == 5548);
static_assert(offsetof(OEMDEV, bDevUserAuth) == 5549);
static_assert(offsetof(OEMDEV, nUserType) == 5681);
static_assert(offsetof(OEMDEV, szUserName) == 5682);
static_assert(offsetof(OEMDEV, UserPass) == 5844);
static_assert(offsetof(OEMDEV, nUserPassLen) == 5926);
static_assert(offsetof(OEMDEV, szDepartmentName) == 5928);
static_assert(offsetof(OEMDEV, DepartmentPass) == 5937);
static_assert(offsetof(OEMDEV, nDepartmentPassLen) == 6010);
static_assert(offsetof(OEMDEV, szAccessNumber) == 6012);
static_assert(offsetof(OEMDEV, dwMiddleServerStamp) == 6020);
static_assert(offsetof(OEMDEV, nMiddleServerValueCount) == 6056);
static_assert(offsetof(OEMDEV, MiddleServerValue) == 6058);
static_assert(offsetof(OEMDEV, MiddleServerFormStamp) == 10438);
static_assert(offsetof(OEMDEV, nLowDensity) == 10472);
static_assert(offsetof(OEMDEV, sizServerPaper) == 10473);
static_assert(offsetof(OEMDEV, bLandscape270) == 10477);
static_assert(offsetof(OEMDEV, nDeviceFontCount) == 10478);
static_assert(offsetof(OEMDEV, EasySetState) == 10479);
static_assert(offsetof(OEMDEV, EasySetPresetName) == 10480);
static_assert(offsetof(OEMDEV, szHostExeName) == 10544);
static_assert(offsetof(OEMDEV, dwHostVersion) == 10576);
static_assert(offsetof(OEMDEV, dwChecksum) == 4 * OEMDEV_CHECKSUM_WORDS);
