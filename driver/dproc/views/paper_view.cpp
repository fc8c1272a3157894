// The paper view's frame: the record it draws from with the pending preview
// overrides written in (and restored afterwards), the memory bitmap the
// layers draw into in their order, and the one copy to the target; see
// dproc/setting_views.h. The window drawn on keeps where its sheet, its
// finishing marks and its copies badge went (vx/view_sheet_record.h).
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dproc/page_step_trace.h>
#include <dproc/preview_overrides.h>
#include <dproc/setting_views.h>
#include <dproc/settings_view.h>
#include <vx/view_sheet_record.h>

#include "paper_view_layers.h"

namespace vx::dproc {
namespace {

OEMDEV* ViewSettings(const PageContext* context, DWORD flags) {
  return flags == kSettingViewSnapshot ? GetPageSettingsSnapshot(context) : GetPageSettings(context);
}

void DrawLayers(HDC memory, HDC target, PaperViewFrame& view, const RECT& preview) {
  view.captionBand = PaperView_CaptionBand(memory, target);
  view.badge = PaperView_CopiesBadge(memory, target, view);
  PaperView_DrawBackground(memory, view);
  SetStretchBltMode(memory, COLORONCOLOR);
  PaperView_FitSheet(memory, view);
  PaperView_DrawCaption(memory, target, view);
  DrawViewFrame(memory, &preview);
}

}  // namespace

void PaperView_DrawOnSheet(HDC dc, PaperViewFrame& view) {
  const OEMDEV* s = view.settings;
  PaperView_DrawContent(dc, view);
  if (s->bOverlay != 0) PaperView_DrawOverlayMark(dc, view);
  PaperView_DrawFrameAndGrid(dc, view);
  if (!view.numbersApart) PaperView_DrawPageNumbers(dc, &view.frame, s, view.landscape);
  PaperView_DrawWatermark(dc, view);
  RECT marks = PaperView_DrawBookletPage(dc, &view.sheet, &view.area, s, view.landscape);
  marks = JoinRects(marks, PaperView_DrawBindingEdge(dc, &view.area, s, view.landscape));
  marks = JoinRects(marks, PaperView_DrawPunch(dc, &view.area, s, view.landscape));
  marks = JoinRects(marks, PaperView_DrawStaple(dc, &view.area, s, view.landscape));
  view.marks = JoinRects(marks, PaperView_DrawPageTurn(dc, &view.area, s, view.landscape));
}

void DrawPaperViewLayers(HDC dc, HDC target, const RECT* rect, const PageContext* context, DWORD flags) {
  const OEMDEV* settings = ViewSettings(context, flags);
  if (dc == nullptr || target == nullptr || rect == nullptr || settings == nullptr) return;
  PaperViewFrame view;
  view.context = context;
  view.flags = flags;
  view.settings = settings;
  view.inner = RECT{rect->left + 2, rect->top + 2, rect->right - 2, rect->bottom - 2};
  DrawLayers(dc, target, view, *rect);
  HWND window = WindowFromDC(target);
  if (view.sheet.right > view.sheet.left) {
    KeepViewSheet(window, view.sheet, view.inner);
    KeepViewMarks(window, view.marks, view.badge);
  } else {
    ForgetViewSheet(window);
  }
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
