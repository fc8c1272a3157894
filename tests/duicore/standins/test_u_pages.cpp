// Two page procedures of the test VORMEX_U under their real names, written
// with the settings core's page accessors, so that the printer interface's
// sheet state is read across the module boundary:
// - Prc_DocPaper1Proc (template 100): shows the orientation it finds at
//   WM_INITDIALOG in the hint text (1016); a click on 1130 flips it and
//   reports the change to the sheet.
// - Prc_PrnDeviceOptionProc (template 102): a click on 1201 toggles the
//   automatic acquisition of the device options.
// Both enable "Default" (1032) only when the settings may be changed.
#include <plat/win.h>
#include <vx/export.h>

#include <vx/page_context.h>

using namespace vx;

namespace {

constexpr int kHint = 1016, kDefault = 1032, kFlip = 1130, kToggle = 1201;

bool Clicked(UINT message, WPARAM wparam, int id) {
  return message == WM_COMMAND && LOWORD(wparam) == id && HIWORD(wparam) == BN_CLICKED;
}

void ShowPermission(HWND page) {
  EnableWindow(GetDlgItem(page, kDefault), HasChangePermission(GetPageContext(page)));
}

}  // namespace

VX_EXPORT INT_PTR Prc_DocPaper1Proc(HWND page, UINT message, WPARAM wparam, LPARAM) {
  OEMDEV* settings = GetPageSettings(GetPageContext(page));
  if (message == WM_INITDIALOG) {
    SetDlgItemInt(page, kHint, settings != nullptr ? settings->nOrientation : 0, FALSE);
    ShowPermission(page);
    return TRUE;
  }
  if (Clicked(message, wparam, kFlip) && settings != nullptr) {
    settings->nOrientation = settings->nOrientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    PropSheet_Changed(GetParent(page), page);
    return TRUE;
  }
  return FALSE;
}

VX_EXPORT INT_PTR Prc_PrnDeviceOptionProc(HWND page, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    ShowPermission(page);
    return TRUE;
  }
  DevOption* options = GetPageDevOption(GetPageContext(page));
  if (Clicked(message, wparam, kToggle) && options != nullptr) {
    options->AutoAcquisition = options->AutoAcquisition != 0 ? 0 : 1;
    PropSheet_Changed(GetParent(page), page);
    return TRUE;
  }
  return FALSE;
}
