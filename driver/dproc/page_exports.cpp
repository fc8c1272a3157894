// The document page procedures VORMEX_U exports by name for the printer
// interface's sheet, which reaches each through a thunk. They are VORMEX_U's
// only: the printer interface's tests build a VORMEX_U of their own with
// test pages under these names.
#include <vx/export.h>

#include <dproc/basic_page.h>
#include <dproc/configure_page.h>

VX_EXPORT INT_PTR Prc_DocPaper1Proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::BasicPageProc(page, message, wparam, lparam);
}

// The printer sheet's Configure page, for page 102.
VX_EXPORT INT_PTR Prc_PrnDeviceOptionProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::PrnDeviceOptionProc(page, message, wparam, lparam);
}
