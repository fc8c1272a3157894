// FONTOBJ callbacks over a FreeType face.
#include "fonts.h"

#include <cmath>
#include <cstring>

#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace plat::engine {
namespace {

// Makes the shared face this realisation's for the next glyph loaded: its
// size and its transform.
void Select(FontImpl& f) {
  // Another realisation may have used the face since, so both settings are made again before a
  // load; FreeType applies the transform while it loads the glyph.
  FT_Activate_Size(f.size);
  FT_Set_Transform(f.face, &f.rotation, nullptr);
}

// Gives the realisation a size of its own on the shared face, at its em
// height, and its rotation; false when FreeType cannot make one.
bool SetSize(FontImpl& f) {
  // The new size belongs to the face but is not active yet; FT_Set_Char_Size below works on the
  // active size, hence the activation before it.
  if (FT_New_Size(f.face, &f.size) != 0) return false;
  const double a = f.angle * M_PI / 180;
  // Entries are 16.16 fixed point, 65536 being 1. At 90 degrees the matrix is {0, -65536, 65536,
  // 0}, which turns (1, 0) into (0, 1), upward in FreeType's axes.
  f.rotation = FT_Matrix{static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536)),
                         static_cast<FT_Fixed>(std::lround(-std::sin(a) * 65536)),
                         static_cast<FT_Fixed>(std::lround(std::sin(a) * 65536)),
                         static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536))};
  FT_Activate_Size(f.size);
  // At 72 dpi a point is a pixel, so the em height goes in as 26.6 pixels: 12.5 becomes 800. Width
  // 0 means the same as the height.
  FT_Set_Char_Size(f.face, 0, static_cast<FT_F26Dot6>(std::lround(f.pixels * 64)), 72, 72);
  return true;
}

