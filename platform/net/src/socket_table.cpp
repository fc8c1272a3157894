// The table of SOCKET values.
#include "socket_table.h"

#include <map>
#include <mutex>

#include <plat/error.h>
#include <plat/winsock.h>

namespace plat::net {
namespace {

std::mutex g_mutex;
std::map<std::uintptr_t, SocketEntry> g_sockets;
std::uintptr_t g_next = 0x100;

// Copies the socket's entry; `remove` also takes it out of the table.
bool TakeEntry(std::uintptr_t socket, SocketEntry& entry, bool remove) {
  std::lock_guard lock(g_mutex);
  auto it = g_sockets.find(socket);
  if (it == g_sockets.end()) {
    SetLastError(WSAENOTSOCK);
    return false;
  }
  entry = it->second;
  if (remove) g_sockets.erase(it);
  return true;
}

}  // namespace

std::uintptr_t AddSocket(SocketEntry entry) {
  std::lock_guard lock(g_mutex);
  const std::uintptr_t value = g_next;
  g_next += 4;
  g_sockets[value] = entry;
  return value;
}

bool FindSocket(std::uintptr_t socket, SocketEntry& entry) { return TakeEntry(socket, entry, false); }

bool RemoveSocket(std::uintptr_t socket, SocketEntry& entry) { return TakeEntry(socket, entry, true); }

}  // namespace plat::net
