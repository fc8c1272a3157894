// The device's tray media records of the page's DevOption block as the
// paper dialogs see them: refreshed from the sheet's acquired device
// information when the device was asked, and the list view procedure that
// repaints whole rows; private to the dialogs.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

namespace vx::dproc {

// When the sheet's acquisition block says the device answered, its ten
// tray records over those of the page's DevOption block.
void RefreshDeviceTrays(const PageContext* context);

// The paint step of the dialogs' list views: the band of the update region
// is widened to the list's client width before `previous` paints it.
LRESULT PaintWholeRows(WNDPROC previous, HWND list, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
