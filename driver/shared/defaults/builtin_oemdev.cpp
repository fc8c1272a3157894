// The built-in default OEMDEV: what a record holds before the device
// description says otherwise.
#include <cstring>

#include <vx/devmode_check.h>

#include <vx/default_settings.h>

#include "substitution_table.h"

namespace vx {
namespace {

void FillHeader(OEMDEV& r) {
  r.dwSize = OEMDEV_SIZE;
  std::memcpy(r.chSignature, OEMDEV_SIGNATURE, sizeof(r.chSignature));
  r.dwVersion = OEMDEV_VERSION;
  r.dwSize2 = OEMDEV_SIZE;
  // The length leaves out the terminating null of the text. The bytes after it rely on
  // FillBuiltInOemDev having cleared the record.
  std::memcpy(r.szModelCode, OEMDEV_MODEL_CODE, sizeof(OEMDEV_MODEL_CODE) - 1);
  std::memcpy(r.szPDLName, OEMDEV_PDL_NAME, sizeof(OEMDEV_PDL_NAME) - 1);
}

// Sizes are in tenths of a millimetre, and the IN fields hold hundredths of an inch: 2100 * 100 /
// 254 rounds to 827 and 2970 * 100 / 254 to 1169.
void FillPaper(OEMDEV& r) {
  r.nOrientation = 1;
  r.nPaperSize = 9;
  r.sizPaper = {2100, 2970};
  r.rcMargin = {43, 43, 43, 43};
  r.sizInUserDefPaperMM = {2100, 2970};
  r.sizInUserDefPaperIN = {827, 1169};
  // 357 is the code for which ReadOutPaper copies sizPaper into sizOutPaper, so the two sizes are
  // kept equal here as well.
  r.nOutPaperSize = 357;
  r.sizOutPaper = {2100, 2970};
  r.sizOutUserDefPaperMM = {2100, 2970};
  r.sizOutUserDefPaperIN = {827, 1169};
  r.bScaleAuto = 1;
  r.nScale = 100;
  r.nDefaultSource = 7;
  r.nMediaType = 257;
  // The pointer runs from PTInfoAuto into PTInfoEach, so this relies on the automatic tray lying
  // directly before the array in the record. A field put between them would break the walk.
  for (PaperTrayInfo* tray = &r.PTInfoAuto; tray <= &r.PTInfoEach[9]; ++tray) {
    tray->nPaperType2 = 256;
    tray->nPaperWeight = 257;
    tray->nPaperColor = 257;
  }
  r.nCopies = 1;
  r.bHidePassword = 1;
  r.nServerSetting = 1;
}

// Names only the fields whose default is not 0; the others keep the 0 from the clearing in
// FillBuiltInOemDev. A new field with a default other than 0 needs a line in one of these fill
// steps.
void FillLayout(OEMDEV& r) {
  r.nNup = 1;
  r.bPageBorder = 1;
  r.nDuplex = 1;
  r.nBookletOrder = 1;
  r.bPrintOrder = 1;
  r.byNupPages = 1;
  r.byNupOrder = 1;
  r.byPosterPages = 1;
  r.byBookletOrder = 1;
  r.wBookletMargin = 1;
  // Both binding shifts are still 0 and therefore equal. FontsAndBinding works this out again once
  // the description's shifts are in.
  r.bBindingSame = 1;
  r.nStapleMode = 1;
  r.nPunchNum = 1;
  r.nOutBin = 257;
  r.nFoldingMode = 3;
  r.nPageLoopNum = 1;
  r.nPBCoverMode = 1;
  r.nPBCoverTray = 1;
  r.nPBSpinWidth = 100;
  r.nPBSpinWidth_Inch = 100;
  r.nTABImageShift = 125;
  r.nTABImageShift_Inch = 125;
  r.nFrontCoverMode = 1;
  r.nFrontCoverTray = 32767;
  r.nBackCoverMode = 1;
  r.nBackCoverTray = 32767;
  r.nOHPMode = 1;
  r.nOHPTray = 257;
  r.CoverPrinter.nSeparatorMode = 1;
  r.CoverPrinter.nSeparatorTray = 32767;
}

void FillStamps(OEMDEV& r) {
  r.WmkInfo.nStyle = 1;
  r.WmkInfo.wSize = 72;
  r.WmkInfo.crColor = 255;
  r.WmkInfo.wFrame = 1;
  r.WmkInfo.bBkGrnd = 1;
  r.nNumberingDensity = 1;
  r.nNumberingStartNum = 1;
  r.nDateStampMode = 1;
  r.nPageStampStartPage = 1;
  r.nPageStampStartNum = 1;
  r.nHFE_DevSetting = 1;
  r.bHFE_PrintHeader = 1;
  r.bHFE_PrintFooter = 1;
  r.dwHFE_StartNumber = 1;
  r.bHFE_Digit = 1;
  r.nHFE_TextColor = 1;
  r.bStamp = 1;
  r.nFixedStamp = 1;
  r.nRecordStamp = 1;
  r.nPatternSize = 1;
  r.nAngle = 1;
  r.bCompositeMethod = 1;
  r.nBackPattern = 1;
  r.nCPE_CP_Color = 1;
  r.nCPE_SS_Color = 1;
  r.DateTimePageNo = {0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
  r.CP_DateTime.wTimeFormat = 1;
  r.DPE_DateTime.wTimeFormat = 1;
  r.dwStartNumber = 1;
  r.bDigit = 1;
  r.nFormListPos = -1;
  r.nOverlay = 2;
}

void FillColour(OEMDEV& r) {
  r.nColorMode = 1;
  r.ColorAdjustMFP.EachEtc = {1, 1};
  r.ColorICM = {1, 2};
  r.nResoH = 600;
  r.nResoV = 600;
  r.nResoHV = 848;
  r.nResoBit = 4;
  r.nColorPattern = 1;
  r.nCompressMode = 4;
  r.nSmoothing = 1;
  r.nThinning = 1;
  r.ColorImage = {1, 1, 0, 0};
  r.ColorChar = {0, 0, 1, 0};
  r.ColorGraphics = {1, 2, 0, 0};
  r.nColorGraphics = 1;
  r.nCommonRGBColor = 1;
  r.nImageRGBColor = 1;
  r.nCharRGBColor = 1;
  r.nGraphicsRGBColor = 1;
  for (ColorProfileRef* ref : {&r.CharRGBSc, &r.ImageRGBSc, &r.GraphRGBSc}) {
    const char16_t name[] = u"sRGB";
    // sizeof(name) counts the terminator too, so five characters are copied for "sRGB".
    std::memcpy(ref->szProfileName, name, sizeof(name));
  }
  r.nJpegCompressRatio = 95;
  r.nJpegSamplingRate = 2;
  r.nFontDownLoad = 1;
  // Passes a fixed true because no model is known here. FontsAndBinding writes the substitutes
  // again with a flag taken from the model.
  WriteBuiltInSubstitutes(&r, true);
  r.bRectOutMode = 1;
  // The same size as sizInUserDefPaperMM in FillPaper, the equality that FontsAndBinding sets up
  // again later.
  r.sizServerPaper = {2100, 2970};
  r.nDeviceFontCount = 128;
}

}  // namespace

// Clears the record, lets the fill steps set their fields and computes the checksum last. Whoever
// changes a field afterwards has to compute it again, as BuildDefaultOEMDEV and
// SetDefaultOEMDEVPaper do. The record must not be null.
void FillBuiltInOemDev(OEMDEV* record) {
  std::memset(record, 0, sizeof(*record));
  FillHeader(*record);
  FillPaper(*record);
  FillLayout(*record);
  FillStamps(*record);
  FillColour(*record);
  record->dwChecksum = OemDev_Checksum(record);
}

}  // namespace vx
