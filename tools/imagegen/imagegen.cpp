// vx_imagegen <table> <authored.rc> <out.rc>
// Draws every image the table lists into the folder of <out.rc> and writes
// <out.rc>: the authored script followed by one BITMAP, ICON or CURSOR
// statement per image. Table lines ('#' starts a comment):
//   bitmap <id, a-b or a-b/step> <WxH[,WxH...]> <bits> <kind> [rows]
//   mask   <id or a-b> <WxH[,WxH...]> <bits> <kind> [rows]   (AND masks of id - 1)
//   bitmap <ids> <WxH[,WxH...]> <bits> printer <part>   (see printer_parts.h)
//   mask   <ids> <WxH[,WxH...]> <bits> printer <part>   (the AND mask of that part)
//   bitmap <ids> <WxH[,WxH...]> <bits> <preview kind> [args]   (see preview_pictures.h)
//   pair   <a-b/2> <WxH[,WxH...]> <bits> <mask bits> <image-first|mask-first> <preview kind> [args]
//          a picture black around its shape and its mask, black inside the
//          shape: the picture at the even place and the mask after it, or
//          the mask first (sizes cycle once per pair); "images" or "masks"
//          in place of the order writes only the pictures or only the masks
//          of the ids, for masks that several pictures of one outline share.
//          The kind "status" draws the function status panel's cells, one
//          item name a picture from a comma-separated list (see
//          item_pictures.h).
//   masked <image:mask[,image:mask...]> <WxH[,WxH...]> <bits>[/<mask bits>] <kind> [rows]
//          a plain picture the pages draw with its mask (AND) then itself
//          (XOR): black where it is clear, its mask (1 bit unless given)
//          white there and black on the shape; sizes cycle over the pairs.
//          The kind "item" takes one word a pair: the item names of its rows,
//          separated by commas (see item_pictures.h).
//   sample <image:mask> <WxH> <colours> <kind>
//          an 8-bit picture with a colour table of <colours> entries and its
//          1-bit mask, black where the picture shows (see sample_pictures.h)
//   icon   <id or a-b> <size[,size...]> <kind>     (one group per id; kind
//          "item <name>" draws that item picture, clear around it)
//   cursor <id> <size> <hot x> <hot y> <kind>
// Sizes cycle over the ids of a range (portrait and landscape alternating).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include "canvas.h"
#include "image_files.h"
#include "preview_pictures.h"
#include "printer_parts.h"
#include "sample_pictures.h"
#include "item_pictures.h"

namespace {

using namespace imagegen;

struct Size {
  int w, h;
};

// "n", "a-b" or "a-b/step".
bool ParseIds(const std::string& text, int& first, int& last, int& step) {
  step = 1;
  const int fields = std::sscanf(text.c_str(), "%d-%d/%d", &first, &last, &step);
  if (fields == 1) last = first;
  return fields >= 1 && step > 0 && last >= first;
}

std::vector<Size> ParseSizes(const std::string& text) {
  std::vector<Size> sizes;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    Size s{0, 0};
    if (std::sscanf(item.c_str(), "%dx%d", &s.w, &s.h) != 2) s.h = s.w = std::atoi(item.c_str());
    if (s.w > 0 && s.h > 0) sizes.push_back(s);
  }
  return sizes;
}

std::string FileName(const char* kind, int id, const char* ext) {
  return std::string(kind) + "_" + std::to_string(id) + ext;
}

