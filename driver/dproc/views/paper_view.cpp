// The paper view's frame: the record it draws from with the pending preview
// overrides written in (and restored afterwards), the memory bitmap the
// layers draw into in their order, and the one copy to the target; see
// dproc/setting_views.h.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dproc/page_step_trace.h>
#include <dproc/preview_overrides.h>
#include <dproc/setting_views.h>
#include <dproc/settings_view.h>

#include "paper_view_layers.h"

namespace vx::dproc {
namespace {

OEMDEV* ViewSettings(const PageContext* context, DWORD flags) {
  return flags == kSettingViewSnapshot ? GetPageSettingsSnapshot(context) : GetPageSettings(context);
}

// Layers 9 to 14.
void DrawFinishingMarks(HDC memory, const PaperViewFrame& view) {
  const OEMDEV* s = view.settings;
  PaperView_DrawBookletPage(memory, &view.sheet, s, view.landscape);
  PaperView_DrawBindingEdge(memory, &view.area, s, view.landscape);
  PaperView_DrawPunch(memory, &view.area, s, view.landscape);
  PaperView_DrawStaple(memory, &view.area, s, view.landscape);
  PaperView_DrawPageTurn(memory, &view.area, s, view.landscape);
  PaperView_DrawBookletIcon(memory, &view.sheet, s, view.landscape);
}

void DrawLayers(HDC memory, HDC target, PaperViewFrame& view, const RECT& preview) {
  const OEMDEV* s = view.settings;
  view.captionBand = PaperView_CaptionBand(memory, target);
  PaperView_DrawBackground(memory, view);
  SetStretchBltMode(memory, COLORONCOLOR);
  PaperView_DrawSheet(memory, view);
  // Without a sheet the rectangles stay empty at the origin and the layers
  // placed by them have nothing to show.
  const bool sheet = view.sheet.right > view.sheet.left;
  if (sheet) PaperView_DrawContent(memory, view);
  if (sheet && s->bOverlay != 0) PaperView_DrawOverlayMark(memory, view);
  if (sheet) PaperView_DrawFrameAndGrid(memory, view);
  if (sheet) PaperView_DrawPageNumbers(memory, &view.frame, s, view.landscape);
  if (sheet) PaperView_DrawWatermark(memory, view);
  if (sheet) DrawFinishingMarks(memory, view);
  PaperView_DrawCaption(memory, target, view);
  DrawViewFrame(memory, &preview);
}

}  // namespace

void DrawPaperViewLayers(HDC dc, HDC target, const RECT* rect, const PageContext* context, DWORD flags) {
  const OEMDEV* settings = ViewSettings(context, flags);
  if (dc == nullptr || target == nullptr || rect == nullptr || settings == nullptr) return;
  PaperViewFrame view;
  view.context = context;
  view.flags = flags;
  view.settings = settings;
  view.inner = RECT{rect->left + 2, rect->top + 2, rect->right - 2, rect->bottom - 2};
  DrawLayers(dc, target, view, *rect);
}

void DrawPaperView(HDC dc, const RECT* rect, const PageContext* context, DWORD flags) {
  TracePageStep("DrawPaperView", flags);
  OEMDEV* settings = ViewSettings(context, flags);
  if (dc == nullptr || rect == nullptr || settings == nullptr) return;
  const PageWork* work = GetPageWork(context);
  std::vector<BYTE> saved(sizeof(OEMDEV));
  std::memcpy(saved.data(), settings, sizeof(OEMDEV));
  ApplyPaperViewOverrides(work, settings);

  const int width = std::abs(rect->right - rect->left), height = std::abs(rect->bottom - rect->top);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  // Without the bitmap there is nothing to draw on: as without the DC.
  if (bitmap != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    DrawPaperViewLayers(memory, dc, rect, context, flags);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  if (memory != nullptr) DeleteDC(memory);
  std::memcpy(settings, saved.data(), sizeof(OEMDEV));
}

}  // namespace vx::dproc
