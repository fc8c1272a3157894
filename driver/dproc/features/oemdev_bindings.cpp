// The ordered table of OEMDEV bindings. Fields are reached by their byte
// offset, the record being packed.
#include <cstddef>

#include <vx/model_lists.h>

#include "oemdev_bindings.h"

namespace vx::dproc {
namespace {

// Maps feature names to the places in an OEMDEV record that hold their values. Each named entry
// has a locate function that takes a BindContext and returns a field's address and width, or an
// empty BoundField when the entry does not apply to this model or these settings. The binding code
// calls locate for the entries whose name matches a row, so among entries of one name the last
// that applies wins. The addresses point into the caller's record and depend on units, tray and
// colour mode, so they must be located again after those change. Both the settings and the model
// must be non-null.
BYTE* At(const BindContext& c, size_t offset) { return reinterpret_cast<BYTE*>(c.settings) + offset; }

// Takes nested members too, such as CoverPrinter.bSeparator. The conditions given to the macros
// below are pasted into a lambda without captures, so they can use only its parameter c and names
// visible at file level. The width is a code and not a byte count: entries marked as reading a low
// byte carry 4. As an example of UNIT, BindShift_Front gives nBindingUp while byBindingUnit is 0
// and nBindingUp_Inch for any other value, so changing the unit moves the binding to another
// field.
#define OFS(member) offsetof(OEMDEV, member)
// The field, always.
#define FIELD(name, member, width) \
  {name, [](const BindContext& c) { return BoundField{At(c, OFS(member)), width}; }}
// The field while the condition holds; otherwise the entry does not apply.
#define WHEN(name, condition, member, width) \
  {name, [](const BindContext& c) { return (condition) ? BoundField{At(c, OFS(member)), width} : BoundField{}; }}
// The millimetre or the inch field, as the record's unit says.
#define UNIT(name, unit, mm, inch, width) \
  {name, [](const BindContext& c) { return BoundField{At(c, c.settings->unit != 0 ? OFS(inch) : OFS(mm)), width}; }}
// A member of the colour adjustment of the current object group.
#define COLOUR(name, member, width) \
  {name, [](const BindContext& c) { return BoundField{ColourGroup(c) + offsetof(OemColorAdjustEach, member), width}; }}
// A member of the media record of the document's tray (model with media details).
#define MEDIA(name, switch_member, member, width)                                          \
  {name, [](const BindContext& c) {                                                        \
     PaperTrayInfo* tray = c.model->nMediaTypeDetail && (switch_member) ? MediaTrayRecord(c) : nullptr; \
     return tray != nullptr ? BoundField{reinterpret_cast<BYTE*>(tray) + offsetof(PaperTrayInfo, member), width} \
                            : BoundField{};                                                \
   }}
// The tray record whose key names the tray (model without media details).
#define TRAY(name, key)                                                                      \
  {name, [](const BindContext& c) {                                                          \
     PaperTrayInfo* tray = c.model->nMediaTypeDetail ? nullptr : TrayRecordByKey(c, key);    \
     return tray != nullptr ? BoundField{reinterpret_cast<BYTE*>(tray) + offsetof(PaperTrayInfo, nPaperType2), 5} \
                            : BoundField{};                                                  \
   }}

// MatchAll, BalanceAll and OthersAll lie like one OemColorAdjustEach.
static_assert(offsetof(ColorAdjustMFP, BalanceAll) - offsetof(ColorAdjustMFP, MatchAll) ==
              offsetof(OemColorAdjustEach, Balance));
// Together with the check above, this lets COLOUR add an offset within OemColorAdjustEach to the
// start of MatchAll as well as to EachPhoto or EachText. A member inserted between the three All
// blocks stops the build here, where otherwise the Balance and Others rows would point at the
// wrong fields.
static_assert(offsetof(ColorAdjustMFP, OthersAll) - offsetof(ColorAdjustMFP, MatchAll) ==
              offsetof(OemColorAdjustEach, Others));

// Picks the block that the COLOUR entries work on. If nMatchSettings is not 1, the whole document
// shares MatchAll and nMatchType is ignored. If it is 1, nMatchType 1 gives EachPhoto and any
// other value, 2 included, gives EachText. The colour rows therefore move to another block as soon
// as either setting changes, and keep pointing at the old one until they are bound again.
BYTE* ColourGroup(const BindContext& c) {
  const ColorAdjustMFP& adjust = c.settings->ColorAdjustMFP;
  size_t group = offsetof(ColorAdjustMFP, MatchAll);
  if (adjust.nMatchSettings == 1)
    group = adjust.nMatchType == 1 ? offsetof(ColorAdjustMFP, EachPhoto) : offsetof(ColorAdjustMFP, EachText);
  // ColorAdjustMFP names both a type and a member of OEMDEV. OFS here gives the member's place in
  // the record, and group is the block's place within the type, so the sum counts from the start
  // of the record.
  return At(c, OFS(ColorAdjustMFP) + group);
}

// True only while colours are set per object and the given type is the current one. When one
// setting serves the whole document it is false for every type, which sends the two profile
// entries that use it to their last case.
bool ObjectProfiles(const BindContext& c, int type) {
  return c.settings->ColorAdjustMFP.nMatchSettings == 1 && c.settings->ColorAdjustMFP.nMatchType == type;
}

// Returns the first tray record with this key, case ignored, as a pointer into the settings
// themselves, so a value written through the binding changes the record. The whole key is
// compared, so "InTray1" does not match a longer key that starts the same way.
PaperTrayInfo* TrayRecordByKey(const BindContext& c, LPCSTR key) {
  for (PaperTrayInfo& tray : c.settings->PTInfoEach) {
    // The key may fill szKey with no terminator. The zeroed buffer is one byte longer, so the copy
    // always ends before lstrcmpiA reads it.
    CHAR name[sizeof(tray.szKey) + 1] = {};
    for (size_t i = 0; i < sizeof(tray.szKey); ++i) name[i] = tray.szKey[i];
    if (lstrcmpiA(name, key) == 0) return &tray;
  }
  // With null the TRAY entry yields an empty field, and the row keeps whatever binding it had.
  return nullptr;
}

// Order matters, since a later entry that applies replaces an earlier one of the same name.
// "MediaType" stands twice under opposite conditions: nMediaType for models without media details,
// the tray record's nPaperType2 for those with them. Some fields have two names, such as DateTime
// and DPE_DateTime, so those rows share one value. The entry with a null name must stay last
// because walks of the table stop there. A name should begin with an ASCII character, as a single
// one that does not turns off the binding code's lookup by first letter for the whole table.
const OemBinding kBindings[] = {
    FIELD("Orientation", nOrientation, 4),
    FIELD("PaperSize", nPaperSize, 5),
    FIELD("OutPaperSize", nOutPaperSize, 5),
    FIELD("Zoom", bScaleAuto, 4),
    FIELD("ZoomValue", nScale, 5),
    FIELD("InTray", nDefaultSource, 5),
    WHEN("MediaType", !c.model->nMediaTypeDetail, nMediaType, 5),
    TRAY("MediaType_Tray1", "InTray1"),
    TRAY("MediaType_Tray2", "InTray2"),
    TRAY("MediaType_Tray3", "InTray3"),
    TRAY("MediaType_Tray4", "InTray4"),
    TRAY("MediaType_LCT", "InTrayLCT"),
    TRAY("MediaType_Manual", "InTrayManual"),
    FIELD("Copies", nCopies, 6),
    FIELD("Collate", bCollate, 4),
    FIELD("JobOffset", bJobOffset, 4),
    FIELD("PaperOption1", bPaperOption1, 4),
    FIELD("PaperOption2", bPaperOption2, 4),
    FIELD("UserPaper_Width", sizInUserDefPaperMM.cx, 5),
    FIELD("UserPaper_Length", sizInUserDefPaperMM.cy, 5),
    FIELD("OutUserPaper_Width", sizOutUserDefPaperMM.cx, 5),
    FIELD("OutUserPaper_Length", sizOutUserDefPaperMM.cy, 5),
    FIELD("JobName", nJobNameMode, 4),
    FIELD("HidePassword", bHidePassword, 4),
    MEDIA("MediaType", true, nPaperType2, 5),
    MEDIA("MediaWeight", c.model->nMediaWeight, nPaperWeight, 5),
    MEDIA("MediaColor", c.model->nMediaColor, nPaperColor, 5),
    MEDIA("MediaPrePunched", c.model->nMediaPrePunched, nPaperPrePunched, 4),
    FIELD("ServerSetting", nServerSetting, 5),
    WHEN("TreeDomainName", c.model->nTreeDomainName, szTreeDomainName, 9),
    WHEN("ExpenseCode", c.model->nExpenseCode, szExpenseCode, 9),
    FIELD("Nup", bNup, 4),
    FIELD("Nup_op", nNup, 4),
    FIELD("Combination", bLayout, 4),
    FIELD("Combination_op", nLayoutMode, 4),
    FIELD("Rotate180", bRotate180, 4),
    FIELD("SaveBlankPaper", bStopBlankPaper, 4),
    FIELD("Chapter", bChapterMode, 4),
    FIELD("DoubleSides", nDuplex, 4),
    FIELD("AdhesiveBind", bMusenToji, 4),
    // The binding-edge entry is matched by the list name; see the binding.
    FIELD("BindingShift", bBinding, 4),
    FIELD("ImageShift", bImgShift, 4),
    FIELD("NupStyle", nPageLayout, 4),
    FIELD("BorderLine", bNupBorder_ui, 4),
    FIELD("BorderLine_op", bPageBorder, 4),
    FIELD("PosterMarginLine", nPosterMarginLine, 4),
    FIELD("BookletBinding", nBookletOrder, 4),
    FIELD("BookletBorder", bBookletBorder, 4),
    FIELD("BindShift_Mode", nBindingMode, 4),
    UNIT("BindShift_Front", byBindingUnit, nBindingUp, nBindingUp_Inch, 5),
    UNIT("BindShift_Back", byBindingUnit, nBindingDown, nBindingDown_Inch, 5),
    FIELD("BindShift_Unit", byBindingUnit, 4),
    FIELD("BindShift_Same", bBindingSame, 4),
    UNIT("ImgShiftPrn_FrontH", byImageShiftUnit, nFrontImgShiftX, nFrontImgShiftX_Inch, 5),
    UNIT("ImgShiftPrn_FrontV", byImageShiftUnit, nFrontImgShiftY, nFrontImgShiftY_Inch, 5),
    UNIT("ImgShiftPrn_BackH", byImageShiftUnit, nBackImgShiftX, nBackImgShiftX_Inch, 5),
    UNIT("ImgShiftPrn_BackV", byImageShiftUnit, nBackImgShiftY, nBackImgShiftY_Inch, 5),
    FIELD("ImgShiftPrn_Unit", byImageShiftUnit, 4),
    FIELD("PrintPosition", nPrintPosition, 4),
    FIELD("Staple", bStaple, 4),
    FIELD("Staple_op", nStapleMode, 4),
    FIELD("HolePunch", bPunch, 4),
    FIELD("HolePunch_op", nPunchNum, 4),
    FIELD("CenterStaple", bCenterStapleFold, 4),
    FIELD("CenterErase", bCenterErase, 4),
    FIELD("OutputTray", nOutBin, 5),
    FIELD("OutputOrder", nOutputMode, 4),
    FIELD("Folding", bFolding, 4),
    FIELD("Folding_op", nFoldingMode, 4),
    FIELD("Trim", bTrim, 4),
    FIELD("DivideOutput", bPageLoop, 4),
    FIELD("DivideFinish", nPageLoopNum, 5),
    FIELD("PileMode", bPileMode, 4),
    FIELD("Tandem", bTandem, 4),
    FIELD("PerfectBinding", bPerfectBinding, 4),
    FIELD("TABImageShift", bTABImageShift, 4),
    FIELD("PaperArrangement", bPaperArrangement, 4),
    FIELD("PBCoverMode", nPBCoverMode, 4),
    FIELD("PBCoverTray", nPBCoverTray, 4),
    FIELD("PBCoverDuplex", bPBCoverDuplex, 4),
    FIELD("PBCoverTriming", bPBCoverTriming, 4),
    UNIT("PBSpinWidth", byPBUnit, nPBSpinWidth, nPBSpinWidth_Inch, 5),
    FIELD("FrontCover", bFrontCover, 4),
    FIELD("FrontCover_op", nFrontCoverMode, 4),
    FIELD("BackCover", bBackCover, 4),
    FIELD("BackCover_op", nBackCoverMode, 4),
    FIELD("OHP_Interleave", bOHP, 4),
    FIELD("OHP_Interleave_op", nOHPMode, 4),
    FIELD("SeparatePage", CoverPrinter.bSeparator, 4),
    FIELD("SeparatePage_op", CoverPrinter.nSeparatorMode, 4),
    FIELD("FCoverTray", nFrontCoverTray, 5),
    FIELD("BCoverTray", nBackCoverTray, 5),
    FIELD("OHPIntTray", nOHPTray, 5),
    FIELD("SeparatePageTray", CoverPrinter.nSeparatorTray, 5),
    FIELD("Watermark", bWmk, 4),
    FIELD("Watermark_op", wWmkListPos, 6),
    FIELD("HeaderFooter", bHeadFooter, 4),
    FIELD("CopyProtect", bCopyProtect, 4),
    FIELD("Overlay", bOverlay, 4),
    FIELD("Overlay_op", nFormListPos, 5),
    FIELD("Ovl_Create", bCreateForm, 4),
    FIELD("Ovl_Pages", nOverlay, 4),
    FIELD("Ovl_Placement", nFormLaying, 4),
    FIELD("DateTime", DateTimePageNo.bDateTime, 4),
    FIELD("PageNumber", DateTimePageNo.bPageNo, 4),
    FIELD("DPE_DateTimeColor", DateTimePageNo.nDT_Color, 4),  // its low byte
    FIELD("DPE_PageNumStartPage", DateTimePageNo.nPN_StartPage, 8),
    FIELD("DPE_PageNumStartNum", DateTimePageNo.nPN_StartNum, 8),
    FIELD("DPE_PageNumColor", DateTimePageNo.nPN_PrintNumColor, 4),  // its low byte
    FIELD("Numbering", bNumbering, 4),
    FIELD("WM_Style", WmkInfo.nStyle, 5),
    FIELD("WM_Color", WmkInfo.crColor, 10),
    FIELD("WM_Size", WmkInfo.wSize, 6),
    FIELD("WM_Box", WmkInfo.wFrame, 6),
    FIELD("WM_Pos_X", WmkInfo.ptWmkPos.x, 8),
    FIELD("WM_Pos_Y", WmkInfo.ptWmkPos.y, 8),
    FIELD("WM_Angle", WmkInfo.nAngle, 5),
    FIELD("WM_Transparent", WmkInfo.bBkGrnd, 4),
    FIELD("WM_FirstPage", WmkInfo.bFstPg, 4),
    FIELD("WM_Repeat", WmkInfo.bMultiStamp, 4),
    FIELD("HF_Numbering", bNumbering, 4),
    FIELD("HF_Type", nNumberingType, 4),
    FIELD("HF_PagetoPrint", nNumberingMode, 4),
    FIELD("HF_StartNumber", nNumberingStartNum, 5),
    FIELD("HF_Color", nNumberingColor, 4),
    FIELD("HFE_PrintHeader", bHFE_PrintHeader, 4),
    FIELD("HFE_PrintFooter", bHFE_PrintFooter, 4),
    FIELD("HFE_TextColor", nHFE_TextColor, 5),
    FIELD("CP_StampText", bStamp, 4),
    FIELD("CP_StampType", nStampType, 4),
    FIELD("CP_FixedStamp_op", nFixedStamp, 4),
    FIELD("CP_RegistStamp_op", nRecordStamp, 4),
    FIELD("CP_DateTime", bTimeDate, 4),
    FIELD("CP_SerialNumber", bSerialNo, 4),
    FIELD("CP_Pattern", nPattern, 4),
    FIELD("CP_PatternSize", nPatternSize, 4),
    FIELD("CP_Angle", nAngle, 4),  // its low byte
    FIELD("CPE_DistributionNumber", bDistributionNumber, 4),
    FIELD("CPE_CompositeMethod", bCompositeMethod, 4),
    FIELD("CPE_SS_Color", nCPE_SS_Color, 4),  // its low byte
    FIELD("DPE_DateTime", DateTimePageNo.bDateTime, 4),
    FIELD("DPE_PageNumber", DateTimePageNo.bPageNo, 4),
    FIELD("DPE_DateTimePagetoPrint", DateTimePageNo.nDT_PagetoPrint, 5),
    WHEN("SelectColor", c.model->n2Color, nColorMode, 4),
    WHEN("TwoColors", c.model->n2Color, nSelectTwoColors, 4),
    WHEN("SelectColor_RB", !c.model->n2Color, nColorMode, 4),
    FIELD("ColorSetting", nColorMatch, 4),
    FIELD("Resolution", byResolution, 4),
    FIELD("Pattern", nColorPattern, 4),
    FIELD("ImageCompression", nCompressMode, 4),
    FIELD("GlossyMode", bGlossyMode, 4),
    FIELD("Point4Character", bPoint4Char, 4),
    FIELD("DiminBarcode", bDiminBarcode, 4),
    FIELD("ColorSeparation", bColorSeparation, 4),
    FIELD("EdgeType", bEdgeType, 4),
    FIELD("EdgeType_op", nEdgeType, 4),
    FIELD("TonerSave", bTonerSave, 4),
    FIELD("ColAdj_Object", ColorAdjustMFP.nMatchSettings, 4),
    FIELD("ColAdj_EachObject_op", ColorAdjustMFP.nMatchType, 4),
    COLOUR("ColAdj_ColorMatchType", Match.nType, 4),
    COLOUR("ColAdj_Brightness", Match.nBrightness, 9),
    COLOUR("ColAdj_Contrast", Match.nContrast, 9),
    COLOUR("ColAdj_Saturation", Match.nSaturation, 9),
    COLOUR("ColAdj_Cyan", Balance.nCyan, 9),
    COLOUR("ColAdj_Magenta", Balance.nMagenta, 9),
    COLOUR("ColAdj_Yellow", Balance.nYellow, 9),
    COLOUR("ColAdj_Black", Balance.nBlack, 9),
    COLOUR("ColAdj_PureBlack", Others.nPureBlack, 4),
    COLOUR("ColAdj_Screen", Others.nScreen, 4),
    COLOUR("ColAdj_Smoothing", Others.nSmoothing, 4),
    FIELD("ColAdj_MatchBalance", ColorAdjustMFP.EachEtc.nMatchBalance, 4),
    FIELD("ColAdj_ScreenSmooth", ColorAdjustMFP.EachEtc.nScreenSmooth, 4),
    FIELD("ColAdj_Brightness", nMonoBrightness, 9),
    FIELD("ColAdj_Contrast", nMonoContrast, 9),
    FIELD("RGBProf", nCommonRGBColor, 5),
    FIELD("Img_RGBColorMatch", ColorImage.nColorChg, 4),
    FIELD("Img_RGBGray", ColorImage.nMkBlack, 4),
    FIELD("Img_Halftone", ColorImage.nScreen, 4),
    FIELD("Text_RGBColorMatch", ColorChar.nColorChg, 4),
    FIELD("Text_RGBGray", ColorChar.nMkBlack, 4),
    FIELD("Text_Halftone", ColorChar.nScreen, 4),
    FIELD("Graph_RGBColorMatch", ColorGraphics.nColorChg, 4),
    FIELD("Graph_RGBGray", ColorGraphics.nMkBlack, 4),
    FIELD("Graph_Halftone", ColorGraphics.nScreen, 4),
    FIELD("Graphics", nColorGraphics, 4),
    {"ColAdj_RGBProf",
     [](const BindContext& c) {
       // Models with this flag show one profile row that follows the current object. The Img_,
       // Text_ and Graph_ profile entries further down test the opposite, so a model uses either
       // this pair of rows or those six.
       if (!c.model->nColorAdjustIccProf) return BoundField{};
       // With nMatchSettings 1 and nMatchType 2 the row gets nGraphicsRGBColor; with nMatchType 1
       // it gets nImageRGBColor. With nMatchSettings 0 it gets nCharRGBColor, whatever the type
       // says. Graphics has a field of its own here, unlike in ColourGroup, where type 2 shares
       // the text block.
       const size_t field = ObjectProfiles(c, 1)   ? OFS(nImageRGBColor)
                            : ObjectProfiles(c, 2) ? OFS(nGraphicsRGBColor)
                                                   : OFS(nCharRGBColor);
       return BoundField{At(c, field), 5};
     }},
    {"ColAdj_DestinationProf",
     [](const BindContext& c) {
       if (!c.model->nColorAdjustIccProf) return BoundField{};
       // The cases must stay the same as in ColAdj_RGBProf, so that the source and destination
       // rows speak of the same object. For nMatchSettings 1 and nMatchType 2 this gives
       // nGraphDestColor beside nGraphicsRGBColor.
       const size_t field = ObjectProfiles(c, 1)   ? OFS(nImageDestColor)
                            : ObjectProfiles(c, 2) ? OFS(nGraphDestColor)
                                                   : OFS(nCharDestColor);
       return BoundField{At(c, field), 5};
     }},
    WHEN("Img_RGBProf", !c.model->nColorAdjustIccProf, nImageRGBColor, 5),
    WHEN("Img_Destination", !c.model->nColorAdjustIccProf, nImageDestColor, 5),
    WHEN("Text_RGBProf", !c.model->nColorAdjustIccProf, nCharRGBColor, 5),
    WHEN("Text_Destination", !c.model->nColorAdjustIccProf, nCharDestColor, 5),
    WHEN("Graph_RGBProf", !c.model->nColorAdjustIccProf, nGraphicsRGBColor, 5),
    WHEN("Graph_Destination", !c.model->nColorAdjustIccProf, nGraphDestColor, 5),
    FIELD("ICM_Method", ColorICM.nMethod, 4),
    FIELD("ICM_Intent", ColorICM.nIntent, 4),
    FIELD("FontDownload", nFontDownLoad, 4),
    FIELD("FontSubstitute", nTTFont, 4),
    FIELD("UserAuthentication", bDevUserAuth, 4),
    FIELD("AccountTrack", bDevAccountTrack, 4),
    FIELD("EmailNotify", bEmailNotify, 4),
    FIELD("UserAuthentication_RB", nUserType, 4),
    FIELD("OverlayForPPT", bPPTRmvWhiteBkg, 3),
    FIELD("RectOutMode", bRectOutMode, 4),
    {nullptr, nullptr},
};

}  // namespace

// The table is constant and lives as long as the module, so callers may keep pointers to its
// entries, as the lookup by first letter does. It has no count; walk it until the name is null.
const OemBinding* OemDevBindings() { return kBindings; }

// Finds the media record of the tray the document uses. The slots of PTInfoEach follow the order
// of the model's tray list with the automatic rows left out, so the tray's code has to be turned
// into a position among the other rows. The result points into the settings, or is null when the
// slot is out of range.
PaperTrayInfo* MediaTrayRecord(const BindContext& c) {
  OEMDEV& settings = *c.settings;
  // The first row of the tray table carries the code for automatic selection, so that table must
  // keep this row at its head.
  const LONG automatic = InTrayTable()[0].sCode;
  // An autoTrayMedia of 1 selects the automatic record even when a particular tray is set; any
  // other value leaves the choice to nDefaultSource. Past this point the wanted tray is never the
  // automatic one.
  if (c.autoTrayMedia == 1 || settings.nDefaultSource == automatic) return &settings.PTInfoAuto;
  // For a list of automatic, A, B, C and a source of B, the match comes at position 2 with one
  // automatic row before it, so the slot is 2 - 1 = 1, the second record.
  int position = 0, automatic_before = 0, non_automatic = 0, slot = -1;
  for (const OptionHead* row = reinterpret_cast<const OptionHead*>(c.model->pInTray); OptionIsRow(row);
       row = OptionNext(row), ++position) {
    // Subtracting the automatic rows seen so far leaves the number of real trays before this one.
    // The test for a negative slot keeps the first match if a code is listed twice.
    if (slot < 0 && row->nValue == settings.nDefaultSource) slot = position - automatic_before;
    if (row->nValue == automatic) {
      if (slot < 0) ++automatic_before;
    } else {
      // Counted over the whole list, even after a match, because the total serves as the slot when
      // no row matches.
      ++non_automatic;
    }
  }
  // A tray the model does not list gets the slot just after the listed ones: 3 for automatic, A,
  // B, C, and 0 when the list has no rows.
  if (slot < 0) slot = non_automatic;
  // A slot of 10 or more gives null, and the MEDIA entries then yield an empty field instead of
  // reaching past the slots in use.
  return slot < 10 ? &settings.PTInfoEach[slot] : nullptr;
}

}  // namespace vx::dproc
