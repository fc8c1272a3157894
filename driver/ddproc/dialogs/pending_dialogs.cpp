// Pending dialog procedures; see pending_dialogs.h.
#include "pending_dialogs.h"

namespace vx::ddproc::pending {
namespace {

INT_PTR LeaveToSettingsCore(HWND, UINT, WPARAM, LPARAM, LONG*) { return 0; }

}  // namespace

INT_PTR ColorSetting122Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }
INT_PTR ColorSetting124Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }
INT_PTR ColorSetting128Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }
INT_PTR ColorSetting2505Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }
INT_PTR ColorSetting2507Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }

}  // namespace vx::ddproc::pending
