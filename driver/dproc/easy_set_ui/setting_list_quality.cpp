// The Quality tab of the setting list: the quality switches, the colour
// setting with its ICM or per-object rows, resolution, pattern, compression
// and the font rows with the substitution table.
#include <plat/text.h>
#include <vx/page_context.h>

#include <dproc/setting_list.h>

#include "setting_list_macros.h"

namespace vx::dproc::setting_list {
namespace {

// Fills the list view with the quality rows in four steps: the head table, the per-object colour
// rows, the tail table and the font substitution pairs. The tables say what a row shows and when,
// and AppendRows runs their callbacks against the one FillContext, which is only read here. Each
// append lands after the last item, so the order of the calls is the order on screen. Colour
// setting 7 brings out the two ICM rows of the head table, while 8 brings a sequence of object
// rows picked by the model's setting type.
constexpr BYTE kColorIcm = 7;
constexpr BYTE kColorCustom = 8;
// Caps the substitution pairs read from the record, whatever count the record carries.
constexpr int kSubstitutionRows = 27;

// Methods 1 and 2 share the host label. Any other value outside 3 and 4 writes nothing, so the
// cell stays empty only because AppendRows clears the buffer first.
void IcmMethod(BYTE method, LPWSTR out) {
  if (method == 1 || method == 2) Label("ES_ICM_Host", out);
  else if (method == 3) Label("ES_ICM_Printer", out);
  else if (method == 4) Label("ES_ICM_PrinterCalib", out);
}

void IcmIntent(BYTE intent, LPWSTR out) {
  constexpr LPCSTR kIntents[] = {"ES_ICM_Graphics", "ES_ICM_Pictures", "ES_ICM_Proof", "ES_ICM_Match"};
  // Intents count from 1 and the table from 0: intent 3 reads kIntents[2], "ES_ICM_Proof". The
  // range test keeps 0 and values above 4 from indexing outside the four entries.
  if (intent >= 1 && intent <= 4) Label(kIntents[intent - 1], out);
}

// Table order is screen order. Contrast has a narrower test than Brightness, as it also needs
// IsSheetStateHost to hold for the page. The ICM rows stay last so that they sit under
// ES_ColorSetting.
const RowSpec kHeadRows[] = {
    {"ES_Smoothing", SL_SWITCH(nSmoothing), 0, SL_MARK(s.bSmoothing), nullptr, nullptr},
    {"ES_Smoothing_op", SL_WHEN(c.model->nSmoothing != 0 && c.model->nSmoothingOp != 0), 0, nullptr,
     SL_VALUE(ChoiceName(c.model, "Smoothing_op", s.nSmoothing, out)), nullptr},
    {"ES_Dnst_TonerSave", SL_SWITCH(nDnstTonerSave), 0, SL_MARK(s.bTonerSave), nullptr, nullptr},
    {"ES_Dnst_DraftPrint", SL_SWITCH(nDnstDraftPrint), 0, SL_MARK(s.bDraftPrint), nullptr, nullptr},
    {"ES_ColorAdjustment", SL_SWITCH(nDlgColorAdjust), 0, nullptr, nullptr, nullptr},
    {"ES_ColAdj_Brightness", SL_SWITCH(nDlgColorAdjust), 1, nullptr, SL_VALUE(Decimal(s.nMonoBrightness, out)),
     nullptr},
    {"ES_ColAdj_Contrast", SL_WHEN(c.model->nDlgColorAdjust != 0 && IsSheetStateHost(c.page)), 1, nullptr,
     SL_VALUE(Decimal(s.nMonoContrast, out)), nullptr},
    {"ES_ColorSetting", nullptr, 0, nullptr, SL_VALUE(TableName("ColorSetting", s.nColorMatch, out)), nullptr},
    {"ES_ICM_Method", SL_WHEN(s.nColorMatch == kColorIcm), 1, nullptr, SL_VALUE(IcmMethod(s.ColorICM.nMethod, out)),
     nullptr},
    {"ES_ICM_Intent", SL_WHEN(s.nColorMatch == kColorIcm), 1, nullptr, SL_VALUE(IcmIntent(s.ColorICM.nIntent, out)),
     nullptr},
};

// ES_FontSubstitute has an inverted mark: it is ticked when nTTFont is 0. ES_FontSubTable must
// stay the last row, because AppendSubstitutions puts the font pairs directly beneath it, one
// indent deeper.
const RowSpec kTailRows[] = {
    {"ES_Resolution", nullptr, 0, nullptr, SL_VALUE(ChoiceName(c.model, "Resolution", s.byResolution, out)), nullptr},
    {"ES_Pattern", SL_SWITCH(nPatternQuality), 0, nullptr, SL_VALUE(TableName("Pattern", s.nColorPattern, out)),
     nullptr},
    {"ES_ImageCompression", SL_SWITCH(nImageCompression), 0, nullptr,
     SL_VALUE(TableName("ImageCompression", s.nCompressMode, out)), nullptr},
    {"ES_FontSetting", nullptr, 0, nullptr, nullptr, nullptr},
    {"ES_FontDownload", nullptr, 1, nullptr, SL_VALUE(TableName("FontDownload", s.nFontDownLoad, out)), nullptr},
    {"ES_FontSubstitute", nullptr, 1, SL_MARK(s.nTTFont == 0), nullptr, nullptr},
    {"ES_FontSubTable", nullptr, 1, nullptr, nullptr, nullptr},
};

// ---- Object rows of the custom colour setting ----------------------------------------
void GraphicsMatch(const OEMDEV& s, LPWSTR out) {
  // Values other than 0 and 1 leave the cell empty.
  if (s.nColorGraphics == 0) Label("ES_Graph_MatchText", out);
  else if (s.nColorGraphics == 1) Label("ES_Graph_MatchImage", out);
}

// A downloaded destination profile: "download (profile) location", or
// "download location" without a profile name.
void GraphDestination(const FillContext& c, LPWSTR out) {
  // Values below 128 are looked up by name in the display table; from 128 on, the text is built
  // from the profile reference. So 127 is a table lookup and 128 is not.
  if (c.s.nGraphDestColor < 128) {
    TableName("Graph_Destination", c.s.nGraphDestColor, out);
    return;
  }
  const ColorProfileRef& profile = c.s.GraphDestSc;
  // The name buffers hold 41 units and the terminator WideText adds, so a field filled to its end
  // still fits.
  WCHAR download[42] = {}, name[42] = {}, location[kSettingListTextUnits] = {};
  WideText(profile.szDownloadName, 41, download);
  WideText(profile.szProfileName, 41, name);
  // The location stays empty when the model has no such list or no row with this value.
  ChoiceName(c.model, "Prof_Location", profile.dwSrcType, location);
  if (name[0] != 0)
    _snwprintf(out, kSettingListTextUnits, u"%s (%s) %s", download, name, location);
  else
    _snwprintf(out, kSettingListTextUnits, u"%s %s", download, location);
}

// These are indexes into kObjectRows, so both must keep the same order: a row inserted in one
// alone shifts every later label. kGraphicsMatch and kGraphics share a label, the first with a
// value beside it, the second as a heading for the rows beneath.
enum ObjectRow : int {
  kCommonProf, kImage, kImgProf, kImgMatch, kImgGray, kImgHalftone, kImgEdge,
  kText, kTextProf, kTextMatch, kTextGray, kTextHalftone, kTextEdge,
  kGraphicsMatch, kGraphics, kGraphProf, kGraphMatch, kGraphGray, kGraphDest, kGraphHalftone, kGraphEdge,
};

// No row here has a shown test; the sequence for the colour-setting type alone decides which rows
// appear.
const RowSpec kObjectRows[] = {
    {"ES_RGBProf", nullptr, 1, nullptr, SL_VALUE(TableName("RGBProf", s.nCommonRGBColor, out)), nullptr},
    {"ES_Image", nullptr, 1, nullptr, nullptr, nullptr},
    {"ES_Img_RGBProf", nullptr, 2, nullptr, SL_VALUE(TableName("Img_RGBProf", s.nImageRGBColor, out)), nullptr},
    {"ES_Img_RGBColorMatch", nullptr, 2, nullptr,
     SL_VALUE(TableName("Img_RGBColorMatch", s.ColorImage.nColorChg, out)), nullptr},
    {"ES_Img_RGBGray", nullptr, 2, nullptr, SL_VALUE(TableName("Img_RGBGray", s.ColorImage.nMkBlack, out)), nullptr},
    {"ES_Img_Halftone", nullptr, 2, nullptr, SL_VALUE(TableName("Img_Halftone", s.ColorImage.nScreen, out)), nullptr},
    {"ES_Img_Edge", nullptr, 2, SL_MARK(s.nImgEdge), nullptr, nullptr},
    {"ES_Text", nullptr, 1, nullptr, nullptr, nullptr},
    {"ES_Text_RGBProf", nullptr, 2, nullptr, SL_VALUE(TableName("Text_RGBProf", s.nCharRGBColor, out)), nullptr},
    {"ES_Text_RGBColorMatch", nullptr, 2, nullptr,
     SL_VALUE(TableName("Text_RGBColorMatch", s.ColorChar.nColorChg, out)), nullptr},
    {"ES_Text_RGBGray", nullptr, 2, nullptr, SL_VALUE(TableName("Text_RGBGray", s.ColorChar.nMkBlack, out)), nullptr},
    {"ES_Text_Halftone", nullptr, 2, nullptr, SL_VALUE(TableName("Text_Halftone", s.ColorChar.nScreen, out)),
     nullptr},
    {"ES_Text_Edge", nullptr, 2, SL_MARK(s.nTextEdge), nullptr, nullptr},
    {"ES_Graphics", nullptr, 1, nullptr, SL_VALUE(GraphicsMatch(s, out)), nullptr},
    {"ES_Graphics", nullptr, 1, nullptr, nullptr, nullptr},
    {"ES_Graph_RGBProf", nullptr, 2, nullptr, SL_VALUE(TableName("Graph_RGBProf", s.nGraphicsRGBColor, out)), nullptr},
    {"ES_Graph_RGBColorMatch", nullptr, 2, nullptr,
     SL_VALUE(TableName("Graph_RGBColorMatch", s.ColorGraphics.nColorChg, out)), nullptr},
    {"ES_Graph_RGBGray", nullptr, 2, nullptr, SL_VALUE(TableName("Graph_RGBGray", s.ColorGraphics.nMkBlack, out)),
     nullptr},
    {"ES_Graph_Destination", nullptr, 2, nullptr, SL_VALUE(GraphDestination(c, out)), nullptr},
    {"ES_Graph_Halftone", nullptr, 2, nullptr, SL_VALUE(TableName("Graph_Halftone", s.ColorGraphics.nScreen, out)),
     nullptr},
    // The graphics edge row carries the text edge's label key.
    {"ES_Text_Edge", nullptr, 2, SL_MARK(s.nGraphEdge), nullptr, nullptr},
};

// The rows of each colour-setting type, in order; -1 ends a sequence.
constexpr int kType1[] = {kImage,     kImgProf,  kImgMatch, kImgGray,      kImgHalftone, kText,
                          kTextProf,  kTextMatch, kTextGray, kTextHalftone, kGraphicsMatch, -1};
// The common profile replaces the profile rows of each object. The gray row is left out for images
// but kept for text.
constexpr int kType2[] = {kCommonProf, kImage,    kImgMatch,     kImgHalftone,   kText,
                          kTextMatch,  kTextGray, kTextHalftone, kGraphicsMatch, -1};
// The only sequence with the edge rows and the graphics destination. Graphics get a heading with
// rows of their own instead of the single match row.
constexpr int kType4[] = {kImage,    kImgProf,   kImgMatch,  kImgGray,    kImgHalftone, kImgEdge,
                          kText,     kTextProf,  kTextMatch, kTextGray,   kTextHalftone, kTextEdge,
                          kGraphics, kGraphProf, kGraphMatch, kGraphGray, kGraphDest,   kGraphHalftone,
                          kGraphEdge, -1};
// The rows of type 1 with the common profile in front.
constexpr int kType5[] = {kCommonProf, kImage,    kImgProf,  kImgMatch,     kImgGray,      kImgHalftone,
                          kText,       kTextProf, kTextMatch, kTextGray,    kTextHalftone, kGraphicsMatch, -1};
// Only halftones, each under its object's heading.
constexpr int kType6[] = {kImage, kImgHalftone, kText, kTextHalftone, kGraphics, kGraphHalftone, -1};

// Types 1 and 3 share a sequence. An unknown type gives null, which AppendObjectRows takes as no
// rows.
const int* ObjectSequence(LONG type) {
  switch (type) {
    case 1: case 3: return kType1;
    case 2: return kType2;
    case 4: return kType4;
    case 5: return kType5;
    case 6: return kType6;
    default: return nullptr;
  }
}

void AppendObjectRows(const FillContext& c) {
  if (c.s.nColorMatch != kColorCustom) return;
  const int* sequence = ObjectSequence(c.model->nDlgColorSettingType);
  // Each index is passed on as a table of one row, so marks and values go through the same engine
  // as the full tables. The sign is tested before the entry is used as an index, so a sequence
  // without its closing -1 would run on past its end.
  for (; sequence != nullptr && *sequence >= 0; ++sequence) AppendRows(c, &kObjectRows[*sequence], 1);
}

void AppendSubstitutions(const FillContext& c) {
  // A stored count of 5 gives 5 rows and 30 gives 27; with 0 the loop does not run.
  const int count = c.s.SubFontEntryNum < kSubstitutionRows ? int(c.s.SubFontEntryNum) : kSubstitutionRows;
  for (int i = 0; i < count; ++i) {
    WCHAR truetype[kSettingListTextUnits], printer[kSettingListTextUnits];
    // The buffers start uninitialised, which works because AnsiText terminates its output even for
    // an empty name. The limit of 32 bytes stops the read when a name fills its field without a
    // terminator.
    AnsiText(c.s.SubTTFontName[i], 32, truetype);
    AnsiText(c.s.SubPrnFontName[i], 32, printer);
    AppendTextRow(c.list, truetype, 2, kNoMark, printer, nullptr);
  }
}

}  // namespace

// The object rows have to come between the two tables: with colour setting 8 the ICM rows are
// hidden, so ES_ColorSetting is the last head row and the object rows land right under it.
void FillQuality(const FillContext& context) {
  AppendRows(context, kHeadRows);
  AppendObjectRows(context);
  AppendRows(context, kTailRows);
  AppendSubstitutions(context);
}

}  // namespace vx::dproc::setting_list
