// The Layout page's string set "Property_2": the caption, then one entry per
// labelled control under its feature's name.
#include <dproc/module_string_sets.h>

namespace vx::dproc {
namespace {

DlgDispString g_layoutPage[] = {
    {{101}, {}, "Prop_Layout"},     {{1779}, {}, "Nup"},          {{1124}, {}, "SetNupStyle"},
    {{1296}, {}, "Combination"},    {{1289}, {}, "Rotate180"},    {{1290}, {}, "SaveBlankPaper"},
    {{1294}, {}, "Chapter"},        {{1035}, {}, "ChapterText"},  {{1065}, {}, "DoubleSides"},
    {{1230}, {}, "AdhesiveBind"},   {{1128}, {}, "DriverBooklet"}, {{1049}, {}, "BindingEdge"},
    {{1288}, {}, "BindingShift"},   {{1052}, {}, "SetBindingShift"}, {{1291}, {}, "ImageShift"},
    {{1212}, {}, "SetImageShift"},  {{1204}, {}, "PrintPositionSetting"},
    {},
};

}  // namespace

DlgDispString* LayoutPageStrings() { return g_layoutPage; }

}  // namespace vx::dproc
