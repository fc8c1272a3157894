// Tables each PDEV reads from VORMEX_D.VPD when it is enabled: the colour
// setting commands of the job header ("ColorSettingCommand": named items of
// key/value pairs) and the texts of the separator pages ("SeparatorPage",
// kept process-wide).
#pragma once

#include <vx/pdev.h>
#include <vx/vpd_file.h>

inline constexpr DWORD kCommandTextSize = 32;  // names, keys and values: 31 characters and the NUL

struct ColorSettingCommandPair {
  CHAR szKey[kCommandTextSize];    // empty: the end of the item's pairs
  CHAR szValue[kCommandTextSize];
};

struct ColorSettingCommandItem {
  CHAR szName[kCommandTextSize];   // empty: the end of the table
  ColorSettingCommandPair* pPairs; // null when the pairs could not be allocated
};

#pragma pack(push, 1)
struct SeparatorPageText {
  WCHAR szLabel[32];
  CHAR szKey[32];
  CHAR szFaceName[32];
  DWORD dwPointSize;
};
#pragma pack(pop)
static_assert(sizeof(SeparatorPageText) == 132);

inline constexpr int kSeparatorPageRows = 6;

// The six rows and an empty end row; the defaults until a data file sets them.
SeparatorPageText* SeparatorPageTexts();
void ResetSeparatorPageTexts();

// The PDEV's colour-setting command table (its pColorCommandItems slot).
ColorSettingCommandItem* ColorSettingCommands(const PDEV* pdev);
// Looks an item up by its exact name; null when there is none.
const ColorSettingCommandItem* FindColorSettingCommand(const PDEV* pdev, LPCSTR name);

// Fills the PDEV's colour-setting command table and the separator-page texts
// from VORMEX_D.VPD beside the renderer module. A missing file or section
// leaves the table as it was.
void LoadJobVpdTables(PDEV* pdev);
// The same from an open file.
void LoadJobVpdTablesFrom(PDEV* pdev, VpdFile* file);
// Frees the PDEV's colour-setting command table.
void FreeColorSettingCommands(PDEV* pdev);

// The two readers of LoadJobVpdTablesFrom; each returns false when its
// section is missing (and changes nothing then).
bool ReadColorSettingCommands(PDEV* pdev, VpdFile* file);
bool ReadSeparatorPageTexts(VpdFile* file);
