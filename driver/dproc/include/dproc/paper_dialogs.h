// The paper dialogs the Basic page opens as sub-dialogs (sub_dialog.h):
// User Defined Paper (template 151) for the custom size of the document or
// the output paper, the auto-tray paper dialog (164) for the media a job
// sent to the automatic tray asks for, and Paper Setting (130) for the media
// expected in each input tray, each beside the device's tray list 1844.
#pragma once

#include <plat/winuser.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kUserPaperDialogId = 151;
inline constexpr WORD kAutoTrayPaperDialogId = 164;
inline constexpr WORD kPaperSettingDialogId = 130;

INT_PTR CALLBACK UserPaperDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK AutoTrayPaperDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK PaperSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// ---- User Defined Paper -----------------------------------------------------------
// The side's size limits in 0.1 mm and the unit arithmetic: `mfp` models
// count inches in thousandths and show millimetres with one decimal, the
// others in hundredths and whole millimetres.
struct UserPaperLimits {
  LONG nMin, nMax;
};
LONG UserPaper_MmToInch(LONG tenths, BOOL mfp);
LONG UserPaper_InchToMm(LONG inch, BOOL mfp);
// The limits in inch units: the minimum rounded up, the maximum down.
UserPaperLimits UserPaper_InchLimits(UserPaperLimits mm, BOOL mfp);
// The limit text of the range message: inches with their decimals,
// millimetres as "%d.%d" (MFP), "%d" or, when rounding crossed the exact
// limit, "%d(%d.%d)".
void UserPaper_LimitText(LONG value, BOOL inch, BOOL mfp, BOOL maximum, LPWSTR out, DWORD capacity);

// Store the typed width or length into the edited side of the live
// settings; TRUE when the edit held a storable value (`clamp` brings one
// outside the limits in, else it is refused). The unit is the settings'.
BOOL UserPaper_GetWidth(HWND dialog, const PageContext* context, BOOL clamp);
BOOL UserPaper_GetLength(HWND dialog, const PageContext* context, BOOL clamp);
// The range texts, edit limits and spin ranges in the side's unit.
void UserPaper_ShowRanges(HWND dialog, const PageContext* context);

}  // namespace vx::dproc
