// The watermark fit of the Quality pages under an option-item host: for each
// resolution of the model, the largest size (not above the watermark's own)
// at which the screen can measure the watermark text in its face, style and
// angle scaled to that resolution. A size that had to shrink marks its
// resolution in the list and brings up a warning when the resolution changes.
#include <algorithm>
#include <cstring>
#include <vector>

#include <plat/muldiv.h>
#include <plat/wingdi.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include <dproc/quality_pages.h>

namespace vx::dproc {
namespace {

constexpr LONG kBoldWeight = 700, kNormalWeight = 400;

// The font box of `font` on `dc`; FALSE when the outline metrics cannot be read.
BOOL FontBox(HDC dc, HFONT font, RECT* box) {
  if (font == nullptr) return FALSE;
  HGDIOBJ old = SelectObject(dc, font);
  BOOL ok = FALSE;
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (old != nullptr && size >= sizeof(OUTLINETEXTMETRICW)) {
    std::vector<BYTE> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(dc, size, metrics) != 0) {
      *box = metrics->otmrcFontBox;
      ok = TRUE;
    }
  }
  if (old != nullptr) SelectObject(dc, old);
  return ok;
}

// The font to measure with: for the bold styles the face at weight 700 when
// it has a bold of its own (its font box differs from the looked-up
// weight's), else at 400; null when the font cannot be created.
HFONT MeasuringFont(HDC dc, LOGFONTW log, SHORT style) {
  if (style != 3 && style != 4) return CreateFontIndirectW(&log);
  HFONT looked_up = CreateFontIndirectW(&log);
  LOGFONTW bold_log = log;
  bold_log.lfWeight = kBoldWeight;
  HFONT bold = CreateFontIndirectW(&bold_log);
  RECT plain_box{}, bold_box{};
  const bool differ = FontBox(dc, looked_up, &plain_box) && FontBox(dc, bold, &bold_box) &&
                      std::memcmp(&plain_box, &bold_box, sizeof(RECT)) != 0;
  if (looked_up != nullptr) DeleteObject(looked_up);
  if (differ) return bold;
  if (bold != nullptr) DeleteObject(bold);
  log.lfWeight = kNormalWeight;
  return CreateFontIndirectW(&log);
}

enum class Measure { kFits, kFails, kNoFont };

// Measures `text` in `font` on `dc`. A font that cannot be selected, aligned
// or given metrics counts as fitting, as only a failed measurement shrinks.
Measure MeasureText(HDC dc, HFONT font, LPCWSTR text, int length) {
  if (font == nullptr) return Measure::kNoFont;
  HGDIOBJ old_font = SelectObject(dc, font);
  if (old_font == nullptr) {
    DeleteObject(font);
    return Measure::kFits;
  }
  Measure result = Measure::kFits;
  const UINT old_align = SetTextAlign(dc, (GetTextAlign(dc) | TA_BASELINE) & ~TA_CENTER);
  TEXTMETRICW metrics{};
  if (old_align != GDI_ERROR && GetTextMetricsW(dc, &metrics)) {
    SIZE extent{};
    if (!GetTextExtentPointW(dc, text, length, &extent)) result = Measure::kFails;
  }
  if (old_align != GDI_ERROR) SetTextAlign(dc, old_align);
  SelectObject(dc, old_font);
  DeleteObject(font);
  return result;
}

// The fitting size of one resolution; FALSE when no measuring font could be made.
BOOL FitSize(HDC dc, const LOGFONTW& face, const WmkInfo& wmk, LPCWSTR text, int length, SHORT vertical,
             WORD* size) {
  WORD points = wmk.wSize;
  for (;;) {
    LOGFONTW log = face;
    log.lfHeight = -MulDiv(points, vertical, 72);
    log.lfEscapement = log.lfOrientation = LONG(wmk.nAngle) * 10;
    const Measure measured = MeasureText(dc, MeasuringFont(dc, log, wmk.nStyle), text, length);
    if (measured == Measure::kNoFont) return FALSE;
    if (measured == Measure::kFits || points == 0) break;
    --points;
  }
  *size = points;
  return TRUE;
}

}  // namespace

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
      if (!FitSize(dc, face, wmk, text, length, rows[i].sVertical, &work->wWmkFitSize[i])) break;
    }
  }
  ReleaseDC(nullptr, dc);
}

}  // namespace vx::dproc
