// The device tray records and the whole-row painting; see device_trays.h.
#include "device_trays.h"

#include <cstring>

#include <plat/wingdi.h>

#include <vx/devoption.h>
#include <vx/sheet_state.h>

namespace vx::dproc {
namespace {

// The acquisition block: acquired flag, option count, 64 option choices,
// then the ten tray records.
constexpr size_t kTrayRecordsOffset = 264;
static_assert(kTrayRecordsOffset + sizeof(DevOption::TrayMedia) == ACQUIRED_DEVICE_INFO_SIZE);

}  // namespace

void RefreshDeviceTrays(const PageContext* context) {
  const BYTE* acquired = GetAcquiredDeviceInfo(context);
  DevOption* options = GetPageDevOption(context);
  if (acquired == nullptr || options == nullptr) return;
  LONG flag = 0;
  std::memcpy(&flag, acquired, sizeof flag);
  if (flag == 0) return;
  std::memcpy(options->TrayMedia, acquired + kTrayRecordsOffset, sizeof options->TrayMedia);
}

LRESULT PaintWholeRows(WNDPROC previous, HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(list, &paint);
    RECT client{}, clip{};
    GetClientRect(list, &client);
    GetClipBox(dc, &clip);
    clip.left = client.left;
    clip.right = client.right;
    InvalidateRect(list, &clip, FALSE);
    EndPaint(list, &paint);
  }
  if (previous == nullptr) return DefWindowProcW(list, message, wparam, lparam);
  return CallWindowProcW(previous, list, message, wparam, lparam);
}

}  // namespace vx::dproc
