// The owner drawing of a row of a marked option table (an OptionEntry
// followed by a mark byte, as `HFE_DevSetting`) in a combo box: the rows the
// device named show their name after a "*".
#pragma once

#include <plat/winuser.h>

namespace vx::dproc {

// Background and focus by the common helpers; the row's icon when the
// constraint engine marked it; "*name" for a row whose mark byte is set,
// else the name (at most 47 characters).
void DrawMarkedOptionItem(HWND window, const DRAWITEMSTRUCT* item);

}  // namespace vx::dproc
