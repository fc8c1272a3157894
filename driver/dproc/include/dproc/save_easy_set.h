// The Save Easy Set dialog (template 167): the page's live settings saved as
// a new shared or private preset of the sheet's list and of its store.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

namespace vx::dproc {

inline constexpr int kSaveEasyName = 1901, kSaveEasyIcon = 1902, kSaveEasyIconList = 1903, kSaveEasySharing = 1904,
                     kSaveEasyComment = 1906, kSaveEasyStopIcon = 1995;
inline constexpr LONG kSaveEasyNameChars = 30, kSaveEasyCommentChars = 255;

// The page context is the creation parameter; IDOK when a preset was saved.
INT_PTR CALLBACK SaveEasySetDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The string set "Dlg_SaveEasySet".
DlgDispString* SaveEasySetStrings();

}  // namespace vx::dproc
