// The built-in client against an agent the test plays itself: silence,
// answers with another request-id, another community, a datagram too long,
// and no listener at all.
#include <chrono>
#include <thread>

#include "answers.h"
#include "ber_decode.h"
#include "snmp_fixture.h"
#include "udp_peer.h"

namespace {

using namespace snmptest;
using namespace vx::ddproc;

// The request-id of a request the agent received (its third INTEGER-led
// element: version, community, then the PDU's first element).
INT RequestId(const std::string& datagram) {
  // Requests of the client: 30 L 02 01 00 04 n <community> A0 L 02 k <id>
  size_t at = 7 + BYTE(datagram[6]);
  // With the community "public" the length byte is 6, so `at` is 13, where the A0 tag stands, and
  // 15 after this step, where the request-id's 02 tag stands. The fixed offsets hold only while
  // the message and the PDU both use one-byte lengths.
  at += 2;  // PDU tag and short length
  const size_t count = BYTE(datagram[at + 1]);
  INT id = 0;
  // The id is built high byte first: 01 01 gives 1 << 8 | 1 = 257. BYTE keeps octets from 80 up
  // from being sign-extended out of a signed char.
  for (size_t i = 0; i < count; ++i) id = id << 8 | BYTE(datagram[at + 2 + i]);
  return id;
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Each test gets the built-in client, because no system manager is installed, and the agent port
// setting names the socket of `agent_`. The tests then play the agent by hand on that socket.
class ScriptedAgent : public SnmpLayer {
 protected:
  // The base class goes first, since Load and PointAt both work on the platform root it creates.
  void SetUp() override {
    SnmpLayer::SetUp();
    ASSERT_TRUE(Load(Manager::None));
    PointAt(agent_.port());
  }
  LPSNMP_MGR_SESSION Open(INT timeout, INT retries) {
    return Snmp_Open(const_cast<char*>("127.0.0.1"), const_cast<char*>("public"), timeout, retries);
  }
  // Runs `script` as the agent while the client makes one request.
  template <typename Script>
  Answer RequestWhile(LPSNMP_MGR_SESSION session, Script script) {
    // The request blocks its caller until it is answered or given up, so the agent needs a thread
    // of its own. Joining it before the return lets the caller read what the script wrote through
    // its captured references, such as `sends`, without a race.
    std::thread agent(script);
    Answer answer = Get("1.3.6.1.2.1.1.5.0", "public", session);
    agent.join();
    return answer;
  }
  // Counts the datagrams that arrive within `ms`.
  int Arrivals(int ms) {
    // The whole `ms` is passed for every datagram, so counting stops after `ms` of silence
    // following the last one, not `ms` after the call. It therefore has to be longer than the
    // client's gap between two sends.
    int count = 0;
    std::string datagram;
    while (agent_.Receive(datagram, ms)) ++count;
    return count;
  }

  UdpPeer agent_;
};

TEST_F(ScriptedAgent, SilenceIsNoAnswerAfterEverySendAndEndsTheSession) {
  LPSNMP_MGR_SESSION session = Open(150, 1);
  ASSERT_NE(session, nullptr);
  int sends = 0;
  // The 600 ms window outlasts the client's 150 ms time-out, so a third send would still be
  // counted.
  const Answer answer = RequestWhile(session, [&] { sends = Arrivals(600); });
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, kSnmpNoAnswer);
  EXPECT_EQ(sends, 2) << "1 + the retries";
  // Later requests of the session fail at once, sending nothing.
  const Answer again = RequestWhile(session, [&] { sends = Arrivals(300); });
  EXPECT_EQ(again.error, kSnmpNoAnswer);
  EXPECT_EQ(sends, 0);
  Snmp_Close(session);

  // Nine retries would make ten sends, but the client stops at five. The session is a new one
  // because the silence ended the first.
  session = Open(50, 9);
  RequestWhile(session, [&] { sends = Arrivals(600); });
  EXPECT_EQ(sends, 5) << "at most five sends";
  Snmp_Close(session);
}

TEST_F(ScriptedAgent, AnswersWithAnotherIdAreDroppedWithinTheWait) {
  struct Case {
    const char* name;
    int foreign;       // answers with another id first
    bool then_answer;  // then the right one
    BOOL ok;
    DWORD error;
  };
  // Four answers with a foreign id are passed over and the right one after them still counts,
  // while the fifth ends the request with an error of its own. A single foreign answer followed by
  // silence ends like plain silence.
  for (const Case& c : {Case{"one foreign, then the answer", 1, true, TRUE, 0},
                        Case{"four foreign, then the answer", 4, true, TRUE, 0},
                        Case{"five foreign", 5, false, FALSE, ERROR_PATH_NOT_FOUND},
                        Case{"one foreign, then silence", 1, false, FALSE, kSnmpNoAnswer}}) {
    // Without retries the client sends once, so the agent reads a single request and the outcome
    // depends on the replies alone.
    LPSNMP_MGR_SESSION session = Open(300, 0);
    const Answer answer = RequestWhile(session, [&] {
      std::string request;
      if (!agent_.Receive(request)) return;
      const INT id = RequestId(request);
      // Ids from id + 100 upwards can't match the request. The value 02 01 07 is an INTEGER of one
      // octet, 7.
      for (int i = 0; i < c.foreign; ++i) agent_.Reply(Text(Response("02 01 07", "public", id + 100 + i)));
      if (c.then_answer) agent_.Reply(Text(Response("02 01 07", "public", id)));
    });
    EXPECT_EQ(answer.ok, c.ok) << c.name;
    EXPECT_EQ(answer.error, c.error) << c.name;
    if (c.ok) {
      EXPECT_EQ(answer.text, ".1.3.6.1.2.1.1.5.0 = INTEGER: 7") << c.name;
    }
    Snmp_Close(session);
  }
}

TEST_F(ScriptedAgent, AnAnswerWithAnotherCommunityIsUsedAndSaid) {
  LPSNMP_MGR_SESSION session = Open(1000, 0);
  const Answer answer = RequestWhile(session, [&] {
    std::string request;
    if (agent_.Receive(request)) agent_.Reply(Text(Response("04 02 6F 6B", "private", RequestId(request))));
  });
  EXPECT_TRUE(answer.ok);
  // The request succeeds and still leaves an error code behind. Get sets the last error to 0
  // before the request, so the code comes from this call.
  EXPECT_EQ(answer.error, DWORD(ERROR_ACCESS_DENIED));
  EXPECT_EQ(answer.text, ".1.3.6.1.2.1.1.5.0 = STRING: \"ok\"");
  Snmp_Close(session);
}

TEST_F(ScriptedAgent, ADatagramPastTheBufferOrAMalformedOneIsRefused) {
  LPSNMP_MGR_SESSION session = Open(1000, 0);
  Answer answer = RequestWhile(session, [&] {
    std::string request;
    if (!agent_.Receive(request)) return;
    std::string value = "04 82 10 00";  // 4,096 octets of text: the datagram passes the buffer
    // Each round adds one octet, the letter "a", to match the length 10 00 (hex) given in the
    // header.
    for (int i = 0; i < 4096; ++i) value += " 61";
    agent_.Reply(Text(Response(value, "public", RequestId(request))));
  });
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, 0xFFFFFFFFu);
  // The same session is used again: unlike silence, the refused datagram did not end it, and this
  // request gets an answer with its own error.
  answer = RequestWhile(session, [&] {
    std::string request;
    // An INTEGER with no content octets is malformed, as BER asks for at least one.
    if (agent_.Receive(request)) agent_.Reply(Text(Response("02 00", "public", RequestId(request))));
  });
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, DWORD(ERROR_BAD_FORMAT));
  Snmp_Close(session);
}