std::vector<std::string> Rest(std::istream& in) {
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool WriteBitmap(std::ostream& rc, const std::string& dir, int id, const Canvas& picture, int bits,
                 const std::vector<uint32_t>& palette = {}) {
  const std::string name = FileName("bitmap", id, ".bmp");
  if (!WriteBmp(dir + "/" + name, picture, bits, palette)) return false;
  rc << id << " BITMAP \"" << name << "\"\n";
  return true;
}

std::string At(const std::vector<std::string>& names, int index) {
  return index < int(names.size()) ? names[index] : std::string();
}

// A preview picture and its mask, from one drawing of the shape on kOutside.
bool WritePairs(std::istream& in, int first, int last, int step, const std::vector<Size>& sizes, const std::string& dir,
                std::ostream& rc) {
  int bits = 4, mask_bits = 1;
  std::string order, kind;
  in >> bits >> mask_bits >> order >> kind;
  const std::vector<std::string> args = Rest(in);
  const bool status = kind == "status";
  const bool images = order == "images", masks = order == "masks";
  if ((!status && !IsPreviewKind(kind)) || (order != "image-first" && order != "mask-first" && !images && !masks))
    return false;
  for (int id = first, index = 0; id <= last; id += step, ++index) {
    const Size s = sizes[index % sizes.size()];
    Canvas image(s.w, s.h, kOutside);
    if (!status) image = DrawPreview(kind, args, s.w, s.h, index, int(sizes.size()));
    else if (args.empty() || !DrawStatusItem(At(SplitNames(args[0]), index), s.w, s.h, image)) return false;
    Canvas mask = image;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      const bool outside = image.pixels[i] == kOutside;
      mask.pixels[i] = outside ? kWhite : kBlack;
      if (outside) image.pixels[i] = kBlack;
    }
    const std::vector<uint32_t> palette = status ? std::vector<uint32_t>{} : PreviewPalette(kind, args, index);
    if (images || masks) {
      if (!WriteBitmap(rc, dir, id, images ? image : mask, images ? bits : mask_bits, palette)) return false;
      continue;
    }
    const int image_id = order == "image-first" ? id : id + 1, mask_id = order == "image-first" ? id + 1 : id;
    if (!WriteBitmap(rc, dir, image_id, image, bits, palette) || !WriteBitmap(rc, dir, mask_id, mask, mask_bits, palette))
      return false;
  }
  return true;
}

// "image:mask[,image:mask...]".
bool ParseMaskedIds(const std::string& text, std::vector<std::pair<int, int>>& pairs) {
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    int image = 0, mask = 0;
    if (std::sscanf(item.c_str(), "%d:%d", &image, &mask) != 2 || image <= 0 || mask <= 0) return false;
    pairs.push_back({image, mask});
  }
  return !pairs.empty();
}

// Plain pictures and their masks, from one drawing of each on kOutside.
bool WriteMasked(std::istream& in, const std::vector<std::pair<int, int>>& pairs, const std::vector<Size>& sizes,
                 const std::string& dir, std::ostream& rc) {
  int bits = 4, mask_bits = 1, rows = 1;
  std::string depths, kind;
  in >> depths >> kind;
  if (kind.empty() || std::sscanf(depths.c_str(), "%d/%d", &bits, &mask_bits) < 1) return false;
  const bool items = kind == "item";
  const std::vector<std::string> rows_of_pairs = items ? Rest(in) : std::vector<std::string>{};
  if (!items && !(in >> rows)) rows = 1;
  if (items && rows_of_pairs.size() != pairs.size()) return false;
  for (size_t index = 0; index < pairs.size(); ++index) {
    const Size s = sizes[index % sizes.size()];
    Canvas image(s.w, s.h, kOutside);
    if (!items) image = Draw(kind, s.w, s.h, rows, pairs[index].first, kOutside);
    else if (!DrawItemStrip(SplitNames(rows_of_pairs[index]), s.w, s.h, image)) return false;
    Canvas mask = image;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      const bool outside = image.pixels[i] == kOutside;
      mask.pixels[i] = outside ? kWhite : kBlack;
      if (outside) image.pixels[i] = kBlack;
    }
    if (!WriteBitmap(rc, dir, pairs[index].first, image, bits) || !WriteBitmap(rc, dir, pairs[index].second, mask, mask_bits))
      return false;
  }
  return true;
}

