// ColorValueTable: the colour keys and their values.
#include "colour_value_table.h"

#include <string>

#include <vx/vpd_reader.h>

namespace vx {
namespace {

// Holds the colour keys with their values and answers lookups both by key and by row number. Each
// table is written once, in its text-column form, and InColumn turns a key into the form of the
// wanted column before it is compared or handed out. A null key ends every table and stops both
// loops. Sources without a table, kNone and kPosition, yield the value 0 or no row at all.
struct KeyValue {
  LPCSTR key;  // text column; the others replace "Text_"
  LONG value;
};

const KeyValue kColorSetting[] = {{"Color_Auto", 0},  {"Color_Doc", 1}, {"Color_Photo", 2}, {"Color_Presen", 3},
                                  {"Color_DTP", 4},   {"Color_Web", 5}, {"Color_CAD", 6},   {"Color_ICM", 7},
                                  {"Color_Custom", 8}, {"Color_Disable", 9}, {nullptr, 0}};
// Values are not row numbers: row 1 has 1 but row 2 has 128. Moving a row changes the order in
// which ForEachColourKey delivers it, not its value.
const KeyValue kProfile[] = {
    {"Text_DeviceRGB", 0},       {"Text_sRGB", 1},          {"Text_AdobeRGB1998", 128}, {"Text_AppleRGB", 129},
    {"Text_CIERGB", 130},        {"Text_ColorMatchRGB", 131}, {"Text_NTSC1953", 132},   {"Text_PAL", 133},
    {"Text_SMPTE_C", 134},       {"Text_sRGB_MS", 135},     {"Text_WideGamutRGB", 136}, {"Text_SMPTE_240M", 137},
    {"Text_EFIRGB", 138},        {"Text_sRGB_Standard", 139}, {"Text_ProPhotoRGB", 140}, {"Text_BlueAdjust", 141},
    {nullptr, 0}};
const KeyValue kColorMatch[] = {{"Text_Vivid", 0}, {"Text_Photographic", 1}, {"Text_Proof", 2}, {"Text_Match", 3},
                                {nullptr, 0}};
const KeyValue kGray[] = {{"Text_4Color", 0}, {"Text_BandG", 1}, {"Text_BlackOnly", 2}, {nullptr, 0}};
const KeyValue kHalftone[] = {{"Text_UltraDetail", 0}, {"Text_Detail", 1}, {"Text_Smooth", 2}, {nullptr, 0}};

const KeyValue* Rows(ColourSource source) {
  switch (source) {
    case ColourSource::kColorSetting: return kColorSetting;
    case ColourSource::kProfile: return kProfile;
    case ColourSource::kColorMatch: return kColorMatch;
    case ColourSource::kGray: return kGray;
    case ColourSource::kHalftone: return kHalftone;
    default: return nullptr;
  }
}

// For the image column "Text_sRGB" loses its first five characters and becomes "Img_sRGB". A key
// without the prefix, such as "Color_Auto", is returned unchanged for every column.
std::string InColumn(LPCSTR key, ColourColumn column) {
  std::string text = key;
  if (text.rfind("Text_", 0) != 0 || column == kTextColumn) return text;
  return (column == kImageColumn ? "Img_" : "Graph_") + text.substr(5);
}

}  // namespace

// The rows are counted through rather than indexed, so a row number past the end meets the null
// key and returns false, with `key` and `value` left as they were.
bool ColourKeyAt(ColourSource source, ColourColumn column, DWORD row, CHAR (&key)[32], LONG* value) {
  const KeyValue* rows = Rows(source);
  for (DWORD i = 0; rows != nullptr && rows[i].key != nullptr; ++i) {
    if (i != row) continue;
    const std::string text = InColumn(rows[i].key, column);
    DWORD n = 0;
    // One byte is kept for the terminator, so a key longer than 31 characters would be cut.
    for (; n + 1 < sizeof(key) && n < text.size(); ++n) key[n] = text[n];
    key[n] = 0;
    *value = rows[i].value;
    return true;
  }
  return false;
}

LONG ColourKeyValue(ColourSource source, ColourColumn column, LPCSTR key) {
  // These two keys exist only for graphics and have no table row, so they are tested first.
  // ColourKeyAt, and with it ForEachColourKey, does not deliver them.
  if (source == ColourSource::kHalftone && column == kGraphicsColumn) {
    if (VpdKeyEquals(key, "Graph_HalftoneText")) return 3;
    if (VpdKeyEquals(key, "Graph_HalftoneImage")) return 4;
  }
  const KeyValue* rows = Rows(source);
  for (; rows != nullptr && rows->key != nullptr; ++rows) {
    // The key must belong to the column asked for: "Img_sRGB" looked up in the text column matches
    // nothing and gives 0.
    if (VpdKeyEquals(InColumn(rows->key, column).c_str(), key)) return rows->value;
  }
  return 0;
}

}  // namespace vx
