// The dialog string sets of the colour and media-type dialogs, and the column
// titles of the media-type list.
#include <cstring>

#include <ddproc/string_sets.h>

namespace vx::ddproc {
namespace {

constexpr LONG kNone = vx::kNoControl;

// Entry 0 is the caption; it lists the colour-setting templates, since the
// caption entry of a set sets the dialog's text once per listed id and skips
// the -1 slots.
DlgDispString g_colorSetting[] = {
    {{122, 123, 124, 125, 128, 2505, 2506, 2507, 2508, 2529, 2530}, {}, "Dlg_ColorSetting"},
    {{1632}, {}, "RGBProf"},
    {{1506}, {}, "Text"},              {{1507}, {}, "Text_RGBProf"},
    {{1465}, {}, "Text_RGBColorMatch"}, {{1466}, {}, "Text_RGBGray"},
    {{1467}, {}, "Text_Halftone"},     {{1589}, {}, "Text_Destination"},
    {{1501}, {}, "Image"},             {{1502}, {}, "Img_RGBProf"},
    {{1468}, {}, "Img_RGBColorMatch"}, {{1469}, {}, "Img_RGBGray"},
    {{1471}, {}, "Img_Halftone"},      {{1597}, {}, "Img_Destination"},
    {{1473}, {}, "Graphics"},          {{1475}, {}, "Graph_MatchText"},
    {{1477}, {}, "Graph_MatchImage"},  {{1511}, {}, "Graph_RGBProf"},
    {{1514}, {}, "Graph_RGBColorMatch"}, {{1517}, {}, "Graph_RGBGray"},
    {{1520}, {}, "Graph_Halftone"},    {{1582}, {}, "Graph_Destination"},
    {{1523}, {}, "PSProfile"},         {{1398}, {}, "SimulationProf"},
    {{1526}, {}, "MatchPaperColor"},   {{1625}, {}, "Simu_CMYKGray"},
    {{1630}, {}, "PSProfile2"},        {{1408}, {}, "DestinationProf"},
    {{1393}, {}, "Profile_Download"},  {{1528}, {}, "ManageProfile"},
    {{2510}, {}, "Text_Edge"},         {{2509}, {}, "Img_Edge"},
    {{2511}, {}, "Graph_Edge"},        {},
};

// Entry 0 is the caption of template 155; the "MediaTypeList_*" entries have
// no control: they title the list's columns.
DlgDispString g_paperSourceTray[] = {
    {{kNone}, {}, "Dlg_PaperSourceTraySetting"}, {{1845}, {}, "MediaType_Info"},
    {{kNone}, {}, "MediaTypeList_Tray"},         {{kNone}, {}, "MediaTypeList_Size"},
    {{kNone}, {}, "MediaTypeList_Orient"},       {{kNone}, {}, "MediaTypeList_Type"},
    {{kNone}, {}, "MediaTypeList_Weight"},       {{kNone}, {}, "MediaTypeList_Color"},
    {{kNone}, {}, "MediaTypeList_Hole"},         {{1859}, {}, "MediaType_Size"},
    {{1861}, {}, "MediaType_Orientation"},       {{1005}, {}, "MediaType_Paper"},
    {{1084}, {}, "MediaType_Weight"},            {{1089}, {}, "MediaType_Color"},
    {{1097}, {}, "MediaType_Hole"},              {},
};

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

DlgDispString* ColorSettingStrings() { return g_colorSetting; }
DlgDispString* PaperSourceTrayStrings() { return g_paperSourceTray; }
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
