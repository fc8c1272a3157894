// VORMEX_D's dialog string sets ("Property_0", "Dlg_ColorSetting",
// "Dlg_PaperSourceTraySetting") and the column titles of the media-type list,
// filled from the data file at attach.
#pragma once

#include <cstddef>

#include <vx/dlg_disp_string.h>
#include <vx/vpd_file.h>

namespace vx::ddproc {

using vx::DlgDispString;

#pragma pack(push, 1)
// A column of the media-type list (128 bytes): its title and the key of the
// "Dlg_PaperSourceTraySetting" entry that renames it.
struct MediaTypeColumnTitle {
  WCHAR szTitle[48];
  CHAR szKey[32];
};
#pragma pack(pop)
static_assert(sizeof(MediaTypeColumnTitle) == 128 && offsetof(MediaTypeColumnTitle, szKey) == 96);

inline constexpr DWORD kMediaTypeColumns = 7;

using vx::ColorSettingStrings;
using vx::PaperSourceTrayStrings;
// The seven columns and the empty end row.
MediaTypeColumnTitle* MediaTypeColumnTitles();

// Puts the built-in texts back: empty set texts, the English column titles.
void ResetStringSets();
// "Property_0" and "Dlg_ColorSetting".
void LoadDialogStrings(VpdFile* file);
// "Dlg_PaperSourceTraySetting"; its entries without a control rename the
// column of their key (exact key, letter case counts).
void LoadPaperSourceTrayStrings(VpdFile* file);

}  // namespace vx::ddproc
