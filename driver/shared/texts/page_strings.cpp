// The common texts of every page and dialog ("Property_0"); each module that
// shows pages or dialogs keeps its own copy, filled from its own reading.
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

}  // namespace

DlgDispString* PropertyPageStrings() { return g_property0; }

}  // namespace vx
