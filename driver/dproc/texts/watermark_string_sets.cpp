// The string set of the Watermark Setting dialog: the caption, then one
// entry per labelled control under its feature's name.
#include <dproc/module_string_sets.h>

namespace vx::dproc {
namespace {

DlgDispString g_watermark[] = {
    {{111}, {}, "Caption"},          {{1450}, {}, "WM_List"},         {{1682}, {}, "WM_Name"},
    {{1683}, {}, "WM_String"},       {{1602}, {}, "WM_Add"},          {{1684}, {}, "WM_Delete"},
    {{1685}, {}, "WM_Font"},         {{1686}, {}, "WM_Style"},        {{1688}, {}, "WM_Density"},
    {{1690}, {}, "WM_Size"},         {{1691}, {}, "WM_Box"},          {{1383}, {}, "WM_Angle"},
    {{1694}, {}, "WM_Position"},     {{1441}, {}, "WM_Pos_X"},        {{1445}, {}, "WM_Pos_Y"},
    {{1342}, {}, "WM_Pos_Center"},   {{1581}, {}, "WM_Sharing"},      {{1056}, {}, "WM_Transparent"},
    {{1054}, {}, "WM_FirstPage"},    {{1234}, {}, "WM_Repeat"},       {{1032}, {}, "Default"},
    {},
};

}  // namespace

DlgDispString* WatermarkEditStrings() { return g_watermark; }

}  // namespace vx::dproc
