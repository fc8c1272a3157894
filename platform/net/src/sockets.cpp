// socket, connect, send, recv, closesocket, ioctlsocket and WSAPoll over the
// host's sockets. Every call but WSAPoll needs the sockets started.
#include <vector>

#include <plat/error.h>
#include <plat/snmp_setup.h>
#include <plat/winsock.h>

#include "host_socket.h"
#include "socket_table.h"
#include "wsa_errors.h"

namespace plat::net {
namespace {

// The socket's entry, when the sockets are started and it is open.
bool Usable(SOCKET s, SocketEntry& entry) { return SocketsStarted() && FindSocket(s, entry); }

int FailWithErrno(int error) { return FailSocketCall(WsaErrorFromErrno(error)); }

}  // namespace
}  // namespace plat::net

using namespace plat::net;

// Checks family, type and protocol in that order, so the first mismatch decides the error. The
// caller gets a table value, never the host descriptor.
extern "C" SOCKET socket(int af, int type, int protocol) {
  if (!SocketsStarted()) return INVALID_SOCKET;
  if (af != AF_INET) return FailSocketCall(WSAEAFNOSUPPORT), INVALID_SOCKET;
  if (type != SOCK_DGRAM && type != SOCK_STREAM) return FailSocketCall(WSAESOCKTNOSUPPORT), INVALID_SOCKET;
  // 0 picks the protocol that fits the type; otherwise it must match, so SOCK_DGRAM with
  // IPPROTO_TCP is refused.
  if (protocol != 0 && protocol != (type == SOCK_DGRAM ? IPPROTO_UDP : IPPROTO_TCP))
    return FailSocketCall(WSAEPROTONOSUPPORT), INVALID_SOCKET;
  int error = 0;
  const int fd = host::OpenSocket(type == SOCK_DGRAM, error);
  if (fd < 0) return FailWithErrno(error), INVALID_SOCKET;
  return AddSocket(SocketEntry{fd, type == SOCK_DGRAM});
}

extern "C" int connect(SOCKET s, const sockaddr* name, int name_length) {
  SocketEntry entry;
  if (!Usable(s, entry)) return SOCKET_ERROR;
  // The length is checked before the record is read as a sockaddr_in; a longer one is accepted.
  if (name == nullptr || name_length < int(sizeof(sockaddr_in))) return FailSocketCall(WSAEFAULT);
  const auto* to = reinterpret_cast<const sockaddr_in*>(name);
  if (to->sin_family != AF_INET) return FailSocketCall(WSAEAFNOSUPPORT);
  const std::uint32_t address = ntohl(to->sin_addr.s_addr);
  int error = 0;
  if (host::Connect(entry.fd, address, AgentPort(address, ntohs(to->sin_port)), error) < 0)
    return FailWithErrno(error);
  return 0;
}

extern "C" int send(SOCKET s, const char* buffer, int length, int flags) {
  SocketEntry entry;
  if (!Usable(s, entry)) return SOCKET_ERROR;
  // Flags are refused rather than ignored, so a caller that asks for something like a peek learns
  // that it did not happen.
  if (flags != 0) return FailSocketCall(WSAEOPNOTSUPP);
  if (length < 0 || (buffer == nullptr && length > 0)) return FailSocketCall(WSAEFAULT);
  int error = 0;
  const long sent = host::Send(entry.fd, buffer, size_t(length), error);
  // The count may be less than length on a stream, and the caller must send the rest. It fits an
  // int because length was one.
  return sent < 0 ? FailWithErrno(error) : int(sent);
}

extern "C" int recv(SOCKET s, char* buffer, int length, int flags) {
  SocketEntry entry;
  if (!Usable(s, entry)) return SOCKET_ERROR;
  if (flags != 0) return FailSocketCall(WSAEOPNOTSUPP);
  if (length < 0 || (buffer == nullptr && length > 0)) return FailSocketCall(WSAEFAULT);
  int error = 0;
  long whole = 0;
  const long got = host::Receive(entry.fd, buffer, size_t(length), entry.datagram, whole, error);
  if (got < 0) return FailWithErrno(error);
  // The buffer already holds the first bytes of the datagram at this point. On a stream whole
  // equals got, so this cannot trigger there.
  if (whole > got) return FailSocketCall(WSAEMSGSIZE);
  return int(got);
}

extern "C" int closesocket(SOCKET s) {
  SocketEntry entry;
  // The entry leaves the table before the descriptor is closed. The host may reuse the descriptor
  // number at once, and a later lookup of this SOCKET must not reach the new owner. A second close
  // fails with WSAENOTSOCK.
  if (!SocketsStarted() || !RemoveSocket(s, entry)) return SOCKET_ERROR;
  host::Close(entry.fd);
  return 0;
}

extern "C" int ioctlsocket(SOCKET s, long command, ULONG* argument) {
  SocketEntry entry;
  if (!Usable(s, entry)) return SOCKET_ERROR;
  if (argument == nullptr) return FailSocketCall(WSAEFAULT);
  int error = 0;
  if (command == FIONREAD) {
    // The host call writes an int, so the count goes through a local and the caller's value stays
    // untouched on failure.
    int count = 0;
    if (host::PendingBytes(entry.fd, count, error) < 0) return FailWithErrno(error);
    *argument = ULONG(count);
    return 0;
  }
  if (command == FIONBIO) {
    // Any nonzero argument turns non-blocking mode on, and 0 turns it off.
    if (host::SetNonBlocking(entry.fd, *argument != 0, error) < 0) return FailWithErrno(error);
    return 0;
  }
  return FailSocketCall(WSAEINVAL);
}

extern "C" int WSAPoll(LPWSAPOLLFD fds, ULONG count, INT timeout) {
  // This call too fails until WSAStartup has succeeded.
  if (!SocketsStarted()) return SOCKET_ERROR;
  if (fds == nullptr || count == 0) return FailSocketCall(WSAEINVAL);
  std::vector<host::PollEntry> entries(count);
  int invalid = 0;
  for (ULONG i = 0; i < count; ++i) {
    SocketEntry entry;
    fds[i].revents = 0;
    if (!FindSocket(fds[i].fd, entry)) {
      fds[i].revents = POLLNVAL;
      // The host's poll skips negative descriptors, so the record keeps its index and the two
      // arrays stay parallel.
      entries[i].fd = -1;
      ++invalid;
      continue;
    }
    entries[i].fd = entry.fd;
    entries[i].read = (fds[i].events & POLLIN) != 0;
    entries[i].write = (fds[i].events & POLLOUT) != 0;
  }
  int error = 0;
  // A bad SOCKET is already a result to report, so the others are only sampled with a zero wait;
  // otherwise the caller could block while an answer was ready.
  if (host::Poll(entries, invalid > 0 ? 0 : timeout, error) < 0) return FailWithErrno(error);
  int ready = 0;
  for (ULONG i = 0; i < count; ++i) {
    if (entries[i].fd < 0) {
      // Its revents was set to POLLNVAL in the first loop and counts as a record with events.
      ++ready;
      continue;
    }
    SHORT events = 0;
    if (entries[i].readable) events |= SHORT(fds[i].events & POLLIN ? POLLRDNORM : 0);
    if (entries[i].writable) events |= POLLWRNORM;
    // Errors and hang-ups are reported whether or not the caller asked for them.
    if (entries[i].failed) events |= POLLERR;
    if (entries[i].hung_up) events |= POLLHUP;
    fds[i].revents = events;
    // Counts records, not events: one socket both readable and writable adds 1.
    if (events != 0) ++ready;
  }
  return ready;
}
