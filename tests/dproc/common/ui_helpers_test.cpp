// Device option choices, ANSI to UTF-8 checked against iconv, the N-up tables
// and layout class, and DIB palettes read back from the platform.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include <dproc/text_targets.h>
#include <dproc/ui_helpers.h>

using namespace vx;
using namespace vx::dproc;

namespace {

// The row is zeroed and one byte less than the field is copied, so a keyword is ended even when it
// is cut. An empty keyword makes the row that closes a list.
OptionEntry Choice(const char* keyword) {
  OptionEntry row{};
  std::strncpy(row.head.szKeyword, keyword, kOptionKeywordSize - 1);
  return row;
}

// The row only points at the choices, so the array passed in has to outlive it.
DeviceOptionRow Option(const char* keyword, OptionEntry* values) {
  DeviceOptionRow row{};
  row.nSize = sizeof row;
  std::strncpy(row.szKeyword, keyword, kOptionKeywordSize - 1);
  row.pValues = values;
  return row;
}

// Option[i] holds a row number in the choices of the list's i-th option. Option[0] is 1, so for
// OpDuplex the row named Installed is the selected one and NotInstalled is not.
TEST(DeviceOptionChoice, TheCurrentIndexMustNameTheChoiceRow) {
  OptionEntry duplex[] = {Choice("NotInstalled"), Choice("Installed"), Choice("")};
  OptionEntry memory[] = {Choice("128MB"), Choice("256MB"), Choice("")};
  DeviceOptionRow list[] = {Option("OpDuplex", duplex), Option("OpMemory", memory), Option("", nullptr)};
  DevOption options{};
  options.Option[0] = 1;
  options.Option[1] = 7;  // beyond the option's choices
  struct Case {
    const char* option;
    const char* choice;
    BOOL selected;
  } cases[] = {
      {"OpDuplex", "Installed", TRUE},     {"OpDuplex", "NotInstalled", FALSE}, {"opduplex", "Installed", FALSE},
      {"OpMemory", "128MB", FALSE},        {"OpMemory", "256MB", FALSE},        {"OpHDD", "Installed", FALSE},
  };
  // Keywords are compared with case, so opduplex finds nothing. An option that is not in the list
  // and an index past the choices both count as not selected.
  for (const Case& c : cases)
    EXPECT_EQ(IsDeviceOptionValueSelected(&options, list, c.option, c.choice), c.selected)
        << c.option << " " << c.choice;

  // Selecting works on the module's list.
  DeviceOptionRow*& module = ModuleDeviceOptionList();
  // The list lives on this test's stack, so the module's pointer has to be put back before the
  // test ends or later tests would follow a dangling pointer.
  DeviceOptionRow* saved = module;
  module = list;
  EXPECT_TRUE(SelectDeviceOptionValue(&options, "OpMemory", "256MB"));
  // 256MB is row 1, which replaces the index 7 that was out of range. The unknown choice after it
  // is refused and must leave that 1 as it is.
  EXPECT_EQ(options.Option[1], 1u);
  EXPECT_FALSE(SelectDeviceOptionValue(&options, "OpMemory", "512MB"));
  EXPECT_EQ(options.Option[1], 1u);
  module = saved;
}

// An independent conversion to compare with. The output gets four bytes for each input byte, the
// most one UTF-8 character takes. iconv counts `room` down as it writes, so the size minus `room`
// is the length produced.
std::string IconvToUtf8(const char* code_page, const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", code_page);
  std::string in = bytes, out(bytes.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  const size_t done = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  EXPECT_NE(done, size_t(-1));
  out.resize(out.size() - room);
  return out;
}

class AnsiToUtf8Test : public ::testing::Test {
 protected:
  // Drops the code page a test has set, so that it does not reach the next test.
  void TearDown() override { plat::ui::Reset(); }
};

TEST_F(AnsiToUtf8Test, EqualsIconvInTheAnsiCodePage) {
  // One code page uses single bytes and the other double bytes. The number selects the page for
  // the platform, the name selects the same page for iconv.
  struct Case {
    UINT page;
    const char* iconv_name;
    std::string bytes;
  } cases[] = {
      {1252, "CP1252", "Caf\xe9 \x80 \x93quoted\x94 \xdf"},
      {932, "CP932", "\x93\xfa\x96\x7b\x8c\xea \xb1\xb2 A\x81\x60"},
  };
  for (const Case& c : cases) {
    plat::ui::SetCodePage(c.page);
    const std::string expected = IconvToUtf8(c.iconv_name, c.bytes);
    char out[128];
    // Filled with a visible character, so a missing NUL would show up as extra characters in the
    // comparison.
    std::memset(out, '#', sizeof out);
    ASSERT_TRUE(AnsiToUtf8(int(c.bytes.size()), out, sizeof out, c.bytes.data())) << c.page;
    EXPECT_EQ(std::string(out), expected) << c.page;
    // Exactly the text's size leaves no room for the NUL; one more fits.
    EXPECT_FALSE(AnsiToUtf8(int(c.bytes.size()), out, int(expected.size()), c.bytes.data())) << c.page;
    ASSERT_TRUE(AnsiToUtf8(int(c.bytes.size()), out, int(expected.size()) + 1, c.bytes.data())) << c.page;
    // Compared again because the refused call before it may have changed the buffer.
    EXPECT_EQ(std::string(out), expected) << c.page;
  }
  char out[8] = "keep";
  // No input counts as success and writes nothing, not even a NUL, so the buffer keeps its old
  // text.
  EXPECT_TRUE(AnsiToUtf8(0, out, sizeof out, ""));
  EXPECT_EQ(std::string(out), "keep");
  // A missing output buffer, a capacity of zero and a capacity with room only for the NUL are all
  // refused.
  EXPECT_FALSE(AnsiToUtf8(3, nullptr, 8, "abc"));
  EXPECT_FALSE(AnsiToUtf8(3, out, 0, "abc"));
  EXPECT_FALSE(AnsiToUtf8(3, out, 1, "abc"));
}

// With N-up on, kind 1 gives class 0 or 1 by orientation, while kinds 2, 4 and 5 give class 2.
// Kinds 0, 6, 7 and 9 give -1, and so does any kind here when N-up is off.
TEST(NupTables, LayoutClassFollowsTheKindAndOrientation) {
  struct Case {
    BYTE on;
    BYTE nup;
    BYTE orientation;
    LONG expected;
  } cases[] = {
      {1, 1, 1, 0},  {1, 1, 2, 1},  {1, 2, 1, 2},  {1, 4, 2, 2},  {1, 5, 1, 2},
      {1, 7, 1, -1}, {1, 9, 2, -1}, {0, 1, 1, -1}, {0, 4, 1, -1}, {1, 6, 1, -1}, {1, 0, 1, -1},
  };
  for (const Case& c : cases) {
    OEMDEV settings{};
    settings.bNup = c.on;
    settings.nNup = c.nup;
    settings.nOrientation = c.orientation;
    EXPECT_EQ(GetNupLayoutClass(&settings), c.expected) << int(c.on) << " " << int(c.nup) << " " << int(c.orientation);
  }
  EXPECT_EQ(GetNupLayoutClass(nullptr), -1);
}

TEST(NupTables, RowsCarryTheirKeywordNameAndNumber) {
  const char* keys[] = {"2up", "4up", "6up", "9up", "16up", "2x2", "3x3", "4x4"};
  const char16_t* names[] = {u"2up", u"4up", u"6up", u"9up", u"16up", u"2 x 2", u"3 x 3", u"4 x 4"};
  // The numbers skip 6: 16up is 5 and 2x2 goes on with 7. A row's number therefore cannot be
  // worked out from its position in the table.
  const SHORT numbers[] = {1, 2, 3, 4, 5, 7, 8, 9};
  // Both tables must hold the same eight rows in the same order.
  for (NupEntry* table : {ModuleNupTable(), ModuleNupTableOtherHost()}) {
    for (int i = 0; i < 8; ++i) {
      EXPECT_STREQ(table[i].entry.head.szKeyword, keys[i]);
      EXPECT_EQ(std::u16string(table[i].entry.szDisplay), names[i]);
      EXPECT_EQ(SHORT(table[i].nNup), numbers[i]);
      EXPECT_EQ(LONG(table[i].entry.head.nSize), 146);
    }
    // The ninth row has an empty keyword and closes the table.
    EXPECT_EQ(table[8].entry.head.szKeyword[0], 0);
  }
  EXPECT_EQ(GetNupOptionList(nullptr), nullptr);
  // The device description names them through the module's text targets.
  const TextTargets targets = ModuleTextTargets();
  for (const char* name : {"Nup", "Nup#OtherHost"}) {
    const ChoiceTable* table = FindTable(targets, name);
    ASSERT_NE(table, nullptr) << name;
    // The row size equals the nSize stored in each row above, so stepping through the table by
    // this size lands on row starts. The count leaves out the closing row.
    EXPECT_EQ(table->row_size, 146u);
    EXPECT_EQ(RowCount(*table), 8u);
  }
  // The target points at the module's own table and not at a copy, so texts written through it are
  // seen by everyone who reads the table.
  EXPECT_EQ(FindTable(targets, "Nup")->rows, reinterpret_cast<BYTE*>(ModuleNupTable()));
}

TEST(DibPalette, EntriesFollowTheBitCountAndTheColourTable) {
  for (WORD bits : {1, 4, 8, 24}) {
    // A palette has two to the power of the bit count entries up to 8 bits: 2, 16 or 256. At 24
    // bits there is no colour table, so none are expected.
    const UINT expected = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    // Room for the 40-byte header and a full table of 256 colours whatever the bit count, zeroed
    // so that header fields not set below are 0.
    std::vector<BYTE> dib(40 + 256 * 4);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = 40;
    header->biBitCount = bits;
    for (UINT i = 0; i < 256; ++i) {
      // Each channel runs differently, so swapped channels would show. Red wraps at a byte: for i
      // = 37, 259 becomes 3. The non-zero reserved byte must not turn up in peFlags.
      RGBQUAD quad{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0x5A};  // blue, green, red, reserved
      std::memcpy(&dib[40 + i * 4], &quad, 4);
    }
    HPALETTE palette = CreateDibPalette(header);
    if (expected == 0) {  // a palette of no entries is refused by the system
      EXPECT_EQ(palette, nullptr);
      continue;
    }
    ASSERT_NE(palette, nullptr) << bits;
    std::vector<PALETTEENTRY> entries(257);
    // Without a buffer the call returns the number of entries in the palette.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), expected) << bits;
    // Asking for 257, one more than the largest palette here, shows that no surplus entry exists.
    ASSERT_EQ(GetPaletteEntries(palette, 0, 257, entries.data()), expected) << bits;
    for (UINT i = 0; i < expected; ++i) {
      EXPECT_EQ(entries[i].peRed, BYTE(i * 7));
      EXPECT_EQ(entries[i].peGreen, BYTE(255 - i));
      EXPECT_EQ(entries[i].peBlue, BYTE(i));
      EXPECT_EQ(entries[i].peFlags, 0);
    }
    DeleteObject(palette);
  }
  EXPECT_EQ(CreateDibPalette(nullptr), nullptr);
}

}  // namespace

namespace {

TEST(OpenUrl, TheShellIsAskedToOpenTheAddress) {
  // Clears calls recorded by earlier tests, as the count below has to be exact.
  plat::ui::Reset();
  EXPECT_TRUE(OpenUrl(nullptr, u"http://192.0.2.21/"));
  EXPECT_FALSE(OpenUrl(nullptr, nullptr));
  const auto& calls = plat::ui::RecordedCalls();
  // Two calls to OpenUrl but one record: the null address is refused before the shell is reached.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].function, "ShellExecuteW");
  EXPECT_EQ(calls[0].target, u"http://192.0.2.21/");
  // The recorded arguments start with the verb, and only that part is compared.
  EXPECT_EQ(calls[0].arguments.substr(0, 4), u"open");
  EXPECT_EQ(calls[0].command, UINT_PTR(SW_SHOWNORMAL));
  plat::ui::Reset();
}

}  // namespace
