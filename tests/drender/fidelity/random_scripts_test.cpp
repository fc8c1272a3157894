// Random scripts of fixed seeds (the generator of tools/pagecheck) print as
// the platform draws them, page by page, with the interpreter's page count:
// on the sample printer's own settings (grey) and in full colour, their ink
// and their colours (or greys) compared.
#include "fidelity_fixture.h"
#include "script_generator.h"

namespace {

// Text in other scripts: in downloaded faces, and in the faces the job
// would substitute with printer fonts (such a run goes as a downloaded face).
constexpr bool kDownloadedScriptText = true;
constexpr bool kSubstitutedScriptText = true;

// Seeds 1-25 print in grey and 26-40 in colour, in four runs of ten seeds
// that the test runner can take side by side.
class RandomScripts : public PagesTest, public testing::WithParamInterface<uint64_t> {};

TEST_P(RandomScripts, OfFixedSeedsPrintAsDrawnInGreyAndInColour) {
  pagecheck::GeneratorOptions options;
  options.downloaded_script_text = kDownloadedScriptText;
  options.substituted_script_text = kSubstitutedScriptText;
  const pagecheck::CheckSetup colour = ColourSetup();
  for (uint64_t seed = GetParam(); seed < GetParam() + 10; ++seed) {
    const auto lines = pagecheck::GenerateScript(seed, options);
    const bool in_colour = seed > 25;
    vx_test::ExpectPagesAsDrawn(in_colour ? colour : setup_, pagecheck::JoinLines(lines), pagecheck::PageCount(lines),
                                "seed " + std::to_string(seed));
  }
}

INSTANTIATE_TEST_SUITE_P(TenSeeds, RandomScripts, testing::Values(1, 11, 21, 31),
                         [](const auto& info) { return "From" + std::to_string(info.param); });

}  // namespace
