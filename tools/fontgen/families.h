// The 32 resident font families of the printer, four members each, and the
// free fonts whose metrics stand in for them.
#pragma once

#include <string>
#include <vector>

namespace fontgen {

struct Member {
  std::string face;      // face name, e.g. "Courier Bold"
  std::string style;     // "Regular", "Bold", "Italic", "Bold Italic"
  std::string pclName;   // the 16-character PCL XL name of the printer's font
  std::string suffix;    // "", " B", "  I" or " BI": printed by simulating the regular font
  std::string file;      // font file measured (the regular one for simulated members)
};

struct Family {
  std::string name;       // family name, as the settings list it
  int charset;            // 0 ANSI, 2 symbol, 128 Shift-JIS
  int pitchAndFamily;     // FIXED_PITCH 1 or VARIABLE_PITCH 2, | FF_ROMAN 0x10, FF_SWISS 0x20 ...
  std::vector<Member> members;  // regular, bold, italic, bold italic
};

// Fonts from the folders of fonts-urw-base35, fonts-liberation2,
// fonts-ipafont-gothic and fonts-ipafont-mincho.
std::vector<Family> Families(const std::string& urw, const std::string& liberation, const std::string& ipa_gothic,
                             const std::string& ipa_mincho);

}  // namespace fontgen
