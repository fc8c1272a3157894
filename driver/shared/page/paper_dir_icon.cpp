// The paper direction's sheet in the tray lists: portrait or landscape, and
// none for a direction the device did not name.
#include <plat/commctrl.h>

#include <vx/page_services.h>

namespace vx {
namespace {

constexpr LONG kPortrait = 1, kLandscape = 2;
constexpr int kPortraitSheet = 0, kLandscapeSheet = 1, kNoSheet = -1;

int SheetOf(LONG direction) {
  switch (direction) {
    case kPortrait: return kPortraitSheet;
    case kLandscape: return kLandscapeSheet;
    default: return kNoSheet;
  }
}

}  // namespace

void DrawPaperDirIcon(HWND list, HDC dc, int x, int y, LONG direction) {
  const int sheet = SheetOf(direction);
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  if (sheet != kNoSheet && images != nullptr) ImageList_Draw(images, sheet, dc, x, y, ILD_TRANSPARENT);
}

}  // namespace vx
