// Drawing the printer parts on a grid of 136 × 136 units scaled to the frame:
// the body (main unit with input trays 1 and 2, the manual tray on the left,
// the output bin on top), the options it may carry (cabinets 3 and 4 below,
// the duplex unit at the right side, output tray 1 on top), the lit forms of
// the trays and bins, and the small pieces and the logo.
#include "printer_parts.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace imagegen {
namespace {

struct Box {
  int x0, y0, x1, y1;  // grid units, inclusive
};

constexpr Box kOutTray1{36, 6, 100, 16};
constexpr Box kOutSheet{44, 2, 92, 6};
constexpr Box kBody{24, 18, 112, 82};
constexpr Box kBin{36, 21, 88, 30};
constexpr Box kPanel{94, 22, 108, 30};
constexpr Box kDrawers[4] = {{28, 50, 108, 64}, {28, 67, 108, 80}, {28, 86, 108, 98}, {28, 104, 108, 116}};
constexpr Box kCabinets[2] = {{26, 84, 110, 100}, {26, 102, 110, 118}};
constexpr Box kDuplex{113, 32, 126, 80};

// A frame maps grid units onto the canvas.
struct Frame {
  Canvas& c;
  int X(int v) const { return v * (c.width - 1) / 135; }
  int Y(int v) const { return v * (c.height - 1) / 135; }
  void Fill(const Box& b, uint8_t colour) const { c.Fill(X(b.x0), Y(b.y0), X(b.x1), Y(b.y1), colour); }
  void Outline(const Box& b, uint8_t colour) const { c.Rect(X(b.x0), Y(b.y0), X(b.x1), Y(b.y1), colour); }
  void Panel(const Box& b, uint8_t fill) const { Fill(b, fill), Outline(b, kBlack); }
  void Line(int x0, int y0, int x1, int y1, uint8_t colour) const { c.Line(X(x0), Y(y0), X(x1), Y(y1), colour); }
};

// Drawer n (1 to 4) with its handle and n dots beside it.
void Drawer(const Frame& f, int n, uint8_t fill) {
  const Box& d = kDrawers[n - 1];
  f.Panel(d, fill);
  const int mid = (d.y0 + d.y1) / 2;
  f.Fill({60, mid - 1, 76, mid + 1}, kBlack);
  for (int i = 0; i < n; ++i) f.Fill({84 + 5 * i, mid - 1, 85 + 5 * i, mid}, kBlack);
}

// The manual tray: a plate folded out of the body's left side.
void ManualTray(const Frame& f, uint8_t fill) {
  for (int t = 1; t < 6; ++t) f.Line(23, 55 + t, 4, 46 + t, fill);
  f.Line(23, 55, 4, 46, kBlack);
  f.Line(23, 61, 4, 52, kBlack);
  f.Line(4, 46, 4, 52, kBlack);
}

void OutputTray1(const Frame& f, uint8_t fill) {
  f.Panel(kOutSheet, kWhite);
  f.Panel(kOutTray1, fill);
}

void Duplex(const Frame& f) {
  f.Panel(kDuplex, kGrey);
  f.Line(119, 38, 119, 74, kWhite);  // the paper path through the unit
  f.Line(117, 40, 119, 38, kWhite);
  f.Line(121, 40, 119, 38, kWhite);
}

void Body(const Frame& f, bool c3, bool c4, bool duplex, bool out1) {
  if (out1) OutputTray1(f, kSilver);
  f.Panel(kBody, kSilver);
  f.Panel(kBin, kGrey);
  f.Panel(kPanel, kNavy);
  f.Fill({97, 25, 99, 27}, kGreen);
  ManualTray(f, kGrey);
  Drawer(f, 1, kSilver);
  Drawer(f, 2, kSilver);
  int bottom = kBody.y1;
  for (int i = 0; i < 2; ++i) {
    if (!(i == 0 ? c3 || c4 : c4)) break;
    f.Panel(kCabinets[i], kSilver);
    Drawer(f, 3 + i, kSilver);
    bottom = kCabinets[i].y1;
  }
  f.Fill({30, bottom + 1, 36, bottom + 3}, kBlack);  // feet
  f.Fill({100, bottom + 1, 106, bottom + 3}, kBlack);
  if (duplex) Duplex(f);
}

// Lit parts: the shape in yellow with its black lines, on black.
bool Lit(const Frame& f, const std::string& what) {
  if (what.size() == 5 && what.compare(0, 4, "tray") == 0 && what[4] >= '1' && what[4] <= '4') {
    Drawer(f, what[4] - '0', kYellow);
  } else if (what == "manual") {
    ManualTray(f, kYellow);
  } else if (what == "bin") {
    f.Panel(kBin, kYellow);
  } else if (what == "out1") {
    f.Panel(kOutTray1, kYellow);
  } else {
    return false;
  }
  return true;
}

// Dashes along the edge of the canvas: a slot with nothing in it; a disk
// bay shows the outline of the platter it would hold.
void EmptySlot(Canvas& c, bool disk_bay) {
  for (int x = 0; x < c.width; x += 2) c.Set(x, 0, kGrey), c.Set(x, c.height - 1, kGrey);
  for (int y = 0; y < c.height; y += 2) c.Set(0, y, kGrey), c.Set(c.width - 1, y, kGrey);
  if (!disk_bay) return;
  const int r = c.height / 2 - 3;
  for (int a = 0; a < 360; a += 30) {
    const double t = a * 3.14159265 / 180;
    c.Set(c.height / 2 + 2 + int(r * std::cos(t)), c.height / 2 + int(r * std::sin(t)), kGrey);
  }
}

void Memory(Canvas& c, int chips) {
  const int w = c.width, h = c.height;
  c.Fill(0, 0, w - 1, h - 3, kDarkGreen);
  c.Rect(0, 0, w - 1, h - 3, kBlack);
  for (int i = 0; i < chips && 2 + 3 * i + 1 < w - 1; ++i) c.Fill(2 + 3 * i, 2, 3 + 3 * i, h - 6, kBlack);
  for (int x = 1; x < w - 1; x += 2) c.Fill(x, h - 2, x, h - 1, kOlive);  // contacts
}

void Card(Canvas& c) {
  const int w = c.width, h = c.height;
  c.Fill(0, 0, w - 1, h - 1, kBlue);
  c.Rect(0, 0, w - 1, h - 1, kBlack);
  c.Fill(3, h / 2 - 1, w / 2, h / 2, kWhite);  // label
  for (int i = 0; i < 3; ++i) c.Line(w - 1 - i, 0, w - 1, i, kWhite);  // cut corner
}

void Disk(Canvas& c) {
  const int w = c.width, h = c.height;
  c.Fill(0, 0, w - 1, h - 1, kSilver);
  c.Rect(0, 0, w - 1, h - 1, kBlack);
  c.Disc(h / 2 + 2, h / 2, h / 2 - 3, kNavy);
  c.Line(h / 2 + 2, h / 2, w - 10, 3, kBlack);  // head arm
  c.Fill(w - 5, h - 4, w - 3, h - 3, kGreen);
}

// A navy plate with a white chevron, three white bars and a cyan rule.
void Logo(Canvas& c) {
  const int w = c.width, h = c.height;
  c.Fill(0, 0, w - 1, h - 1, kNavy);
  const int top = h / 5, bottom = h - 1 - h / 4, left = w / 12, right = w / 4;
  for (int t = 0; t < 3; ++t) {
    c.Line(left + t, top, (left + right) / 2 + t, bottom, kWhite);
    c.Line((left + right) / 2 + t, bottom, right + t, top, kWhite);
  }
  const int bar_left = w / 3, lengths[3] = {w / 2, w / 3, w / 2 - w / 8};
  for (int i = 0; i < 3; ++i) {
    const int y = top + i * (bottom - top) / 3;
    c.Fill(bar_left, y, bar_left + lengths[i], y + 2, kWhite);
  }
  c.Fill(left, h - 1 - h / 8, w - 1 - left, h - h / 8, kCyan);
}

}  // namespace

