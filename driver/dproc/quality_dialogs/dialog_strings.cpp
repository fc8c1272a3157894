// The string sets of the Quality pages' sub-dialogs.
#include <dproc/quality_dialogs.h>

namespace vx::dproc {
namespace {

// Ties control ids to string names, one table for each sub-dialog, handed out through plain
// pointers. A row can list several controls that share one string. The pointers carry no length,
// so the empty row closing each table has to stay last.
constexpr LONG kNone = kNoControl;

// The kNone row names a string that has no control to receive it, while 1494 and 1498 take the
// same text.
DlgDispString g_fontSetting[] = {
    {{121}, {}, "Dlg_FontSetting"},        {{1490}, {}, "FontDownload"},     {{1492}, {}, "FontSubstitute"},
    {{1493}, {}, "FontSubstitutionTable"}, {{1494, 1498}, {}, "TrueTypeFont"}, {{1495, 1500}, {}, "PrinterFont"},
    {{1497}, {}, "FontSubstitutionEdit"},  {{kNone}, {}, "PrinterFontNotUse"}, {},
};

DlgDispString g_colorAdjustT1[] = {
    {{197}, {}, "Dlg_ColorAdjust_T1"}, {{2357}, {}, "Dnst_Density"},   {{1452}, {}, "ColAdj_Brightness"},
    {{1458}, {}, "ColAdj_Contrast"},   {{2366, 1455, 1461}, {}, "ColAdj_Unit"}, {},
};

DlgDispString g_icm[] = {
    {{129}, {}, "Dlg_ICM"},          {{1381}, {}, "ICM_Method"},    {{1355}, {}, "ICM_Host"},
    {{1356}, {}, "ICM_Printer"},     {{1357}, {}, "ICM_PrinterCalib"}, {{1382}, {}, "ICM_Intent"},
    {{1358}, {}, "ICM_Pictures"},    {{1359}, {}, "ICM_Graphics"},  {{1360}, {}, "ICM_Proof"},
    {{1361}, {}, "ICM_Match"},       {},
};

}  // namespace

DlgDispString* FontSettingStrings() { return g_fontSetting; }
DlgDispString* ColorAdjustT1Strings() { return g_colorAdjustT1; }
DlgDispString* IcmSettingStrings() { return g_icm; }

}  // namespace vx::dproc
