// What the parts of the Cover Page share: its controls, its tooltip window,
// the mode rows of each side and the enabling after every change.
#pragma once

#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

#include <vx/page_context.h>

namespace vx::dproc {

enum CoverControl : int {
  kCoverDefault = 1032,
  kCoverFront = 1148,
  kCoverSeparator = 1149,
  kCoverBack = 1150,
  kCoverOhp = 1214,
  kCoverFrontMode = 1305,
  kCoverFrontTray = 1311,
  kCoverBackMode = 1314,
  kCoverBackTray = 1316,
  kCoverSeparatorMode = 1317,
  kCoverOhpModeLabel = 1319,
  kCoverOhpMode = 1320,
  kCoverOhpTrayLabel = 1321,
  kCoverOhpTray = 1322,
  kCoverSeparatorTray = 1327,
  kCoverSeparatorStop = 1158,
  kCoverSeparatorTrayLabel = 1156,
  kCoverSeparatorTrayStop = 1160,
  kCoverOhpStop = 1154,
  kCoverOhpTrayStop = 1155,
};

inline constexpr WORD kCoverPageId = 112;
inline constexpr BYTE kDuplexBooklet = 3;

HWND& CoverTooltip();

// The model's switch "OHP_Interleave_op": the OHP mode combo is shown.
bool HasOhpModeCombo(const DeviceModel* model);
// Booklets, front and back covers all made by the driver.
bool DriverMakesBookletCovers(const DeviceModel* model);

// ---- Controls --------------------------------------------------------------------
const OptionHead* CoverSelectedRow(HWND page, int control);
// Selects the item whose row carries `value` (low 16 bits for trays), or none.
void CoverSelectValue(HWND page, int control, LONG value, bool tray);
void CoverCheck(HWND page, int control, BOOL checked);
BOOL CoverIsChecked(HWND page, int control);

void CoverPage_SelectFrontCover(HWND page, const OEMDEV& settings);
void CoverPage_SelectFrontCoverTray(HWND page, const OEMDEV& settings);
void CoverPage_SelectBackCover(HWND page, const OEMDEV& settings);
void CoverPage_SelectBackCoverTray(HWND page, const OEMDEV& settings);
void CoverPage_SelectSeparator(HWND page, const OEMDEV& settings);
void CoverPage_SelectSeparatorTray(HWND page, const OEMDEV& settings);
void CoverPage_SelectOhp(HWND page, const OEMDEV& settings);
void CoverPage_SelectOhpTray(HWND page, const OEMDEV& settings);
void CoverPage_FillOhpCombo(HWND page, const PageContext* context);
void CoverPage_FillOhpTrayCombo(HWND page);

// ---- Page steps --------------------------------------------------------------------
void CoverPage_Init(HWND page, const PageContext* context);
void CoverPage_OnSetActive(HWND page, const PageContext* context);
BOOL CoverPage_OnCommand(HWND page, WPARAM wparam, LPARAM lparam);
void CoverPage_DrawItem(HWND page, const DRAWITEMSTRUCT* item);
void CoverPage_MeasureItem(HWND page, MEASUREITEMSTRUCT* item);
void CoverPage_ClipTest(HWND page, DWORD mode);

}  // namespace vx::dproc
