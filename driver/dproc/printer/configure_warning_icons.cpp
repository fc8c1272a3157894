// The Configure page's warning icons 1187, 1190 and 1191, for a template that
// has them: each with its tooltip, shown at its place while the page knows no
// device address and hidden once it knows one.
#include <plat/winuser.h>

#include <dproc/configure_page.h>
#include <dproc/configure_state.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

constexpr LONG kIcons[kWarningIconCount] = {1187, 1190, 1191};
constexpr LONG kTips[kWarningIconCount] = {71, 121, 74};

}  // namespace

BOOL IsWarningIcon(LONG control) {
  for (LONG icon : kIcons)
    if (icon == control) return TRUE;
  return FALSE;
}

void SetUpWarningIcons(HWND page) {
  ConfigurePageState& state = ConfigureState();
  for (int i = 0; i < kWarningIconCount; ++i) {
    WarningIcon& icon = state.warnings[i];
    icon = WarningIcon{};
    icon.hTooltip = CreateToolTipWnd(page);
    HWND control = GetDlgItem(page, kIcons[i]);
    if (control == nullptr) continue;
    icon.bPresent = GetDlgItemClientRect(page, kIcons[i], &icon.rcPlace);
    AddToolTipFromTable(control, icon.hTooltip, kTips[i]);
  }
}

void ShowWarningIcons(HWND page, const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  const BOOL show = work != nullptr && work->szDeviceAddress[0] == 0;
  for (int i = 0; i < kWarningIconCount; ++i) {
    const WarningIcon& icon = ConfigureState().warnings[i];
    HWND control = GetDlgItem(page, kIcons[i]);
    if (!icon.bPresent || control == nullptr) continue;
    const RECT& place = icon.rcPlace;
    MoveWindow(control, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    ShowWindow(control, show ? SW_SHOW : SW_HIDE);
  }
}

}  // namespace vx::dproc
