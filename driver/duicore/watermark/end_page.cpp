// The end of a page: whether this page gets the job's watermark, the page's
// extents as the layout places it, and the renderer's watermark mode around
// the drawing.
#include <duicore/document_events.h>
#include <duicore/module.h>
#include <vx/device_model.h>
#include <vx/job_choices.h>
#include <vx/private_escapes.h>

#include "internal.h"

namespace vx::duicore {
namespace {

bool SendWatermarkMode(HDC dc, DWORD mode) {
  return ExtEscape(dc, escape::kWatermarkMode, escape::kWatermarkModeBytes, reinterpret_cast<LPCSTR>(&mode), 0,
                   nullptr) > 0;
}

// A job whose pages the renderer places in cells (N-up, its own booklet)
// counts the pages it has placed; any other (posters and N-up values the
// layout does not know among them) the sides it has output.
bool IsFirstPage(const PDEV& pdev, const OEMDEV& oem) {
  if (IsImposedJob(oem, ModuleDeviceModel())) return pdev.wPageCounter == 1;
  return pdev.nSides == 0;
}

// The page lies across its sheet: 2-up, 6-up and the driver's booklet.
bool IsTurnedPage(const OEMDEV& oem) {
  const DeviceModel* model = ModuleDeviceModel();
  const LONG mode = JobNupMode(oem, model);
  return mode == 1 || mode == 3 || IsDriverBookletJob(oem, model);
}

}  // namespace

LONG HandleEndPage(HDC dc) {
  const std::unique_ptr<PDEV> pdev = FetchPdev(dc);
  if (!pdev) return -1;
  const OEMDEV& oem = JobOemDev(*pdev);
  if (!oem.bWmk) return 0;
  if (oem.WmkInfo.bFstPg && !IsFirstPage(*pdev, oem)) return 0;
  LONG width = pdev->DeviceGeometry.lPrintableWidthPx, height = pdev->DeviceGeometry.lPrintableHeightPx;
  if (IsTurnedPage(oem)) std::swap(width, height);
  if (!SendWatermarkMode(dc, 1)) return -1;
  if (!watermark::DrawPageWatermark(dc, oem, width, height)) SendWatermarkMode(dc, 0);
  return SendWatermarkMode(dc, 0) ? 0 : -1;
}

}  // namespace vx::duicore
