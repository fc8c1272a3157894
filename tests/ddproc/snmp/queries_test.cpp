// The device questions against a real snmpd on loopback serving a sample
// printer (and the same printer without options): installed options,
// consumables, stored overlays and profiles, read back by their offsets.
#include <atomic>
#include <climits>
#include <cstring>
#include <deque>
#include <thread>

#include <ddproc/device_queries.h>
#include <vx/device_model.h>

#include "dproc_test_support.h"
#include "snmp_agent.h"
#include "snmp_fixture.h"
#include "udp_peer.h"

namespace {

using namespace snmptest;
using namespace vx::ddproc;

// OpMachine is answered from this description: with it the option becomes "OpMachine1", while
// "Another printer" and "Some other printer" leave it empty. Changing the text changes what the
// option and concurrency tests expect.
constexpr char kDescr[] = "TARVEL QUIMBRA Vistrel 9Q58";
// Both prefixes end in a dot and take "column.1.row" behind them, so column 3 of the second
// overlay is the prefix followed by "3.1.2".
constexpr char kOverlay[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.12.1.1.";
constexpr char kProfile[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.";

std::string SystemConfig(const std::string& descr) {
  return "sysDescr " + descr + "\nsysObjectID .1.3.6.1.4.1.51862.1.1\nsysName vormex-sample\n";
}

// OID texts built at run time, kept for the whole test program.
const char* Keep(std::string text) {
  // A deque leaves its elements in place when one is added at the end, so pointers handed out
  // earlier stay valid. A vector would move its strings as it grows, and the characters of a short
  // string move with it. There is no lock, so calls must not overlap.
  static std::deque<std::string> kept;
  return kept.emplace_back(std::move(text)).c_str();
}

// The sample printer's options, supplies and stored forms.
std::vector<vx_test::SampleValue> PrinterValues() {
  std::vector<vx_test::SampleValue> values = {
      {".1.3.6.1.2.1.25.2.3.1.5.1", "integer", "512"},
      {".1.3.6.1.2.1.25.2.3.1.2.2", "objectid", ".1.3.6.1.2.1.25.2.1.4"},
      {".1.3.6.1.2.1.25.2.3.1.2.3", "objectid", ".1.3.6.1.2.1.25.2.1.5"},
      {".1.3.6.1.2.1.43.13.4.1.2.1.2", "integer", "1"},
      {".1.3.6.1.4.1.51862.1.1.1.5.6.3.1.5.1", "integer", "11"},
      // Supplies: capacity 0 level 5; 200 and 50; 100 and -3; 100 and 100; status 1.
      {".1.3.6.1.2.1.43.11.1.1.8.1.1", "integer", "0"},   {".1.3.6.1.2.1.43.11.1.1.9.1.1", "integer", "5"},
      {".1.3.6.1.2.1.43.11.1.1.8.1.2", "integer", "200"}, {".1.3.6.1.2.1.43.11.1.1.9.1.2", "integer", "50"},
      {".1.3.6.1.2.1.43.11.1.1.8.1.3", "integer", "100"}, {".1.3.6.1.2.1.43.11.1.1.9.1.3", "integer", "-3"},
      {".1.3.6.1.2.1.43.11.1.1.8.1.4", "integer", "100"}, {".1.3.6.1.2.1.43.11.1.1.9.1.4", "integer", "100"},
      {".1.3.6.1.2.1.43.11.1.1.8.1.8", "integer", "-2"},  {".1.3.6.1.2.1.43.11.1.1.9.1.8", "integer", "1"},
  };
  // Rows 2 to 5 stand for the four input trays, which the option test expects as EnaOpInTray2 to
  // EnaOpInTray5. Without these rows the same names come back as DisOp choices.
  for (int tray = 2; tray <= 5; ++tray)
    values.push_back({Keep((".1.3.6.1.2.1.43.8.2.1.2.1." + std::to_string(tray))), "integer", "4"});
  // Columns 2, 3 and 4 of a row: its kind, place and form name joined by a slash, and its text.
  // Kind "2" is what OverlayRequest returns for 1, and "1" what it returns for 0.
  const char* overlays[][3] = {{"2", "CF/Invoice", "Invoice form"}, {"2", "HD/Letter", "Letter head"},
                               {"1", "USB0/Memo", ""}};
  for (int row = 0; row < 3; ++row) {
    const std::string suffix = "1." + std::to_string(row + 1);
    // Table columns start at 2 and array entries at 0, hence column - 2: the second row's
    // "HD/Letter" is entry [1][1] and is served at column 3 under the suffix "1.2".
    for (int column = 2; column <= 4; ++column)
      values.push_back({Keep((kOverlay + std::to_string(column) + "." + suffix)),
                        column == 2 ? "integer" : "string", overlays[row][column - 2]});
  }
  // Profiles {location, text, name, class, colour space}: a device link in
  // lists 1 and 2, an output profile in list 1, one at an unknown location.
  const char* profiles[][5] = {{"4", "Link text", "LinkProfile", "4", "10"},
                               {"3", "Output text", "OutputProfile", "1", "6"},
                               {"9", "Lost text", "LostProfile", "1", "6"}};
  for (int row = 0; row < 3; ++row) {
    const std::string suffix = "1." + std::to_string(row + 1);
    // Columns 2 to 6 take the five entries in order, so columns 3 and 4 are the text and the name,
    // served as strings, and the others are integers.
    for (int column = 2; column <= 6; ++column)
      values.push_back({Keep((kProfile + std::to_string(column) + "." + suffix)),
                        column == 3 || column == 4 ? "string" : "integer", profiles[row][column - 2]});
  }
  return values;
}

// A relay between the module and snmpd: it passes the first `passes`
// requests on and brings back the answers, then passes nothing more, as a
// device that goes quiet.
class Relay {
 public:
  Relay(std::uint16_t agent, int passes) : agent_(agent), passes_(passes), thread_([this] { Run(); }) {}
  ~Relay() {
    // The thread uses the sockets and counters, so it must be joined before they are destroyed. It
    // looks at the flag between rounds, so the join may wait for the round in progress.
    stop_ = true;
    thread_.join();
  }
  std::uint16_t port() const { return front_.port(); }
  int requests() const { return requests_; }

 private:
  void Run() {
    std::string request, answer;
    while (!stop_) {
      // The order of the two conditions matters: the counter moves only when a datagram came in.
      // Dropped requests are counted too, so with passes 3 the fourth request makes the count 4
      // and goes no further, and requests() can exceed the limit.
      if (!front_.Receive(request, 50) || ++requests_ > passes_) continue;
      // One request is carried at a time: the next is read only after snmpd's answer came or the
      // wait for it ended. Without an answer nothing goes back, and the module sees a silent
      // device.
      if (back_.SendTo(agent_, request) && back_.Receive(answer, 2000)) front_.Reply(answer);
    }
  }
  UdpPeer front_, back_;
  const std::uint16_t agent_;
  const int passes_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  // Members are initialised in the order declared, and the thread starts running at once. It
  // therefore stands last, after the sockets, limit and counters that Run reads.
  std::thread thread_;
};

class DeviceQueries : public SnmpLayer {
 protected:
  void StartAgent(bool with_options, const std::string& descr = kDescr, const std::string& address = "127.0.0.1",
                  std::uint16_t port = 0, std::vector<std::string> hidden = {}) {
    vx_test::Snmpd::Options options;
    options.hidden = std::move(hidden);
    options.system_config = SystemConfig(descr);
    options.address = address;
    options.port = port;
    if (with_options) options.values = PrinterValues();
    options.value_roots = {".1.3.6.1.2.1.25.2", ".1.3.6.1.2.1.43", ".1.3.6.1.4.1.51862.1"};
    // The directory is numbered by the agents now held, so two running agents do not share one.
    // After agents_.clear() the numbering starts again at agent0.
    agents_.push_back(std::make_unique<vx_test::Snmpd>(root_ / ("agent" + std::to_string(agents_.size())), options));
    ASSERT_TRUE(agents_.back()->running()) << agents_.back()->Log();
    // The module is pointed at the agent started last. A test that keeps two agents must therefore
    // give them the same port and tell them apart by address.
    PointAt(agents_.back()->port());
  }
  void SetUp() override {
    SnmpLayer::SetUp();
    ASSERT_TRUE(Load(Manager::None));
  }
  void TearDown() override {
    // Agents end before the base class tears down, as their directories lie under root_. The
    // device model goes too, so the one the profile test builds does not reach a later test.
    agents_.clear();
    ::FreeDeviceModel();
    SnmpLayer::TearDown();
  }
  std::vector<std::unique_ptr<vx_test::Snmpd>> agents_;
};

std::vector<std::string> AskOptions(const std::vector<std::string>& names, LPCSTR host = "127.0.0.1") {
  std::vector<OptionQueryItem> items(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    std::strcpy(items[i].szOption, names[i].c_str());
    // The result is filled beforehand so that an empty string in an expectation means the module
    // wrote it. An item it passed over would still read "stale".
    std::strcpy(items[i].szResult, "stale");
  }
  EXPECT_TRUE(OptionRequest(host, DWORD(items.size()), items.data()));
  std::vector<std::string> results;
  for (const OptionQueryItem& item : items) results.push_back(item.szResult);
  return results;
}

// Results are compared by position, so the expected lists must keep this order. "opintray5" shows
// that case is ignored, as its answer is spelt EnaOpInTray5, and "OpStapler" gets an empty result
// from either printer.
const std::vector<std::string> kOptionNames = {
    "OpMachine",  "OpMemory",   "OpMemoryCard1", "OpHDD",      "OpInTray2",  "OpInTray3",  "OpInTray4",
    "opintray5",  "OpDuplex",   "OpOutTray1",    "OpOutTray2", "OpOutTray3", "OpOutTray4", "OpStapler"};

TEST_F(DeviceQueries, OptionsOfThePrinterWithAndWithoutThem) {
  StartAgent(true);
  // The values the expectations assume, as snmpd's own client reads them.
  EXPECT_EQ(agents_[0]->Snmpget(".1.3.6.1.2.1.1.1.0"), ".1.3.6.1.2.1.1.1.0 = STRING: \"" + std::string(kDescr) + "\"");
  EXPECT_EQ(agents_[0]->Snmpget(".1.3.6.1.2.1.25.2.3.1.2.3"),
            ".1.3.6.1.2.1.25.2.3.1.2.3 = OID: .1.3.6.1.2.1.25.2.1.5");
  EXPECT_EQ(agents_[0]->Snmpget(".1.3.6.1.2.1.25.2.3.1.5.1"), ".1.3.6.1.2.1.25.2.3.1.5.1 = INTEGER: 512");
  EXPECT_EQ(AskOptions(kOptionNames),
            (std::vector<std::string>{"OpMachine1", "512MB", "EnaOpMemoryCard1COK", "EnaOpHDD", "EnaOpInTray2",
                                      "EnaOpInTray3", "EnaOpInTray4", "EnaOpInTray5", "EnaOpDuplex", "EnaOpOutTray1",
                                      "DisOpOutTray2", "DisOpOutTray3", "DisOpOutTray4", ""}));
  agents_.clear();
  StartAgent(false, "Another printer");
  EXPECT_EQ(agents_[0]->Snmpget(".1.3.6.1.2.1.25.2.3.1.5.1"), "");
  // A missing variable turns an equipment option into its DisOp choice, but OpMachine and OpMemory
  // have no such choice and stay empty.
  EXPECT_EQ(AskOptions(kOptionNames),
            (std::vector<std::string>{"", "", "DisOpMemoryCard1", "DisOpHDD", "DisOpInTray2", "DisOpInTray3",
                                      "DisOpInTray4", "DisOpInTray5", "DisOpDuplex", "DisOpOutTray1",
                                      "DisOpOutTray2", "DisOpOutTray3", "DisOpOutTray4", ""}));
}

TEST_F(DeviceQueries, AccessAndArguments) {
  StartAgent(true);
  EXPECT_TRUE(IsAccessOK("127.0.0.1"));
  INT model_ok = 0;
  EXPECT_TRUE(IsCommunicateDevice("127.0.0.1", &model_ok));
  EXPECT_EQ(model_ok, TRUE);
  SetLastError(0);
  EXPECT_FALSE(IsAccessOK(""));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  OptionQueryItem item{};
  SetLastError(0);
  EXPECT_FALSE(OptionRequest(nullptr, 1, &item));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(OverlayRequest("127.0.0.1", 2), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // A device that does not answer.
  agents_.clear();
  // The module still points at the port of the agent just ended, so the question is sent and
  // nobody answers.
  EXPECT_FALSE(IsAccessOK("127.0.0.1"));
}

// A view that hides the system group: sysObjectID.0 is noSuchName, and the
// device's options are still asked and answered.
TEST_F(DeviceQueries, AnAgentHidingItsSystemGroupIsADevice) {
  StartAgent(true, kDescr, "127.0.0.1", 0, {".1.3.6.1.2.1.1"});
  EXPECT_EQ(agents_[0]->Snmpget(".1.3.6.1.2.1.1.2.0"), "");
  EXPECT_EQ(agents_[0]->Snmpget(".1.3.6.1.2.1.25.2.3.1.5.1"), ".1.3.6.1.2.1.25.2.3.1.5.1 = INTEGER: 512");
  EXPECT_TRUE(IsAccessOK("127.0.0.1"));
  INT model_ok = FALSE;
  EXPECT_TRUE(IsCommunicateDevice("127.0.0.1", &model_ok));
  // The description lies under the hidden .1.3.6.1.2.1.1, so OpMachine is empty although the agent
  // has kDescr. Memory and duplex lie in other subtrees and are still answered.
  EXPECT_EQ(AskOptions({"OpMachine", "OpMemory", "OpDuplex"}), (std::vector<std::string>{"", "512MB", "EnaOpDuplex"}));
}

TEST_F(DeviceQueries, Supplies) {
  StartAgent(true);
  const struct {
    const char* name;
    INT kind, value;
    COLORREF colour;
  } expected[] = {{"Consumable1", 0, 0, 0},        {"Consumable2", 1, 100, 0xFFFF00}, {"consumable3", 1, 25, 0xFF00FF},
                  {"Consumable4", 0, 0, 0},        {"Consumable5", 1, 100, 0},        {"Consumable7", 3, 0, 0},
                  {"Consumable11", 2, 3, 0},       {"NoSuchSupply", 0, 0, 0},         {"Consumable2", 0, 0, 0}};
  SupplyQueryItem items[std::size(expected)];
  for (size_t i = 0; i < std::size(expected); ++i) {
    // The fill pattern makes unwritten fields visible, and the name is then zeroed so that it is a
    // clean string. Fields that must be 0 are thus proved to have been written.
    std::memset(&items[i], 0x5A, sizeof(items[i]));
    std::memset(items[i].szName, 0, sizeof(items[i].szName));
    std::strcpy(items[i].szName, expected[i].name);
  }
  // The unknown name makes the call fail, yet the items ahead of it are filled and its own fields
  // become 0. Processing stops there, so the last item keeps its pattern.
  EXPECT_FALSE(MrkSupRequest("127.0.0.1", DWORD(std::size(items)), items));
  for (size_t i = 0; i + 1 < std::size(expected); ++i) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&items[i]);
    INT kind, value;
    COLORREF colour;
    // Fixed offsets are read instead of fields, so a change of the structure's layout fails here.
    // For consumable3 the value is 25: level 50 of capacity 200.
    std::memcpy(&kind, bytes + 32, 4), std::memcpy(&value, bytes + 36, 4), std::memcpy(&colour, bytes + 40, 4);
    EXPECT_EQ(kind, expected[i].kind) << expected[i].name;
    EXPECT_EQ(value, expected[i].value) << expected[i].name;
    EXPECT_EQ(colour, expected[i].colour) << expected[i].name;
  }
  // The item after the unknown name is not touched.
  EXPECT_EQ(items[std::size(items) - 1].nKind, 0x5A5A5A5A);
  // Table rows are 80 bytes apart, so row 10 starts at byte 800. The kind lies 32 bytes into a
  // row, and 999 in row 12 marks the end.
  const BYTE* table = reinterpret_cast<const BYTE*>(MarkerSupplyTable());
  EXPECT_STREQ(reinterpret_cast<const char*>(table + 10 * 80), "Consumable11");
  INT end_kind;
  std::memcpy(&end_kind, table + 12 * 80 + 32, 4);
  EXPECT_EQ(end_kind, 999);
}

// A supply query is a failure only when the device was asked and answered
// nothing: a device without the supply variables answers (empty items), a
// list of rows that need no question needs no device.
TEST_F(DeviceQueries, SuppliesOfADeviceThatAnswersNothingFail) {
  auto ask = [](std::vector<const char*> names) {
    std::vector<SupplyQueryItem> items(names.size());
    for (size_t i = 0; i < names.size(); ++i) std::strcpy(items[i].szName, names[i]);
    return MrkSupRequest("127.0.0.1", DWORD(items.size()), items.data()) != FALSE;
  };
  StartAgent(false);
  EXPECT_TRUE(ask({"Consumable2", "Consumable11"}));
  agents_.clear();
  SetLastError(0);
  // Consumable7 needs no question, but the other two do, and no reply to them fails the whole
  // call.
  EXPECT_FALSE(ask({"Consumable2", "Consumable7", "Consumable11"}));
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_TRUE(ask({"Consumable1", "Consumable7"}));
}

TEST_F(DeviceQueries, OverlaysOfEitherKind) {
  StartAgent(true);
  struct Row {
    const char *text, *form, *location;
  };
  // The index is the kind passed to OverlayRequest. The place before the slash picks the location:
  // CF gives OvlForm_MemoryCard1, while HD and USB0 both give OvlForm_HDD.
  const std::vector<Row> kinds[] = {{{"", "Memo", "OvlForm_HDD"}},
                                    {{"Invoice form", "Invoice", "OvlForm_MemoryCard1"},
                                     {"Letter head", "Letter", "OvlForm_HDD"}}};
  for (INT kind = 0; kind < 2; ++kind) {
    OverlayInfoList* list = OverlayRequest("127.0.0.1", kind);
    ASSERT_NE(list, nullptr);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(list);
    DWORD count;
    const BYTE* first;
    // The count is at 0, the pointer at 8, and the records follow at 16 within the same block, so
    // the second record starts at 16 + 288 = 304.
    std::memcpy(&count, bytes, 4), std::memcpy(&first, bytes + 8, 8);
    ASSERT_EQ(count, kinds[kind].size());
    EXPECT_EQ(first, bytes + 16);
    for (DWORD i = 0; i < count; ++i) {
      const char* record = reinterpret_cast<const char*>(first + i * 288);
      EXPECT_STREQ(record, kinds[kind][i].text);
      EXPECT_STREQ(record + 128, kinds[kind][i].form);
      EXPECT_STREQ(record + 256, kinds[kind][i].location);
    }
    MIB_FreeOverlayInfo(list);
  }
  // A table without rows.
  agents_.clear();
  StartAgent(false);
  OverlayInfoList* empty = OverlayRequest("127.0.0.1", 1);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->dwCount, 0u);
  MIB_FreeOverlayInfo(empty);
}

TEST_F(DeviceQueries, ProfilesWithAndWithoutDeviceLinks) {
  StartAgent(true);
  for (const char* use : {"Enable", "Disable"}) {
    ::FreeDeviceModel();
    dproctest::Fixture file(std::string("vpd container\nsection \"FeatureSetting\" records 32 32\n"
                                        "  record \"UseDeviceLinkProfile\" \"") + use + "\"\n");
    ::ModuleDeviceModel() = ::BuildDeviceModel(file.get());
    ASSERT_NE(::ModuleDeviceModel(), nullptr);
    const bool links = std::strcmp(use, "Enable") == 0;
    ProfileInfoList* block = ProfileRequest("127.0.0.1");
    ASSERT_NE(block, nullptr);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(block);
    std::vector<std::string> lists[3];
    // Three 16-byte headers come first, then the lists back to back in 292-byte records. With
    // links enabled the counts are 2, 1 and 0, so the lists start at 48, 632 and 924; an empty
    // list's pointer is checked too.
    const BYTE* expected_start = bytes + 48;
    for (int list = 0; list < 3; ++list) {
      DWORD count;
      const BYTE* first;
      std::memcpy(&count, bytes + 16 * list, 4), std::memcpy(&first, bytes + 16 * list + 8, 8);
      EXPECT_EQ(first, expected_start);
      for (DWORD i = 0; i < count; ++i) {
        const char* record = reinterpret_cast<const char*>(first + i * 292);
        INT space;
        std::memcpy(&space, record + 288, 4);
        lists[list].push_back(std::string(record + 128) + "|" + record + "|" + (record + 256) + "|" +
                              std::to_string(space));
      }
      expected_start += count * 292;
    }
    const std::string link = "LinkProfile|Link text|Prof_HDD|10", output = "OutputProfile|Output text|Prof_Memory|6";
    // Location 4 becomes Prof_HDD and 3 Prof_Memory, and the profile at location 9 appears in no
    // list. "Disable" removes the device link from both lists and leaves the output profile.
    EXPECT_EQ(lists[0], links ? (std::vector<std::string>{link, output}) : std::vector<std::string>{output}) << use;
    EXPECT_EQ(lists[1], links ? std::vector<std::string>{link} : std::vector<std::string>{}) << use;
    EXPECT_TRUE(lists[2].empty());
    MIB_FreeProfileInfo(block);
  }
}

// A walk over the overlay rows that loses the device half-way gives no
// list, not the rows read so far.
TEST_F(DeviceQueries, AWalkThatLosesTheDeviceGivesNull) {
  StartAgent(true);
  const std::uint16_t agent = agents_[0]->port();
  int whole = 0;
  {
    Relay relay(agent, INT_MAX);
    PointAt(relay.port());
    OverlayInfoList* list = OverlayRequest("127.0.0.1", 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dwCount, 2u);
    MIB_FreeOverlayInfo(list);
    // The number of requests in a complete walk sets the cut for the second one, so the test does
    // not depend on how many the walk needs.
    whole = relay.requests();
  }
  ASSERT_GT(whole, 4);
  Relay relay(agent, whole / 2);
  PointAt(relay.port());
  EXPECT_EQ(OverlayRequest("127.0.0.1", 1), nullptr);
  // More requests than were passed on proves that the walk reached the silent part, so the null
  // result comes from losing the device.
  EXPECT_GT(relay.requests(), whole / 2);
}

// Two threads ask two agents (one port, two loopback addresses) that describe
// themselves differently; each must read its own agent's text every time.
TEST_F(DeviceQueries, ConcurrentQueriesReadTheirOwnAnswers) {
  StartAgent(true);
  const std::uint16_t port = agents_[0]->port();
  StartAgent(true, "Some other printer", "127.0.0.2", port);
  // Each thread counts into its own integer, read only after the join, so no lock is needed. A
  // mix-up shows either way: the first host would give an empty result, the second "OpMachine1".
  auto ask = [](LPCSTR host, const char* expected, int* wrong) {
    for (int i = 0; i < 2000; ++i) {
      OptionQueryItem item{};
      std::strcpy(item.szOption, "OpMachine");
      if (!OptionRequest(host, 1, &item) || std::strcmp(item.szResult, expected) != 0) ++*wrong;
    }
  };
  int wrong_first = 0, wrong_second = 0;
  std::thread first(ask, "127.0.0.1", "OpMachine1", &wrong_first);
  std::thread second(ask, "127.0.0.2", "", &wrong_second);
  first.join();
  second.join();
  EXPECT_EQ(wrong_first, 0);
  EXPECT_EQ(wrong_second, 0);
}

}  // namespace
