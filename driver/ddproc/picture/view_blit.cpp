// Putting one of the module's bitmaps onto the picture, centred on a point:
// bodies and pieces are drawn on white and ANDed on; lit parts are drawn on
// black and XOR-ed in after their mask (white outside the shape) has cleared
// the shape to black.
#include <plat/resources.h>
#include <plat/wingdi.h>

#include <ddproc/module_state.h>
#include <ddproc/printer_view.h>

namespace vx::ddproc {
namespace {

HBITMAP Load(WORD id) { return LoadBitmapW(Module().hInstance, MAKEINTRESOURCEW(id)); }

// Copies `bitmap` with `rop` so that its centre falls on `centre`.
void Blit(HDC dc, POINT centre, HBITMAP bitmap, DWORD rop) {
  const SIZE size = View_BitmapSize(bitmap);
  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return;
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(dc, centre.x - size.cx / 2, centre.y - size.cy / 2, size.cx, size.cy, source, 0, 0, rop);
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace

SIZE View_BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) != int(sizeof(info))) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

void View_BlitCentred(HDC dc, POINT centre, WORD id) {
  HBITMAP bitmap = Load(id);
  if (bitmap == nullptr) return;
  Blit(dc, centre, bitmap, SRCAND);
  DeleteObject(bitmap);
}

void View_BlitMasked(HDC dc, POINT centre, WORD image, WORD mask) {
  HBITMAP picture = Load(image);
  if (picture == nullptr) return;
  HBITMAP stencil = Load(mask);
  if (stencil != nullptr) {
    Blit(dc, centre, stencil, SRCAND);
    Blit(dc, centre, picture, SRCINVERT);
    DeleteObject(stencil);
  } else {
    Blit(dc, centre, picture, SRCAND);
  }
  DeleteObject(picture);
}

}  // namespace vx::ddproc
