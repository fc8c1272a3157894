// Drawing on a printer DC: each call builds the engine objects (path, clip,
// brush, line attributes, font and string, image surface and colour
// translation) and hands them to the renderer's drawing hook, or to the
// engine's own version when the renderer has no such hook.
#include <algorithm>
#include <cmath>

#include "device_fonts.h"
#include "device_range.h"
#include "eng_pixels.h"
#include "fonts.h"
#include "image_cut.h"
#include "printer_drawing.h"

namespace plat::engine {
namespace {

// Device pixels become 28.4 fixed point, so x = 5 turns into 80. The product has to fit a LONG,
// which is why DrawPath cuts a path that leaves the drawable window before it builds one from it.
POINTFIX Fix(POINT p) { return POINTFIX{p.x * 16, p.y * 16}; }

// Replays the segments in order into the engine's path object. A Move takes only its first point
// and must have one, since at(0) throws on an empty list; a Close ignores its points.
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

// Pen widths of 0 and 1 both give a cosmetic line one pixel wide; from 2 on the line is geometric,
// with round joins and caps.
LINEATTRS LineOf(const print::Pen& pen) {
  LINEATTRS line{};
  line.iJoin = JOIN_ROUND;
  line.iEndCap = ENDCAP_ROUND;
  line.eMiterLimit = 10;
  if (pen.width > 1) {
    line.fl = LA_GEOMETRIC;
    // elWidth is a union: a geometric line reads its float member and a cosmetic one its integer
    // member, so the member written has to match fl.
    line.elWidth.e = static_cast<FLOATL>(pen.width);
  } else {
    line.elWidth.l = 1;
  }
  return line;
}

// One character of a text call: a surrogate pair is one, with the advances
// of both its halves.
struct TextChar {
  char32_t code;
  double advance;
};

// Keeps each 16-bit unit apart, because glyph indices may fall in the surrogate range and must not
// be joined into pairs. Advances, when given, need one entry for each unit, which DrawText checks
// first.
std::vector<TextChar> UnitsOf(const std::u16string& text, const std::vector<double>* advances) {
  std::vector<TextChar> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) out.push_back(TextChar{text[i], advances ? (*advances)[i] : 0});
  return out;
}

// Joins a high surrogate with the low one right after it. A lone half stays a character of its own
// with its own advance, so the result is shorter than the text exactly when a pair was found, and
// DrawText relies on that.
std::vector<TextChar> CharsOf(const std::u16string& text, const std::vector<double>* advances) {
  std::vector<TextChar> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    TextChar c{text[i], advances ? (*advances)[i] : 0};
    const bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] < 0xE000;
    if (pair) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c.code = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      // The low half gets no entry of its own, so its advance is added here or the following text
      // would shift back.
      if (advances) c.advance += (*advances)[i + 1];
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

std::vector<RECTL> Rectls(const std::vector<RECT>& rects) { return std::vector<RECTL>(rects.begin(), rects.end()); }

}  // namespace

// A handle without a printer DC returns null just as FindPrinterDc left it; the error is set here
// only for a DC that has no page open.
PrinterDc* Drawable(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (dc && !dc->inPage) {
    SetLastError(ERROR_INVALID_PARAMETER);  // drawing belongs between StartPage and EndPage
    return nullptr;
  }
  return dc;
}

// An unset clip goes to SetClip as null, while a clip with no rectangles still goes as a list, so
// that clipping everything away is not taken for having no clip.
DrawClip::DrawClip(PrinterDc& dc) {
  const RECTL page{0, 0, dc.so->sizlBitmap.cx, dc.so->sizlBitmap.cy};
  if (dc.clip) {
    const std::vector<RECTL> rects = Rectls(*dc.clip);
    SetClip(impl, &rects, page);
  } else {
    SetClip(impl, nullptr, page);
  }
}

