// The reminder every document sheet gives once when the device asks its
// users to authenticate and the settings name a user without a name.
#pragma once

#include <plat/winuser.h>

namespace vx::dproc {

// At a document page's WM_INITDIALOG: when the sheet's check has not run
// (bAuthChecked of its page work), shows "MessageStr" 281 (caption 7) when
// authentication is in force and the credentials are incomplete, then marks
// the check done. The two message arguments are not used.
void CheckAuthenticationSet(HWND page, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
