// Image lists: icons and bitmaps kept by index. A bitmap is copied when it is
// added, as on the real platform, so the caller may delete its own at once;
// the list deletes its copies when they leave it. Drawing goes through the
// hook the gdi area installs and is recorded for the test driver.
#include <plat/commctrl.h>
#include <plat/wingdi.h>

#include <memory>
#include <set>

#include <plat/ui_driver.h>

#include "user_internal.h"

namespace plat::user {
namespace {

// Keeps lists of image handles behind HIMAGELIST values that are really pointers to heap-allocated
// ImageList objects. Lists() holds the pointers of the live lists, and Get checks a handle against
// it before anything is dereferenced. New images enter through Put: bitmaps as copies made by
// CopyBitmap and owned by a shared pointer, icons as the caller's own handle, which the list does
// not own. ImageList_Draw paints nothing itself; it logs the call in Draws() and passes it to the
// installed hook.
struct Image {
  // For a bitmap this is the same handle that `copy` owns. For an icon `copy` stays empty, so
  // dropping the entry leaves the icon alone. Null in slots made by raising the image count.
  HANDLE handle = nullptr;
  bool icon = false;
  std::shared_ptr<void> copy;  // the list's own bitmap, deleted with the last holder
};

// The list's own copy of `source`, of the same size and depth.
std::shared_ptr<void> CopyBitmap(HBITMAP source) {
  BITMAP info{};
  if (GetObjectW(source, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) return nullptr;
  // No initial bits are given, so the pixels are undefined until the BitBlt below fills them; a
  // failed blit therefore discards the bitmap.
  HBITMAP copy = CreateBitmap(info.bmWidth, info.bmHeight, 1, info.bmBitsPixel, nullptr);
  if (copy == nullptr) return nullptr;
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  HGDIOBJ old_from = SelectObject(from, source);
  HGDIOBJ old_to = SelectObject(to, copy);
  const bool copied = old_from && old_to && BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
  // Both bitmaps must leave their contexts first: GDI does not delete a bitmap that is still
  // selected, and `source` goes back to the caller.
  if (old_from) SelectObject(from, old_from);
  if (old_to) SelectObject(to, old_to);
  DeleteDC(from);
  DeleteDC(to);
  if (!copied) {
    DeleteObject(copy);
    return nullptr;
  }
  // Copies of an Image share this one owner, so DeleteObject runs once, when the last of them
  // goes.
  return std::shared_ptr<void>(copy, [](void* bitmap) { DeleteObject(bitmap); });
}

struct ImageList {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  COLORREF background = CLR_NONE;
  std::vector<Image> images;
};

// Allocated once and never freed, so the set stays usable while other static objects are destroyed
// at exit.
std::set<ImageList*>& Lists() {
  static auto* lists = new std::set<ImageList*>;
  return *lists;
}

// Grows with each successful ImageList_Draw until ForgetImageDraws empties it.
std::vector<plat::ui::ImageDraw>& Draws() {
  static auto* draws = new std::vector<plat::ui::ImageDraw>;
  return *draws;
}

plat::ImageDrawHook g_draw_hook = nullptr;

// Looks up the pointer value only, so an unknown handle gives null without its memory being
// touched.
ImageList* Get(HIMAGELIST handle) {
  auto* list = reinterpret_cast<ImageList*>(handle);
  return Lists().count(list) ? list : nullptr;
}

// A negative index appends; otherwise the entry is replaced and its old bitmap copy released. With
// three images, -1 returns 3, 1 returns 1, and 3 returns -1.
int Put(HIMAGELIST handle, int index, Image image) {
  ImageList* list = Get(handle);
  if (list == nullptr) return -1;
  if (index < 0) {
    list->images.push_back(image);
    return static_cast<int>(list->images.size()) - 1;
  }
  if (index >= static_cast<int>(list->images.size())) return -1;
  list->images[static_cast<size_t>(index)] = image;
  return index;
}

}  // namespace

void ForgetImageDraws() { Draws().clear(); }

}  // namespace plat::user

namespace plat {

void SetImageDrawHook(ImageDrawHook hook) { user::g_draw_hook = hook; }

int TextWidthPixels(const WCHAR* text, int length) {
  int width = 0;
  for (int i = 0; text && i < length; ++i) {
    const char16_t c = text[i];
    // Units from 0x1100 up count 12, except half-width katakana and surrogates at 6. A surrogate
    // pair thus adds up to 12, and "A" followed by U+3042 gives 18.
    const bool wide = c >= 0x1100 && !(c >= 0xFF61 && c <= 0xFF9F) && !(c >= 0xD800 && c <= 0xDFFF);
    width += wide ? 12 : 6;
  }
  return width;
}

}  // namespace plat

namespace plat::ui {
const std::vector<ImageDraw>& ImageListDraws() { return plat::user::Draws(); }
}  // namespace plat::ui

using namespace plat::user;

extern "C" void InitCommonControls() {}
extern "C" BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

extern "C" HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto* list = new ImageList{cx, cy, flags, CLR_NONE, {}};
  // Reserves capacity only; the list still starts with no images. A negative `initial` counts as
  // 0.
  list->images.reserve(static_cast<size_t>(initial > 0 ? initial : 0));
  Lists().insert(list);
  return reinterpret_cast<HIMAGELIST>(list);
}