// Intersects each rectangle with each clip rectangle: 0..100 against a clip of 50..200 leaves
// 50..100. Because empty pieces are dropped, DrawRegion can tell from an empty list that nothing
// is left to paint.
DrawClip::DrawClip(PrinterDc& dc, const std::vector<RECT>& rects) {
  const RECTL page{0, 0, dc.so->sizlBitmap.cx, dc.so->sizlBitmap.cy};
  std::vector<RECTL> cut;
  for (const RECT& r : rects) {
    if (!dc.clip) {
      cut.push_back(r);
      continue;
    }
    for (const RECT& c : *dc.clip) {
      const RECTL both{std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
                       std::min(r.bottom, c.bottom)};
      // The strict comparison drops pieces that merely touch along an edge and so have no area.
      if (both.left < both.right && both.top < both.bottom) cut.push_back(both);
    }
  }
  SetClip(impl, &cut, page);
}

// The brush must have passed UsablePattern, as nothing here checks that the pixels match the size.
// The hook and the target surface go along so that the brush can be realised when the renderer
// asks for it.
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
  // A solid brush carries its colour directly; 0xFFFFFFFF tells the renderer that there is no
  // solid colour and that it has to realise the brush.
  out.bo.iSolidColor = in.style == BS_SOLID ? RgbOf(in.colour) : 0xFFFFFFFF;
  out.bo.flColorType = 0;
}

// Styles other than BS_PATTERN pass unchecked. An 8 by 8 pattern needs exactly 64 pixels.
bool UsablePattern(const print::Brush& b) {
  return b.style != BS_PATTERN ||
         (b.width > 0 && b.height > 0 && b.pixels.size() == static_cast<size_t>(b.width * b.height));
}

// An object whose Open failed has no bitmap and releases nothing. The lock is given back before
// the surface is deleted.
DibSurface::~DibSurface() {
  if (!bitmap_) return;
  EngUnlockSurface(so);
  EngDeleteSurface(reinterpret_cast<HSURF>(bitmap_));
}

// The surface lies over the caller's bits, so they must stay in place as long as this object. Open
// an object once only: a second call would replace bitmap_ without releasing the first surface.
bool DibSurface::Open(const BITMAPINFO* info, const void* bits) {
  if (!info || !bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // Stays 0 for an unsupported depth such as 16 bits, which the check below refuses.
  ULONG format = 0;
  switch (h.biBitCount) {
    case 1: format = BMF_1BPP; break;
    case 4: format = BMF_4BPP; break;
    case 8: format = BMF_8BPP; break;
    case 24: format = BMF_24BPP; break;
    case 32: format = BMF_32BPP; break;
  }
  // A biClrUsed of 0 means a full table: 2, 16 or 256 entries for 1, 4 or 8 bits. Deeper formats
  // get 0, which later selects the translation without a table.
  const ULONG table_size = h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount) : 0;
  if (!format || h.biWidth <= 0 || h.biHeight == 0 || h.biCompression != BI_RGB ||
      (h.biBitCount <= 8 && table_size > (1u << h.biBitCount))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // The sign of biHeight tells only the row order, so the size holds its absolute value.
  size = SIZEL{h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight};
  const LONG stride = StrideFor(format, h.biWidth);
  // A positive biHeight stores the bottom row first, which the negative stride expresses; a
  // negative one is top-down and keeps the stride positive.
  bitmap_ = EngCreateBitmap(size, h.biHeight < 0 ? stride : -stride, format, 0, const_cast<void*>(bits));
  so = EngLockSurface(reinterpret_cast<HSURF>(bitmap_));
  if (table_size) {
    std::vector<ULONG> colours;
    for (ULONG i = 0; i < table_size; ++i) {
      const RGBQUAD& q = info->bmiColors[i];
      // RGBQUAD stores blue first, whereas the table wants red in the low byte: pure red becomes
      // 0x0000FF.
      colours.push_back(ULONG(q.rgbRed) | ULONG(q.rgbGreen) << 8 | ULONG(q.rgbBlue) << 16);
    }
    MakeTable(xlate, std::move(colours));
  } else {
    MakeTrivial(xlate);
  }
  return true;
}

}  // namespace plat::engine

using namespace plat::engine;

