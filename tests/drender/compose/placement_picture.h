// The placement picture of a job for a person to look at: every sheet of the
// dump drawn side by side at 1/20 of its size, with each page's printable
// rectangle after the page transforms in force when its body starts, its
// number, and an arrow from its centre to the middle of its top edge. The
// PNG goes beside the test in the build folder; nothing is compared.
#pragma once

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <plat/wingdi.h>
#include <plat/gdi_test.h>

namespace placement {

// Page units per picture pixel: the 7016-unit long side of a sheet becomes 350 pixels.
constexpr double kShrink = 20.0;
constexpr int kGap = 20;

// The page transforms of PCL XL: origin, rotation and scale, cumulative.
struct Transform {
  // x and y are in unscaled page units and angle is in radians. The defaults are the identity.
  double x = 0, y = 0, angle = 0, sx = 1, sy = 1;
  // Scales first, then turns, then shifts, and rounds to whole page units. With a scale of 0.5 and
  // an origin of (100,100), the point (200,0) lands on (200,100).
  POINT Apply(double px, double py) const {
    const double c = std::cos(angle), s = std::sin(angle);
    const double ux = px * sx, uy = py * sy;
    return POINT{LONG(std::lround(x + ux * c - uy * s)), LONG(std::lround(y + ux * s + uy * c))};
  }
  // The new origin is given in the coordinates in force, so it passes through the scale and turn
  // already set and adds to the old origin.
  void Origin(double ox, double oy) {
    const POINT p = Apply(ox, oy);
    x = p.x, y = p.y;
  }
};

// The numbers in parentheses after the attribute: "BoundingBox=sint16_box(300,400,1300,900)" gives
// four values. An absent attribute gives an empty list, so callers check the size before indexing.
inline std::vector<double> Numbers(const std::string& line, const std::string& name) {
  std::vector<double> values;
  const size_t at = line.find(" " + name + "=");
  if (at == std::string::npos) return values;
  std::string inside = line.substr(line.find('(', at) + 1);
  inside = inside.substr(0, inside.find(')'));
  std::stringstream in(inside);
  for (std::string item; std::getline(in, item, ',');) values.push_back(std::stod(item));
  return values;
}

}  // namespace placement

inline bool WritePlacementPicture(const std::string& dump, const std::string& name) {
  using namespace placement;
  std::vector<std::vector<std::string>> sheets;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    // Operator names start at column 9, so the length check keeps the compare here and the substr
    // below within the line.
    if (line.size() < 10 || line[0] == ' ') continue;
    // Lines before the first BeginPage belong to no sheet and are dropped.
    if (line.compare(9, 10, "BeginPage ") == 0) sheets.emplace_back();
    if (!sheets.empty()) sheets.back().push_back(line);
  }
  const int sheet_px = int(7016 / kShrink);
  // Each sheet gets a square slot as wide as the long side, so both orientations fit. Two sheets
  // need 2 x 370 + 20 = 760 pixels, and a dump with no sheet still gets one slot.
  const int width = std::max<int>(1, int(sheets.size())) * (sheet_px + kGap) + kGap;
  const int height = sheet_px + 2 * kGap;
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) {
    DeleteDC(dc);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH grey = CreateSolidBrush(RGB(200, 200, 200));
  FillRect(dc, &all, grey);
  DeleteObject(grey);
  int page = 0;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 160));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  for (size_t i = 0; i < sheets.size(); ++i) {
    const std::vector<double> o = Numbers(sheets[i][0], "Orientation");
    // Odd orientation values are landscape; a BeginPage without the attribute is drawn as
    // portrait.
    const bool landscape = !o.empty() && (int(o[0]) & 1) != 0;
    const double sw = landscape ? 7016 : 4960, sh = landscape ? 4960 : 7016;
    const int left = kGap + int(i) * (sheet_px + kGap);
    auto at = [&](POINT p) { return POINT{LONG(left + p.x / kShrink), LONG(kGap + p.y / kShrink)}; };
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, left, kGap, left + int(sw / kShrink), kGap + int(sh / kShrink));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The stack and the transform start afresh on each sheet, so nothing carries over from the one
    // before.
    std::vector<Transform> saved;
    Transform t;
    // The A4 sheet of 4960 x 7015 less 99 on each side, used until a clip rectangle gives another
    // box.
    double box_w = 4762, box_h = 6817;
    for (const std::string& line : sheets[i]) {
      const std::string op = line.substr(9, line.find(' ', 9) - 9);
      if (op == "SetPageDefaultCTM") t = Transform{};
      else if (op == "PushGS") saved.push_back(t);
      else if (op == "PopGS" && !saved.empty()) t = saved.back(), saved.pop_back();
      else if (op == "SetPageOrigin") {
        const auto v = Numbers(line, "PageOrigin");
        if (v.size() == 2) t.Origin(v[0], v[1]);
      } else if (op == "SetPageRotation") {
        const auto v = Numbers(line, "PageAngle");
        if (!v.empty()) t.angle += v[0] * 3.14159265358979 / 180;
      } else if (op == "SetPageScale") {
        const auto v = Numbers(line, "PageScale");
        // Scales multiply: 0.5 after 0.5 leaves 0.25.
        if (v.size() == 2) t.sx *= v[0], t.sy *= v[1];
      } else if (op == "SetClipRectangle") {
        const auto v = Numbers(line, "BoundingBox");
        // The right and bottom edges serve as width and height, because the outline is drawn from
        // (0,0).
        if (v.size() == 4) box_w = v[2], box_h = v[3];
      } else if (op == "SetPaintTxMode" || op == "ExecStream") {
        // The count runs on across sheets, and a stream executed twice gets two numbers.
        ++page;
        // Polyline does not close a figure, so the first corner is repeated.
        POINT corners[5] = {at(t.Apply(0, 0)), at(t.Apply(box_w, 0)), at(t.Apply(box_w, box_h)),
                            at(t.Apply(0, box_h)), at(t.Apply(0, 0))};
        Polyline(dc, corners, 5);
        const POINT centre = at(t.Apply(box_w / 2, box_h / 2));
        const POINT top = at(t.Apply(box_w / 2, 0));
        const POINT head1 = at(t.Apply(box_w / 2 - box_w / 10, box_h / 10));
        const POINT head2 = at(t.Apply(box_w / 2 + box_w / 10, box_h / 10));
        // The line runs back through the tip to draw both barbs in one call. Its points go through
        // the page transform, so the arrow shows which way the page is turned.
        const POINT arrow[5] = {centre, top, head1, top, head2};
        Polyline(dc, arrow, 5);
        const std::u16string number = [&] {
          std::u16string text;
          for (char c : std::to_string(page)) text += char16_t(c);
          return text;
        }();
        TextOutW(dc, centre.x + 3, centre.y, number.c_str(), int(number.size()));
      }
    }
  }
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  // GDI cannot delete a bitmap while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  const bool written =
      plat::WriteBitmapPng(bitmap, std::filesystem::path(VX_PICTURE_DIR) / ("placement_" + name + ".png"));
  DeleteObject(bitmap);
  DeleteDC(dc);
  return written;
}
