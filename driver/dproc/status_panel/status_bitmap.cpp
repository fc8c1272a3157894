// One picture pair of the panel fitted into its cell; see dproc/status_panel.h.
#include <algorithm>

#include <plat/resources.h>

#include <dproc/consistency_rules.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/status_panel.h>

#include "panel_cell.h"

namespace vx::dproc {
namespace {

// Draws a picture through its mask into a cell, and builds a panel cell from several such layers
// plus one tooltip. The size is taken from the picture and also used for its mask, so both must
// have the same dimensions.
SIZE SizeOf(HBITMAP bitmap) {
  const ULONGLONG size = GetBitmapSize(bitmap);
  return SIZE{LONG(DWORD(size)), LONG(DWORD(size >> 32))};
}

// The rectangle a picture of `size` covers in `cell`.
RECT FittedRect(const RECT& cell, SIZE size) {
  const LONG width = cell.right - cell.left, height = cell.bottom - cell.top;
  // A picture that fits keeps its size and sits in the cell's top left corner; only a larger one
  // is shrunk and centred.
  if (width >= size.cx && height >= size.cy) return RECT{cell.left, cell.top, cell.left + size.cx, cell.top + size.cy};
  // The smaller ratio keeps the proportions: an 80 x 40 picture in a 40 x 30 cell gets 0.5,
  // becomes 40 x 20 and starts 5 below the top.
  const double scale = std::min(double(width) / size.cx, double(height) / size.cy);
  const LONG g = LONG(size.cx * scale), f = LONG(size.cy * scale);
  const LONG left = cell.left + width / 2 - g / 2, top = cell.top + height / 2 - f / 2;
  return RECT{left, top, left + g, top + f};
}

void Stretch(HDC dc, HDC memory, HBITMAP bitmap, const RECT& to, SIZE size, DWORD rop) {
  if (bitmap == nullptr) return;
  HGDIOBJ old = SelectObject(memory, bitmap);
  StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, memory, 0, 0, size.cx, size.cy, rop);
  // The bitmap must leave the memory DC here, since DrawPanelCell deletes it afterwards.
  SelectObject(memory, old);
}

HBITMAP LoadPicture(WORD id) { return LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(id)); }

}  // namespace

void DrawStatusBitmap(HDC dc, RECT* rect, HBITMAP picture, HBITMAP mask) {
  if (dc == nullptr || rect == nullptr) return;
  const SIZE size = SizeOf(picture);
  *rect = FittedRect(*rect, size);
  if (size.cx <= 0 || size.cy <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  // Mask first: its black pixels clear the target and its white ones keep it. The XOR then puts
  // the picture into the cleared part.
  Stretch(dc, memory, mask, *rect, size, SRCAND);
  Stretch(dc, memory, picture, *rect, size, SRCINVERT);
  DeleteDC(memory);
}

void DrawPanelCell(HDC dc, const RECT& cell, HWND page, HWND tooltip, UINT_PTR tool, const CellContent& content) {
  for (int i = 0; i < content.layerCount; ++i) {
    HBITMAP picture = LoadPicture(content.layers[i].picture), mask = LoadPicture(content.layers[i].mask);
    // A fresh copy for each layer, because DrawStatusBitmap overwrites the rectangle with the
    // fitted one.
    RECT area = cell;
    DrawStatusBitmap(dc, &area, picture, mask);
    if (picture != nullptr) DeleteObject(picture);
    if (mask != nullptr) DeleteObject(mask);
  }
  const RECT area = cell;
  ShowMsgToolTip(page, tooltip, &area, content.hints, content.hintCount, tool);
}

}  // namespace vx::dproc
