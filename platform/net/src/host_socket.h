// The host's sockets behind the area's Windows Sockets calls, in plain terms
// (descriptors, byte-order values, errno results), so that the Windows
// records and the host's headers never meet in one translation unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::net::host {

// Each call returns its result or -1 with the errno in `error`.
int OpenSocket(bool datagram, int& error);
int Connect(int fd, std::uint32_t address, std::uint16_t port, int& error);  // host byte order
long Send(int fd, const void* data, std::size_t size, int& error);
// One receive; on a datagram socket `whole` gets the datagram's real size.
long Receive(int fd, void* buffer, std::size_t size, bool datagram, long& whole, int& error);
int Close(int fd);
int PendingBytes(int fd, int& count, int& error);
int SetNonBlocking(int fd, bool on, int& error);

struct PollEntry {
  int fd;  // -1: not polled
  bool read;
  bool write;
  bool readable = false, writable = false, failed = false, hung_up = false;
};
// Waits at most `timeout_ms` (negative: without limit), going on after a
// signal with the time that is left.
int Poll(std::vector<PollEntry>& entries, int timeout_ms, int& error);

// A dotted address (the classic forms: a.b.c.d, a.b.c, a.b, a), host order.
bool ParseDotted(const char* text, std::uint32_t& address);
// IPv4 addresses of a name (host order) and its canonical name; the error is
// a getaddrinfo code turned into: 1 not found, 2 try again, 3 no data,
// 4 no recovery.
bool Resolve(const char* name, std::vector<std::uint32_t>& addresses, std::string& canonical, int& error);

}  // namespace plat::net::host
