// What the separator's drawing wrote, read back through the stream dumper
// with the path operators' points as absolute device points; and glyph
// outlines built by hand in the GGO_NATIVE form.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <plat/wingdi.h>

#include "xl_ops_fixture.h"
#include "../../support/gcc_false_warnings.h"

class OutlineTest : public XLOpsTest {
 protected:
  // The operators written since the last call, with absolute points.
  std::vector<std::string> PointLines() {
    xldump::DumpOptions options;
    options.path_points = true;
    return LinesOf(pdev_.Take(), options);
  }
};

// A GGO_NATIVE buffer built record by record; points in whole pixels.
class NativeOutline {
 public:
  NativeOutline& Polygon(int x, int y) {
    polygon_ = bytes_.size();
    bytes_.resize(bytes_.size() + sizeof(TTPOLYGONHEADER));
    TTPOLYGONHEADER header{0, TT_POLYGON_TYPE, Fx(x, y)};
    Put(polygon_, header);
    Close();
    return *this;
  }
  VX_GCC_FALSE_WARNINGS_OFF
  NativeOutline& Curve(WORD type, std::initializer_list<std::pair<int, int>> points) {
    const WORD head[2] = {type, WORD(points.size())};
    const size_t at = bytes_.size();
    bytes_.resize(at + 4);
    std::memcpy(bytes_.data() + at, head, 4);
    for (const auto& p : points) {
      const size_t to = bytes_.size();
      bytes_.resize(to + sizeof(POINTFX));
      Put(to, Fx(p.first, p.second));
    }
    Close();
    return *this;
  }
  VX_GCC_FALSE_WARNINGS_ON
  std::vector<BYTE>& bytes() { return bytes_; }

 private:
  static POINTFX Fx(int x, int y) { return POINTFX{{0, SHORT(x)}, {0, SHORT(y)}}; }
  template <typename T>
  void Put(size_t at, const T& value) {
    std::memcpy(bytes_.data() + at, &value, sizeof value);
  }
  // The polygon's byte count runs to the end of what is built.
  void Close() {
    const DWORD cb = DWORD(bytes_.size() - polygon_);
    std::memcpy(bytes_.data() + polygon_, &cb, 4);
  }
  std::vector<BYTE> bytes_;
  size_t polygon_ = 0;
};
