// The keys of the section [OEMDEV]: one row per setting, in the order they
// are written and read, each key the field's name as the record spells it
// (nested records joined by dots, array elements with their index). The
// width codes are the format's; the compile-time check below holds each
// against the field it names, size and signedness.
#include <iterator>

#include "field_xfer.h"

namespace vx::dproc {
namespace {

// The key text comes from stringizing the same expression that gives the offset, size and
// signedness, so key and field cannot drift apart. For the same reason, renaming a member of
// OEMDEV renames its key in the documents. Note that the gate comes last here but before the field
// in VX_SETTING_ROW.
#define ROW(width, capacity, field, gate) VX_SETTING_ROW(OEMDEV, #field, width, capacity, gate, field)
// Integer rows have capacity 0, since the width code alone fixes the byte count. The code also
// decides how the value is widened: the byte 0xFB is 251 under U1 and -5 under S1.
#define U1(f) ROW(kWidthU1, 0, f, kGateNone)
#define S1(f) ROW(kWidthS1, 0, f, kGateNone)
#define U2(f) ROW(kWidthU2, 0, f, kGateNone)
#define S2(f) ROW(kWidthS2, 0, f, kGateNone)
// SettingRowsFit knows no unsigned four-byte code, and this table is checked for signedness, so a
// four-byte field can only have a row here when its type is signed, whatever prefix its name
// carries.
#define S4(f) ROW(kWidthS4, 0, f, kGateNone)
// For ANSI text n is the size of the whole array in bytes, so A(9, ...) needs a field of exactly 9
// bytes.
#define A(n, f) ROW(kWidthAnsi, n, f, kGateNone)
// For wide text n counts characters and the field takes twice as many bytes: W(129, ...) needs
// 258. Capacities above kSettingWideMax fail the check below.
#define W(n, f) ROW(kWidthWide, n, f, kGateNone)
// Keys read only when their restore flag is set.
#define PAPER(width, f) ROW(width, 0, f, kRestorePaper)
// The gate is also the index of the caller's restore flag. It holds back reading only; writing
// takes these rows whatever the flag says.
#define TRAY(width, f) ROW(width, 0, f, kRestorePaperType)

// Six rows for one paper type record, used for PTInfoAuto and the ten elements of PTInfoEach, 66
// rows in all. The argument becomes part of the key, as in "PTInfoEach[3].nValue". All six share
// one gate, so a record is read as a whole or not at all.
#define TRAY_INFO(t)                                                                              \
  ROW(kWidthAnsi, 32, t.szKey, kRestorePaperType), TRAY(kWidthS4, t.nValue),                      \
      TRAY(kWidthS2, t.nPaperType2), TRAY(kWidthS2, t.nPaperWeight), TRAY(kWidthS2, t.nPaperColor), \
      TRAY(kWidthU1, t.nPaperPrePunched)

// The indexes are spelled out because each has to appear as a literal in a stringized key, which
// no loop can give. An array that grows in the record is not picked up by itself: this list and
// kOemDevKeyCount have to grow with it.
#define EACH27(M)                                                                                        \
  M(0), M(1), M(2), M(3), M(4), M(5), M(6), M(7), M(8), M(9), M(10), M(11), M(12), M(13), M(14), M(15), \
      M(16), M(17), M(18), M(19), M(20), M(21), M(22), M(23), M(24), M(25), M(26)
// The substitution table is four parallel arrays of 27. Each array is listed in full before the
// next one, so the keys of one index lie far apart in the section. All 27 elements are transferred
// whatever SubFontEntryNum holds.
#define SUB_TT_NAME(i) A(32, SubTTFontName[i])
#define SUB_PRN_INDEX(i) U1(bySubPrnFontIndex[i])
#define SUB_PRN_NAME(i) A(32, SubPrnFontName[i])
#define SUB_TT_NUMBER(i) S4(SubTTFontNameNumber[i])

// Three rows for one profile record. Eight such records give 24 of the 34 colour profile rows; the
// other ten are plain integers.
#define PROFILE(p) W(41, p.szProfileName), W(41, p.szDownloadName), S4(p.dwSrcType)
#define COLOUR_OBJECT(o) U1(o.nColorChg), U1(o.nScreen), U1(o.nMkBlack), U1(o.nDestProfile)
// Eleven rows for one adjustment record, used for text and for photo. Only nType is unsigned; the
// others are signed so that values below zero survive the round trip. EachEtc has just two fields
// and is listed by hand.
#define ADJUST_EACH(e)                                                                              \
  U1(e.Match.nType), S1(e.Match.nBrightness), S1(e.Match.nContrast), S1(e.Match.nSaturation),      \
      S1(e.Balance.nCyan), S1(e.Balance.nMagenta), S1(e.Balance.nYellow), S1(e.Balance.nBlack),    \
      S1(e.Others.nPureBlack), S1(e.Others.nScreen), S1(e.Others.nSmoothing)

// The order of the rows is the order in which the serializer handles the keys, and with several
// failures the last failing row gives the reported error. Most rows are ungated. nCopies depends
// on its own restore flag, and nOutputMethod is the one row that the caller can also leave out of
// writing. The number in each group heading is its row count after the macros expand; together
// they make 504. Keep them right when adding a row.
constexpr SettingKeyRow kOemDevKeys[] = {
    // ---- Paper and page (26) ----
    S4(bPassthruOff), PAPER(kWidthU1, nOrientation), PAPER(kWidthS2, nPaperSize), PAPER(kWidthS2, sizPaper.cx),
    PAPER(kWidthS2, sizPaper.cy), PAPER(kWidthS2, rcMargin.left), PAPER(kWidthS2, rcMargin.top),
    PAPER(kWidthS2, rcMargin.right), PAPER(kWidthS2, rcMargin.bottom), U1(byUnitInUserDefPaper),
    S2(sizInUserDefPaperMM.cx), S2(sizInUserDefPaperMM.cy), S4(sizInUserDefPaperIN.cx), S4(sizInUserDefPaperIN.cy),
    S2(nOutPaperSize), S2(sizOutPaper.cx), S2(sizOutPaper.cy), U1(byUnitOutUserDefPaper),
    S2(sizOutUserDefPaperMM.cx), S2(sizOutUserDefPaperMM.cy), S4(sizOutUserDefPaperIN.cx),
    S4(sizOutUserDefPaperIN.cy), U1(bScaleAuto), S2(nScale), S2(nDefaultSource), S2(nMediaType),
    // ---- Paper type settings (6 + 10 x 6) ----
    TRAY_INFO(PTInfoAuto), TRAY_INFO(PTInfoEach[0]), TRAY_INFO(PTInfoEach[1]), TRAY_INFO(PTInfoEach[2]),
    TRAY_INFO(PTInfoEach[3]), TRAY_INFO(PTInfoEach[4]), TRAY_INFO(PTInfoEach[5]), TRAY_INFO(PTInfoEach[6]),
    TRAY_INFO(PTInfoEach[7]), TRAY_INFO(PTInfoEach[8]), TRAY_INFO(PTInfoEach[9]),
    // ---- Copies and output (7) ----
    ROW(kWidthU2, 0, nCopies, kRestoreCopies), U1(bCollate), U1(bJobOffset), U1(nPrintPosition),
    ROW(kWidthU1, 0, nOutputMethod, kGateOutputMethod), U1(bPaperOption1), U1(bPaperOption2),
    // ---- Authentication and account tracking (7) ----
    U1(bUserAuth), U1(nBoxHoldType), A(193, szZQUserName), A(73, szZQUserKey), U1(bAccountTrack),
    A(9, szZQSectionName), A(17, szZQSectionKey),
    // ---- Page layout (10) ----
    U1(bNup), U1(nNup), U1(nPageLayout), U1(bNupBorder_ui), U1(bPageBorder), U1(nPosterMarginLine),
    U1(bRotate180), U1(bStopBlankPaper), U1(bChapterMode), A(161, szChapterPage),
    // ---- Duplex, booklet, binding, image shift and finishing (54) ----
    U1(nDuplex), U1(nBookletOrder), U1(bBookletBorder), U1(bPrintOrder), U1(byNupPages), U1(byNupOrder),
    U1(bNupBorder), U1(byPosterPages), U1(bPosterBorder), U1(byBookletOrder), U2(wBookletSheets),
    U2(wBookletMargin), U1(bBinding), U1(nBinding), U1(bBindingSame), U1(byBindingUnit), S2(nBindingUp),
    S2(nBindingDown), S2(nBindingUp_Inch), S2(nBindingDown_Inch), U1(nBindingMode), U1(bImgShift),
    U1(byImageShiftUnit), S2(nFrontImgShiftX), S2(nFrontImgShiftY), S2(nBackImgShiftX), S2(nBackImgShiftY),
    S2(nFrontImgShiftX_Inch), S2(nFrontImgShiftY_Inch), S2(nBackImgShiftX_Inch), S2(nBackImgShiftY_Inch),
    S2(nFrontImgShiftGap), S2(nFrontImgShiftOutOfs), S2(nBackImgShiftGap), S2(nBackImgShiftOutOfs), U1(bStaple),
    U1(nStapleMode), U1(bPunch), U1(nPunchNum), S2(nOutBin), U1(nOutputMode), U1(bCenterStapleFold),
    U1(bCenterErase), U1(bFolding), U1(nFoldingMode), U1(bMusenToji), U1(bTrim), U1(bLayout), U1(nLayoutMode),
    U1(bPageLoop), S2(nPageLoopNum), U1(bPileMode), U1(bTandem), U1(bPaperArrangement),
    // ---- Covers, interleaves and separator pages (13) ----
    U1(bFrontCover), U1(nFrontCoverMode), S2(nFrontCoverTray), U1(bBackCover), U1(nBackCoverMode),
    S2(nBackCoverTray), U1(bOHP), U1(nOHPMode), S2(nOHPTray), U1(CoverPrinter.bSeparator),
    U1(CoverPrinter.nSeparatorMode), S2(CoverPrinter.nSeparatorTray), U1(CoverPrinter.nSeparatorPageSource),
    // ---- Watermark (18) ----
    U1(bWmk), U2(wWmkListPos), A(32, WmkInfo.szKey), W(32, WmkInfo.szWmkTitle), W(129, WmkInfo.szWmkStr),
    W(32, WmkInfo.szFontName), S2(WmkInfo.nStyle), U2(WmkInfo.wSize), S4(WmkInfo.crColor), S2(WmkInfo.nAngle),
    S4(WmkInfo.ptWmkPos.x), S4(WmkInfo.ptWmkPos.y), S4(WmkInfo.ptStrPOS.x), S4(WmkInfo.ptStrPOS.y),
    U2(WmkInfo.wFrame), U1(WmkInfo.bBkGrnd), U1(WmkInfo.bFstPg), U1(WmkInfo.bMultiStamp),
    // ---- Numbering, stamps, header and footer, copy protection, date, time and page number (63) ----
    U1(bHeadFooter), U1(bNumbering), U1(nNumberingType), U1(nNumberingDensity), U1(nNumberingColor),
    U1(nNumberingMode), S2(nNumberingStartNum), U1(bDateStamp), U1(nDateStampType), U1(nDateStampMode),
    U1(bPageStamp), U1(nPageStampMode), S2(nPageStampStartPage), S2(nPageStampStartNum), S2(nHFE_DevSetting),
    U1(bHFE_PrintHeader), U1(bHFE_PrintFooter), S4(dwHFE_StartNumber), U1(bHFE_Digit), U1(nHFE_PagetoPrint),
    S2(nHFE_TextColor), U1(bCopyProtect), U1(bStamp), U1(nStampType), U1(nFixedStamp), U1(nRecordStamp),
    U1(bTimeDate), U1(nDateFormat), U1(nTimeFormat), U1(nPattern), U1(nPatternSize), S2(nAngle), U1(bSerialNo),
    U1(bDistributionNumber), U1(bJobNumber), U1(bCompositeMethod), U1(nCPE_CP_Placement), U1(nCPE_SS_Placement),
    U1(nBackPattern), S2(nCPE_CP_Color), S2(nCPE_CP_Density), S2(nCPE_CP_Contrast), S2(nCPE_SS_Color),
    S2(nCPE_SS_Density), U1(DateTimePageNo.bDateTime), S2(DateTimePageNo.nDT_PagetoPrint),
    S2(DateTimePageNo.nDT_Color), S2(DateTimePageNo.nDT_Position), U1(DateTimePageNo.bPageNo),
    S4(DateTimePageNo.nPN_StartPage), S4(DateTimePageNo.nPN_StartNum), U1(DateTimePageNo.bPN_PrintCoverCK),
    S2(DateTimePageNo.nPN_PrintCover), S2(DateTimePageNo.nPN_PrintNumColor), S2(DateTimePageNo.nPN_PrintNumPos),
    U2(CP_DateTime.wDateFormat), S4(CP_DateTime.bTimeFormat), U2(CP_DateTime.wTimeFormat),
    U2(DPE_DateTime.wDateFormat), S4(DPE_DateTime.bTimeFormat), U2(DPE_DateTime.wTimeFormat), S4(dwStartNumber),
    S4(bDigit),
    // ---- Overlay (7) ----
    U1(bOverlay), S2(nFormListPos), U1(bCreateForm), A(41, szOvlFname_PS), S4(dwOvlSrcType), U1(nOverlay),
    U1(nFormLaying),
    // ---- Colour and quality (77) ----
    U1(nColorMode), U1(nColorMatch), U1(ColorAdjustMFP.nMatchSettings), U1(ColorAdjustMFP.nMatchType),
    U1(ColorAdjustMFP.MatchAll.nType), S1(ColorAdjustMFP.MatchAll.nBrightness), S1(ColorAdjustMFP.MatchAll.nContrast),
    S1(ColorAdjustMFP.MatchAll.nSaturation), S1(ColorAdjustMFP.BalanceAll.nCyan),
    S1(ColorAdjustMFP.BalanceAll.nMagenta), S1(ColorAdjustMFP.BalanceAll.nYellow),
    S1(ColorAdjustMFP.BalanceAll.nBlack), S1(ColorAdjustMFP.OthersAll.nPureBlack),
    S1(ColorAdjustMFP.OthersAll.nScreen), S1(ColorAdjustMFP.OthersAll.nSmoothing),
    ADJUST_EACH(ColorAdjustMFP.EachText), ADJUST_EACH(ColorAdjustMFP.EachPhoto),
    S1(ColorAdjustMFP.EachEtc.nMatchBalance), S1(ColorAdjustMFP.EachEtc.nScreenSmooth), S1(nMonoDensity),
    S1(nMonoBrightness), S1(nMonoContrast), U1(nSelectTwoColors), U1(ColorICM.nMethod), U1(ColorICM.nIntent),
    U1(byResolution), S2(nResoH), S2(nResoV), S2(nResoHV), S2(nResoBit), U1(nColorPattern), U1(nCompressMode),
    U1(bGlossyMode), U1(bTonerSave), U1(bPoint4Char), U1(bDiminBarcode), U1(bColorSeparation), U1(bSmoothing),
    U1(bThinning), U1(nThinning), U1(bPrintBlack), U1(nPrintBlack), U1(bEdgeType), U1(nEdgeType),
    COLOUR_OBJECT(ColorImage), COLOUR_OBJECT(ColorChar), COLOUR_OBJECT(ColorGraphics), U1(nColorGraphics),
    // ---- Colour profiles (34) ----
    S2(nSimProfileMode), PROFILE(SimProfile), S2(nDestProfileMode), PROFILE(DestProfile), S4(dwProfSrcType),
    S2(nCommonRGBColor), S2(nImageRGBColor), S2(nCharRGBColor), S2(nGraphicsRGBColor), PROFILE(CharRGBSc),
    PROFILE(ImageRGBSc), PROFILE(GraphRGBSc), S2(nCharDestColor), S2(nImageDestColor), S2(nGraphDestColor),
    PROFILE(CharDestSc), PROFILE(ImageDestSc), PROFILE(GraphDestSc),
    // ---- Paper colour, JPEG and fonts (6) ----
    U1(bMatchPaperColor), S2(nSimCMYKGray), U1(nJpegCompressRatio), U1(nJpegSamplingRate), U1(nTTFont),
    U1(nFontDownLoad),
    // ---- Font substitution table (4 x 27 + 1) ----
    EACH27(SUB_TT_NAME), EACH27(SUB_PRN_INDEX), EACH27(SUB_PRN_NAME), U2(SubFontEntryNum), EACH27(SUB_TT_NUMBER),
    // ---- Further settings (7) ----
    S4(bPPTRmvWhiteBkg), U1(bRectOutMode), U1(bDraftPrint), U1(nLowDensity), U1(nSmoothing),
    S2(sizServerPaper.cx), S2(sizServerPaper.cy),
};

// A row added or dropped by accident stops the build here; an intended change has to update
// kOemDevKeyCount too.
static_assert(std::size(kOemDevKeys) == kOemDevKeyCount);
// The last argument turns on the signedness check, which the overlay and per-page tables leave
// off. U1 on a signed byte, or a text capacity one short of its array, fails to compile rather
// than altering values or running over a neighbouring field.
static_assert(SettingRowsFit(kOemDevKeys, std::size(kOemDevKeys), true));

}  // namespace

// The table is constant and lives as long as the module, so callers may keep the pointer and must
// not free it.
const SettingKeyRow* OemDevKeyTable() { return kOemDevKeys; }
// The bound for walking OemDevKeyTable, which has no end marker.
DWORD OemDevKeyCount() { return DWORD(std::size(kOemDevKeys)); }

// Compares whole keys, case included, by a linear walk over the table: "sizPaper.cx" is found,
// "sizPaper" is not. The argument needs no terminator. The row returned points into the constant
// table.
const SettingKeyRow* FindOemDevKey(std::string_view key) {
  for (const SettingKeyRow& row : kOemDevKeys)
    if (key == row.key) return &row;
  // An unknown key is an ordinary result for the caller to test; no last error is set.
  return nullptr;
}

}  // namespace vx::dproc
