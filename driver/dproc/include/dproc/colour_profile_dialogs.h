// The colour setting dialog the Quality pages open for the colour matching
// choice Custom, and the colour profile management dialog its "Manage
// Profiles..." button opens. VORMEX_D's hook answers almost every message of
// the colour setting templates; the procedure here adds the help map, the
// profile manager and the download manager. The profile manager edits the
// page's printer-resident profile lists (RGB source, simulation and, in the
// full variant, destination) in working copies and writes them to the
// sheet's shared lists and the user's registry at OK.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

namespace vx::dproc {

// Sent by the colour setting dialog to itself after the profile manager
// ended with OK: VORMEX_D's procedures refill their profile lists.
inline constexpr UINT kReloadProfileListsMessage = WM_USER + 100;

// The procedure OpenColorSettingDialog runs every colour setting template
// with; VORMEX_D's hook sees each message under the id of the open template.
INT_PTR CALLBACK ColorSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The two profile buttons of the colour dialogs, WM_COMMAND compared on the
// whole wParam: "Manage Profiles..." (1528) runs the profile manager of the
// model's colour-setting type, "Download Manager" (1393) starts the program
// or warns. kProfileButtonNone for any other command, kProfilesChanged after
// the profile manager's OK, kProfileButtonDone otherwise.
enum ProfileButtonResult { kProfileButtonNone, kProfileButtonDone, kProfilesChanged };
ProfileButtonResult RunProfileButton(HWND dialog, const PageContext* page, WPARAM command);

inline constexpr WORD kProfileManagerId = 126, kProfileListId = 2524;

// Template 126 (available and driver lists, three tabs or two for colour
// setting type 5) and template 2524 (driver list only, two tabs, for type
// 2); 1 after OK, 2 after Cancel.
INT_PTR CALLBACK ProfileManagerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ProfileListDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
