// The state image list of the check-box list views: three 15 x 15 images
// with masks, cut from the strips 10034 (images) and 10035 (masks) of the
// image resource module, top band first.
#include <plat/commctrl.h>
#include <plat/resources.h>
#include <plat/wingdi.h>

#include <dproc/common_helpers.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Builds a state image list by cutting an image strip and a mask strip into equal horizontal bands
// and adding them in pairs. CutBitmapBands hands over new bitmaps that its caller must delete,
// which CreateStateImageListFrom does once the list is filled. If a strip is missing or cannot be
// cut, the list is still returned, but empty.
constexpr int kStateImageSize = 15;
constexpr int kStateImageCount = 3;
constexpr WORD kStateImagesId = 10034;
constexpr WORD kStateMasksId = 10035;

// Entries are set to null after deletion, so a second call on the same array does nothing.
void DeleteBands(HBITMAP* bands, int count) {
  for (int i = 0; i < count; ++i) {
    if (bands[i] != nullptr) DeleteObject(bands[i]);
    bands[i] = nullptr;
  }
}

}  // namespace

// The array must come in zeroed: a failure part way deletes all `count` entries, including those
// not yet reached.
BOOL CutBitmapBands(HBITMAP source, int count, HBITMAP* bands) {
  BITMAP info{};
  if (source == nullptr || count <= 0 || GetObjectW(source, sizeof(info), &info) != sizeof(info)) return FALSE;
  // A strip 45 high gives bands of 15; at 47 the division still gives 15 and the last two rows are
  // left out.
  const int height = info.bmHeight / count;
  if (height <= 0) return FALSE;
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  HGDIOBJ old_from = SelectObject(from, source);
  BOOL ok = from != nullptr && to != nullptr && old_from != nullptr;
  for (int i = 0; ok && i < count; ++i) {
    // Taking planes and depth from the source keeps a mask strip in its own format.
    bands[i] = CreateBitmap(info.bmWidth, height, info.bmPlanes, info.bmBitsPixel, nullptr);
    HGDIOBJ old_to = bands[i] != nullptr ? SelectObject(to, bands[i]) : nullptr;
    ok = old_to != nullptr && BitBlt(to, 0, 0, info.bmWidth, height, from, 0, i * height, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted or selected elsewhere, so
    // each band is released at once.
    if (old_to != nullptr) SelectObject(to, old_to);
  }
  // The source goes back to its caller free of the context for the same reason.
  if (old_from != nullptr) SelectObject(from, old_from);
  if (from != nullptr) DeleteDC(from);
  if (to != nullptr) DeleteDC(to);
  if (!ok) DeleteBands(bands, count);
  return ok;
}

HIMAGELIST CreateStateImageListFrom(HMODULE images) {
  HIMAGELIST list = ImageList_Create(kStateImageSize, kStateImageSize, ILC_MASK, kStateImageCount, 0);
  if (list == nullptr || images == nullptr) return list;
  HBITMAP strip = LoadBitmapW(images, MAKEINTRESOURCEW(kStateImagesId));
  HBITMAP masks = LoadBitmapW(images, MAKEINTRESOURCEW(kStateMasksId));
  HBITMAP image_bands[kStateImageCount] = {};
  HBITMAP mask_bands[kStateImageCount] = {};
  if (CutBitmapBands(strip, kStateImageCount, image_bands)) {
    // Nothing is added unless both strips were cut, so no image enters the list without its mask.
    if (CutBitmapBands(masks, kStateImageCount, mask_bands)) {
      // List view states count from one, so band 0 is shown for state 1.
      for (int i = 0; i < kStateImageCount; ++i) ImageList_Add(list, image_bands[i], mask_bands[i]);
    }
  }
  // The list keeps its own copies of what it is given.
  DeleteBands(image_bands, kStateImageCount);
  DeleteBands(mask_bands, kStateImageCount);
  if (strip != nullptr) DeleteObject(strip);
  if (masks != nullptr) DeleteObject(masks);
  return list;
}

HIMAGELIST CreateStateImageList() { return CreateStateImageListFrom(Module().hImageResources); }

}  // namespace vx::dproc
