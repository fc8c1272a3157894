// Template lines: unescaping, placeholders and their limits, omitted lines,
// UTF-8 and ANSI forms, values from outside the data file, encrypted values.
#include <cstring>
#include <string>

#include <vx/credential_key_file.h>

#include "header_fixture.h"
#include "key_fixture.h"

namespace {

// The buffer is filled with 0x7F first, so a zero at out[n] within the buffer can only have been
// written by UnescapeTemplateText itself.
std::string Unescape(const std::string& text, DWORD capacity = kPjlContentCapacity) {
  std::string out(capacity, '\x7F');
  const DWORD n = UnescapeTemplateText(text.c_str(), out.data(), capacity);
  EXPECT_EQ(out[n], '\0');
  return out.substr(0, n);
}

TEST(PjlUnescape, EscapesQuotesAndTails) {
  // The raw strings hold the template text together with its own outer quotes. The second
  // unescaped quote ends the content, so a tail such as /OMIT stays out of it, and a text without
  // an opening quote is taken as it stands. A hexadecimal escape cut off after one digit counts
  // that digit as the high half: \x4 gives 0x40.
  const struct {
    std::string text, content;
  } cases[] = {
      {R"("abc")", "abc"},
      {R"(abc)", "abc"},
      {R"("@PJL JOB\r\n")", "@PJL JOB\r\n"},
      {R"("q\"x\"\\y")", "q\"x\"\\y"},
      {R"("\x1B%-12345X")", "\x1B%-12345X"},
      {R"("\x4gZ")", "\x40Z"},           // second character not a digit: consumed
      {R"("\xg4Z")", std::string("\x04Z")},  // first not a digit: the second's value
      {R"("\qz")", "qz"},
      {"\"abc\\", "abc"},                // a backslash at the end ends the text
      {R"("ab"/OMIT)", "ab"},
      {R"("a\x4)", "a\x40"},
  };
  for (const auto& c : cases) EXPECT_EQ(Unescape(c.text), c.content) << c.text;
}

TEST(PjlUnescape, ContentIsCutAndTerminatedWithinItsCapacity) {
  const std::string long_text = "\"" + std::string(600, 'a') + "\"";
  // The default capacity leaves room for 511 characters and the terminator; a capacity of 4 leaves
  // three.
  EXPECT_EQ(Unescape(long_text), std::string(511, 'a'));
  EXPECT_EQ(Unescape(R"("abcdef")", 4), "abc");
}

TEST(PjlCopyValue, PairsOfBackslashesBecomeLineEndsInDataFileTexts) {
  // The limit n counts bytes after conversion. Two characters of two UTF-8 bytes each under a
  // limit of 3 give just the first, and of three backslashes the first pair becomes a line end
  // while the third stays.
  const struct {
    std::string source;
    BOOL utf8;
    DWORD n;
    std::string value;
  } cases[] = {
      {"a\\\\b", FALSE, 10, "a\r\nb"},
      {"\\\\\\", FALSE, 10, "\r\n\\"},
      {"abcdef", FALSE, 4, "abcd"},
      {"\xFC", TRUE, 10, "\xC3\xBC"},  // the ANSI code page into UTF-8
      {"\xFC\xFC", TRUE, 3, "\xC3\xBC"},  // cut before a character that does not fit
  };
  for (const auto& c : cases) {
    char value[kPjlValueCapacity] = {};
    EXPECT_EQ(CopyPjlValue(c.source.c_str(), c.utf8, value, c.n), 1);
    EXPECT_EQ(std::string(value), c.value) << c.source;
  }
}

class PjlLineTest : public HeaderTest {};

