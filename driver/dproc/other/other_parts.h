// What the parts of the Other page share: its controls, its tooltip window
// and its steps.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

enum OtherControl : int {
  kOtherDefault = 1032,
  kOtherEmailNotify = 1218,
  kOtherVersion = 1865,
  kOtherAddress = 1880,
  kOtherPptJobCtrl = 2261,
  kOtherPptStop = 2262,
  kOtherExcelJobCtrl = 2263,
  kOtherExcelStop = 2264,
  kOtherEmailHead = 2501,
  kOtherRectOut = 2527,
  kOtherRectOutStop = 2528,
};

// The address edit's limit and the longest address stored.
inline constexpr int kAddressBytes = 128;

HWND& OtherTooltip();

// The stored address (129 bytes, possibly without a terminator) shown in 1880.
void ShowStoredAddress(HWND page, const OEMDEV& settings);

void OtherPage_OnInitDialog(HWND page, const PageContext* context);
void OtherPage_OnSetActive(HWND page, const PageContext* context);
LONG OtherPage_OnKillActive(HWND page, const PageContext* context);
void OtherPage_OnApply(HWND page, const PageContext* context);
BOOL OtherPage_OnCommand(HWND page, WPARAM wparam, LPARAM lparam);
void OtherPage_OnDrawItem(HWND page, const DRAWITEMSTRUCT* item);
void OtherPage_OnDefault(HWND page, const PageContext* context);
void OtherPage_Refresh(HWND page, const PageContext* context);
void OtherPage_OnExcelJobCtrl(HWND page, const PageContext* context);
void OtherPage_OnOverlayForPPT(HWND page, const PageContext* context);
void OtherPage_OnEmailNotify(HWND page, const PageContext* context);
void OtherPage_OnRectOutMode(HWND page, const PageContext* context);
void OtherPage_OnAddressUpdate(HWND page, const PageContext* context);

}  // namespace vx::dproc