bool HasTable(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  // With no buffer and a zero length, FreeType copies nothing and just reports the table's length.
  return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

// The metrics of the realisation: the family name the request gives (or the
// face's own), the character set asked for, the face's style, technology and
// OS/2 values.
void BuildIfi(FontImpl& f, const FontRequest& request) {
  const std::u16string family =
      !request.family.empty()
          ? request.family
          : std::u16string(f.face->family_name, f.face->family_name + std::strlen(f.face->family_name));
  // One block holds the structure and, behind it, the name: five letters add 12 bytes. The zero
  // fill supplies the terminator, and the four name offsets below share this one string.
  f.ifi.assign(sizeof(IFIMETRICS) + (family.size() + 1) * 2, 0);
  auto* m = reinterpret_cast<IFIMETRICS*>(f.ifi.data());
  m->cjThis = static_cast<ULONG>(f.ifi.size());
  m->dpwszFamilyName = m->dpwszStyleName = m->dpwszFaceName = m->dpwszUniqueName = sizeof(IFIMETRICS);
  std::memcpy(f.ifi.data() + sizeof(IFIMETRICS), family.data(), family.size() * 2);
  const bool bold = f.face->style_flags & FT_STYLE_FLAG_BOLD, italic = f.face->style_flags & FT_STYLE_FLAG_ITALIC;
  m->usWinWeight = bold ? 700 : 400;
  m->jWinCharSet = request.charSet;
  m->fsSelection = static_cast<USHORT>((bold ? FM_SEL_BOLD : 0) | (italic ? FM_SEL_ITALIC : 0));
  if (m->fsSelection == 0) m->fsSelection = FM_SEL_REGULAR;
  m->flInfo = FM_INFO_TECH_TRUETYPE | (HasTable(f.face, TTAG_DSIG) ? FM_INFO_DSIG : 0);
  m->fwdUnitsPerEm = static_cast<FWORD>(f.face->units_per_EM);
  m->fwdWinAscender = static_cast<FWORD>(f.face->ascender);
  // FreeType's descender is negative below the baseline. The Win field takes it with the sign
  // turned, the Mac and Typo fields as it is: -400 gives 400 and -400.
  m->fwdWinDescender = static_cast<FWORD>(-f.face->descender);
  m->fwdMacAscender = m->fwdTypoAscender = m->fwdWinAscender;
  m->fwdMacDescender = m->fwdTypoDescender = static_cast<FWORD>(f.face->descender);
  m->fwdMaxCharInc = static_cast<FWORD>(f.face->max_advance_width);
  m->fwdUnderscoreSize = static_cast<FWORD>(f.face->underline_thickness);
  m->fwdUnderscorePosition = static_cast<FWORD>(f.face->underline_position);
  m->wcFirstChar = 0x20;
  m->wcLastChar = 0xFFFF;
  m->wcDefaultChar = m->wcBreakChar = 0x20;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
  // FreeType marks an absent OS/2 table with version 0xFFFF, and usDefaultChar exists from version
  // 2 on. Otherwise the default stays the space set above.
  if (os2 != nullptr && os2->version != 0xFFFF) {
    m->fwdAveCharWidth = static_cast<FWORD>(os2->xAvgCharWidth);
    if (os2->version >= 2) m->wcDefaultChar = static_cast<WCHAR>(os2->usDefaultChar);
  }
  m->ptlBaseline = POINTL{1, 0};
  m->ptlAspect = POINTL{1, 1};
  m->ptlCaret = POINTL{0, 1};
  m->rclFontBox = RECTL{static_cast<LONG>(f.face->bbox.xMin), static_cast<LONG>(f.face->bbox.yMax),
                        static_cast<LONG>(f.face->bbox.xMax), static_cast<LONG>(f.face->bbox.yMin)};
}

// The bold and italic the face lacks, made from the loaded outline: slanted
// along the baseline and emboldened as the engine simulates them.
void Simulate(FontImpl& f) {
  if (f.fo.flFontType & FO_SIM_ITALIC) FT_GlyphSlot_Oblique(f.face->glyph);
  if (f.fo.flFontType & FO_SIM_BOLD) FT_GlyphSlot_Embolden(f.face->glyph);
}

// A glyph's bitmap as a GLYPHBITS record: 1 bit per pixel, rows padded to a
// byte; the origin is the top-left pixel's offset from the glyph's origin.
// With it the advance (28.4, along x) and the ink box.
FontImpl::Bits& Bitmap(FontImpl& f, HGLYPH glyph) {
  // Each glyph is rendered once per realisation. The kept record is what FONTOBJ_cGetGlyphs points
  // its callers into, so it must not be rebuilt while they may read it.
  if (auto found = f.bitmaps.find(glyph); found != f.bitmaps.end()) return found->second;
  auto& out = f.bitmaps[glyph];
  Select(f);
  FT_Load_Glyph(f.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
  Simulate(f);
  FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_MONO);
  const FT_Bitmap& b = f.face->glyph->bitmap;
  const LONG w = static_cast<LONG>(b.width), h = static_cast<LONG>(b.rows), row = (w + 7) / 8;
  // A glyph without ink, such as a space, still gets one data byte.
  out.record.assign(offsetof(GLYPHBITS, aj) + std::max<size_t>(1, static_cast<size_t>(row * h)), 0);
  auto* g = reinterpret_cast<GLYPHBITS*>(out.record.data());
  // bitmap_top counts upward from the baseline while the record's y grows down: a top of 9 becomes
  // -9.
  g->ptlOrigin = POINTL{f.face->glyph->bitmap_left, -f.face->glyph->bitmap_top};
  g->sizlBitmap = SIZEL{w, h};
  // Copied row by row because FreeType's pitch may be wider than the packed row; 10 pixels need 2
  // bytes here.
  for (LONG y = 0; y < h; ++y) std::memcpy(g->aj + y * row, b.buffer + y * b.pitch, static_cast<size_t>(row));
  // From 26.6 to 28.4: 10.5 pixels are 672 there and 168 here.
  out.advance = static_cast<FIX>(f.face->glyph->advance.x / 4);
  out.ink = RECTL{g->ptlOrigin.x, g->ptlOrigin.y, g->ptlOrigin.x + w, g->ptlOrigin.y + h};
  return out;
}

// A glyph's outline in device 28.4 points, y down, relative to its origin.
PATHOBJ* Outline(FontImpl& f, HGLYPH glyph) {
  auto& slot = f.paths[glyph];
  // The path stays owned by the realisation, whose destructor deletes it.
  if (slot) return slot;
  slot = EngCreatePath();
  Select(f);
  FT_Load_Glyph(f.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
  Simulate(f);
  FT_Outline& o = f.face->glyph->outline;
  auto fix = [](const FT_Vector& v) { return POINTFIX{static_cast<FIX>(v.x / 4), static_cast<FIX>(-v.y / 4)}; };
  // FreeType takes plain function pointers, which rules out captures, so the path, the current
  // point and the converter travel through the user pointer.
  struct Sink {
    PATHOBJ* path;
    POINTFIX last;
    decltype(fix)* f;
  } sink{slot, {}, &fix};
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector* to, void* u) {
    auto* s = static_cast<Sink*>(u);
    // FreeType does not report a contour's end, so each new contour closes the one before it.
    PATHOBJ_bCloseFigure(s->path);
    s->last = (*s->f)(*to);
    return PATHOBJ_bMoveTo(s->path, s->last) ? 0 : 1;
  };
  funcs.line_to = [](const FT_Vector* to, void* u) {
    auto* s = static_cast<Sink*>(u);
    s->last = (*s->f)(*to);
    return PATHOBJ_bPolyLineTo(s->path, &s->last, 1) ? 0 : 1;
  };
  funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* u) {
    auto* s = static_cast<Sink*>(u);
    // A quadratic curve becomes a cubic one with each control point two thirds of the way from an
    // end to `q`: x values 0, 30, 60 give controls at 20 and 40. This needs the current point,
    // which is why every callback updates `last`.
    const POINTFIX p0 = s->last, q = (*s->f)(*c), p3 = (*s->f)(*to);
    POINTFIX cubic[3] = {{p0.x + 2 * (q.x - p0.x) / 3, p0.y + 2 * (q.y - p0.y) / 3},
                         {p3.x + 2 * (q.x - p3.x) / 3, p3.y + 2 * (q.y - p3.y) / 3},
                         p3};
    s->last = p3;
    return PATHOBJ_bPolyBezierTo(s->path, cubic, 3) ? 0 : 1;
  };
  funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
    auto* s = static_cast<Sink*>(u);
    POINTFIX cubic[3] = {(*s->f)(*c1), (*s->f)(*c2), (*s->f)(*to)};
    s->last = cubic[2];
    return PATHOBJ_bPolyBezierTo(s->path, cubic, 3) ? 0 : 1;
  };
  FT_Outline_Decompose(&o, &funcs, &sink);
  // Closes the last contour, which no further move_to follows.
  PATHOBJ_bCloseFigure(slot);
  return slot;
}

}  // namespace

