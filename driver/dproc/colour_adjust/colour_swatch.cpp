// The colour swatch of a balance row: a picture of the image module copied
// unscaled, centred across the top of the swatch button.
#include <plat/wingdi.h>
#include <plat/winuser.h>

#include <dproc/colour_adjust_panes.h>
#include <dproc/consistency_rules.h>
#include <dproc/module_state.h>

namespace vx::dproc {

void ColorAdjust_DrawSwatch(const DRAWITEMSTRUCT* item, WORD bitmap_id) {
  if (item == nullptr) return;
  HBITMAP bitmap = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(bitmap_id));
  if (bitmap == nullptr) return;
  const ULONGLONG size = GetBitmapSize(bitmap);
  const LONG width = LONG(size & 0xFFFFFFFFu), height = LONG(size >> 32);
  const RECT& r = item->rcItem;
  HDC memory = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(item->hDC, r.left + (r.right - r.left) / 2 - width / 2, r.top, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

}  // namespace vx::dproc
