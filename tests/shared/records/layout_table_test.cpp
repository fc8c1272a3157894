// A second, independent check of the settings records' layout: the offsets and
// widths below are typed from the record tables of the format (not taken from
// the structs) and compared with the compiled structs. Every row names a field
// that crosses a module, a file or the device. The rows of each record, in
// offset order, must also cover the record without a gap or an overlap.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <vx/devmode_ext.h>

namespace {

// Holds one field seen from two sides: the offset and width typed by hand, and the same pair as
// the compiler computes it. ExpectMatchesStructs compares the two pairs, while ExpectTilesRecord
// uses only the typed one. Filling the typed values from offsetof or sizeof would make the
// comparison pass for whatever layout the structs have.
struct LayoutRow {
  // Record and field are text used only in failure traces; neither takes part in a comparison.
  const char* record;
  const char* field;
  size_t offset;     // from the format's tables
  size_t width;      // from the format's tables
  // Counted from the start of the named record, also for nested members: sizPaper.cy is measured
  // from the start of OEMDEV, not from sizPaper.
  size_t compiled_offset;
  // For an array field this is the size of the whole array, so the typed width must be the total
  // in bytes, not an element size or an element count.
  size_t compiled_width;
};

// A macro is needed because the field is used both as text and as a member designator, which a
// function argument cannot be. FIELD may be a path such as PTInfoEach[1].szKey; offsetof then
// includes the array step, here 167 + 43 = 210. The declval expression stands inside sizeof, so it
// is never evaluated and no record is created. Naming the member as an expression lets sizeof take
// the same path as offsetof, and an array member keeps its full size there because it does not
// decay to a pointer.
#define ROW(REC, FIELD, OFFSET, WIDTH)                                     \
  LayoutRow {                                                              \
    #REC, #FIELD, OFFSET, WIDTH, offsetof(REC, FIELD),                     \
        sizeof(std::declval<REC&>().FIELD)                                 \
  }

// OEMDEV, 10,584 bytes.
const LayoutRow kOemDevRows[] = {
    ROW(OEMDEV, dwSize, 0, 4),
    ROW(OEMDEV, chSignature, 4, 4),
    ROW(OEMDEV, dwVersion, 8, 4),
    ROW(OEMDEV, dwSize2, 12, 4),
    ROW(OEMDEV, szModelCode, 16, 16),
    ROW(OEMDEV, szPDLName, 32, 16),
    ROW(OEMDEV, bPassthruOff, 48, 4),
    ROW(OEMDEV, reserved52, 52, 4),
    ROW(OEMDEV, hPrinter, 56, 8),
    ROW(OEMDEV, nOrientation, 64, 1),
    ROW(OEMDEV, reserved65, 65, 1),
    ROW(OEMDEV, nPaperSize, 66, 2),
    ROW(OEMDEV, sizPaper.cx, 68, 2),
    ROW(OEMDEV, sizPaper.cy, 70, 2),
    ROW(OEMDEV, rcMargin.left, 72, 2),
    ROW(OEMDEV, rcMargin.top, 74, 2),
    ROW(OEMDEV, rcMargin.right, 76, 2),
    ROW(OEMDEV, rcMargin.bottom, 78, 2),
    ROW(OEMDEV, byUnitInUserDefPaper, 80, 1),
    ROW(OEMDEV, sizInUserDefPaperMM.cx, 81, 2),
    ROW(OEMDEV, sizInUserDefPaperMM.cy, 83, 2),
    ROW(OEMDEV, reserved85, 85, 3),
    ROW(OEMDEV, sizInUserDefPaperIN.cx, 88, 4),
    ROW(OEMDEV, sizInUserDefPaperIN.cy, 92, 4),
    ROW(OEMDEV, nOutPaperSize, 96, 2),
    ROW(OEMDEV, sizOutPaper.cx, 98, 2),
    ROW(OEMDEV, sizOutPaper.cy, 100, 2),
    ROW(OEMDEV, byUnitOutUserDefPaper, 102, 1),
    ROW(OEMDEV, sizOutUserDefPaperMM.cx, 103, 2),
    ROW(OEMDEV, sizOutUserDefPaperMM.cy, 105, 2),
    ROW(OEMDEV, reserved107, 107, 1),
    ROW(OEMDEV, sizOutUserDefPaperIN.cx, 108, 4),
    ROW(OEMDEV, sizOutUserDefPaperIN.cy, 112, 4),
    ROW(OEMDEV, bScaleAuto, 116, 1),
    ROW(OEMDEV, reserved117, 117, 1),
    ROW(OEMDEV, nScale, 118, 2),
    ROW(OEMDEV, nDefaultSource, 120, 2),
    ROW(OEMDEV, nMediaType, 122, 2),
    ROW(OEMDEV, PTInfoAuto.szKey, 124, 32),
    ROW(OEMDEV, PTInfoAuto.nValue, 156, 4),
    ROW(OEMDEV, PTInfoAuto.nPaperType2, 160, 2),
    ROW(OEMDEV, PTInfoAuto.nPaperWeight, 162, 2),
    ROW(OEMDEV, PTInfoAuto.nPaperColor, 164, 2),
    ROW(OEMDEV, PTInfoAuto.nPaperPrePunched, 166, 1),
    ROW(OEMDEV, PTInfoEach, 167, 430),
    ROW(OEMDEV, reserved597, 597, 1),
    ROW(OEMDEV, nCopies, 598, 2),
    ROW(OEMDEV, bCollate, 600, 1),
    ROW(OEMDEV, bJobOffset, 601, 1),
    ROW(OEMDEV, nPrintPosition, 602, 1),
    ROW(OEMDEV, nOutputMethod, 603, 1),
    ROW(OEMDEV, nJobNameMode, 604, 1),
    ROW(OEMDEV, reserved605, 605, 1),
    ROW(OEMDEV, szJobName, 606, 130),
    ROW(OEMDEV, bHidePassword, 736, 1),
    ROW(OEMDEV, SecurePrintPass, 737, 73),
    ROW(OEMDEV, nSecurePrintPassLen, 810, 2),
    ROW(OEMDEV, bPaperOption1, 812, 1),
    ROW(OEMDEV, bPaperOption2, 813, 1),
    ROW(OEMDEV, bUserAuth, 814, 1),
    ROW(OEMDEV, nBoxHoldType, 815, 1),
    ROW(OEMDEV, szZQUserName, 816, 193),
    ROW(OEMDEV, szZQUserKey, 1009, 73),
    ROW(OEMDEV, bAccountTrack, 1082, 1),
    ROW(OEMDEV, szZQSectionName, 1083, 9),
    ROW(OEMDEV, szZQSectionKey, 1092, 17),
    ROW(OEMDEV, reserved1109, 1109, 1),
    ROW(OEMDEV, nServerSetting, 1110, 2),
    ROW(OEMDEV, szTreeDomainName, 1112, 81),
    ROW(OEMDEV, szExpenseCode, 1193, 9),
    ROW(OEMDEV, ExpenseCodePass, 1202, 73),
    ROW(OEMDEV, reserved1275, 1275, 1),
    ROW(OEMDEV, nExpenseCodePassLen, 1276, 2),
    ROW(OEMDEV, bFullBleed, 1278, 2),
    ROW(OEMDEV, bNup, 1280, 1),
    ROW(OEMDEV, nNup, 1281, 1),
    ROW(OEMDEV, nPageLayout, 1282, 1),
    ROW(OEMDEV, bNupBorder_ui, 1283, 1),
    ROW(OEMDEV, bPageBorder, 1284, 1),
    ROW(OEMDEV, nPosterMarginLine, 1285, 1),
    ROW(OEMDEV, bRotate180, 1286, 1),
    ROW(OEMDEV, bStopBlankPaper, 1287, 1),
    ROW(OEMDEV, bChapterMode, 1288, 1),
    ROW(OEMDEV, szChapterPage, 1289, 161),
    ROW(OEMDEV, nDuplex, 1450, 1),
    ROW(OEMDEV, bMusenToji, 1451, 1),
    ROW(OEMDEV, nBookletOrder, 1452, 1),
    ROW(OEMDEV, bBookletBorder, 1453, 1),
    ROW(OEMDEV, bPrintOrder, 1454, 1),
    ROW(OEMDEV, byNupPages, 1455, 1),
    ROW(OEMDEV, byNupOrder, 1456, 1),
    ROW(OEMDEV, bNupBorder, 1457, 1),
    ROW(OEMDEV, byPosterPages, 1458, 1),
    ROW(OEMDEV, bPosterBorder, 1459, 1),
    ROW(OEMDEV, byBookletOrder, 1460, 1),
    ROW(OEMDEV, reserved1461, 1461, 1),
    ROW(OEMDEV, wBookletSheets, 1462, 2),
    ROW(OEMDEV, wBookletMargin, 1464, 2),
    ROW(OEMDEV, bBinding, 1466, 1),
    ROW(OEMDEV, nBinding, 1467, 1),
    ROW(OEMDEV, bBindingSame, 1468, 1),
    ROW(OEMDEV, byBindingUnit, 1469, 1),
    ROW(OEMDEV, nBindingUp, 1470, 2),
    ROW(OEMDEV, nBindingDown, 1472, 2),
    ROW(OEMDEV, nBindingUp_Inch, 1474, 2),
    ROW(OEMDEV, nBindingDown_Inch, 1476, 2),
    ROW(OEMDEV, nBindingMode, 1478, 1),
    ROW(OEMDEV, bImgShift, 1479, 1),
    ROW(OEMDEV, byImageShiftUnit, 1480, 1),
    ROW(OEMDEV, reserved1481, 1481, 1),
    ROW(OEMDEV, nFrontImgShiftX, 1482, 2),
    ROW(OEMDEV, nFrontImgShiftY, 1484, 2),
    ROW(OEMDEV, nBackImgShiftX, 1486, 2),
    ROW(OEMDEV, nBackImgShiftY, 1488, 2),
    ROW(OEMDEV, nFrontImgShiftX_Inch, 1490, 2),
    ROW(OEMDEV, nFrontImgShiftY_Inch, 1492, 2),
    ROW(OEMDEV, nBackImgShiftX_Inch, 1494, 2),
    ROW(OEMDEV, nBackImgShiftY_Inch, 1496, 2),
    ROW(OEMDEV, nFrontImgShiftGap, 1498, 2),
    ROW(OEMDEV, nFrontImgShiftOutOfs, 1500, 2),
    ROW(OEMDEV, nBackImgShiftGap, 1502, 2),
    ROW(OEMDEV, nBackImgShiftOutOfs, 1504, 2),
    ROW(OEMDEV, bStaple, 1506, 1),
    ROW(OEMDEV, nStapleMode, 1507, 1),
    ROW(OEMDEV, bPunch, 1508, 1),
    ROW(OEMDEV, nPunchNum, 1509, 1),
    ROW(OEMDEV, nOutBin, 1510, 2),
    ROW(OEMDEV, nOutputMode, 1512, 1),
    ROW(OEMDEV, bCenterStapleFold, 1513, 1),
    ROW(OEMDEV, bCenterErase, 1514, 1),
    ROW(OEMDEV, bFolding, 1515, 1),
    ROW(OEMDEV, nFoldingMode, 1516, 1),
    ROW(OEMDEV, bTrim, 1517, 1),
    ROW(OEMDEV, bLayout, 1518, 1),
    ROW(OEMDEV, nLayoutMode, 1519, 1),
    ROW(OEMDEV, bPageLoop, 1520, 1),
    ROW(OEMDEV, reserved1521, 1521, 1),
    ROW(OEMDEV, nPageLoopNum, 1522, 2),
    ROW(OEMDEV, bPileMode, 1524, 1),
    ROW(OEMDEV, bTandem, 1525, 1),
    ROW(OEMDEV, bPerfectBinding, 1526, 1),
    ROW(OEMDEV, bTABImageShift, 1527, 1),
    ROW(OEMDEV, bPaperArrangement, 1528, 1),
    ROW(OEMDEV, nPBCoverMode, 1529, 1),
    ROW(OEMDEV, nPBCoverTray, 1530, 1),
    ROW(OEMDEV, bPBCoverDuplex, 1531, 1),
    ROW(OEMDEV, bPBCoverTriming, 1532, 1),
    ROW(OEMDEV, byPBUnit, 1533, 1),
    ROW(OEMDEV, nPBSpinWidth, 1534, 2),
    ROW(OEMDEV, nPBSpinWidth_Inch, 1536, 2),
    ROW(OEMDEV, byTABImageShiftUnit, 1538, 1),
    ROW(OEMDEV, reserved1539, 1539, 1),
    ROW(OEMDEV, nTABImageShift, 1540, 2),
    ROW(OEMDEV, nTABImageShift_Inch, 1542, 2),
    ROW(OEMDEV, bFrontCover, 1544, 1),
    ROW(OEMDEV, nFrontCoverMode, 1545, 1),
    ROW(OEMDEV, nFrontCoverTray, 1546, 2),
    ROW(OEMDEV, bBackCover, 1548, 1),
    ROW(OEMDEV, nBackCoverMode, 1549, 1),
    ROW(OEMDEV, nBackCoverTray, 1550, 2),
    ROW(OEMDEV, bOHP, 1552, 1),
    ROW(OEMDEV, nOHPMode, 1553, 1),
    ROW(OEMDEV, nOHPTray, 1554, 2),
    ROW(OEMDEV, CoverPrinter.bSeparator, 1556, 1),
    ROW(OEMDEV, CoverPrinter.nSeparatorMode, 1557, 1),
    ROW(OEMDEV, CoverPrinter.nSeparatorTray, 1558, 2),
    ROW(OEMDEV, CoverPrinter.nSeparatorPageSource, 1560, 1),
    ROW(OEMDEV, bWmk, 1561, 1),
    ROW(OEMDEV, wWmkListPos, 1562, 2),
    ROW(OEMDEV, WmkInfo.szKey, 1564, 32),
    ROW(OEMDEV, WmkInfo.szWmkTitle, 1596, 64),
    ROW(OEMDEV, WmkInfo.szWmkStr, 1660, 258),
    ROW(OEMDEV, WmkInfo.szFontName, 1918, 64),
    ROW(OEMDEV, WmkInfo.nStyle, 1982, 2),
    ROW(OEMDEV, WmkInfo.wSize, 1984, 2),
    ROW(OEMDEV, WmkInfo.crColor, 1986, 4),
    ROW(OEMDEV, WmkInfo.nAngle, 1990, 2),
    ROW(OEMDEV, WmkInfo.ptWmkPos.x, 1992, 4),
    ROW(OEMDEV, WmkInfo.ptWmkPos.y, 1996, 4),
    ROW(OEMDEV, WmkInfo.ptStrPOS.x, 2000, 4),
    ROW(OEMDEV, WmkInfo.ptStrPOS.y, 2004, 4),
    ROW(OEMDEV, WmkInfo.wFrame, 2008, 2),
    ROW(OEMDEV, WmkInfo.bBkGrnd, 2010, 1),
    ROW(OEMDEV, WmkInfo.bFstPg, 2011, 1),
    ROW(OEMDEV, WmkInfo.bMultiStamp, 2012, 1),
    ROW(OEMDEV, bHeadFooter, 2013, 1),
    ROW(OEMDEV, bNumbering, 2014, 1),
    ROW(OEMDEV, nNumberingType, 2015, 1),
    ROW(OEMDEV, nNumberingDensity, 2016, 1),
    ROW(OEMDEV, nNumberingColor, 2017, 1),
    ROW(OEMDEV, nNumberingMode, 2018, 1),
    ROW(OEMDEV, reserved2019, 2019, 1),
    ROW(OEMDEV, nNumberingStartNum, 2020, 2),
    ROW(OEMDEV, bDateStamp, 2022, 1),
    ROW(OEMDEV, nDateStampType, 2023, 1),
    ROW(OEMDEV, nDateStampMode, 2024, 1),
    ROW(OEMDEV, bPageStamp, 2025, 1),
    ROW(OEMDEV, nPageStampMode, 2026, 1),
    ROW(OEMDEV, reserved2027, 2027, 1),
    ROW(OEMDEV, nPageStampStartPage, 2028, 2),
    ROW(OEMDEV, nPageStampStartNum, 2030, 2),
    ROW(OEMDEV, nHFE_DevSetting, 2032, 2),
    ROW(OEMDEV, bHFE_PrintHeader, 2034, 1),
    ROW(OEMDEV, bHFE_PrintFooter, 2035, 1),
    ROW(OEMDEV, dwHFE_StartNumber, 2036, 4),
    ROW(OEMDEV, bHFE_Digit, 2040, 1),
    ROW(OEMDEV, nHFE_PagetoPrint, 2041, 1),
    ROW(OEMDEV, nHFE_TextColor, 2042, 2),
    ROW(OEMDEV, bCopyProtect, 2044, 1),
    ROW(OEMDEV, bStamp, 2045, 1),
    ROW(OEMDEV, nStampType, 2046, 1),
    ROW(OEMDEV, nFixedStamp, 2047, 1),
    ROW(OEMDEV, nRecordStamp, 2048, 1),
    ROW(OEMDEV, bTimeDate, 2049, 1),
    ROW(OEMDEV, nDateFormat, 2050, 1),
    ROW(OEMDEV, nTimeFormat, 2051, 1),
    ROW(OEMDEV, nPattern, 2052, 1),
    ROW(OEMDEV, nPatternSize, 2053, 1),
    ROW(OEMDEV, nAngle, 2054, 2),
    ROW(OEMDEV, bSerialNo, 2056, 1),
    ROW(OEMDEV, bDistributionNumber, 2057, 1),
    ROW(OEMDEV, bJobNumber, 2058, 1),
    ROW(OEMDEV, bCompositeMethod, 2059, 1),
    ROW(OEMDEV, nCPE_CP_Placement, 2060, 1),
    ROW(OEMDEV, nCPE_SS_Placement, 2061, 1),
    ROW(OEMDEV, nBackPattern, 2062, 1),
    ROW(OEMDEV, reserved2063, 2063, 1),
    ROW(OEMDEV, nCPE_CP_Color, 2064, 2),
    ROW(OEMDEV, nCPE_CP_Density, 2066, 2),
    ROW(OEMDEV, nCPE_CP_Contrast, 2068, 2),
    ROW(OEMDEV, nCPE_SS_Color, 2070, 2),
    ROW(OEMDEV, nCPE_SS_Density, 2072, 2),
    ROW(OEMDEV, DateTimePageNo.bDateTime, 2074, 1),
    ROW(OEMDEV, DateTimePageNo.nDT_PagetoPrint, 2075, 2),
    ROW(OEMDEV, DateTimePageNo.nDT_Color, 2077, 2),
    ROW(OEMDEV, DateTimePageNo.nDT_Position, 2079, 2),
    ROW(OEMDEV, DateTimePageNo.bPageNo, 2081, 1),
    ROW(OEMDEV, DateTimePageNo.nPN_StartPage, 2082, 4),
    ROW(OEMDEV, DateTimePageNo.nPN_StartNum, 2086, 4),
    ROW(OEMDEV, DateTimePageNo.bPN_PrintCoverCK, 2090, 1),
    ROW(OEMDEV, DateTimePageNo.nPN_PrintCover, 2091, 2),
    ROW(OEMDEV, DateTimePageNo.nPN_PrintNumColor, 2093, 2),
    ROW(OEMDEV, DateTimePageNo.nPN_PrintNumPos, 2095, 2),
    ROW(OEMDEV, CP_DateTime.wDateFormat, 2097, 2),
    ROW(OEMDEV, CP_DateTime.bTimeFormat, 2099, 4),
    ROW(OEMDEV, CP_DateTime.wTimeFormat, 2103, 2),
    ROW(OEMDEV, DPE_DateTime.wDateFormat, 2105, 2),
    ROW(OEMDEV, DPE_DateTime.bTimeFormat, 2107, 4),
    ROW(OEMDEV, DPE_DateTime.wTimeFormat, 2111, 2),
    ROW(OEMDEV, reserved2113, 2113, 3),
    ROW(OEMDEV, dwStartNumber, 2116, 4),
    ROW(OEMDEV, bDigit, 2120, 4),
    ROW(OEMDEV, bOverlay, 2124, 1),
    ROW(OEMDEV, reserved2125, 2125, 1),
    ROW(OEMDEV, nFormListPos, 2126, 2),
    ROW(OEMDEV, bCreateForm, 2128, 1),
    ROW(OEMDEV, szOvlFname_PS, 2129, 41),
    ROW(OEMDEV, reserved2170, 2170, 2),
    ROW(OEMDEV, dwOvlSrcType, 2172, 4),
    ROW(OEMDEV, nOverlay, 2176, 1),
    ROW(OEMDEV, nFormLaying, 2177, 1),
    ROW(OEMDEV, nColorMode, 2178, 1),
    ROW(OEMDEV, nColorMatch, 2179, 1),
    ROW(OEMDEV, reserved2180, 2180, 4),
    ROW(OEMDEV, ColorAdjustMFP.nMatchSettings, 2184, 1),
    ROW(OEMDEV, ColorAdjustMFP.nMatchType, 2185, 1),
    ROW(OEMDEV, ColorAdjustMFP.MatchAll.nType, 2186, 1),
    ROW(OEMDEV, ColorAdjustMFP.MatchAll.nBrightness, 2187, 1),
    ROW(OEMDEV, ColorAdjustMFP.MatchAll.nContrast, 2188, 1),
    ROW(OEMDEV, ColorAdjustMFP.MatchAll.nSaturation, 2189, 1),
    ROW(OEMDEV, ColorAdjustMFP.BalanceAll.nCyan, 2190, 1),
    ROW(OEMDEV, ColorAdjustMFP.BalanceAll.nMagenta, 2191, 1),
    ROW(OEMDEV, ColorAdjustMFP.BalanceAll.nYellow, 2192, 1),
    ROW(OEMDEV, ColorAdjustMFP.BalanceAll.nBlack, 2193, 1),
    ROW(OEMDEV, ColorAdjustMFP.OthersAll.nPureBlack, 2194, 1),
    ROW(OEMDEV, ColorAdjustMFP.OthersAll.nScreen, 2195, 1),
    ROW(OEMDEV, ColorAdjustMFP.OthersAll.nSmoothing, 2196, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Match.nType, 2197, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Match.nBrightness, 2198, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Match.nContrast, 2199, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Match.nSaturation, 2200, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Balance.nCyan, 2201, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Balance.nMagenta, 2202, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Balance.nYellow, 2203, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Balance.nBlack, 2204, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Others.nPureBlack, 2205, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Others.nScreen, 2206, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachText.Others.nSmoothing, 2207, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Match.nType, 2208, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Match.nBrightness, 2209, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Match.nContrast, 2210, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Match.nSaturation, 2211, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Balance.nCyan, 2212, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Balance.nMagenta, 2213, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Balance.nYellow, 2214, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Balance.nBlack, 2215, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Others.nPureBlack, 2216, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Others.nScreen, 2217, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachPhoto.Others.nSmoothing, 2218, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachEtc.nMatchBalance, 2219, 1),
    ROW(OEMDEV, ColorAdjustMFP.EachEtc.nScreenSmooth, 2220, 1),
    ROW(OEMDEV, nMonoDensity, 2221, 1),
    ROW(OEMDEV, nMonoBrightness, 2222, 1),
    ROW(OEMDEV, nMonoContrast, 2223, 1),
    ROW(OEMDEV, nSelectTwoColors, 2224, 1),
    ROW(OEMDEV, ColorICM.nMethod, 2225, 1),
    ROW(OEMDEV, ColorICM.nIntent, 2226, 1),
    ROW(OEMDEV, byResolution, 2227, 1),
    ROW(OEMDEV, nResoH, 2228, 2),
    ROW(OEMDEV, nResoV, 2230, 2),
    ROW(OEMDEV, nResoHV, 2232, 2),
    ROW(OEMDEV, nResoBit, 2234, 2),
    ROW(OEMDEV, nColorPattern, 2236, 1),
    ROW(OEMDEV, nCompressMode, 2237, 1),
    ROW(OEMDEV, bGlossyMode, 2238, 1),
    ROW(OEMDEV, bTonerSave, 2239, 1),
    ROW(OEMDEV, bPoint4Char, 2240, 1),
    ROW(OEMDEV, bDiminBarcode, 2241, 1),
    ROW(OEMDEV, bColorSeparation, 2242, 1),
    ROW(OEMDEV, bSmoothing, 2243, 1),
    ROW(OEMDEV, nSmoothing, 2244, 1),
    ROW(OEMDEV, bDraftPrint, 2245, 1),
    ROW(OEMDEV, bThinning, 2246, 1),
    ROW(OEMDEV, nThinning, 2247, 1),
    ROW(OEMDEV, bPrintBlack, 2248, 1),
    ROW(OEMDEV, nPrintBlack, 2249, 1),
    ROW(OEMDEV, bEdgeType, 2250, 1),
    ROW(OEMDEV, nEdgeType, 2251, 1),
    ROW(OEMDEV, ColorImage.nColorChg, 2252, 1),
    ROW(OEMDEV, ColorImage.nScreen, 2253, 1),
    ROW(OEMDEV, ColorImage.nMkBlack, 2254, 1),
    ROW(OEMDEV, ColorImage.nDestProfile, 2255, 1),
    ROW(OEMDEV, ColorChar.nColorChg, 2256, 1),
    ROW(OEMDEV, ColorChar.nScreen, 2257, 1),
    ROW(OEMDEV, ColorChar.nMkBlack, 2258, 1),
    ROW(OEMDEV, ColorChar.nDestProfile, 2259, 1),
    ROW(OEMDEV, ColorGraphics.nColorChg, 2260, 1),
    ROW(OEMDEV, ColorGraphics.nScreen, 2261, 1),
    ROW(OEMDEV, ColorGraphics.nMkBlack, 2262, 1),
    ROW(OEMDEV, ColorGraphics.nDestProfile, 2263, 1),
    ROW(OEMDEV, nColorGraphics, 2264, 1),
    ROW(OEMDEV, reserved2265, 2265, 1),
    ROW(OEMDEV, nSimProfileMode, 2266, 2),
    ROW(OEMDEV, SimProfile, 2268, 172),
    ROW(OEMDEV, nDestProfileMode, 2440, 2),
    ROW(OEMDEV, DestProfile, 2442, 172),
    ROW(OEMDEV, reserved2614, 2614, 2),
    ROW(OEMDEV, dwProfSrcType, 2616, 4),
    ROW(OEMDEV, nCommonRGBColor, 2620, 2),
    ROW(OEMDEV, nImageRGBColor, 2622, 2),
    ROW(OEMDEV, nCharRGBColor, 2624, 2),
    ROW(OEMDEV, nGraphicsRGBColor, 2626, 2),
    ROW(OEMDEV, CharRGBSc, 2628, 172),
    ROW(OEMDEV, ImageRGBSc, 2800, 172),
    ROW(OEMDEV, GraphRGBSc, 2972, 172),
    ROW(OEMDEV, nCharDestColor, 3144, 2),
    ROW(OEMDEV, nImageDestColor, 3146, 2),
    ROW(OEMDEV, nGraphDestColor, 3148, 2),
    ROW(OEMDEV, CharDestSc, 3150, 172),
    ROW(OEMDEV, ImageDestSc, 3322, 172),
    ROW(OEMDEV, GraphDestSc, 3494, 172),
    ROW(OEMDEV, nImgEdge, 3666, 1),
    ROW(OEMDEV, nTextEdge, 3667, 1),
    ROW(OEMDEV, nGraphEdge, 3668, 1),
    ROW(OEMDEV, bMatchPaperColor, 3669, 1),
    ROW(OEMDEV, nSimCMYKGray, 3670, 2),
    ROW(OEMDEV, nJpegCompressRatio, 3672, 1),
    ROW(OEMDEV, nJpegSamplingRate, 3673, 1),
    ROW(OEMDEV, nTTFont, 3674, 1),
    ROW(OEMDEV, nFontDownLoad, 3675, 1),
    ROW(OEMDEV, SubTTFontName, 3676, 864),
    ROW(OEMDEV, bySubPrnFontIndex, 4540, 27),
    ROW(OEMDEV, SubPrnFontName, 4567, 864),
    ROW(OEMDEV, reserved5431, 5431, 1),
    ROW(OEMDEV, SubFontEntryNum, 5432, 2),
    ROW(OEMDEV, reserved5434, 5434, 2),
    ROW(OEMDEV, SubTTFontNameNumber, 5436, 108),
    ROW(OEMDEV, bPPTRmvWhiteBkg, 5544, 4),
    ROW(OEMDEV, bRectOutMode, 5548, 1),
    ROW(OEMDEV, bDevUserAuth, 5549, 1),
    ROW(OEMDEV, bDevAccountTrack, 5550, 1),
    ROW(OEMDEV, bEmailNotify, 5551, 1),
    ROW(OEMDEV, szEmailAddress, 5552, 129),
    ROW(OEMDEV, nUserType, 5681, 1),
    ROW(OEMDEV, szUserName, 5682, 162),
    ROW(OEMDEV, UserPass, 5844, 81),
    ROW(OEMDEV, reserved5925, 5925, 1),
    ROW(OEMDEV, nUserPassLen, 5926, 2),
    ROW(OEMDEV, szDepartmentName, 5928, 9),
    ROW(OEMDEV, DepartmentPass, 5937, 73),
    ROW(OEMDEV, nDepartmentPassLen, 6010, 2),
    ROW(OEMDEV, szAccessNumber, 6012, 5),
    ROW(OEMDEV, reserved6017, 6017, 3),
    ROW(OEMDEV, dwMiddleServerStamp, 6020, 4),
    ROW(OEMDEV, szMiddleServerForm, 6024, 32),
    ROW(OEMDEV, nMiddleServerValueCount, 6056, 2),
    ROW(OEMDEV, MiddleServerValue, 6058, 4380),
    ROW(OEMDEV, MiddleServerFormStamp, 10438, 32),
    ROW(OEMDEV, reserved10470, 10470, 2),
    ROW(OEMDEV, nLowDensity, 10472, 1),
    ROW(OEMDEV, sizServerPaper.cx, 10473, 2),
    ROW(OEMDEV, sizServerPaper.cy, 10475, 2),
    ROW(OEMDEV, bLandscape270, 10477, 1),
    ROW(OEMDEV, nDeviceFontCount, 10478, 1),
    ROW(OEMDEV, EasySetState, 10479, 1),
    ROW(OEMDEV, EasySetPresetName, 10480, 64),
    ROW(OEMDEV, szHostExeName, 10544, 32),
    ROW(OEMDEV, dwHostVersion, 10576, 4),
    ROW(OEMDEV, dwChecksum, 10580, 4),
};

// Members of the records that OEMDEV repeats, at their place in the record.
const LayoutRow kOemDevArrayRows[] = {
    ROW(OEMDEV, PTInfoEach[0].szKey, 167, 32),
    ROW(OEMDEV, PTInfoEach[1].szKey, 210, 32),
    ROW(OEMDEV, PTInfoEach[9].nValue, 586, 4),
    ROW(OEMDEV, PTInfoEach[9].nPaperPrePunched, 596, 1),
    ROW(OEMDEV, SubTTFontName[26], 4508, 32),
    ROW(OEMDEV, SubTTFontNameNumber[26], 5540, 4),
    ROW(OEMDEV, MiddleServerValue[1], 6496, 438),
    ROW(OEMDEV, MiddleServerValue[9].nLongValueLen, 10436, 2),
    ROW(OEMDEV, SimProfile.szProfileName, 2268, 82),
    ROW(OEMDEV, SimProfile.szDownloadName, 2350, 82),
    ROW(OEMDEV, SimProfile.dwSrcType, 2432, 4),
};

// A middle-server value record, 438 bytes.
const LayoutRow kMiddleServerValueRows[] = {
    ROW(MiddleServerValueRec, szFieldName, 0, 32),
    ROW(MiddleServerValueRec, byFieldKind, 32, 1),
    ROW(MiddleServerValueRec, reserved, 33, 1),
    ROW(MiddleServerValueRec, byValue, 34, 402),
    ROW(MiddleServerValueRec, nLongValueLen, 436, 2),
};

// A colour profile reference, 172 bytes.
const LayoutRow kColorProfileRefRows[] = {
    ROW(ColorProfileRef, szProfileName, 0, 82),
    ROW(ColorProfileRef, szDownloadName, 82, 82),
    ROW(ColorProfileRef, dwSrcType, 164, 4),
    ROW(ColorProfileRef, dwColorSpace, 168, 4),
};

// The driver's DEVMODE, 10,816 bytes.
const LayoutRow kDevModeRows[] = {
    ROW(DriverDevMode, dm, 0, 220),
    ROW(DriverDevMode, dm.dmSpecVersion, 64, 2),
    ROW(DriverDevMode, dm.dmDriverVersion, 66, 2),
    ROW(DriverDevMode, dm.dmSize, 68, 2),
    ROW(DriverDevMode, dm.dmDriverExtra, 70, 2),
    ROW(DriverDevMode, reserved220, 220, 4),
    ROW(DriverDevMode, oem, 224, 10584),
    ROW(DriverDevMode, oem.dwSize2, 236, 4),
    ROW(DriverDevMode, oem.hPrinter, 280, 8),
    ROW(DriverDevMode, oem.dwChecksum, 10804, 4),
    ROW(DriverDevMode, dwSignature, 10808, 4),
    ROW(DriverDevMode, reserved10812, 10812, 4),
};

// The 12,072-byte working copy.
const LayoutRow kDevModeCopyRows[] = {
    ROW(DriverDevModeCopy, devmode, 0, 10816),
    ROW(DriverDevModeCopy, DevDMode, 10816, 1244),
    ROW(DriverDevModeCopy, DevDMode.DevOption, 10948, 968),
    ROW(DriverDevModeCopy, reserved12060, 12060, 12),
};

// The printer settings area, 1,244 bytes.
const LayoutRow kDevDModeRows[] = {
    ROW(DevDMode, HTFlags, 0, 4),
    ROW(DevDMode, HTPatternSize, 4, 4),
    ROW(DevDMode, DevPelsDPI, 8, 4),
    ROW(DevDMode, ColorInfo, 12, 120),
    ROW(DevDMode, DevOption, 132, 968),
    ROW(DevDMode, szWinUserName, 1100, 81),
    ROW(DevDMode, szHostName, 1181, 34),
    ROW(DevDMode, szAccessNumber, 1215, 5),
    ROW(DevDMode, ColorAdjustment, 1220, 24),
};

// The colour description in member order: seven chromaticities, three
// gammas, six dye values.
const LayoutRow kColorInfoRows[] = {
    ROW(DevColorInfo, Red, 0, 12),
    ROW(DevColorInfo, Green, 12, 12),
    ROW(DevColorInfo, Blue, 24, 12),
    ROW(DevColorInfo, Cyan, 36, 12),
    ROW(DevColorInfo, Magenta, 48, 12),
    ROW(DevColorInfo, Yellow, 60, 12),
    ROW(DevColorInfo, AlignmentWhite, 72, 12),
    ROW(DevColorInfo, RedGamma, 84, 4),
    ROW(DevColorInfo, GreenGamma, 88, 4),
    ROW(DevColorInfo, BlueGamma, 92, 4),
    ROW(DevColorInfo, MagentaInCyanDye, 96, 4),
    ROW(DevColorInfo, YellowInCyanDye, 100, 4),
    ROW(DevColorInfo, CyanInMagentaDye, 104, 4),
    ROW(DevColorInfo, YellowInMagentaDye, 108, 4),
    ROW(DevColorInfo, CyanInYellowDye, 112, 4),
    ROW(DevColorInfo, MagentaInYellowDye, 116, 4),
};

// DevOption, 968 bytes.
const LayoutRow kDevOptionRows[] = {
    ROW(DevOption, TrayMedia, 0, 480),
    ROW(DevOption, nEncryptionKey, 480, 2),
    ROW(DevOption, EncryptionPass, 482, 74),
    ROW(DevOption, nEncryptionPassLen, 556, 2),
    ROW(DevOption, Orvanta, 558, 1),
    ROW(DevOption, reserved559, 559, 1),
    ROW(DevOption, AutoAcquisition, 560, 2),
    ROW(DevOption, CustomAcquisition, 562, 1),
    ROW(DevOption, reserved563, 563, 1),
    ROW(DevOption, IPAddress, 564, 126),
    ROW(DevOption, reserved690, 690, 2),
    ROW(DevOption, OptionCount, 692, 4),
    ROW(DevOption, Option, 696, 256),
    ROW(DevOption, EMFSpool, 952, 2),
    ROW(DevOption, DisplayConstMsg, 954, 2),
    ROW(DevOption, UseServerForm, 956, 2),
    ROW(DevOption, FirstSheetAll, 958, 2),
    ROW(DevOption, HardSecurityMode, 960, 2),
    ROW(DevOption, nVerifyAuthBeforePrint, 962, 2),
    ROW(DevOption, nAuthDialogOnPrint, 964, 2),
    ROW(DevOption, reserved966, 966, 2),
};

// A tray record, 48 bytes.
const LayoutRow kTrayMediaRows[] = {
    ROW(TrayMediaEntry, szTrayKey, 0, 32),
    ROW(TrayMediaEntry, nTrayValue, 32, 4),
    ROW(TrayMediaEntry, PaperSize, 36, 2),
    ROW(TrayMediaEntry, PaperDir, 38, 2),
    ROW(TrayMediaEntry, PaperType, 40, 2),
    ROW(TrayMediaEntry, PaperWeight, 42, 2),
    ROW(TrayMediaEntry, PaperColor, 44, 2),
    ROW(TrayMediaEntry, PaperPrePunched, 46, 1),
    ROW(TrayMediaEntry, reserved, 47, 1),
};

#undef ROW

// Taking the table by reference to an array lets the compiler deduce N, so a row added to a table
// is checked without a count to update. A pointer parameter would lose the length and the range
// loop below would not compile.
template <size_t N>
void ExpectMatchesStructs(const LayoutRow (&rows)[N]) {
  for (const LayoutRow& row : rows) {
    // Adds text like "OEMDEV::nCopies" to a failure, since the same two checks run for all rows
    // and their source line alone would not tell which field moved. The first operand is made a
    // std::string because two C strings cannot be joined with +.
    SCOPED_TRACE(std::string(row.record) + "::" + row.field);
    // EXPECT rather than ASSERT lets the loop go on after a mismatch. One field inserted early in
    // a struct then shows up as a run of shifted rows, and the first of them marks the place of
    // the change.
    EXPECT_EQ(row.compiled_offset, row.offset);
    // Offsets alone can miss a changed field. If a 2-byte field became 1 byte wide and a padding
    // byte took up the difference, the fields after it would keep their offsets and only this
    // comparison would fail.
    EXPECT_EQ(row.compiled_width, row.width);
  }
}

// The rows of a flat table, in order, tile [0, size): each field starts
// where the one before it ends. Rows inside an aggregate row (its members
// listed after it) are skipped by tracking the furthest end reached.
template <size_t N>
void ExpectTilesRecord(const LayoutRow (&rows)[N], size_t size) {
  // The end of the bytes covered so far, as an exclusive offset. Starting at 0 also forces the
  // first row of a table to sit at offset 0.
  size_t end = 0;
  for (const LayoutRow& row : rows) {
    SCOPED_TRACE(std::string(row.record) + "::" + row.field);
    // In kDevModeRows the row for dm covers 0 to 220, so dm.dmSpecVersion, ending at 66, is
    // skipped and reserved220 must then start at 220. An aggregate therefore has to be listed
    // before its members. With a member first, end would already lie past the aggregate's start,
    // and the aggregate would be reported as an overlap.
    if (row.offset + row.width <= end) continue;  // a member of the row before
    // An offset above end means uncovered bytes, one below it means a partial overlap with what
    // came before. If the row reserved65 were removed from the OEMDEV table, end would be 65 when
    // nPaperSize arrives with offset 66, and the check would fail at nPaperSize, the field after
    // the hole.
    EXPECT_EQ(row.offset, end) << "gap or overlap before this field";
    // Set from the row itself, even when the check above has just failed. The walk picks up again
    // behind the faulty place, so a single gap gives a single failure instead of one for each
    // later row.
    end = row.offset + row.width;
  }
  // Catches rows missing at the tail, which no later row could reveal, and rows that run past the
  // record. The traces of the loop have ended by now, so the message names no field. The value of
  // size identifies the table, because each call below passes a different one.
  EXPECT_EQ(end, size);
}

// Compares the typed tables with the compiled structs and nothing more. A field that no row
// mentions goes unnoticed here; the coverage test below is what forces the rows to be complete.
TEST(RecordLayout, TablesMatchTheCompiledStructs) {
  // A nested record is either split into its members, as PTInfoAuto is, or given as one row, as
  // PTInfoEach is with 430 bytes. For the second kind the inner layout has to be checked by
  // another table.
  ExpectMatchesStructs(kOemDevRows);
  // Looks inside the arrays that the main table lists as single rows. A first or second element
  // and a last one together confirm the element size: MiddleServerValue[9].nLongValueLen lies at
  // 6058 + 9 * 438 + 436 = 10,436. An element of another size would move it by nine times the
  // difference.
  ExpectMatchesStructs(kOemDevArrayRows);
  // OEMDEV has MiddleServerValue as a single row of 4,380 bytes, ten records of 438. This table
  // checks the members within one such record.
  ExpectMatchesStructs(kMiddleServerValueRows);
  // The member offsets agree with the SimProfile rows of the array table: dwSrcType is at 164 here
  // and at 2268 + 164 = 2432 there.
  ExpectMatchesStructs(kColorProfileRefRows);
  // Places OEMDEV at byte 224 of the DEVMODE, so its members appear shifted by that amount:
  // hPrinter at 224 + 56 = 280 and dwChecksum at 224 + 10,580 = 10,804. A change to the fields
  // before oem would move them all.
  ExpectMatchesStructs(kDevModeRows);
  // The settings area follows the DEVMODE directly at 10,816, which puts its DevOption at 10,816 +
  // 132 = 10,948. The two numbers have to change together if DevDMode gets a new field before
  // DevOption.
  ExpectMatchesStructs(kDevModeCopyRows);
  // ColorInfo and DevOption are single rows here, of 120 and 968 bytes. Their members are checked
  // by the next two tables.
  ExpectMatchesStructs(kDevDModeRows);
  // Many members here share a width, so swapping two of them changes neither a width nor the total
  // of 120 bytes. Exchanging MagentaInCyanDye and YellowInCyanDye, for example, would show only in
  // their offsets, 96 and 100.
  ExpectMatchesStructs(kColorInfoRows);
  // TrayMedia is one row of 480 bytes, ten times the 48 bytes of a TrayMediaEntry, which has its
  // own table.
  ExpectMatchesStructs(kDevOptionRows);
  // The one-byte reserved field at 47 brings the record to an even 48 bytes, so entries placed one
  // after another keep the same inner alignment.
  ExpectMatchesStructs(kTrayMediaRows);
}

// Checks the typed tables against typed sizes and does not look at a struct. Taken together with
// the comparison above, it shows that each byte of these records belongs to a named field. That is
// why reserved bytes have rows of their own: padding left to the compiler would appear here as a
// gap. kOemDevArrayRows is absent because it only samples members and starts at 167.
TEST(RecordLayout, TablesCoverEveryByteOfTheirRecord) {
  // The last row, dwChecksum at 10,580 with 4 bytes, has to bring the walk to exactly 10,584.
  ExpectTilesRecord(kOemDevRows, 10584);
  ExpectTilesRecord(kMiddleServerValueRows, 438);
  ExpectTilesRecord(kColorProfileRefRows, 172);
  // The walk goes 220, 224, 10,808, 10,812 and 10,816; the rows for members of dm and oem do not
  // advance it.
  ExpectTilesRecord(kDevModeRows, 10816);
  // Covers 10,816 + 1,244 = 12,060 bytes with the first two parts, and the reserved tail adds the
  // last 12.
  ExpectTilesRecord(kDevModeCopyRows, 12072);
  ExpectTilesRecord(kDevDModeRows, 1244);
  // Seven chromaticities of 12 bytes, three gammas of 4 and six dye values of 4 give 84 + 12 + 24
  // = 120.
  ExpectTilesRecord(kColorInfoRows, 120);
  ExpectTilesRecord(kDevOptionRows, 968);
  ExpectTilesRecord(kTrayMediaRows, 48);
}

// Needed beside the tables because neither of the tests above compares a table's total with
// sizeof. A member added at the end of a struct, or padding put there, would leave the listed
// offsets and widths correct and show up only in the struct's size.
TEST(RecordLayout, RecordSizes) {
  EXPECT_EQ(sizeof(OEMDEV), 10584u);
  // The sum is 220 public bytes, 4 reserved, 10,584 for OEMDEV, 4 for the signature and 4
  // reserved. All but the first 220 are driver-extra bytes, 10,596 in total.
  EXPECT_EQ(sizeof(DriverDevMode), 10816u);
  EXPECT_EQ(sizeof(DriverDevModeCopy), 12072u);
  EXPECT_EQ(sizeof(DevDMode), 1244u);
  EXPECT_EQ(sizeof(DevOption), 968u);
  // This record has no table of its own. Its members in the OEMDEV table run from 1564 through
  // 2012, which is 449 bytes, and bHeadFooter follows at 2013. The size is odd, so the struct must
  // stay packed; rounding it up for alignment would shift what comes after it.
  EXPECT_EQ(sizeof(WmkInfo), 449u);
}

}  // namespace
