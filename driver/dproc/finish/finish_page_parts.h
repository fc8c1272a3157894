// What the files of the Finish page share: its control ids, its tooltip
// window and validation flag, and the handlers the page description names.
#pragma once

#include <plat/winuser.h>

#include <vx/device_model.h>
#include <vx/page_context.h>

namespace vx::dproc {

enum FinishControl : int {
  kStapleCheck = 1026, kStapleCombo = 1047, kPunchCheck = 1029, kPunchCombo = 1050,
  kFoldCheck = 1037, kFoldCombo = 1053, kCenterStapleCheck = 1780, kCenterEraseCheck = 1781,
  kTrimCheck = 1044, kDivisionCheck = 1182, kDivisionLabel = 1021, kDivisionEdit = 1184,
  kDivisionSpin = 1185, kDivisionRange = 1186, kOutputTrayCombo = 1179, kOutputModeCombo = 1144,
  kArrangementCombo = 2118, kPileModeCheck = 1183, kTandemCheck = 1055, kPerfectBindingCheck = 2304,
  kPerfectBindingButton = 2305, kTabShiftCheck = 2306, kTabShiftButton = 2307, kFinishDefault = 1032,
};

// The page kind's tooltip window for its stop icons.
HWND& FinishPageTooltip();
// Set only while PSN_KILLACTIVE runs.
bool& FinishValidating();
// TRUE when the model's FeatureSetting of that switch is "Enable".
bool FinishSwitch(LONG DeviceModel::*field);

BOOL FinishPage_OnCommand(HWND page, WPARAM wparam, LPARAM lparam);
void FinishPage_DrawItem(HWND page, const DRAWITEMSTRUCT* item);
void FinishPage_MeasureItem(HWND page, MEASUREITEMSTRUCT* item);
void FinishPage_ClipTest(HWND page, DWORD mode);
// Every check box and selection of the page from the settings.
void FinishPage_ShowSettings(HWND page, const OEMDEV* settings);

}  // namespace vx::dproc
