#include <gtest/gtest.h>
#include <plat/config.h>
#include <plat/snmp_setup.h>
#include <plat/store.h>
#include <plat/winsock.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "udp_peer.h"

namespace {

class Sockets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-net-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
  }
  void TearDown() override {
    WSACleanup();
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

  // A UDP socket connected to 127.0.0.1:port.
  static SOCKET Connected(USHORT port) {
    SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = inet_addr("127.0.0.1");
    EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&to), sizeof(to)), 0);
    return s;
  }

  // True when the socket becomes readable (or reports an error) in time.
  static bool Readable(SOCKET s, int timeout_ms) {
    WSAPOLLFD wait{s, POLLRDNORM, 0};
    return WSAPoll(&wait, 1, timeout_ms) == 1 && wait.revents != 0;
  }

  std::filesystem::path root_;
};

TEST(SocketStartup, GrantsTheVersionAskedAndCountsUses) {
  struct Case {
    WORD asked;
    int result;
    WORD granted;
  };
  for (const Case& c : {Case{MAKEWORD(1, 0), WSAVERNOTSUPPORTED, MAKEWORD(2, 2)}, Case{MAKEWORD(1, 1), 0, MAKEWORD(1, 1)},
                        Case{MAKEWORD(2, 0), 0, MAKEWORD(2, 0)}, Case{MAKEWORD(2, 2), 0, MAKEWORD(2, 2)},
                        Case{MAKEWORD(3, 0), 0, MAKEWORD(2, 2)}}) {
    WSADATA data;
    EXPECT_EQ(WSAStartup(c.asked, &data), c.result) << std::hex << c.asked;
    EXPECT_EQ(data.wVersion, c.granted) << std::hex << c.asked;
    EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
  }
  // Four uses were granted: four clean-ups end them, the fifth is refused
  // and so are sockets after it.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(WSACleanup(), 0);
  EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  EXPECT_EQ(socket(AF_INET, SOCK_DGRAM, 0), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), nullptr), WSAEFAULT);
}

TEST(SocketNames, AreTheAreasOwnAndLeaveTheHostsInPlace) {
  EXPECT_EQ(HostSymbol("vxnet_socket"), reinterpret_cast<void*>(&socket));
  EXPECT_NE(HostSymbol("socket"), reinterpret_cast<void*>(&socket));
  EXPECT_NE(HostSymbol("recv"), reinterpret_cast<void*>(&recv));
}

TEST(SocketAddresses, DottedTextsAndLocalNames) {
  EXPECT_EQ(inet_addr("127.0.0.1"), htonl(0x7f000001));
  EXPECT_EQ(inet_addr("10.1.2.3"), htonl(0x0a010203));
  EXPECT_EQ(inet_addr("127.1"), htonl(0x7f000001));  // the classic short form
  for (const char* bad : {"", "printer", "1.2.3.4.5", "256.1.1.1"}) EXPECT_EQ(inet_addr(bad), INADDR_NONE) << bad;
  EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);
  EXPECT_EQ(htons(0x1234), 0x3412);
  EXPECT_EQ(ntohl(htonl(0x01020304)), 0x01020304u);
}

TEST_F(Sockets, HostNamesResolveToIpv4) {
  hostent* host = gethostbyname("localhost");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->h_addrtype, AF_INET);
  EXPECT_EQ(host->h_length, 4);
  ASSERT_NE(host->h_addr_list[0], nullptr);
  EXPECT_EQ(static_cast<unsigned char>(host->h_addr[0]), 127);
  EXPECT_EQ(gethostbyname(nullptr), nullptr);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
}

