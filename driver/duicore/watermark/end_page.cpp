// The end of a page: whether this page gets the job's watermark, the page's
// extents as the layout places it, and the renderer's watermark mode around
// the drawing.
#include <duicore/document_events.h>
#include <duicore/module.h>
#include <vx/device_model.h>
#include <vx/private_escapes.h>

#include "internal.h"

namespace vx::duicore {
namespace {

bool SendWatermarkMode(HDC dc, DWORD mode) {
  return ExtEscape(dc, escape::kWatermarkMode, escape::kWatermarkModeBytes, reinterpret_cast<LPCSTR>(&mode), 0,
                   nullptr) > 0;
}

bool DriverMakesBooklets(const OEMDEV& oem) {
  const DeviceModel* model = ModuleDeviceModel();
  return oem.nDuplex == 3 && model != nullptr && model->nBookletByDriver != 0;
}

// N-up sheets and driver-made booklets count logical pages on the sheet;
// other jobs count the pages already output.
bool IsFirstPage(const PDEV& pdev, const OEMDEV& oem) {
  if (oem.bNup || DriverMakesBooklets(oem)) return pdev.wPageCounter == 1;
  return pdev.nSides == 0;
}

}  // namespace

LONG HandleEndPage(HDC dc) {
  const std::unique_ptr<PDEV> pdev = FetchPdev(dc);
  if (!pdev) return -1;
  const OEMDEV& oem = JobOemDev(*pdev);
  if (!oem.bWmk) return 0;
  if (oem.WmkInfo.bFstPg && !IsFirstPage(*pdev, oem)) return 0;
  const int layout = oem.bNup ? oem.nNup : 0;
  LONG width = pdev->DeviceGeometry.lPrintableWidthPx, height = pdev->DeviceGeometry.lPrintableHeightPx;
  if (layout == 1 || layout == 3 || DriverMakesBooklets(oem)) std::swap(width, height);
  if (!SendWatermarkMode(dc, 1)) return -1;
  if (!watermark::DrawPageWatermark(dc, oem, width, height)) SendWatermarkMode(dc, 0);
  return SendWatermarkMode(dc, 0) ? 0 : -1;
}

}  // namespace vx::duicore
