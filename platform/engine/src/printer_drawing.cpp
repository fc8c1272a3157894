// Drawing on a printer DC: each call builds the engine objects (path, clip,
// brush, line attributes, font and string, image surface and colour
// translation) and hands them to the renderer's drawing hook, or to the
// engine's own version when the renderer has no such hook.
#include <algorithm>
#include <cmath>

#include "fonts.h"
#include "printer.h"

namespace plat::engine {
namespace {

constexpr MIX kCopyPen = R2_COPYPEN | (R2_COPYPEN << 8);

PrinterDc* Drawable(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (dc && !dc->inPage) {
    SetLastError(ERROR_INVALID_PARAMETER);  // drawing belongs between StartPage and EndPage
    return nullptr;
  }
  return dc;
}

POINTFIX Fix(POINT p) { return POINTFIX{p.x * 16, p.y * 16}; }

void BuildPath(const print::Path& in, PathImpl& out) {
  for (const auto& s : in.segments) {
    std::vector<POINTFIX> points;
    for (POINT p : s.points) points.push_back(Fix(p));
    switch (s.kind) {
      case print::Path::Segment::Move: PATHOBJ_bMoveTo(&out.po, points.at(0)); break;
      case print::Path::Segment::Line: PATHOBJ_bPolyLineTo(&out.po, points.data(), ULONG(points.size())); break;
      case print::Path::Segment::Bezier:
        PATHOBJ_bPolyBezierTo(&out.po, points.data(), ULONG(points.size()));
        break;
      case print::Path::Segment::Close: PATHOBJ_bCloseFigure(&out.po); break;
    }
  }
}

struct Clip {
  ClipImpl impl;
  Clip(PrinterDc& dc) {
    const RECTL page{0, 0, dc.so->sizlBitmap.cx, dc.so->sizlBitmap.cy};
    if (dc.clip) {
      std::vector<RECTL> rects(dc.clip->begin(), dc.clip->end());
      SetClip(impl, &rects, page);
    } else {
      SetClip(impl, nullptr, page);
    }
  }
};

void BuildBrush(PrinterDc& dc, const print::Brush& in, BrushImpl& out) {
  out.style = in.style;
  out.colour = in.colour;
  out.background = in.background;
  out.hatch = static_cast<ULONG>(in.hatch);
  out.patternWidth = in.width;
  out.patternHeight = in.height;
  out.pattern = in.pixels;
  out.realize = dc.renderer.Hook<PFN_DrvRealizeBrush>(INDEX_DrvRealizeBrush);
  out.target = dc.so;
  out.bo.iSolidColor = in.style == BS_SOLID ? RgbOf(in.colour) : 0xFFFFFFFF;
  out.bo.flColorType = 0;
}

LINEATTRS LineOf(const print::Pen& pen) {
  LINEATTRS line{};
  line.iJoin = JOIN_ROUND;
  line.iEndCap = ENDCAP_ROUND;
  line.eMiterLimit = 10;
  if (pen.width > 1) {
    line.fl = LA_GEOMETRIC;
    line.elWidth.e = static_cast<FLOATL>(pen.width);
  } else {
    line.elWidth.l = 1;
  }
  return line;
}

bool UsablePattern(const print::Brush& b) {
  return b.style != BS_PATTERN ||
         (b.width > 0 && b.height > 0 && b.pixels.size() == static_cast<size_t>(b.width * b.height));
}

}  // namespace
}  // namespace plat::engine

using namespace plat::engine;

namespace plat::print {

BOOL SetClip(HDC handle, const std::optional<std::vector<RECT>>& rects) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (!dc) return FALSE;
  dc->clip = rects;
  return TRUE;
}

BOOL DrawPath(HDC handle, const Path& path, const Pen* pen, const Brush* brush, bool winding) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  if ((brush && (brush->style == BS_NULL || brush->style == BS_HOLLOW)) ) brush = nullptr;
  if (pen && pen->width < 0) pen = nullptr;
  if ((brush && !UsablePattern(*brush))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  PathImpl po;
  BuildPath(path, po);
  Clip clip(*dc);
  BrushImpl stroke, fill;
  if (pen) BuildBrush(*dc, Brush{BS_SOLID, pen->colour}, stroke);
  if (brush) BuildBrush(*dc, *brush, fill);
  LINEATTRS line = pen ? LineOf(*pen) : LINEATTRS{};
  XformImpl xform;
  POINTL origin{0, 0};
  const FLONG options = winding ? FP_WINDINGMODE : FP_ALTERNATEMODE;
  auto& r = dc->renderer;
  if (pen && brush) {
    auto hook = r.Hook<PFN_DrvStrokeAndFillPath>(INDEX_DrvStrokeAndFillPath);
    if (!hook) hook = EngStrokeAndFillPath;
    return hook(dc->so, &po.po, &clip.impl.co, &xform.xo, &stroke.bo, &line, &fill.bo, &origin, kCopyPen, options);
  }
  if (brush) {
    auto hook = r.Hook<PFN_DrvFillPath>(INDEX_DrvFillPath);
    if (!hook) hook = EngFillPath;
    return hook(dc->so, &po.po, &clip.impl.co, &fill.bo, &origin, kCopyPen, options);
  }
  if (pen) {
    auto hook = r.Hook<PFN_DrvStrokePath>(INDEX_DrvStrokePath);
    if (!hook) hook = EngStrokePath;
    return hook(dc->so, &po.po, &clip.impl.co, &xform.xo, &stroke.bo, &origin, &line, kCopyPen);
  }
  return TRUE;
}

