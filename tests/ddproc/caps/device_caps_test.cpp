// The capabilities that depend on installed options, asked through VORMEX_D's
// export with a model and option rows built from a compiled fixture.
#include <algorithm>
#include <string>
#include <vector>

#include <vx/oemdev.h>

#include "installed_options_fixture.h"

namespace {

using CapsFn = BOOL (*)(DeviceModel*, vx::DeviceOptionRow*, OEMDEV*, DevOption*, WORD, PVOID, LONG*);

// Tray 1 has no option row and is always there; tray 2's value carries bits
// above the 16 of a bin id; tray 3's name is 30 characters long.
constexpr const char* kModel = R"(vpd container
section "InTray" intray
  item "InTray1" display="Tray 1" value=257 flag=1 text="TRAY1"
  item "InTray2" display="Tray 2" value=65794 flag=1 text="TRAY2"
  item "InTray3" display="Large capacity tray number 3 A" value=259 flag=1 text="TRAY3"
section "DevInfo" records 32 32
  record "Staple" "TRUE"
section "DeviceOption" strings
  item "OpInTray2" display="Tray 2"
  item "OpInTray3" display="Tray 3"
  item "OpDuplex" display="Duplex unit"
  item "OpOutTray1" display="Output tray 1"
section "OpInTray2" strings
  item "DisOpInTray2"
  item "EnaOpInTray2"
section "OpInTray3" strings
  item "DisOpInTray3"
  item "EnaOpInTray3"
section "OpDuplex" strings
  item "DisOpDuplex"
  item "EnaOpDuplex"
section "OpOutTray1" strings
  item "DisOpOutTray1"
  item "EnaOpOutTray1"
)";

class DeviceCaps : public InstalledOptions {
 protected:
  // The model is loaded before the export is looked up. A failed assertion here keeps the test
  // body from running, so the tests can call caps_ without checking it.
  void SetUp() override {
    Load(kModel);
    caps_ = vx::BoundExport<CapsFn>(device(), "DDProc_DeviceCapabilities");
    ASSERT_NE(caps_, nullptr);
  }
  CapsFn caps_ = nullptr;
};

// One question to the export: the options chosen first, the model's stapler switch, the capability
// asked for, and the expected return value, result and bins.
struct Case {
  const char* what;
  std::vector<std::pair<const char*, const char*>> choices;
  // Wider than a DWORD so that 0xFFFFFFFF remains a positive index to store and is not confused
  // with -1.
  long long tray2_index;  // stored for "OpInTray2" after the choices; -1 keeps the choice
  LONG staple_switch;
  WORD capability;
  bool with_output;
  BOOL answered;
  LONG result;
  std::vector<WORD> bins;  // DC_BINS output
};

