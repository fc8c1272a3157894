// The watermark fit of the Quality pages under an option-item host: for each
// resolution of the model, the largest size (not above the watermark's own)
// at which the screen can measure the watermark text in its face, style and
// angle scaled to that resolution. A size that had to shrink marks its
// resolution in the list and brings up a warning when the resolution changes.
#include <algorithm>

#include <plat/wingdi.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include <dproc/quality_pages.h>
#include <dproc/watermark_text_fit.h>

namespace vx::dproc {

void Quality_CheckWatermarkSizes(const PageContext* context) {
  const OEMDEV* settings = GetPageSettings(context);
  PageWork* work = GetPageWork(context);
  if (settings == nullptr || work == nullptr) return;
  const WmkInfo& wmk = settings->WmkInfo;
  if (settings->bWmk == 0) {
    std::fill(std::begin(work->wWmkFitSize), std::end(work->wWmkFitSize), wmk.wSize);
    return;
  }
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return;
  // Both texts come from a settings record: read within their arrays.
  WCHAR text[129 + 1] = {}, face_name[LF_FACESIZE + 1] = {};
  std::copy_n(wmk.szWmkStr, 129, text);
  std::copy_n(wmk.szFontName, 32, face_name);
  const int length = int(std::find(text, text + 129, u'\0') - text);
  LOGFONTW face{};
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && FindFontFace(dc, nullptr, face_name, wmk.nStyle == 2 || wmk.nStyle == 4, &face)) {
    const ResolutionEntry* rows = model->pResolution;
    for (DWORD i = 0; rows != nullptr && i < kWmkFitRows && OptionIsRow(&rows[i].head); ++i) {
      if (!WatermarkFitSize(dc, face, wmk, text, length, rows[i].sVertical, 0, &work->wWmkFitSize[i])) break;
    }
  }
  ReleaseDC(nullptr, dc);
}

}  // namespace vx::dproc
