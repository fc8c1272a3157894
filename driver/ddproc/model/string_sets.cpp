// The loading of the dialog string sets of the colour and media-type dialogs
// (vx/dlg_disp_string.h), and the column titles of the media-type list.
#include <cstring>

#include <ddproc/string_sets.h>

namespace vx::ddproc {
namespace {

constexpr LONG kNone = vx::kNoControl;

constexpr MediaTypeColumnTitle kBuiltInTitles[kMediaTypeColumns + 1] = {
    {u"Tray", "MediaTypeList_Tray"},     {u"Size", "MediaTypeList_Size"},
    {u"Orientation", "MediaTypeList_Orient"}, {u"Type", "MediaTypeList_Type"},
    {u"Weight", "MediaTypeList_Weight"}, {u"Color", "MediaTypeList_Color"},
    {u"Hole", "MediaTypeList_Hole"},     {},
};
MediaTypeColumnTitle g_titles[kMediaTypeColumns + 1];

void ClearTexts(DlgDispString* set) {
  for (DlgDispString* entry = set; entry->szKey[0] != 0; ++entry) std::memset(entry->szText, 0, sizeof(entry->szText));
}

// The key of a set entry, which may fill its field without a terminator.
bool KeyIs(const CHAR (&field)[vx::kDlgKeyCapacity], const CHAR (&key)[32]) {
  return std::strncmp(field, key, vx::kDlgKeyCapacity) == 0;
}

}  // namespace

MediaTypeColumnTitle* MediaTypeColumnTitles() { return g_titles; }

void ResetStringSets() {
  for (DlgDispString* set : {vx::PropertyPageStrings(), ColorSettingStrings(), PaperSourceTrayStrings()})
    ClearTexts(set);
  std::memcpy(g_titles, kBuiltInTitles, sizeof(g_titles));
}

void LoadDialogStrings(VpdFile* file) {
  vx::LoadDlgDispStrings(file, "Property_0", vx::PropertyPageStrings());
  vx::LoadDlgDispStrings(file, "Dlg_ColorSetting", ColorSettingStrings());
}

void LoadPaperSourceTrayStrings(VpdFile* file) {
  vx::LoadDlgDispStrings(file, "Dlg_PaperSourceTraySetting", PaperSourceTrayStrings());
  for (const DlgDispString* entry = PaperSourceTrayStrings(); entry->szKey[0] != 0; ++entry) {
    if (entry->nCtrlId[0] != kNone || entry->szText[0] == 0) continue;
    for (MediaTypeColumnTitle* row = g_titles; row->szKey[0] != 0; ++row) {
      if (!KeyIs(entry->szKey, row->szKey)) continue;
      std::memcpy(row->szTitle, entry->szText, sizeof(row->szTitle));
      break;
    }
  }
}

}  // namespace vx::ddproc
