// Dialog string sets: one static array per dialog or page, each
// entry naming up to 15 controls, the text they get and the key under which
// the device description supplies that text. A set ends at the entry whose
// key is empty.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/vpd_file.h>

namespace vx {

constexpr DWORD kDlgControlSlots = 15;
constexpr DWORD kDlgTextCapacity = 48;  // 47 characters and the terminator
constexpr DWORD kDlgKeyCapacity = 32;
constexpr LONG kNoControl = -1;

#pragma pack(push, 1)
struct DlgDispString {
  LONG nCtrlId[kDlgControlSlots];  // -1: no control in that slot; 0 ends the list
  WCHAR szText[kDlgTextCapacity];  // empty: the dialog template keeps its own text
  CHAR szKey[kDlgKeyCapacity];
};
#pragma pack(pop)
static_assert(sizeof(DlgDispString) == 188);
static_assert(offsetof(DlgDispString, szText) == 60);
static_assert(offsetof(DlgDispString, szKey) == 156);

// The first entry of `set` whose key equals `key` (whole key, case ignored),
// or null; the walk stops at the end entry.
DlgDispString* FindDispString(DlgDispString* set, LPCSTR key);
// Fills the set from the section of that name: each item's display text goes
// to the entry of its key (case ignored); an empty text leaves the entry's.
// TRUE when the section exists.
BOOL LoadDlgDispStrings(VpdFile* file, LPCSTR section, DlgDispString* set);

// The module's set "Property_0": the common texts of its pages and dialogs.
DlgDispString* PropertyPageStrings();
// The module's sets "Dlg_ColorSetting" (caption entry listing the colour
// setting templates) and "Dlg_PaperSourceTraySetting" (template 155; its
// "MediaTypeList_*" entries have no control and title the list's columns).
DlgDispString* ColorSettingStrings();
DlgDispString* PaperSourceTrayStrings();

}  // namespace vx
