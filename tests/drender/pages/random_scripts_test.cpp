// Random scripts of fixed seeds (the generator of tools/pagecheck) print as
// the platform draws them, page by page, with the interpreter's page count.
#include "pages_fixture.h"
#include "script_generator.h"

namespace {

TEST_F(PagesTest, RandomScriptsOfFixedSeedsPrintAsDrawn) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    const auto lines = pagecheck::GenerateScript(seed);
    ExpectAsDrawn(pagecheck::JoinLines(lines), pagecheck::PageCount(lines), "seed " + std::to_string(seed));
  }
}

}  // namespace