// A one-pixel line goes to DrvLineTo when the renderer has it.
BOOL DrawLine(HDC handle, POINT from, POINT to, const Pen& pen) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  auto hook = dc->renderer.Hook<PFN_DrvLineTo>(INDEX_DrvLineTo);
  if (!hook || pen.width > 1) return DrawPath(handle, Path().MoveTo(from).LineTo(to), &pen, nullptr);
  Clip clip(*dc);
  BrushImpl brush;
  BuildBrush(*dc, Brush{BS_SOLID, pen.colour}, brush);
  RECTL bounds{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
  return hook(dc->so, &clip.impl.co, &brush.bo, from.x, from.y, to.x, to.y, &bounds, kCopyPen);
}

BOOL DrawText(HDC handle, POINT at, const std::u16string& text, const Font& font, COLORREF colour,
              const std::vector<double>* advances) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  if (font.pixels <= 0 || text.empty() || (advances && advances->size() != text.size())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontImpl* fo = RealiseFont(*dc, font);
  if (!fo) return FALSE;
  StrImpl str;
  str.text = text;
  str.codePage = CodePageOfCharSet(font.charSet);
  const double a = font.angle * M_PI / 180;
  double pen_x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    FT_Pos advance = 0;
    GLYPHPOS g{};
    g.hg = GlyphOf(*fo, text[i], &advance);
    g.ptl = POINTL{at.x + static_cast<LONG>(std::lround(pen_x * std::cos(a))),
                   at.y - static_cast<LONG>(std::lround(pen_x * std::sin(a)))};
    str.glyphs.push_back(g);
    pen_x += advances ? (*advances)[i] : advance / 64.0;
  }
  str.so.cGlyphs = static_cast<ULONG>(str.glyphs.size());
  str.so.flAccel = font.angle == 0 ? SO_HORIZONTAL : 0;
  str.so.pgp = str.glyphs.data();
  str.so.pwszOrg = str.text.data();
  const LONG ascent = static_cast<LONG>(std::lround(font.pixels * 0.9));
  str.so.rclBkGround = RECTL{at.x, at.y - ascent, at.x + static_cast<LONG>(std::lround(pen_x)) + 1,
                             at.y + font.pixels - ascent};
  Clip clip(*dc);
  BrushImpl fore, back;
  BuildBrush(*dc, Brush{BS_SOLID, colour}, fore);
  BuildBrush(*dc, Brush{BS_SOLID, 0xFFFFFF}, back);
  POINTL origin{0, 0};
  auto hook = dc->renderer.Hook<PFN_DrvTextOut>(INDEX_DrvTextOut);
  if (!hook) hook = EngTextOut;
  return hook(dc->so, &str.so, &fo->fo, &clip.impl.co, nullptr, nullptr, &fore.bo, &back.bo, &origin, kCopyPen);
}

BOOL DrawImage(HDC handle, const RECT& target, const BITMAPINFO* info, const void* bits) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  if (!info || !bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  ULONG format = 0;
  switch (h.biBitCount) {
    case 1: format = BMF_1BPP; break;
    case 4: format = BMF_4BPP; break;
    case 8: format = BMF_8BPP; break;
    case 24: format = BMF_24BPP; break;
    case 32: format = BMF_32BPP; break;
  }
  if (!format || h.biWidth <= 0 || h.biHeight == 0 || h.biCompression != BI_RGB) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const LONG stride = StrideFor(format, h.biWidth);
  HBITMAP bitmap = EngCreateBitmap(SIZEL{h.biWidth, height}, h.biHeight < 0 ? stride : -stride, format, 0,
                                   const_cast<void*>(bits));
  SURFOBJ* source = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
  XlateImpl xlate;
  if (h.biBitCount <= 8) {
    const ULONG count = h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount;
    std::vector<ULONG> colours;
    for (ULONG i = 0; i < count; ++i) {
      const RGBQUAD& q = info->bmiColors[i];
      colours.push_back(ULONG(q.rgbRed) | ULONG(q.rgbGreen) << 8 | ULONG(q.rgbBlue) << 16);
    }
    MakeTable(xlate, std::move(colours));
  } else {
    MakeTrivial(xlate);
  }
  Clip clip(*dc);
  RECTL dest{target.left, target.top, target.right, target.bottom};
  RECTL src{0, 0, h.biWidth, height};
  POINTL origin{0, 0};
  auto hook = dc->renderer.Hook<PFN_DrvStretchBlt>(INDEX_DrvStretchBlt);
  if (!hook) hook = EngStretchBlt;
  const BOOL ok = hook(dc->so, source, nullptr, &clip.impl.co, &xlate.xo, nullptr, &origin, &dest, &src, nullptr,
                       COLORONCOLOR);
  EngUnlockSurface(source);
  EngDeleteSurface(reinterpret_cast<HSURF>(bitmap));
  return ok;
}

}  // namespace plat::print
