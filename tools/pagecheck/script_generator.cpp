// The generator: a few pages of a dozen operations each, with the state
// commands between them. Each text command sets its font at a size of its
// own, so that no font is used again on a later page.
#include "script_generator.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

namespace pagecheck {
namespace {

constexpr long kWidth = 4800, kHeight = 6600;  // about the printable area, in 1/600 inch

// One seeded engine feeds all choices, so a script depends on the number and order of the draws as
// well as on the seed: a Pick added, removed or moved changes what existing seeds produce. Each
// helper returns the text of operands, and Operation or the helper it calls appends whole lines to
// lines_.
class Generator {
 public:
  Generator(uint64_t seed, const GeneratorOptions& options) : random_(seed), options_(options) {}

  // Gives 1 to 3 pages of 1 to 12 operations. State commands count as operations, so a page may
  // draw nothing at all. The lines always begin with "page". lines_ and sizes_ are not reset, so a
  // generator serves for one script.
  std::vector<std::string> Script() {
    const int pages = Pick(1, 3);
    for (int p = 0; p < pages; ++p) {
      lines_.push_back("page");
      const int ops = Pick(1, 12);
      for (int i = 0; i < ops; ++i) Operation();
    }
    return lines_;
  }

 private:
  // Both ends are included, so a table of n entries is indexed with Pick(0, n - 1); the bounds
  // written by hand below must follow when a table grows. `low` must not exceed `high`.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }

  // A coordinate along an axis of `size`: mostly on the page, else on its
  // edge, near the 16-bit limits, or far out.
  long Coordinate(long size) {
    // One draw chooses the band: 60 percent on the page, 12 within 60 units of an edge, 16 around
    // the signed 16-bit limit (30000 to 40000 spans 32767), 6 around the unsigned one (60000 to
    // 70000 spans 65535) and 6 at a million, the last three on either side of zero.
    const int kind = Pick(1, 100);
    if (kind <= 60) return Pick(0, int(size));
    if (kind <= 72) return (Chance(50) ? 0 : size) + Pick(-60, 60);
    if (kind <= 88) return (Chance(50) ? 1 : -1) * Pick(30000, 40000);
    if (kind <= 94) return (Chance(50) ? 1 : -1) * Pick(60000, 70000);
    return Chance(50) ? 1000000 : -1000000;
  }
  std::string X() { return std::to_string(Coordinate(kWidth)); }
  std::string Y() { return std::to_string(Coordinate(kHeight)); }
  std::string Point() { return X() + " " + Y(); }
  // A rectangle, sometimes of zero width or height, sometimes backwards.
  std::string Box() {
    const long l = Coordinate(kWidth), t = Coordinate(kHeight);
    // The right edge equals the left in 10 percent of boxes, lies 1 to 2000 beyond it in 45, and
    // is a coordinate of its own in the other 45, which may fall left of `l` and turn the box
    // backwards. The bottom is drawn likewise.
    long r = Chance(10) ? l : Chance(50) ? l + Pick(1, 2000) : Coordinate(kWidth);
    long b = Chance(10) ? t : Chance(50) ? t + Pick(1, 2000) : Coordinate(kHeight);
    // Adding to a left edge of 1000000 would leave the range: 1000000 + 1500 is cut back to
    // 1000000, which makes the box zero wide. No lower cut is needed, since the sums only grow
    // from -1000000.
    r = std::min(r, 1000000L), b = std::min(b, 1000000L);
    return std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(b);
  }
  // A clip rectangle, its corners given in any order.
  std::string ClipBox() {
    long l = Coordinate(kWidth), t = Coordinate(kHeight);
    long r = std::min(1000000L, Chance(50) ? l + Pick(1, 3000) : Coordinate(kWidth));
    long b = std::min(1000000L, Chance(50) ? t + Pick(1, 3000) : Coordinate(kHeight));
    // Each axis is swapped on its own, so a box may be turned over in one direction only.
    if (Chance(50)) std::swap(l, r);
    if (Chance(50)) std::swap(t, b);
    return std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(b);
  }
  std::string Colour() {
    static const char* colours[] = {"#000000", "#c00000", "#00a000", "#0000c0", "#808080", "#ffd040", "#40c0ff"};
    return colours[Pick(0, 6)];
  }
  std::string Size() {
    char text[16];
    // Sizes run 8.00, 8.25, 8.50 and so on, a quarter being exact in two decimals. A script has at
    // most 36 operations, so the last possible size is 8 + 0.25 * 35 = 16.75, below the 24 at
    // which the large script text starts.
    std::snprintf(text, sizeof text, "%.2f", 8 + 0.25 * sizes_++);
    return text;
  }

