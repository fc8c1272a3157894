// The quality view: the picture of the colour-matching mode, drawn from the
// DIB resources of VORMEX_R in their own colours and palettes, centred on
// white, with the two-colour legend and the sunken frame; see
// dproc/setting_views.h.
#include <cstdlib>
#include <iterator>

#include <plat/resources.h>

#include <dproc/module_state.h>
#include <dproc/page_step_trace.h>
#include <dproc/setting_views.h>
#include <dproc/settings_view.h>
#include <dproc/ui_helpers.h>

#include "paper_view_layers.h"
#include "view_picture.h"

namespace vx::dproc {
namespace {

struct ModePictures {
  WORD colour, colour_mask, grey, grey_mask;
};
// By nColorMatch: auto, document, photo, presentation, DTP, web, CAD, ICM
// (no grey picture of its own), custom, circles; others as auto.
constexpr ModePictures kModes[] = {
    {369, 370, 371, 372}, {395, 396, 397, 398}, {387, 388, 389, 390}, {391, 392, 393, 394},
    {381, 382, 383, 384}, {399, 400, 401, 402}, {373, 374, 375, 376}, {385, 386, 371, 372},
    {377, 378, 379, 380}, {1082, 1083, 1084, 1085},
};

const ModePictures& ModeOf(const OEMDEV& s) {
  return s.nColorMatch < std::size(kModes) ? kModes[s.nColorMatch] : kModes[0];
}

// A bitmap resource locked in place, its header, colour table and pixels
// checked against the resource's size.
class DibResource {
 public:
  explicit DibResource(WORD id) {
    HMODULE module = Module().hImageResources;
    HRSRC found = module != nullptr ? FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP) : nullptr;
    if (found == nullptr) return;
    handle_ = LoadResource(module, found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(handle_));
    const DWORD size = SizeofResource(module, found);
    if (bytes == nullptr || size < sizeof(BITMAPINFOHEADER)) return;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
    const unsigned long long table = ColourTableBytes(*header);
    const unsigned long long stride = ((unsigned long long)std::abs(header->biWidth) * header->biBitCount + 31) / 32 * 4;
    const unsigned long long pixels = stride * std::abs(header->biHeight);
    if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize + table + pixels > size) return;
    header_ = header;
    bits_ = bytes + header->biSize + table;
  }
  ~DibResource() {
    if (handle_ != nullptr) FreeResource(handle_);
  }
  DibResource(const DibResource&) = delete;
  DibResource& operator=(const DibResource&) = delete;

  bool Loaded() const { return header_ != nullptr; }
  const BITMAPINFOHEADER* Header() const { return header_; }
  LONG Width() const { return std::abs(header_->biWidth); }
  LONG Height() const { return std::abs(header_->biHeight); }

  // In its own size at (x, y), in its own colours.
  void Draw(HDC dc, LONG x, LONG y, DWORD rop) const {
    StretchDIBits(dc, x, y, Width(), Height(), 0, 0, Width(), Height(), bits_,
                  reinterpret_cast<const BITMAPINFO*>(header_), DIB_RGB_COLORS, rop);
  }

 private:
  static unsigned long long ColourTableBytes(const BITMAPINFOHEADER& h) {
    if (h.biClrUsed != 0) return 4ull * h.biClrUsed;
    switch (h.biBitCount) {
      case 1: return 8;
      case 4: return 64;
      case 8: return 1024;
      default: return 0;
    }
  }

  HGLOBAL handle_ = nullptr;
  const BITMAPINFOHEADER* header_ = nullptr;
  const BYTE* bits_ = nullptr;
};

// Selects a picture's palette as a background palette and realises it; the
// palette it replaced, or null when there was none to select.
HPALETTE SelectBackgroundPalette(HDC dc, HPALETTE palette) {
  if (palette == nullptr) return nullptr;
  HPALETTE previous = SelectPalette(dc, palette, TRUE);
  RealizePalette(dc);
  return previous;
}

void RestorePalette(HDC dc, HPALETTE previous) {
  if (previous == nullptr) return;
  SelectPalette(dc, previous, TRUE);
  RealizePalette(dc);
}

}  // namespace

