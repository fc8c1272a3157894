// Text drawing: TextOutW, ExtTextOutW and DrawTextW. Glyphs are placed at
// whole-pixel advances measured with FreeType and drawn by Cairo, turned by
// the font's escapement.
#include <cairo-ft.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "bitmaps.h"
#include "dc.h"
#include "device_drawing.h"
#include "fonts.h"
#include "tab_stops.h"
#include "text_paint.h"

namespace plat::gdi {
// Turns characters into glyph runs with pixel advances and paints them on a bitmap surface through
// Cairo or on a device as paths and text. TextOutW and ExtTextOutW go through TextCall, which lays
// out one run and paints it. DrawTextW goes through DrawTextWithTabStops, which strips prefix
// marks, splits lines, lays them out at tab stops and paints them piece by piece. Both routes hold
// the text lock throughout, and end in Layout and Paint. Paint places a run by the DC's textAlign,
// so code that computes its own positions sets that field first and restores it afterwards.
bool MeasureFails(const RealFont& font);

namespace {

// The three sequences run in parallel, one entry per UTF-16 unit or given glyph index, and width
// is the sum of the advances. Layout keeps them in step, since Paint walks glyphs and advances
// with one index.
struct TextRun {
  std::u16string text;
  std::vector<FT_UInt> glyphs;
  std::vector<double> advances;  // device pixels
  double width = 0;
};

// The second half of a surrogate pair: its character's glyph and advance
// are the first half's, and nothing is drawn for it.
constexpr FT_UInt kPairHalf = ~FT_UInt{0};

// Looks at text[i + 1] only after checking that it lies within count. A lone surrogate half is no
// pair, and Layout then looks it up as a character of its own.
bool PairAt(const WCHAR* text, UINT count, UINT i) {
  return text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
}

TextRun Layout(const RealFont& font, const WCHAR* text, UINT count, const INT* dx, bool glyph_indexes) {
  TextRun run;
  for (UINT i = 0; i < count; ++i) {
    const bool pair = !glyph_indexes && PairAt(text, count, i);
    // Joins the halves into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600. Given glyph indices never take this path, as their values are not characters.
    const UINT ch = pair ? 0x10000 + ((UINT(text[i]) - 0xD800) << 10) + (UINT(text[i + 1]) - 0xDC00) : text[i];
    const FT_UInt glyph = glyph_indexes ? text[i] : GlyphIndex(font, ch);
    double advance;
    if (dx) {
      // The caller's spacing is in logical units and is scaled here without rounding, so such
      // advances may be fractional.
      advance = dx[i] * font.scaleX;
    } else {
      // FreeType advances are in 1/64 pixel: 467 / 64 is about 7.3 and rounds to 7. The value is
      // read from the face's shared glyph slot, so it must be taken before another glyph is
      // loaded. A glyph that fails to load takes no room.
      advance = LoadGlyph(font, glyph) ? std::lround(font.face->measure->glyph->advance.x / 64.0) : 0;
    }
    run.text.push_back(text[i]);
    run.glyphs.push_back(glyph);
    run.advances.push_back(advance);
    run.width += advance;
    if (!pair) continue;
    // With caller spacing, the second half has its own entry in dx, and it is added so that the
    // following characters land where the caller put them. Without it, the first half already
    // carries the whole advance.
    const double second = dx ? dx[i + 1] * font.scaleX : 0;
    run.text.push_back(text[++i]);
    run.glyphs.push_back(kPairHalf);
    run.advances.push_back(second);
    run.width += second;
  }
  return run;
}

// Expects the path to be in device coordinates, so it must run before the text's translation and
// rotation. The clip rectangles join into one area, and an empty list leaves nothing to draw on.
// The second cairo_clip narrows the first rather than replacing it.
void ClipTo(cairo_t* cr, const DcState& s, const RECT* extra) {
  if (s.clip) {
    for (const RECT& r : *s.clip) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
  }
  if (extra) {
    cairo_rectangle(cr, extra->left, extra->top, extra->right - extra->left, extra->bottom - extra->top);
    cairo_clip(cr);
  }
}

void SetColour(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The reference point of a run in its own (unturned) frame, from the text alignment.
void ReferenceOffset(UINT align, const RealFont& font, const TextRun& run, double& x, double& y) {
  x = 0;
  // TA_CENTER contains the TA_RIGHT bit, so it is tested first and against its full mask;
  // otherwise centred text would be taken for right-aligned.
  if ((align & TA_CENTER) == TA_CENTER) {
    x = -run.width / 2;
  } else if (align & TA_RIGHT) {
    x = -run.width;
  }
  // y becomes the baseline's distance below the reference point. With ascent 12 and descent 3, top
  // alignment gives 12, bottom gives -3 and baseline gives 0. TA_BASELINE contains the TA_BOTTOM
  // bit, hence the full mask and the order.
  if ((align & TA_BASELINE) == TA_BASELINE) {
    y = 0;
  } else if (align & TA_BOTTOM) {
    y = -font.descent;
  } else {
    y = font.ascent;
  }
}

// The device pixels a run can touch: its cell with a margin for overhangs,
// turned with the text, plus the opaque rectangle; cut to the surface.
RECT PaintArea(const Bitmap& surface, const RealFont& font, const TextRun& run, POINT origin, double x, double y,
               double angle, const RECT* opaque) {
  // One em on each side leaves room for glyph parts that reach outside their cell, such as italic
  // overhangs.
  const double margin = font.em;
  const double fx[2] = {x - margin, x + run.width + margin};
  const double fy[2] = {y - font.ascent - margin, y + font.descent + margin};
  // Starts with inverted bounds, so the first turned corner replaces them all. The box around the
  // four corners encloses the turned cell at every angle.
  double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
  for (double u : fx) {
    for (double v : fy) {
      // cairo_rotate(-angle): device = origin + R(-angle) (u, v)
      const double dx = origin.x + u * std::cos(angle) + v * std::sin(angle);
      const double dy = origin.y - u * std::sin(angle) + v * std::cos(angle);
      left = std::min(left, dx);
      right = std::max(right, dx);
      top = std::min(top, dy);
      bottom = std::max(bottom, dy);
    }
  }
  // Cut to the surface while still in double, then rounded outwards so that partly covered pixels
  // are included. A run wholly off the surface yields an empty or inverted rectangle, which Paint
  // tests for.
  RECT area{static_cast<LONG>(std::floor(std::max(left, 0.0))), static_cast<LONG>(std::floor(std::max(top, 0.0))),
            static_cast<LONG>(std::ceil(std::min(right, static_cast<double>(surface.rec.width)))),
            static_cast<LONG>(std::ceil(std::min(bottom, static_cast<double>(surface.rec.height))))};
  // The opaque rectangle may lie apart from the text or be larger than it, so the area grows to
  // hold both and is cut to the surface again.
  if (opaque) {
    area.left = std::max<LONG>(0, std::min(area.left, opaque->left));
    area.top = std::max<LONG>(0, std::min(area.top, opaque->top));
    area.right = std::min<LONG>(surface.rec.width, std::max(area.right, opaque->right));
    area.bottom = std::min<LONG>(surface.rec.height, std::max(area.bottom, opaque->bottom));
  }
  return area;
}

// Device pixels of the run's own frame point (u, v), turned by `angle` about `origin`.
POINT Turned(POINT origin, double u, double v, double angle) {
  // Positive angles turn counter-clockwise on a surface whose y runs down: at 90 degrees the point
  // (10, 0) lands 10 pixels above the origin.
  return POINT{origin.x + static_cast<LONG>(std::lround(u * std::cos(angle) + v * std::sin(angle))),
               origin.y + static_cast<LONG>(std::lround(-u * std::sin(angle) + v * std::cos(angle)))};
}

// The frame rectangle [u0, u1] x [v0, v1] turned about `origin`, filled with `colour`.
BOOL FillTurned(Dc& dc, POINT origin, double u0, double v0, double u1, double v1, double angle, COLORREF colour,
                const DeviceClip& clip) {
  // Built as a four-cornered path, because a turned cell or bar is no longer an upright rectangle.
  print::Path path;
  path.MoveTo(Turned(origin, u0, v0, angle)).LineTo(Turned(origin, u1, v0, angle));
  path.LineTo(Turned(origin, u1, v1, angle)).LineTo(Turned(origin, u0, v1, angle)).Close();
  const print::Brush paint{BS_SOLID, colour & 0xFFFFFF};
  return dc.device->Figure(path, nullptr, &paint, false, clip);
}

// A device DC's text: background, the glyph run from its baseline start, and
// the underline and strike-out bars, each handed to the device.
BOOL PaintOnDevice(Dc& dc, const RealFont& font, const TextRun& run, POINT origin, const RECT* clip,
                   const RECT* opaque, bool glyph_indexes) {
  // lfEscapement counts tenths of a degree, so 900 is 90 degrees, or about 1.571 radians.
  const double angle = font.log.lfEscapement / 10.0 * M_PI / 180.0;
  double x, y;
  ReferenceOffset(dc.s.textAlign, font, run, x, y);
  const DeviceClip where = DeviceClipOf(dc, clip);
  bool ok = true;
  // An opaque rectangle stays upright and takes the place of the cell background, even when the
  // text is turned. Without one, opaque mode fills the run's own turned cell from ascent to
  // descent.
  if (opaque) {
    Brush back;
    back.log = LOGBRUSH{BS_SOLID, dc.s.bk & 0xFFFFFF, 0};
    ok = DeviceFill(dc, *opaque, back, PATCOPY);
  } else if (dc.s.bkMode == OPAQUE) {
    ok = FillTurned(dc, origin, x, y - font.ascent, x + run.width, y + font.descent, angle, dc.s.bk, where);
  }
  if (!run.glyphs.empty()) {
    print::Font face{font.log.lfFaceName, static_cast<LONG>(std::lround(font.em)), font.log.lfEscapement / 10.0,
                     font.log.lfWeight >= FW_SEMIBOLD, font.log.lfItalic != 0, font.log.lfCharSet};
    // After a failed background the text is not sent, and the bars below are skipped in the same
    // way, so the first failure decides the result.
    ok = ok && dc.device->Text(Turned(origin, x, y, angle), run.text, run.advances, face, dc.s.text & 0xFFFFFF,
                               glyph_indexes, where);
  }
  // One fourteenth of the em and at least one pixel: an em of 40 gives 3, an em of 10 gives 1. The
  // underline starts one thickness below the baseline, and the strike-out bar starts a third of
  // the ascent above it.
  const double thickness = std::max(1.0, std::round(font.em / 14));
  if (ok && font.log.lfUnderline)
    ok = FillTurned(dc, origin, x, y + thickness, x + run.width, y + 2 * thickness, angle, dc.s.text, where);
  if (ok && font.log.lfStrikeOut) {
    const double bar = y - font.ascent / 3.0;
    ok = FillTurned(dc, origin, x, bar, x + run.width, bar + thickness, angle, dc.s.text, where);
  }
  return ok ? TRUE : FALSE;
}

// Paints the run with its reference point at device `origin`; a device gets
// its text as characters or, with `glyph_indexes`, as the glyph indices given.
BOOL Paint(Dc& dc, const RealFont& font, const TextRun& run, POINT origin, const RECT* clip, const RECT* opaque,
           bool glyph_indexes = false) {
  if (dc.device) return PaintOnDevice(dc, font, run, origin, clip, opaque, glyph_indexes);
  auto surface = SurfaceOf(dc);
  // Having no surface to draw on counts as success, as does an empty paint area below.
  if (!surface) return TRUE;
  const double angle = font.log.lfEscapement / 10.0 * M_PI / 180.0;
  double x, y;
  ReferenceOffset(dc.s.textAlign, font, run, x, y);
  const RECT area = PaintArea(*surface, font, run, origin, x, y, angle, opaque);
  if (area.right <= area.left || area.bottom <= area.top) return TRUE;
  // Both copies are taken before any drawing: target receives the text while before keeps the old
  // pixels, and ImportSurface is given the two together.
  cairo_surface_t* before = ExportSurface(*surface, area);
  cairo_surface_t* target = ExportSurface(*surface, area);
  cairo_t* cr = cairo_create(target);
  cairo_translate(cr, -area.left, -area.top);  // device coordinates from here on
  ClipTo(cr, dc.s, clip);
  if (opaque) {
    SetColour(cr, dc.s.bk);
    cairo_rectangle(cr, opaque->left, opaque->top, opaque->right - opaque->left, opaque->bottom - opaque->top);
    cairo_fill(cr);
  }
  cairo_translate(cr, origin.x, origin.y);
  cairo_rotate(cr, -angle);  // escapement turns counter-clockwise; device y runs down
  // Drawn after the rotation, so the cell background turns with the text. It is left out when an
  // opaque rectangle has already been filled.
  if (dc.s.bkMode == OPAQUE && !opaque) {
    SetColour(cr, dc.s.bk);
    cairo_rectangle(cr, x, y - font.ascent, run.width, font.ascent + font.descent);
    cairo_fill(cr);
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(font.face->render, FT_LOAD_NO_HINTING);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, font.em);
  SetColour(cr, dc.s.text);
  std::vector<cairo_glyph_t> glyphs;
  double pen = x;
  for (size_t i = 0; i < run.glyphs.size(); ++i) {
    // The pen moves on for a pair's second half too, although no glyph is added, because caller
    // spacing may give that half an advance.
    if (run.glyphs[i] != kPairHalf) glyphs.push_back(cairo_glyph_t{run.glyphs[i], pen, y});
    pen += run.advances[i];
  }
  cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  if (font.log.lfUnderline || font.log.lfStrikeOut) {
    const double thickness = std::max(1.0, std::round(font.em / 14));
    if (font.log.lfUnderline) cairo_rectangle(cr, x, y + thickness, run.width, thickness);
    if (font.log.lfStrikeOut) cairo_rectangle(cr, x, y - font.ascent / 3.0, run.width, thickness);
    cairo_fill(cr);
  }
  // The context is released before the target's pixels are taken back into the surface.
  cairo_destroy(cr);
  cairo_font_face_destroy(face);
  ImportSurface(*surface, area, target, before);
  cairo_surface_destroy(target);
  cairo_surface_destroy(before);
  return TRUE;
}

BOOL TextCall(HDC handle, const char* op, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
              const INT* dx) {
  std::lock_guard text_lock(TextLock());
  auto dc = FindDc(handle);
  // A null text is accepted only with a count of zero, which still allows a call that just fills
  // its rectangle.
  if (!dc || (!text && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RealFont font;
  if (!Realise(*dc, font)) return FALSE;
  // With TA_UPDATECP the caller's x and y are ignored and the text starts at the DC's current
  // position.
  const bool update_cp = dc->s.textAlign & TA_UPDATECP;
  const POINT at = update_cp ? dc->s.current : POINT{x, y};
  auto record = Record(*dc, op, {at});
  record.colour = dc->s.text & 0xFFFFFF;
  if (text) record.text.assign(text, count);
  record.face = font.face->family;
  RECT device_rect{};
  if (rect) {
    device_rect = ToDeviceRect(dc->s, *rect);
    record.logical.push_back(POINT{rect->left, rect->top});
    record.logical.push_back(POINT{rect->right, rect->bottom});
    record.device.push_back(POINT{device_rect.left, device_rect.top});
    record.device.push_back(POINT{device_rect.right, device_rect.bottom});
  }
  // Entry 0 is the text's reference point, as the rectangle's corners were appended after it. It
  // is copied here because the next line moves the record away.
  const POINT origin = record.device[0];
  Log(*dc, std::move(record));
  const TextRun run = Layout(font, text, count, dx, options & ETO_GLYPH_INDEX);
  // The rectangle clips only with ETO_CLIPPED and is filled only with ETO_OPAQUE; without either
  // flag it is merely recorded.
  if (!Paint(*dc, font, run, origin, rect && (options & ETO_CLIPPED) ? &device_rect : nullptr,
             rect && (options & ETO_OPAQUE) ? &device_rect : nullptr, options & ETO_GLYPH_INDEX))
    return FALSE;
  // Moves the current position along the baseline by the run's width, so that the next call
  // continues there. y is subtracted because the text turns counter-clockwise while device y runs
  // down. A failed paint leaves the position alone.
  if (update_cp) {
    const double angle = font.log.lfEscapement / 10.0 * M_PI / 180.0;
    dc->s.current.x += ToLogicalX(font, run.width * std::cos(angle));
    dc->s.current.y -= ToLogicalY(font, run.width * std::sin(angle));
  }
  return TRUE;
}

constexpr size_t kNoMnemonic = std::u16string::npos;

// Removes the prefix marks: "&x" becomes "x", "&&" becomes "&". `mnemonic`
// gets the place in the result of the last marked letter ("&x"), the one
// the real platform underlines.
std::u16string StripPrefix(const std::u16string& s, size_t& mnemonic) {
  // "&File && &Exit" becomes "File & Exit" with the mnemonic at 7, since a later mark replaces an
  // earlier one. A single mark at the very end has no letter and is dropped.
  std::u16string out;
  mnemonic = kNoMnemonic;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != u'&') mnemonic = out.size();
    } else if (s[i] == u'&') {
      continue;
    }
    out += s[i];
  }
  return out;
}

// The underline below a mnemonic letter of a line painted at device (x, y),
// its top left: one text-coloured bar as wide as the letter.
void UnderlineLetter(Dc& dc, const RealFont& font, const std::u16string& line, size_t at, LONG x, LONG y,
                     const RECT* clip, const TabStops* tabs) {
  // The place may lie beyond this line when the letter belongs to a later one; then nothing is
  // drawn here.
  if (at >= line.size()) return;
  // Lays out the text before the letter with the same stops as the painted line, so a tab in front
  // of the letter moves the bar as well.
  x += LayOutTabs(font, std::u16string_view(line).substr(0, at), tabs).end;
  const double thickness = std::max(1.0, std::round(font.em / 14));
  RECT bar{x, y + font.ascent + 1, x + Advance(font, line[at]), y + font.ascent + 1 + static_cast<LONG>(thickness)};
  if (clip) {
    bar = RECT{std::max(bar.left, clip->left), std::max(bar.top, clip->top), std::min(bar.right, clip->right),
               std::min(bar.bottom, clip->bottom)};
    if (bar.right <= bar.left || bar.bottom <= bar.top) return;
  }
  Brush ink;
  ink.log = LOGBRUSH{BS_SOLID, dc.s.text & 0xFFFFFF, 0};
  FillDeviceRect(dc, bar, ink, PATCOPY);
}

// One line of DrawTextW's text and where it starts in the whole text.
struct Line {
  std::u16string text;
  size_t start = 0;
};

std::vector<Line> SplitLines(const std::u16string& text, UINT format, const RealFont& font, LONG width,
                             const TabStops* tabs) {
  std::vector<Line> lines;
  if (format & DT_SINGLELINE) {
    std::u16string line;
    // Each line break is replaced by exactly one space, which keeps the mnemonic's place in the
    // whole text valid.
    for (char16_t c : text) line += (c == u'\r' || c == u'\n') ? u' ' : c;
    lines.push_back(Line{line, 0});
    return lines;
  }
  Line line;
  // Runs one step past the end to close the last line. Empty text therefore gives one empty line,
  // and "a\n" gives "a" and an empty line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'\n') {
      if (!line.text.empty() && line.text.back() == u'\r') line.text.pop_back();
      lines.push_back(line);
      line = Line{u"", i + 1};
      continue;
    }
    line.text += text[i];
    // A line's closing carriage return takes no room.
    if ((format & DT_WORDBREAK) && text[i] != u' ' && text[i] != u'\r') {
      const LONG w = LayOutTabs(font, line.text, tabs).end;
      const size_t space = line.text.rfind(u' ');
      if (w > width && space != std::u16string::npos) {
        // Breaks at the last space once the line is too wide. If "ab cd e" no longer fits, "ab cd"
        // is stored and "e" goes on with start 6, the space belonging to neither line. A word
        // without a space before it stays whole and may exceed the width.
        lines.push_back(Line{line.text.substr(0, space), line.start});
        line = Line{line.text.substr(space + 1), line.start + space + 1};
      }
    }
  }
  return lines;
}

}  // namespace

