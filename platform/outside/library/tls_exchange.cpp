// The TLS client of the device-access library (OpenSSL's libssl).
#include "tls_exchange.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <cstring>

#include <plat/device_access.h>
#include <plat/store.h>

namespace vxo {
namespace {

// Carries one request to a device over TLS and brings back the parsed reply. Exchange makes a
// fresh context and connection each time, checks the peer's certificate against the host before it
// writes a byte, then reads until the peer closes and hands the text to ParseReply. Nothing is
// kept between calls; two root settings, the trust file and the loopback port, are read anew each
// time.
constexpr int kTimeoutSeconds = 15;

bool IsLoopback(const sockaddr* address) {
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family == AF_INET6)
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
  return false;
}

// Port 443, or the test's port for a loopback address.
int PortFor(const sockaddr* address) {
  if (!IsLoopback(address)) return kDlapiDevicePort;
  const std::string text = plat::store::RootSetting(kDeviceAccessPortSetting);
  char* end = nullptr;
  const long port = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
  // "8443" is taken; an empty text, "0", "70000" or "84x" falls back to the device port.
  return port > 0 && port < 65536 && end != nullptr && *end == 0 ? int(port) : kDlapiDevicePort;
}

void SetPort(sockaddr* address, int port) {
  if (address->sa_family == AF_INET) reinterpret_cast<sockaddr_in*>(address)->sin_port = htons(uint16_t(port));
  if (address->sa_family == AF_INET6) reinterpret_cast<sockaddr_in6*>(address)->sin6_port = htons(uint16_t(port));
}

int Connect(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return -1;
  int fd = -1;
  // Tries the addresses in the resolver's order and stops at the first that connects; a failed one
  // resets fd to -1 so that the loop goes on.
  for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // The limit holds for each blocked socket operation, not for the exchange as a whole.
    timeval timeout{kTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // Set for each address, as one name may resolve to loopback and other addresses, which use
    // different ports.
    SetPort(a->ai_addr, PortFor(a->ai_addr));
    if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  return fd;
}

bool IsIpLiteral(const std::string& host) {
  in6_addr address;
  return inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

SSL_CTX* NewContext() {
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  if (context == nullptr) return nullptr;
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  // With this the handshake itself fails when the certificate chain does not verify.
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  const std::string trust = plat::store::RootSetting(kDeviceAccessTrustSetting);
  // A trust file replaces the system's certificates and does not add to them. If it cannot be
  // loaded there is no context, and so no connection, rather than a fall back to the system's.
  const bool trusted = trust.empty() ? SSL_CTX_set_default_verify_paths(context) == 1
                                     : SSL_CTX_load_verify_locations(context, trust.c_str(), nullptr) == 1;
  if (!trusted) {
    SSL_CTX_free(context);
    return nullptr;
  }
  return context;
}

// The peer must prove it is `host`: its IP address or its name.
bool ExpectPeer(SSL* ssl, const std::string& host) {
  // An address is matched against the certificate's IP entries; a name is also sent as SNI, which
  // does not carry addresses.
  if (IsIpLiteral(host)) return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1;
  return SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && SSL_set1_host(ssl, host.c_str()) == 1;
}

bool WriteAll(SSL* ssl, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    size_t written = 0;
    if (SSL_write_ex(ssl, data.data() + sent, data.size() - sent, &written) != 1) return false;
    sent += written;
  }
  return true;
}

// Reads until the peer closes; FALSE past the largest reply.
bool ReadAll(SSL* ssl, std::string* data) {
  char chunk[16384];
  for (;;) {
    size_t read = 0;
    if (SSL_read_ex(ssl, chunk, sizeof chunk, &read) != 1) {
      const int error = SSL_get_error(ssl, 0);
      return error == SSL_ERROR_ZERO_RETURN || (error == SSL_ERROR_SYSCALL && !data->empty());
    }
    // Checked before appending, so `data` never grows past the limit, which covers the headers as
    // well as the body.
    if (data->size() + read > kDlapiMaxReplyBytes) return false;
    data->append(chunk, read);
  }
}

bool ParseReply(const std::string& data, Reply* reply) {
  const size_t end = data.find("\r\n\r\n");
  if (end == std::string::npos || data.compare(0, 7, "HTTP/1.") != 0 || data.size() < 12 || data[8] != ' ')
    return false;
  const int status = std::atoi(data.c_str() + 9);
  if (status < 100 || status > 599) return false;
  // For "HTTP/1.1 200 OK", a blank line and "ab", `end` is 15 and the size 21, which leaves a body
  // of 2.
  size_t length = data.size() - end - 4;
  // Content-Length, when given, must be what came.
  for (size_t line = data.find("\r\n") + 2; line < end; line = data.find("\r\n", line) + 2) {
    if (strncasecmp(data.c_str() + line, "Content-Length:", 15) == 0) {
      const long declared = std::strtol(data.c_str() + line + 15, nullptr, 10);
      if (declared < 0 || size_t(declared) != length) return false;
    }
  }
  // Filled only once every check has passed, so a refused reply leaves the caller's Reply empty.
  reply->status = status;
  reply->body.assign(data, end + 4, length);
  return true;
}

}  // namespace

// OPENSSL_cleanse is used because a plain memset before the text is dropped may be optimized away.
void Wipe(std::string* text) {
  if (!text->empty()) OPENSSL_cleanse(text->data(), text->size());
  text->clear();
}

bool Exchange(const std::string& host, const std::string& request, Reply* reply) {
  *reply = Reply{};
  SSL_CTX* context = NewContext();
  if (context == nullptr) return false;
  const int fd = Connect(host);
  SSL* ssl = fd >= 0 ? SSL_new(context) : nullptr;
  std::string data;
  bool done = false;
  // The order matters: the expected peer must be set before the handshake that checks it, and the
  // request, which may hold a password, is written only after the verification result is good.
  if (ssl != nullptr && SSL_set_fd(ssl, fd) == 1 && ExpectPeer(ssl, host) && SSL_connect(ssl) == 1 &&
      SSL_get_verify_result(ssl) == X509_V_OK && WriteAll(ssl, request)) {
    data.reserve(64 * 1024);
    done = ReadAll(ssl, &data) && ParseReply(data, reply);
    SSL_shutdown(ssl);
  }
  // The raw reply may hold a token or a passphrase; the body has already been copied out.
  Wipe(&data);
  if (ssl != nullptr) SSL_free(ssl);
  // SSL_set_fd does not give the socket to the SSL object, so it is closed here, after SSL_free.
  if (fd >= 0) close(fd);
  SSL_CTX_free(context);
  // OpenSSL's error queue belongs to the thread; left filled, it could mislead the next
  // SSL_get_error there.
  ERR_clear_error();
  return done;
}

}  // namespace vxo
