// The data-file compiler's templates form: a source compiled, dumped and
// compiled again gives the same file, and bad variant lines are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vpd_source.h"
#include "vpd_test_support.h"

namespace {

// Reads the compiled bytes back and prints them as source. Any note from the reader fails the
// test; notes.front() is evaluated only on that failure, so an empty list is not touched.
std::string Dump(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> notes;
  const vpdc::VpdSource source = vpdc::ReadBinary(bytes, std::nullopt, &notes);
  EXPECT_TRUE(notes.empty()) << notes.front();
  return vpdc::PrintSource(source);
}

TEST(VpdcTemplates, SourceComesBackFromItsFile) {
  const std::string source = R"(vpd command

section "PJL_StartCommand" templates
  item "NonUI1"
    variant "StartJob" "\x1B%-12345X@PJL JOB\r\n"
    variant "UserName" "@PJL SET USERNAME=\"%s{API(UserName),80,UTF8,NONE}\"\r\n"/OMIT
  item "Empty"
    variant "Raw" text="no quote\x01"
    variant "Bare" "plain"

section "PJL_Encryption" records 32 32
  record "EncKeyID" "2"
)";
  const auto bytes = vpdtest::Compile(source);
  // The printed text must equal the source character for character, so the literal above has to
  // keep the printer's own spacing, escapes and choice between quoted and text= forms.
  EXPECT_EQ(Dump(bytes), source);
  EXPECT_EQ(vpdtest::Compile(Dump(bytes)), bytes);
}

TEST(VpdcTemplates, TheSampleModelComesBackFromItsFile) {
  const auto bytes = vpdtest::ReadBytes(std::string(VX_DIST_DIR) + "/VORMEX_M.VPD");
  // Only the bytes are compared, because this model starts from a compiled file and has no source
  // text here to match.
  EXPECT_EQ(vpdtest::Compile(Dump(bytes)), bytes);
}

TEST(VpdcTemplates, BadVariantLinesAreRefused) {
  const std::string head = "vpd command\nsection \"S\" templates\n";
  // 512 characters are one of the refused lengths; the name of 34 characters in the list below is
  // another.
  const std::string long_text(512, 'x');
  const char* bad[] = {
      "variant \"V\" \"x\"\n",                              // no item before it
      "item \"I\"\nvariant \"V\"\n",                        // no text
      "item \"I\"\nvariant \"V\" \"a\" \"b\"\n",            // two texts
      "item \"I\"\nvariant \"0123456789012345678901234567890123\" \"x\"\n",
  };
  for (const char* line : bad) {
    vpdc::VpdSource model;
    std::string error;
    EXPECT_FALSE(vpdc::ParseSource(head + line, &model, &error)) << line;
  }
  vpdc::VpdSource model;
  std::string error;
  EXPECT_FALSE(vpdc::ParseSource(head + "item \"I\"\nvariant \"V\" text=\"" + long_text + "\"\n", &model, &error));
  // The templates form is refused in a container file even without any item.
  EXPECT_FALSE(vpdc::ParseSource("vpd container\nsection \"S\" templates\n", &model, &error));
}

}  // namespace
