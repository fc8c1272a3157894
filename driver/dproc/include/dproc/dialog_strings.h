// Applying a dialog string set to a dialog: entry 0 gives the dialog's
// caption, every later entry the text of each control it lists (-1 skipped,
// 0 ends an entry's list); entries with an empty text are skipped and the
// set ends at the entry whose first control id is 0.
#pragma once

#include <plat/winuser.h>

#include <vx/dlg_disp_string.h>

namespace vx::dproc {

// Every entry; returns 1.
LONG ReplaceDlgDispString(HWND dialog, const DlgDispString* set);
// Entry 0 and the entries from 6 on; entries 1 to 5 are left to the dialog
// that shares them. Returns 1.
LONG ReplaceDlgDispStringCmnItem(HWND dialog, const DlgDispString* set);

}  // namespace vx::dproc