namespace plat::print {

// Works between pages too, as it looks the DC up without asking for an open page. An empty
// optional removes the clip.
BOOL SetClip(HDC handle, const std::optional<std::vector<RECT>>& rects) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (!dc) return FALSE;
  dc->clip = rects;
  // A rectangle given right to left or bottom up is the same rectangle, as
  // a region makes it: every clip object built from these holds it.
  if (dc->clip)
    for (RECT& r : *dc->clip) {
      // Edges 100 and 20 become 20 and 100. DrawClip needs this order, since its intersection
      // would drop a reversed rectangle as empty.
      const RECTL o = Ordered(RECTL{r.left, r.top, r.right, r.bottom});
      r = RECT{o.left, o.top, o.right, o.bottom};
    }
  return TRUE;
}

// A null pen means no outline and a null brush no fill. Unusable input fails, but having nothing
// to draw is a success.
BOOL DrawPath(HDC handle, const Path& path, const Pen* pen, const Brush* brush, bool winding) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  // A hollow brush counts as no brush, and this comes before the pattern check so that it cannot
  // fail there.
  if ((brush && (brush->style == BS_NULL || brush->style == BS_HOLLOW)) ) brush = nullptr;
  // Only a negative width turns the outline off; width 0 still draws a one-pixel line.
  if (pen && pen->width < 0) pen = nullptr;
  if ((brush && !UsablePattern(*brush))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const RECTL window = DrawableWindow(dc->so->sizlBitmap);
  if (PathLeaves(path, window)) {
    // Filled and stroked apart, each cut to the window as it needs.
    const Path fill = brush ? FillPathIn(path, window) : Path();
    const Path stroke = pen ? StrokePathIn(path, window) : Path();
    // The fill goes first so that the outline lies on top of it, and a failed fill ends the call
    // before the stroke. Both calls come back through this function with a path already cut to the
    // window, so they are expected to take the direct way below.
    if (!fill.segments.empty() && !DrawPath(handle, fill, nullptr, brush, winding)) return FALSE;
    return stroke.segments.empty() || DrawPath(handle, stroke, pen, nullptr);
  }
  PathImpl po;
  BuildPath(path, po);
  DrawClip clip(*dc);
  BrushImpl stroke, fill;
  if (pen) BuildBrush(*dc, Brush{BS_SOLID, pen->colour}, stroke);
  if (brush) BuildBrush(*dc, *brush, fill);
  LINEATTRS line = pen ? LineOf(*pen) : LINEATTRS{};
  XformImpl xform;
  POINTL origin{0, 0};
  // The mode matters where a figure overlaps itself: a five-pointed star drawn in one stroke keeps
  // a hole in its middle in alternate mode and is filled there in winding mode.
  const FLONG options = winding ? FP_WINDINGMODE : FP_ALTERNATEMODE;
  if (pen && brush) {
    auto hook = HookOr(*dc, INDEX_DrvStrokeAndFillPath, HOOK_STROKEANDFILLPATH, &EngStrokeAndFillPath);
    return hook(dc->so, &po.po, &clip.impl.co, &xform.xo, &stroke.bo, &line, &fill.bo, &origin, kCopyPen, options);
  }
  if (brush) {
    auto hook = HookOr(*dc, INDEX_DrvFillPath, HOOK_FILLPATH, &EngFillPath);
    return hook(dc->so, &po.po, &clip.impl.co, &fill.bo, &origin, kCopyPen, options);
  }
  if (pen) {
    auto hook = HookOr(*dc, INDEX_DrvStrokePath, HOOK_STROKEPATH, &EngStrokePath);
    return hook(dc->so, &po.po, &clip.impl.co, &xform.xo, &stroke.bo, &origin, &line, kCopyPen);
  }
  // Reached with neither pen nor brush, for instance a hollow brush alone; the renderer is not
  // asked.
  return TRUE;
}

