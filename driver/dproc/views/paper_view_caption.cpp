// Layer 15 of the paper view: the input paper's name (with its size when it
// is a custom one), an arrow, the output paper's name, and the copies badge
// in the bottom-right corner, white on the background.
#include <algorithm>
#include <cstring>

#include <plat/muldiv.h>
#include <plat/text.h>
#include <vx/custom_paper.h>
#include <vx/device_model.h>
#include <vx/paper_lookup.h>

#include <dproc/setting_views.h>

#include "paper_view_layers.h"

namespace vx::dproc {
namespace {

constexpr int kLineChars = 260;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr WCHAR kInchMark[] = u"\"";

bool IsCustomPaper(LONG paper) {
  return paper == kUserDefinedPaper || (paper >= kCustomPaperFirst && paper <= kCustomPaperLast) ||
         (paper & kSpoolerFormBit) != 0;
}

// Tenths of a millimetre as thousandths (MFP) or hundredths of an inch; a
// custom paper at the model's limits rounds toward the inside of the range.
LONG ToInchUnits(LONG value, LONG per_inch, LONG paper, WORD minimum, WORD maximum) {
  LONG r = 127;
  if (paper >= kCustomPaperFirst && paper <= kCustomPaperLast) {
    if (value == minimum) r = 253;
    else if (value == maximum) r = 0;
  }
  return (value * per_inch + r) / 254;
}

struct PaperLine {
  LONG paper = 0;
  SIZE size{};       // 0.1 mm
  SIZE user_inch{};  // the inch size the settings keep for paper 256
};

// "name", or "name (WxHmm)" / "name (WxH\")" for a custom paper.
void ComposeLine(const PaperLine& line, LPCWSTR name, BYTE unit, LPWSTR out) {
  if (!IsCustomPaper(line.paper)) {
    lstrcpynW(out, name, kLineChars);
    return;
  }
  WCHAR w[64], h[64];
  if (unit == 0) {
    FormatScaledNumber(line.size.cx, 10, w, 64);
    FormatScaledNumber(line.size.cy, 10, h, 64);
    _snwprintf(out, kLineChars, u"%s (%sx%smm)", name, w, h);
    return;
  }
  const DeviceModel* model = ModuleDeviceModel();
  const LONG scale = model != nullptr && model->bPaperSizeFigureMFP != 0 ? 1000 : 100;
  LONG cx = line.user_inch.cx, cy = line.user_inch.cy;
  if (line.paper != kUserDefinedPaper) {
    const WORD wmin = model ? model->wUserPaperWidthMin : 0, wmax = model ? model->wUserPaperWidthMax : 0;
    const WORD lmin = model ? model->wUserPaperLengthMin : 0, lmax = model ? model->wUserPaperLengthMax : 0;
    cx = ToInchUnits(line.size.cx, scale, line.paper, wmin, wmax);
    cy = ToInchUnits(line.size.cy, scale, line.paper, lmin, lmax);
  }
  FormatScaledNumber(cx, scale, w, 64);
  FormatScaledNumber(cy, scale, h, 64);
  _snwprintf(out, kLineChars, u"%s (%sx%s%s)", name, w, h, kInchMark);
}

// Cuts the line to the caption's width when it reaches it (`reach`) or
// passes it; returns its height.
LONG FitLine(HDC dc, LPWSTR text, LONG available, bool reach) {
  SIZE extent{};
  const int length = lstrlenW(text);
  GetTextExtentPoint32W(dc, text, length, &extent);
  if (reach ? extent.cx >= available : extent.cx > available)
    FitTextWithEllipsis(dc, text, length, extent.cx, available, kLineChars);
  return extent.cy;
}

void DrawLine(HDC dc, LONG x, LONG y, LPCWSTR text, const RECT& clip) {
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, text, UINT(lstrlenW(text)), nullptr);
}

// A white triangle pointing down from the input paper to the output paper.
LONG DrawArrow(HDC dc, LONG x0, LONG y) {
  SIZE x_size{};
  GetTextExtentPoint32W(dc, u"X", 1, &x_size);
  const LONG h = x_size.cy, inset = h / 4;
  const RECT square{x0 + x_size.cx / 4 + inset, y + inset, x0 + x_size.cx / 4 + h - inset, y + h - inset};
  const POINT corners[3] = {{square.left, square.top},
                            {square.left + (square.right - square.left) / 2, square.bottom},
                            {square.right, square.top}};
  HPEN pen = CreatePen(PS_SOLID, 0, kWhite);
  HBRUSH brush = CreateSolidBrush(kWhite);
  HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
  Polygon(dc, corners, 3);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
  return h;
}

PaperLine OutputPaper(const PaperViewFrame& view, const PaperLine& input) {
  const OEMDEV& s = *view.settings;
  PaperLine out;
  out.user_inch = SIZE{s.sizOutUserDefPaperIN.cx, s.sizOutUserDefPaperIN.cy};
  if (s.nOutPaperSize == kOutputOnPaper || s.nOutPaperSize == kOutputOnPaperToo) {
    out.paper = input.paper, out.size = input.size;
  } else if (s.nOutPaperSize == kOutputHalfSize) {
    const DeviceModel* model = ModuleDeviceModel();
    PaperSize_GetDimensions(model, &s, &out.size.cx, &out.size.cy);
    out.paper = PaperSize_ResolveOutput(model, s.nPaperSize, s.nOutPaperSize);
  } else {
    RECT margins{};
    GetPagePaperSize(view.context, &s, s.nOutPaperSize, TRUE, &out.size, &margins);
    out.paper = s.nOutPaperSize;
  }
  return out;
}

// The copies badge "x<n>" and its place in the bottom-right corner of the
// inset preview, measured on `dc` in the font selected into it.
struct Badge {
  WCHAR text[16];
  RECT place;
};

Badge CopiesBadge(HDC dc, const RECT& inner, WORD copies) {
  Badge badge{};
  _snwprintf(badge.text, 16, u"x%d", int(copies));
  SIZE extent{};
  GetTextExtentPoint32W(dc, badge.text, lstrlenW(badge.text), &extent);
  const LONG x = inner.right - extent.cx - 2, y = inner.bottom - extent.cy - 2;
  badge.place = RECT{x, y, x + extent.cx, y + extent.cy};
  return badge;
}

void DrawCopies(HDC dc, const RECT& inner, WORD copies) {
  const Badge badge = CopiesBadge(dc, inner, copies);
  DrawLine(dc, badge.place.left, badge.place.top, badge.text, inner);
}

void DrawTexts(HDC dc, const PaperViewFrame& view) {
  const OEMDEV& s = *view.settings;
  const RECT& inner = view.inner;
  PaperLine input;
  input.paper = s.nPaperSize;
  input.user_inch = SIZE{s.sizInUserDefPaperIN.cx, s.sizInUserDefPaperIN.cy};
  RECT margins{};
  GetPagePaperSize(view.context, &s, input.paper, FALSE, &input.size, &margins);
  const PaperLine output = OutputPaper(view, input);
  const bool twice = s.nOutPaperSize == kOutputOnPaper || s.nOutPaperSize == kOutputOnPaperToo;

  const LONG x0 = inner.left + 2, available = inner.right - 2 * x0;
  LONG y = inner.top + 2;
  WCHAR name[kLineChars], line1[kLineChars], line2[kLineChars];
  BYTE unit = 0;
  GetPaperDisplayName(input.paper, view.context, name, kLineChars, kPaperNameInputLong, &unit);
  ComposeLine(input, name, unit, line1);
  const LONG height = FitLine(dc, line1, available, true);
  DrawLine(dc, x0, y, line1, inner);
  y += height;
  y += DrawArrow(dc, x0, y);

  if (twice) {
    lstrcpynW(line2, line1, kLineChars);
  } else {
    GetPaperDisplayName(output.paper, view.context, name, kLineChars, kPaperNameOutputLong, &unit);
    if (name[0] == 0 && output.paper == kUserDefinedPaper)
      GetPaperDisplayName(output.paper, view.context, name, kLineChars, kPaperNameInputLong, &unit);
    ComposeLine(output, name, unit, line2);
    FitLine(dc, line2, available, false);
  }
  DrawLine(dc, x0, y, line2, inner);
  DrawCopies(dc, inner, s.nCopies);
}

// The caption's bold 9-point font at the resolution of `target`.
HFONT CreateCaptionFont(HDC target) {
  LOGFONTW font{};
  if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) == 0) return nullptr;
  font.lfWeight = FW_BOLD;
  font.lfHeight = -MulDiv(9, GetDeviceCaps(target, LOGPIXELSY), 72);
  return CreateFontIndirectW(&font);
}

}  // namespace

