// The device questions, through either table, against an agent that replies
// to every request with one kind of bad reply: only a reply that answers the
// variable asked counts, so a bad one leaves the option unknown instead of
// naming a choice; whether the device answers at all takes any answer to its
// request, an error status included; a silent agent costs one export the
// time-out once for each send, not once for each variable; an agent whose
// forms table never ends gives the walk's cap of rows, and a slow one ends at
// the time limit.
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include <plat/kernel.h>
#include <ddproc/device_queries.h>

#include "answers.h"
#include "snmp_fixture.h"
#include "udp_peer.h"

namespace {

using namespace snmptest;
using namespace vx::ddproc;

// What the agent reads of a request: its id and the encoding of the first
// name asked (tag and length included).
struct Request {
  INT id = 0;
  Bytes name;
};

// Reads the element at `at` (short or long length form); false past `end`.
bool Element(const Bytes& data, size_t at, size_t end, size_t& start, size_t& length) {
  if (at + 2 > end) return false;
  size_t pos = at + 2;
  length = data[at + 1];
  if (length & 0x80) {
    const size_t count = length & 0x7F;
    length = 0;
    for (size_t i = 0; i < count && pos < end; ++i) length = length << 8 | data[pos++];
  }
  start = pos;
  return start + length <= end;
}

bool ReadRequest(const std::string& datagram, Request& out) {
  const Bytes data(datagram.begin(), datagram.end());
  size_t start = 0, length = 0, at = 0;
  if (!Element(data, 0, data.size(), start, length)) return false;  // message
  at = start;
  for (int skip = 0; skip < 2; ++skip) {  // version, community
    if (!Element(data, at, data.size(), start, length)) return false;
    at = start + length;
  }
  if (!Element(data, at, data.size(), start, length)) return false;  // PDU
  if (!Element(data, start, data.size(), start, length)) return false;  // request-id
  for (size_t i = 0; i < length; ++i) out.id = out.id << 8 | data[start + i];
  at = start + length;
  for (int skip = 0; skip < 2; ++skip) {  // error status and index
    if (!Element(data, at, data.size(), start, length)) return false;
    at = start + length;
  }
  if (!Element(data, at, data.size(), start, length)) return false;  // binding list
  if (!Element(data, start, data.size(), start, length)) return false;  // first binding
  size_t name_start = 0, name_length = 0;
  if (!Element(data, start, data.size(), name_start, name_length)) return false;
  out.name.assign(data.begin() + start, data.begin() + name_start + name_length);
  return true;
}

Bytes Integer(INT value) {
  BYTE octets[4];
  return Wrap(0x02, Bytes(octets, octets + BerIntegerContents(value, octets)));
}

// A GetResponse with the request's id, the status and index given and the
// bindings given (each a name's encoding followed by a value's, in hex).
Bytes Reply(INT id, INT status, INT index, const std::vector<std::pair<Bytes, std::string>>& bindings) {
  Bytes list;
  for (const auto& [name, value] : bindings) {
    Bytes binding = name;
    Append(binding, Hex(value));
    Append(list, Wrap(0x30, binding));
  }
  Bytes pdu = Integer(id);
  Append(pdu, Integer(status));
  Append(pdu, Integer(index));
  Append(pdu, Wrap(0x30, list));
  Bytes message = Hex("02 01 00 04 06 70 75 62 6C 69 63");  // version 0, "public"
  Append(message, Wrap(0xA2, pdu));
  return Wrap(0x30, message);
}

using ReplyMaker = std::function<Bytes(const Request&)>;

// An agent on a port of its own that answers each request with `reply`
// (none when it is empty), counting the requests.
class ScriptedAgent {
 public:
  explicit ScriptedAgent(ReplyMaker reply) : reply_(std::move(reply)), thread_([this] { Run(); }) {}
  ~ScriptedAgent() {
    stop_ = true;
    thread_.join();
  }
  std::uint16_t port() const { return peer_.port(); }
  int requests() const { return requests_; }

