// Each script command: its words checked and turned into state or an Op.
#include <charconv>
#include <cmath>
#include <map>

#include <plat/codepage.h>

#include "script_commands.h"

namespace vxprint {
namespace {

using Words = std::vector<std::string>;

// Checks the words of one script line and either changes the drawing state or appends an operation
// to the last page. Each operation takes a copy of the state at that moment, so later commands do
// not alter it. Faults are thrown from here as std::invalid_argument without a position;
// ParseScript catches them and adds the line number. A command may leave the state half changed
// when it throws, which does no harm because that parse then ends and its document is dropped.
[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(message); }

}  // namespace

// A whole number from `low` to `high`, so that it fits the platform's LONG.
LONG Number(const std::string& word, LONG low, LONG high) {
  long value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be consumed, so "12x" is refused, and so is "+5", since from_chars takes
  // no plus sign.
  if (error != std::errc() || end != word.data() + word.size()) Fail("\"" + word + "\" is not a whole number");
  if (value < low || value > high) Fail("\"" + word + "\" is out of range");
  return static_cast<LONG>(value);
}

namespace {

// A finite decimal number from `low` to `high`.
double Real(const std::string& word, double low, double high) {
  double value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error == std::errc::result_out_of_range) Fail("\"" + word + "\" is out of range");
  // from_chars accepts "inf" and "nan". The finite test is needed because a NaN would pass both
  // range comparisons below.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    Fail("\"" + word + "\" is not a number");
  if (value < low || value > high) Fail("\"" + word + "\" is out of range");
  return value;
}

}  // namespace

COLORREF Colour(const std::string& word) {
  // The length is checked first because the parse below reads exactly six digits after the "#".
  if (word.size() != 7 || word[0] != '#') Fail("\"" + word + "\" is not a colour #RRGGBB");
  unsigned value = 0;
  auto [end, error] = std::from_chars(word.data() + 1, word.data() + 7, value, 16);
  if (error != std::errc() || end != word.data() + 7) Fail("\"" + word + "\" is not a colour #RRGGBB");
  // COLORREF keeps red in the low byte, so red and blue change places: #FF8000 becomes 0x0080FF.
  return ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
}

namespace {

// The expected count includes the command word, so a line, with its four values, is checked
// against 5.
void Count(const Words& w, size_t n) {
  if (w.size() != n) Fail("\"" + w[0] + "\" takes " + std::to_string(n - 1) + " values, not " + std::to_string(w.size() - 1));
}

std::vector<POINT> Points(const Words& w, size_t first) {
  // An odd number of values is refused before the loop, which reads them in pairs and would
  // otherwise run past the last word.
  if ((w.size() - first) % 2) Fail("\"" + w[0] + "\" needs x and y for every point");
  std::vector<POINT> points;
  for (size_t i = first; i < w.size(); i += 2) points.push_back(POINT{Number(w[i]), Number(w[i + 1])});
  return points;
}

}  // namespace

std::u16string Wide(const std::string& text) {
  // UTF-16 never needs more units than UTF-8 has bytes, so this is large enough; the extra unit
  // keeps the buffer from being empty for an empty text.
  std::u16string out(text.size() + 1, u'\0');
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                    out.data(), static_cast<int>(out.size()));
  // A result of 0 is a fault only when there was something to convert. An empty text passes, and
  // callers that need one refuse it themselves.
  if (n <= 0 && !text.empty()) Fail("the text is not UTF-8");
  out.resize(static_cast<size_t>(std::max(n, 0)));
  return out;
}

// The reference points into the page vector and holds only until another page is added.
Page& CurrentPage(ScriptState& s, const std::string& command) {
  if (s.document.pages.empty()) Fail("\"" + command + "\" comes before the first \"page\"");
  return s.document.pages.back();
}