LONG PaperView_CaptionBand(HDC dc, HDC target) {
  constexpr LONG kFallback = 40;
  HFONT caption = CreateCaptionFont(target);
  if (caption == nullptr) return kFallback;
  const int saved = SaveDC(dc);
  SelectObject(dc, caption);
  SIZE x_size{};
  const BOOL measured = GetTextExtentPoint32W(dc, u"X", 1, &x_size);
  RestoreDC(dc, saved);
  DeleteObject(caption);
  // The top gap, the input line, the arrow (as tall as a line), the output
  // line, and a gap before the sheet.
  return measured && x_size.cy > 0 ? 2 + 3 * x_size.cy + 2 : kFallback;
}

RECT PaperView_CopiesBadge(HDC dc, HDC target, const PaperViewFrame& view) {
  HFONT caption = CreateCaptionFont(target);
  if (caption == nullptr) return RECT{};
  const int saved = SaveDC(dc);
  SelectObject(dc, caption);
  const RECT place = CopiesBadge(dc, view.inner, view.settings->nCopies).place;
  RestoreDC(dc, saved);
  DeleteObject(caption);
  return place;
}

void PaperView_DrawCaption(HDC dc, HDC target, const PaperViewFrame& view) {
  HFONT caption = CreateCaptionFont(target);
  if (caption == nullptr) return;
  const int saved = SaveDC(dc);
  SelectObject(dc, caption);
  SetTextColor(dc, kWhite);
  SetBkMode(dc, TRANSPARENT);
  DrawTexts(dc, view);
  RestoreDC(dc, saved);
  DeleteObject(caption);
}

}  // namespace vx::dproc
