// The dialog hook of VORMEX_D: every page and sub-dialog procedure of
// VORMEX_U offers each message to DDProc_DlgProc first, with its template id.
// The colour-setting templates reach the colour dialog procedures; the
// Configure page's "Media Type Setting..." button (1847 of template 156)
// opens the media-type dialog; every other template is left alone.
#pragma once

#include <plat/winuser.h>

namespace vx::ddproc {

// A dialog procedure reached through the hook: it sets *handled to 1 (when
// the pointer is not null) for the messages it takes over and never resets it.
using HookedDialogProc = INT_PTR (*)(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);

// The body of DDProc_DlgProc: 0 and *handled unchanged for a template that
// is not the hook's.
INT_PTR DDProc_DispatchDialog(DWORD template_id, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                              LONG* handled);
// The colour dialog procedure of a template id for this module's model (123
// depends on the colour-setting dialog type), or null; tests look here to see
// which procedure a template reaches.
HookedDialogProc FindColourDialogProc(DWORD template_id);

inline constexpr DWORD IDD_CONFIGURE_PAGE = 156;
inline constexpr int IDC_MEDIA_TYPE_SETTING = 1847;

// The "Media Type Setting..." button: runs template 155, 165 or 166 by the
// model's media-type dialog type through VORMEX_U's MyDialogBox and tells the
// sheet about a change when it ends with OK. Always 0; the page's own
// procedure sees the command as well.
INT_PTR DDProc_OpenMediaTypeDialog(HWND page_window, LPARAM page_context);

}  // namespace vx::ddproc
