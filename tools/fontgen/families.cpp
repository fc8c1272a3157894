// The family table. Where no metric-compatible free font exists, the widths of
// a similar design stand in, as named in each row:
//   Albertus Extra, Albertus Medium, Antique Olive, CG Omega, Univers: Nimbus Sans
//   Clarendon Condensed: Nimbus Roman Bold; Garamond: Nimbus Roman
//   Coronet, Marigold: Z003 (a chancery script)
//   Letter Gothic: Liberation Mono; Univers Condensed: Nimbus Sans Narrow
//   Wingdings: D050000L (dingbats)
//   HGGothic-Bold, HGPGothic-Bold: IPAGothic, IPAPGothic
//   HGMincho-Light, HGPMincho-Light: IPAMincho, IPAPMincho
#include "families.h"

namespace fontgen {
namespace {

// The pitch sits in the low four bits and the kind of design above it, so the two combine with |:
// kFixed | kModern is 0x31.
constexpr int kFixed = 1, kVariable = 2;
constexpr int kRoman = 0x10, kSwiss = 0x20, kModern = 0x30, kScript = 0x40, kDecorative = 0x50;

// This and the other lists of four are indexed by position, 0 to 3, the same number that FontInput
// carries; their order must not change separately.
const char* const kStyles[4] = {"Regular", "Bold", "Italic", "Bold Italic"};
const char* const kSuffixes[4] = {"", " B", "  I", " BI"};

// A 16-character PCL XL name: the base, padded, with the style code at the end.
std::string PclName(const std::string& base, const std::string& code) {
  std::string name = base;
  // Pads or cuts the base so that the code ends at character 16. "Courier" with "Bd" gets seven
  // spaces; "ITCAvantGard" with "BdIt" fills all 16 with none. A base longer than 16 less the code
  // would lose its end.
  name.resize(16 - code.size(), ' ');
  return name + code;
}

// A family whose four members are fonts of their own.
Family Full(const std::string& name, int charset, int pitch, const std::string& pcl, const std::string& faces,
            const std::string (&files)[4]) {
  // The members start out empty and are appended in position order, which fontgen relies on when
  // it indexes them.
  Family f{name, charset, pitch, {}};
  const char* const codes[4] = {"", "Bd", "It", "BdIt"};
  const char* const face_styles[4] = {"", " Bold", " Italic", " Bold Italic"};
  for (int i = 0; i < 4; ++i) {
    // The values follow the field order of Member. The suffix is empty because the PCL XL name
    // already selects the styled font, and files[i] has to be the file of the same style.
    f.members.push_back({faces + face_styles[i], kStyles[i], PclName(pcl, codes[i]), "", files[i]});
  }
  return f;
}

// A family with one font; bold, italic and bold italic simulate it.
Family Single(const std::string& name, int charset, int pitch, const std::string& pcl_name, const std::string& file) {
  // All four members share one file and one PCL XL name, so they are measured alike; face name,
  // style and suffix are what tells them apart.
  Family f{name, charset, pitch, {}};
  const char* const face_styles[4] = {"", " Bold", " Italic", " Bold Italic"};
  for (int i = 0; i < 4; ++i) {
    // With an empty code the name may use all 16 characters, so a row can include its own code, as
    // "Albertus      Md" does. A shorter name such as "Coronet" is padded. The suffix comes after
    // the 16 characters.
    f.members.push_back({name + face_styles[i], kStyles[i], PclName(pcl_name, ""), kSuffixes[i], file});
  }
  return f;
}

}  // namespace

// The order of the rows fixes the font numbers: the fifth family, Arial, has fonts 17 to 20, and
// its bold is 18. A row inserted or moved renumbers the fonts that follow it. The folders are
// given without a closing slash.
std::vector<Family> Families(const std::string& urw, const std::string& lib, const std::string& ipag,
                             const std::string& ipam) {
  // The extension is added here, so the lists name bare files; the IPA rows spell out their paths
  // themselves.
  auto u = [&](const char* n) { return urw + "/" + n + ".otf"; };
  auto l = [&](const char* n) { return lib + "/" + n + ".ttf"; };
  // Each list goes regular, bold, italic, bold italic, because Full pairs entry i with style i.
  // Here Book and Demi serve as regular and bold, and the obliques as italics.
  const std::string gothic[4] = {u("URWGothic-Book"), u("URWGothic-Demi"), u("URWGothic-BookOblique"), u("URWGothic-DemiOblique")};
  // Shared by Antique Olive, CG Omega, Helvetica and Univers, which therefore get equal widths
  // from one measurement per file.
  const std::string sans[4] = {u("NimbusSans-Regular"), u("NimbusSans-Bold"), u("NimbusSans-Italic"), u("NimbusSans-BoldItalic")};
  const std::string narrow[4] = {u("NimbusSansNarrow-Regular"), u("NimbusSansNarrow-Bold"), u("NimbusSansNarrow-Oblique"), u("NimbusSansNarrow-BoldOblique")};
  // Used by CG Times, Garamond and Times; Clarendon Condensed takes only the bold file, as its
  // regular member.
  const std::string roman[4] = {u("NimbusRoman-Regular"), u("NimbusRoman-Bold"), u("NimbusRoman-Italic"), u("NimbusRoman-BoldItalic")};
  const std::string mono[4] = {u("NimbusMonoPS-Regular"), u("NimbusMonoPS-Bold"), u("NimbusMonoPS-Italic"), u("NimbusMonoPS-BoldItalic")};
  // Light takes the regular place, in line with the face name "ITC Bookman Light".
  const std::string bookman[4] = {u("URWBookman-Light"), u("URWBookman-Demi"), u("URWBookman-LightItalic"), u("URWBookman-DemiItalic")};
  const std::string schoolbook[4] = {u("C059-Roman"), u("C059-Bold"), u("C059-Italic"), u("C059-BdIta")};
  const std::string palatino[4] = {u("P052-Roman"), u("P052-Bold"), u("P052-Italic"), u("P052-BoldItalic")};
  const std::string arial[4] = {l("LiberationSans-Regular"), l("LiberationSans-Bold"), l("LiberationSans-Italic"), l("LiberationSans-BoldItalic")};
  const std::string serif[4] = {l("LiberationSerif-Regular"), l("LiberationSerif-Bold"), l("LiberationSerif-Italic"), l("LiberationSerif-BoldItalic")};
  // For Letter Gothic only; the two Courier families use the list `mono`.
  const std::string lmono[4] = {l("LiberationMono-Regular"), l("LiberationMono-Bold"), l("LiberationMono-Italic"), l("LiberationMono-BoldItalic")};
  // The charset column also steers the measuring: 2 looks codes up in a font's symbol maps, 128 as
  // Shift-JIS single bytes, 0 as code page 1252. Since measurements are kept by file and charset,
  // Wingdings and ITC Zapf Dingbats share theirs.
  return {
      Full("ITC AvantGarde", 0, kVariable | kSwiss, "ITCAvantGard", "ITC AvantGarde Book", gothic),
      Single("Albertus Extra", 0, kVariable | kSwiss, "Albertus      Xb", u("NimbusSans-Regular")),
      Single("Albertus Medium", 0, kVariable | kSwiss, "Albertus      Md", u("NimbusSans-Regular")),
      Full("Antique Olive", 0, kVariable | kSwiss, "AntiqueOlv", "Antique Olive", sans),
      Full("Arial", 0, kVariable | kSwiss, "Arial", "Arial", arial),
      Full("ITC Bookman", 0, kVariable | kRoman, "ITCBookman", "ITC Bookman Light", bookman),
      Single("Clarendon Condensed", 0, kVariable | kRoman, "ClarendonCd Bd", u("NimbusRoman-Bold")),
      Full("CG Omega", 0, kVariable | kSwiss, "CGOmega", "CG Omega", sans),
      Full("CG Times", 0, kVariable | kRoman, "CGTimes", "CG Times", roman),
      Single("Coronet", 0, kVariable | kScript, "Coronet", u("Z003-MediumItalic")),
      Full("Courier", 0, kFixed | kModern, "Courier", "Courier", mono),
      Full("Courier PS", 0, kFixed | kModern, "CourierPS", "Courier PS", mono),
      Full("Garamond", 0, kVariable | kRoman, "Garamond", "Garamond", roman),
      Full("Helvetica", 0, kVariable | kSwiss, "Helvetica", "Helvetica", sans),
      Full("Helvetica Narrow", 0, kVariable | kSwiss, "HelveticaNr", "Helvetica Narrow", narrow),
      Full("Letter Gothic", 0, kFixed | kModern, "LetterGothic", "Letter Gothic", lmono),
      Single("Marigold", 0, kVariable | kScript, "Marigold", u("Z003-MediumItalic")),
      Full("New Century Schoolbook", 0, kVariable | kRoman, "NewCentury", "New Century Schoolbook", schoolbook),
      Full("Palatino", 0, kVariable | kRoman, "Palatino", "Palatino", palatino),
      Single("Symbol", 2, kVariable | kDecorative, "Symbol", u("StandardSymbolsPS")),
      Single("Symbol PS", 2, kVariable | kDecorative, "SymbolPS", u("StandardSymbolsPS")),
      Full("Times", 0, kVariable | kRoman, "Times", "Times", roman),
      Full("Times New Roman", 0, kVariable | kRoman, "TimesNewRmn", "Times New Roman", serif),
      Full("Univers", 0, kVariable | kSwiss, "Univers", "Univers", sans),
      Full("Univers Condensed", 0, kVariable | kSwiss, "UniversCd", "Univers Condensed", narrow),
      Single("Wingdings", 2, kVariable | kDecorative, "Wingdings", u("D050000L")),
      Single("ITC Zapf Chancery", 0, kVariable | kScript, "ZapfChancery", u("Z003-MediumItalic")),
      Single("ITC Zapf Dingbats", 2, kVariable | kDecorative, "ZapfDingbats", u("D050000L")),
      Single("HGGothic-Bold", 128, kFixed | kModern, "HGGothicB", ipag + "/ipag.ttf"),
      Single("HGPGothic-Bold", 128, kVariable | kModern, "HGPGothicB", ipag + "/ipagp.ttf"),
      Single("HGMincho-Light", 128, kFixed | kRoman, "HGMinchoL", ipam + "/ipam.ttf"),
      Single("HGPMincho-Light", 128, kVariable | kRoman, "HGPMinchoL", ipam + "/ipamp.ttf"),
  };
}

}  // namespace fontgen
