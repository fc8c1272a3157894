// The area's SOCKET values: each stands for one host descriptor and its
// kind. Values are multiples of 4 from 0x100 and are not reused, so a
// closed or made-up SOCKET is refused rather than reaching a descriptor of
// someone else.
#pragma once

#include <cstdint>

namespace plat::net {

struct SocketEntry {
  int fd = -1;
  bool datagram = false;
};

std::uintptr_t AddSocket(SocketEntry entry);
// False (the last error WSANOTSOCK) when `socket` is not open.
bool FindSocket(std::uintptr_t socket, SocketEntry& entry);
// Takes the entry out of the table; false when it is not there.
bool RemoveSocket(std::uintptr_t socket, SocketEntry& entry);

}  // namespace plat::net
