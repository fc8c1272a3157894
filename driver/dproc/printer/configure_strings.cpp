// The string sets of the Configure page and the Acquisition Setting dialog;
// see dproc/configure_page.h.
#include <dproc/configure_page.h>

namespace vx::dproc {
namespace {

// Two tables tie control ids to the keys of their texts, and two functions hand them out writable,
// with the text member of each row still empty.
constexpr LONG kNone = kNoControl;

// The first row names no control, and the row with an empty key ends the set, so new rows go
// between them.
DlgDispString g_configurePage[] = {
    {{kNone}, {}, "Prop_Configure"},       {{1329}, {}, "DeviceOption"},     {{1079}, {}, "DeviceOptionSetting"},
    {{1845}, {}, "InTrayInformation"},     {{1847}, {}, "MediaTypeSetting"}, {{1062}, {}, "DeviceRefresh"},
    {{1858}, {}, "AcquisitionSetting"},    {{2187}, {}, "EncryptionKey"},    {{1840}, {}, "Orvanta"},
    {{1842}, {}, "OrvantaStartUp"},        {},
};

DlgDispString g_acquisition[] = {
    {{kNone}, {}, "Dlg_AcquisitionSetting"}, {{1851}, {}, "AutoAcquisition"}, {{1853}, {}, "AcquisitionCustomize"},
    {{1852}, {}, "AcquisitionPrinterPort"},  {{1855}, {}, "AcquisitionAddress"}, {},
};

}  // namespace

DlgDispString* ConfigurePageStrings() { return g_configurePage; }
DlgDispString* AcquisitionStrings() { return g_acquisition; }

}  // namespace vx::dproc
