// Leaving the Basic page: every control read in a fixed order, the zoom and
// the copies checked against their ranges; and the apply step.
#include <vx/sheet_state.h>

#include <dproc/basic_page.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

// 0 when all is well, else the control to focus (-1: stay).
LONG ReadAll(HWND page, const PageContext* context) {
  if (!BasicPage_GetPaperSize(page, context)) return kBasicPaperSize;
  BasicPage_GetOutputSize(page, context);
  BasicPage_GetScaleAuto(page, context);
  if (!BasicPage_GetZoom(page, context)) return kBasicZoom;
  BasicPage_GetOrientation(page, context);
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && model->nMediaTypeDetail == 0 && !BasicPage_GetPaperType(page, context))
    return kBasicMediaType;
  BasicPage_GetTray(page, context);
  if (!BasicPage_GetCopies(page, context)) return kBasicCopies;
  if (!BasicPage_GetCollate(page, context) || !BasicPage_GetStoreJob(page, context)) return -1;
  // A control the template lacks reads as unchecked.
  OEMDEV* settings = GetPageSettings(context);
  settings->bPaperOption1 = IsControlChecked(page, kBasicPaperOption1) ? 1 : 0;
  settings->bPaperOption2 = IsControlChecked(page, kBasicPaperOption2) ? 1 : 0;
  settings->bFullBleed = IsControlChecked(page, kBasicFullBleed) ? 1 : 0;
  return 0;
}

}  // namespace

LONG BasicPage_KillActive(HWND page, const PageContext* context) {
  PageWork* work = GetPageWork(context);
  if (work == nullptr || GetPageSettings(context) == nullptr) return 0;
  work->bValidating = 1;
  const LONG failed = ReadAll(page, context);
  work->bValidating = 0;
  return failed;
}

void BasicPage_Apply(HWND, const PageContext* context) { BasicPage_UpdatePaperDims(context); }

}  // namespace vx::dproc
