// The bitmaps of the stop icons and of the hint icon, drawn as mask (AND)
// then image (XOR) from the image resource module.
#include <plat/resources.h>
#include <plat/wingdi.h>

#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Paints icons with transparent surroundings from pairs of bitmaps and places the controls that
// show them. Both drawing entry points end in DrawBitmapPair, which loads the pair, has Blit copy
// mask and image in turn, and frees them again. The hint pair is centred at its own size, while
// the stop pair is stretched over its control.
constexpr WORD kHintImage = 410, kHintMask = 411;
constexpr WORD kStopImage = 198, kStopMask = 199;

HBITMAP LoadImageBitmap(WORD id) { return LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(id)); }

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

void Blit(HDC dc, HDC memory, HBITMAP bitmap, const RECT& rect, bool centred, DWORD rop) {
  const SIZE size = BitmapSize(bitmap);
  HGDIOBJ old = SelectObject(memory, bitmap);
  if (centred) {
    // A bitmap 16 wide in a rectangle 20 wide starts 2 from the left; one 24 wide starts at -2 and
    // overlaps both sides equally.
    const int x = rect.left + (rect.right - rect.left - size.cx) / 2;
    const int y = rect.top + (rect.bottom - rect.top - size.cy) / 2;
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, rop);
  } else {
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0, size.cx, size.cy,
               rop);
  }
  // The old bitmap must go back before the caller deletes this one, since GDI does not delete a
  // bitmap that is selected into a device context.
  SelectObject(memory, old);
}

}  // namespace

void DrawBitmapPair(HDC dc, const RECT& rect, WORD image, WORD mask, bool centred) {
  if (dc == nullptr) return;
  HBITMAP image_bitmap = LoadImageBitmap(image), mask_bitmap = LoadImageBitmap(mask);
  if (image_bitmap != nullptr && mask_bitmap != nullptr) {
    HDC memory = CreateCompatibleDC(dc);
    // The order matters: AND clears the icon's shape to black and keeps the surroundings where the
    // mask is white, then XOR puts the image's colours on the black.
    Blit(dc, memory, mask_bitmap, rect, centred, SRCAND);
    Blit(dc, memory, image_bitmap, rect, centred, SRCINVERT);
    DeleteDC(memory);
  }
  if (image_bitmap != nullptr) DeleteObject(image_bitmap);
  if (mask_bitmap != nullptr) DeleteObject(mask_bitmap);
}

DRAWITEMSTRUCT BuildDrawItem(HWND dialog, LONG control) {
  // The device context stays null, and DrawBitmapPair returns at once for a null one.
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = UINT(control);
  item.hwndItem = GetDlgItem(dialog, control);
  GetClientRect(item.hwndItem, &item.rcItem);
  return item;
}

void DrawStopIconItem(HWND, const DRAWITEMSTRUCT* item) {
  if (item != nullptr) DrawBitmapPair(item->hDC, item->rcItem, kHintImage, kHintMask, true);
}

BOOL GetDlgItemClientRect(HWND dialog, LONG control, RECT* out) {
  HWND window = GetDlgItem(dialog, control);
  if (window == nullptr || out == nullptr) return FALSE;
  GetClientRect(window, out);
  // Treats the rectangle as two points, turning the control's own coordinates into the dialog's.
  MapWindowPoints(window, dialog, reinterpret_cast<POINT*>(out), 2);
  return TRUE;
}

void DrawStopIconAtRect(HWND dialog, LONG control, const DRAWITEMSTRUCT* item, const RECT* rect, BOOL show) {
  HWND icon = GetDlgItem(dialog, control);
  if (icon == nullptr) return;
  const DRAWITEMSTRUCT own = item != nullptr ? *item : BuildDrawItem(dialog, control);
  if (!show || rect == nullptr) {
    // Takes the icon away by shrinking it to nothing rather than by hiding the window, so showing
    // it again needs only a new place and enabling.
    MoveWindow(icon, 0, 0, 0, 0, FALSE);
    EnableWindow(icon, FALSE);
    return;
  }
  MoveWindow(icon, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, FALSE);
  EnableWindow(icon, TRUE);
  RECT area{};
  // Read after the move, so that the bitmaps fill the new size; of the draw item only the device
  // context is used.
  GetClientRect(icon, &area);
  DrawBitmapPair(own.hDC, area, kStopImage, kStopMask, false);
}

}  // namespace vx::dproc
