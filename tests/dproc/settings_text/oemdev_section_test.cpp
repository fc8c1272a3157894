// [OEMDEV] and the preset header: the key table laid over the record, every
// setting through a saved file and back, the restore gates, and the header
// sections with a shipped preset's names.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <plat/win.h>

#include <dproc/settings_sections.h>

#include "run_tool.h"
#include "settings_text_support.h"

namespace {

using namespace vx::dproc;

// Fills the bytes of the whole record, so a test can pick a pattern such as 0x22 and later tell a
// field that was left alone from one that was written with 0.
std::unique_ptr<OEMDEV> NewRecord(BYTE fill = 0) {
  auto record = std::make_unique<OEMDEV>();
  std::memset(record.get(), fill, sizeof(OEMDEV));
  return record;
}

// row.offset counts bytes from the start of the record. Offsets can be odd (sizServerPaper.cy is
// at 10475), so callers copy and compare with memcpy and memcmp and never read through a LONG
// pointer.
BYTE* Field(OEMDEV* record, const SettingKeyRow& row) { return reinterpret_cast<BYTE*>(record) + row.offset; }

// An unknown key records a failure but still returns a row, the first one, so the reference stays
// valid and the test runs on with checks that then concern the wrong key.
const SettingKeyRow& Row(const char* key) {
  for (DWORD i = 0; i < OemDevKeyCount(); ++i)
    if (std::strcmp(OemDevKeyTable()[i].key, key) == 0) return OemDevKeyTable()[i];
  ADD_FAILURE() << key;
  return OemDevKeyTable()[0];
}

BYTE AllFlags[kRestoreFlagCount] = {1, 1, 1, 1, 1, 1, 1, 1};

TEST(OemDevKeys, LaidOverTheRecordDisjointAndInsideTheirFields) {
  // Fatal on a mismatch, because the checks at the end index row 503 directly.
  ASSERT_EQ(OemDevKeyCount(), 504u);
  std::set<std::string> keys;
  // One counter for each byte of the record, raised by the row that covers the byte.
  std::vector<BYTE> owner(sizeof(OEMDEV), 0);
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(keys.insert(row.key).second);
    const DWORD width = SettingWidthBytes(row);
    EXPECT_EQ(width, row.fieldSize);
    // Fatal, because the loop below indexes owner with these offsets. It also keeps the keys in
    // front of dwChecksum, so no row reaches the checksum.
    ASSERT_LE(row.offset + width, offsetof(OEMDEV, dwChecksum));
    // The post-increment compares the count before this row: the first row to claim a byte sees 0,
    // a second one sees 1 and fails with the byte's number.
    for (DWORD b = row.offset; b < row.offset + width; ++b) EXPECT_EQ(owner[b]++, 0) << "byte " << b;
  }
  // Places that others read.
  EXPECT_EQ(Row("nCopies").offset, 598);
  EXPECT_EQ(Row("nOutputMethod").offset, 603);
  EXPECT_EQ(Row("sizServerPaper.cy").offset, 10475);
  // The elements are four bytes apart, so number 26 starts at 5436 + 104 = 5540.
  EXPECT_EQ(Row("SubTTFontNameNumber[26]").offset, 5436 + 26 * 4);
  EXPECT_EQ(std::string(OemDevKeyTable()[0].key), "bPassthruOff");
  EXPECT_EQ(std::string(OemDevKeyTable()[503].key), "sizServerPaper.cy");
}

// A value for each key that a wrong width or sign would change.
void FillExtremes(OEMDEV* record) {
  // Each list holds values that change when read with the other sign: the byte 255 would come back
  // as -1, and the word 32768 as -32768. None of them is 0, so a key that was never read also
  // differs from a zeroed record.
  const LONG u1[] = {255, 1, 128}, s1[] = {-128, 127, -1}, u2[] = {65535, 1, 32768}, s2[] = {-32768, 32767, -1},
             s4[] = {INT_MIN, INT_MAX, -1};
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    BYTE* field = Field(record, row);
    LONG value = 0;
    switch (row.width) {
      // The table index picks the value, so rows 0, 1 and 2 take the first, second and third entry
      // of their own list and row 3 starts again.
      case kWidthU1: value = u1[i % 3]; break;
      case kWidthS1: value = s1[i % 3]; break;
      case kWidthU2: value = u2[i % 3]; break;
      case kWidthS2: value = s2[i % 3]; break;
      case kWidthS4: value = s4[i % 3]; break;
      // The capacity counts bytes and includes the terminator. With a capacity of 32, the six
      // fixed characters and twelve two-byte kanji make 30, and one x brings the text to 31. The
      // fixed start needs a capacity of at least 7.
      case kWidthAnsi: {
        // Quote, apostrophe, backslash, CR LF, then CP932 kanji and ASCII to the brim.
        std::string text = "q\"'\\\r\n";
        while (text.size() + 2 <= row.capacity - 1u) text += "\x93\xfa";
        while (text.size() + 1 <= row.capacity - 1u) text += 'x';
        std::memset(field, 0, row.capacity);
        std::memcpy(field, text.data(), text.size());
        // The text is already in place; leaving the switch with break would let the integer copy
        // below overwrite its start.
        continue;
      }
      case kWidthWide: {
        std::u16string text = u"q\"'\\\r\n";
        while (text.size() < row.capacity - 1u) text += u'日';
        // Here the capacity counts UTF-16 units, so the byte counts are doubled.
        std::memset(field, 0, row.capacity * 2u);
        std::memcpy(field, text.data(), text.size() * 2);
        continue;
      }
    }
    // Copies the low bytes of the LONG, which come first on a little-endian machine: -128 is
    // 0xFFFFFF80 and leaves 0x80 in a one-byte field.
    std::memcpy(field, &value, SettingWidthBytes(row));
  }
}