TEST_F(DeviceCaps, AnswersFromTheChosenOptions) {
  // The two sets are opposites for every option. Trays 2 and 3 also differ within a set, so an
  // answer that mixed up their rows would give the wrong bin.
  const auto kOn = std::vector<std::pair<const char*, const char*>>{
      {"OpInTray2", "EnaOpInTray2"}, {"OpInTray3", "DisOpInTray3"}, {"OpDuplex", "EnaOpDuplex"},
      {"OpOutTray1", "EnaOpOutTray1"}};
  const auto kOff = std::vector<std::pair<const char*, const char*>>{
      {"OpInTray2", "DisOpInTray2"}, {"OpInTray3", "EnaOpInTray3"}, {"OpDuplex", "DisOpDuplex"},
      {"OpOutTray1", "DisOpOutTray1"}};
  // Tray 2's value 65794 is 0x10102, and its low 16 bits give the expected bin 258. Its two
  // choices have indexes 0 and 1, so a stored 2 is the first one out of range and the tray drops
  // out, leaving 257. Stapling needs both the model's switch and output tray 1.
  const Case cases[] = {
      {"tray 2 on, 3 off", kOn, -1, 1, DC_BINS, true, TRUE, 2, {257, 258}},
      {"a null output counts only", kOn, -1, 1, DC_BINS, false, TRUE, 2, {}},
      {"tray 2 off, 3 on", kOff, -1, 1, DC_BINS, true, TRUE, 2, {257, 259}},
      {"tray 2's index past its choices", kOn, 2, 1, DC_BINS, true, TRUE, 1, {257}},
      {"tray 2's huge index", kOn, 0xFFFFFFFF, 1, DC_BINS, true, TRUE, 1, {257}},
      {"duplex on", kOn, -1, 1, DC_DUPLEX, true, TRUE, 1, {}},
      {"duplex off", kOff, -1, 1, DC_DUPLEX, true, TRUE, 0, {}},
      {"stapler on, output tray 1 on", kOn, -1, 1, DC_STAPLE, true, TRUE, 1, {}},
      {"stapler off, output tray 1 on", kOn, -1, 0, DC_STAPLE, true, TRUE, 0, {}},
      {"stapler on, output tray 1 off", kOff, -1, 1, DC_STAPLE, true, TRUE, 0, {}},
      {"papers are the settings core's", kOn, -1, 1, DC_PAPERS, true, FALSE, -7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *block() = DevOption{};
    for (const auto& [option, choice] : c.choices) Choose(option, choice);
    // Must come after the choices, because it replaces the index that Choose has just stored for
    // this option.
    if (c.tray2_index >= 0) StoreIndex("OpInTray2", DWORD(c.tray2_index));
    model()->bDevStaple = c.staple_switch;
    // Eight words are more than any case expects, and the 0xEEEE filler shows which of them the
    // call wrote.
    std::vector<WORD> out(8, 0xEEEE);
    // A value no answered case expects. The declined DC_PAPERS case expects it back, which shows
    // that the result was left alone.
    LONG result = -7;
    EXPECT_EQ(caps_(model(), rows(), nullptr, block(), c.capability, c.with_output ? out.data() : nullptr, &result),
              c.answered);
    EXPECT_EQ(result, c.result);
    // For capabilities other than DC_BINS, and for the null output whose bins are empty, this is
    // 0, so the whole buffer must still hold the filler.
    const size_t written = c.capability == DC_BINS ? c.bins.size() : 0;
    EXPECT_EQ(std::vector<WORD>(out.begin(), out.begin() + written), c.bins);
    EXPECT_TRUE(std::all_of(out.begin() + written, out.end(), [](WORD w) { return w == 0xEEEE; }))
        << "nothing written past the answer";
  }
}

// Names sit in slots of 24 characters, 23 of text and a terminating zero. With tray 2 off, tray
// 3's 30-character name lands in the second slot and is cut after "num".
TEST_F(DeviceCaps, BinNamesAreCutToTwentyThreeCharacters) {
  Choose("OpInTray2", "DisOpInTray2");
  Choose("OpInTray3", "EnaOpInTray3");
  // Room for three names although two are expected; the third slot stays as filler to reveal an
  // overrun.
  std::vector<WCHAR> names(3 * 24, u'#');
  LONG result = 0;
  ASSERT_TRUE(caps_(model(), rows(), nullptr, block(), DC_BINNAMES, names.data(), &result));
  ASSERT_EQ(result, 2);
  EXPECT_EQ(std::u16string(names.data()), u"Tray 1");
  EXPECT_EQ(std::u16string(names.data() + 24), u"Large capacity tray num");
  // The buffer was filled with '#', so this zero at index 47 must come from the call.
  EXPECT_EQ(names[24 + 23], 0);
  EXPECT_EQ(names[48], u'#') << "nothing written after the second name";
}

// The 65th row has no slot in DevOption: the bytes after the 64 slots (here
// EMFSpool = 1, which would choose "EnaOpDuplex") are not read as its choice.
TEST_F(DeviceCaps, ARowPastTheSixtyFourSlotsHasNoChoice) {
  std::string text = "vpd container\nsection \"DeviceOption\" strings\n";
  // Collected apart from the items, so that all 65 items stay together under "DeviceOption" and
  // their sections follow.
  std::string sections;
  for (int i = 0; i < 64; ++i) {
    const std::string name = "OpFill" + std::to_string(i);
    text += "  item \"" + name + "\"\n";
    sections += "section \"" + name + "\" strings\n  item \"Fill\"\n";
  }
  // Added after the 64 fillers, which puts "OpDuplex" at row index 64, the first one past the
  // slots.
  text += "  item \"OpDuplex\"\n" + sections + "section \"OpDuplex\" strings\n  item \"DisOpDuplex\"\n  item \"EnaOpDuplex\"\n";
  Build(text);
  ASSERT_EQ(std::string(rows()[64].szKeyword), "OpDuplex");
  block()->EMFSpool = 1;
  // Starts at -1 so that the expected 0 has to be written by the call.
  LONG result = -1;
  ASSERT_TRUE(caps_(model(), rows(), nullptr, block(), DC_DUPLEX, nullptr, &result));
  EXPECT_EQ(result, 0);
}

// The sample model: the automatic tray and the manual tray have no option row.
TEST_F(DeviceCaps, TheSampleModelCountsTraysWithoutOptionRows) {
  BuildSample();
  Choose("OpInTray2", "EnaOpInTray2");
  Choose("OpInTray3", "DisOpInTray3");
  Choose("OpInTray4", "DisOpInTray4");
  WORD bins[8] = {};
  LONG result = 0;
  ASSERT_TRUE(caps_(model(), rows(), nullptr, block(), DC_BINS, bins, &result));
  // Trays 3 and 4 are switched off and tray 2 is on. Bins 7, 257 and 4 appear without being chosen
  // here; 7 and 4 are DMBIN_AUTO and DMBIN_MANUAL.
  ASSERT_EQ(result, 4);
  EXPECT_EQ(std::vector<WORD>(bins, bins + 4), (std::vector<WORD>{7, 257, 258, 4}));
}

}  // namespace
