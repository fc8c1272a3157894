// The compiler's item forms of the device model: compile then dump gives the
// source back, and bad pair and number-block lines are refused.
#include <sstream>

#include "vpd_compile.h"
#include "vpd_source.h"
#include "vpd_test_support.h"

namespace {

// The texts are compared in canonical form, so layout may differ, but compiling the dump again
// must give the very same bytes.
TEST(VpdcModelForms, RoundTrip) {
  std::string source = vpdtest::ReadText(VX_SOURCE_DIR "/tests/shared/model/fixtures/model_forms.vpds");
  std::vector<uint8_t> bytes = vpdtest::Compile(source);
  std::vector<std::string> notes;
  std::string dumped = vpdc::PrintSource(vpdc::ReadBinary(bytes, std::nullopt, &notes));
  EXPECT_EQ(vpdtest::Canonical(dumped), vpdtest::Canonical(source));
  // Has to come before the loop below, which passes the same notes to reads of cut copies.
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(vpdtest::Compile(dumped), bytes);
  // Damaged copies dump without failing.
  for (size_t size = 0; size < bytes.size(); size += 13)
    vpdc::ReadBinary(std::vector<uint8_t>(bytes.begin(), bytes.begin() + size), std::nullopt, &notes);
}

TEST(VpdcModelForms, BadLinesAreRefused) {
  const struct { const char* source; const char* error; } cases[] = {
      {"vpd container\nsection \"M\" machines\n  pair \"k\" \"v\"\n", "line 3: a pair belongs to an item before it"},
      {"vpd container\nsection \"A\" options\n  item \"k\"\n  pair \"k\" \"v\"\n", "line 4: a options item has no pairs"},
      {"vpd container\nsection \"M\" machines\n  item \"m\" pairs=1\n", "line 3: field 'pairs' is given by pair lines"},
      {"vpd container\nsection \"P\" paper\n  item \"p\" margins=1,2,3,4,5\n", "line 3: field 'margins' takes up to 4"},
      {"vpd container\nsection \"P\" paper\n  item \"p\" pair=1,,2\n", "line 3: field 'pair' takes up to 2"},
  };
  for (const auto& c : cases) vx_test::ExpectSourceRefused(c.source, c.error);
}

// Both texts are 16 characters long. The first is an item's name, the second a pair's key, so each
// of the two fields is tested.
TEST(VpdcModelForms, TextsThatDoNotFitAreRefused) {
  const char* cases[] = {
      "vpd container\nsection \"M\" machines\n  item \"SixteenCharsName\"\n",
      "vpd container\nsection \"M\" machines\n  item \"m\"\n    pair \"SixteenCharsKeyX\" \"v\"\n",
  };
  for (const char* source : cases) vx_test::ExpectWriteRefused(source);
}

}  // namespace
