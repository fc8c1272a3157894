// The common texts of every page and dialog ("Property_0") and the sets of
// VORMEX_D's colour-setting and media-type dialogs, which VORMEX_U's start-up
// reads as well; each module keeps its own copy, filled from its own reading.
#include <vx/dlg_disp_string.h>

namespace vx {
namespace {

// The view-toggle entries all name control 1130.
DlgDispString g_property0[] = {
    {{1130}, {}, "ViewPrinter"},  {{1130}, {}, "ViewPaper"},       {{1130}, {}, "ViewCover"},
    {{1130}, {}, "ViewOverlay"},  {{1130}, {}, "ViewWatermark"},   {{1130}, {}, "ViewQuality"},
    {{1201}, {}, "PrinterInfoBT"}, {{1131}, {}, "EasySet"},         {{kNoControl}, {}, "EasySetDefaults"},
    {{kNoControl}, {}, "EasySetUntitled"}, {{1133}, {}, "SaveEasySet"}, {{1134}, {}, "EditEasySet"},
    {{1}, {}, "OK"},              {{2}, {}, "Cancel"},             {{1032}, {}, "Default"},
    {{9}, {}, "Help"},            {},
};

constexpr LONG kNone = kNoControl;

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

}  // namespace

DlgDispString* PropertyPageStrings() { return g_property0; }
DlgDispString* ColorSettingStrings() { return g_colorSetting; }
DlgDispString* PaperSourceTrayStrings() { return g_paperSourceTray; }

}  // namespace vx
