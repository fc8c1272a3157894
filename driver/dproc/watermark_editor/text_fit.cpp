// The watermark text's fitting size; see dproc/watermark_text_fit.h.
#include <cstring>
#include <vector>

#include <plat/muldiv.h>
#include <plat/wingdi.h>

#include <dproc/watermark_text_fit.h>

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

}  // namespace

BOOL WatermarkFitSize(HDC dc, const LOGFONTW& face, const WmkInfo& wmk, LPCWSTR text, int length, LONG dpi,
                      WORD smallest, WORD* size) {
  WORD points = wmk.wSize;
  for (;;) {
    LOGFONTW log = face;
    log.lfHeight = -MulDiv(points, dpi, 72);
    log.lfEscapement = log.lfOrientation = LONG(wmk.nAngle) * 10;
    const Measure measured = MeasureText(dc, MeasuringFont(dc, log, wmk.nStyle), text, length);
    if (measured == Measure::kNoFont) return FALSE;
    if (measured == Measure::kFits || points <= smallest) break;
    --points;
  }
  *size = points;
  return TRUE;
}

}  // namespace vx::dproc
