// The page-scoped rules a PCL XL interpreter enforces, so that a job a
// printer would stop at fails its check:
// - the page operators (graphics state, paths, painting, text, images,
//   patterns, RemoveStream, EndPage) stand only inside a page, and
//   BeginPage, BeginSession, EndSession and OpenDataSource only outside one;
// - Text and TextPath need a SetFont earlier in the same page;
// - a GrayLevel brush or pen needs the eGray colour space set in the page (a
//   page begins in eRGB), an RGBColor one a colour space other than eGray.
// BeginPage resets the font and the colour space; PopGS gives back those of
// its PushGS. A user stream executed in the page may set either, so after
// ExecStream the font counts as set and the colour space as unknown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xldump {

// What the page rules look at of an operator.
struct PageOperator {
  uint8_t op = 0;
  bool gray_level = false;   // a GrayLevel attribute
  bool rgb_color = false;    // an RGBColor attribute
  int64_t color_space = -1;  // SetColorSpace's ColorSpace
};

class PageRules {
 public:
  // Checks `op`, standing inside a page or not, and takes its effect on the
  // page's state; each rule it breaks adds a problem's text.
  void Take(const PageOperator& op, bool in_page, std::vector<std::string>* problems);

 private:
  enum class ColorSpace { kNotSet, kGray, kRgb, kUnknown };
  struct Graphics {
    bool font = false;
    ColorSpace color_space = ColorSpace::kNotSet;
  };
  void CheckPaint(const PageOperator& op, std::vector<std::string>* problems) const;
  void TakeEffect(const PageOperator& op);

  Graphics gs_;
  std::vector<Graphics> saved_;  // by PushGS
};

}  // namespace xldump
