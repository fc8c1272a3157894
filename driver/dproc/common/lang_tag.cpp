// The language tag of the model.
#include <cstdio>

#include <dproc/common_helpers.h>

namespace vx::dproc {
namespace {

// Maps a language id to an upper-case wide tag through a table of exact ids, with the id's
// hexadecimal digits as the fallback. The result lives in one static buffer shared by all calls.
struct LangTag {
  LONG id;
  LPCSTR tag;
};

const LangTag kLangTags[] = {
    {0x0009, "EN"}, {0x0409, "EN-US"}, {0x0809, "EN-GB"}, {0x000C, "FR"}, {0x0007, "DE"}, {0x0010, "IT"},
    {0x000A, "ES"}, {0x0011, "JA"},    {0x0804, "ZH-CN"}, {0x0404, "ZH-TW"}, {0x0012, "KO"}, {0x0005, "CS"},
    {0x000D, "HE"}, {0x000E, "HU"},    {0x0015, "PL"},    {0x0016, "PT"}, {0x0019, "RU"}, {0x001B, "SK"},
    {0x0001, "AR"}, {0x0006, "DA"},    {0x001D, "SV"},    {0x000B, "FI"}, {0x0014, "NO"}, {0x0013, "NL"},
    {0x0018, "RO"}, {0x001F, "TR"},    {0x0008, "EL"},    {0x0027, "LT"}, {0x0025, "ET"}, {0x0026, "LV"},
    {0x0024, "SL"}, {0x0022, "UK"},    {0x001A, "HR"},    {0x003E, "MS"}, {0x0021, "ID"}, {0x001E, "TH"},
    {0x002A, "VI"}, {0x0020, "UR"},    {0x0039, "HI"},    {0x0050, "MN"}, {0x0036, "AF"}, {0x0003, "CA"},
    {0x0029, "FA"}, {0x0023, "BE"},    {0x0002, "BG"},    {0x003A, "MT"},
};
static_assert(sizeof(kLangTags) / sizeof(kLangTags[0]) == 46);

}  // namespace

// The next call overwrites the returned text, so a caller that keeps it must copy it first.
LPCWSTR GetLangTagString(LONG language_id) {
  static WCHAR tag[64];
  char text[64] = {};
  for (const LangTag& row : kLangTags) {
    if (row.id == language_id) std::snprintf(text, sizeof(text), "%s", row.tag);
  }
  // Sublanguages are not reduced to their primary language: 0x0407 misses the 0x0007 row and gives
  // "0407".
  if (text[0] == 0) std::snprintf(text, sizeof(text), "%04x", unsigned(language_id));
  int i = 0;
  // Upper-cases the hexadecimal letters too, so 0x0C0A ends as "0C0A".
  for (; i < 63 && text[i] != 0; ++i) tag[i] = WCHAR(text[i] >= 'a' && text[i] <= 'z' ? text[i] - 32 : text[i]);
  tag[i] = 0;
  return tag;
}

}  // namespace vx::dproc
