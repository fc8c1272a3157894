// The other end of the socket tests: a UDP socket of the host bound to a
// loopback port, in plain terms so that the Windows socket records of the
// tests never meet the host's socket headers.
#pragma once

#include <cstdint>
#include <string>

class UdpPeer {
 public:
  UdpPeer();  // bound to 127.0.0.1 on a free port
  ~UdpPeer();
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  std::uint16_t port() const { return port_; }
  // The next datagram within `timeout_ms`; false when none came.
  bool Receive(std::string& datagram, int timeout_ms = 2000);
  // Answers the sender of the last datagram received.
  bool Reply(const std::string& datagram);
  // Sends to 127.0.0.1 on `port`.
  bool SendTo(std::uint16_t port, const std::string& datagram);

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  unsigned char last_sender_[16] = {};
};

// A host function of that name, for checking that the area's sockets do not
// take the place of the host's.
void* HostSymbol(const char* name);
