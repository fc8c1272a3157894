// The sheet's watermark records that the stamp page keeps: the list of
// TrueType faces, filled once per sheet from the page's device context, and
// the page's drawing record of the preview.
#include <plat/memory.h>
#include <plat/winuser.h>

#include <dproc/watermark_editor.h>

namespace vx::dproc {

BOOL OpenWatermarkSheetRecords(HWND page, const PageContext* context) {
  PageWork* work = GetPageWork(context);
  if (work == nullptr) return FALSE;
  if (work->pFontList == nullptr) {
    FontList* list = FontList_Create();
    if (HDC dc = list != nullptr ? GetDC(page) : nullptr) {
      FillTrueTypeFontList(dc, list);
      ReleaseDC(page, dc);
    }
    work->pFontList = list;
  }
  if (work->pWatermarkDrawRecord == nullptr)
    work->pWatermarkDrawRecord = LocalAlloc(LPTR, sizeof(WatermarkDrawRecord));
  return work->pFontList != nullptr && work->pWatermarkDrawRecord != nullptr;
}

void CloseWatermarkSheetRecords(const PageContext* context) {
  PageWork* work = GetPageWork(context);
  if (work == nullptr) return;
  FontList_Delete(static_cast<FontList*>(work->pFontList));
  work->pFontList = nullptr;
  LocalFree(work->pWatermarkDrawRecord);
  work->pWatermarkDrawRecord = nullptr;
}

}  // namespace vx::dproc