 private:
  void Run() {
    std::string datagram;
    while (!stop_) {
      if (!peer_.Receive(datagram, 50)) continue;
      ++requests_;
      Request request;
      if (reply_ && ReadRequest(datagram, request)) {
        const Bytes bytes = reply_(request);
        peer_.Reply(std::string(bytes.begin(), bytes.end()));
      }
    }
  }
  UdpPeer peer_;
  ReplyMaker reply_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

class HostileAgent : public SnmpLayer, public ::testing::WithParamInterface<Manager> {
 protected:
  void SetUp() override {
    SnmpLayer::SetUp();
    ASSERT_TRUE(Load(GetParam()));
  }
  std::vector<std::string> AskOptions(const std::vector<std::string>& names) {
    std::vector<OptionQueryItem> items(names.size());
    for (size_t i = 0; i < names.size(); ++i) std::strcpy(items[i].szOption, names[i].c_str());
    EXPECT_TRUE(OptionRequest("127.0.0.1", DWORD(items.size()), items.data()));
    std::vector<std::string> results;
    for (const OptionQueryItem& item : items) results.push_back(item.szResult);
    return results;
  }
};

const Bytes kOtherName = Hex("06 08 2B 06 01 02 01 01 05 00");  // sysName.0

TEST_P(HostileAgent, OnlyAReplyThatAnswersTheVariableCounts) {
  const struct {
    const char* name;
    ReplyMaker reply;
    const char* duplex;  // what "OpDuplex" becomes
  } cases[] = {
      {"an integer", [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, "02 01 03"}}); }, "EnaOpDuplex"},
      {"noSuchName at the variable", [](const Request& r) { return Reply(r.id, 2, 1, {{r.name, "05 00"}}); },
       "DisOpDuplex"},
      {"no binding", [](const Request& r) { return Reply(r.id, 0, 0, {}); }, ""},
      {"noSuchName at index 200", [](const Request& r) { return Reply(r.id, 2, 200, {{r.name, "05 00"}}); }, ""},
      {"noSuchName at index -5", [](const Request& r) { return Reply(r.id, 2, -5, {{r.name, "05 00"}}); }, ""},
      {"noSuchName at index 0", [](const Request& r) { return Reply(r.id, 2, 0, {{r.name, "05 00"}}); }, ""},
      {"genErr at the variable", [](const Request& r) { return Reply(r.id, 5, 1, {{r.name, "05 00"}}); }, ""},
      {"an index without an error", [](const Request& r) { return Reply(r.id, 0, 1, {{r.name, "02 01 03"}}); }, ""},
      {"another variable's name", [](const Request& r) { return Reply(r.id, 0, 0, {{kOtherName, "02 01 03"}}); },
       ""},
      {"a second binding", [](const Request& r) {
         return Reply(r.id, 0, 0, {{r.name, "02 01 03"}, {kOtherName, "02 01 03"}});
       }, ""},
      {"a string for an integer", [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, "04 01 33"}}); }, ""},
      {"a name for an integer",
       [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, "06 03 2B 06 01"}}); }, ""},
      {"NULL without an error", [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, "05 00"}}); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedAgent agent(c.reply);
    PointAt(agent.port());
    EXPECT_EQ(AskOptions({"OpDuplex"}), std::vector<std::string>{c.duplex});
    EXPECT_EQ(agent.requests(), 1) << "a reply ends the request, answer or not";
  }
}

// The export's three options would take 2 x 4 sends of 2,000 ms each if every
// variable waited on its own.
TEST_P(HostileAgent, ASilentAgentCostsOneExportOneRequestsSends) {
  ScriptedAgent agent(nullptr);
  PointAt(agent.port());
  EXPECT_EQ(AskOptions({"OpDuplex", "OpInTray2", "OpOutTray2"}),
            (std::vector<std::string>{"", "", "DisOpOutTray2"}));
  EXPECT_EQ(agent.requests(), 4) << "1 + the export's 3 retries, for the whole export";
}

// The column asked in the forms table (.1.3.6.1.4.1.51862.1.1.1.1.6.12.1.1
// .column.1.row): the 17th sub-identifier, behind the name's tag and length.
int FormsColumn(const Request& r) { return r.name.size() > 18 ? r.name[18] : 0; }

// An agent whose forms table never ends: every row has a place, the kind
// kind 1 asks for (2) and a text, and each reply may move the clock on.
Bytes EndlessFormRow(const Request& r) {
  if (FormsColumn(r) == 2) return Reply(r.id, 0, 0, {{r.name, "02 01 02"}});
  return Reply(r.id, 0, 0, {{r.name, "04 07 48 44 2F 46 6F 72 6D"}});  // "HD/Form"
}

TEST_P(HostileAgent, AFormsTableWithoutEndIsWalkedToTheRowCap) {
  ScriptedAgent agent(EndlessFormRow);
  PointAt(agent.port());
  OverlayInfoList* list = OverlayRequest("127.0.0.1", 1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->dwCount, DWORD(kStoredRowsMax));
  EXPECT_STREQ(list->pRecords[kStoredRowsMax - 1].szFormName, "Form");
  MIB_FreeOverlayInfo(list);
  EXPECT_EQ(agent.requests(), 3 * kStoredRowsMax) << "place, kind and text of each row";
}

