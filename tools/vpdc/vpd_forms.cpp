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
    {"templates", 8, Walk::kTemplates, 40, 0, {}},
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
    {"BeginPage", "templates", 0},
    {"PJL_StartCommand", "templates", 0},
    {"PJL_EndCommand", "templates", 0},
    {"PJL_Encryption", "records", RecordParam(32, 32)},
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