HPALETTE QualityView_DrawPicture(HDC dc, const OEMDEV* settings, int cx, int cy) {
  if (dc == nullptr || settings == nullptr) return nullptr;
  const ModePictures& mode = ModeOf(*settings);
  const bool colour = UsesColourPictures(*settings);
  const DibResource image(colour ? mode.colour : mode.grey), mask(colour ? mode.colour_mask : mode.grey_mask);
  if (!image.Loaded() || !mask.Loaded()) return nullptr;
  const LONG x = cx - image.Width() / 2, y = cy - image.Height() / 2;

  HPALETTE mask_palette = CreateDibPalette(mask.Header());
  HPALETTE previous = SelectBackgroundPalette(dc, mask_palette);
  SetStretchBltMode(dc, COLORONCOLOR);
  mask.Draw(dc, x, y, SRCAND);
  RestorePalette(dc, previous);
  if (mask_palette != nullptr) DeleteObject(mask_palette);

  HPALETTE image_palette = CreateDibPalette(image.Header());
  previous = SelectBackgroundPalette(dc, image_palette);
  SetStretchBltMode(dc, COLORONCOLOR);
  image.Draw(dc, x, y, SRCINVERT);
  RestorePalette(dc, previous);
  return image_palette;
}

void QualityView_DrawTwoColorLegend(HDC dc, const RECT* rect, const OEMDEV* settings) {
  WORD image = 0, mask = 0;
  if (dc == nullptr || rect == nullptr || settings == nullptr || settings->nColorMode != 2) return;
  if (!TwoColorLegend(settings->nSelectTwoColors, &image, &mask)) return;
  const DibResource picture(ModeOf(*settings).colour);
  const PicturePair legend(image, mask);
  if (!picture.Loaded() || !legend.Loaded()) return;
  const LONG d = settings->nColorMatch == 3 || settings->nColorMatch == 6 ? 17 : 3;
  legend.Draw(dc, 15, rect->top + std::abs(rect->bottom - rect->top) / 2 - picture.Height() / 2 + d);
}

namespace {

// The white background: a second bitmap filled with the stock white brush
// and copied into the view's, then freed.
bool FillWhite(HDC memory, HDC dc, const RECT& rect, int width, int height) {
  HDC white = CreateCompatibleDC(dc);
  HBITMAP white_bitmap = white != nullptr ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  if (white_bitmap != nullptr) {
    HGDIOBJ old_bitmap = SelectObject(white, white_bitmap);
    HGDIOBJ old_brush = SelectObject(white, GetStockObject(WHITE_BRUSH));
    PatBlt(white, rect.left, rect.top, width, height, PATCOPY);
    BitBlt(memory, 0, 0, width, height, white, 0, 0, SRCCOPY);
    SelectObject(white, old_brush);
    SelectObject(white, old_bitmap);
    DeleteObject(white_bitmap);
  }
  if (white != nullptr) DeleteDC(white);
  return white_bitmap != nullptr;
}

// The picture's palette realised in the target while the view is copied.
void CopyUnderPalette(HDC dc, HDC memory, HPALETTE palette, int width, int height) {
  HPALETTE previous = palette != nullptr ? SelectPalette(dc, palette, FALSE) : nullptr;
  if (previous != nullptr) RealizePalette(dc);
  BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  if (previous != nullptr) {
    SelectPalette(dc, previous, TRUE);
    RealizePalette(dc);
  }
}

}  // namespace

void DrawQualityView(HDC dc, const RECT* rect, const PageContext* context, DWORD flags) {
  TracePageStep("DrawQualityView", flags);
  const OEMDEV* settings = flags == kSettingViewSnapshot ? GetPageSettingsSnapshot(context) : GetPageSettings(context);
  if (dc == nullptr || rect == nullptr || settings == nullptr) return;
  const int width = rect->right - rect->left, height = rect->bottom - rect->top;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  HPALETTE palette = nullptr;
  if (bitmap != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (FillWhite(memory, dc, *rect, width, height)) {
      DrawViewFrame(memory, rect);
      palette = QualityView_DrawPicture(memory, settings, rect->left + width / 2, rect->top + height / 2);
      QualityView_DrawTwoColorLegend(memory, rect, settings);
      DrawViewFrame(memory, rect);
      CopyUnderPalette(dc, memory, palette, width, height);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  if (memory != nullptr) DeleteDC(memory);
  if (palette != nullptr) DeleteObject(palette);
}

}  // namespace vx::dproc
