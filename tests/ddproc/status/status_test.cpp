// The local-port status reply: hand-written reply files read into a block,
// and the option and tray answers the block gives; the media keys the code
// looks for against the sample model's media-type rows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <vx/device_model.h>
#include <vx/sheet_geometry.h>

#include <ddproc/local_status.h>

#include "dproc_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::ddproc;

// Each test writes a small reply file, has it read into a block, and checks either the block's raw
// layout or the answers the option and tray queries draw from it. The fixture gives each test a
// fresh temporary folder and keeps the blocks it reads until TearDown, so a test must not delete a
// block itself. The media key test at the end stands apart: it reads no reply, but compares the
// keys in the code's tables with the media rows of the sample data file.
class StatusReply : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx-status-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer, and folder_ can be taken
    // from pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    for (PrinterStatusBlock* block : blocks_) DeletePrinterStatus(block);
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(folder_, error);
  }
  // The block of a reply file of these lines.
  PrinterStatusBlock* Read(const std::string& text) {
    // The number grows only when a read succeeds, so the file of a refused reply is overwritten by
    // the next one.
    const fs::path file = folder_ / ("reply" + std::to_string(blocks_.size()) + ".ini");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the read below. Binary mode keeps the mixed CRLF and LF endings as written.
    std::ofstream(file, std::ios::binary) << text;
    PrinterStatusBlock* block = DDProc_ReadStatusFile(file.c_str());
    // A refused file gives null, which is returned to the test but not kept for deletion.
    if (block != nullptr) blocks_.push_back(block);
    return block;
  }
  fs::path folder_;
  std::vector<PrinterStatusBlock*> blocks_;
};

std::string Reply(const std::string& keys) { return "[PrinterStatus]\r\n" + keys; }

TEST_F(StatusReply, EntriesInFileOrderByTheirOffsets) {
  PrinterStatusBlock* block = Read("[Other]\nX=1\n" + Reply("MODEL=rk3918\nRAMSIZE=512\nTRAY2PAPERSIZE=A4\n"));
  ASSERT_NE(block, nullptr);
  const BYTE* bytes = reinterpret_cast<const BYTE*>(block);
  const BYTE* first;
  ULONGLONG count;
  // The block starts with a pointer to the first entry and then the entry count, eight bytes each.
  // They are copied out by offset so that the test pins the layout and not just the field names.
  std::memcpy(&first, bytes, 8), std::memcpy(&count, bytes + 8, 8);
  // The entries lie directly behind the 16-byte header. Each takes 512 bytes, the key at 0 and the
  // value at 256, so the third value starts at 16 + 2 * 512 + 256 = 1296.
  EXPECT_EQ(first, bytes + 16);
  ASSERT_EQ(count, 3u);
  const char* expected[][2] = {{"MODEL", "rk3918"}, {"RAMSIZE", "512"}, {"TRAY2PAPERSIZE", "A4"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(reinterpret_cast<const char*>(first + i * 512), expected[i][0]);
    EXPECT_STREQ(reinterpret_cast<const char*>(first + i * 512 + 256), expected[i][1]);
  }
  // A file without the status section still gives a block, with a count of zero; null is kept for
  // a file that is refused.
  PrinterStatusBlock* none = Read("[Other]\nMODEL=rk3918\n");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->ullCount, 0u);
}

// The key list may grow up to 64 KiB; a longer one is refused, not followed.
TEST_F(StatusReply, KeyListCeiling) {
  // Starting at 100000 keeps the number at six digits, so each name is 3 + 96 + 6 = 105
  // characters, 106 with its terminator. 500 names take 53,000 bytes, below the ceiling of 65,536,
  // and 700 take 74,200, above it.
  auto keys = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "KEY" + std::string(96, 'K') + std::to_string(100000 + i) + "=v\n";
    return Reply(text);
  };
  PrinterStatusBlock* within = Read(keys(500));  // about 53 KiB of names
  ASSERT_NE(within, nullptr);
  EXPECT_EQ(within->ullCount, 500u);
  EXPECT_EQ(Read(keys(700)), nullptr);  // about 74 KiB
}

