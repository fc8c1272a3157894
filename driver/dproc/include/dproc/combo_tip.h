// The comment of the highlighted preset beside the open preset list: a
// 100 ms timer on the page follows the highlight while the list is dropped
// down. The state lives in the sheet's EasySetList (`ComboTipState`).
#pragma once

#include <plat/winuser.h>

#include <dproc/easy_set.h>

namespace vx::dproc {

inline constexpr UINT kComboTipPeriod = 100;

// Records the comment shown for item `index` (empty: none shown).
BOOL ComboTip_AddText(ComboTipState* state, LONG index, LPCWSTR comment);
// CBN_SELCHANGE follows the selection, CBN_DROPDOWN starts, CBN_CLOSEUP stops.
void ComboTip_OnCommand(ComboTipState* state, HWND page, WPARAM wparam);
void CALLBACK ComboTip_TimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);
void ComboTip_Update(ComboTipState* state, HWND page, UINT_PTR timer);
// On NT 4 and the 9x platform a keyboard change of the selection in the open
// list moves the pointer onto the new item.
void ComboTip_FollowSelection(ComboTipState* state, HWND page, int control);

}  // namespace vx::dproc