extern "C" BOOL ImageList_Destroy(HIMAGELIST handle) {
  ImageList* list = Get(handle);
  if (list == nullptr) return FALSE;
  // Out of the set before the delete, so Get refuses the handle from here on. Deleting the list
  // releases its bitmap copies.
  Lists().erase(list);
  delete list;
  return TRUE;
}

extern "C" int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  if (icon == nullptr) return -1;
  return Put(list, index, Image{icon, true});
}

extern "C" int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) {
  // The list is checked before copying, so an unknown handle costs no GDI work.
  if (image == nullptr || Get(list) == nullptr) return -1;
  std::shared_ptr<void> copy = CopyBitmap(image);
  if (copy == nullptr) return -1;
  return Put(list, -1, Image{copy.get(), false, copy});
}

extern "C" int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF) {
  return ImageList_Add(list, image, nullptr);
}

extern "C" BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  ImageList* list = Get(handle);
  if (list == nullptr) return FALSE;
  if (index == -1) {
    list->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  // Later images move down one, so indexes above `index` that a caller holds now name a different
  // image.
  list->images.erase(list->images.begin() + index);
  return TRUE;
}

extern "C" int ImageList_GetImageCount(HIMAGELIST handle) {
  ImageList* list = Get(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

extern "C" BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count) {
  ImageList* list = Get(handle);
  if (list == nullptr) return FALSE;
  // Shrinking drops images from the end and releases their copies; growing adds blank entries with
  // a null handle, which ImageList_ReplaceIcon can fill.
  list->images.resize(count);
  return TRUE;
}

extern "C" BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  ImageList* list = Get(handle);
  if (list == nullptr || cx == nullptr || cy == nullptr) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

extern "C" COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF colour) {
  ImageList* list = Get(handle);
  // CLR_NONE is also the initial background, so the result does not tell an unknown handle from a
  // colour never set.
  if (list == nullptr) return CLR_NONE;
  const COLORREF old = list->background;
  list->background = colour;
  return old;
}

extern "C" HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
  ImageList* list = Get(handle);
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->images.size())) return nullptr;
  const Image& image = list->images[static_cast<size_t>(index)];
  return image.icon ? static_cast<HICON>(image.handle) : nullptr;
}

extern "C" BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
  ImageList* list = Get(handle);
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  // Logged before the hook is looked at, so a draw is recorded and reported as TRUE even when no
  // hook is installed.
  Draws().push_back(plat::ui::ImageDraw{handle, index, dc, x, y, style});
  const Image& image = list->images[static_cast<size_t>(index)];
  if (g_draw_hook) g_draw_hook(dc, image.handle, image.icon, x, y, list->cx, list->cy, style);
  return TRUE;
}