bool DrawPrinterPart(const std::string& parts, int index, Canvas& canvas) {
  std::vector<std::string> words;
  std::stringstream in(parts);
  for (std::string word; std::getline(in, word, '+');) words.push_back(word);
  if (words.empty()) return false;
  const Frame f{canvas};
  const std::string& part = words[0];
  if (part == "body") {
    bool c3 = false, c4 = false, duplex = false, out1 = false;
    for (size_t i = 1; i < words.size(); ++i) {
      bool* flag = words[i] == "c3" ? &c3 : words[i] == "c4" ? &c4 : words[i] == "duplex" ? &duplex
                 : words[i] == "out1" ? &out1 : nullptr;
      if (flag == nullptr) return false;
      *flag = true;
    }
    Body(f, c3, c4, duplex, out1);
    return true;
  }
  if (part == "lit") return words.size() == 2 && Lit(f, words[1]);
  if (words.size() != 1) return false;
  if (part == "memory") Memory(canvas, index + 1);
  else if (part == "card") Card(canvas);
  else if (part == "nocard" || part == "nodisk") EmptySlot(canvas, part == "nodisk");
  else if (part == "disk") Disk(canvas);
  else if (part == "logo") Logo(canvas);
  else return false;
  return true;
}

uint8_t PrinterPartBackground(const std::string& parts) {
  return parts.compare(0, 4, "lit+") == 0 ? kBlack : kWhite;
}

}  // namespace imagegen