// A one-pixel line goes to DrvLineTo when the renderer has it.
BOOL DrawLine(HDC handle, POINT from, POINT to, const Pen& pen) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  // A line that misses the window altogether counts as drawn.
  if (!ClipLine(from, to, DrawableWindow(dc->so->sizlBitmap))) return TRUE;
  // There is no engine routine to fall back on here: null means the renderer takes no lines, and
  // the line then goes out as a path.
  auto hook = HookOr<PFN_DrvLineTo>(*dc, INDEX_DrvLineTo, HOOK_LINETO, nullptr);
  if (!hook || pen.width > 1) return DrawPath(handle, Path().MoveTo(from).LineTo(to), &pen, nullptr);
  DrawClip clip(*dc);
  BrushImpl brush;
  BuildBrush(*dc, Brush{BS_SOLID, pen.colour}, brush);
  // Right and bottom are exclusive, hence the + 1: a line from (10,5) to (3,5) has the bounds
  // 3,5,11,6, where it would otherwise have no height.
  RECTL bounds{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
  return hook(dc->so, &clip.impl.co, &brush.bo, from.x, from.y, to.x, to.y, &bounds, kCopyPen);
}

BOOL DrawText(HDC handle, POINT at, const std::u16string& text, const Font& font, COLORREF colour,
              const std::vector<double>* advances, bool glyph_indexes) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  // Advances count 16-bit units, not characters. Glyph indices need them because the loop below
  // looks up no width for an index, and every glyph would land on the same spot.
  if (font.pixels <= 0 || text.empty() || (advances && advances->size() != text.size()) ||
      (glyph_indexes && !advances)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::unique_ptr<FontImpl> device = font.deviceFace ? RealiseDeviceFont(*dc, font) : nullptr;
  // A device font belongs to this call alone, while RealiseFont returns one that the DC keeps. A
  // device face that cannot be made fails the call and does not fall back to a TrueType face.
  FontImpl* fo = font.deviceFace ? device.get() : RealiseFont(*dc, font);
  if (!fo) return FALSE;
  const std::vector<TextChar> chars = glyph_indexes ? UnitsOf(text, advances) : CharsOf(text, advances);
  // Characters past 16 bits have no code in a downloaded font: such text in
  // a TrueType face goes as its glyph indices, as ETO_GLYPH_INDEX text does.
  const bool by_index = glyph_indexes || (!device && chars.size() != text.size());
  StrImpl str;
  str.codePage = CodePageOfCharSet(device ? FONTOBJ_pifi(&fo->fo)->jWinCharSet : font.charSet);
  const RECTL window = DrawableWindow(dc->so->sizlBitmap);
  // Degrees run anticlockwise: at 90 degrees a pen_x of 100 moves a glyph 100 pixels up, so its y
  // is at.y - 100.
  const double a = font.angle * M_PI / 180, cos_a = std::cos(a), sin_a = std::sin(a);
  str.glyphs.reserve(chars.size());
  str.text.reserve(chars.size());
  // The pen stays unrounded and only each glyph's position is rounded, so errors do not add up:
  // advances of 10.4 place glyphs at 0, 10 and 21, not at 0, 10 and 20.
  double pen_x = 0;
  for (const TextChar& c : chars) {
    double advance = 0;
    GLYPHPOS g{};
    char16_t code = char16_t(c.code);
    if (glyph_indexes) {
      g.hg = HGLYPH{c.code};
    } else if (device) {
      // A character the device font cannot have prints as its default one.
      if (c.code > 0xFFFF) code = FONTOBJ_pifi(&fo->fo)->wcDefaultChar;
      g.hg = DeviceGlyph(*dc, *fo, code, &advance);
    } else {
      FT_Pos units = 0;
      g.hg = GlyphOf(*fo, c.code, &units);
      // FreeType units are 64ths of a pixel, so 672 is 10.5 pixels.
      advance = units / 64.0;
      if (by_index) code = char16_t(g.hg);
    }
    // Level text (sine 0) rounds no offset across the baseline: it is 0.
    g.ptl = POINTL{at.x + static_cast<LONG>(std::lround(pen_x * cos_a)),
                   at.y - (sin_a == 0 ? 0 : static_cast<LONG>(std::lround(pen_x * sin_a)))};
    // The caller's advance wins over the font's. The pen moves before the window test, so a
    // skipped glyph still takes its room.
    pen_x += advances ? c.advance : advance;
    // Glyphs past the window's margin cannot reach the page.
    if (!Inside(window, POINT{g.ptl.x, g.ptl.y})) continue;
    str.glyphs.push_back(g);
    str.text.push_back(code);
  }
  BOOL ok = TRUE;
  // When every glyph was skipped the hook is not called and the result stays TRUE, but a device
  // font is still released below.
  if (!str.glyphs.empty()) {
    str.so.cGlyphs = static_cast<ULONG>(str.glyphs.size());
    str.so.flAccel = (font.angle == 0 ? SO_HORIZONTAL : 0) | (by_index ? SO_GLYPHINDEX_TEXTOUT : 0);
    str.so.pgp = str.glyphs.data();
    str.so.pwszOrg = str.text.data();
    const LONG ascent = static_cast<LONG>(std::lround(font.pixels * 0.9));
    const POINTL first = str.glyphs.front().ptl, last = str.glyphs.back().ptl;
    // Angled text can run leftwards, so the box takes the lesser and greater of both ends. With
    // 100 pixels it reaches from 90 above the baseline to 10 below, and one font size past the
    // last origin, standing in for that glyph's width.
    str.so.rclBkGround = RECTL{std::min(first.x, last.x), std::min(first.y, last.y) - ascent,
                               std::max(first.x, last.x) + font.pixels, std::max(first.y, last.y) + font.pixels - ascent};
    DrawClip clip(*dc);
    BrushImpl fore, back;
    BuildBrush(*dc, Brush{BS_SOLID, colour}, fore);
    BuildBrush(*dc, Brush{BS_SOLID, 0xFFFFFF}, back);
    POINTL origin{0, 0};
    auto hook = HookOr(*dc, INDEX_DrvTextOut, HOOK_TEXTOUT, &EngTextOut);
    // The null opaque rectangle leaves the background unpainted, although a white brush is passed
    // for it.
    ok = hook(dc->so, &str.so, &fo->fo, &clip.impl.co, nullptr, nullptr, &fore.bo, &back.bo, &origin, kCopyPen);
  }
  if (device)
    if (auto destroy = dc->renderer.Hook<PFN_DrvDestroyFont>(INDEX_DrvDestroyFont)) destroy(&fo->fo);
  return ok;
}