// Holds only while `fo` is the first member of FontImpl.
FontImpl* Impl(FONTOBJ* font) { return reinterpret_cast<FontImpl*>(font); }

FontImpl::~FontImpl() {
  for (auto& [glyph, path] : paths) EngDeletePath(path);
  // The size hangs on the shared face, so it is released under the lock. The face itself stays
  // open for other realisations.
  std::lock_guard lock(FaceLock());
  if (size) FT_Done_Size(size);
}

std::unique_ptr<FontImpl> OpenFont(const FontRequest& request, SIZE dpi) {
  auto f = std::make_unique<FontImpl>();  // released after the lock
  // A failed open destroys `f`, whose destructor takes this same non-recursive lock. The guard is
  // therefore declared after `f`, so that it is gone first. It also covers the `uniq` counter.
  std::lock_guard lock(FaceLock());
  f->shared = SharedFaceOf(request.file, request.index);
  if (!f->shared) return nullptr;
  f->face = f->shared->face;
  static ULONG uniq = 0;
  const double pixels = request.pixels, angle = request.angle;
  f->pixels = pixels;
  f->angle = angle;
  if (!SetSize(*f)) return nullptr;
  BuildIfi(*f, request);
  f->fo.iUniq = ++uniq;
  f->fo.iFace = 1;
  f->fo.cxMax = static_cast<ULONG>(std::lround(pixels * f->face->max_advance_width / f->face->units_per_EM));
  f->fo.flFontType = FO_TYPE_TRUETYPE;
  // Simulation is asked for just where the face lacks the style, so a bold face is not emboldened
  // again.
  if (request.bold && !(f->face->style_flags & FT_STYLE_FLAG_BOLD)) f->fo.flFontType |= FO_SIM_BOLD;
  if (request.italic && !(f->face->style_flags & FT_STYLE_FLAG_ITALIC)) f->fo.flFontType |= FO_SIM_ITALIC;
  f->fo.iTTUniq = f->fo.iUniq;
  f->fo.iFile = reinterpret_cast<ULONG_PTR>(f.get());
  f->fo.sizLogResPpi = dpi;
  // Pixels back to points: 50 pixels at 600 dpi are 6. The lower bound of 1 keeps a zero
  // resolution from dividing by zero.
  f->fo.ulStyleSize = static_cast<ULONG>(std::lround(pixels * 72 / std::max<LONG>(1, dpi.cy)));
  // Unlike `rotation`, this matrix also scales, taking design units to pixels.
  const double scale = pixels / f->face->units_per_EM, a = angle * M_PI / 180;
  f->xform.m = XFORML{FLOATL(scale * std::cos(a)), FLOATL(-scale * std::sin(a)), FLOATL(scale * std::sin(a)),
                      FLOATL(scale * std::cos(a)), 0, 0};
  return f;
}

