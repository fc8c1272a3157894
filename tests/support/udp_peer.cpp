/*
 * Exchanges datagrams over one IPv4 loopback socket that the constructor opens and the destructor
 * closes. Receive records the sender's address in last_sender_, and Reply sends to it, so a
 * Receive must succeed before the first Reply. SendTo needs no earlier datagram.
 */
#include "udp_peer.h"

#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

UdpPeer::UdpPeer() {
  fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  // sin_port is still 0, so bind picks a free port and getsockname reads it back. If a step fails,
  // port_ stays 0.
  if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port_ = ntohs(address.sin_port);
}

UdpPeer::~UdpPeer() {
  if (fd_ >= 0) ::close(fd_);
}

bool UdpPeer::Receive(std::string& datagram, int timeout_ms) {
  pollfd wait{fd_, POLLIN, 0};
  // A timeout gives 0 and an error -1, so both return false before recvfrom could block.
  if (::poll(&wait, 1, timeout_ms) != 1) return false;
  char buffer[65536];
  sockaddr_in from{};
  socklen_t size = sizeof(from);
  const ssize_t got = ::recvfrom(fd_, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &size);
  if (got < 0) return false;
  std::memcpy(last_sender_, &from, sizeof(from));
  // An empty datagram has `got` 0 and still counts as received.
  datagram.assign(buffer, size_t(got));
  return true;
}

bool UdpPeer::Reply(const std::string& datagram) {
  return ::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(last_sender_),
                  sizeof(sockaddr_in)) == ssize_t(datagram.size());
}

bool UdpPeer::SendTo(std::uint16_t port, const std::string& datagram) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(port);
  return ::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) ==
         ssize_t(datagram.size());
}

void* HostSymbol(const char* name) { return dlsym(RTLD_DEFAULT, name); }
