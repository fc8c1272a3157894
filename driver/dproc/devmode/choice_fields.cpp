// The choice fields of OEMDEV: the one description of each field's switch and
// rows, which the pages read (dproc/choice_offers.h) and the check of
// imported settings reads (choice_fields.h). A field is named by its
// settings-text key, which is the field's own name; its choices are those its
// feature's row carries (the model's list of that name or the static list),
// or the rows of the dialog that fills it, and the values the settings rules
// write without a page (the merge, the fix-ups, a field copied from another).
#include <cstring>
#include <string>
#include <string_view>

#include <vx/colour_lists.h>
#include <vx/option_entry.h>
#include <vx/sheet_geometry.h>
#include <vx/static_choice_lists.h>

#include <dproc/choice_offers.h>
#include <dproc/copy_protect.h>
#include <dproc/date_time_page_dialog.h>
#include <dproc/feature_table.h>
#include <dproc/header_footer_numbering.h>
#include <dproc/layout_dialogs.h>
#include <dproc/quality_pages.h>
#include <dproc/settings_sections.h>
#include <dproc/stamp_dialogs.h>

#include "choice_fields.h"
#include "profile_fields.h"

namespace vx::dproc {
namespace {

struct ChoiceField {
  LPCSTR key;                                  // the field, by its settings-text key
  LPCSTR feature;                              // whose choices it holds
  LONG DeviceModel::*offered;                  // the switch its page shows it under; null: every model has it
  bool (*also)(const DeviceModel&) = nullptr;  // what else the model needs for its page to show it
};

using M = DeviceModel;

// Models whose stamp page shows the box of a new form: those of form files.
bool FormFiles(const M& m) { return m.nSoftOverlayDlg != 0; }
// Models whose copy-protect dialog has the print item page, where the date
// and time and the serial number are shown: all but those of the simple
// type-3 dialog, which shows the stamp text and the background pattern only.
bool PrintItemPage(const M& m) { return m.nCopyProtectDlgType != 3; }
// Models whose print item page also shows the distribution and job numbers:
// all but those of the type-2 dialog.
bool AllPrintItems(const M& m) { return PrintItemPage(m) && m.nCopyProtectDlgType != 2; }

// Lists chosen by the model: the colour mode's by the two-colour switch, the
// binding edge's by the kind of binding edges (a page offers the edges of a
// portrait or a landscape sheet, or the model's own).
constexpr char kColourMode[] = "ColorMode";
constexpr char kBindingEdge[] = "BindingEdge";
// The booklet's opening, from the rows of a portrait or a landscape document.
constexpr char kBookletOrder[] = "BookletOrder";
// A check box or a switch no list describes: 0 or 1.
constexpr char kSwitch[] = "Switch";
// The profile fields (profile_fields.h).
constexpr char kProfile[] = "Profile";
// A field no page sets (the Default buttons and the templates copy it from
// the defaults): only its default.
constexpr char kDefaultOnly[] = "DefaultOnly";
// The watermark's angle, typed in degrees within the editor's range.
constexpr char kWatermarkAngle[] = "WatermarkAngle";
constexpr LONG kAngleMin = -180, kAngleMax = 180;
// The resolution's numbers, each taken from the chosen resolution row.
constexpr char kResolutionRow[] = "ResolutionRow";

const ChoiceField kChoiceFields[] = {
    // Basic page
    {"bScaleAuto", "Zoom", nullptr},
    {"nMediaType", "MediaType", nullptr},
    {"bCollate", kSwitch, nullptr},  // box 1014 whatever the model's collate rows
    {"bJobOffset", "JobOffset", &M::nJobOffset},
    {"nPrintPosition", "PrintPosition", &M::nPrintPosition},
    {"nOutputMethod", "JobRetention", nullptr},
    {"bPaperOption1", "PaperOption1", &M::nPaperOption1},
    {"bPaperOption2", "PaperOption2", &M::nPaperOption2},
    {"byUnitInUserDefPaper", "Paper_Unit", nullptr},
    {"byUnitOutUserDefPaper", "Paper_Unit", nullptr},
    {"bPassthruOff", kSwitch, nullptr},
    {"bUserAuth", kSwitch, nullptr},
    {"bAccountTrack", kSwitch, nullptr},
    // Layout page
    {"bNup", "Nup", nullptr},
    {"nNup", "Nup_op", nullptr},
    {"nPageLayout", "NupStyle", nullptr},
    {"bNupBorder_ui", "BorderLine", nullptr},
    {"bPageBorder", "BorderLine_op", nullptr},
    {"nPosterMarginLine", "PosterMarginLine", &M::nPoster},
    {"bRotate180", "Rotate180", nullptr},
    {"bStopBlankPaper", "SaveBlankPaper", nullptr},
    {"bChapterMode", "Chapter", &M::nChapter},
    {"nDuplex", "DoubleSides", nullptr},
    {"nBookletOrder", kBookletOrder, nullptr},
    {"bBookletBorder", "BookletBorder", nullptr},
    {"bPrintOrder", kSwitch, nullptr},
    {"bPosterBorder", kSwitch, nullptr},
    {"bMusenToji", "AdhesiveBind", &M::nAdhesiveBind},
    {"bLayout", "Combination", &M::nEngine2in1},
    {"nLayoutMode", "Combination_op", &M::nEngine2in1},
    {"nBinding", kBindingEdge, nullptr},
    {"bBinding", "BindingShift", &M::nBindingShift},
    {"bBindingSame", "BindShift_Same", &M::nBindingShift},
    {"byBindingUnit", "BindShift_Unit", nullptr},  // the defaults take the user's measurement system
    {"nBindingMode", "BindShift_Mode", &M::nBindingShift},
    {"bImgShift", "ImageShift", &M::nImageShift},
    {"byImageShiftUnit", "ImgShiftPrn_Unit", nullptr},
    // Finish page
    {"bStaple", "Staple", &M::nStaple},
    {"nStapleMode", "Staple_op", &M::nStaple},
    {"bPunch", "HolePunch", &M::nHolePunch},
    {"nPunchNum", "HolePunch_op", &M::nHolePunch},
    {"bCenterStapleFold", "CenterStaple", &M::nCenterStaple},
    {"bCenterErase", "CenterErase", &M::nCenterErase},
    {"bFolding", "Folding", &M::nFolding},
    {"nFoldingMode", "Folding_op", &M::nFolding},
    {"bTrim", "Trim", &M::nTrim},
    {"bPageLoop", "DivideOutput", &M::nDivideOutput},
    {"nOutBin", "OutputTray", &M::nOutputTray},
    {"nOutputMode", "OutputOrder", &M::nOutputOrder},
    {"bPileMode", "PileMode", &M::nPileMode},
    {"bTandem", "Tandem", &M::nTandem},
    {"bPaperArrangement", "PaperArrangement", &M::nPaperArrangement},
    // Covers, interleaves and separator pages
    {"bFrontCover", "FrontCover", nullptr},
    {"nFrontCoverMode", "FrontCover_op", nullptr},
    {"nFrontCoverTray", "FCoverTray", nullptr},
    {"bBackCover", "BackCover", nullptr},
    {"nBackCoverMode", "BackCover_op", nullptr},
    {"nBackCoverTray", "BCoverTray", nullptr},
    {"bOHP", "OHP_Interleave", &M::nOHPInterleave},
    {"nOHPMode", "OHP_Interleave_op", &M::nOHPInterleave},
    {"nOHPTray", "OHPIntTray", &M::nOHPInterleave},
    {"CoverPrinter.bSeparator", "SeparatePage", nullptr},  // the Cover Page always offers separators
    {"CoverPrinter.nSeparatorMode", "SeparatePage_op", nullptr},
    {"CoverPrinter.nSeparatorTray", "SeparatePageTray", nullptr},
    {"CoverPrinter.nSeparatorPageSource", "InTray", nullptr},
    // Watermark, stamps and overlays
    {"bWmk", "Watermark", nullptr},
    {"WmkInfo.bBkGrnd", kSwitch, nullptr},
    {"WmkInfo.bFstPg", kSwitch, nullptr},
    {"WmkInfo.bMultiStamp", kSwitch, nullptr},
    {"WmkInfo.nAngle", kWatermarkAngle, nullptr},
    {"WmkInfo.nStyle", "WM_Style", nullptr},
    {"WmkInfo.wFrame", "WM_Box", nullptr},
    {"bHeadFooter", "HeaderFooter", &M::nHeaderFooter},
    {"bNumbering", kSwitch, nullptr},
    {"bDateStamp", kSwitch, nullptr},
    {"nDateStampType", kDefaultOnly, nullptr},
    {"nDateStampMode", kDefaultOnly, nullptr},
    {"bPageStamp", kSwitch, nullptr},
    {"nPageStampMode", kDefaultOnly, nullptr},
    {"bHFE_PrintHeader", kSwitch, &M::nHeaderFooter},  // the header and footer dialog's boxes
    {"bHFE_PrintFooter", kSwitch, &M::nHeaderFooter},
    {"bHFE_Digit", kSwitch, nullptr},
    {"bJobNumber", kSwitch, &M::nCopyProtect, AllPrintItems},  // the copy-protect print item page's box
    {"bDigit", kSwitch, nullptr},
    {"bCopyProtect", "CopyProtect", &M::nCopyProtect},
    {"bOverlay", "Overlay", &M::nOverlay},
    {"bCreateForm", "Ovl_Create", &M::nOverlay, FormFiles},
    {"nOverlay", "Ovl_Pages", &M::nOverlay},
    {"nFormLaying", "Ovl_Placement", &M::nOverlay},
    {"dwOvlSrcType", "OvlForm_Location", &M::nOverlay},
    {"DateTimePageNo.bDateTime", "DateTime", &M::nDateTimePage},
    {"DateTimePageNo.bPageNo", "PageNumber", &M::nDateTimePage},
    {"DateTimePageNo.nDT_PagetoPrint", "DPE_DateTimePagetoPrint", &M::nDateTimePage},
    {"DateTimePageNo.nDT_Color", "DPE_DateTimeColor", &M::nDateTimePage},
    {"DateTimePageNo.nDT_Position", "DPE_DateTimePosition", &M::nDateTimePage},
    {"DateTimePageNo.bPN_PrintCoverCK", kSwitch, &M::nDateTimePage},
    {"DateTimePageNo.nPN_PrintCover", "DPE_PageNumPrintCover", &M::nDateTimePage},
    {"DateTimePageNo.nPN_PrintNumColor", "DPE_PageNumColor", &M::nDateTimePage},
    {"DateTimePageNo.nPN_PrintNumPos", "DPE_PageNumPosition", &M::nDateTimePage},
    // The date and time formats: the format dialog's lists, which the
    // copy-protect stamp's own fields take too.
    {"nDateFormat", "DateFormat", nullptr},
    {"nTimeFormat", "TimeFormat", nullptr},
    {"CP_DateTime.wDateFormat", "DateFormat", nullptr},
    {"CP_DateTime.wTimeFormat", "TimeFormat", nullptr},
    {"CP_DateTime.bTimeFormat", kSwitch, nullptr},
    {"DPE_DateTime.wDateFormat", "DateFormat", nullptr},
    {"DPE_DateTime.wTimeFormat", "TimeFormat", nullptr},
    {"DPE_DateTime.bTimeFormat", kSwitch, nullptr},
    // The numbering dialog's lists: its type and colour are shown under
    // their own switches, and it never changes the density.
    {"nNumberingType", "NME_Type", &M::nNumberDlgType},
    {"nNumberingMode", "NME_PagetoPrint", nullptr},
    {"nNumberingColor", "NME_Color", &M::nNumberDlgColor},
    {"nNumberingDensity", kDefaultOnly, nullptr},  // the numbering dialog hides its list
    {"nHFE_DevSetting", "HFE_SelectDevSetting", &M::nHeaderFooter},
    {"nHFE_PagetoPrint", "HFE_PagetoPrint", &M::nHeaderFooter},
    {"nHFE_TextColor", "HFE_TextColor", &M::nHeaderFooter},
    {"bStamp", "CP_StampText", &M::nCopyProtect},
    {"nStampType", "CP_StampType", &M::nCopyProtect},
    {"nFixedStamp", "CP_FixedStamp_op", &M::nCopyProtect},
    {"nRecordStamp", "CP_RegistStamp_op", &M::nCopyProtect},
    {"bTimeDate", "CP_DateTime", &M::nCopyProtect, PrintItemPage},
    {"bSerialNo", "CP_SerialNumber", &M::nCopyProtect, PrintItemPage},
    {"nPattern", "CP_Pattern", &M::nCopyProtect},
    {"nPatternSize", "CP_PatternSize", &M::nCopyProtect},
    {"nAngle", "CP_Angle", &M::nCopyProtect},
    {"nCPE_CP_Placement", "CPE_CP_Placement", &M::nCopyProtect},
    {"nCPE_SS_Placement", "CPE_SS_Placement", &M::nCopyProtect},
    {"nBackPattern", "CPE_CP_Pattern", &M::nCopyProtect},
    {"nCPE_CP_Color", "CPE_CP_Color", &M::nCopyProtect},
    {"nCPE_SS_Color", "CPE_SS_Color", &M::nCopyProtect},
    {"bDistributionNumber", "CPE_DistributionNumber", &M::nCopyProtect, AllPrintItems},
    {"bCompositeMethod", "CPE_CompositeMethod", &M::nCopyProtect},
    {"bPPTRmvWhiteBkg", "OverlayForPPT", nullptr},
    // Quality page
    {"nColorMode", kColourMode, nullptr},
    {"nSelectTwoColors", "TwoColors", &M::n2Color},
    {"nColorMatch", "ColorSetting", nullptr},
    {"byResolution", "Resolution", nullptr},
    {"nResoH", kResolutionRow, nullptr},
    {"nResoV", kResolutionRow, nullptr},
    {"nResoHV", kResolutionRow, nullptr},
    {"nResoBit", kResolutionRow, nullptr},
    {"nColorPattern", "Pattern", &M::nPatternQuality},
    {"nCompressMode", "ImageCompression", &M::nImageCompression},
    {"bGlossyMode", "GlossyMode", &M::nGlossyMode},
    {"bTonerSave", "TonerSave", &M::nDnstTonerSave},  // the sheet's Quality page, box 1009
    {"bPoint4Char", "Point4Character", &M::nPoint4Character},
    {"bDiminBarcode", "DiminBarcode", &M::nDiminBarcode},
    {"bColorSeparation", "ColorSeparation", &M::nColorSeparation},
    {"bSmoothing", kSwitch, nullptr},
    {"nSmoothing", "Smoothing_op", &M::nSmoothingOp},
    {"bThinning", kSwitch, nullptr},
    {"nThinning", "Thinning_op", &M::nThinningOp},
    {"bPrintBlack", kSwitch, nullptr},
    {"nPrintBlack", "PrintWithBlack_op", nullptr},
    {"bDraftPrint", kSwitch, nullptr},
    {"bEdgeType", "EdgeType", &M::nEdgeType},
    {"nEdgeType", "EdgeType_op", &M::nEdgeTypeOp},
    {"ColorICM.nMethod", "ICM_Method", nullptr},
    {"ColorICM.nIntent", "ICM_Intent", nullptr},
    {"ColorImage.nColorChg", "Img_RGBColorMatch", nullptr},
    {"ColorImage.nMkBlack", "Img_RGBGray", nullptr},
    {"ColorImage.nScreen", "Img_Halftone", nullptr},
    {"ColorImage.nDestProfile", kDefaultOnly, nullptr},
    {"ColorChar.nColorChg", "Text_RGBColorMatch", nullptr},
    {"ColorChar.nMkBlack", "Text_RGBGray", nullptr},
    {"ColorChar.nScreen", "Text_Halftone", nullptr},
    {"ColorChar.nDestProfile", kDefaultOnly, nullptr},
    {"ColorGraphics.nColorChg", "Graph_RGBColorMatch", nullptr},
    {"ColorGraphics.nMkBlack", "Graph_RGBGray", nullptr},
    {"ColorGraphics.nScreen", "Graph_Halftone", nullptr},
    {"ColorGraphics.nDestProfile", kDefaultOnly, nullptr},
    {"nColorGraphics", "Graphics", nullptr},
    {"ColorAdjustMFP.nMatchSettings", "ColAdj_Object", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.nMatchType", "ColAdj_EachObject_op", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.MatchAll.nType", "ColAdj_ColorMatchType", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.OthersAll.nPureBlack", "ColAdj_PureBlack", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.OthersAll.nScreen", "ColAdj_Screen", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.OthersAll.nSmoothing", "ColAdj_Smoothing", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachText.Match.nType", "ColAdj_ColorMatchType", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachText.Others.nPureBlack", "ColAdj_PureBlack", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachText.Others.nScreen", "ColAdj_Screen", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachText.Others.nSmoothing", "ColAdj_Smoothing", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachPhoto.Match.nType", "ColAdj_ColorMatchType", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachPhoto.Others.nPureBlack", "ColAdj_PureBlack", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachPhoto.Others.nScreen", "ColAdj_Screen", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachPhoto.Others.nSmoothing", "ColAdj_Smoothing", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachEtc.nMatchBalance", "ColAdj_MatchBalance", &M::nDlgColorAdjust},
    {"ColorAdjustMFP.EachEtc.nScreenSmooth", "ColAdj_ScreenSmooth", &M::nDlgColorAdjust},
    {"nCommonRGBColor", kProfile, nullptr},
    {"nCharRGBColor", kProfile, nullptr},
    {"nImageRGBColor", kProfile, nullptr},
    {"nGraphicsRGBColor", kProfile, nullptr},
    {"nCharDestColor", kProfile, nullptr},
    {"nImageDestColor", kProfile, nullptr},
    {"nGraphDestColor", kProfile, nullptr},
    {"nDestProfileMode", kProfile, nullptr},
    {"nSimProfileMode", kProfile, nullptr},
    {"nSimCMYKGray", kProfile, nullptr},
    {"bMatchPaperColor", kSwitch, nullptr},
    {"nTTFont", "FontSubstitute", nullptr},
    {"nFontDownLoad", "FontDownload", nullptr},
    {"bRectOutMode", "RectOutMode", &M::nRectOutMode},
};

// The media of each tray record, the records named "PTInfoAuto" and
// "PTInfoEach[0]" to "PTInfoEach[9]" in the settings text.
const ChoiceField kTrayMediaFields[] = {
    {"nPaperType2", "MediaType", nullptr},
    {"nPaperWeight", "MediaWeight", &M::nMediaWeight},
    {"nPaperColor", "MediaColor", &M::nMediaColor},
    {"nPaperPrePunched", "MediaPrePunched", &M::nMediaPrePunched},
};
constexpr int kTrayRecords = 11;

std::string TrayRecordName(int record) {
  return record == 0 ? std::string("PTInfoAuto") : "PTInfoEach[" + std::to_string(record - 1) + "]";
}

// The row of `key`: a field of the table, or the media of a tray record
// ("PTInfoAuto.nPaperColor"); null for a key of no choice field.
const ChoiceField* FindField(std::string_view key) {
  for (const ChoiceField& field : kChoiceFields)
    if (key == field.key) return &field;
  const size_t dot = key.find('.');
  if (dot == std::string_view::npos || (key.substr(0, dot) != "PTInfoAuto" && key.rfind("PTInfoEach[", 0) != 0))
    return nullptr;
  for (const ChoiceField& field : kTrayMediaFields)
    if (key.substr(dot + 1) == field.key) return &field;
  return nullptr;
}

// The field's value, widened by its width; false for a text field.
bool ReadField(const OEMDEV& settings, const SettingKeyRow& row, LONG* value) {
  if (!IsIntegerSetting(row)) return false;
  *value = ReadSettingInteger(reinterpret_cast<const BYTE*>(&settings) + row.offset, row.width);
  return true;
}

// Copies the field's bytes from `from` into `to`.
void CopyField(const OEMDEV& from, OEMDEV* to, const SettingKeyRow& row) {
  std::memcpy(reinterpret_cast<BYTE*>(to) + row.offset, reinterpret_cast<const BYTE*>(&from) + row.offset,
              SettingWidthBytes(row));
}

// A row of `list` holds `value` as a field of `width` stores it: a page
// writes a row's value into the field, so a 16-bit field holds the low half
// of a larger one.
bool Listed(const void* list, LONG value, SettingWidth width) {
  for (auto* row = static_cast<const OptionHead*>(list); OptionIsRow(row); row = OptionNext(row))
    if (InWidth(row->nValue, width) == value) return true;
  return false;
}

const void* ChoicesOf(LPCSTR feature) {
  WCHAR name[kFeatureNameUnits] = {};
  for (DWORD i = 0; i + 1 < kFeatureNameUnits && feature[i] != 0; ++i) name[i] = WCHAR(BYTE(feature[i]));
  return FeatureChoiceList(name);
}

// Lists that hang on no feature row: the media details', the smoothing and
// thinning levels' and the overlay location's combos are filled from the
// model's lists, the covers' from the rows of the covers the driver or the
// device makes, as the model says; the date and time formats', the date and
// page-number stamps', the numbering's, the copy-protect patterns' and the
// print-black mode's combos from their dialogs' rows.
struct OwnList {
  LPCSTR name;
  const void* (*rows)(const DeviceModel&);
};

using D = const DeviceModel&;
const OwnList kOwnLists[] = {
    {"Smoothing_op", [](D m) -> const void* { return m.pSmoothingOpList; }},
    {"Thinning_op", [](D m) -> const void* { return m.pThinningOpList; }},
    {"MediaWeight", [](D m) -> const void* { return m.pMediaWeight; }},
    {"MediaColor", [](D m) -> const void* { return m.pMediaColor; }},
    {"MediaPrePunched", [](D m) -> const void* { return m.pMediaPrePunched; }},
    {"OvlForm_Location", [](D m) -> const void* { return m.pOvlFormLocation; }},
    {"DateFormat", [](D) -> const void* { return DateFormatRows(); }},
    {"TimeFormat", [](D) -> const void* { return TimeFormatRows(); }},
    {"DPE_DateTimePosition", [](D) -> const void* { return DateTimePositionRows(); }},
    {"DPE_PageNumPrintCover", [](D) -> const void* { return PageNumPrintCoverRows(); }},
    {"DPE_PageNumPosition", [](D) -> const void* { return PageNumPositionRows(); }},
    {"NME_Type", [](D) -> const void* { return NumberingTypeRows(); }},
    {"NME_PagetoPrint", [](D) -> const void* { return NumberingPagesRows(); }},
    {"NME_Color", [](D) -> const void* { return NumberingColourRows(); }},
    {"FrontCover_op", [](D m) -> const void* { return CoverModeRows(true, m.nFCoverByDriver != 0); }},
    {"BackCover_op", [](D m) -> const void* { return CoverModeRows(false, m.nBCoverByDriver != 0); }},
    {"CPE_CP_Placement", [](D) -> const void* { return CopyProtectPlacementRows(); }},
    {"CPE_SS_Placement", [](D) -> const void* { return CopyProtectSsPlacementRows(); }},
    {"CPE_CP_Pattern", [](D) -> const void* { return CopyProtectBackPatterns(); }},
    {"CPE_CP_Color", [](D) -> const void* { return CopyProtectCpColorRows(); }},
    {"PrintWithBlack_op", [](D) -> const void* { return PrintBlackModeRows(); }},
    {"WM_Style", [](D) -> const void* { return FindStaticChoiceList(u"WM_Style"); }},
    {"WM_Box", [](D) -> const void* { return FindStaticChoiceList(u"WM_Box"); }},
};

// The rows a page fills the feature's list from; null for a feature no list
// describes.
const void* FeatureRows(const DeviceModel& model, LPCSTR feature) {
  for (const OwnList& list : kOwnLists)
    if (std::string_view(feature) == list.name) return list.rows(model);
  if (std::string_view(feature) == kColourMode) return ChoicesOf(model.n2Color ? "SelectColor" : "SelectColor_RB");
  for (LPCSTR pseudo : {kBindingEdge, kBookletOrder, kSwitch, kProfile, kDefaultOnly, kWatermarkAngle, kResolutionRow})
    if (std::string_view(feature) == pseudo) return nullptr;
  return ChoicesOf(feature);
}

// A number of one of the model's resolution rows: the one the field takes.
bool ResolutionRowsHold(const DeviceModel& model, std::string_view key, LONG value) {
  SHORT ResolutionEntry::*number = key == "nResoH"    ? &ResolutionEntry::sHorizontal
                                   : key == "nResoV"  ? &ResolutionEntry::sVertical
                                   : key == "nResoHV" ? &ResolutionEntry::sThird
                                                      : &ResolutionEntry::sKeywordNumber;
  for (const ResolutionEntry* row = model.pResolution; row != nullptr && OptionIsRow(&row->head); ++row)
    if (row->*number == value) return true;
  return false;
}

// The "<feature>OFF" row of a switch list holds `value`.
bool IsOff(LPCSTR feature, LONG value) {
  const OptionHead* row = OptionFindValue(ChoicesOf(feature), value);
  return row != nullptr && std::string_view(row->szKeyword) == std::string(feature) + "OFF";
}

// The N-up list's poster kinds only on models with posters.
bool IsPoster(LONG nup) { return nup >= 7 && nup <= 9; }

bool Offers(const DeviceModel& model, HANDLE printer, const ChoiceField& field, const SettingKeyRow& key, LONG value) {
  const std::string_view feature = field.feature;
  if (feature == kSwitch) return value == 0 || value == 1;
  if (feature == kDefaultOnly) return false;
  if (feature == kWatermarkAngle) return value >= kAngleMin && value <= kAngleMax;
  if (feature == kResolutionRow) return ResolutionRowsHold(model, field.key, value);
  if (feature == kProfile) return ProfileFieldOffers(model, printer, field.key, value);
  if (feature == kBookletOrder)
    return Listed(BookletOrderRows(true), value, key.width) || Listed(BookletOrderRows(false), value, key.width);
  if (feature == kBindingEdge) {
    if (model.nBindingEdge4 == 0) return Listed(model.pBindingEdgeMFP, value, key.width);
    return Listed(BindingEdgePortraitRows(), value, key.width) || Listed(BindingEdgeLandscapeRows(), value, key.width);
  }
  if (feature == "Nup_op" && IsPoster(value) && model.nPoster == 0) return false;
  return Listed(FeatureRows(model, field.feature), value, key.width);
}

// A watermark's look that one of the model's own watermarks has: choosing
// that watermark copies it.
bool ModelWatermarkLook(std::string_view key, LONG value) {
  for (const WmkInfo& watermark : ModuleColourLists().defaultWatermarks) {
    if (watermark.szWmkStr[0] == 0) continue;
    if (key == "WmkInfo.nStyle" ? watermark.nStyle == value : watermark.wFrame == value) return true;
  }
  return false;
}

// Values that the settings rules write into a field whatever its list holds.
bool WrittenByRules(const DeviceModel& model, std::string_view key, SettingWidth width, LONG value) {
  // The merge fits a binding edge to the requested flip, and the fix-up
  // makes any other edge automatic, on a model without four edges.
  if (key == "nBinding")
    return model.nBindingEdge4 == 0 && (value == kBindingAutomatic || value == kBindingLeft || value == kBindingTop);
  // The back cover takes the front cover's tray on a booklet.
  if (key == "nBackCoverTray") return Listed(FeatureRows(model, "FCoverTray"), value, width);
  // The form manager keeps location 0 for a form whose location box has no
  // selection.
  if (key == "dwOvlSrcType") return value == 0;
  if (key == "WmkInfo.nStyle" || key == "WmkInfo.wFrame") return ModelWatermarkLook(key, value);
  return false;
}

// A watermark named only by its key (the shipped presets' drafts) has no
// text of its own, and a watermark with no text draws nothing: its letters'
// style and its frame are read by no one.
bool IsUnreadWatermarkLook(const OEMDEV& settings, std::string_view key) {
  return (key == "WmkInfo.nStyle" || key == "WmkInfo.wFrame") && settings.WmkInfo.szWmkStr[0] == 0;
}

bool Switched(const DeviceModel& model, const ChoiceField& field) {
  return (field.offered == nullptr || model.*field.offered != 0) && (field.also == nullptr || field.also(model));
}

// The field is its default, its switch's off while its page does not offer
// it, a choice of its feature or a value the rules write; false for a key of
// no integer field.
bool Holds(const DeviceModel& model, const OEMDEV& settings, const OEMDEV& defaults, const ChoiceField& field,
           const std::string& key) {
  const SettingKeyRow* row = FindOemDevKey(key);
  LONG value = 0, fallback = 0;
  if (row == nullptr || !ReadField(settings, *row, &value) || !ReadField(defaults, *row, &fallback)) return false;
  if (value == fallback || IsUnreadWatermarkLook(settings, key)) return true;
  if (!Switched(model, field)) return IsOff(field.feature, value);
  return Offers(model, reinterpret_cast<HANDLE>(settings.hPrinter), field, *row, value) ||
         WrittenByRules(model, key, row->width, value);
}

}  // namespace

LPCSTR FindChoiceOutsideModel(const DeviceModel& model, const OEMDEV& settings, const OEMDEV& defaults) {
  for (const ChoiceField& field : kChoiceFields)
    if (!Holds(model, settings, defaults, field, field.key)) return field.key;
  for (int record = 0; record < kTrayRecords; ++record)
    for (const ChoiceField& field : kTrayMediaFields)
      if (!Holds(model, settings, defaults, field, TrayRecordName(record) + "." + field.key)) return field.key;
  return nullptr;
}

int ResetChoicesOutsideModel(const DeviceModel& model, OEMDEV* settings, const OEMDEV& defaults) {
  int reset = 0;
  auto mend = [&](const ChoiceField& field, const std::string& key) {
    if (Holds(model, *settings, defaults, field, key)) return;
    if (const SettingKeyRow* row = FindOemDevKey(key)) CopyField(defaults, settings, *row);
    ++reset;
  };
  for (const ChoiceField& field : kChoiceFields) mend(field, field.key);
  for (int record = 0; record < kTrayRecords; ++record)
    for (const ChoiceField& field : kTrayMediaFields) mend(field, TrayRecordName(record) + "." + field.key);
  return reset;
}

bool CopyProtectPrintsNothing(const DeviceModel& model, const OEMDEV& settings) {
  // A choice kept: a box the model's pages show, ticked.
  const auto chosen = [&model](LPCSTR key, BYTE value) { return value == 1 && ChoiceFieldOffered(model, key); };
  return chosen("bCopyProtect", settings.bCopyProtect) && !chosen("bStamp", settings.bStamp) &&
         !chosen("bTimeDate", settings.bTimeDate) && !chosen("bSerialNo", settings.bSerialNo) &&
         !chosen("bDistributionNumber", settings.bDistributionNumber) && !chosen("bJobNumber", settings.bJobNumber);
}

bool IsChoiceField(LPCSTR key) { return key != nullptr && FindField(key) != nullptr; }

bool ChoiceFieldOffered(const DeviceModel& model, LPCSTR key) {
  const ChoiceField* field = key != nullptr ? FindField(key) : nullptr;
  return field != nullptr && std::string_view(field->feature) != kDefaultOnly && Switched(model, *field);
}

const void* ChoiceFieldRows(const DeviceModel& model, LPCSTR key) {
  const ChoiceField* field = key != nullptr ? FindField(key) : nullptr;
  return field != nullptr ? FeatureRows(model, field->feature) : nullptr;
}

}  // namespace vx::dproc
