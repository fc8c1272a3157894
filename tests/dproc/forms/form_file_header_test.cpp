// The dialogs' reading of a form file header and the form's display name.
#include <plat/codepage.h>

#include "form_fixture.h"

using namespace formtest;
using namespace vx::dproc;

namespace {

// FormRoot's SetUp makes the C:\forms folder that WriteForm and MakeFifo need.
class FormFileHeaderTest : public FormRoot {};

// The version, not the size field, decides how much is needed and copied: 96 bytes for version 1,
// 224 for version 2. A version 2 file whose size field says 96 therefore still yields 224 bytes.
TEST_F(FormFileHeaderTest, TheWholeHeaderOfVersionOneOrTwoFromARegularFile) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    bool valid;
  };
  std::vector<BYTE> other_magic = FormBytes(2, 300);
  // Only the fourth magic byte differs, so a check of fewer bytes would accept this file.
  other_magic[3] = '2';
  const Case cases[] = {
      {"version 2 with data", FormBytes(2, 300), true},
      {"version 2, header only", FormBytes(2, 224), true},
      {"version 2 of 150 bytes", FormBytes(2, 150), false},
      {"version 2 sized 96", FormBytes(2, 300, "Form", 96), true},
      {"version 1 of 96 bytes", FormBytes(1, 96, "Form", 96), true},
      {"version 1 of 95 bytes", FormBytes(1, 95, "Form", 96), false},
      {"version 3", FormBytes(3, 300), false},
      {"version 0", FormBytes(0, 300), false},
      {"another magic", other_magic, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    const std::u16string path = WriteForm("case.vfo", c.bytes);
    BYTE header[224];
    // The filler makes a byte the reader leaves unwritten differ from the zeros expected after a
    // short header.
    std::memset(header, 0xCC, sizeof header);
    EXPECT_EQ(ReadFormFileHeader(path.c_str(), header), BOOL(c.valid)) << c.what;
    if (!c.valid) continue;
    // For the 96-byte version 1 file, kept is 96 and the loop below checks bytes 96 to 223; for
    // version 2 it is 224 and the loop does nothing.
    const size_t kept = std::min<size_t>(c.bytes[4] == 1 ? 96 : 224, c.bytes.size());
    EXPECT_EQ(std::memcmp(header, c.bytes.data(), kept), 0) << c.what;
    for (size_t i = kept; i < 224; ++i) ASSERT_EQ(header[i], 0) << c.what << " byte " << i;
  }
  BYTE header[224];
  const std::u16string fine = WriteForm("fine.vfo", FormBytes(2, 300));
  EXPECT_FALSE(ReadFormFileHeader(fine.c_str(), nullptr));
  EXPECT_FALSE(ReadFormFileHeader(nullptr, header));
  EXPECT_FALSE(ReadFormFileHeader(Path("missing.vfo").c_str(), header));
  EXPECT_FALSE(ReadFormFileHeader(u"C:\\forms", header)) << "a folder";
  // A FIFO is refused at once instead of waiting for a writer.
  EXPECT_FALSE(ReadFormFileHeader(MakeFifo("pipe.vfo").c_str(), header));
}

TEST_F(FormFileHeaderTest, TheDisplayNameIsTheAnsiNameElseTheWideOne) {
  FormFileHeader header{};
  std::memcpy(header.szFormName, "B\xfcro", 4);  // code page 1252
  const char16_t wide[] = u"\u03a9mega";
  std::memcpy(header.szFormNameW, wide, sizeof wide);
  WCHAR name[80];
  GetFormDisplayName(header, name, 80);
  EXPECT_EQ(std::u16string(name), u"B\u00fcro");
  // Clearing just the first byte makes the ANSI name empty, though the rest of it is still there.
  header.szFormName[0] = 0;
  GetFormDisplayName(header, name, 80);
  EXPECT_EQ(std::u16string(name), u"\u03a9mega");
  // Unterminated fields end at their size; a small buffer cuts the name.
  std::memset(header.szFormName, 'A', sizeof header.szFormName);
  GetFormDisplayName(header, name, 80);
  EXPECT_EQ(std::u16string(name), std::u16string(64, u'A'));
  GetFormDisplayName(header, name, 5);
  EXPECT_EQ(std::u16string(name), u"AAAA");
  header.szFormName[0] = 0;
  // Overwrites the terminator too, so only the field size of 64 can end the name.
  for (WCHAR& unit : header.szFormNameW) unit = u'W';
  GetFormDisplayName(header, name, 80);
  EXPECT_EQ(std::u16string(name), std::u16string(64, u'W'));
}

}  // namespace