// Answers low characters from one atomic word without the lock, and others from a map under it.
// The word packs a known flag in bit 63, the glyph in bits 32 to 62 and the advance below: glyph
// 36 with advance 640 is 0x8000002400000280. The flag keeps glyph 0 with advance 0 apart from an
// empty slot. The caller must not hold FaceLock.
HGLYPH GlyphOf(FontImpl& f, char32_t ch, FT_Pos* advance) {
  constexpr std::uint64_t kKnown = 1ull << 63;
  if (ch < f.latin.size()) {
    if (const std::uint64_t known = f.latin[ch].load(std::memory_order_acquire)) {
      if (advance) *advance = static_cast<FT_Pos>(static_cast<std::uint32_t>(known));
      return static_cast<HGLYPH>((known & ~kKnown) >> 32);
    }
  }
  std::lock_guard lock(FaceLock());
  auto [found, made] = f.characters.try_emplace(ch);
  FontImpl::Character& c = found->second;
  if (made) {
    c.glyph = FT_Get_Char_Index(f.face, ch);
    // In design units, then scaled to this realisation's size in 26.6 pixels.
    Select(f);
    FT_Load_Glyph(f.face, static_cast<FT_UInt>(c.glyph),
                  FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_LINEAR_DESIGN);
    // For 1024 units of a 2048-unit em at 20 pixels: 1024 * 1280 / 2048 = 640, that is 10 pixels.
    c.advance = f.face->glyph->linearHoriAdvance * static_cast<FT_Pos>(std::lround(f.pixels * 64)) /
                static_cast<FT_Pos>(f.face->units_per_EM);
  }
  // Values that would spill into the flag or the glyph bits are not packed; they stay in the map
  // and are served under the lock.
  if (ch < f.latin.size() && c.glyph <= 0x7FFFFFFF && c.advance >= 0 && c.advance <= FT_Pos(UINT32_MAX))
    f.latin[ch].store(kKnown | std::uint64_t(c.glyph) << 32 | std::uint64_t(c.advance), std::memory_order_release);
  if (advance) *advance = c.advance;
  return c.glyph;
}

}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

IFIMETRICS* FONTOBJ_pifi(FONTOBJ* font) {
  // Points into the realisation's own buffer, so it is valid no longer than the font.
  return font ? reinterpret_cast<IFIMETRICS*>(Impl(font)->ifi.data()) : nullptr;
}

XFORMOBJ* FONTOBJ_pxoGetXform(FONTOBJ* font) { return font ? &Impl(font)->xform.xo : nullptr; }

// One glyph per call: `*out` points to a GLYPHDATA whose gdf holds the
// glyph's bitmap (FO_GLYPHBITS) or path (FO_PATHOBJ). Returns the count given.
ULONG FONTOBJ_cGetGlyphs(FONTOBJ* font, ULONG mode, ULONG count, HGLYPH* glyphs, PVOID* out) {
  if (!font || !glyphs || !out || count == 0) return 0;
  auto* f = Impl(font);
  if (!f->face) return 0;  // a device font: the renderer draws its glyphs
  std::lock_guard lock(FaceLock());
  // There is one GLYPHDATA per realisation, so the next call overwrites what the previous one
  // returned.
  f->data = GLYPHDATA{};
  f->data.hg = glyphs[0];
  if (mode == FO_GLYPHBITS) {
    FontImpl::Bits& bits = Bitmap(*f, glyphs[0]);
    f->data.gdf.pgb = reinterpret_cast<GLYPHBITS*>(bits.record.data());
    f->data.fxD = bits.advance;
    f->data.rclInk = bits.ink;
  } else if (mode == FO_PATHOBJ) {
    f->data.gdf.ppo = Outline(*f, glyphs[0]);
  } else {
    return 0;
  }
  *out = &f->data;
  return 1;
}

PVOID FONTOBJ_pvTrueTypeFontFile(FONTOBJ* font, ULONG* size) {
  if (!font) return nullptr;
  auto* f = Impl(font);
  if (!f->shared) {
    if (size) *size = 0;
    return nullptr;
  }
  if (size) *size = static_cast<ULONG>(f->shared->file.size());
  // The bytes belong to the process-wide face table and outlive the font. FreeType reads from them
  // too, so they must not be changed.
  return const_cast<BYTE*>(f->shared->file.data());
}

ULONG FONTOBJ_cGetAllGlyphHandles(FONTOBJ* font, HGLYPH* glyphs) {
  if (!font) return 0;
  auto* f = Impl(font);
  if (!f->face) return 0;
  // Handles are the glyph indices 0 to n - 1. A call without an array gives the count to allocate
  // for.
  const ULONG n = static_cast<ULONG>(f->face->num_glyphs);
  if (glyphs)
    for (ULONG i = 0; i < n; ++i) glyphs[i] = i;
  return n;
}
}