TEST_F(StatusReply, OptionsFromTheReply) {
  // Option names match in either case, as opduplex shows, but status keys and values must match
  // exactly. A card of 512 is too small and one of 1024 is enough; the twenty-digit size does not
  // fit in 64 bits and must still count as large. OpFAXUnit is the name to ask for, although its
  // answers are spelled OpFAXKit; asking for OpFAXKit gives an empty result.
  const struct {
    const char* keys;
    const char* option;
    const char* expected;
  } cases[] = {
      {"MODEL=rk3918\nRAMSIZE=512\n", "OpMachine", "OpMachine1"},
      {"MODEL=rk3918\nRAMSIZE=512\n", "OpMemory", "512MB"},
      {"MODEL=rk3918\nRAMSIZE=512\n", "OpHDD", "DisOpHDD"},
      {"MODEL=other\n", "OpMachine", ""},
      {"MEMCARDSIZE=512\n", "OpMemoryCard1", "EnaOpMemoryCard1CNG"},
      {"MEMCARDSIZE=2048\n", "OpMemoryCard1", "EnaOpMemoryCard1COK"},
      {"MEMCARDSIZE=1024\n", "OpMemoryCard1", "EnaOpMemoryCard1COK"},
      {"MEMCARDSIZE=65536\n", "OpMemoryCard1", "EnaOpMemoryCard1COK"},  // not 0 after 16 bits
      {"MEMCARDSIZE=99999999999999999999\n", "OpMemoryCard1", "EnaOpMemoryCard1COK"},
      {"RAMSIZE=512\n", "OpMemoryCard1", "DisOpMemoryCard1"},
      {"PUNCHKIT=HX-230(3H)\n", "OpPunchKit", "OpPunchKit2"},
      {"PUNCHKIT=hx-230(3h)\n", "OpPunchKit", "DisOpPunchKit"},
      {"DUPLEXUNIT=ENABLE\n", "opduplex", "EnaOpDuplex"},
      {"duplexunit=ENABLE\n", "OpDuplex", "DisOpDuplex"},  // status keys keep their case
      {"", "OpManualFeed", "EnaOpManualFeed"},
      {"ZQCERT=RELAY_SERVER_AUTH\n", "DevUserAuthentication", "DevUserAuthentic_InterSV"},
      {"", "OpCb-FnUnit", "DisOpCb-FnUnit"},
      {"FAXKIT=ENABLE\n", "OpFAXUnit", "EnaOpFAXKit"},
      {"", "OpFAXUnit", "DisOpFAXKit"},
      {"FAXKIT=ENABLE\n", "OpFAXKit", ""},
      {"", "OpNoSuchOption", ""},
  };
  for (const auto& c : cases) {
    PrinterStatusBlock* block = Read(Reply(c.keys));
    ASSERT_NE(block, nullptr);
    OptionQueryItem item{};
    std::strcpy(item.szOption, c.option);
    // The old text shows that an expected empty result was really written. The call returns TRUE
    // for an unknown option too, so the empty text is the only sign of it.
    std::strcpy(item.szResult, "stale");
    EXPECT_TRUE(QueryOptionsFromStatus(block, 1, &item));
    EXPECT_STREQ(item.szResult, c.expected) << c.keys << c.option;
  }
  OptionQueryItem item{};
  EXPECT_FALSE(QueryOptionsFromStatus(nullptr, 1, &item));
  // The distance is kUsbOptionRows itself, so this pins the table's length, and a row added there
  // must be counted here.
  EXPECT_EQ(std::size_t(std::distance(UsbOptionTable(), UsbOptionTable() + kUsbOptionRows)), 31u);
}

