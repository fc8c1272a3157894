// The rules of the job, colour and paper items: each chooses its variant
// from the job's settings; the custom colour rules serve the colour items
// when the job's colour mode is custom.
#include <cstdio>

#include <vx/job_choices.h>
#include <vx/model_lists.h>
#include <vx/paper_lookup.h>

#include "model/paper_info.h"
#include "model/tray_paper.h"
#include "pjl_header/pjl_rule_forms.h"

namespace {

using W = PjlHeaderWalk;

// ---- Job and output -----------------------------------------------------------
void JobName(W& w) { Either(w, RuleJob(w).nJobNameMode == 1, "JobNameCustom", "JobNameAuto"); }
// Gives an item a rule of its own, so that it is known to the composer yet puts no line in the
// header.
void WritesNothing(W&) {}
// nOutputMethod is the index into the names: 0 gives "NormalPrint" and 3 "SecurePrint". A method
// of 7 or more has no name here and writes nothing.
void JobRetention(W& w) {
  static constexpr LPCSTR kNames[] = {"NormalPrint", "StoreJob", "PrintHold", "SecurePrint",
                                      "ProofPrint",  "SaveBox",  "SaveBoxAndPrint"};
  ByValue(w, RuleJob(w).nOutputMethod, kNames, nullptr);
}
// For items without a choice: the variant bears the item's own name, so whatever differs between
// jobs has to come from the placeholders in its lines.
void SameName(W& w) { WritePjlVariant(w, w.item->szName); }
void EmailNotify(W& w) { Either(w, RuleJob(w).bEmailNotify, "EmailNotifyON", "EmailNotifyOFF"); }
void WithHeaderPage(W& w) {
  // When the driver makes the separator page itself, the printer is told nothing, not even OFF.
  if (RuleModel().nSeparatePageByDriver) return;
  const OemCoverPrinter& cover = RuleJob(w).CoverPrinter;
  // A separator in any mode other than 1 is reported as OFF.
  Either(w, cover.bSeparator && cover.nSeparatorMode == 1, "WithHeaderPageON", "WithHeaderPageOFF");
}
void Tandem(W& w) { Either(w, RuleJob(w).bTandem, "TandemON", "TandemOFF"); }
void RectOutMode(W& w) { Either(w, RuleJob(w).bRectOutMode, "RectOutModeON", "RectOutModeOFF"); }

// ---- Colour and quality -----------------------------------------------------------
void SelectColor(W& w) { Either(w, !IsGreyJob(RuleJob(w)), "FullColor", "GrayScale"); }
void SelectColorMfp(W& w) {
  const OEMDEV& job = RuleJob(w);
  // Grey is tested first, so a grey job whose nColorMode still holds 2 is written as "GrayScale".
  WritePjlVariant(w, IsGreyJob(job) ? "GrayScale" : job.nColorMode == 2 ? "2Color" : "FullColor");
}
void TwoColors(W& w) {
  // Outside two-colour mode the item writes nothing. Within it, a selection beyond the six pairs
  // falls back to "BlackRed".
  if (RuleJob(w).nColorMode != 2) return;
  static constexpr LPCSTR kNames[] = {"BlackRed",     "BlackGreen",  "BlackBlue",
                                      "BlackCyan",    "BlackMagenta", "BlackYellow"};
  ByValue(w, RuleJob(w).nSelectTwoColors, kNames, "BlackRed");
}
// The resolution BeginSession gives the job, with its bit depth: at 600 dpi
// one bit when byResolution is set, else four; at any other resolution one
// bit ("1200dpi_1bit"). A resolution the data file has no variant for writes
// nothing rather than another resolution.
void Resolution(W& w) {
  // Taken from the PDEV rather than the job's settings, so the header names the resolution the
  // pages are really rendered at.
  const int dpi = w.pdev->nXLResoX;
  if (dpi == 600) return Either(w, RuleJob(w).byResolution, "600dpi_1bit", "600dpi_4bit");
  char name[32] = {};
  // The longest int makes 19 characters here, so the name is not cut.
  std::snprintf(name, sizeof name, "%ddpi_1bit", dpi);
  WritePjlVariant(w, name);
}
// Colour separation is a colour job's: under grey the Quality page greys the
// box, and the job asks for none whatever the box still holds.
void ColorSeparation(W& w) {
  const OEMDEV& job = RuleJob(w);
  Either(w, job.bColorSeparation && !IsGreyJob(job), "ColorSeparationON", "ColorSeparationOFF");
}
void TonerSave(W& w) {
  const OEMDEV& job = RuleJob(w);
  // One variant covers two settings, and toner saving wins: with both flags set, draft printing is
  // not mentioned.
  WritePjlVariant(w, job.bTonerSave ? "TonerSaveON" : job.bDraftPrint ? "DraftPrintON" : "TonerSaveOFF");
}
void Point4Character(W& w) { Either(w, RuleJob(w).bPoint4Char, "Point4CharacterON", "Point4CharacterOFF"); }
void DiminBarcode(W& w) { Either(w, RuleJob(w).bDiminBarcode, "DiminBarcodeON", "DiminBarcodeOFF"); }
void ColorSetting(W& w) {
  static constexpr LPCSTR kNames[] = {"Color_Auto", "Color_Doc", "Color_Photo",  "Color_Presen", "Color_DTP",
                                      "Color_Web",  "Color_CAD", "Color_ICM",    "Color_Custom", "Color_Disable"};
  // The names follow the codes 0 to 9, and a code above 9 writes nothing. Code 8, "Color_Custom",
  // is also the one that brings in the custom colour rules.
  ByValue(w, RuleJob(w).nColorMatch, kNames, nullptr);
}
// Code 9 is "Color_Disable" in the table above, so the two items agree: matching is off for that
// code alone.
void ColorMatching(W& w) { Either(w, RuleJob(w).nColorMatch == 9, "ColorMatchingNO", "ColorMatchingYES"); }
void HpProfile(W& w) {
  const OEMDEV& job = RuleJob(w);
  const BYTE match = job.nColorMatch;
  // Codes 0, 2 and 3 (auto, photo and presentation in the ColorSetting table) take sRGB outright.
  // Custom, 8, follows nCommonRGBColor, and every other code writes no profile line.
  if (match == 0 || match == 2 || match == 3) return WritePjlVariant(w, "HPProfile_sRGB");
  if (match == 8) Either(w, job.nCommonRGBColor != 0, "HPProfile_sRGB", "HPProfile_None");
}
void EdgeType(W& w) {
  // A model without this switch gets no edge line at all.
  if (!RuleModel().nEdgeTypeOp) return;
  const OEMDEV& job = RuleJob(w);
  if (!job.bEdgeType) return WritePjlVariant(w, "EdgeA");
  // With the flag set, 1 gives "EdgeC", 2 gives "EdgeD", and 0 or anything else gives "EdgeB".
  // "EdgeA" is kept for the cleared flag.
  WritePjlVariant(w, job.nEdgeType == 1 ? "EdgeC" : job.nEdgeType == 2 ? "EdgeD" : "EdgeB");
}
void LowDensity(W& w) {
  const int density = RuleJob(w).nMonoDensity;
  static constexpr LPCSTR kLow[] = {"LowDensityLevel1", "LowDensityLevel2", "LowDensityLevel3", "LowDensityLevel4",
                                    "LowDensityLevel5"};
  // Adding 5 turns the negative densities into indexes: -5 gives kLow[0], "LowDensityLevel1", and
  // -1 gives kLow[4], "LowDensityLevel5".
  if (density >= -5 && density <= -1) return WritePjlVariant(w, kLow[density + 5]);
  // Level 6 is the middle, used for density 0 and for any value outside -5 to 1.
  WritePjlVariant(w, density == 1 ? "LowDensityLevel7" : "LowDensityLevel6");
}
void Smoothing(W& w) {
  const OEMDEV& job = RuleJob(w);
  static constexpr LPCSTR kNames[] = {"SmoothingOFF", "SmoothingType1", "SmoothingType2", "SmoothingType3"};
  // A cleared bSmoothing forces index 0, so a type left over in nSmoothing has no effect. A type
  // above 3 also reads as off.
  ByValue(w, job.bSmoothing ? job.nSmoothing : 0, kNames, "SmoothingOFF");
}
void GlossyMode(W& w) {
  // ON and OFF are both withheld from a model without the switch.
  if (RuleModel().nGlossyMode) Either(w, RuleJob(w).bGlossyMode, "GlossyModeON", "GlossyModeOFF");
}

// ---- Custom colour -----------------------------------------------------------------
const LPCSTR kImgGray[] = {"Img_4Color", "Img_BandG"};
// Each of these tables names only the values 0 and 1. The third choice ("Img_Smooth" here,
// "Img_BlackOnly" for the grey table) is passed by the rule as the fallback, so 2 and anything
// higher land there.
const LPCSTR kImgHalftone[] = {"Img_UltraDetail", "Img_Detail"};
const LPCSTR kTextGray[] = {"Text_4Color", "Text_BandG"};
const LPCSTR kTextHalftone[] = {"Text_UltraDetail", "Text_Detail"};
const LPCSTR kGraphGray[] = {"Graph_4Color", "Graph_BandG"};
const LPCSTR kGraphHalftone[] = {"Graph_UltraDetail", "Graph_Detail"};

// The image, text and graphics groups repeat one pattern on separate fields: profile, match, grey,
// halftone and edge. A change to one group usually has to be made in all three.
void ImgProf(W& w) { Either(w, RuleJob(w).nImageRGBColor != 0, "Img_sRGB", "Img_DeviceRGB"); }
void ImgMatch(W& w) { Either(w, RuleJob(w).ColorImage.nColorChg, "Img_Photographic", "Img_Vivid"); }
void ImgGray(W& w) { ByValue(w, RuleJob(w).ColorImage.nMkBlack, kImgGray, "Img_BlackOnly"); }
void ImgHalftone(W& w) { ByValue(w, RuleJob(w).ColorImage.nScreen, kImgHalftone, "Img_Smooth"); }
void TextProf(W& w) { Either(w, RuleJob(w).nCharRGBColor != 0, "Text_sRGB", "Text_DeviceRGB"); }
void TextMatch(W& w) { Either(w, RuleJob(w).ColorChar.nColorChg, "Text_Photographic", "Text_Vivid"); }
void TextGray(W& w) { ByValue(w, RuleJob(w).ColorChar.nMkBlack, kTextGray, "Text_BlackOnly"); }
void TextHalftone(W& w) { ByValue(w, RuleJob(w).ColorChar.nScreen, kTextHalftone, "Text_Smooth"); }
// Writes only the choice between following image and text. The Graph_ rules do not look at
// nColorGraphics and read the graphics fields in either case.
void Graphics(W& w) { Either(w, RuleJob(w).nColorGraphics, "Graph_MatchImage", "Graph_MatchText"); }
void GraphProf(W& w) { Either(w, RuleJob(w).nGraphicsRGBColor != 0, "Graph_sRGB", "Graph_DeviceRGB"); }
void GraphMatch(W& w) { Either(w, RuleJob(w).ColorGraphics.nColorChg, "Graph_Photographic", "Graph_Vivid"); }
void GraphGray(W& w) { ByValue(w, RuleJob(w).ColorGraphics.nMkBlack, kGraphGray, "Graph_BlackOnly"); }
void GraphHalftone(W& w) { ByValue(w, RuleJob(w).ColorGraphics.nScreen, kGraphHalftone, "Graph_Smooth"); }
void ImgEdge(W& w) { Either(w, RuleJob(w).nImgEdge, "Img_EdgeON", "Img_EdgeOFF"); }
void TextEdge(W& w) { Either(w, RuleJob(w).nTextEdge, "Text_EdgeON", "Text_EdgeOFF"); }
void GraphEdge(W& w) { Either(w, RuleJob(w).nGraphEdge, "Graph_EdgeON", "Graph_EdgeOFF"); }

// ---- Paper and trays -----------------------------------------------------------------
void Orientation(W& w) {
  const OEMDEV& job = RuleJob(w);
  // The two tests are combined as an exclusive or, since a non-zero bLayout turns the sheet once:
  // landscape (2) with a layout gives "Portrait", and portrait with a layout gives "Landscape".
  const bool landscape = (job.nOrientation == 2) != (job.bLayout != 0);
  Either(w, landscape, "Landscape", "Portrait");
}
void OutPaperSize(W& w) {
  const OEMDEV& job = RuleJob(w);
  SHORT id = 0;
  // Only the paper code is wanted, so the other outputs are null. The code starts at 0 for the
  // case where the lookup sets nothing.
  GetJobPaperInfo(ModuleDeviceModel(), &job, nullptr, &id, nullptr, nullptr);
  if (!IsCustomPaperCode(id)) return WritePjlVariant(w, "OutPaperSize");
  // This model type has a single custom size form, so the job's unit is consulted only for the
  // other types.
  if (RuleModel().nDlgColorSettingType == 2) return WritePjlVariant(w, "OutPaperCustomXYI");
  // A non-zero unit picks the "I" form, zero the "M" form.
  Either(w, job.byUnitInUserDefPaper, "OutPaperCustomI", "OutPaperCustomM");
}
void PrintPosition(W& w) {
  const OEMDEV& job = RuleJob(w);
  // Both the model and the paper pair must support a print position; otherwise the item is left
  // out.
  if (!RuleModel().nPrintPosition || !IsPrintPositionPaper(ModuleDeviceModel(), job.nPaperSize, job.nOutPaperSize))
    return;
  // 1 is the centre and 2 the back edge. Any other value, 0 included, is the top edge.
  WritePjlVariant(w, job.nPrintPosition == 1 ? "PrnPos_Center" : job.nPrintPosition == 2 ? "PrnPos_BackEdge"
                                                                                          : "PrnPos_TopEdge");
}
void MediaPrepunched(W& w) {
  if (!RuleModel().nMediaTypeDetail) return;
  const OEMDEV& job = RuleJob(w);
  // Pre-punching is a property of the paper set for the job's source tray, so the answer changes
  // with nDefaultSource.
  Either(w, GetTrayPaperPrePunched(ModuleDeviceModel(), job.nDefaultSource, &job), "Punch_ON", "Punch_OFF");
}
// Chaining is asked for only when the job's source is the first entry of the tray table, so the
// order of that table matters here.
void TrayChain(W& w) { Either(w, RuleJob(w).nDefaultSource == InTrayTable()[0].sCode, "TrayChainYES", "TrayChainNO"); }
// Fixed at OFF; no setting of the job or the model changes it.
void TrayMapping(W& w) { WritePjlVariant(w, "TrayMappingOFF"); }
void PaperOption1(W& w) {
  if (RuleModel().nPaperOption1) Either(w, RuleJob(w).bPaperOption1, "PaperOption1ON", "PaperOption1OFF");
}
void PaperArrangement(W& w) {
  if (RuleModel().nPaperArrangement) WritePjlVariant(w, "PaperArrangement");
}

// The composer's own table is searched before this one, so a name that stands in both would never
// reach its entry here. Names must match the template's item names.
constexpr PjlItemRuleEntry kRules[] = {
    {"JobName", JobName},
    {"ZqDriver", WritesNothing},
    {"JobRetention", JobRetention},
    {"HostName", SameName},
    {"EmailNotify", EmailNotify},
    {"AccessNumber", SameName},
    {"WithHeaderPage", WithHeaderPage},
    {"Tandem", Tandem},
    {"RectOutMode", RectOutMode},
    {"SelectColor", SelectColor},
    {"SelectColorMFP", SelectColorMfp},
    {"TwoColors", TwoColors},
    {"Resolution", Resolution},
    {"ColorSeparation", ColorSeparation},
    {"TonerSave", TonerSave},
    {"Point4Character", Point4Character},
    {"DiminBarcode", DiminBarcode},
    {"ColorSetting", ColorSetting},
    {"ColAdj_Brightness", SameName},
    {"ColAdj_Contrast", SameName},
    {"ColorMatching", ColorMatching},
    {"HPProfile", HpProfile},
    {"EdgeType_op", EdgeType},
    {"LowDensity", LowDensity},
    {"Smoothing", Smoothing},
    {"GlossyMode", GlossyMode},
    {"Orientation", Orientation},
    {"OutPaperSize", OutPaperSize},
    {"PrintPositionSetting", PrintPosition},
    {"InTray", SameName},
    {"MediaType", SameName},
    {"MediaWeight", SameName},
    {"MediaColor", SameName},
    {"MediaPrepunched", MediaPrepunched},
    {"TrayChain", TrayChain},
    {"TrayMapping", TrayMapping},
    {"PaperOption1", PaperOption1},
    {"PaperArrangement", PaperArrangement},
    {"OutputTray", SameName},
};

// None of these names is in kRules, so the items get a rule only when the composer consults this
// table as well.
constexpr PjlItemRuleEntry kCustomColour[] = {
    {"Img_RGBProf", ImgProf},        {"Img_RGBColorMatch", ImgMatch},     {"Img_RGBGray", ImgGray},
    {"Img_Halftone", ImgHalftone},   {"Text_RGBProf", TextProf},          {"Text_RGBColorMatch", TextMatch},
    {"Text_RGBGray", TextGray},      {"Text_Halftone", TextHalftone},     {"Graphics", Graphics},
    {"Graph_RGBProf", GraphProf},    {"Graph_RGBColorMatch", GraphMatch}, {"Graph_RGBGray", GraphGray},
    {"Graph_Halftone", GraphHalftone}, {"Img_Edge", ImgEdge},             {"Text_Edge", TextEdge},
    {"Graph_Edge", GraphEdge},
};

}  // namespace

// Both spans refer to tables with static storage, so callers may keep them.
std::span<const PjlItemRuleEntry> PjlSettingItemRules() { return kRules; }
std::span<const PjlItemRuleEntry> PjlCustomColourRules() { return kCustomColour; }
