// The document page procedures VORMEX_U exports by name for the printer
// interface's sheet, which reaches each through a thunk. They are VORMEX_U's
// only: the printer interface's tests build a VORMEX_U of their own with
// test pages under these names.
#include <vx/export.h>

#include <dproc/basic_page.h>
#include <dproc/configure_page.h>
#include <dproc/cover_page.h>
#include <dproc/initialize_page.h>
#include <dproc/layout_page.h>
#include <dproc/other_page.h>
#include <dproc/stamp_page.h>

VX_EXPORT INT_PTR Prc_DocPaper1Proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::BasicPageProc(page, message, wparam, lparam);
}

VX_EXPORT INT_PTR Prc_DocPaper2Proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::LayoutPageProc(page, message, wparam, lparam);
}

VX_EXPORT INT_PTR Prc_DocCoverPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::CoverPageProc(page, message, wparam, lparam);
}

// The stamp page, for templates 104 and 190.
VX_EXPORT INT_PTR Prc_DocWOProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::StampPageProc(page, message, wparam, lparam);
}

VX_EXPORT INT_PTR Prc_DocOtherProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::OtherPageProc(page, message, wparam, lparam);
}

VX_EXPORT INT_PTR Prc_DocVersionProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::VersionPageProc(page, message, wparam, lparam);
}

// The pages this driver does not show answer FALSE to every message: one
// body under each of their names.
VX_EXPORT INT_PTR Prc_DocCoverPageProc_T2(HWND, UINT, WPARAM, LPARAM) { return 0; }
VX_EXPORT INT_PTR Prc_DocCoverPageProc_T3(HWND, UINT, WPARAM, LPARAM) __attribute__((alias("Prc_DocCoverPageProc_T2")));
VX_EXPORT INT_PTR Prc_DocFaxProc(HWND, UINT, WPARAM, LPARAM) __attribute__((alias("Prc_DocCoverPageProc_T2")));
VX_EXPORT INT_PTR Prc_DocFinishingProc_T1(HWND, UINT, WPARAM, LPARAM) __attribute__((alias("Prc_DocCoverPageProc_T2")));
VX_EXPORT INT_PTR Prc_DocQualityMonoProc(HWND, UINT, WPARAM, LPARAM) __attribute__((alias("Prc_DocCoverPageProc_T2")));

// The printer sheet's Configure page, for page 102.
VX_EXPORT INT_PTR Prc_PrnDeviceOptionProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::PrnDeviceOptionProc(page, message, wparam, lparam);
}

// The Initialize page, for a host that registers page 161 itself.
VX_EXPORT INT_PTR Prc_DocInitializeProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::dproc::InitializePageProc(page, message, wparam, lparam);
}
