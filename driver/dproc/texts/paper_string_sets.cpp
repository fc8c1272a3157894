// The string sets of the Basic page's paper dialogs: the caption, then one
// entry per labelled control.
#include <dproc/module_string_sets.h>

namespace vx::dproc {
namespace {

// Each entry pairs a control id with the key of its text, and the text starts out empty. The
// accessors below return a bare pointer without a count, so the empty last entry is the only mark
// of the end and must stay last.
DlgDispString g_userPaper[] = {
    {{151}, {}, "Dlg_UserPaper"},   {{1379}, {}, "UserPaper_Width"}, {{1380}, {}, "UserPaper_Length"},
    {{1409}, {}, "UserPaper_Unit"}, {{1240}, {}, "UserPaper_MM"},    {{1241}, {}, "UserPaper_Inch"},
    {},
};

DlgDispString g_autoTrayPaper[] = {
    {{164}, {}, "Dlg_MediaTypeAuto"}, {{1845}, {}, "MediaInfo"},       {{1005}, {}, "MediaType"},
    {{1084}, {}, "MediaWeight"},      {{1089}, {}, "MediaColor"},      {{1097}, {}, "MediaPrePunched"},
    {{1899}, {}, "DevStatusCopy"},    {},
};

DlgDispString g_paperSetting[] = {
    {{130}, {}, "Dlg_MediaType"}, {{1845}, {}, "MediaInfo"},  {{1846}, {}, "MediaSettings"},
    {{1005}, {}, "MediaType"},    {{1084}, {}, "MediaWeight"}, {{1089}, {}, "MediaColor"},
    {{1097}, {}, "MediaPrePunched"}, {{1899}, {}, "DevStatusCopy"}, {},
};

}  // namespace

// Hands out the module's own array: a text loaded through this pointer is seen by later callers.
DlgDispString* UserPaperStrings() { return g_userPaper; }
DlgDispString* AutoTrayPaperStrings() { return g_autoTrayPaper; }
DlgDispString* PaperSettingStrings() { return g_paperSetting; }

}  // namespace vx::dproc