TEST_F(StatusReply, TraysFromTheReply) {
  const std::string tray2 =
      "TRAY2PAPERSIZE=A4\nTRAY2PAPERDIRECTION=LEF\nTRAY2PAPERTYPE=THICK\nTRAY2PAPERSECONDSIDE=ON\n";
  // InTrayLCT is answered from the TRAY5 keys and InTrayManual from TRAY6. The type joins several
  // keys: THICK with a second side gives Thick1_2nd, and PAPER with colour ON gives Color while
  // the colour field stays ColorNoSet. An unknown size such as Q9, or a missing one, leaves that
  // field empty with the tray still filled; the Unknown names appear when the tray has no keys at
  // all.
  const struct {
    std::string keys;
    const char* tray;
    std::vector<std::string> fields;  // size, orientation, type, weight, colour, hole
    INT filled;
  } cases[] = {
      {tray2, "InTray2", {"A4", "MediaTypeList_Portrait", "Thick1_2nd", "NoSettingW", "ColorNoSet", "Punch_OFF"}, 1},
      {"TRAY2PAPERSIZE=Q9\nTRAY2PAPERDIRECTION=LEF\nTRAY2PAPERTYPE=THICK\nTRAY2PAPERSECONDSIDE=ON\n",
       "intray2",
       {"", "MediaTypeList_Portrait", "Thick1_2nd", "NoSettingW", "ColorNoSet", "Punch_OFF"},
       1},
      {"TRAY5PAPERSIZE=LETTER\nTRAY5PAPERDIRECTION=SEF\nTRAY5PAPERTYPE=PAPER\nTRAY5PAPERCOLOR=ON\n",
       "InTrayLCT",
       {"8half11", "MediaTypeList_Landscape", "Color", "NoSettingW", "ColorNoSet", "Punch_OFF"},
       1},
      {"TRAY6PAPERTYPE=PAPER\nTRAY6PAPERSECONDSIDE=ON\n",
       "InTrayManual",
       {"", "", "PlainPaper2nd", "NoSettingW", "ColorNoSet", "Punch_OFF"},
       1},
      {tray2,
       "InTray9",
       {"MediaTypeList_Size_Unknown", "MediaTypeList_Orient_Unknown", "MediaTypeList_Type_Unknown",
        "MediaTypeList_Weight_Unknown", "MediaTypeList_Color_Unknown", "MediaTypeList_Hole_Unknown"},
       0},
      {"",
       "InTray1",
       {"MediaTypeList_Size_Unknown", "MediaTypeList_Orient_Unknown", "MediaTypeList_Type_Unknown",
        "MediaTypeList_Weight_Unknown", "MediaTypeList_Color_Unknown", "MediaTypeList_Hole_Unknown"},
       0},
  };
  for (const auto& c : cases) {
    PrinterStatusBlock* block = Read(Reply(c.keys));
    ASSERT_NE(block, nullptr);
    TrayStatusRecord record;
    // The filler exposes a field that the query leaves unwritten; the tray name is the one input,
    // so it is cleared and set afterwards.
    std::memset(&record, 0x41, sizeof(record));
    std::memset(record.szTray, 0, sizeof(record.szTray));
    std::strcpy(record.szTray, c.tray);
    EXPECT_TRUE(QueryTraysFromStatus(block, 1, &record));
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&record);
    // The tray name takes the first 32 bytes and six texts of 32 bytes follow, so text 5 starts at
    // 192 and the filled flag at 32 + 6 * 32 = 224.
    for (int field = 0; field < 6; ++field)
      EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 32 + 32 * field), c.fields[field].c_str())
          << c.tray << " field " << field;
    INT filled;
    std::memcpy(&filled, bytes + 224, 4);
    EXPECT_EQ(filled, c.filled) << c.tray;
  }
  // The network form answers nothing.
  TrayStatusRecord record;
  std::memset(&record, 0x41, sizeof(record));
  EXPECT_TRUE(InputTrayStatus("127.0.0.1", 1, &record));
  // The tray name stays as it was passed, while the size text and the filled flag are cleared, so
  // a caller does not read leftovers as an answer.
  EXPECT_EQ(record.szTray[0], 0x41);
  EXPECT_EQ(record.szPaperSize[0], 0);
  EXPECT_EQ(record.nFilled, 0);
  EXPECT_TRUE(InputTrayStatus("127.0.0.1", 1, nullptr));
}

// Every media key the code looks for (the keys the device's tray reports
// turn into, the transparency keys of the interleave check) is a key of the
// sample's "MediaType" rows, or the sample has no such paper, said here.
TEST(MediaKeys, EveryKeyTheCodeNamesIsASampleRowOrNamedWithItsReason) {
  // An entry here is checked both ways: it fails once the sample gains such a row, and also once
  // the code stops naming the key.
  const std::map<std::string, std::string> absent = {
      {"Color", "no coloured paper"},
      {"PlainPaper2nd", "no paper for a second side"},
      {"Special", "no special paper"},
      {"Envelope", "no envelopes"},
      {"Letterhead", "no letterhead"},
      {"SingleSided", "no paper for one side only"},
      {"Thick1_2nd", "no heavyweight paper for a second side"},
      {"Thick2", "one heavyweight paper only"},
      {"Thick2_2nd", "one heavyweight paper only"},
      {"Thick3", "one heavyweight paper only"},
      {"Thick3_2nd", "one heavyweight paper only"},
      {"Thick4", "one heavyweight paper only"},
      {"Thick4_2nd", "one heavyweight paper only"},
      {"OHP2", "one kind of transparency"},
  };
  dproctest::Fixture file([] {
    std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/VORMEX_D.vpds");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  DeviceModel* model = BuildDeviceModel(file.get());
  ASSERT_NE(model, nullptr);
  std::set<std::string> rows;
  // The list has no count; it ends at the first entry that OptionIsRow rejects. The keywords are
  // copied into the set because the model is freed right after.
  for (const OptionTextEntry* row = model->pMediaType; row != nullptr && OptionIsRow(&row->head); ++row)
    rows.insert(row->head.szKeyword);
  FreeDeviceModel(model);
  ASSERT_FALSE(rows.empty());

  std::set<std::string> named;
  for (const StatusMediaRow* row = UsbMediaTable(); row != UsbMediaTable() + kUsbMediaRows; ++row)
    named.insert(row->key);
  // The set folds repeated keys together, so a key named by several table rows or by both sources
  // is checked once.
  named.insert(std::begin(kTransparencyMediaKeys), std::end(kTransparencyMediaKeys));
  for (const std::string& key : named) {
    const auto reason = absent.find(key);
    if (reason == absent.end())
      EXPECT_TRUE(rows.count(key)) << "the code looks for the media key \"" << key
                                   << "\", which no row of the sample's MediaType list has";
    else
      EXPECT_FALSE(rows.count(key)) << key << " is a sample row, yet said to be missing: " << reason->second;
  }
  for (const auto& [key, reason] : absent) EXPECT_TRUE(named.count(key)) << key << ": the code no longer names it";
}

}  // namespace
