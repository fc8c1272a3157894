// VORMEX_O against `openssl s_server -HTTP` serving the test's reply files:
// the blocks at their offsets, the certificate and name checks, the host
// text, bounded replies and error details, and a plain listener that must
// see nothing but a TLS ClientHello.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "../store/temp_root.h"
#include "device_access_library.h"

namespace {

using namespace outside_test;
using vx_test::CertificatePair;
using vx_test::OpensslHttpServer;
using vx_test::WriteReplyFile;

std::string Bytes(const void* data, size_t size) { return std::string(static_cast<const char*>(data), size); }

class DeviceAccessTls : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    pki_ = root_ / "pki";
    www_ = root_ / "www";
    std::filesystem::create_directories(pki_);
    std::filesystem::create_directories(www_ / "dlapi");
    ca_ = vx_test::MakeTestCa(pki_, "test-ca");
    device_ = vx_test::MakeDeviceCertificate(pki_, "device", ca_, "DNS:localhost,IP:127.0.0.1");
    ASSERT_TRUE(std::filesystem::exists(device_.cert));
    ASSERT_TRUE(library_.ready());
  }
  // s_server with `pair`, and the library sent to it trusting the test's CA.
  std::unique_ptr<OpensslHttpServer> Serve(const CertificatePair& pair) {
    auto server = std::make_unique<OpensslHttpServer>(www_, pair, root_ / "s_server.log");
    EXPECT_TRUE(server->running()) << server->Log();
    SendLoopbackTo(server->port(), ca_.cert);
    return server;
  }
  void Reply(const std::string& name, const std::string& body) { WriteReplyFile(www_ / "dlapi" / name, body); }
  // s_server answers GET only: the handles are ended once it is gone.
  void TearDown() override {
    plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(vx_test::FreeTcpPort()));
    for (void* access : ends_) EXPECT_EQ(library_.end(access), 1);
    TempRootTest::TearDown();
  }
  void* Access(const char* host = "127.0.0.1") {
    Reply("access", "token=0123456789abcdef\n");
    return library_.init(3.1, 0, 0, host, 7, 1);
  }

  std::filesystem::path pki_, www_;
  CertificatePair ca_, device_;
  DeviceAccessLibrary library_;
  std::vector<void*> ends_;
};

TEST_F(DeviceAccessTls, BlocksFilledAtTheirOffsets) {
  const DLAPIConfiguration configuration{0x1234, 5, 0};
  Reply("configuration", Bytes(&configuration, sizeof configuration));
  DLAPIAuthCapability device{};
  std::strcpy(device.szAuthType, "MiddleServer");
  device.wServerCount = 25;  // more than the block holds
  for (int i = 0; i < kDlapiMaxServers; ++i) {
    device.Servers[i].wNumber = WORD(i + 1);
    std::memset(device.Servers[i].szName, 'n', sizeof device.Servers[i].szName);  // no terminator
  }
  std::strcpy(device.Servers[0].szName, "S\xC3\xBC" "d");
  std::strcpy(device.szAccountTrack, "OnWithUserAuthentication");
  device.byPublicLogin = 1;
  device.dwFormStamp = 0xA1B2C3D4;
  Reply("capability", Bytes(&device, sizeof device));
  DLAPIEncryptionSetting encryption{};
  std::strcpy(encryption.szKind, "UserDefined");
  std::memset(encryption.szPassphrase, 'p', sizeof encryption.szPassphrase);
  Reply("encryption", Bytes(&encryption, sizeof encryption));
  auto server = Serve(device_);

  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    DLAPIConfiguration got{};
    ASSERT_EQ(library_.check(3.1, 31.09, host, &got), 0);
    EXPECT_EQ(got.wValue, 0x1234);
    EXPECT_EQ(got.byFlag, 5);
    void* access = Access(host);
    ASSERT_NE(access, nullptr);
    BYTE block[768];
    ASSERT_EQ(library_.capability(access, reinterpret_cast<DLAPIAuthCapability*>(block)), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(block + 16), "MiddleServer");
    WORD count = 0;
    std::memcpy(&count, block + 48, 2);
    EXPECT_EQ(count, 20);
    EXPECT_STREQ(reinterpret_cast<char*>(block + 50 + 2), "S\xC3\xBC" "d");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 50 + 19 * 34 + 2)), std::string(31, 'n'));
    EXPECT_STREQ(reinterpret_cast<char*>(block + 730), "OnWithUserAuthentication");
    EXPECT_EQ(block[762], 1);
    DWORD stamp = 0;
    std::memcpy(&stamp, block + 764, 4);
    EXPECT_EQ(stamp, 0xA1B2C3D4u);
    DLAPIEncryptionSetting got_encryption{};
    ASSERT_EQ(library_.encryption(access, &got_encryption), 0);
    EXPECT_STREQ(got_encryption.szKind, "UserDefined");
    EXPECT_EQ(std::string(got_encryption.szPassphrase), std::string(31, 'p'));
    ends_.push_back(access);
  }
}

