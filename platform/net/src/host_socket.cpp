// The host's socket calls of the area.
#include "host_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace plat::net::host {
namespace {

// Wraps the host's descriptor calls so that callers see plain integers, host byte order and an
// error value instead of errno. Result reads errno straight after the call it wraps, because a
// later library call may overwrite it, and sets the error to 0 on success. Name lookup reports
// small codes of its own instead, since getaddrinfo does not return errno values.
long Result(long value, int& error) {
  error = value < 0 ? errno : 0;
  return value;
}

}  // namespace

int OpenSocket(bool datagram, int& error) {
  // SOCK_CLOEXEC keeps the descriptor from passing to a program started through exec.
  return int(Result(::socket(AF_INET, (datagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0), error));
}

int Connect(int fd, std::uint32_t address, std::uint16_t port, int& error) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(address);
  int result;
  do result = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
  while (result < 0 && errno == EINTR);
  return int(Result(result, error));
}

long Send(int fd, const void* data, std::size_t size, int& error) {
  long sent;
  // Without MSG_NOSIGNAL, sending on a stream whose peer is gone would raise SIGPIPE, which by
  // default ends the process; with it the call fails with EPIPE.
  do sent = ::send(fd, data, size, MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  return Result(sent, error);
}

long Receive(int fd, void* buffer, std::size_t size, bool datagram, long& whole, int& error) {
  long got;
  // MSG_TRUNC makes recv return a datagram's full size even when the buffer is smaller. Streams
  // must not get it, because on TCP it discards the data instead of storing it.
  do got = ::recv(fd, buffer, size, datagram ? MSG_TRUNC : 0);
  while (got < 0 && errno == EINTR);
  whole = got;
  if (got < 0) return Result(got, error);
  error = 0;
  // A 100-byte datagram read into 40 bytes returns 40 with whole at 100, and that difference is
  // how recv in sockets.cpp detects the loss.
  return datagram && std::size_t(got) > size ? long(size) : got;
}

int Close(int fd) { return ::close(fd); }

int PendingBytes(int fd, int& count, int& error) { return int(Result(::ioctl(fd, FIONREAD, &count), error)); }

int SetNonBlocking(int fd, bool on, int& error) {
  // The current flags are read first so that only O_NONBLOCK changes.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return int(Result(-1, error));
  return int(Result(::fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK), error));
}

int Poll(std::vector<PollEntry>& entries, int timeout_ms, int& error) {
  std::vector<pollfd> fds(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    fds[i] = pollfd{entries[i].fd, short((entries[i].read ? POLLIN : 0) | (entries[i].write ? POLLOUT : 0)), 0};
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once, so repeated signals cannot stretch the wait: with 500 ms asked and
  // a signal after 200, the next poll gets at most 300. A negative timeout does not use it.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  int ready;
  for (;;) {
    int wait = timeout_ms;
    if (timeout_ms >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? int(left) : 0;
    }
    ready = ::poll(fds.data(), fds.size(), wait);
    if (ready >= 0 || errno != EINTR) break;
  }
  if (ready < 0) return int(Result(ready, error));
  error = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].readable = fds[i].revents & POLLIN;
    entries[i].writable = fds[i].revents & POLLOUT;
    entries[i].failed = fds[i].revents & POLLERR;
    entries[i].hung_up = fds[i].revents & POLLHUP;
  }
  return ready;
}

bool ParseDotted(const char* text, std::uint32_t& address) {
  in_addr parsed{};
  if (::inet_aton(text, &parsed) == 0) return false;
  // inet_aton gives network order; "10.1" comes out as 0x0A000001.
  address = ntohl(parsed.s_addr);
  return true;
}

bool Resolve(const char* name, std::vector<std::uint32_t>& addresses, std::string& canonical, int& error) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  const int result = ::getaddrinfo(name, nullptr, &hints, &found);
  if (result != 0) {
    error = result == EAI_NONAME ? 1 : result == EAI_AGAIN ? 2 : result == EAI_NODATA ? 3 : 4;
    return false;
  }
  // Only the first entry carries the canonical name.
  canonical = found->ai_canonname ? found->ai_canonname : name;
  for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
    addresses.push_back(ntohl(in->sin_addr.s_addr));
  }
  ::freeaddrinfo(found);
  error = 0;
  // Success with an empty list returns false with error 0, which callers must tell apart from
  // codes 1 to 4.
  return !addresses.empty();
}

}  // namespace plat::net::host
