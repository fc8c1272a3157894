// The choice lists of the device model: one reader per list section of
// VORMEX_D.VPD, each allocating its list, storing the pointer into the model
// and filling the rows (vx/option_entry.h); and the two built-in tables the
// readers use: the input tray table, whose codes "ALL_InTray" may change, and
// the binding-edge table.
#pragma once

#include <vx/device_model.h>

// ---- Built-in input tray table ---------------------------------------------
inline constexpr int kInTrayTableRows = 11;
inline constexpr int kTrayChoiceLists = 7;

#pragma pack(push, 1)
struct InTrayTableRow {
  CHAR szName[32];
  SHORT sCode;
  CHAR szDisplay[128];
  CHAR szColumn[kTrayChoiceLists][32];  // keyword per tray choice list, "" when none
};
#pragma pack(pop)
static_assert(sizeof(InTrayTableRow) == 386);

// The module's table; row 0 ("InTrayAuto") holds the code of automatic selection.
InTrayTableRow* InTrayTable();
// Puts the built-in contents back (tests; a module starts with them).
void ResetInTrayTable();
// The code of the table row whose column for `list` holds `keyword`.
BOOL LookUpTrayCode(LPCSTR list, LPCSTR keyword, LONG* code);
// The names of the seven tray choice lists, in column order.
extern const LPCSTR kTrayChoiceListNames[kTrayChoiceLists];

// The binding-edge table: "AutoBinding" 14, "LeftBinding" 15, "RightBinding"
// 16, "TopBinding" 17; ends with an empty row.
const OptionEntry* BindingEdgeTable();

// ---- List readers -----------------------------------------------------------
// One generic option list (240-, 272- or 288-byte text rows from
// VpdOptionItems) by section name; a name that is no such list does nothing.
void ReadOptionList(VpdFile* file, DeviceModel* model, LPCSTR section);
void ReadPaperSizeList(VpdFile* file, DeviceModel* model);
void ReadOutPaperSizeList(VpdFile* file, DeviceModel* model);
void ReadMediaTypeList(VpdFile* file, DeviceModel* model);
void ReadInTrayList(VpdFile* file, DeviceModel* model);
void ReadAllInTray(VpdFile* file);  // updates the input tray table
void ReadMediaTypeListTray(VpdFile* file, DeviceModel* model);  // needs the tray list
// `digit_run`: the number of a keyword is its first run of decimal digits at
// or after the sixth character (VORMEX_D), not the integer read from there on.
void ReadResolutionList(VpdFile* file, DeviceModel* model, BOOL digit_run = FALSE);
void ReadTabPaperList(VpdFile* file, DeviceModel* model);
void ReadCollateList(VpdFile* file, DeviceModel* model);
void ReadDensityList(VpdFile* file, DeviceModel* model);      // "NME_Density"
void ReadLevelList(VpdFile* file, DeviceModel* model, LPCSTR section);  // "Smoothing_op", "Thinning_op"
// "BindingEdge_MFP"; `values_zero`: every row's value is 0 (VORMEX_D), not
// the value of the built-in binding-edge row of its keyword.
void ReadBindingEdgeList(VpdFile* file, DeviceModel* model, BOOL values_zero = FALSE);
void ReadTrayChoiceList(VpdFile* file, DeviceModel* model, LPCSTR section);