TEST(OemDevSection, EverySettingThroughASavedFileAndBack) {
  // The kanji in the ANSI fields are CP932 bytes and pass through the code page both when written
  // and when read, so it must stay set until the second transfer is done.
  plat::SetAnsiCodePage(932);
  auto written = NewRecord();
  FillExtremes(written.get());
  auto bundle = std::make_unique<SettingsBundle>();
  std::memset(bundle.get(), 0, sizeof(SettingsBundle));
  bundle->pOemDev = written.get();
  settingstest::Document document(SettingFile_Create());
  ASSERT_TRUE(SettingFile_XferAll(TRUE, document.get(), bundle.get()));
  const auto path = settingstest::TempFile("every-setting.vsf");
  ASSERT_TRUE(SettingFile_Save(document.get(), settingstest::PlatformPath(path).c_str()));

  // Starts from zeros, which no extreme value equals, so a key lost on the way shows up below as a
  // difference.
  auto read = NewRecord();
  std::memset(bundle.get(), 0, sizeof(SettingsBundle));
  bundle->pOemDev = read.get();
  settingstest::Document loaded(SettingFile_Load(settingstest::PlatformPath(path).c_str()));
  ASSERT_NE(loaded, nullptr);
  ASSERT_TRUE(SettingFile_XferAll(FALSE, loaded.get(), bundle.get()));
  SettingsBundle_FreeLists(bundle.get());
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    // Compares the whole width and not just up to a terminator, so the last unit of a full text
    // field counts too.
    EXPECT_EQ(std::memcmp(Field(written.get(), row), Field(read.get(), row), SettingWidthBytes(row)), 0) << row.key;
  }
  plat::SetAnsiCodePage(1252);

  const std::string bytes = settingstest::ReadBytes(path);
  // The first three bytes are the byte-order mark, which is not part of the document's text and
  // would spoil the comparison.
  const vx_test::ToolRun iconv = vx_test::RunTool("iconv -f UTF-8 -t UTF-16LE", bytes.substr(3));
  ASSERT_EQ(iconv.status, 0) << iconv.err;
  const std::u16string text = settingstest::Text(document.get());
  // The length is passed explicitly because UTF-16 text is full of zero bytes, at which a plain C
  // string would end.
  EXPECT_EQ(iconv.out, std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
}

TEST(OemDevSection, RestoreFlagsGateTheirGroupsWhenReading) {
  auto source = NewRecord();
  FillExtremes(source.get());
  settingstest::Document document(SettingFile_Create());
  ASSERT_TRUE(SettingFile_XferOemDev(TRUE, document.get(), TRUE, source.get(), AllFlags));
  struct Case {
    const char* id;
    int cleared;  // restore flag cleared, or -1
    BOOL include_output_method;
    // Compared with row.gate, while cleared indexes the flag array. For the three flag groups both
    // are the same constant.
    signed char kept;  // the gate whose keys keep their values
    // Pins the size of the group, so a key that moves to another gate in the table fails here even
    // if it is read correctly.
    int kept_keys;
  };
  const Case cases[] = {
      {"flag 0: paper and orientation", kRestorePaper, TRUE, kRestorePaper, 8},
      {"flag 1: copies", kRestoreCopies, TRUE, kRestoreCopies, 1},
      {"flag 2: paper types", kRestorePaperType, TRUE, kRestorePaperType, 66},
      {"no output method", -1, FALSE, kGateOutputMethod, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Built anew for each case, so that a flag cleared by one case is set again in the next.
    BYTE flags[kRestoreFlagCount] = {1, 1, 1, 1, 1, 1, 1, 1};
    if (c.cleared >= 0) flags[c.cleared] = 0;
    // 0x22 repeated is none of the values in the source, so a field shows plainly whether it was
    // read or kept.
    auto target = NewRecord(0x22);
    ASSERT_TRUE(SettingFile_XferOemDev(FALSE, document.get(), c.include_output_method, target.get(), flags));
    int kept = 0;
    for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
      const SettingKeyRow& row = OemDevKeyTable()[i];
      const DWORD width = SettingWidthBytes(row);
      const std::vector<BYTE> got(Field(target.get(), row), Field(target.get(), row) + width);
      if (row.gate == c.kept) {
        ++kept;
        EXPECT_EQ(got, std::vector<BYTE>(width, 0x22)) << row.key;
      } else {
        EXPECT_EQ(got, std::vector<BYTE>(Field(source.get(), row), Field(source.get(), row) + width)) << row.key;
      }
    }
    EXPECT_EQ(kept, c.kept_keys);
  }
}

