// The constraint rules file: a file typed here byte by byte from the record
// tables loads as the rules it describes, the compiler's dump of it compiles
// to a file that loads the same, and damaged files load only their whole
// leading rules with every rule pointer inside its array.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <dproc/constraint_rules.h>

#include "constraint_source.h"
#include "../dproc_test_support.h"
#include "run_tool.h"

namespace {

using namespace vx::dproc;

// A file image written at byte offsets, little-endian.
class Image {
 public:
  explicit Image(size_t size) : bytes_(size, 0) {}
  Image& U8(size_t at, uint8_t v) {
    bytes_.at(at) = v;
    return *this;
  }
  Image& U32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.at(at + i) = uint8_t(v >> (8 * i));
    return *this;
  }
  Image& Text(size_t at, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) bytes_.at(at + i) = uint8_t(text[i]);
    return *this;
  }
  Image& Wide(size_t at, const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) U8(at + 2 * i, uint8_t(text[i])).U8(at + 2 * i + 1, uint8_t(text[i] >> 8));
    return *this;
  }
  // A condition (or a target or result block): feature, option, operator.
  Image& Block(size_t at, const std::u16string& feature, const std::u16string& option, uint32_t op) {
    return Wide(at, feature).Wide(at + 64, option).U32(at + 128, op);
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Two rules, laid out as the record tables give them: rule 0 (kind 1022)
// with 2 conditions, 4 tokens, 2 actions; rule 1 (kind 1023) with 3
// conditions, 6 tokens, 1 action.
constexpr size_t kRules = 240, kConditions = kRules + 2 * 292, kTokens = kConditions + 5 * 132,
                 kActions = kTokens + 10 * 4, kFileSize = kActions + 3 * 8;

Image TwoRuleFile() {
  Image f(kFileSize);
  f.U32(0, 2).U32(4, kRules).U32(12, 5).U32(16, kConditions).U32(24, 10).U32(28, kTokens).U32(36, 3).U32(40, kActions);
  f.Text(48, "Ver_Cst").Text(112, "2.5");
  f.U32(kRules, 1022).U8(kRules + 4, 2).U32(kRules + 12, 4).U8(kRules + 284, 2);
  f.Block(kRules + 20, u"DoubleSides", u"", 0).Block(kRules + 152, u"DoubleSides", u"Simplex", 0);
  f.U32(kRules + 292, 1023).U8(kRules + 292 + 4, 3).U32(kRules + 292 + 12, 6).U8(kRules + 292 + 284, 1);
  f.Block(kRules + 292 + 20, u"Staple", u"StapleON", 0).Block(kRules + 292 + 152, u"Staple", u"StapleON", 0);
  f.Block(kConditions, u"MediaType", u"MediaTransparency", 1005);
  f.Block(kConditions + 132, u"DoubleSides", u"Simplex", 1006);
  f.Block(kConditions + 264, u"PaperSize", u"A5", 1005);
  f.Block(kConditions + 396, u"PaperSize", u"UserPaper", 1005);
  f.Block(kConditions + 528, u"UserPaper_Width", u"1400", 1009);
  const uint32_t tokens[] = {0, 1, 1003, 1017, 0, 1, 2, 1003, 1004, 1017};
  for (size_t i = 0; i < 10; ++i) f.U32(kTokens + 4 * i, tokens[i]);
  const uint32_t actions[] = {1029, 2, 1028, 0, 1030, 4};
  for (size_t i = 0; i < 6; ++i) f.U32(kActions + 4 * i, actions[i]);
  return f;
}

std::string Narrow(const WCHAR* text, size_t units) {
  std::string out;
  for (size_t i = 0; i < units && text[i] != 0; ++i) out += char(text[i]);
  return out;
}

std::string Describe(const ConstraintCondition& c) {
  return Narrow(c.szFeature, kConstraintNameUnits) + "/" + Narrow(c.szOption, kConstraintNameUnits) + "/" +
         std::to_string(c.nOperator);
}

// The rules of a set as text, to compare sets loaded from different files.
std::string Describe(const ConstraintSet& set) {
  std::string out;
  for (LONG r = 0; r < set.nRules; ++r) {
    const ConstraintRule& rule = set.pRules[r];
    out += "rule " + std::to_string(rule.nKind) + " target " + Describe(rule.Target) + " result " +
           Describe(rule.Result) + "\n";
    for (BYTE i = 0; i < rule.nConditions; ++i) out += "  if " + Describe(rule.pConditions[i]) + "\n";
    out += "  tokens";
    for (LONG i = 0; i < rule.nTokens; ++i) out += " " + std::to_string(rule.pTokens[i]);
    out += "\n";
    for (BYTE i = 0; i < rule.nActions; ++i)
      out += "  do " + std::to_string(rule.pActions[i].nCode) + " " + std::to_string(rule.pActions[i].nMessage) + "\n";
  }
  return out;
}

// Every rule pointer with its count inside its array.
void ExpectRulesInsideTheirArrays(const ConstraintSet& set) {
  for (LONG r = 0; r < set.nRules; ++r) {
    const ConstraintRule& rule = set.pRules[r];
    EXPECT_TRUE(rule.pConditions >= set.pConditions &&
                rule.pConditions + rule.nConditions <= set.pConditions + set.nConditions) << r;
    EXPECT_TRUE(rule.nTokens >= 0 && rule.pTokens >= set.pTokens && rule.pTokens + rule.nTokens <= set.pTokens + set.nTokens)
        << r;
    EXPECT_TRUE(rule.pActions >= set.pActions && rule.pActions + rule.nActions <= set.pActions + set.nActions) << r;
  }
}

ConstraintSet Load(const std::vector<uint8_t>& bytes) {
  ConstraintSet set{};
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), DWORD(bytes.size()));
  LoadConstraintRules(file, &set);
  VpdClose(file);
  return set;
}

