// The job's watermark on one page: the face found on the DC, the font at the
// job's size and angle (a real bold when the face has one, else bold by
// repetition), the colour, and the DC's text state set for the drawing and
// given back after it.
#include <algorithm>
#include <cstring>
#include <optional>

#include <plat/muldiv.h>
#include <vx/printer_names.h>

#include "internal.h"

namespace vx::duicore::watermark {
namespace {

constexpr int kTextUnits = 129;
constexpr int kFaceUnits = 32;
constexpr LONG kBoldWeight = 700;

int TextLength(const WmkInfo& w) {
  int n = 0;
  while (n < kTextUnits && w.szWmkStr[n] != 0) ++n;
  return n;
}

// The font box of a font on the DC; none when it cannot be made, selected or
// measured.
std::optional<RECT> FontBox(HDC dc, const LOGFONTW& log) {
  HFONT font = CreateFontIndirectW(&log);
  if (font == nullptr) return std::nullopt;
  std::optional<RECT> box;
  if (HGDIOBJ old = SelectObject(dc, font)) {
    OUTLINETEXTMETRICW metrics{};
    if (GetOutlineTextMetricsW(dc, sizeof metrics, &metrics) != 0) box = metrics.otmrcFontBox;
    SelectObject(dc, old);
  }
  DeleteObject(font);
  return box;
}

bool SameBox(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Bold styles draw with the face's own bold when its weight-700 font has a
// box of its own; else at weight 400, bold by repetition. That includes a
// weight-700 font that cannot be made or measured at all.
void ChooseWeight(HDC dc, LOGFONTW& log, SHORT style, BOOL& simulate_bold) {
  simulate_bold = FALSE;
  if (style != 3 && style != 4) return;
  LOGFONTW bold = log;
  bold.lfWeight = kBoldWeight;
  const std::optional<RECT> normal = FontBox(dc, log);
  const std::optional<RECT> heavy = normal ? FontBox(dc, bold) : std::nullopt;
  if (!heavy || SameBox(*normal, *heavy)) {
    simulate_bold = TRUE;
    log.lfWeight = FW_NORMAL;
  } else {
    log.lfWeight = kBoldWeight;
  }
}

// The DC's text state while the stamps are drawn.
class TextState {
 public:
  TextState(HDC dc, HFONT font, COLORREF colour) : dc_(dc) {
    old_font_ = SelectObject(dc, font);
    if (old_font_ == nullptr) return;
    old_colour_ = SetTextColor(dc, colour);
    old_mode_ = SetBkMode(dc, TRANSPARENT);
    old_align_ = GetTextAlign(dc);
    SetTextAlign(dc, (old_align_ & ~UINT(TA_LEFT | TA_RIGHT | TA_CENTER)) | TA_BASELINE);
  }
  ~TextState() {
    if (old_font_ == nullptr) return;
    SetTextAlign(dc_, old_align_);
    SetBkMode(dc_, old_mode_);
    SetTextColor(dc_, old_colour_);
    SelectObject(dc_, old_font_);
  }
  TextState(const TextState&) = delete;
  TextState& operator=(const TextState&) = delete;
  bool Selected() const { return old_font_ != nullptr; }

 private:
  HDC dc_;
  HGDIOBJ old_font_ = nullptr;
  COLORREF old_colour_ = 0;
  int old_mode_ = 0;
  UINT old_align_ = 0;
};

BOOL DrawWithFont(HDC dc, HFONT font, const OEMDEV& oem, Stamp& stamp, LONG page_width, LONG page_height) {
  const WmkInfo& w = oem.WmkInfo;
  const TextState state(dc, font, stamp.colour);
  if (!state.Selected()) return FALSE;
  SIZE extent{};
  if (!GetTextMetricsW(dc, &stamp.tm) || !GetTextExtentPointW(dc, stamp.text, stamp.length, &extent)) return FALSE;
  stamp.width = extent.cx;
  if (w.bMultiStamp)
    return DrawTiledWatermark(dc, oem.nResoH, oem.nResoV, stamp, w.ptWmkPos.x, w.ptWmkPos.y, page_width,
                              page_height);
  const Point64 centre = StampCentre(w.ptWmkPos, page_width, page_height);
  return DrawWatermarkAt(dc, centre.x, centre.y, stamp);
}

}  // namespace

BOOL DrawPageWatermark(HDC dc, const OEMDEV& oem, LONG page_width, LONG page_height) {
  const WmkInfo& w = oem.WmkInfo;
  WCHAR face[kFaceUnits + 1] = {};
  std::copy_n(w.szFontName, kFaceUnits, face);
  const bool italic = w.nStyle == 2 || w.nStyle == 4;
  LOGFONTW log{};
  if (!FindFontFace(dc, nullptr, face, italic ? 1 : 0, &log)) return FALSE;
  log.lfHeight = -MulDiv(w.wSize, oem.nResoV, 72);
  log.lfEscapement = log.lfOrientation = LONG(w.nAngle) * 10;

  Stamp stamp;
  stamp.text = w.szWmkStr;
  stamp.length = TextLength(w);
  stamp.colour = StampColour(static_cast<COLORREF>(w.crColor), oem.nColorMode);
  stamp.style = w.nStyle;
  stamp.angle = w.nAngle;
  stamp.frame = w.wFrame;
  stamp.lineWidth = FrameLineWidth(oem.nResoH, w.wSize);
  ChooseWeight(dc, log, w.nStyle, stamp.simulateBold);

  HFONT font = CreateFontIndirectW(&log);
  if (font == nullptr) return FALSE;
  const BOOL drawn = DrawWithFont(dc, font, oem, stamp, page_width, page_height);
  DeleteObject(font);
  return drawn;
}

}  // namespace vx::duicore::watermark