// Lays each piece out afresh with measured advances and no opaque rectangle, so in opaque mode the
// background covers just the piece's own cell. The piece positions count from the left, so the
// callers clear the horizontal alignment in the DC beforehand.
void PaintPieces(Dc& dc, const RealFont& font, const TabbedLine& line, POINT origin, const RECT* clip) {
  for (const TabPiece& piece : line.pieces) {
    const TextRun run = Layout(font, piece.text.data(), static_cast<UINT>(piece.text.size()), nullptr, false);
    Paint(dc, font, run, POINT{origin.x + piece.x, origin.y}, clip, nullptr);
  }
}

}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  // Checked before the cast, which would turn -1 into a count of over four billion.
  if (count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TextCall(dc, "TextOutW", x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  return TextCall(dc, "ExtTextOutW", x, y, options, rect, text, count, dx);
}

int DrawTextW(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format) {
  return plat::DrawTextWithTabStops(handle, text, count, rect, format, -1, nullptr);
}

}  // extern "C"

namespace plat {

// A negative tab_count means that the caller gives no stops, and they are then spaced evenly by
// EveryChars. Returns the text height in logical units, or 0 on failure.
int DrawTextWithTabStops(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format, int tab_count,
                         const INT* tab_stops) {
  std::lock_guard text_lock(TextLock());
  auto dc = FindDc(handle);
  if (!dc || !rect || !text) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  RealFont font;
  if (!Realise(*dc, font) || MeasureFails(font)) return 0;
  // DT_TABSTOP's tab size takes the bits of the flags it cannot go with.
  const int tab_chars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 0;
  // Cleared once the size has been read, as the same bits would otherwise act as flags: a tab size
  // of 4 is 0x0400, which is DT_CALCRECT, and the call would measure without painting.
  if (format & DT_TABSTOP) format &= ~0xFF00u;
  const TabStops stops = tab_count < 0 ? EveryChars(font, tab_chars) : TabStopsFrom(font, tab_count, tab_stops);
  const TabStops* tabs = (format & DT_EXPANDTABS) ? &stops : nullptr;
  // A negative count means that the text ends at its null character.
  std::u16string all = count < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(count));
  size_t mnemonic = kNoMnemonic;
  if (!(format & DT_NOPREFIX)) all = StripPrefix(all, mnemonic);
  // The marks have already been removed from the text; only the underline is suppressed.
  if (format & DT_HIDEPREFIX) mnemonic = kNoMnemonic;
  const RECT device = ToDeviceRect(dc->s, *rect);
  const auto lines = SplitLines(all, format, font, device.right - device.left, tabs);
  const LONG line_height = font.ascent + font.descent;
  const LONG total = line_height * static_cast<LONG>(lines.size());
  LONG widest = 0;
  // Parallel to lines: laid[i] holds the pieces and end of lines[i], used for both the widest line
  // and the painting below.
  std::vector<TabbedLine> laid;
  for (const auto& line : lines) {
    laid.push_back(LayOutTabs(font, line.text, tabs));
    widest = std::max(widest, laid.back().end);
  }
  // Measuring leaves before anything is logged or painted. The rectangle's width on entry still
  // decides the word breaks; afterwards its right and bottom edges fit the text.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + ToLogicalX(font, widest);
    rect->bottom = rect->top + ToLogicalY(font, total);
    return ToLogicalY(font, total);
  }
  auto record = Record(*dc, "DrawTextW", {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}});
  record.colour = dc->s.text & 0xFFFFFF;
  record.text = all;
  record.face = font.face->family;
  Log(*dc, std::move(record));
  LONG y = device.top;
  // Vertical placement applies to a single line only. A 16-pixel line in a rectangle 40 pixels
  // high starts 12 below its top when centred.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = device.top + (device.bottom - device.top - line_height) / 2;
    else if (format & DT_BOTTOM) y = device.bottom - line_height;
  }
  // Lines are laid out on the device grid with their reference point at the top left.
  const UINT saved_align = dc->s.textAlign;
  dc->s.textAlign = TA_LEFT | TA_TOP;
  for (size_t i = 0; i < lines.size(); ++i) {
    LONG x = device.left;
    if (format & DT_CENTER) x = device.left + (device.right - device.left - laid[i].end) / 2;
    else if (format & DT_RIGHT) x = device.right - laid[i].end;
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &device;
    PaintPieces(*dc, font, laid[i], POINT{x, y}, clip);
    // Lines that start after the letter are skipped, which also keeps the unsigned subtraction
    // from wrapping; UnderlineLetter rejects places past the line's end.
    if (mnemonic != kNoMnemonic && mnemonic >= lines[i].start)
      UnderlineLetter(*dc, font, lines[i].text, mnemonic - lines[i].start, x, y, clip, tabs);
    y += line_height;
  }
  // Gives the DC back the caller's alignment, which the loop had replaced so that x and y mean
  // each line's top left corner.
  dc->s.textAlign = saved_align;
  return ToLogicalY(font, total);
}

}  // namespace plat