bool Generate(std::istream& table, const std::string& dir, std::ostream& rc) {
  std::string line;
  int line_number = 0;
  while (std::getline(table, line)) {
    ++line_number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string what, ids, sizes_text, kind;
    int first = 0, last = 0, step = 1, bits = 1, rows = 1;
    in >> what >> ids >> sizes_text;
    std::vector<Size> sizes = ParseSizes(sizes_text);
    if (what == "masked") {
      std::vector<std::pair<int, int>> pairs;
      if (sizes.empty() || !ParseMaskedIds(ids, pairs) || !WriteMasked(in, pairs, sizes, dir, rc)) {
        std::cerr << "table line " << line_number << ": bad masked pictures\n";
        return false;
      }
      continue;
    }
    if (what == "sample") {
      std::vector<std::pair<int, int>> pairs;
      int colours = 0;
      in >> colours >> kind;
      if (sizes.empty() || !ParseMaskedIds(ids, pairs) || pairs.size() != 1 || colours < 2 || colours > 256 ||
          !IsSampleKind(kind)) {
        std::cerr << "table line " << line_number << ": bad sample picture\n";
        return false;
      }
      Canvas picture(1, 1, 0), mask(1, 1, 0);
      std::vector<uint32_t> palette;
      DrawSample(kind, sizes[0].w, sizes[0].h, colours, picture, mask, palette);
      if (!WriteBitmap(rc, dir, pairs[0].first, picture, 8, palette) || !WriteBitmap(rc, dir, pairs[0].second, mask, 1))
        return false;
      continue;
    }
    if (!ParseIds(ids, first, last, step) || sizes.empty()) {
      std::cerr << "table line " << line_number << ": bad ids or sizes\n";
      return false;
    }
    if (what == "pair") {
      if (!WritePairs(in, first, last, step, sizes, dir, rc)) {
        std::cerr << "table line " << line_number << ": bad pair\n";
        return false;
      }
    } else if (what == "bitmap" || what == "mask") {
      std::string extra;
      in >> bits >> kind;
      if (what == "bitmap" && IsPreviewKind(kind)) {
        const std::vector<std::string> args = Rest(in);
        for (int id = first, index = 0; id <= last; id += step, ++index) {
          const Size s = sizes[index % sizes.size()];
          Canvas picture = DrawPreview(kind, args, s.w, s.h, index, int(sizes.size()));
          for (uint8_t& p : picture.pixels) p = p == kOutside ? uint8_t(kWhite) : p;
          if (!WriteBitmap(rc, dir, id, picture, bits, PreviewPalette(kind, args, index))) return false;
        }
        continue;
      }
      in >> extra;
      const bool printer = kind == "printer";
      if (!printer) rows = extra.empty() ? 1 : std::atoi(extra.c_str());
      for (int id = first; id <= last; id += step) {
        const Size s = sizes[(id - first) / step % sizes.size()];
        Canvas picture(s.w, s.h, printer ? PrinterPartBackground(extra) : uint8_t(kWhite));
        if (!printer) {
          picture = Draw(kind, s.w, s.h, rows, what == "mask" ? id - 1 : id);
        } else if (!DrawPrinterPart(extra, (id - first) / step, picture)) {
          std::cerr << "table line " << line_number << ": unknown printer part '" << extra << "'\n";
          return false;
        }
        const std::string name = FileName("bitmap", id, ".bmp");
        if (what == "mask") picture = MaskOf(picture, printer ? PrinterPartBackground(extra) : uint8_t(kWhite));
        if (what == "mask" && bits > 1) {
          for (uint8_t& p : picture.pixels) p = p ? kWhite : kBlack;
        }
        if (!WriteBmp(dir + "/" + name, picture, bits)) return false;
        rc << id << " BITMAP \"" << name << "\"\n";
      }
    } else if (what == "icon") {
      std::string item;
      in >> kind >> item;
      for (int id = first; id <= last; id += step) {
        std::vector<Canvas> images;
        for (const Size& s : sizes) {
          Canvas image(s.w, s.h, kOutside);
          if (kind != "item") image = Draw(kind, s.w, s.h, 1, id, kOutside);
          else if (!DrawItemStrip({item}, s.w, s.h, image)) {
            std::cerr << "table line " << line_number << ": unknown item '" << item << "'\n";
            return false;
          }
          images.push_back(image);
        }
        const std::string name = FileName("icon", id, ".ico");
        if (!WriteIco(dir + "/" + name, images)) return false;
        rc << id << " ICON \"" << name << "\"\n";
      }
    } else if (what == "cursor") {
      int hot_x = 0, hot_y = 0;
      in >> hot_x >> hot_y >> kind;
      const std::string name = FileName("cursor", first, ".cur");
      if (!WriteCur(dir + "/" + name, Draw(kind, sizes[0].w, sizes[0].h, 1, first, kOutside), hot_x, hot_y)) return false;
      rc << first << " CURSOR \"" << name << "\"\n";
    } else {
      std::cerr << "table line " << line_number << ": unknown entry '" << what << "'\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vx_imagegen <table> <authored.rc> <out.rc>\n";
    return 2;
  }
  std::ifstream table(argv[1]), authored(argv[2]);
  if (!table || !authored) {
    std::cerr << "vx_imagegen: cannot read the table or the script\n";
    return 1;
  }
  const std::string out = argv[3];
  const size_t slash = out.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : out.substr(0, slash);
  std::ostringstream rc;
  rc << authored.rdbuf() << "\n// Images drawn by vx_imagegen\n";
  if (!Generate(table, dir, rc)) return 1;
  std::ofstream file(out, std::ios::binary);
  file << rc.str();
  return file.good() ? 0 : 1;
}