  void Operation() {
    // Fifteen equally likely values: text and images hold two each and so come up twice as often
    // as the rest. The default takes only 14; a new case needs the upper bound raised, or it takes
    // the regions' place.
    switch (Pick(0, 14)) {
      case 0: lines_.push_back(Chance(15) ? "pen none" : "pen " + Colour() + " " + std::to_string(Pick(0, 60))); break;
      case 1: Brush(); break;
      case 2: lines_.push_back(Chance(50) ? "fillmode winding" : "fillmode alternate"); break;
      case 3: lines_.push_back("line " + Point() + " " + Point()); break;
      case 4: lines_.push_back("rect " + Box()); break;
      case 5: lines_.push_back("polygon " + Point() + " " + Point() + " " + Point() + (Chance(50) ? " " + Point() : "")); break;
      case 6: lines_.push_back("bezier " + Point() + " " + Point() + " " + Point() + " " + Point()); break;
      // The second draw is made only when the first fails: 30 percent no clip, 49 percent one box,
      // 21 percent two.
      case 7: lines_.push_back(Chance(30) ? "clip none" : Chance(70) ? "clip " + ClipBox() : "clip " + ClipBox() + " " + ClipBox()); break;
      case 8: case 9: Text(); break;
      case 10: case 11: {
        static const char* depths[] = {"1", "4", "8", "24"};
        lines_.push_back("image \"sample.png\" " + Box() + " " + depths[Pick(0, 3)]);
        break;
      }
      case 12: Blit(); break;
      case 13: {
        const char* kind = Chance(50) ? "horizontal" : "vertical";
        lines_.push_back(std::string("gradient ") + kind + " " + Point() + " " + Colour() + " " + Point() + " " + Colour());
        break;
      }
      default: lines_.push_back("region " + Box() + (Chance(50) ? " " + Box() : "")); break;
    }
  }

  void Brush() {
    static const char* hatches[] = {"horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"};
    const int kind = Pick(0, 3);
    if (kind == 0) lines_.push_back("brush none");
    if (kind == 1) lines_.push_back("brush solid " + Colour());
    if (kind == 2) lines_.push_back(std::string("brush hatch ") + hatches[Pick(0, 5)] + " " + Colour());
    // The colours stand on one diagonal of the 2 by 2 cells and white on the other. They are drawn
    // separately, so the two may differ.
    if (kind == 3) lines_.push_back("brush pattern 2 2 " + Colour() + " #ffffff #ffffff " + Colour());
  }

  // A face and a text it holds.
  struct FaceText {
    // Both pointers go to string literals, so a FaceText can be copied and returned freely. Text()
    // puts them between double quotes without escaping, so neither may hold a quote.
    const char* face;
    const char* text;
  };

  FaceText LatinText() {
    static const char* faces[] = {"Arial", "Times New Roman", "DejaVu Sans"};
    // Two of the four hold a four-byte UTF-8 sequence, a character outside the Basic Multilingual
    // Plane: once among Latin letters and once alone.
    static const char* texts[] = {"Hello page", "Edge \xF0\x9D\x84\x9E clef", "\xF0\x9D\x84\x9E", "Wide text runs on"};
    const char* face = faces[Pick(0, 2)];
    return FaceText{face, texts[Pick(0, 3)]};
  }

