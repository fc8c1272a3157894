// DrawPrinterView: the picture is composed on a memory DC and copied to the
// page in one piece, or drawn straight onto the page when no memory DC or
// bitmap can be made.
#include <cstdlib>

#include <plat/wingdi.h>

#include <ddproc/printer_view.h>

namespace vx::ddproc {

int DrawPrinterView(HDC dc, const RECT* rect, const PrinterViewRequest* request) {
  if (dc == nullptr || rect == nullptr || request == nullptr) return 0;
  PrinterViewState state;
  View_ReadOptionState(request, &state);
  const int width = std::abs(rect->right - rect->left);
  const int height = std::abs(rect->bottom - rect->top);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP canvas = memory != nullptr ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  HDC target = dc;
  HGDIOBJ old = nullptr;
  if (canvas != nullptr) {
    old = SelectObject(memory, canvas);
    target = memory;
  }
  FillRect(target, rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  View_DrawBodyAndTray(target, rect, request, &state);
  View_DrawMemoryAndStorage(target, rect, request, &state);
  if (canvas == nullptr) return memory != nullptr ? DeleteDC(memory) : 0;
  BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(canvas);
  return DeleteDC(memory);
}

}  // namespace vx::ddproc
