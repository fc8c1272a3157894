// String sets of the module's pages and dialogs that the device description
// fills at start-up, for the procedures that apply them.
#pragma once

#include <vx/dlg_disp_string.h>

namespace vx::dproc {

// "Property_2": the Layout page.
DlgDispString* LayoutPageStrings();
// "Property_12": the Finish page.
DlgDispString* FinishPageStrings();
// "Dlg_PerfectBinding" and "Dlg_TABImageShift".
DlgDispString* PerfectBindingStrings();
DlgDispString* TabShiftStrings();
DlgDispString* CreateOvlFormStrings();
// "Dlg_ManageProfile": the Color Profile Management dialog.
DlgDispString* ManageProfileStrings();
// "Dlg_OverlayInfo" and "Dlg_ManageOvlForm": the Overlay Information and
// form file management dialogs.
DlgDispString* OverlayInfoStrings();
DlgDispString* ManageOvlFormStrings();
// "Dlg_Watermark": the Watermark Setting dialog.
DlgDispString* WatermarkEditStrings();
// "Dlg_UserPaper", "Dlg_MediaTypeAuto" and "Dlg_MediaType": the paper dialogs
// of the Basic page.
DlgDispString* UserPaperStrings();
DlgDispString* AutoTrayPaperStrings();
DlgDispString* PaperSettingStrings();

}  // namespace vx::dproc
