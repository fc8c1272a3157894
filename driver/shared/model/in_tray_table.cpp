// The built-in input tray table and the binding-edge table. The tray table
// gives each tray its code and, per tray choice list, the keyword that names
// the tray there; "ALL_InTray" may change the codes and display texts.
#include <cstring>

#include <vx/model_lists.h>
#include <vx/vpd_reader.h>

// Keeps one changeable copy of a constant tray table for the whole process and searches it by list
// and keyword. The copy is filled on first request and handed out by pointer, so a change made
// through that pointer shows in later lookups until a reset restores the built-in rows. A lookup
// first turns the list name into a column, then finds the keyword in that column. The names here
// must therefore stand in the same order as the columns of each built-in row.
const LPCSTR kTrayChoiceListNames[kTrayChoiceLists] = {
    "FCoverTray", "BCoverTray", "SeparatePageTray", "OHPIntTray", "PIFrontCover", "PIBackCover",
    "PerPageListPaperSrc"};

namespace {

struct BuiltInTray {
  LPCSTR name;
  SHORT code;
  LPCSTR columns[kTrayChoiceLists];
};

const BuiltInTray kBuiltInTrays[kInTrayTableRows] = {
    {"InTrayAuto", 7, {"", "", "", "", "", "", ""}},
    {"SAMEASBODY", 32767, {"FCover_Auto", "BCover_Auto", "SPage_Auto", "", "", "", "PPSTraySameAsBody"}},
    {"InTray1", 257, {"FCover_Tray1", "BCover_Tray1", "SPage_Tray1", "OHPInt_Tray1", "", "", "PPSTray1"}},
    {"InTray2", 258, {"FCover_Tray2", "BCover_Tray2", "SPage_Tray2", "OHPInt_Tray2", "", "", "PPSTray2"}},
    {"InTray3", 259, {"FCover_Tray3", "BCover_Tray3", "SPage_Tray3", "OHPInt_Tray3", "", "", "PPSTray3"}},
    {"InTray4", 260, {"FCover_Tray4", "BCover_Tray4", "SPage_Tray4", "OHPInt_Tray4", "", "", "PPSTray4"}},
    {"InTray5", 261, {"FCover_Tray5", "BCover_Tray5", "SPage_Tray5", "OHPInt_Tray5", "", "", "PPSTray5"}},
    {"InTrayManual", 4, {"FCover_Manual", "BCover_Manual", "SPage_Manual", "OHPInt_Manual", "", "", "PPSMANUAL"}},
    {"PITray1", 1001, {"", "", "", "", "PIFTray1", "PIBTray1", "PPSPITray1"}},
    {"PITray2", 1002, {"", "", "", "", "PIFTray2", "PIBTray2", "PPSPITray2"}},
    {"InTrayLCT", 1000, {"FCover_LCT", "BCover_LCT", "", "OHPInt_LCT", "", "", "PPSLCT"}},
};

InTrayTableRow g_in_trays[kInTrayTableRows];
// Tells a table not yet filled from a filled one, since the zeroed array alone would look like
// rows without names.
bool g_in_trays_ready = false;

OptionEntry BindingRow(LPCSTR keyword, LONG value) {
  OptionEntry row{};
  row.head.nSize = sizeof(OptionEntry);
  // strncpy writes no NUL when it cuts a text. Copying one byte less than the field into a zeroed
  // row keeps the last byte 0.
  std::strncpy(row.head.szKeyword, keyword, sizeof row.head.szKeyword - 1);
  row.head.nValue = value;
  return row;
}

}  // namespace

void ResetInTrayTable() {
  // Clears the whole table first, so nothing written through InTrayTable survives and each text
  // copied below ends with a NUL.
  std::memset(g_in_trays, 0, sizeof g_in_trays);
  for (int i = 0; i < kInTrayTableRows; ++i) {
    const BuiltInTray& tray = kBuiltInTrays[i];
    std::strncpy(g_in_trays[i].szName, tray.name, sizeof g_in_trays[i].szName - 1);
    g_in_trays[i].sCode = tray.code;
    for (int c = 0; c < kTrayChoiceLists; ++c)
      std::strncpy(g_in_trays[i].szColumn[c], tray.columns[c], sizeof g_in_trays[i].szColumn[c] - 1);
  }
  g_in_trays_ready = true;
}

InTrayTableRow* InTrayTable() {
  if (!g_in_trays_ready) ResetInTrayTable();
  return g_in_trays;
}

// For "SeparatePageTray" and "SPage_Tray2" the column is 2, the row is InTray2 and the code is
// 258, unless the table has been changed. `code` may be null when only the presence matters, and
// it is left alone on FALSE.
BOOL LookUpTrayCode(LPCSTR list, LPCSTR keyword, LONG* code) {
  int column = -1;
  for (int c = 0; c < kTrayChoiceLists; ++c) {
    if (VpdKeyEquals(list, kTrayChoiceListNames[c])) column = c;
  }
  if (column < 0 || keyword == nullptr || keyword[0] == 0) return FALSE;
  const InTrayTableRow* table = InTrayTable();
  for (int i = 0; i < kInTrayTableRows; ++i) {
    if (VpdKeyEquals(table[i].szColumn[column], keyword)) {
      if (code != nullptr) *code = table[i].sCode;
      return TRUE;
    }
  }
  return FALSE;
}

const OptionEntry* BindingEdgeTable() {
  // Built on the first call and shared by later ones. The last row is all zero and marks the end,
  // while real rows carry their size in nSize.
  static const OptionEntry kTable[] = {BindingRow("AutoBinding", 14), BindingRow("LeftBinding", 15),
                                       BindingRow("RightBinding", 16), BindingRow("TopBinding", 17),
                                       OptionEntry{}};
  return kTable;
}