TEST_F(DeviceAccessTls, ForeignCaOrOtherNameIsRefusedBeforeAnyRequest) {
  const DLAPIConfiguration configuration{1, 0, 0};
  Reply("configuration", Bytes(&configuration, sizeof configuration));
  const CertificatePair other_ca = vx_test::MakeTestCa(pki_, "other-ca");
  const struct {
    const char* what;
    CertificatePair pair;
  } cases[] = {
      {"another CA", vx_test::MakeDeviceCertificate(pki_, "foreign", other_ca, "DNS:localhost,IP:127.0.0.1")},
      {"another name", vx_test::MakeDeviceCertificate(pki_, "elsewhere", ca_, "DNS:printer.invalid,IP:192.0.2.9")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto server = Serve(c.pair);
    DLAPIConfiguration got{9, 9, 9};
    EXPECT_NE(library_.check(3.1, 31.09, "127.0.0.1", &got), 0);
    EXPECT_EQ(got.wValue, 0);
    EXPECT_EQ(library_.init(3.1, 0, 0, "127.0.0.1", 1, 0), nullptr);
    server->Stop();
    EXPECT_EQ(server->Served(), 0) << server->Log();
  }
}

TEST_F(DeviceAccessTls, HostTextOtherThanANameOrAddressIsRefused) {
  const DLAPIConfiguration configuration{1, 0, 0};
  Reply("configuration", Bytes(&configuration, sizeof configuration));
  auto server = Serve(device_);
  for (const char* host : {"", "127.0.0.1 ", "127.0.0.1\r\nX-Injected: 1", "127.0.0.1/dlapi", "user@127.0.0.1",
                           "127.0.0.1\n"}) {
    DLAPIConfiguration got{};
    EXPECT_EQ(library_.check(3.1, 31.09, host, &got), 1) << host;
  }
  server->Stop();
  EXPECT_EQ(server->Served(), 0) << server->Log();
}

TEST_F(DeviceAccessTls, RepliesAreBoundedAndChecked) {
  auto server = Serve(device_);
  void* access = Access();
  ASSERT_NE(access, nullptr);
  // A block one byte short, and one longer than the largest reply.
  Reply("capability", std::string(767, 'x'));
  BYTE block[768];
  std::memset(block, 0xAA, sizeof block);
  EXPECT_EQ(library_.capability(access, reinterpret_cast<DLAPIAuthCapability*>(block)), 1);
  EXPECT_EQ(block[0], 0);
  EXPECT_EQ(block[767], 0);
  Reply("middleserver", std::string(kDlapiMaxReplyBytes, 'f'));
  auto form = std::make_unique<MiddleServerForm>();
  std::memset(form.get(), 0xAA, sizeof *form);
  EXPECT_EQ(library_.middle_server(access, "En", form.get()), 1);
  EXPECT_EQ(form->szKey[0], 0);
  EXPECT_EQ(form->reserved902868[903], 0);
  // A language code that is not one.
  EXPECT_EQ(library_.middle_server(access, "En\r\nX: 1", form.get()), 1);
  // A failure's detail, kept to 259 bytes; result 4 without a detail is a plain failure.
  const std::string long_key(300, 'k');
  WriteReplyFile(www_ / "dlapi" / "encryption", "");
  std::ofstream(www_ / "dlapi" / "encryption", std::ios::binary)
      << "HTTP/1.0 403 Forbidden\r\n\r\nresult=4\ndetail=" << long_key << "\n";
  DLAPIEncryptionSetting encryption{};
  EXPECT_EQ(library_.encryption(access, &encryption), 4);
  EXPECT_EQ(std::string(library_.detail(access)), long_key.substr(0, 259));
  std::ofstream(www_ / "dlapi" / "encryption", std::ios::binary) << "HTTP/1.0 403 Forbidden\r\n\r\nresult=4\n";
  EXPECT_EQ(library_.encryption(access, &encryption), 1);
  EXPECT_STREQ(library_.detail(access), "");
  ends_.push_back(access);
}

// A plain TCP listener: it keeps what the library sent on its connections.
class PlainListener {
 public:
  PlainListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 4) != 0) return;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      timeval timeout{1, 0};
      setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      char chunk[4096];
      for (ssize_t n; (n = recv(client, chunk, sizeof chunk, 0)) > 0;) received_.append(chunk, size_t(n));
      close(client);
    });
  }
  ~PlainListener() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_), fd_ = -1;
  }
  std::uint16_t port() const { return port_; }
  const std::string& received() const { return received_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::string received_;
};

TEST_F(DeviceAccessTls, APlainListenerGetsOnlyAClientHello) {
  auto server = Serve(device_);
  void* access = Access();
  ASSERT_NE(access, nullptr);
  PlainListener listener;
  ASSERT_NE(listener.port(), 0);
  SendLoopbackTo(listener.port(), ca_.cert);
  const char* secret = "Plain-Secret-4711";
  DLAPILoginData login{};
  login.lKind = 0;
  login.pszUser = "alice";
  login.pszPassword = secret;
  login.pszDepartment = "";
  login.pszDepartmentPassword = secret;
  login.pszReserved = "";
  EXPECT_NE(library_.login(access, &login, nullptr, nullptr), 0);
  listener.Join();
  const std::string& got = listener.received();
  ASSERT_GE(got.size(), 6u);
  EXPECT_EQ(BYTE(got[0]), 0x16) << "a TLS handshake record";
  EXPECT_EQ(BYTE(got[5]), 0x01) << "a ClientHello";
  EXPECT_EQ(got.find(secret), std::string::npos);
  EXPECT_EQ(got.find("alice"), std::string::npos);
  ends_.push_back(access);
}

}  // namespace
