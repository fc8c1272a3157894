// The "BeginPage" option tables of the PDEV and the built-in enumeration
// names their values may use for MediaSource and MediaSize.
#include <cstring>
#include <iterator>

#include "page/page_operators.h"
#include "xl/xl_encoder.h"

namespace {

// The value is the single byte that WriteXLBeginPage sends. FindEnum widens it to LONG, so even
// 255 stays distinct from the -1 that means no match.
struct EnumRow {
  const char* name;
  BYTE value;
};

constexpr EnumRow kMediaSources[] = {
    {"eAutoSelect", 1},    {"eManualFeed", 2},     {"eMultiPurposeTray", 3}, {"eUpperCassette", 4},
    {"eLowerCassette", 5}, {"eEnvelopeTray", 6},   {"eThirdCassette", 7},    {"eTray5", 255},
};

constexpr EnumRow kMediaSizes[] = {
    {"eLetterPaper", 0},      {"eLegalPaper", 1},        {"eA4Paper", 2},         {"eExecPaper", 3},
    {"eLedgerPaper", 4},      {"eA3Paper", 5},           {"eCOM10Envelope", 6},   {"eMonarchEnvelope", 7},
    {"eC5Envelope", 8},       {"eDLEnvelope", 9},        {"eJB4Paper", 10},       {"eJB5Paper", 11},
    {"eB5Envelope", 12},      {"eJPostcard", 14},        {"eJDoublePostcard", 15}, {"eA5Paper", 16},
    {"eA6Paper", 17},         {"eJB6Paper", 18},         {"JIS16K", 20},          {"JISExec", 21},
    {"e4x6inchPaper", 42},    {"e11x14inchPaper", 70},   {"eDK8Paper", 140},      {"eYoukei4Paper", 151},
    {"eA3WidePaper", 185},    {"eSPFolio", 195},         {"eEnvelopeChou3", 196}, {"eEnvelopeChou4", 197},
    {"eKAI_32", 198},         {"eKAI_16", 199},          {"eKAI_8", 200},         {"eC6Envelope", 202},
    {"eISOB5Paper", 226},     {"eStatementPaper", 232},  {"eFolioPaper", 233},    {"eFoolscapPaper", 234},
    {"eQuartoPaper", 235},    {"eUSGovtLetterPaper", 239}, {"e12x18inchPaper", 246},
};
// Pins the row count: adding or removing a size has to change this number as well.
static_assert(std::size(kMediaSizes) == 39);

// Taking the array by reference keeps its length N, so the tables need no end row. The comparison
// is exact and case-sensitive.
template <size_t N>
LONG FindEnum(const EnumRow (&rows)[N], const char* name) {
  for (const EnumRow& row : rows) {
    if (std::strcmp(row.name, name) == 0) return row.value;
  }
  return -1;
}

}  // namespace

// The list ends at an item with an empty name. Null covers a missing PDEV, missing items and an
// unknown table alike; WriteXLBeginPage relies on that for BP_DoubleSides, where null means that
// no sides mode is written.
const BeginPageItem* FindBeginPageTable(const char* name, const PDEV* pdev) {
  if (pdev == nullptr || pdev->pBeginPageItems == nullptr) return nullptr;
  for (const PjlTemplateItem* table = pdev->pBeginPageItems; table->szName[0] != '\0'; ++table) {
    if (std::strcmp(table->szName, name) == 0) return table->pVariants;
  }
  return nullptr;
}

// Accepts null items, so the result of FindBeginPageTable can be passed on unchecked. Like the
// tables, the variants end at an empty name.
LONG FindBeginPageItem(const BeginPageItem* items, const char* name) {
  if (items == nullptr) return -1;
  for (LONG i = 0; items[i].szName[0] != '\0'; ++i) {
    if (std::strcmp(items[i].szName, name) == 0) return i;
  }
  return -1;
}

// The text is a number when its leading run of digits is as long as the whole text: "42" gives 2
// and 2, "eA4Paper" gives 0 and 8. An empty text also counts as a number, since both lengths are
// 0.
BeginPageValueKind ClassifyBeginPageValue(const char* value) {
  if (std::strspn(value, "0123456789") == std::strlen(value)) return BeginPageValueKind::kNumber;
  return IsVduString(value) ? BeginPageValueKind::kVendorUnique : BeginPageValueKind::kName;
}

// For a name not listed, MediaSourceValue turns the -1 into source 1.
LONG FindMediaSourceEnum(const char* name) { return FindEnum(kMediaSources, name); }

// "eA5Paper" gives 16. On -1 WriteMediaSize sends the paper's dimensions as CustomMediaSize
// instead.
LONG FindMediaSizeEnum(const char* name) { return FindEnum(kMediaSizes, name); }
