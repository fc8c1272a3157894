// vx_fontgen <urw dir> <liberation dir> <ipa gothic dir> <ipa mincho dir> <authored.rc> <out.rc>
// Measures the stand-in fonts and writes, beside <out.rc>, the blocks of the
// 128 device fonts (font n is member n - 1 mod 4 of family (n - 1) / 4 + 1)
// and <out.rc>: the authored script followed by their RCDATA statements.
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "blocks.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: vx_fontgen <urw> <liberation> <ipa gothic> <ipa mincho> <authored.rc> <out.rc>\n";
    return 2;
  }
  const std::string out = argv[6];
  const std::string dir = out.substr(0, out.find_last_of('/'));
  std::ifstream authored(argv[5]);
  if (!authored) return 1;
  std::ostringstream rc;
  rc << authored.rdbuf() << "\n// Device fonts measured by vx_fontgen\n";
  const auto families = fontgen::Families(argv[1], argv[2], argv[3], argv[4]);
  std::map<std::pair<std::string, int>, fontgen::Metrics> measured;
  int id = 0;
  for (const fontgen::Family& family : families) {
    for (int position = 0; position < 4; ++position) {
      ++id;
      const fontgen::Member& member = family.members[position];
      auto key = std::make_pair(member.file, family.charset);
      if (!measured.count(key)) measured[key] = fontgen::Measure(member.file, family.charset);
      if (!measured[key].ok) return 1;
      const fontgen::FontInput font{family, member, position, measured[key]};
      for (int type : {258, 259}) {
        const fontgen::Bytes block = type == 258 ? fontgen::DescriptionBlock(font) : fontgen::MetricsBlock(font);
        const std::string name = "font" + std::to_string(type) + "_" + std::to_string(id) + ".bin";
        std::ofstream file(dir + "/" + name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
        if (!file) return 1;
        rc << id << " " << type << " \"" << name << "\"\n";
      }
    }
  }
  std::ofstream file(out, std::ios::binary);
  file << rc.str();
  return file.good() ? 0 : 1;
}
