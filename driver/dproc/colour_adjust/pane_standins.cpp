// Stand-ins for the balance, others, per-object and profile panes until they
// are built: each pane stores nothing successfully and its update does
// nothing.
#include <dproc/colour_adjust.h>

namespace vx::dproc {
namespace {
DlgDispString g_empty[4][1] = {};

// Storing always succeeds.
INT_PTR Answer(HWND pane, UINT message) {
  if (message != WM_COLORADJUST_STORE) return FALSE;
  SetWindowLongPtrW(pane, DWLP_MSGRESULT, 1);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK ColorAdjust_BalancePaneProc(HWND pane, UINT message, WPARAM, LPARAM) { return Answer(pane, message); }
INT_PTR CALLBACK ColorAdjust_OthersPaneProc(HWND pane, UINT message, WPARAM, LPARAM) { return Answer(pane, message); }
INT_PTR CALLBACK ColorAdjust_EtcPaneProc(HWND pane, UINT message, WPARAM, LPARAM) { return Answer(pane, message); }
INT_PTR CALLBACK ColorAdjust_ProfilePaneProc(HWND pane, UINT message, WPARAM, LPARAM) { return Answer(pane, message); }

void ColorAdjust_UpdateBalancePane(const PageContext*, int) {}
void ColorAdjust_UpdateOthersPane(const PageContext*, int) {}
void ColorAdjust_UpdateEtcPane(const PageContext*, int) {}
void ColorAdjust_UpdateProfilePane(const PageContext*, int) {}

DlgDispString* ColorAdjustBalanceStrings() { return g_empty[0]; }
DlgDispString* ColorAdjustOthersStrings() { return g_empty[1]; }
DlgDispString* ColorAdjustEtcStrings() { return g_empty[2]; }
DlgDispString* ColorAdjustProfileStrings() { return g_empty[3]; }

}  // namespace vx::dproc