// Fills in just the state; points, text and image start empty and are set by the command that
// asked for the operation.
Op NewOp(ScriptState& s, Op::Kind kind) {
  Op op{};
  op.kind = kind;
  op.pen = s.pen;
  op.brush = s.brush;
  op.winding = s.winding;
  op.clip = s.clip;
  op.font = s.font;
  op.points_size = s.points;
  op.textColour = s.textColour;
  return op;
}

std::shared_ptr<Image> LoadImage(ScriptState& s, const std::string& file, const std::string& depth_word) {
  const long depth = Number(depth_word);
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24) Fail("the depth is not 1, 4, 8 or 24");
  // Images are cached by path and depth, so operations that repeat a picture share one Image,
  // while the same file at another depth is loaded again. An absolute file name replaces the base
  // folder when the two are joined.
  auto& image = s.images[{s.base / file, static_cast<int>(depth)}];
  try {
    if (!image) image = LoadPng(s.base / file, static_cast<int>(depth));
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  return image;
}

namespace {

void BrushCommand(ScriptState& s, const Words& w) {
  if (w.size() < 2) Fail("\"brush\" needs a kind: solid, hatch, pattern or none");
  // Built aside and assigned at the end, so a faulty command leaves the current brush as it was.
  plat::print::Brush b;
  if (w[1] == "none") {
    Count(w, 2);
    s.brush.reset();
    return;
  }
  if (w[1] == "solid") {
    Count(w, 3);
    b.style = BS_SOLID;
    b.colour = Colour(w[2]);
  } else if (w[1] == "hatch") {
    Count(w, 4);
    static const std::map<std::string, int> hatches = {{"horizontal", HS_HORIZONTAL}, {"vertical", HS_VERTICAL},
                                                       {"fdiagonal", HS_FDIAGONAL},   {"bdiagonal", HS_BDIAGONAL},
                                                       {"cross", HS_CROSS},           {"diagcross", HS_DIAGCROSS}};
    auto it = hatches.find(w[2]);
    if (it == hatches.end()) Fail("\"" + w[2] + "\" is not a hatch style");
    b.style = BS_HATCHED;
    b.hatch = it->second;
    b.colour = Colour(w[3]);
  } else if (w[1] == "pattern") {
    if (w.size() < 4) Fail("\"brush pattern\" needs a width, a height and the colours");
    b.style = BS_PATTERN;
    b.width = Number(w[2], 1, 64);
    b.height = Number(w[3], 1, 64);
    // Both sides are at most 64, so the product stays within 4096. A 2 by 3 pattern needs 6
    // colours, 10 words in all.
    if (w.size() - 4 != static_cast<size_t>(b.width * b.height))
      Fail("\"brush pattern\" needs " + std::to_string(b.width * b.height) + " colours");
    for (size_t i = 4; i < w.size(); ++i) b.pixels.push_back(Colour(w[i]));
  } else {
    Fail("\"" + w[1] + "\" is not a brush kind");
  }
  s.brush = b;
}

void ShapeCommand(ScriptState& s, const Words& w) {
  Page& page = CurrentPage(s, w[0]);
  if (w[0] == "line") {
    Count(w, 5);
    page.ops.push_back(NewOp(s, Op::Line));
  } else if (w[0] == "rect") {
    Count(w, 5);
    page.ops.push_back(NewOp(s, Op::Rect));
  } else if (w[0] == "polygon") {
    // Seven words are the command and three points. An odd number of values gets past this test
    // and is refused by Points.
    if (w.size() < 7) Fail("\"polygon\" needs at least three points");
    page.ops.push_back(NewOp(s, Op::Polygon));
  } else {
    // After the command and the start point's two values, each curve takes six more, so 9 or 15
    // words fit and 12 do not.
    if (w.size() < 9 || (w.size() - 3) % 6) Fail("\"bezier\" needs a start point and three points per curve");
    page.ops.push_back(NewOp(s, Op::Bezier));
  }
  // The point counts settled above are what the drawing code relies on when it indexes the points.
  page.ops.back().points = Points(w, 1);
}

}  // namespace

