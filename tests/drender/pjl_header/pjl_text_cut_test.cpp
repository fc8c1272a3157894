// Texts the job header cuts to a byte limit end on a character boundary of
// their code set: job, user and host names of 77 to 81 ASCII characters and
// more, followed by characters of two, three and four bytes in UTF-8 or two
// in code page 932, each cut value checked by the iconv command.
#include <cstring>
#include <string>
#include <vector>

#include <plat/codepage.h>

#include "code_set_check.h"
#include "sample_fixture.h"

namespace {

using vx_test::QuotedAfter;
using vx_test::ValidInCodeSet;

// A text as UTF-16 and as its characters in the value's code set.
struct Tail {
  std::u16string wide;
  std::vector<std::string> bytes;
};

const Tail kJapanese{u"日本語", {"\xE6\x97\xA5", "\xE6\x9C\xAC", "\xE8\xAA\x9E"}};
const Tail kAccent{u"éü", {"\xC3\xA9", "\xC3\xBC"}};
const Tail kEmoji{u"\U0001F600\U0001F600", {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}};
const Tail kHost{u"ホスト名ホスト名ホスト",
                 {"\xE3\x83\x9B", "\xE3\x82\xB9", "\xE3\x83\x88", "\xE5\x90\x8D", "\xE3\x83\x9B", "\xE3\x82\xB9",
                  "\xE3\x83\x88", "\xE5\x90\x8D", "\xE3\x83\x9B", "\xE3\x82\xB9", "\xE3\x83\x88"}};
const Tail kJapanese932{u"日本語", {"\x93\xFA", "\x96\x7B", "\x8C\xEA"}};

// The ASCII head and as many whole characters of the tail as `limit` holds.
std::string Expected(size_t ascii, const Tail& tail, size_t limit) {
  std::string out(ascii, 'a');
  for (const std::string& c : tail.bytes) {
    if (out.size() + c.size() > limit) break;
    out += c;
  }
  return out.substr(0, limit);
}

class TextCutTest : public SampleHeaderTest {
 protected:
  void TearDown() override {
    plat::SetAnsiCodePage(1252);
    SampleHeaderTest::TearDown();
  }
  static std::u16string Name(size_t ascii, const Tail& tail) { return std::u16string(ascii, u'a') + tail.wide; }
  // Header and trailer of the sample's templates.
  std::string Job() {
    WritePjlJobHeader(pdev_.get());
    WritePjlTrailer(pdev_.get());
    return Output();
  }
};

TEST_F(TextCutTest, JobNamesAreCutWholeInTheHeadersUtf8) {
  for (const Tail* tail : {&kJapanese, &kAccent, &kEmoji}) {
    for (size_t ascii = 77; ascii <= 81; ++ascii) {
      SetDocName(Name(ascii, *tail));
      const std::string job = Job(), expected = Expected(ascii, *tail, 80);
      for (const std::string line : {"@PJL SET JOBNAME=\"", "@PJL EOJ NAME=\""}) {
        const std::string value = QuotedAfter(job, line);
        EXPECT_EQ(value, expected) << line << ascii;
        EXPECT_TRUE(ValidInCodeSet(value, "UTF-8")) << line << ascii;
      }
    }
  }
}

TEST_F(TextCutTest, OtherNamesAreCutWholeToo) {
  // The custom job name (80 bytes), the user name (80) and the host name
  // (32, of at most 17 characters).
  job().nJobNameMode = 1;
  const std::u16string custom = Name(79, kJapanese);
  std::memcpy(job().szJobName, custom.c_str(), (custom.size() + 1) * 2);
  const std::u16string user = Name(78, kEmoji);
  SetPjlUserNameForTesting(user.c_str());
  const std::u16string host = Name(4, kHost);
  std::memcpy(pdev_->DevMode.DevDMode.szHostName, host.c_str(), host.size() * 2);
  const std::string job = Job();
  const struct {
    std::string line, expected;
  } cases[] = {
      {"@PJL SET JOBNAME=\"", std::string(79, 'a')},
      {"@PJL SET USERNAME=\"", std::string(78, 'a')},
      {"@PJL SET HOSTNAME=\"", Expected(4, kHost, 32)},  // 31 bytes: four ASCII and nine of three
  };
  for (const auto& c : cases) {
    const std::string value = QuotedAfter(job, c.line);
    EXPECT_EQ(value, c.expected) << c.line;
    EXPECT_TRUE(ValidInCodeSet(value, "UTF-8")) << c.line;
  }
}

TEST_F(TextCutTest, AnsiValuesAreCutWholeInADoubleByteCodePage) {
  plat::SetAnsiCodePage(932);
  const std::string line = R"("N=\"%s{API(JobName),80,ANSI,NONE}\"")";
  for (size_t ascii = 77; ascii <= 81; ++ascii) {
    SetDocName(Name(ascii, kJapanese932));
    const std::string value = QuotedAfter(Line(line).second, "N=\"");
    EXPECT_EQ(value, Expected(ascii, kJapanese932, 80)) << ascii;
    EXPECT_TRUE(ValidInCodeSet(value, "CP932")) << ascii;
  }
  // A text of the code page copied into a value: the department name.
  std::strcpy(job().szDepartmentName, "ab\x93\xFA\x96\x7B");
  const std::string copied = Value("DepartmentName", 5).second;
  EXPECT_EQ(copied, "ab\x93\xFA");
  EXPECT_TRUE(ValidInCodeSet(copied, "CP932"));
}

}  // namespace
