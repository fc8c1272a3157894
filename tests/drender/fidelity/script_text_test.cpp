// Text in the scripts the installed fonts cover, in the faces the job would
// print in the printer's own fonts and in a downloaded face that holds the
// script: no character is replaced, and every page prints as it is drawn.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <plat/text.h>
#include <vx/pclxl_vocabulary.h>

#include "fidelity_fixture.h"

namespace {

struct Sample {
  const char* script;
  const char* text;      // UTF-8, as a script holds it
  const char* covering;  // an installed face with the script's glyphs
};

const Sample kSamples[] = {
    {"Greek", "Καλημέρα κόσμε", "DejaVu Sans"},
    {"Cyrillic", "Съешь же ещё", "DejaVu Sans"},
    {"Hebrew", "שלום עולם", "DejaVu Sans"},
    {"Arabic", "مرحبا بالعالم", "DejaVu Sans"},
    {"Japanese", "日本語のテキスト", "IPAGothic"},
    {"Chinese", "中文的文本", "WenQuanYi Micro Hei"},
    {"Korean", "한국어 텍스트", "WenQuanYi Micro Hei"},
};

// The faces the sample printer's substitution table names.
const char* const kSubstituted[] = {"Arial", "Times New Roman", "Courier New"};

// The text as a downloaded font's TextData: each character's own code, 16 bits.
std::string CodesAttribute(const std::u16string& text) {
  std::string out{char(0xC9), char(0xC1), char(text.size() & 0xFF), char(text.size() >> 8)};
  for (char16_t c : text) out += std::string{char(c & 0xFF), char(c >> 8)};
  return out + std::string{char(0xF8), char(xlattr::TextData)};
}

class ScriptText : public PagesTest {
 protected:
  // The job vxprint spools for `script`.
  std::string PrintedJob(const std::string& script) {
    const std::filesystem::path file = setup_.work / "scripts.vxd";
    std::ofstream(file) << script;
    const std::string where = " --root '" + setup_.root.string() + "' --printer '" + setup_.printer + "' ";
    EXPECT_EQ(vx_test::RunTool("'" + setup_.vxprint.string() + "'" + where + "'" + file.string() + "'").status, 0);
    std::filesystem::path job;
    for (const auto& e : std::filesystem::directory_iterator(setup_.root / "spool" / "PRINTERS")) job = e.path();
    std::ifstream in(job, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(job);
    return bytes.str();
  }
};

TEST_F(ScriptText, EveryScriptPrintsWithNoCharacterReplacedAsDrawn) {
  // At 16 points: composite glyphs are looked at closer by the test below.
  std::string script;
  int pages = 0;
  for (const Sample& sample : kSamples) {
    std::vector<const char*> faces(std::begin(kSubstituted), std::end(kSubstituted));
    faces.push_back(sample.covering);
    for (const char* face : faces) {
      script += std::string("page\nfont \"") + face + "\" 16\ntext 600 1200 \"" + sample.text + "\"\n";
      ++pages;
    }
  }
  const std::string job = PrintedJob(script);
  // Each sample in each of its four faces, every character as its own code.
  for (const Sample& sample : kSamples) {
    const std::string codes = CodesAttribute(plat::FromUtf8(sample.text));
    int found = 0;
    for (size_t at = job.find(codes); at != std::string::npos; at = job.find(codes, at + 1)) ++found;
    EXPECT_EQ(found, 4) << sample.script;
  }
  // Not one of the samples has a code in the printer fonts' symbol set.
  EXPECT_EQ(job.find(std::string{char(0xC1), char(629 & 0xFF), char(629 >> 8), char(0xF8), char(xlattr::SymbolSet)}),
            std::string::npos);
  ExpectAsDrawn(script, pages, "the samples in every face");
}

// Composite glyphs that take their metrics from a component (Greek capitals
// built from Latin letters, accented letters) land where the platform draws
// them, not left of it by the component's side bearing: at 48 points and
// 300 dpi, where a tenth of an em out of place shows (at 100 dpi the
// platform's whole-pixel advances drift from the job's along a line by
// about as much).
TEST_F(ScriptText, CompositeGlyphsLandWhereTheyAreDrawn) {
  const std::string script =
      "page\nfont \"DejaVu Sans\" 48\ntext 300 1200 \"EEE \xCE\x95\xCE\x95\xCE\x95 HHH \xCE\x97\xCE\x97\xCE\x97\"\n"
      "text 300 2400 \"\xC3\xA9\xC3\xA8\xC3\xAA \xC3\xAF\xC3\xAE \xD0\x95\xD0\xA5\"\n"
      "font \"Arial\" 48\ntext 300 3600 \"\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1\"\n";
  pagecheck::CheckSetup fine = setup_;
  fine.dpi = 300;
  vx_test::ExpectPagesAsDrawn(fine, script, 1, "composite glyphs");
}

}  // namespace
