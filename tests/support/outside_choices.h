// Settings-text lines that put one choice field of [OEMDEV] outside the
// sample model's choices: a value its feature's list does not hold, or for a
// feature the model lacks any value but its default and its switch's off. The first line names
// the field; the others set what it depends on. Shared by the tests of the
// settings import and of the preset import.
#pragma once

#include <string>
#include <vector>

namespace vx_test {

struct OutsideChoice {
  std::vector<std::string> lines;  // "key=value"
  bool in_presets = true;          // a preset's text holds the key
};

inline const std::vector<OutsideChoice>& OutsideChoices() {
  static const std::vector<OutsideChoice> cases = {
      // Basic page
      {{"bScaleAuto=2"}},
      {{"nOutPaperSize=999"}},
      {{"nOutPaperSize=513"}},  // a custom paper the printer does not hold
      {{"sizOutPaper.cx=-5", "nOutPaperSize=8"}},
      {{"nMediaType=9999"}},
      {{"nMediaType=-1"}},
      {{"PTInfoAuto.nPaperType2=9999"}},
      {{"PTInfoEach[2].nPaperType2=-1"}},
      {{"PTInfoEach[9].nPaperWeight=999"}},
      {{"PTInfoAuto.nPaperColor=999"}},
      {{"PTInfoEach[0].nPaperPrePunched=9"}},
      {{"byUnitInUserDefPaper=2"}},
      {{"byUnitOutUserDefPaper=2"}},
      {{"bCollate=7"}},
      {{"bJobOffset=2"}},
      {{"nPrintPosition=200"}},
      {{"nOutputMethod=9"}, false},
      {{"bPaperOption1=2"}},
      {{"bPaperOption2=1"}},  // the model has no second paper option
      {{"bPassthruOff=2"}},
      {{"bUserAuth=2"}},
      {{"bAccountTrack=2"}},
      // Layout page
      {{"bNup=2"}},
      {{"nNup=255", "bNup=1"}},
      {{"nNup=6", "bNup=1"}},
      {{"nPageLayout=99"}},
      {{"bNupBorder_ui=2"}},
      {{"bPageBorder=3"}},
      {{"nPosterMarginLine=2"}},
      {{"bRotate180=2"}},
      {{"bStopBlankPaper=2"}},
      {{"bChapterMode=1"}},  // no chapters
      {{"nDuplex=9"}},
      {{"nDuplex=255"}},
      {{"nBookletOrder=0"}},
      {{"nBookletOrder=9"}},
      {{"bBookletBorder=2"}},
      {{"bPrintOrder=2"}},
      {{"bPosterBorder=2"}},
      {{"bMusenToji=1"}},  // no adhesive binding
      {{"bLayout=2"}},
      {{"nLayoutMode=99"}},
      {{"nBinding=99"}},
      {{"bBinding=2"}},
      {{"bBindingSame=2"}},
      {{"byBindingUnit=2"}},
      {{"nBindingMode=2"}},
      {{"bImgShift=2"}},
      {{"byImageShiftUnit=2"}},
      // Finish page
      {{"bStaple=2"}},
      {{"nStapleMode=99", "bStaple=1"}},
      {{"bPunch=2"}},
      {{"nPunchNum=77", "bPunch=1"}},
      {{"bCenterStapleFold=2"}},
      {{"bCenterErase=1"}},  // no centre erase
      {{"bFolding=2"}},
      {{"nFoldingMode=9", "bFolding=1"}},
      {{"bTrim=1"}},      // no trimming
      {{"bPageLoop=1"}},  // no divided output
      {{"nOutBin=999"}},
      {{"nOutputMode=99"}},
      {{"bPileMode=1"}},  // no pile mode
      {{"bTandem=1"}},    // no tandem
      {{"bPaperArrangement=9"}},
      // Covers, interleaves and separator pages
      {{"bFrontCover=2"}},
      {{"nFrontCoverMode=9", "bFrontCover=1"}},
      {{"nFrontCoverTray=999", "bFrontCover=1"}},
      {{"bBackCover=2"}},
      {{"nBackCoverMode=9", "bBackCover=1"}},
      {{"nBackCoverTray=999", "bBackCover=1"}},
      {{"bOHP=2"}},
      {{"nOHPMode=9", "bOHP=1"}},
      {{"nOHPTray=999", "bOHP=1"}},
      {{"CoverPrinter.bSeparator=2"}},
      {{"CoverPrinter.nSeparatorMode=9", "CoverPrinter.bSeparator=1"}},
      {{"CoverPrinter.nSeparatorTray=999", "CoverPrinter.bSeparator=1"}},
      {{"CoverPrinter.nSeparatorPageSource=99"}},
      // Watermark, stamps and overlays
      {{"bWmk=2"}},
      {{"WmkInfo.bBkGrnd=2"}},
      {{"WmkInfo.bFstPg=2"}},
      {{"WmkInfo.bMultiStamp=2"}},
      {{"WmkInfo.nAngle=181"}},
      {{"WmkInfo.nAngle=-181"}},
      {{"WmkInfo.nStyle=9", "WmkInfo.szWmkStr=\"DRAFT\""}},  // a look with text is drawn
      {{"WmkInfo.wFrame=0", "WmkInfo.szWmkStr=\"DRAFT\""}},
      {{"bHeadFooter=2"}},
      {{"bNumbering=2"}},
      {{"bDateStamp=2"}},
      {{"bPageStamp=2"}},
      {{"bHFE_PrintHeader=2"}},
      {{"bHFE_PrintFooter=2"}},
      {{"bHFE_Digit=2"}},
      {{"bJobNumber=2"}},
      {{"bDigit=2"}},
      {{"bCopyProtect=2"}},
      {{"bOverlay=2"}},
      {{"bCreateForm=2"}},
      {{"nOverlay=9"}},
      {{"nFormLaying=2"}},
      {{"dwOvlSrcType=2"}},
      {{"DateTimePageNo.bDateTime=2"}},
      {{"DateTimePageNo.bPageNo=2"}},
      {{"DateTimePageNo.nDT_PagetoPrint=9"}},
      {{"DateTimePageNo.nDT_Color=8"}},
      {{"DateTimePageNo.nDT_Position=10"}},
      {{"DateTimePageNo.nPN_PrintCover=3"}},
      {{"DateTimePageNo.nPN_PrintNumColor=0"}},
      {{"DateTimePageNo.nPN_PrintNumPos=0"}},
      {{"DateTimePageNo.bPN_PrintCoverCK=2"}},
      {{"nDateFormat=9"}},
      {{"nTimeFormat=3"}},
      {{"CP_DateTime.wDateFormat=9"}},
      {{"CP_DateTime.wTimeFormat=0"}},  // the time formats are 1 and 2
      {{"CP_DateTime.bTimeFormat=2"}},
      {{"DPE_DateTime.wDateFormat=5"}},
      {{"DPE_DateTime.wTimeFormat=3"}},
      {{"DPE_DateTime.bTimeFormat=2"}},
      {{"nNumberingType=9"}},
      {{"nNumberingMode=9"}},
      {{"nNumberingColor=9"}},
      {{"nNumberingDensity=4"}},
      // No page sets the date and page stamps' type and modes: only their
      // defaults.
      {{"nDateStampType=1"}},
      {{"nDateStampMode=2"}},
      {{"nPageStampMode=1"}},
      {{"nHFE_DevSetting=21"}},
      {{"nHFE_PagetoPrint=2"}},
      {{"nHFE_TextColor=8"}},
      {{"bStamp=2"}},
      {{"nStampType=9"}},
      {{"nFixedStamp=99"}},
      {{"nRecordStamp=99"}},
      {{"bTimeDate=2"}},
      {{"bSerialNo=2"}},
      {{"nPattern=9"}},
      {{"nPatternSize=2"}},  // no code 2 among the pattern sizes
      {{"nAngle=3"}},
      {{"nAngle=257"}},  // the low byte alone is a choice
      {{"nCPE_CP_Placement=2"}},
      {{"nCPE_SS_Placement=2"}},
      {{"nBackPattern=9"}},
      {{"nCPE_CP_Color=2"}},
      {{"nCPE_SS_Color=0"}},
      {{"bDistributionNumber=2"}},
      {{"bCompositeMethod=2"}},
      {{"bPPTRmvWhiteBkg=2"}},
      // Quality page
      {{"nColorMode=9"}},
      {{"nColorMode=255"}},
      {{"nColorMode=2"}},  // two colours need the two-colour switch
      {{"nSelectTwoColors=3"}},
      {{"nColorMatch=99"}},
      {{"byResolution=9"}},
      {{"nResoH=300"}},
      {{"nResoV=0"}},
      {{"nResoHV=3"}},
      {{"nResoBit=300"}},
      {{"nColorPattern=0"}},  // no pattern choice: only the default
      {{"nCompressMode=9"}},
      {{"bGlossyMode=2"}},
      {{"bTonerSave=2"}},
      {{"bPoint4Char=1"}},    // no small-text choice
      {{"bDiminBarcode=1"}},  // no barcode choice
      {{"bColorSeparation=2"}},
      {{"bSmoothing=2"}},
      {{"bThinning=2"}},
      {{"bPrintBlack=2"}},
      {{"nPrintBlack=2"}},
      {{"bDraftPrint=2"}},
      {{"nSmoothing=9"}},
      {{"nThinning=0"}},
      {{"bEdgeType=1"}},  // edge types come only as a list
      {{"nEdgeType=9"}},
      {{"ColorICM.nMethod=9"}},
      {{"ColorICM.nIntent=9"}},
      {{"ColorImage.nColorChg=9"}},
      {{"ColorImage.nMkBlack=9"}},
      {{"ColorImage.nScreen=9"}},
      {{"ColorChar.nColorChg=9"}},
      {{"ColorChar.nMkBlack=9"}},
      {{"ColorChar.nScreen=9"}},
      {{"ColorGraphics.nColorChg=9"}},
      {{"ColorGraphics.nMkBlack=9"}},
      {{"ColorGraphics.nScreen=9"}},
      // No page sets the objects' destination profile: only its default.
      {{"ColorImage.nDestProfile=1"}},
      {{"ColorChar.nDestProfile=2"}},
      {{"ColorGraphics.nDestProfile=128"}},
      {{"nColorGraphics=2"}},
      {{"ColorAdjustMFP.nMatchSettings=2"}},
      {{"ColorAdjustMFP.nMatchType=9"}},
      {{"ColorAdjustMFP.MatchAll.nType=9"}},
      {{"ColorAdjustMFP.OthersAll.nPureBlack=9"}},
      {{"ColorAdjustMFP.OthersAll.nScreen=9"}},
      {{"ColorAdjustMFP.OthersAll.nSmoothing=9"}},
      {{"ColorAdjustMFP.EachText.Match.nType=9"}},
      {{"ColorAdjustMFP.EachText.Others.nPureBlack=-1"}},
      {{"ColorAdjustMFP.EachText.Others.nScreen=9"}},
      {{"ColorAdjustMFP.EachText.Others.nSmoothing=9"}},
      {{"ColorAdjustMFP.EachPhoto.Match.nType=9"}},
      {{"ColorAdjustMFP.EachPhoto.Others.nPureBlack=9"}},
      {{"ColorAdjustMFP.EachPhoto.Others.nScreen=9"}},
      {{"ColorAdjustMFP.EachPhoto.Others.nSmoothing=9"}},
      {{"ColorAdjustMFP.EachEtc.nMatchBalance=9"}},
      {{"ColorAdjustMFP.EachEtc.nScreenSmooth=9"}},
      {{"nTTFont=2"}},
      {{"nFontDownLoad=9"}},
      {{"bRectOutMode=2"}},
      // Profiles: past the lists' rows only the printer's resident profiles,
      // of which it holds none.
      {{"nCommonRGBColor=2"}},
      {{"nCharRGBColor=99"}},
      {{"nImageRGBColor=256"}},
      {{"nGraphicsRGBColor=-1"}},
      {{"nCharDestColor=128"}},
      {{"nImageDestColor=5"}},
      {{"nGraphDestColor=1"}},
      {{"nDestProfileMode=128"}},
      {{"nSimProfileMode=9"}},
      {{"nSimProfileMode=128"}},
      {{"nSimCMYKGray=7"}},
      {{"bMatchPaperColor=2"}},
      {{"nJpegCompressRatio=0"}},
      {{"nJpegCompressRatio=101"}},
      {{"nJpegSamplingRate=3"}},
  };
  return cases;
}

}  // namespace vx_test
