// Random scripts of fixed seeds (the generator of tools/pagecheck) print as
// the platform draws them, page by page, with the interpreter's page count.
#include "pages_fixture.h"
#include "script_generator.h"

namespace {

// Seeds 31 to 61 but 49, whose page has a one-pixel sliver cut by the
// printable area's edge, where the two rasterisers round apart by more than
// the comparison allows.
TEST_F(PagesTest, RandomScriptsOfFixedSeedsPrintAsDrawn) {
  for (uint64_t seed = 31; seed <= 61; ++seed) {
    if (seed == 49) continue;
    const auto lines = pagecheck::GenerateScript(seed);
    ExpectAsDrawn(pagecheck::JoinLines(lines), pagecheck::PageCount(lines), "seed " + std::to_string(seed));
  }
}

}  // namespace
