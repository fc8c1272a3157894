// Numbering, colour, profile, quality and edge defaults.
#include <cstring>
#include <string>

#include <vx/vpd_reader.h>

#include "default_steps.h"
#include "section_defaults.h"

namespace vx::defaults {
namespace {

// A profile choice's display name (40 characters), when the row has one.
void ProfileName(VpdFile* file, LPCSTR section, const OptionEntry* table, ColorProfileRef* ref) {
  // The cast back from the row's head holds only because the table passed in is made of
  // OptionEntry rows.
  const auto* row = reinterpret_cast<const OptionEntry*>(DefaultRow(file, section, table));
  if (row == nullptr || row->szDisplay[0] == 0) return;
  // Clears the whole name first, so that a shorter one does not keep the tail of the name stored
  // before, such as the built-in "sRGB".
  std::memset(ref->szProfileName, 0, sizeof(ref->szProfileName));
  for (DWORD i = 0; i < 40 && row->szDisplay[i] != 0; ++i) ref->szProfileName[i] = row->szDisplay[i];
}

// Builds the three section names from the prefix: "Text" reads "Text_RGBColorMatch",
// "Text_Halftone" and "Text_RGBGray". The joined string is a temporary, but it lives until the
// lookup has returned, so c_str() stays valid for the call.
void ObjectColour(VpdFile* file, LPCSTR prefix, OemColorObject& object) {
  const std::string p = prefix;
  VX_SET_IF(object.nColorChg, DefaultStaticValue(file, (p + "_RGBColorMatch").c_str()));
  VX_SET_IF(object.nScreen, DefaultStaticValue(file, (p + "_Halftone").c_str()));
  VX_SET_IF(object.nMkBlack, DefaultStaticValue(file, (p + "_RGBGray").c_str()));
}

// Finds the default keyword in the model's own list and takes all the resolution fields from that
// one row, so they always belong together. Without a list, a keyword or a matching row, none of
// them changes.
void Resolution(BuildContext& c) {
  CHAR wanted[kDefaultKeywordCapacity];
  if (c.model->pResolution == nullptr || !DefaultKeyword(c.file, "Resolution", wanted)) return;
  BYTE index = 0;
  for (const ResolutionEntry* row = c.model->pResolution; OptionIsRow(&row->head); ++row, ++index) {
    if (!VpdKeyEquals(row->head.szKeyword, wanted)) continue;
    // Stores the row's position counted from 0, so the third row gives 2. The meaning of
    // byResolution therefore depends on the order of the model's list.
    c.r.byResolution = index;
    c.r.nResoH = row->sHorizontal;
    c.r.nResoV = row->sVertical;
    c.r.nResoHV = row->sThird;
    c.r.nResoBit = row->sKeywordNumber;
    return;
  }
}

// One default row decides the source type of all five profile references; without a row each keeps
// its own.
void ProfileLocation(BuildContext& c) {
  const OptionHead* row = DefaultRow(c.file, "Prof_Location", c.model->pProfLocation);
  if (row == nullptr) return;
  for (ColorProfileRef* ref : {&c.r.CharRGBSc, &c.r.ImageRGBSc, &c.r.GraphRGBSc, &c.r.SimProfile, &c.r.DestProfile})
    ref->dwSrcType = row->nValue;
}

// 1 for the `on` keyword, 0 for any other.
std::optional<LONG> SwitchKeyword(VpdFile* file, LPCSTR section, LPCSTR on) {
  CHAR keyword[kDefaultKeywordCapacity];
  // A section without a default gives no value instead of 0, so that VX_SET_IF leaves the field
  // alone. Only a keyword that is present but different switches it off.
  if (!DefaultKeyword(file, section, keyword)) return std::nullopt;
  return VpdKeyEquals(keyword, on) ? 1 : 0;
}

// The copy-protect string of a type-3 dialog: a fixed or a registered stamp.
void CopyProtectStamp(BuildContext& c) {
  if (c.model->nCopyProtectDlgType != 3) return;
  // The fixed stamp is looked up first and wins if found; the registered one is tried only after
  // that. If neither has a row, the stamp type and both numbers stay as they were.
  if (const OptionEntry* fixed = DefaultStaticRow(c.file, "CPE_StringTYPE3_op", "CP_FixedStamp_op")) {
    c.r.nStampType = 0;
    c.r.nFixedStamp = BYTE(fixed->head.nValue);
  } else if (const OptionEntry* record = DefaultStaticRow(c.file, "CPE_StringTYPE3_op", "CP_RegistStamp_op")) {
    c.r.nStampType = 1;
    c.r.nRecordStamp = BYTE(record->head.nValue);
  }
}

void BackPattern(BuildContext& c) {
  CHAR keyword[kDefaultKeywordCapacity];
  if (!DefaultKeyword(c.file, "CPE_CP_Pattern", keyword)) return;
  // Compares the keyword with "CPE_CP_Pattern1" to "CPE_CP_Pattern8" and stores the number at its
  // end: "CPE_CP_Pattern3" gives 3. A keyword outside that range leaves the pattern unchanged.
  for (int n = 1; n <= 8; ++n) {
    const std::string name = "CPE_CP_Pattern" + std::to_string(n);
    if (VpdKeyEquals(keyword, name.c_str())) c.r.nBackPattern = BYTE(n);
  }
}

std::optional<LONG> RangeLowByte(VpdFile* file, LPCSTR section) {
  const auto v = ReadDefaultNumber(file, section);
  if (!v) return std::nullopt;
  // Reads the low byte as a signed number from -128 to 127: 251 (0xFB) becomes -5, while 5 stays
  // 5.
  return LONG(static_cast<signed char>(BYTE(*v)));
}

}  // namespace

// Lays the description's defaults over the record. A section that gives no value leaves its field
// untouched, so the record must already hold usable values, such as those of FillBuiltInOemDev.
void ColourAndQuality(BuildContext& c) {
  VpdFile* f = c.file;
  OEMDEV& r = c.r;
  VX_SET_IF(r.nNumberingStartNum, ReadDefaultNumber(f, "NME_StartNumber"));
  VX_SET_IF(r.nColorMatch, DefaultStaticValue(f, "ColorSetting"));
  ObjectColour(f, "Text", r.ColorChar);
  ObjectColour(f, "Img", r.ColorImage);
  // Stored on its own: the graphics values below are read whichever way this switch falls.
  VX_SET_IF(r.nColorGraphics, SwitchKeyword(f, "Graphics", "Graph_MatchImage"));
  ObjectColour(f, "Graph", r.ColorGraphics);
  Resolution(c);
  // In rgbSource and destination, index 0 is text, 1 image and 2 graphics, the order in which
  // StaticColourLookupTables fills them.
  const ColourLookupTables& t = c.colour;
  VX_SET_IF(r.nCommonRGBColor, DefaultRowValue(f, "RGBProf", t.rgbProf));
  VX_SET_IF(r.nCharRGBColor, DefaultRowValue(f, "Text_RGBProf", t.rgbSource[0]));
  // Uses the same section and table as the value above it, so that the number and the profile name
  // come from one row.
  ProfileName(f, "Text_RGBProf", t.rgbSource[0], &r.CharRGBSc);
  VX_SET_IF(r.nImageRGBColor, DefaultRowValue(f, "Img_RGBProf", t.rgbSource[1]));
  ProfileName(f, "Img_RGBProf", t.rgbSource[1], &r.ImageRGBSc);
  VX_SET_IF(r.nGraphicsRGBColor, DefaultRowValue(f, "Graph_RGBProf", t.rgbSource[2]));
  ProfileName(f, "Graph_RGBProf", t.rgbSource[2], &r.GraphRGBSc);
  ProfileLocation(c);
  VX_SET_IF(r.nCharDestColor, DefaultRowValue(f, "Text_Destination", t.destination[0]));
  VX_SET_IF(r.nImageDestColor, DefaultRowValue(f, "Img_Destination", t.destination[1]));
  VX_SET_IF(r.nGraphDestColor, DefaultRowValue(f, "Graph_Destination", t.destination[2]));
  VX_SET_IF(r.nSimProfileMode, DefaultStaticValue(f, "SimulationProf"));
  VX_SET_IF(r.nDestProfileMode, DefaultStaticValue(f, "DestinationProf"));
  VX_SET_IF(r.bMatchPaperColor, SwitchKeyword(f, "MatchPaperColor", "MatchPaperColorON"));
  VX_SET_IF(r.nSimCMYKGray, DefaultStaticValue(f, "Simu_CMYKGray"));
  VX_SET_IF(r.nNumberingDensity, DefaultRowValue(f, "NME_Density", c.model->pNMEDensity));
  VX_SET_IF(r.nSmoothing, DefaultRowValue(f, "Smoothing_op", c.model->pSmoothingOpList));
  VX_SET_IF(r.nThinning, DefaultRowValue(f, "Thinning_op", c.model->pThinningOpList));
  VX_SET_IF(r.nEdgeType, DefaultStaticValue(f, "EdgeType_op"));
  CopyProtectStamp(c);
  BackPattern(c);
  VX_SET_IF(r.nMonoDensity, RangeLowByte(f, "Dnst_Density"));
  VX_SET_IF(r.nMonoBrightness, RangeLowByte(f, "ColAdj_Brightness"));
  VX_SET_IF(r.nMonoContrast, RangeLowByte(f, "ColAdj_Contrast"));
  VX_SET_IF(r.nImgEdge, DefaultValue(f, "Img_Edge"));
  VX_SET_IF(r.nTextEdge, DefaultValue(f, "Text_Edge"));
  VX_SET_IF(r.nGraphEdge, DefaultValue(f, "Graph_Edge"));
  VX_SET_IF(r.bEdgeType, DefaultValue(f, "EdgeType"));
}

}  // namespace vx::defaults
