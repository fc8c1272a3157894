// The in-memory form of a data file: what the source text says and what the
// binary file holds, one to one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vpd_forms.h"

namespace vpdc {

enum class Variant { kContainer, kCommand };

struct Record {
  std::string key;
  std::string value;
};

struct FieldValue {
  std::string text;      // kTextRef, kInlineText: 8-bit bytes
  std::u16string wide;   // kWideRef
  int64_t number = 0;    // kInt32, kInt16Low
  std::vector<int32_t> numbers;  // kInt32List: without its trailing zeros
  std::vector<Record> pairs;     // kPairList: key and value of each pair
};

struct TemplateVariant {
  std::string name;
  std::string text;  // the template text, 8-bit bytes
};

struct Item {
  std::string key;                          // 8-bit bytes
  std::map<std::string, FieldValue> fields;  // only the fields the item has
  std::vector<TemplateVariant> variants;     // templates form only
};

struct RangeValues {
  int32_t min = 0;
  int32_t max = 0;
  int32_t def = 0;
};

// The validation rules of an edit field, after the section's range block
// (whose third 12-byte part holds the class and the two lengths).
struct EditFilter {
  int32_t kind = 0;  // 106 allow list, 107 deny list, other: no filter
  std::string data;  // the bytes as in the file; the fourth filter holds 16-bit codes
};

struct EditFieldValues {
  int32_t field_class = 0;
  int32_t min_length = 0;
  int32_t max_length = 0;
  std::vector<EditFilter> filters;  // letters, digits, other 8-bit, double-byte
  std::optional<std::vector<int32_t>> mode;   // mode, caption, text, range format, inch range format
  std::optional<std::vector<int32_t>> check;  // check, caption, text, format
};

struct Section {
  std::string name;
  const FormDef* form = nullptr;
  uint32_t param = 0;                 // records: RecordParam(key, value)
  std::optional<RangeValues> range;   // container only
  std::optional<EditFieldValues> edit;  // container only, with a range block
  std::optional<std::string> default_key;  // when not the first item
  std::vector<Item> items;
  std::vector<Record> records;
};

struct VpdSource {
  Variant variant = Variant::kContainer;
  std::vector<Section> sections;
};

// Text form -> model. On error returns false with "line N: message" in `error`.
bool ParseSource(const std::string& text, VpdSource* out, std::string* error);
// Model -> canonical text.
std::string PrintSource(const VpdSource& source);
// Model -> binary file. On error (a text too long for its field ...) false.
bool WriteBinary(const VpdSource& source, std::vector<uint8_t>* out, std::string* error);
// Binary file -> model. Damage found on the way goes to `notes`; never fails.
VpdSource ReadBinary(const std::vector<uint8_t>& bytes, std::optional<Variant> variant,
                     std::vector<std::string>* notes);

}  // namespace vpdc