// Each reply comes a second later by the clock: the export's time limit, its
// 2,000 ms once for each of its 4 sends, ends the walk after 8 replies.
TEST_P(HostileAgent, AFormsWalkEndsAtItsSessionsTimeLimit) {
  ScriptedAgent agent([](const Request& r) {
    plat::AdvanceTickCountForTesting(1000);
    return EndlessFormRow(r);
  });
  PointAt(agent.port());
  SetLastError(0);
  EXPECT_EQ(OverlayRequest("127.0.0.1", 1), nullptr);
  EXPECT_EQ(agent.requests(), 8);
  EXPECT_NE(GetLastError(), 0u);
}

// An object identifier value of 1.3 and then 1s, `ids` sub-identifiers in all.
std::string OidValue(int ids) {
  const int length = ids - 1;
  std::string hex = length < 0x80 ? "06 " : "06 81 ";
  const char digits[] = "0123456789ABCDEF";
  hex += {digits[length >> 4], digits[length & 15], ' ', '2', 'B'};
  for (int i = 2; i < ids; ++i) hex += " 01";
  return hex;
}

// A datagram cut short: its outer length claims more than it holds.
Bytes Cut(Bytes datagram) {
  datagram.pop_back();
  return datagram;
}

// Whether the device answers: any answer to the request for sysObjectID.0
// counts, whatever its value or error status; a reply that is no answer to
// the request does not.
TEST_P(HostileAgent, AccessCountsEveryAnswerToItsRequest) {
  const struct {
    const char* name;
    ReplyMaker reply;
    bool ok;
  } cases[] = {
      {"an object identifier", [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, OidValue(7)}}); }, true},
      {"128 sub-identifiers", [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, OidValue(128)}}); }, true},
      {"a string", [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, "04 03 61 62 63"}}); }, true},
      {"NULL", [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, "05 00"}}); }, true},
      {"noSuchName", [](const Request& r) { return Reply(r.id, 2, 1, {{r.name, "05 00"}}); }, true},
      {"genErr", [](const Request& r) { return Reply(r.id, 5, 0, {{r.name, "05 00"}}); }, true},
      {"129 sub-identifiers", [](const Request& r) { return Reply(r.id, 0, 0, {{r.name, OidValue(129)}}); }, false},
      {"cut short", [](const Request& r) { return Cut(Reply(r.id, 0, 0, {{r.name, OidValue(7)}})); }, false},
      {"another request's id", [](const Request& r) { return Reply(r.id + 1, 0, 0, {{r.name, OidValue(7)}}); },
       false},
      {"another variable's name", [](const Request& r) { return Reply(r.id, 0, 0, {{kOtherName, OidValue(7)}}); },
       false},
      {"no binding", [](const Request& r) { return Reply(r.id, 0, 0, {}); }, false},
      {"noSuchName at index 200", [](const Request& r) { return Reply(r.id, 2, 200, {{r.name, "05 00"}}); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedAgent agent(c.reply);
    PointAt(agent.port());
    EXPECT_EQ(IsAccessOK("127.0.0.1"), c.ok ? TRUE : FALSE);
  }
}

// An agent whose view hides the system group from the community answers
// noSuchName at sysObjectID.0 and serves the printer's tables: it is a
// device, and its options are asked.
TEST_P(HostileAgent, AnAgentHidingItsSystemGroupIsADeviceWithOptions) {
  const Bytes sys_object_id = Hex("06 08 2B 06 01 02 01 01 02 00");
  ScriptedAgent agent([&](const Request& r) {
    if (r.name == sys_object_id) return Reply(r.id, 2, 1, {{r.name, "05 00"}});
    return Reply(r.id, 0, 0, {{r.name, "02 01 03"}});
  });
  PointAt(agent.port());
  INT model_ok = FALSE;
  EXPECT_TRUE(IsCommunicateDevice("127.0.0.1", &model_ok));
  EXPECT_EQ(model_ok, TRUE);
  EXPECT_EQ(AskOptions({"OpDuplex", "OpInTray2"}), (std::vector<std::string>{"EnaOpDuplex", "EnaOpInTray2"}));
}

INSTANTIATE_TEST_SUITE_P(BothTables, HostileAgent, ::testing::Values(Manager::None, Manager::Both),
                         [](const auto& info) { return info.param == Manager::None ? "BuiltIn" : "SystemManager"; });

}  // namespace
