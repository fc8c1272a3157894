// The script commands drawn with gdi calls on the printer DC: raster
// operations, gradients, region fills and glyph-index text.
#include <map>

#include "script_commands.h"

namespace vxprint {
namespace {

using Words = std::vector<std::string>;

// Turns the words of one script line into an operation on the current page. RunGdiCommand looks
// the first word up in a table and hands the whole list to one handler, so w[0] is the command and
// its arguments start at w[1]. Each handler checks the word count before it reads the arguments
// and fills an Op from NewOp. Appending that Op to the page comes last: a command that throws on
// the way has added nothing.
[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(message); }

DWORD RopOf(const std::string& name) {
  static const std::map<std::string, DWORD> rops = {
      {"srccopy", SRCCOPY},     {"srcand", SRCAND},         {"srcpaint", SRCPAINT},   {"srcinvert", SRCINVERT},
      {"srcerase", SRCERASE},   {"notsrccopy", NOTSRCCOPY}, {"notsrcerase", NOTSRCERASE},
      {"mergecopy", MERGECOPY}, {"mergepaint", MERGEPAINT}, {"patcopy", PATCOPY},     {"patpaint", PATPAINT},
      {"patinvert", PATINVERT}, {"dstinvert", DSTINVERT},   {"blackness", BLACKNESS}, {"whiteness", WHITENESS}};
  auto it = rops.find(name);
  if (it == rops.end()) Fail("\"" + name + "\" is not a raster operation");
  return it->second;
}

void Blit(ScriptState& s, const Words& w) {
  if (w.size() != 6 && w.size() != 8) Fail("\"blit\" takes a raster operation, a rectangle and an optional image");
  Op op = NewOp(s, Op::Blit);
  op.rop = RopOf(w[1]);
  op.points = {POINT{Number(w[2]), Number(w[3])}, POINT{Number(w[4]), Number(w[5])}};
  // Bits 16 to 23 of a raster operation are its truth table, indexed by pattern, source and
  // destination bits as 4P+2S+D. Entries two apart differ only in S, so the source matters when
  // any such pair differs; 0x33 picks the entries with S = 0. SRCCOPY has 0xCC there: 0x33 ^ 0xCC
  // = 0xFF, masked 0x33, so it needs an image. PATCOPY has 0xF0: 0x3C ^ 0xF0 = 0xCC, masked 0, so
  // it takes none.
  const bool reads_source = (((op.rop >> 18) ^ (op.rop >> 16)) & 0x33) != 0;
  if (reads_source != (w.size() == 8)) Fail(reads_source ? "\"" + w[1] + "\" needs an image" : "\"" + w[1] + "\" takes no image");
  // Loaded only after the operation is known to use an image, so a mismatched command reads no
  // file.
  if (w.size() == 8) op.image = LoadImage(s, w[6], w[7]);
  CurrentPage(s, w[0]).ops.push_back(op);
}

void Gradient(ScriptState& s, const Words& w) {
  if (w.size() < 2) Fail("\"gradient\" needs a kind: horizontal, vertical or triangle");
  Op op = NewOp(s, Op::Gradient);
  size_t corners = 2;
  if (w[1] == "horizontal") {
    op.gradientMode = GRADIENT_FILL_RECT_H;
  } else if (w[1] == "vertical") {
    op.gradientMode = GRADIENT_FILL_RECT_V;
  } else if (w[1] == "triangle") {
    op.gradientMode = GRADIENT_FILL_TRIANGLE;
    corners = 3;
  } else {
    Fail("\"" + w[1] + "\" is not a gradient kind");
  }
  // The kind must be settled first because it sets the count: 2 + 3 * 2 = 8 words for a rectangle,
  // 11 for a triangle. The loop below relies on this to read whole groups of x, y and colour.
  if (w.size() != 2 + 3 * corners) Fail("\"gradient " + w[1] + "\" takes " + std::to_string(corners) + " points with their colours");
  for (size_t i = 2; i < w.size(); i += 3) {
    op.points.push_back(POINT{Number(w[i]), Number(w[i + 1])});
    op.colours.push_back(Colour(w[i + 2]));
  }
  CurrentPage(s, w[0]).ops.push_back(op);
}

void Region(ScriptState& s, const Words& w) {
  // Valid sizes are 5, 9, 13 and so on. Each rectangle becomes two consecutive points, so 9 words
  // give four points.
  if (w.size() < 5 || (w.size() - 1) % 4) Fail("\"region\" needs rectangles of four values");
  Op op = NewOp(s, Op::Region);
  for (size_t i = 1; i < w.size(); i += 2) op.points.push_back(POINT{Number(w[i]), Number(w[i + 1])});
  CurrentPage(s, w[0]).ops.push_back(op);
}

void Glyphs(ScriptState& s, const Words& w) {
  if (w.size() != 4) Fail("\"glyphs\" takes a point and a text");
  Op op = NewOp(s, Op::Glyphs);
  op.points = {POINT{Number(w[1]), Number(w[2])}};
  op.text = Wide(w[3]);
  if (op.text.empty()) Fail("the text is empty");
  CurrentPage(s, w[0]).ops.push_back(op);
}

}  // namespace

// False means the word is not in this table and nothing was done; a fault in a known command
// leaves as the handler's exception instead. The list must hold at least one word.
bool RunGdiCommand(ScriptState& s, const Words& w) {
  static const std::map<std::string, void (*)(ScriptState&, const Words&)> commands = {
      {"blit", Blit}, {"gradient", Gradient}, {"region", Region}, {"glyphs", Glyphs}};
  auto it = commands.find(w[0]);
  if (it == commands.end()) return false;
  it->second(s, w);
  return true;
}

}  // namespace vxprint