TEST(OemDevSection, MissingSectionAndNumbersTheFieldCannotHold) {
  // Without [OEMDEV]: integers 0, ANSI texts empty, wide texts unchanged.
  auto record = NewRecord(0x33);
  settingstest::Document empty = settingstest::Parse(u"[Other]\r\nk=1");
  ASSERT_TRUE(SettingFile_XferOemDev(FALSE, empty.get(), TRUE, record.get(), AllFlags));
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    const BYTE* field = Field(record.get(), row);
    if (row.width == kWidthWide) EXPECT_EQ(field[0], 0x33) << row.key;
    else if (row.width == kWidthAnsi) EXPECT_EQ(field[0], 0) << row.key;
    else EXPECT_EQ(std::vector<BYTE>(field, field + row.fieldSize), std::vector<BYTE>(row.fieldSize, 0)) << row.key;
  }

  settingstest::Document d = settingstest::Parse(
      u"[OEMDEV]\r\nnOrientation=-1\r\nnScale=70000\r\nsizPaper.cx=2100\r\nsizPaper.cy=2970\r\n"
      u"nOutPaperSize=357\r\nsizOutPaper.cx=1\r\nsizOutPaper.cy=2\r\nnOutputMethod=3\r\n");
  // The three fields get values that are neither 0 nor what the text holds, so keeping, clearing
  // and reading can be told apart.
  record = NewRecord();
  record->nOutputMethod = 9;
  record->nOrientation = 2;
  record->nScale = 150;
  // A number its field cannot hold is refused and the field keeps its value;
  // the other keys are read all the same.
  SetLastError(0);
  EXPECT_FALSE(SettingFile_XferOemDev(FALSE, d.get(), FALSE, record.get(), AllFlags));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  EXPECT_EQ(record->nOrientation, 2);
  EXPECT_EQ(record->nScale, 150);
  // The text gives sizOutPaper as 1 by 2, yet with nOutPaperSize=357 the record ends up with the
  // 2100 by 2970 of sizPaper.
  EXPECT_EQ(record->sizOutPaper.cx, 2100);
  EXPECT_EQ(record->sizOutPaper.cy, 2970);
  // The text says 3, but the call leaves the output method out, so the 9 from before stays.
  EXPECT_EQ(record->nOutputMethod, 9);
}

TEST(OemDevSection, WritingIsCompleteAndUngated) {
  auto record = NewRecord();
  record->nOutputMethod = 3;
  // All flags are off, and the gated nOrientation still has to appear below: flags matter only
  // when reading. Leaving out nOutputMethod comes from the FALSE argument instead.
  BYTE none[kRestoreFlagCount] = {};
  settingstest::Document d(SettingFile_Create());
  ASSERT_TRUE(SettingFile_XferOemDev(TRUE, d.get(), FALSE, record.get(), none));
  const std::string text = settingstest::Utf8(settingstest::Text(d.get()));
  EXPECT_EQ(text.find("nOutputMethod"), std::string::npos);
  EXPECT_NE(text.find("\r\nnOrientation=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nSubTTFontName[26]=\"\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nSubTTFontNameNumber[26]=0\r\n"), std::string::npos);
  size_t lines = 0;
  // Steps over both characters of each CR LF. Every line ends in one, so the count is the number
  // of lines: 504 keys less nOutputMethod, plus the header.
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 1u + 503u);  // the header and 503 keys
}

TEST(OemDevSection, ANarrowAnsiFieldRefusesALongText) {
  settingstest::Document d = settingstest::Parse(u"[OEMDEV]\r\nszZQSectionName=\"" + std::u16string(2000, u'x') + u"\"");
  auto record = NewRecord(0x44);
  SetLastError(0);
  EXPECT_FALSE(SettingFile_XferOemDev(FALSE, d.get(), TRUE, record.get(), AllFlags));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  // The field held 0x44 before, so the zeros show that a refused text empties the field and does
  // not leave its beginning there.
  EXPECT_EQ(std::string(record->szZQSectionName, 9), std::string(9, '\0'));
  EXPECT_EQ(record->nCopies, 0);  // the other keys were read all the same
}