TEST_F(Sockets, DatagramsTravelBothWays) {
  UdpPeer peer;
  SOCKET s = Connected(peer.port());
  ASSERT_EQ(send(s, "ping", 4, 0), 4);
  std::string got;
  ASSERT_TRUE(peer.Receive(got));
  EXPECT_EQ(got, "ping");
  ASSERT_TRUE(peer.Reply("pong!"));
  ASSERT_TRUE(Readable(s, 2000));
  ULONG waiting = 0;
  ASSERT_EQ(ioctlsocket(s, FIONREAD, &waiting), 0);
  EXPECT_EQ(waiting, 5u);
  char buffer[16] = {};
  ASSERT_EQ(recv(s, buffer, sizeof(buffer), 0), 5);
  EXPECT_STREQ(buffer, "pong!");
  // Nothing more: the wait ends empty, and a non-blocking read says so.
  WSAPOLLFD wait{s, POLLRDNORM, 0};
  EXPECT_EQ(WSAPoll(&wait, 1, 50), 0);
  ULONG on = 1;
  ASSERT_EQ(ioctlsocket(s, FIONBIO, &on), 0);
  EXPECT_EQ(recv(s, buffer, sizeof(buffer), 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  EXPECT_EQ(closesocket(s), 0);
}

TEST_F(Sockets, ADatagramLongerThanTheBufferIsAnError) {
  UdpPeer peer;
  SOCKET s = Connected(peer.port());
  ASSERT_EQ(send(s, "x", 1, 0), 1);
  std::string got;
  ASSERT_TRUE(peer.Receive(got));
  ASSERT_TRUE(peer.Reply(std::string(4097, 'a')));
  ASSERT_TRUE(Readable(s, 2000));
  std::string buffer(4096, '\0');
  EXPECT_EQ(recv(s, buffer.data(), 4096, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
  EXPECT_EQ(buffer, std::string(4096, 'a'));  // the part that fits, the rest is lost
  ASSERT_TRUE(peer.Reply(std::string(4096, 'b')));
  ASSERT_TRUE(Readable(s, 2000));
  EXPECT_EQ(recv(s, buffer.data(), 4096, 0), 4096);
  closesocket(s);
}

TEST_F(Sockets, APortWithoutListenerEndsTheWaitWithAnError) {
  USHORT port;
  {
    UdpPeer gone;
    port = gone.port();
  }
  SOCKET s = Connected(port);
  ASSERT_EQ(send(s, "x", 1, 0), 1);
  ASSERT_TRUE(Readable(s, 2000));
  char buffer[8];
  EXPECT_EQ(recv(s, buffer, sizeof(buffer), 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
  closesocket(s);
}

TEST_F(Sockets, UnknownOrClosedSocketsAreRefused) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(closesocket(s), 0);
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  char buffer[4];
  EXPECT_EQ(recv(12345, buffer, 4, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  WSAPOLLFD wait{s, POLLRDNORM, 0};
  EXPECT_EQ(WSAPoll(&wait, 1, 1000), 1);
  EXPECT_EQ(wait.revents, POLLNVAL);
  EXPECT_EQ(socket(23, SOCK_DGRAM, 0), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
}

TEST_F(Sockets, LoopbackSnmpGoesToTheAgentPortOfTheRoot) {
  UdpPeer agent;
  ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(agent.port())));
  SOCKET s = Connected(161);
  ASSERT_EQ(send(s, "get", 3, 0), 3);
  std::string got;
  ASSERT_TRUE(agent.Receive(got));
  EXPECT_EQ(got, "get");
  closesocket(s);

  struct Case {
    std::uint32_t address;
    std::uint16_t port;
    std::uint16_t goes_to;
  };
  for (const Case& c : {Case{0x7f000001, 161, agent.port()}, Case{0x7f0000fe, 161, agent.port()},
                        Case{0x7f000001, 162, 162}, Case{0x0a000001, 161, 161}, Case{0xc0a80001, 161, 161}})
    EXPECT_EQ(plat::net::AgentPort(c.address, c.port), c.goes_to) << std::hex << c.address << ":" << c.port;
  for (const char* bad : {"", "0", "65536", "12x"}) {
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, bad));
    EXPECT_EQ(plat::net::AgentPort(0x7f000001, 161), 161) << bad;
  }
}

}  // namespace
