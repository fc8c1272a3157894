// Both tables of the SNMP layer against a real snmpd on loopback: the
// values equal what snmpget prints, snmpd's packet dump shows the built-in
// client's requests byte for byte, and the community comes from the device
// description.
#include <sstream>

#include "answers.h"
#include "dproc_test_support.h"
#include "snmp_agent.h"
#include "snmp_fixture.h"

namespace {

using namespace snmptest;
using namespace vx::ddproc;

std::vector<std::string> SampleOids() {
  // The list goes from .2.0 to .4.0 because .3.0 is sysUpTime, which moves on between the layer's
  // read and snmpget's, so their texts could differ.
  std::vector<std::string> oids = {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.4.0",
                                   ".1.3.6.1.2.1.1.5.0", ".1.3.6.1.2.1.1.6.0", ".1.3.6.1.2.1.1.7.0"};
  for (const auto& value : vx_test::SampleScriptValues()) oids.push_back(value.oid);
  return oids;
}

// TEST_P tests run once with the built-in table and once with the system manager's. The TEST_F
// tests on this class load a fixed manager and must not call GetParam(), which has a value only in
// TEST_P.
class RealAgent : public SnmpLayer, public ::testing::WithParamInterface<Manager> {
 protected:
  // The port is known only once the agent runs, so the setting is written last. A failed ASSERT
  // here leaves just this helper, not the test that called it.
  void StartAgent(vx_test::Snmpd::Options options = {}) {
    agent_ = std::make_unique<vx_test::Snmpd>(root_ / "agent", options);
    ASSERT_TRUE(agent_->running()) << agent_->Log();
    PointAt(agent_->port());
  }
  void TearDown() override {
    // The agent is stopped first, since its folder lies under the root that the base class
    // removes.
    agent_.reset();
    SnmpLayer::TearDown();
  }
  std::unique_ptr<vx_test::Snmpd> agent_;
};

TEST_P(RealAgent, ValuesEqualWhatSnmpgetPrints) {
  ASSERT_TRUE(Load(GetParam()));
  StartAgent();
  for (const std::string& oid : SampleOids()) {
    // No session is passed, so Get opens and closes one through the table under test.
    const Answer answer = Get(oid);
    ASSERT_TRUE(answer.ok) << oid << " error " << answer.error;
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.text, agent_->Snmpget(oid));
  }
}

TEST_P(RealAgent, AnUnservedNameIsErrorStatusTwoAtIndexOne) {
  ASSERT_TRUE(Load(GetParam()));
  StartAgent();
  const Answer answer = Get(".1.3.6.1.4.1.51862.99.77.0");
  // An error status from the agent still counts as a completed request: `ok` is true and the
  // failure shows only in `status` and `index`. The index counts from 1, so 1 is the only binding
  // sent.
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.status, SNMP_ERRORSTATUS_NOSUCHNAME);
  EXPECT_EQ(answer.index, 1);
}

INSTANTIATE_TEST_SUITE_P(BothTables, RealAgent, ::testing::Values(Manager::None, Manager::Both),
                         [](const auto& info) { return info.param == Manager::None ? "BuiltIn" : "SystemManager"; });

// The packets snmpd received, from its dump (-d): each "Received N byte
// packet" followed by lines "0000: 30 27 02 01  00 04 ...".
std::vector<Bytes> ReceivedPackets(const std::string& log) {
  std::vector<Bytes> packets;
  std::istringstream in(log);
  std::string line;
  // Holds the size of the packet being read and is 0 between packets, which makes the loop skip
  // all other log lines.
  size_t expected = 0;
  while (std::getline(in, line)) {
    if (line.rfind("Received ", 0) == 0) {
      // "Received " has nine characters, so the number starts at 9, and stoul stops at the blank
      // behind it.
      expected = std::stoul(line.substr(9));
      packets.emplace_back();
      continue;
    }
    if (expected == 0 || line.size() < 6 || line[4] != ':') continue;
    // Sixteen bytes of three characters each, plus three for the wider gaps, make 51 characters,
    // which keeps text further right on the line out of the hex. On a short last line the size
    // check stops the reading: 41 bytes fill two lines and 9 bytes of a third.
    std::istringstream hex(line.substr(5, 16 * 3 + 3));
    std::string token;
    while (hex >> token && packets.back().size() < expected) packets.back().push_back(BYTE(std::stoul(token, nullptr, 16)));
    if (packets.back().size() == expected) expected = 0;
  }
  return packets;
}

TEST_F(RealAgent, SnmpdSeesTheBuiltInRequestsByteForByte) {
  ASSERT_TRUE(Load(Manager::None));
  vx_test::Snmpd::Options options;
  options.dump_packets = true;
  StartAgent(options);
  // Both requests must share one session, because the test is about how the request-id moves on
  // from 257 to 258 within it.
  LPSNMP_MGR_SESSION session = Snmp_Open(const_cast<char*>("127.0.0.1"), const_cast<char*>("public"), 1000, 1);
  ASSERT_NE(session, nullptr);
  EXPECT_TRUE(Get(".1.3.6.1.2.1.1.2.0", "public", session).ok);
  EXPECT_TRUE(Get(".1.3.6.1.2.1.1.2.0", "public", session).ok);
  Snmp_Close(session);
  const std::vector<Bytes> packets = ReceivedPackets(agent_->Log());
  // Exactly two packets also means that neither request was sent again.
  ASSERT_EQ(packets.size(), 2u) << agent_->Log();
  EXPECT_EQ(packets[0], Hex("30 27 02 01 00 04 06 70 75 62 6C 69 63 A0 1A 02 02 01 01 02 01 00 02 01 00 30 0E 30 0C "
                            "06 08 2B 06 01 02 01 01 02 00 05 00"));
  Bytes second = packets[0];
  // Offset 18 is the low byte of the id: 13 octets up to the community's end, 2 of PDU header, 2
  // of INTEGER header, then 01 and this byte. Nothing else may differ between the two packets.
  second[18] = 0x02;  // request-id 258 (02 02 01 02)
  EXPECT_EQ(packets[1], second);
}

TEST_F(RealAgent, AnotherCommunityIsSilentUntilTheDeviceDescriptionNamesIt) {
  ASSERT_TRUE(Load(Manager::None));
  vx_test::Snmpd::Options options;
  options.community = "vormex";
  StartAgent(options);
  const std::string oid = ".1.3.6.1.2.1.1.5.0";

  LoadSnmpCommunity(nullptr);
  EXPECT_STREQ(SnmpCommunity(), "public");
  Answer answer = Get(oid, SnmpCommunity());
  EXPECT_FALSE(answer.ok);
  // snmpd doesn't answer a wrong community, so the client can't tell this from an agent that isn't
  // there.
  EXPECT_EQ(answer.error, kSnmpNoAnswer);

  // A description without the SnmpSetting section leaves the default in place.
  dproctest::Fixture without("vpd container\nsection \"RegistryKeySetting\" records 32 256\n  record \"VendorName\" \"X\"\n");
  LoadSnmpCommunity(without.get());
  EXPECT_STREQ(SnmpCommunity(), "public");

  dproctest::Fixture with("vpd container\nsection \"SnmpSetting\" records 32 256\n  record \"Community\" \"vormex\"\n");
  LoadSnmpCommunity(with.get());
  EXPECT_STREQ(SnmpCommunity(), "vormex");
  answer = Get(oid, SnmpCommunity());
  EXPECT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.text, agent_->Snmpget(oid));
  // The community is kept outside any session or fixture, so it is set back to the default for
  // later tests.
  LoadSnmpCommunity(nullptr);
}

}  // namespace