TEST_F(ScriptedAgent, ANameItCannotEncodeSendsNothing) {
  LPSNMP_MGR_SESSION session = Open(1000, 0);
  // The list and the name's ids come from Snmp_MemAlloc because Snmp_VarBindListFree releases them
  // at the end.
  SnmpVarBindList list{static_cast<SnmpVarBind*>(Snmp_MemAlloc(sizeof(SnmpVarBind))), 1};
  auto* ids = static_cast<UINT*>(Snmp_MemAlloc(2 * sizeof(UINT)));
  // BER packs the first two numbers into one as 40 * first + second, and the second must stay
  // below 40 when the first is 0 or 1. 1.40 would give 80, which reads as 2.0.
  ids[0] = 1, ids[1] = 40;
  list.list[0].name = AsnObjectIdentifier{2, ids};
  EXPECT_FALSE(Snmp_Request(session, SNMP_PDU_GET, &list, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // No agent thread is needed here: a datagram sent by the finished request would be waiting in
  // the socket of `agent_`.
  EXPECT_EQ(Arrivals(200), 0);
  EXPECT_EQ(list.list[0].value.asnType, 0) << "the list is left as it was";
  Snmp_VarBindListFree(&list);
  Snmp_Close(session);
}

TEST_F(ScriptedAgent, NoListenerFailsLongBeforeTheTimeOut) {
  std::uint16_t port;
  {
    // Binding a peer and destroying it yields a port number that nothing listens on any more.
    UdpPeer gone;
    port = gone.port();
  }
  PointAt(port);
  // Waiting out even one time-out would take 20 seconds, so staying under the 10 checked below
  // shows that the wait was cut short.
  LPSNMP_MGR_SESSION session = Open(20000, 4);
  ASSERT_NE(session, nullptr);
  const auto start = std::chrono::steady_clock::now();
  const Answer answer = Get("1.3.6.1.2.1.1.5.0", "public", session);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, 0xFFFFFFFFu) << "a receive error";
  EXPECT_LT(waited, std::chrono::seconds(10)) << "the port's refusal ends the wait";
  Snmp_Close(session);
}

}  // namespace
