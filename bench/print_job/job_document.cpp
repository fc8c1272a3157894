/*
 * Describes one test document in two languages so that two printing programs can be timed on
 * matching pages. WriteJobDocument makes the pixels once and hands them both to the PNG file,
 * which the script names, and to the PostScript, which carries them inline as hex. Both forms take
 * body lines and image box from the same constants in 1/600 inch; the other shapes are spelled out
 * in each, so a change to those has to be made twice.
 */
#include "job_document.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx_bench {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 64;            // the image, in pixels
constexpr int kPageHeight = 7016;    // A4 in 1/600 inch
constexpr int kBodyLines = 31;
constexpr int kLineStep = 110;       // 11 points and their leading
constexpr int kBodyTop = 1900;
constexpr int kImageLeft = 600, kImageTop = 5500, kImageSize = 640;

// Goes unescaped into a double-quoted script string and a parenthesised PostScript string, so it
// has to stay free of double quotes, backslashes and unbalanced parentheses; the same holds for
// Heading.
const char* const kBodyText = "The quick brown fox jumps over the lazy dog, and the printer keeps count of it.";

// Smooth shades, rows top-down, RGB.
std::vector<unsigned char> Pixels() {
  std::vector<unsigned char> rgb;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // The sine stays within -1 to 1, so the byte stays within 1 to 255 and the cast doesn't
      // wrap.
      rgb.push_back(static_cast<unsigned char>(128 + 127 * std::sin(x * 0.1)));
      rgb.push_back(static_cast<unsigned char>(128 + 127 * std::cos(y * 0.13)));
      rgb.push_back(static_cast<unsigned char>((x + y) * 2));
    }
  return rgb;
}

void WritePng(const fs::path& file, const std::vector<unsigned char>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = kSide;
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + file.string());
}

std::string Heading(int page) { return "Page " + std::to_string(page) + ": a heading in 24 points"; }

std::string Script(int pages) {
  std::ostringstream s;
  for (int page = 1; page <= pages; ++page) {
    s << "page\n"
      << "pen none\nbrush solid #80c0ff\nrect 600 600 4360 900\n"
      << "pen #0000c0 8\nbrush none\nbezier 600 1200 1800 900 3000 1500 4360 1200\n"
      << "font \"Arial\" 24\ntextcolour #000000\ntext 600 1600 \"" << Heading(page) << "\"\n"
      << "font \"Times New Roman\" 11\n";
    for (int line = 0; line < kBodyLines; ++line)
      s << "text 600 " << kBodyTop + line * kLineStep << " \"" << kBodyText << "\"\n";
    s << "image \"picture.png\" " << kImageLeft << ' ' << kImageTop << ' ' << kImageLeft + kImageSize << ' '
      << kImageTop + kImageSize << " 24\n";
  }
  return s.str();
}

// 1/600 inch from the top to PostScript points from the bottom.
double X(int units) { return units * 72.0 / 600; }
// PostScript counts y upward from the bottom of the page, hence the subtraction: Y(900) is (7016 -
// 900) * 0.12 = 733.92 points.
double Y(int units) { return (kPageHeight - units) * 72.0 / 600; }

std::string PostScript(int pages, const std::vector<unsigned char>& rgb) {
  std::ostringstream s;
  s << "%!PS-Adobe-3.0\n%%Pages: " << pages << "\n%%EndComments\n"
    << "<< /PageSize [595 842] >> setpagedevice\n/picture <";
  char hex[3];
  for (size_t i = 0; i < rgb.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%02x", rgb[i]);
    s << hex << (i % 48 == 47 ? "\n" : "");
  }
  s << "> def\n";
  for (int page = 1; page <= pages; ++page) {
    // rectfill takes the lower left corner, a width and a height, so the script's corners 600 600
    // 4360 900 become x 600, lower edge 900, width 3760 and height 300.
    s << "%%Page: " << page << ' ' << page << "\n"
      << "0.5 0.75 1 setrgbcolor " << X(600) << ' ' << Y(900) << ' ' << X(3760) << ' ' << X(300) << " rectfill\n"
      << "0 0 0.75 setrgbcolor " << X(8) << " setlinewidth " << X(600) << ' ' << Y(1200) << " moveto " << X(1800)
      << ' ' << Y(900) << ' ' << X(3000) << ' ' << Y(1500) << ' ' << X(4360) << ' ' << Y(1200)
      << " curveto stroke\n"
      << "0 setgray /Helvetica 24 selectfont " << X(600) << ' ' << Y(1600) << " moveto (" << Heading(page)
      << ") show\n/Times-Roman 11 selectfont\n";
    for (int line = 0; line < kBodyLines; ++line)
      s << X(600) << ' ' << Y(kBodyTop + line * kLineStep) << " moveto (" << kBodyText << ") show\n";
    // The origin moves to the image's lower left corner and one unit becomes its side, X(640) =
    // 76.8 points; the negative matrix term puts the first row of pixels at the top.
    s << "gsave " << X(kImageLeft) << ' ' << Y(kImageTop + kImageSize) << " translate " << X(kImageSize) << " dup scale "
      << kSide << ' ' << kSide << " 8 [" << kSide << " 0 0 -" << kSide << " 0 " << kSide
      << "] picture false 3 colorimage grestore\nshowpage\n";
  }
  s << "%%EOF\n";
  return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

JobDocument WriteJobDocument(const fs::path& folder, int pages) {
  const std::vector<unsigned char> rgb = Pixels();
  // The folder has to exist already. The PNG's name is the same for every length, so a later call
  // rewrites it with the same pixels.
  WritePng(folder / "picture.png", rgb);
  JobDocument document;
  document.script = folder / ("job-" + std::to_string(pages) + ".vxd");
  document.postscript = folder / ("job-" + std::to_string(pages) + ".ps");
  WriteText(document.script, Script(pages));
  WriteText(document.postscript, PostScript(pages, rgb));
  return document;
}

}  // namespace vx_bench