// ---- The header --------------------------------------------------------------------

EasySetHeader SampleHeader() {
  // Zeroed first, so that the unused ends of the texts compare equal in the memcmp of the round
  // trip. The copied lengths count the terminator: eight kanji and kana make 9 units.
  EasySetHeader header{};
  header.dwMagic = kEasySetMagic;
  header.dwVersion = kEasySetVersion;
  std::memcpy(header.szName, u"社内用の両面印刷", 9 * 2);
  std::memcpy(header.szComment, u"Line one\r\nit's \"quoted\"", 24 * 2);
  std::memcpy(header.szModel, u"VORMEX Test", 12 * 2);
  std::memcpy(header.szVersion, u"1.2.6", 6 * 2);
  std::memcpy(header.szSystem, u"Windows NT x64", 15 * 2);
  std::memcpy(header.szLanguage, u"JA", 3 * 2);
  return header;
}

TEST(EasySetHeaderSections, RoundTripAndFormat) {
  EXPECT_EQ(std::memcmp("ZQES", &kEasySetMagic, 4), 0);
  EXPECT_EQ(std::vector<BYTE>(DefaultRestoreFlags, DefaultRestoreFlags + 8), std::vector<BYTE>(8, 0));
  EasySetHeader header = SampleHeader();
  settingstest::Document d(SettingFile_Create());
  // Starts as TRUE so that the FALSE below must come from the call: without a shipped entry no
  // name can have been taken from one.
  BOOL named = TRUE;
  ASSERT_TRUE(SettingFile_XferHeader(TRUE, d.get(), nullptr, &header, &named));
  EXPECT_FALSE(named);
  EXPECT_EQ(settingstest::Describe(d.get()),
            "[DriverInfo] K(model|\"VORMEX Test\") K(version|\"1.2.6\") K(versionnum|1) "
            "K(system|\"Windows NT x64\") K(language|\"JA\") [EasySetName] K(name|\"社内用の両面印刷\") "
            "K(comment|\"Line one\\r\\nit\\'s \\\"quoted\\\"\")");
  EasySetHeader read{};
  // The last argument may be null when the caller does not ask where the name came from.
  ASSERT_TRUE(SettingFile_XferHeader(FALSE, d.get(), nullptr, &read, nullptr));
  EXPECT_EQ(read.dwMagic, 0u);  // the magic is not in the text
  read.dwMagic = kEasySetMagic;
  EXPECT_EQ(std::memcmp(&read, &header, sizeof header), 0);
}

TEST(EasySetHeaderSections, ValidityAndShippedNames) {
  EasySetHeader header = SampleHeader();
  EXPECT_TRUE(IsValidEasySetHeader(&header));
  header.dwVersion = 2;
  EXPECT_FALSE(IsValidEasySetHeader(&header));
  header = SampleHeader();
  // Differs from the right magic only in its lowest byte, 0x51 where 'Z' has 0x5A, so all four
  // bytes have to be compared.
  header.dwMagic = 0x53455151;
  EXPECT_FALSE(IsValidEasySetHeader(&header));

  ShippedPresetName entry{};
  std::memcpy(entry.szName, u"Shipped", 8 * 2);
  for (int i = 0; i < 255; ++i) entry.szComment[i] = u'c';  // no terminator: read to 255
  // There is no [EasySetName] here, so both name and comment have to come from the shipped entry.
  settingstest::Document d = settingstest::Parse(u"[DriverInfo]\r\nmodel=\"M\"\r\n");
  EasySetHeader read{};
  BOOL named = FALSE;
  EXPECT_TRUE(SettingFile_XferHeader(FALSE, d.get(), &entry, &read, &named));
  EXPECT_TRUE(named);
  EXPECT_EQ(std::u16string(read.szName), u"Shipped");
  EXPECT_EQ(std::u16string(read.szComment, 256), std::u16string(255, u'c') + u'\0');
  EXPECT_EQ(read.dwVersion, 0u);  // a missing "versionnum"

  d = settingstest::Parse(u"[EasySetName]\r\nname=\"Own\"\r\ncomment=\"Mine\"\r\n");
  read = {};
  // The entry is passed again, but the text's own name wins and named goes from TRUE back to
  // FALSE.
  EXPECT_TRUE(SettingFile_XferHeader(FALSE, d.get(), &entry, &read, &named));
  EXPECT_FALSE(named);
  EXPECT_EQ(std::u16string(read.szName), u"Own");
}

}  // namespace
