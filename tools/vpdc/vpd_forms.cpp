// The table of item forms. Offsets are those of the driver's reader; fields
// the driver does not read are left out and written as zero.
#include "vpd_forms.h"

#include <cctype>

namespace vpdc {

namespace {

const std::vector<FormDef> kForms = {
    {"strings", 1, Walk::kChain, 16, 12,
     {{"value", 4, FieldKind::kTextRef}, {"display", 8, FieldKind::kWideRef}}},
    {"options", 2, Walk::kIndex, 148, 0,
     {{"display", 8, FieldKind::kWideRef},
      {"value", 12, FieldKind::kInt32},
      {"text", 16, FieldKind::kInlineText, 128}}},
    {"records", 3, Walk::kRecords, 0, 0, {}},
    {"outpaper", 4, Walk::kIndex, 320, 0,
     {{"display", 8, FieldKind::kWideRef},
      {"value", 16, FieldKind::kInt32},
      {"display2", 308, FieldKind::kWideRef},
      {"number1", 312, FieldKind::kInt32},
      {"number2", 316, FieldKind::kInt32}}},
    {"intray", 5, Walk::kIndex, 156, 0,
     {{"display", 8, FieldKind::kWideRef},
      {"value", 12, FieldKind::kInt32},
      {"flag", 24, FieldKind::kInt32},
      {"text", 28, FieldKind::kInlineText, 128}}},
    {"resolution", 6, Walk::kIndex, 32, 0,
     {{"display", 8, FieldKind::kWideRef},
      {"horizontal", 20, FieldKind::kInt16Low},
      {"vertical", 24, FieldKind::kInt16Low},
      {"third", 28, FieldKind::kInt16Low}}},
    {"empty", 7, Walk::kNone, 0, 0, {}},
    // "PaperSize": numbers other than the value are written only when set.
    {"paper", 8, Walk::kIndex, 620, 0,
     {{"display", 8, FieldKind::kWideRef},
      {"value", 16, FieldKind::kInt32},
      {"width", 24, FieldKind::kInt32, 4, true},
      {"length", 28, FieldKind::kInt32, 4, true},
      {"widthmax", 32, FieldKind::kInt32, 4, true},
      {"lengthmax", 36, FieldKind::kInt32, 4, true},
      {"block1flag", 40, FieldKind::kInt32, 4, true},
      {"block1", 44, FieldKind::kInt32List, 72},
      {"pairflag", 124, FieldKind::kInt32, 4, true},
      {"pair", 128, FieldKind::kInt32List, 8},
      {"margins", 136, FieldKind::kInt32List, 16},
      {"block2", 152, FieldKind::kInt32List, 120},
      {"block3", 272, FieldKind::kInt32List, 16},
      {"marginflag", 288, FieldKind::kInt32, 4, true},
      {"block2flag", 292, FieldKind::kInt32, 4, true},
      {"block3flag", 296, FieldKind::kInt32, 4, true},
      {"display2", 308, FieldKind::kWideRef},
      {"text", 312, FieldKind::kInlineText, 128},
      {"numbers", 440, FieldKind::kInt32List, 8},
      {"halfkey", 448, FieldKind::kInlineText, 32},
      {"halfnumber", 480, FieldKind::kInt32, 4, true},
      {"halfwidth", 484, FieldKind::kInt32, 4, true},
      {"halflength", 488, FieldKind::kInt32, 4, true},
      {"halftext", 492, FieldKind::kInlineText, 128}}},
    {"collate", 9, Walk::kIndex, 156, 0,
     {{"value", 12, FieldKind::kInt32},
      {"flag", 24, FieldKind::kInt32},
      {"text1", 28, FieldKind::kInlineText, 64},
      {"text2", 92, FieldKind::kInlineText, 64}}},
    {"tabpaper", 10, Walk::kIndex, 28, 0,
     {{"display", 8, FieldKind::kWideRef},
      {"value", 12, FieldKind::kInt32},
      {"number1", 16, FieldKind::kInt32},
      {"number2", 20, FieldKind::kInt32},
      {"number3", 24, FieldKind::kInt32}}},
    // "MachineInfo": the machine name inline, then its attribute pairs.
    {"machines", 11, Walk::kIndex, 24, 0, {{"pairs", 16, FieldKind::kPairList, 32}}, 0, 16},
    // "Country": the number first; the key (not read by the driver) after it.
    {"number", 12, Walk::kIndex, 8, 0, {{"number", 0, FieldKind::kInt32}}, 4, 0},
    {"templates", 13, Walk::kTemplates, 40, 0, {}},
    // "Watermark": a default watermark; `flags` holds the background (byte 76),
    // first page only (77) and multiple stamps (78) switches.
    {"watermark", 20, Walk::kIndex, 80, 0,
     {{"title", 20, FieldKind::kWideRef},
      {"text", 32, FieldKind::kWideRef},
      {"font", 44, FieldKind::kWideRef},
      {"style", 48, FieldKind::kInt16Low},
      {"size", 52, FieldKind::kInt16Low},
      {"color", 56, FieldKind::kInt32},
      {"angle", 60, FieldKind::kInt16Low},
      {"x", 64, FieldKind::kInt32},
      {"y", 68, FieldKind::kInt32},
      {"frame", 72, FieldKind::kInt16Low},
      {"flags", 76, FieldKind::kInt32}}},
    // "XLFontSubList": a TrueType face (the key, inline) and its printer font.
    {"fontsubst", 21, Walk::kIndex, 64, 0, {{"printer", 32, FieldKind::kInlineText, 32}}, 0, 32},
    // "ColorSettingCommand": a colour mode name inline, then its pairs of a
    // job header item and the variant that item writes in that mode.
    {"colorcommand", 22, Walk::kIndex, 40, 0, {{"pairs", 32, FieldKind::kPairList, 64}}, 0, 32},
    // "SeparatorPage": the six texts of the separator sheets (start banner,
    // end banner, user, host, access number and sheet labels) as records of a
    // block behind an 8-byte head, each with its key at 4.
    {"separator", 23, Walk::kIndex, 20, 0,
     {{"label", 8, FieldKind::kWideRef}, {"face", 12, FieldKind::kTextRef}, {"points", 16, FieldKind::kInt32}},
     4, 0, 8, 6},
};

struct NamedSection {
  const char* section;
  const char* form;
  uint32_t record_param;
};

// Sections whose form the driver knows by name, for files without form codes.
const NamedSection kKnownSections[] = {
    {"Version", "strings", 0},
    {"FeatureSetting", "records", RecordParam(32, 32)},
    {"DevInfo", "records", RecordParam(32, 32)},
    {"PaperSizeFigure", "records", RecordParam(32, 32)},
    {"UI_Encryption", "records", RecordParam(32, 32)},
    {"ConsumSetting", "records", RecordParam(32, 256)},
    {"DLManagerSetting", "records", RecordParam(32, 256)},
    {"RegistryKeySetting", "records", RecordParam(32, 256)},
    {"OutPaperSize", "outpaper", 0},
    {"InTray", "intray", 0},
    {"Resolution", "resolution", 0},
    {"PaperSize", "paper", 0},
    {"MediaType", "intray", 0},
    {"ALL_InTray", "intray", 0},
    {"Collate", "collate", 0},
    {"TabPaperPaperSize", "tabpaper", 0},
    {"MachineInfo", "machines", 0},
    {"Country", "number", 0},
    {"BeginPage", "templates", 0},
    {"PJL_StartCommand", "templates", 0},
    {"PJL_EndCommand", "templates", 0},
    {"PJL_Encryption", "records", RecordParam(32, 32)},
    {"ColorSettingCommand", "colorcommand", 0},
    {"SeparatorPage", "separator", 0},
};

bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return i == a.size() && b[i] == 0;
}

}  // namespace

const std::vector<FormDef>& AllForms() { return kForms; }

const FieldDef* PairField(const FormDef& form) {
  for (const FieldDef& f : form.fields) {
    if (f.kind == FieldKind::kPairList) return &f;
  }
  return nullptr;
}

const FormDef* FindForm(const std::string& name) {
  for (const FormDef& f : kForms) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const FormDef* FindForm(uint32_t code) {
  for (const FormDef& f : kForms) {
    if (f.code == code) return &f;
  }
  return nullptr;
}

const FormDef* FormForSectionName(const std::string& section, uint32_t* record_param) {
  for (const NamedSection& s : kKnownSections) {
    if (SameName(section, s.section)) {
      *record_param = s.record_param;
      return FindForm(s.form);
    }
  }
  return nullptr;
}

}  // namespace vpdc
