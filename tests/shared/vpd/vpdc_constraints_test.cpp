// The compiler and dumper of the constraint rules file: sources that break
// the arrangement of a well-formed file are refused with the rule named,
// compiled files dump back to the same bytes, and damaged or hand-made files
// dump without failing, with a note on what breaks the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraint_source.h"
#include "run_tool.h"
#include "vpd_test_support.h"

namespace {

// Runs the parser and then the writer, which is reached only if parsing succeeds; error holds the
// message of the stage that failed. Unlike vpdtest::Compile it hands the failure back, so tests
// can check refusals.
bool Compile(const std::string& text, std::vector<uint8_t>* bytes, std::string* error) {
  vpdc::ConstraintSource source;
  return vpdc::ParseConstraintSource(text, &source, error) && vpdc::WriteConstraintBinary(source, bytes, error);
}

// Builds one rule whose conditions are all alike; the tokens refer to them by position, counted
// from 0. An empty tokens text leaves the whole tokens line out, which differs from a line holding
// only "end".
std::string Rule(int kind, int conditions, const std::string& tokens, int actions = 0,
                 const std::string& feature = "Staple") {
  std::string text = "rule " + std::to_string(kind) + "\n  target \"" + feature + "\" \"\"\n  result \"Staple\" \"StapleOFF\"\n";
  for (int i = 0; i < conditions; ++i) text += "  condition \"PaperSize\" \"A4\" 1005\n";
  if (!tokens.empty()) text += "  tokens " + tokens + "\n";
  for (int i = 0; i < actions; ++i) text += "  action 1029 2\n";
  return text;
}

// Each word is followed by a space, so the result can be joined directly to the next token.
std::string Repeat(const std::string& word, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += word + " ";
  return out;
}

// 0 1 2 ... n-1 and and ... end: n values at once.
std::string Deep(int n) {
  // Deep(3) gives "0 1 2 and and end": all three values are held before the first "and", and two
  // joins leave one value for "end". The rule needs n conditions as well, or a number would name
  // none and a different error would come first.
  std::string tokens;
  for (int i = 0; i < n; ++i) tokens += std::to_string(i) + " ";
  return tokens + Repeat("and", n - 1) + "end";
}

// Each refused source breaks one rule of the arrangement, and the whole message is compared,
// including the rule number, which counts from 1.
TEST(VpdcConstraints, BrokenArrangementsAreRefusedNamingTheRule) {
  // A run is a stretch of neighbouring rules of one kind. The order 1022, 1023, 1022 is refused at
  // rule 3, but 1022, 1019, 1022 and 1023, 1020, 1023 compile, so a rule of kind 1019 or 1020 in
  // between lets a kind come back. The size limits are tested one step past the edge: 256
  // conditions or actions, 32 characters, 21 values.
  const struct {
    const char* name;
    std::string rules;
    const char* error;  // empty: the source compiles
  } cases[] = {
      {"Runs", Rule(1019, 1, "0 end") + Rule(1022, 1, "0 end") + Rule(1023, 1, "0 end") + Rule(1025, 1, "0 end"), ""},
      {"SecondRun", Rule(1022, 1, "0 end") + Rule(1023, 1, "0 end") + Rule(1022, 1, "0 end"),
       "rule 3: a second run of kind 1022"},
      {"LeadingRuleLater", Rule(1022, 1, "0 end") + Rule(1019, 1, "0 end") + Rule(1022, 1, "0 end"), ""},
      {"OtherKindEndsTheRuns", Rule(1023, 1, "0 end") + Rule(1020, 1, "0 end") + Rule(1023, 1, "0 end"), ""},
      {"NoEnd", Rule(1022, 2, "0 1 and"), "rule 1: the tokens do not end with the end token"},
      {"NoTokens", Rule(1022, 1, "0 end") + Rule(1023, 1, ""), "rule 2: the tokens do not end with the end token"},
      {"TokensAfterEnd", Rule(1022, 1, "0 end 0"), "rule 1: tokens after the end token"},
      {"EndWithoutValue", Rule(1022, 1, "end"), "rule 1: the end token finds no value"},
      {"ConditionOutsideTheRule", Rule(1022, 2, "0 2 or end"), "rule 1: token 2 names no condition of the rule"},
      {"AndWithOneValue", Rule(1022, 1, "0 and end"), "rule 1: 'and' or 'or' finds fewer than two values"},
      {"TwentyDeep", Rule(1022, 20, Deep(20)), ""},
      {"TwentyOneDeep", Rule(1022, 21, Deep(21)), "rule 1: the expression holds more than 20 values"},
      {"ManyConditions", Rule(1022, 256, "0 end"), "rule 1: more than 255 conditions"},
      {"ManyActions", Rule(1022, 1, "0 end", 256), "rule 1: more than 255 actions"},
      {"LongName", Rule(1022, 1, "0 end", 0, std::string(32, 'N')),
       "rule 1: a name or option is longer than 31 characters"},
      // A NUL would end the name in the file and the dump would come back cut.
      {"NulInName", Rule(1022, 1, "0 end") + Rule(1023, 1, "0 end", 0, "Sta\\u{0000}ple"),
       "rule 2: a name or option holds a NUL unit"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    std::string error;
    const bool compiled = Compile("vpd constraints\n" + c.rules, &bytes, &error);
    // The message is streamed so that an unexpected refusal shows its reason.
    EXPECT_EQ(compiled, std::string(c.error).empty()) << c.name << ": " << error;
    if (!compiled) {
      EXPECT_EQ(error, c.error) << c.name;
    }
  }
}

// Only the parser runs on these sources, so the refusals come before any binary is written. An
// empty source has no line to name and reports the end of the file instead.
TEST(VpdcConstraints, BadLinesAreRefusedWithTheirLine) {
  const struct {
    std::string source;
    const char* error;
  } cases[] = {
      {"vpd container\n", "line 1: the file begins with 'vpd constraints'"},
      {"", "end of file: the file begins with 'vpd constraints'"},
      {"vpd constraints\ncondition \"A\" \"B\" 1005\n", "line 2: 'condition' outside a rule"},
      {"vpd constraints\nrule 1022\n  condition \"A\" \"B\"\n", "line 3: condition \"<feature>\" \"<option>\" <operator>"},
      {"vpd constraints\nrule 1022\n  tokens 0 nand end\n", "line 3: bad token 'nand'"},
      {"vpd constraints\nrule x\n", "line 2: rule <kind>"},
      {"vpd constraints\nversion \"Ver_Cst\" \"1\"\nversion \"Ver_Cst\" \"2\"\n", "line 3: a second version line"},
  };
  for (const auto& c : cases) {
    vpdc::ConstraintSource source;
    std::string error;
    EXPECT_FALSE(vpdc::ParseConstraintSource(c.source, &source, &error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
  // The limits on the version line go through the full compile, and their messages carry no line
  // number. The 32 digits are one more than allowed.
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(Compile("vpd constraints\nversion \"Ver_Cst\" \"" + std::string(32, '9') + "\"\n", &bytes, &error));
  EXPECT_EQ(error, "the version text is longer than 31 characters");
  // The doubled backslash passes the escape on as text; the NUL appears only when the source is
  // parsed.
  EXPECT_FALSE(Compile("vpd constraints\nversion \"Ver\\x00Cst\" \"1\"\n", &bytes, &error));
  EXPECT_EQ(error, "the version tag or text holds a NUL byte");
}

// Goes from source to bytes, to a dump, and back to bytes. Comparing the bytes rather than the
// texts leaves the dump free to differ from the source in layout and comments.
TEST(VpdcConstraints, CompiledFilesDumpToTheSameBytes) {
  const std::string source = vpdtest::ReadText(VX_SOURCE_DIR "/data/VORMEX_C.vpds");
  std::vector<uint8_t> bytes, again;
  std::string error;
  ASSERT_TRUE(Compile(source, &bytes, &error)) << error;
  EXPECT_TRUE(vpdc::HasConstraintFormatTag(bytes));
  std::vector<std::string> notes;
  const std::string dumped = vpdc::PrintConstraintSource(vpdc::ReadConstraintBinary(bytes, &notes));
  // A well-formed file must give no notes; a note here would mean that the reader objects to what
  // the writer produces.
  EXPECT_TRUE(notes.empty());
  ASSERT_TRUE(Compile(dumped, &again, &error)) << error;
  EXPECT_EQ(again, bytes);
  // The bytes the driver does not read are zero but for the format tag.
  EXPECT_EQ(vpdtest::ReadBytes(VX_DIST_DIR "/VORMEX_C.VPD"), bytes);
  // Samples single bytes of the header; the next check does the same inside the first rule, as the
  // rule records begin at offset 240.
  for (size_t at : {20u, 32u, 44u}) EXPECT_EQ(bytes[at], 0) << at;
  EXPECT_EQ(bytes[240 + 5], 0);
}

// Damaged and hand-made files dump as far as they can be read, each fault
// noted; every prefix of a compiled file dumps without failing.
TEST(VpdcConstraints, DamagedFilesDumpWithNotes) {
  // Three different kinds in a row, so changing the third to 1022 is enough to make a second run.
  // The rules hold 4 + 2 + 2 = 8 tokens, the sum the damaged counts below are measured against.
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(Compile("vpd constraints\n" + Rule(1022, 2, "0 1 or end", 1) + Rule(1023, 1, "0 end") +
                          Rule(1024, 1, "0 end"),
                      &bytes, &error))
      << error;
  std::vector<std::string> notes;
  // Tries the lengths 0, 5, 10 and so on below the full size. The full file is left out because it
  // would give no note.
  for (size_t size = 0; size < bytes.size(); size += 5) {
    notes.clear();
    vpdc::ReadConstraintBinary(std::vector<uint8_t>(bytes.begin(), bytes.begin() + size), &notes);
    EXPECT_FALSE(notes.empty()) << size;
  }
  // Takes the file by value, so each call damages a fresh copy. It overwrites four bytes, low byte
  // first, and returns the number of rules read followed by the notes in order, joined by "; ".
  auto notes_of = [](std::vector<uint8_t> file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
    std::vector<std::string> said;
    const vpdc::ConstraintSource source = vpdc::ReadConstraintBinary(file, &said);
    std::string all = std::to_string(source.rules.size()) + " rules";
    for (const std::string& note : said) all += "; " + note;
    return all;
  };
  // Rule records are 292 bytes long, so 240 + 2 * 292 is the start of rule 3, where its kind is
  // stored.
  EXPECT_EQ(notes_of(bytes, 240 + 2 * 292, 1022), "3 rules; rule 3: a second run of kind 1022");
  // Offset 12 of a rule is its token count. Nine tokens run past the eight in the file, and since
  // rule 1 is the one at fault, no rule is left.
  EXPECT_EQ(notes_of(bytes, 240 + 12, 9), "0 rules; rule 1: its conditions, tokens or actions run past their arrays; "
                                          "it and the rules after it are left out");
  // Offset 24 is the header's token count. All bits set reads as -1, so not even rule 1 finds its
  // tokens.
  EXPECT_EQ(notes_of(bytes, 24, 0xFFFFFFFF), "0 rules; the token count is negative; rule 1: its conditions, tokens or "
                                             "actions run past their arrays; it and the rules after it are left out");
  // A header count of 9 still covers the eight tokens in use, so all rules are kept and only the
  // wrong sum is noted.
  EXPECT_EQ(notes_of(bytes, 24, 9), "3 rules; the header counts are not the sums of the rules' counts");
  // With no tokens in rule 3 the sum drops to 6 against the header's 8, and the rule also lacks
  // its end token, which gives two notes.
  EXPECT_EQ(notes_of(bytes, 240 + 2 * 292 + 12, 0),
            "3 rules; the header counts are not the sums of the rules' counts; "
            "rule 3: the tokens do not end with the end token");
}

TEST(VpdcConstraints, DumpOfAFileWithoutTheTagNeedsTheOption) {
  vpdtest::TempFolder folder;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(Compile("vpd constraints\n" + Rule(1022, 1, "0 end"), &bytes, &error)) << error;
  for (int i = 8; i < 12; ++i) bytes[i] = 0;  // as a file made elsewhere
  const std::string path = folder.Write("FOREIGN.VPD", bytes).string();
  // With --constraints the tool reads the file as constraint rules although the tag is gone, and
  // the missing tag alone does not make it fail.
  const vx_test::ToolRun tagged = vx_test::RunTool(std::string(VPDC_PATH) + " dump --constraints '" + path + "'");
  EXPECT_EQ(tagged.status, 0) << tagged.err;
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // dump begins.
  EXPECT_EQ(tagged.out.rfind("vpd constraints\n\nrule 1022\n", 0), 0u) << tagged.out;
  const vx_test::ToolRun plain = vx_test::RunTool(std::string(VPDC_PATH) + " dump '" + path + "'");
  EXPECT_EQ(plain.status, 1);  // read as a container, which it is not
  // Changes the low byte of rule 1's condition count from 1 to 7.
  bytes[240 + 4] = 7;  // more conditions than the array holds
  const vx_test::ToolRun damaged = vx_test::RunTool(
      std::string(VPDC_PATH) + " dump --constraints '" + folder.Write("DAMAGED.VPD", bytes).string() + "'");
  // Damage shows in the exit status as well as in the note on the error stream, so a script can
  // notice it without reading the text.
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("note: rule 1: its conditions, tokens or actions run past their arrays"),
            std::string::npos)
      << damaged.err;
}

}  // namespace