TEST_F(PjlLineTest, PlaceholdersExpandWithTheirLimitsAndSources) {
  job().nCopies = 65535;
  std::memcpy(pdev_->szDriverJobId, "JOB-0001", 8);
  // A placeholder name may have 31 characters. At that length it parses and, being unknown, gives
  // an empty value, so "A=B" is written; one character more and the whole line fails.
  const std::string name31(31, 'N'), name32(32, 'N');
  // Result 0 means the line failed and wrote nothing. Result 1 with an empty text is a success: an
  // omitted line or an empty template. Copies is 65535 so that a limit of 3 visibly cuts it to
  // 655. In the "100% " row the percent sign that opens no placeholder leaves the later
  // placeholder as plain text.
  const struct {
    std::string text;
    int result;
    std::string written;
  } cases[] = {
      {R"("@PJL SET QTY=%s{Job(Copies),5,ANSI,NONE}\r\n")", 1, "@PJL SET QTY=65535\r\n"},
      {R"("@PJL SET QTY=%s{API(Copies),5,ANSI,NONE}\r\n")", 0, ""},
      {R"("@PJL SET QTY=%s{job(Copies),3,ANSI,NONE}\r\n")", 1, "@PJL SET QTY=655\r\n"},
      {R"("X=%s{Job(Copies),0,ANSI,NONE}\r\n")", 1, "X=\r\n"},
      {R"("X=%s{Job(Copies),0,ANSI,NONE}\r\n"/OMIT)", 1, ""},
      {R"("X=%s{Job(Copies),0,ANSI,NONE}" /NOTE /OMIT)", 1, "X="},  // only the first "/" of the tail counts
      {R"("X=%s{Job(Copies), +2,ANSI,NONE}")", 1, "X=65"},
      {R"("X=%s{Job(Copies),0005,ANSI,NONE}")", 0, ""},
      {R"("X=%s{Job(Copies),5,ANSI,NONE")", 0, ""},
      {R"("X=%s{Job(Copies),5}")", 0, ""},
      {R"("X=%s{Job(DriverJobId),4,ANSI,NONE}")", 1, "X=JOB-"},
      {R"("X=%s{Job(DriverJobId),-1,ANSI,NONE}")", 1, "X=JOB-0001"},
      {R"("A=%s{Job()" + name31 + R"(),5,ANSI,NONE}B")", 1, "A=B"},
      {R"("A=%s{Job()" + name32 + R"(),5,ANSI,NONE}B")", 0, ""},
      {R"("A=%s{Job(Unknown),5,ANSI,NONE}B"/OMIT)", 1, ""},
      {R"("100% %s{Job(Copies),5,ANSI,NONE}")", 1, "100% %s{Job(Copies),5,ANSI,NONE}"},
      {R"("%s{Job(Copies),2,ANSI,NONE}-%s{Job(DriverJobId),3,ANSI,NONE}\r\n")", 1, "65-JOB\r\n"},
      {R"("%s{Job(SecurePrintId),5,ANSI,NONE}")", 0, ""},
      {"", 1, ""},
  };
  for (const auto& c : cases) {
    const auto [result, written] = Line(c.text);
    EXPECT_EQ(result != 0, c.result != 0) << c.text;
    EXPECT_EQ(written, c.written) << c.text;
  }
}

TEST_F(PjlLineTest, Utf8AndAnsiFormsOfJobTexts) {
  std::u16string doc = u"Gr\u00FC\u00DFe";
  std::memcpy(pdev_->szDocName, doc.c_str(), (doc.size() + 1) * 2);
  // The literal is split before the last letter, because an e directly after \x9F would be read as
  // a further digit of the escape.
  EXPECT_EQ(Line(R"("%s{API(JobName),80,UTF8,NONE}")").second, "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ(Line(R"("%s{API(JobName),80,ANSI,NONE}")").second, "Gr\xFC\xDF" "e");
  EXPECT_EQ(Line(R"("%s{API(JobName),3,UTF8,NONE}")").second, "Gr");  // never half a character
  EXPECT_EQ(Line(R"("%s{API(JobName),0,UTF8,NONE}")").first, 0);  // a converted text fails at 0
  EXPECT_EQ(Line(R"("%s{Job(JobName),80,UTF8,NONE}")").first, 0);  // wrong kind of source
  EXPECT_EQ(Line(R"("U=%s{API(UserName),4,ANSI,NONE}")").second, "U=test");
}

TEST_F(PjlLineTest, ValuesFromOutsideCannotAddLines) {
  std::u16string doc = u"Report\"\r\n@PJL SET RESET=ON\r\nend\x01";
  std::memcpy(pdev_->szDocName, doc.c_str(), (doc.size() + 1) * 2);
  std::memcpy(pdev_->szDriverJobId, "12\\\\34\"", 7);
  const auto [result, written] = Line(R"("@PJL SET JOBNAME=\"%s{API(JobName),80,UTF8,NONE}\"\r\n")");
  EXPECT_EQ(result, 1);
  // The quote becomes an apostrophe and each control character a space, so CR LF leaves two spaces
  // and \x01 one. The command text survives, but inside the quoted value.
  EXPECT_EQ(written, "@PJL SET JOBNAME=\"Report'  @PJL SET RESET=ON  end \"\r\n");
  // The backslash rule is for texts of the data file only.
  EXPECT_EQ(Line(R"("%s{Job(DriverJobId),26,ANSI,NONE}")").second, "12\\\\34'");
}

TEST_F(PjlLineTest, ALineLongerThanItsBufferIsNotWritten) {
  std::u16string doc(300, u'd');
  std::memcpy(pdev_->szDocName, doc.c_str(), (doc.size() + 1) * 2);
  const std::string p = "%s{API(JobName),-1,ANSI,NONE}";
  // Three values of 300 characters fit the line buffer, four do not, and then the line fails as a
  // whole instead of being cut. A single value is treated differently: 600 characters are
  // shortened to 511 and the line is written.
  EXPECT_EQ(Line("\"" + p + p + p + "\"").second.size(), 900u);
  EXPECT_EQ(Line("\"" + p + p + p + p + "\""), std::make_pair(0, std::string()));
  std::u16string longer(600, u'e');
  std::memcpy(pdev_->szDocName, longer.c_str(), (longer.size() + 1) * 2);
  EXPECT_EQ(Line("\"" + p + "\"").second, std::string(511, 'e'));  // the value keeps its terminator
}

TEST_F(PjlLineTest, AMarkedValueIsNeverWrittenInTheClear) {
  std::memcpy(pdev_->szDriverJobId, "secret", 6);
  // With encryption off for the model, a value marked AES or DES makes the line fail, so the plain
  // text is not used as a substitute.
  model_.bMachineEncryption = 0;
  EXPECT_EQ(Line(R"("K=%s{Job(DriverJobId),-1,ANSI,AES}\r\n")"), std::make_pair(0, std::string()));
  EXPECT_EQ(Line(R"("K=%s{Job(DriverJobId),-1,ANSI,DES}\r\n")"), std::make_pair(0, std::string()));
}

// Runs the line tests with keys installed and AES chosen. The keys are global to the process, so
// TearDown resets them before another test can see them; the base SetUp runs first because model_
// is changed after it.
class PjlCipherTest : public PjlLineTest {
 protected:
  void SetUp() override {
    PjlLineTest::SetUp();
    vx::InstallCredentialKeys(vx_test::InstalledKeys());
    model_.bMachineEncryption = 1;  // AES
  }
  void TearDown() override {
    vx::ResetCredentialKeysForTesting();
    PjlLineTest::TearDown();
  }
};

TEST_F(PjlCipherTest, EncryptedValuesAreWrittenAsWholeHexText) {
  std::memcpy(pdev_->szDriverJobId, "secret", 6);
  const auto [result, written] = Line(R"("K=%s{Job(DriverJobId),-1,ANSI,AES}\r\n")");
  ASSERT_EQ(result, 1);
  ASSERT_GT(written.size(), 6u);
  // Takes off the two characters "K=" in front and the CR LF behind, four in total, which leaves
  // the hexadecimal digits.
  const std::string hex = written.substr(2, written.size() - 4);
  EXPECT_EQ(hex.size() % 2, 0u);
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(hex.find("secret"), std::string::npos);
  EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
  // A hexadecimal text that does not fit its limit fails the line.
  EXPECT_EQ(Line(R"("K=%s{Job(DriverJobId),8,ANSI,AES}\r\n")"), std::make_pair(0, std::string()));
  // Nothing to hide: an empty value stays empty and its omit line is dropped.
  std::memset(pdev_->szDriverJobId, 0, sizeof pdev_->szDriverJobId);
  EXPECT_EQ(Line(R"("K=%s{Job(DriverJobId),-1,ANSI,AES}\r\n"/OMIT)").second, "");
}

}  // namespace
