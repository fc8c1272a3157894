// The device's tray media records of the page's DevOption block as the
// paper dialogs see them: refreshed from the sheet's acquired device
// information when the device was asked; private to the dialogs.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

namespace vx::dproc {

// When the sheet's acquisition block says the device answered, its ten
// tray records over those of the page's DevOption block.
void RefreshDeviceTrays(const PageContext* context);

}  // namespace vx::dproc
