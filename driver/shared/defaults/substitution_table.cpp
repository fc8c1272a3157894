// The substitution table of the default OEMDEV.
#include "substitution_table.h"

#include <cstring>

namespace vx {
namespace {

// One built-in substitution: the TrueType face, the printer font that replaces it and the index
// stored beside that font's name.
struct Pair {
  LPCSTR truetype;
  LPCSTR printer;
  BYTE index;
};

// The order here is the order in the record: Arial becomes entry 0 and Wingdings entry 4.
const Pair kLatinPairs[] = {{"Arial", "Arial", 5},
                            {"Courier New", "Courier", 11},
                            {"Times New Roman", "Times New Roman", 23},
                            {"Symbol", "Symbol", 20},
                            {"Wingdings", "Wingdings", 26}};

// The faces' names in code page 932.
const Pair kJapanesePairs[] = {
    {"\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", "HGGothic-Bold", 29},
    {"\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e", "HGPGothic-Bold", 30},
    {"\x82\x6c\x82\x72 \x96\xbe\x92\xa9", "HGMincho-Light", 31},
    {"\x82\x6c\x82\x72 \x82\x6f\x96\xbe\x92\xa9", "HGPMincho-Light", 32},
};

// Clearing the whole field first matters beyond termination: SubstituteNameNumber adds up all 32
// bytes, so leftovers after a short name would change its number.
void CopyName(CHAR (&to)[32], LPCSTR from) {
  std::memset(to, 0, sizeof(to));
  for (DWORD i = 0; i + 1 < sizeof(to) && from[i] != 0; ++i) to[i] = from[i];
}

}  // namespace

// The four arrays are parallel, one slot per entry, and are cleared together with the count so
// that no slot keeps part of an old entry.
void ClearSubstitutes(OEMDEV* record) {
  std::memset(record->SubTTFontName, 0, sizeof(record->SubTTFontName));
  std::memset(record->bySubPrnFontIndex, 0, sizeof(record->bySubPrnFontIndex));
  std::memset(record->SubPrnFontName, 0, sizeof(record->SubPrnFontName));
  std::memset(record->SubTTFontNameNumber, 0, sizeof(record->SubTTFontNameNumber));
  record->SubFontEntryNum = 0;
}

bool AppendSubstitute(OEMDEV* record, LPCSTR truetype, LPCSTR printer, BYTE index) {
  const WORD n = record->SubFontEntryNum;
  if (n >= OEMDEV_SUBFONT_ENTRIES) return false;
  CopyName(record->SubTTFontName[n], truetype);
  CopyName(record->SubPrnFontName[n], printer);
  record->bySubPrnFontIndex[n] = index;
  // The number is taken from the stored copy, after the cut to 31 characters, so it agrees with
  // the name in the record. "Arial" gives 65 + 114 + 105 + 97 + 108 = 489.
  record->SubTTFontNameNumber[n] = SubstituteNameNumber(record->SubTTFontName[n]);
  record->SubFontEntryNum = WORD(n + 1);
  return true;
}

// Starting from an empty table makes repeated calls give the same result: five entries, or nine
// with `japanese`. Both fit, so the results of AppendSubstitute are not checked.
void WriteBuiltInSubstitutes(OEMDEV* record, bool japanese) {
  ClearSubstitutes(record);
  for (const Pair& pair : kLatinPairs) AppendSubstitute(record, pair.truetype, pair.printer, pair.index);
  if (!japanese) return;
  for (const Pair& pair : kJapanesePairs) AppendSubstitute(record, pair.truetype, pair.printer, pair.index);
}

}  // namespace vx
