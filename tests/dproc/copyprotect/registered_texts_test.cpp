// The stamp texts the device registered, taken from its kind-6 block into the
// stamp-text list: the names come back from the kept copy first, and a
// damaged block names no row outside its entries, reads no byte beyond
// them and never shows more than 31 characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <dproc/copy_protect.h>

namespace copyprotecttest {
namespace {

using namespace vx;
using namespace vx::dproc;

constexpr int kFirstRegistered = 8;  // the rows after the 8 fixed texts

struct Entry {
  int slot;  // place in the block, 0 to 7
  LONG number;
  BYTE has_text;
  std::string text;  // bytes from +9, written as they are (no terminator added)
};

std::vector<BYTE> Block(SHORT count, const std::vector<Entry>& entries) {
  std::vector<BYTE> block(kRegisteredTextBlockSize);
  std::memcpy(block.data(), &count, sizeof count);
  for (const Entry& e : entries) {
    const size_t at = size_t(e.slot) * 48;
    std::memcpy(block.data() + at + 4, &e.number, sizeof e.number);
    block[at + 8] = e.has_text;
    std::memcpy(block.data() + at + 9, e.text.data(), std::min(e.text.size(), block.size() - at - 9));
  }
  return block;
}

std::u16string NameOf(int row) {
  WCHAR name[48];
  std::memcpy(name, &CopyProtectStampTexts()[row].entry.szDisplay, sizeof name);
  return std::u16string(name);
}

void SetKeptName(int row, const std::u16string& name) {
  WCHAR text[48] = {};
  std::memcpy(text, name.data(), name.size() * sizeof(WCHAR));
  std::memcpy(&CopyProtectStampTextsKept()[row].entry.szDisplay, text, sizeof text);
}

class RegisteredTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCopyProtectLists();
    for (int row = 0; row < kStampTextRows - 1; ++row) SetKeptName(row, u"kept " + std::u16string(1, char16_t(u'A' + row)));
    LoadRegisteredStampTexts(nullptr);
  }
  void TearDown() override { ResetCopyProtectLists(); }
};

TEST_F(RegisteredTexts, EntriesNameTheNthRegisteredRowAndTheRestKeepTheirNames) {
  const std::vector<BYTE> block = Block(2, {{0, 2, 1, "Internal memo"}, {1, 5, 1, ""}});
  LoadRegisteredStampTexts(block.data());
  for (int row = 0; row < kStampTextRows - 1; ++row) {
    SCOPED_TRACE(row);
    const CopyProtectEntry& e = CopyProtectStampTexts()[row];
    if (row == kFirstRegistered + 1) {
      EXPECT_EQ(NameOf(row), u"Internal memo");
      EXPECT_EQ(e.bDevice, 1);
    } else if (row == kFirstRegistered + 4) {
      EXPECT_EQ(NameOf(row), u"");
      EXPECT_EQ(e.bDevice, 1);
    } else {
      EXPECT_EQ(NameOf(row), u"kept " + std::u16string(1, char16_t(u'A' + row)));
      EXPECT_EQ(e.bDevice, 0);
    }
  }
  // The next reading starts again from the kept names: a text the device
  // dropped is gone.
  LoadRegisteredStampTexts(Block(1, {{0, 5, 1, "Later"}}).data());
  EXPECT_EQ(NameOf(kFirstRegistered + 1), u"kept J");
  EXPECT_EQ(CopyProtectStampTexts()[kFirstRegistered + 1].bDevice, 0);
  EXPECT_EQ(NameOf(kFirstRegistered + 4), u"Later");
}

TEST_F(RegisteredTexts, DamagedBlocksNameOnlyRowsTheirEntriesMayName) {
  const std::string long_text(39, 'x');  // fills the entry to its end, no terminator
  const std::string emoji = "\xF0\x9F\x98\x80";  // one character of two UTF-16 units
  struct Case {
    const char* what;
    std::vector<BYTE> block;
    int row;                  // the registered row (1 to 8) expected named, 0 none
    std::u16string name;
  } cases[] = {
      {"count above 8 reads 8 entries", Block(300, {{7, 8, 1, "eighth"}}), 8, u"eighth"},
      {"negative count reads none", Block(-1, {{0, 1, 1, "first"}}), 0, u""},
      {"number 0 names no row", Block(1, {{0, 0, 1, "zero"}}), 0, u""},
      {"number 9 names no row", Block(1, {{0, 9, 1, "nine"}}), 0, u""},
      {"negative number names no row", Block(1, {{0, -1, 1, "minus"}}), 0, u""},
      {"entry without text flag is passed over", Block(1, {{0, 3, 0, "hidden"}}), 0, u""},
      {"unterminated text is cut to 31", Block(1, {{0, 3, 1, long_text}}), 3, std::u16string(31, u'x')},
      {"last entry unterminated to the block's end", Block(8, {{7, 6, 1, long_text + "yyyy"}}), 6,
       std::u16string(31, u'x')},
      {"invalid sequence replaced", Block(1, {{0, 4, 1, std::string("a\xFF" "b\0", 4)}}), 4, u"a\uFFFDb"},
      {"no half pair at the cut", Block(1, {{0, 2, 1, std::string(30, 'e') + emoji}}), 2, std::u16string(30, u'e')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadRegisteredStampTexts(c.block.data());
    for (int n = 1; n <= 8; ++n) {
      const int row = kFirstRegistered + n - 1;
      if (n == c.row) {
        EXPECT_EQ(NameOf(row), c.name);
        EXPECT_EQ(CopyProtectStampTexts()[row].bDevice, 1);
      } else {
        EXPECT_EQ(CopyProtectStampTexts()[row].bDevice, 0) << n;
      }
    }
    for (int row = 0; row < kFirstRegistered; ++row) EXPECT_EQ(CopyProtectStampTexts()[row].bDevice, 0);
  }
}

}  // namespace
}  // namespace copyprotecttest
