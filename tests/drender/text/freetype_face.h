// FreeType's reading of a font file's face, for comparing the download with
// a TrueType reader nobody here wrote; and the test's own decoding of the
// glyf data the download sends.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <plat/types.h>

namespace font_test {

class FreeTypeFace {
 public:
  FreeTypeFace(const std::string& file, long index) {
    FT_Init_FreeType(&library_);
    if (FT_New_Face(library_, file.c_str(), index, &face_) != 0) face_ = nullptr;
  }
  ~FreeTypeFace() {
    if (face_ != nullptr) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  FT_Face get() const { return face_; }

  // The table's bytes; empty when the face has none.
  std::vector<BYTE> Table(DWORD tag) const {
    const FT_ULong ft_tag = FT_MAKE_TAG(BYTE(tag), BYTE(tag >> 8), BYTE(tag >> 16), BYTE(tag >> 24));
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face_, ft_tag, 0, nullptr, &length) != 0) return {};
    std::vector<BYTE> out(length);
    FT_Load_Sfnt_Table(face_, ft_tag, 0, out.data(), &length);
    return out;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// A simple glyph's contours: the index of each contour's last point, the
// points in font units and whether each lies on the curve.
struct Outline {
  std::vector<int> ends;
  std::vector<std::pair<long, long>> points;
  std::vector<bool> on;
  bool operator==(const Outline&) const = default;
};

// Decodes glyf data of a simple glyph; an empty outline for a malformed one.
inline Outline DecodeSimpleGlyph(const std::vector<BYTE>& g) {
  Outline o;
  auto u16 = [&](size_t at) { return at + 2 <= g.size() ? int(g[at] << 8 | g[at + 1]) : -1; };
  const int contours = SHORT(u16(0));
  size_t at = 10;
  for (int i = 0; i < contours; ++i, at += 2) o.ends.push_back(u16(at));
  if (o.ends.empty()) return o;
  at += 2 + size_t(u16(at));
  const size_t count = size_t(o.ends.back()) + 1;
  std::vector<BYTE> flags;
  while (flags.size() < count && at < g.size()) {
    const BYTE f = g[at++];
    flags.push_back(f);
    if ((f & 0x08) && at < g.size())
      for (int r = g[at++]; r > 0; --r) flags.push_back(f);
  }
  auto coords = [&](BYTE short_bit, BYTE same_bit) {
    std::vector<long> v;
    long value = 0;
    for (size_t i = 0; i < count && i < flags.size(); ++i) {
      if (flags[i] & short_bit) {
        const long d = at < g.size() ? g[at++] : 0;
        value += (flags[i] & same_bit) ? d : -d;
      } else if (!(flags[i] & same_bit)) {
        value += SHORT(u16(at));
        at += 2;
      }
      v.push_back(value);
    }
    return v;
  };
  const std::vector<long> xs = coords(0x02, 0x10);
  const std::vector<long> ys = coords(0x04, 0x20);
  for (size_t i = 0; i < count && i < xs.size() && i < ys.size(); ++i) {
    o.points.emplace_back(xs[i], ys[i]);
    o.on.push_back(flags[i] & 1);
  }
  return o;
}

// Decodes downloaded glyf data as FreeType loads it unscaled: a composite
// glyph is assembled from its components' data in `glyphs` (by glyph id),
// each transformed and placed by its offset or by its matched points. An
// empty outline when a component is missing or the data are malformed.
inline Outline DecodeGlyph(const std::vector<BYTE>& g, const std::map<WORD, std::vector<BYTE>>& glyphs,
                           int depth = 0) {
  auto u16 = [&](size_t at) { return at + 2 <= g.size() ? int(g[at] << 8 | g[at + 1]) : 0; };
  if (g.size() < 10 || SHORT(u16(0)) >= 0) return DecodeSimpleGlyph(g);
  Outline o;
  for (size_t at = 10; depth < 8;) {
    const int flags = u16(at), id = u16(at + 2);
    at += 4;
    long a1, a2;
    if (flags & 0x0001) {
      a1 = SHORT(u16(at)), a2 = SHORT(u16(at + 2));
      at += 4;
    } else {
      const bool xy = flags & 0x0002;
      a1 = xy ? long(static_cast<signed char>(g[at])) : long(g[at]);
      a2 = xy ? long(static_cast<signed char>(g[at + 1])) : long(g[at + 1]);
      at += 2;
    }
    // The transform in 16.16, from its 2.14 values.
    FT_Matrix m{0x10000, 0, 0, 0x10000};
    if (flags & 0x0008) {
      m.xx = m.yy = FT_Fixed(SHORT(u16(at))) * 4, at += 2;
    } else if (flags & 0x0040) {
      m.xx = FT_Fixed(SHORT(u16(at))) * 4, m.yy = FT_Fixed(SHORT(u16(at + 2))) * 4, at += 4;
    } else if (flags & 0x0080) {
      m.xx = FT_Fixed(SHORT(u16(at))) * 4, m.yx = FT_Fixed(SHORT(u16(at + 2))) * 4;
      m.xy = FT_Fixed(SHORT(u16(at + 4))) * 4, m.yy = FT_Fixed(SHORT(u16(at + 6))) * 4, at += 8;
    }
    const auto found = glyphs.find(WORD(id));
    if (found == glyphs.end() || at > g.size()) return {};
    Outline part = DecodeGlyph(found->second, glyphs, depth + 1);
    for (auto& [x, y] : part.points) {
      const long tx = FT_MulFix(x, m.xx) + FT_MulFix(y, m.xy), ty = FT_MulFix(x, m.yx) + FT_MulFix(y, m.yy);
      x = tx, y = ty;
    }
    long dx = a1, dy = a2;
    if (!(flags & 0x0002)) {  // the parent's point a1 meets the component's point a2
      if (size_t(a1) >= o.points.size() || size_t(a2) >= part.points.size()) return {};
      dx = o.points[size_t(a1)].first - part.points[size_t(a2)].first;
      dy = o.points[size_t(a1)].second - part.points[size_t(a2)].second;
    }
    const int base = int(o.points.size());
    for (int end : part.ends) o.ends.push_back(base + end);
    for (size_t i = 0; i < part.points.size(); ++i) {
      o.points.emplace_back(part.points[i].first + dx, part.points[i].second + dy);
      o.on.push_back(part.on[i]);
    }
    if (!(flags & 0x0020)) break;
  }
  return o;
}

inline Outline FreeTypeOutline(FT_Face face) {
  Outline o;
  const FT_Outline& ft = face->glyph->outline;
  for (int i = 0; i < ft.n_contours; ++i) o.ends.push_back(ft.contours[i]);
  for (int i = 0; i < ft.n_points; ++i) {
    o.points.emplace_back(ft.points[i].x, ft.points[i].y);
    o.on.push_back(ft.tags[i] & 1);
  }
  return o;
}

}  // namespace font_test