BOOL DrawImage(HDC handle, const RECT& target, const BITMAPINFO* info, const void* bits) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  DibSurface source;
  // The DIB is checked before the empty target, so a bad one fails even when nothing would be
  // drawn.
  if (!source.Open(info, bits)) return FALSE;
  // An empty destination draws nothing, and the renderer is not asked.
  if (target.left == target.right || target.top == target.bottom) return TRUE;
  CutImage cut;
  const SourceImage whole{info, bits, RECT{0, 0, source.size.cx, source.size.cy}};
  if (!CutImageToWindow(target, whole, DrawableWindow(dc->so->sizlBitmap), cut)) return TRUE;
  DibSurface copy;
  // When the cut made pixels of its own they need a second surface. `cut` is declared before
  // `copy`, so the surface is gone before those pixels are.
  if (!cut.bits.empty() && !copy.Open(cut.source.info, cut.source.bits)) return FALSE;
  DibSurface& drawn = cut.bits.empty() ? source : copy;
  DrawClip clip(*dc);
  RECTL dest{cut.target.left, cut.target.top, cut.target.right, cut.target.bottom};
  RECTL src{cut.source.part.left, cut.source.part.top, cut.source.part.right, cut.source.part.bottom};
  POINTL origin{0, 0};
  // Images take the stretch hook even at equal size; the choice of a plain copy is made only for
  // blits, in DrawCutBlit.
  auto hook = HookOr(*dc, INDEX_DrvStretchBlt, HOOK_STRETCHBLT, &EngStretchBlt);
  return hook(dc->so, drawn.so, nullptr, &clip.impl.co, &drawn.xlate.xo, nullptr, &origin, &dest, &src, nullptr,
              COLORONCOLOR);
}

}  // namespace plat::print