  // Text in another script, in a face that holds it.
  FaceText ScriptText() {
    static const char* greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC";
    static const char* cyrillic = "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0";
    static const char* hebrew = "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA";
    static const char* arabic = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9";
    static const char* japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87";
    static const char* chinese = "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC";
    static const char* korean = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";
    // Faces and texts are paired by hand rather than drawn apart, since a free choice could ask a
    // face for a script it lacks. Both tables have nine entries, which Pick(0, 8) relies on.
    static const FaceText downloaded[] = {
        {"DejaVu Sans", greek},      {"DejaVu Sans", cyrillic},        {"DejaVu Sans", hebrew},
        {"DejaVu Sans", arabic},     {"IPAGothic", japanese},          {"IPAGothic", chinese},
        {"IPAGothic", greek},        {"WenQuanYi Micro Hei", korean},  {"WenQuanYi Micro Hei", chinese}};
    static const FaceText substituted[] = {
        {"Arial", greek},           {"Arial", cyrillic},           {"Arial", hebrew},
        {"Times New Roman", greek}, {"Times New Roman", cyrillic}, {"Times New Roman", hebrew},
        {"Courier New", greek},     {"Courier New", cyrillic},     {"Courier New", hebrew}};
    const bool both = options_.downloaded_script_text && options_.substituted_script_text;
    // With one option set, the table is settled without a draw. With neither set this would choose
    // the downloaded faces, so Text() calls here only when at least one is on.
    const bool use_substituted = both ? Chance(50) : options_.substituted_script_text;
    return use_substituted ? substituted[Pick(0, 8)] : downloaded[Pick(0, 8)];
  }

  void Text() {
    const bool scripts = options_.downloaded_script_text || options_.substituted_script_text;
    // Without the options the && stops before Chance, so no draw is spent on scripts.
    const bool script = scripts && Chance(50);
    const FaceText chosen = script ? ScriptText() : LatinText();
    // Half the script text stands large on the page, so that a character
    // printed as another shows in the page's ink.
    const bool large = script && Chance(50);
    // Only the small sizes come from the counter; the large ones are whole points drawn at random,
    // and Size() does not advance for them.
    const std::string size = large ? std::to_string(Pick(24, 72)) : Size();
    const std::string angle = Chance(30) ? std::string(" ") + std::to_string(Pick(-90, 90)) : "";
    // Device fonts are left out: the interpreter has none of the printer's.
    lines_.push_back(std::string("font \"") + chosen.face + "\" " + size + angle);
    lines_.push_back("textcolour " + Colour());
    const bool glyphs = Chance(15);
    // Large text starts at x 300 to 2400 and y 600 to 6000, away from the page's edges. Other text
    // may start at any Coordinate, even far off the page.
    const std::string at =
        large ? std::to_string(Pick(300, int(kWidth) / 2)) + " " + std::to_string(Pick(600, int(kHeight) - 600)) : Point();
    lines_.push_back(std::string(glyphs ? "glyphs " : "text ") + at + " \"" + chosen.text + "\"");
  }

  void Blit() {
    // These four raster operations take no source picture, so their line ends after the box; the
    // two copies in the other branch name an image and a depth.
    static const char* plain[] = {"patcopy", "blackness", "whiteness", "dstinvert"};
    if (Chance(50)) {
      lines_.push_back("blit " + std::string(Chance(50) ? "srccopy" : "notsrccopy") + " " + Box() +
                       " \"sample.png\" " + (Chance(50) ? "24" : "8"));
    } else {
      lines_.push_back(std::string("blit ") + plain[Pick(0, 3)] + " " + Box());
    }
  }

  std::mt19937_64 random_;
  GeneratorOptions options_;
  std::vector<std::string> lines_;
  // Counts over the whole script, not per page: starting again on a new page would repeat the
  // sizes of the page before.
  int sizes_ = 0;
};

}  // namespace

std::vector<std::string> GenerateScript(uint64_t seed, const GeneratorOptions& options) {
  return Generator(seed, options).Script();
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // The last line ends in a newline too; no lines give an empty string.
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

int PageCount(const std::vector<std::string>& lines) {
  int n = 0;
  // The whole line must be "page", so a text command drawing "Hello page" is not counted.
  for (const std::string& l : lines) n += l == "page";
  return n;
}

}  // namespace pagecheck
