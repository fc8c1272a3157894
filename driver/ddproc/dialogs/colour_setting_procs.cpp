// Colour dialog procedures; see colour_setting_procs.h.
#include "colour_setting_procs.h"

#include <ddproc/colour_dialog_templates.h>

namespace vx::ddproc {

INT_PTR ColorSetting123Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting123, d, m, w, l, h);
}
// Serves the same template id as ColorSetting123Proc; FindColourDialogProc picks it when the
// model's colour setting type is 3.
INT_PTR ColorSetting123Type3Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting123Type3, d, m, w, l, h);
}
INT_PTR ColorSetting125Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting125, d, m, w, l, h);
}
INT_PTR ColorSetting2506Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting2506, d, m, w, l, h);
}
INT_PTR ColorSetting2508Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting2508, d, m, w, l, h);
}
INT_PTR ColorSetting2529Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting2529, d, m, w, l, h);
}
INT_PTR ColorSetting2530Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting2530, d, m, w, l, h);
}

INT_PTR ColorSetting122Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting122, d, m, w, l, h);
}
INT_PTR ColorSetting124Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting124, d, m, w, l, h);
}
INT_PTR ColorSetting128Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting128, d, m, w, l, h);
}
INT_PTR ColorSetting2505Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting2505, d, m, w, l, h);
}
INT_PTR ColorSetting2507Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) {
  return RunColourDialog(kColourSetting2507, d, m, w, l, h);
}

}  // namespace vx::ddproc