TEST(ConstraintFile, ATypedFileLoadsAsTheRulesItDescribes) {
  ConstraintSet set = Load(TwoRuleFile().bytes());
  ASSERT_EQ(set.nRules, 2);
  EXPECT_EQ(std::string(set.header.szVersionTag), "Ver_Cst");
  EXPECT_EQ(std::string(set.header.szVersionText), "2.5");
  const ConstraintRule& first = set.pRules[0];
  const ConstraintRule& second = set.pRules[1];
  EXPECT_EQ(first.pConditions, set.pConditions);
  EXPECT_EQ(first.pTokens, set.pTokens);
  EXPECT_EQ(first.pActions, set.pActions);
  // The second rule's conditions are conditions 2 to 4 of the array.
  EXPECT_EQ(second.pConditions, set.pConditions + 2);
  EXPECT_EQ(second.pTokens, set.pTokens + 4);
  EXPECT_EQ(second.pActions, set.pActions + 2);
  EXPECT_EQ(Describe(set),
            "rule 1022 target DoubleSides//0 result DoubleSides/Simplex/0\n"
            "  if MediaType/MediaTransparency/1005\n"
            "  if DoubleSides/Simplex/1006\n"
            "  tokens 0 1 1003 1017\n"
            "  do 1029 2\n"
            "  do 1028 0\n"
            "rule 1023 target Staple/StapleON/0 result Staple/StapleON/0\n"
            "  if PaperSize/A5/1005\n"
            "  if PaperSize/UserPaper/1005\n"
            "  if UserPaper_Width/1400/1009\n"
            "  tokens 0 1 2 1003 1004 1017\n"
            "  do 1030 4\n");
  ExpectRulesInsideTheirArrays(set);
  FreeConstraintRules(&set);
}

// vpdc dump turns the typed file into a source; compiled, it loads the same.
TEST(ConstraintFile, TheDumpOfATypedFileCompilesToTheSameRules) {
  dproctest::DriverDir dir;
  dir.Write("TYPED.VPD", TwoRuleFile().bytes());
  const vx_test::ToolRun run =
      vx_test::RunTool(std::string(VPDC_PATH) + " dump --constraints '" + (dir.path() / "TYPED.VPD").string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("vpd constraints\nversion \"Ver_Cst\" \"2.5\"\n", 0), 0u) << run.out;
  vpdc::ConstraintSource source;
  std::vector<uint8_t> compiled;
  std::string error;
  ASSERT_TRUE(vpdc::ParseConstraintSource(run.out, &source, &error)) << error;
  ASSERT_TRUE(vpdc::WriteConstraintBinary(source, &compiled, &error)) << error;
  ConstraintSet typed = Load(TwoRuleFile().bytes());
  ConstraintSet recompiled = Load(compiled);
  EXPECT_EQ(Describe(recompiled), Describe(typed));
  EXPECT_EQ(std::string(recompiled.header.szVersionText), "2.5");
  FreeConstraintRules(&typed);
  FreeConstraintRules(&recompiled);
}

struct Damage {
  const char* name;
  void (*apply)(Image&);
  LONG rules;  // the whole leading rules that load
};

class DamagedConstraintFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedConstraintFile, LoadsOnlyItsWholeLeadingRules) {
  Image file = TwoRuleFile();
  GetParam().apply(file);
  ConstraintSet set = Load(file.bytes());
  EXPECT_EQ(set.nRules, GetParam().rules);
  ASSERT_NE(set.pRules, nullptr);
  ASSERT_NE(set.pConditions, nullptr);
  ExpectRulesInsideTheirArrays(set);
  FreeConstraintRules(&set);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedConstraintFile,
    ::testing::Values(
        Damage{"Intact", [](Image&) {}, 2},
        // The array is kept as far as the file holds it; both rules fit.
        Damage{"ConditionCountPastTheFile", [](Image& f) { f.U32(12, 1000); }, 2},
        Damage{"ActionsCutByTheEndOfTheFile", [](Image& f) { f.bytes().resize(kActions + 2 * 8); }, 1},
        Damage{"TokensCutByTheEndOfTheFile", [](Image& f) { f.bytes().resize(kTokens + 3 * 4); }, 0},
        Damage{"SecondRuleCountsRunPastItsArray", [](Image& f) { f.U8(kRules + 292 + 4, 200); }, 1},
        Damage{"FirstRuleTokenCountNegative", [](Image& f) { f.U32(kRules + 12, 0xFFFFFFFFu); }, 0},
        Damage{"HeaderCountsShortOfTheRules", [](Image& f) { f.U32(24, 4); }, 1},
        Damage{"NegativeRuleCount", [](Image& f) { f.U32(0, 0xFFFFFFFFu); }, 0},
        Damage{"NegativeActionCount", [](Image& f) { f.U32(36, 0x80000000u); }, 0},
        Damage{"RuleOffsetNearTheTopOfTheRange", [](Image& f) { f.U32(4, 0xFFFFFFF0u); }, 0},
        Damage{"ActionOffsetNearTheTopOfTheRange", [](Image& f) { f.U32(40, 0xFFFFFFFCu); }, 0},
        // Rules past the two are read from the condition array; their
        // counts do not fit what is left.
        Damage{"RuleCountAtItsMaximum", [](Image& f) { f.U32(0, 0x7FFFFFFF); }, 2},
        Damage{"ShorterThanTheHeader", [](Image& f) { f.bytes().resize(100); }, 0},
        Damage{"Empty", [](Image& f) { f.bytes().clear(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