// Needs at least one word, which ParseScript ensures by skipping lines that have none.
void RunCommand(ScriptState& s, const Words& w) {
  const std::string& c = w[0];
  if (c == "page") {
    Count(w, 1);
    // Only the page is new: pen, brush, clip, font and the rest carry over from the page before.
    s.document.pages.emplace_back();
  } else if (c == "pen") {
    if (w.size() == 2 && w[1] == "none") {
      s.pen.reset();
      return;
    }
    Count(w, 3);
    s.pen = plat::print::Pen{Colour(w[1]), Number(w[2], 0, 6000)};
  } else if (c == "brush") {
    BrushCommand(s, w);
  } else if (c == "fillmode") {
    Count(w, 2);
    if (w[1] != "alternate" && w[1] != "winding") Fail("\"" + w[1] + "\" is not a fill mode");
    s.winding = w[1] == "winding";
  } else if (c == "line" || c == "rect" || c == "polygon" || c == "bezier") {
    ShapeCommand(s, w);
  } else if (c == "clip") {
    if (w.size() == 2 && w[1] == "none") {
      s.clip.reset();
      return;
    }
    // Four values per rectangle make 5, 9, 13 and so on words with the command.
    if (w.size() < 5 || (w.size() - 1) % 4) Fail("\"clip\" needs rectangles of four values, or none");
    std::vector<RECT> rects;
    for (size_t i = 1; i < w.size(); i += 4)
      rects.push_back(RECT{Number(w[i]), Number(w[i + 1]), Number(w[i + 2]), Number(w[i + 3])});
    s.clip = rects;
  } else if (c == "font") {
    if (w.size() != 3 && w.size() != 4) Fail("\"font\" takes a face, a size and an optional angle");
    // The length is counted in UTF-8 bytes, which are never fewer than the UTF-16 units, so an
    // accepted name also leaves room for its terminator.
    if (w[1].empty() || w[1].size() >= LF_FACESIZE) Fail("the face name is empty or too long");
    s.font.face = Wide(w[1]);
    s.points = Real(w[2], 0, 1000);
    // Real includes its lower limit, so zero has to be refused separately.
    if (s.points == 0) Fail("the font size is out of range");
    s.font.angle = w.size() == 4 ? Real(w[3], -360, 360) : 0;
    // A named face and a device face number exclude each other: each of the two font commands
    // clears what the other sets.
    s.font.deviceFace = 0;
  } else if (c == "devicefont") {
    if (w.size() != 3 && w.size() != 4) Fail("\"devicefont\" takes a face number, a size and an optional angle");
    s.font.face.clear();
    s.font.deviceFace = static_cast<ULONG>(Number(w[1], 1, 65535));
    s.points = Real(w[2], 0, 1000);
    if (s.points == 0) Fail("the font size is out of range");
    // An omitted angle resets to 0 and does not keep the one from an earlier font.
    s.font.angle = w.size() == 4 ? Real(w[3], -360, 360) : 0;
  } else if (c == "textcolour") {
    Count(w, 2);
    s.textColour = Colour(w[1]);
  } else if (c == "text") {
    Count(w, 4);
    Op op = NewOp(s, Op::Text);
    op.points = {POINT{Number(w[1]), Number(w[2])}};
    op.text = Wide(w[3]);
    if (op.text.empty()) Fail("the text is empty");
    CurrentPage(s, c).ops.push_back(op);
  } else if (c == "image") {
    Count(w, 7);
    // Looked up before the image is loaded, so a picture placed before the first page is refused
    // without reading its file.
    Page& page = CurrentPage(s, c);
    Op op = NewOp(s, Op::Picture);
    op.points = {POINT{Number(w[2]), Number(w[3])}, POINT{Number(w[4]), Number(w[5])}};
    op.image = LoadImage(s, w[1], w[6]);
    page.ops.push_back(op);
  } else if (!RunGdiCommand(s, w)) {
    Fail("\"" + c + "\" is not a command");
  }
}

}  // namespace vxprint
