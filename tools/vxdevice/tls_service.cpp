// The TLS listener of vxdevice (OpenSSL's libssl).
#include "tls_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vxdevice {
namespace {

constexpr size_t kMaxHead = 16 * 1024;
constexpr size_t kMaxBody = 64 * 1024;

int Listen(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  // Lets a restarted service bind its port while connections of the last run linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(uint16_t(port));
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

std::string Header(const std::string& head, const char* name) {
  const size_t length = std::strlen(name);
  // The search starts at the first line break, so the request line is never taken for a header.
  // The name fits without regard to case, the first header of that name wins, and a missing one
  // gives an empty string.
  for (size_t line = head.find("\r\n"); line != std::string::npos; line = head.find("\r\n", line + 2)) {
    if (strncasecmp(head.c_str() + line + 2, name, length) != 0 || head[line + 2 + length] != ':') continue;
    size_t start = line + 3 + length;
    while (start < head.size() && head[start] == ' ') ++start;
    return head.substr(start, head.find("\r\n", start) - start);
  }
  return {};
}

// The request: head up to its blank line, then Content-Length bytes of body.
bool ReadRequest(SSL* ssl, Request* request, std::string* line) {
  std::string data;
  char chunk[4096];
  size_t end = std::string::npos;
  while ((end = data.find("\r\n\r\n")) == std::string::npos) {
    size_t read = 0;
    // The limit is tested before a read, so `data` can pass it by up to one chunk: at exactly
    // 16384 bytes another 4096 may come in. A closed or timed-out connection ends the request here
    // too.
    if (data.size() > kMaxHead || SSL_read_ex(ssl, chunk, sizeof chunk, &read) != 1) return false;
    data.append(chunk, read);
  }
  // One of the two line breaks is kept, so that the last header also ends in one, like the others.
  const std::string head = data.substr(0, end + 2);
  *line = head.substr(0, head.find("\r\n"));
  // With no space at all, `space + 1` wraps round to 0 and the second search finds nothing either;
  // both results are tested before use.
  const size_t space = line->find(' '), second = line->find(' ', space + 1);
  if (space == std::string::npos || second == std::string::npos) return false;
  request->method = line->substr(0, space);
  request->path = line->substr(space + 1, second - space - 1);
  request->token = Header(head, "X-Dlapi-Token");
  request->language = Header(head, "X-Dlapi-Language");
  request->request_values = Header(head, "X-Dlapi-Request");
  // A missing or non-numeric header gives 0, and then no body is waited for.
  const size_t length = std::strtoul(Header(head, "Content-Length").c_str(), nullptr, 10);
  if (length > kMaxBody) return false;
  request->body.reserve(kMaxBody + sizeof chunk);
  // The last read may have gone past the blank line; what follows its four bytes is the start of
  // the body.
  request->body = data.substr(end + 4);
  OPENSSL_cleanse(data.data(), data.size());
  while (request->body.size() < length) {
    size_t read = 0;
    if (SSL_read_ex(ssl, chunk, sizeof chunk, &read) != 1) return false;
    request->body.append(chunk, read);
  }
  OPENSSL_cleanse(chunk, sizeof chunk);
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    default: return "Not Found";
  }
}

void Reply(SSL* ssl, const Answer& answer) {
  // The body may hold zero bytes, as a block sent as raw struct bytes can, so its length comes
  // from the string's size.
  std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                      "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
  reply += answer.body;
  size_t sent = 0;
  while (sent < reply.size()) {
    size_t written = 0;
    if (SSL_write_ex(ssl, reply.data() + sent, reply.size() - sent, &written) != 1) return;
    sent += written;
  }
}

void ServeOne(SSL_CTX* context, int client, Device* device) {
  // Ten seconds for a single read or write, not for the whole request. Connections are served one
  // after another, so a silent client would otherwise hold up the others.
  timeval timeout{10, 0};
  setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  SSL* ssl = SSL_new(context);
  Request request;
  std::string line;
  if (ssl != nullptr && SSL_set_fd(ssl, client) == 1 && SSL_accept(ssl) == 1) {
    if (ReadRequest(ssl, &request, &line)) {
      std::printf("%s\n", line.c_str());
      Reply(ssl, device->Respond(request));
    } else {
      std::printf("unreadable request\n");
    }
    SSL_shutdown(ssl);
  } else {
    std::printf("handshake failed\n");
  }
  // A redirected stdout is buffered, and this makes the line visible at once.
  std::fflush(stdout);
  if (!request.body.empty()) OPENSSL_cleanse(request.body.data(), request.body.size());
  // SSL_free accepts a null pointer, and SSL_set_fd leaves the socket with the caller, so it is
  // closed separately below.
  SSL_free(ssl);
  ERR_clear_error();
  close(client);
}

}  // namespace

// Returns only when the setup fails; once the port is open the loop has no way out.
bool Serve(int port, const std::string& cert, const std::string& key, Device* device, std::string* problem) {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (context == nullptr || SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1 ||
      SSL_CTX_use_certificate_chain_file(context, cert.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(context) != 1) {
    *problem = "cannot use the certificate " + cert + " with the key " + key;
    return false;
  }
  const int listener = Listen(port);
  if (listener < 0) {
    *problem = "cannot listen on 127.0.0.1:" + std::to_string(port);
    return false;
  }
  std::printf("listening on 127.0.0.1:%d\n", port);
  std::fflush(stdout);
  for (;;) {
    const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) ServeOne(context, client, device);
  }
}

}  // namespace vxdevice
