// Random scripts of fixed seeds (the generator of tools/pagecheck) print as
// the platform draws them, page by page, with the interpreter's page count:
// on the sample printer's own settings (grey) and in full colour, their ink
// and their colours (or greys) compared.
#include "pages_fixture.h"
#include "script_generator.h"

namespace {

// Text in other scripts: in downloaded faces, and in the faces the job
// substitutes with printer fonts (off: their characters outside the printer
// fonts' symbol set do not yet reach the page).
constexpr bool kDownloadedScriptText = true;
constexpr bool kSubstitutedScriptText = false;

TEST_F(PagesTest, RandomScriptsOfFixedSeedsPrintAsDrawnInGreyAndInColour) {
  pagecheck::GeneratorOptions options;
  options.downloaded_script_text = kDownloadedScriptText;
  options.substituted_script_text = kSubstitutedScriptText;
  const pagecheck::CheckSetup colour = ColourSetup();
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    const auto lines = pagecheck::GenerateScript(seed, options);
    const bool in_colour = seed > 25;
    vx_test::ExpectPagesAsDrawn(in_colour ? colour : setup_, pagecheck::JoinLines(lines), pagecheck::PageCount(lines),
                                "seed " + std::to_string(seed));
  }
}

}  // namespace
