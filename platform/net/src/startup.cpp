// WSAStartup and WSACleanup: a process-wide use count, and the versions
// granted. The last error of the sockets is the thread's last error.
#include <cstring>
#include <mutex>

#include <plat/error.h>
#include <plat/winsock.h>

#include "wsa_errors.h"

namespace plat::net {
namespace {

std::mutex g_mutex;
unsigned g_uses = 0;

constexpr WORD kHighest = MAKEWORD(2, 2);

// Versions compare major first (the low byte), then minor.
unsigned Rank(WORD version) { return unsigned(LOBYTE(version)) << 8 | (version >> 8); }

}  // namespace

bool SocketsStarted() {
  std::lock_guard lock(g_mutex);
  if (g_uses > 0) return true;
  SetLastError(WSANOTINITIALISED);
  return false;
}

}  // namespace plat::net

using namespace plat::net;

// The result is the error code itself; the last error is not set.
extern "C" int WSAStartup(WORD version_requested, LPWSADATA data) {
  if (data == nullptr) return WSAEFAULT;
  std::memset(data, 0, sizeof(*data));
  data->wHighVersion = kHighest;
  std::strcpy(data->szDescription, "VORMEX platform sockets");
  std::strcpy(data->szSystemStatus, "Running");
  if (Rank(version_requested) < Rank(MAKEWORD(1, 1))) {
    data->wVersion = kHighest;
    return WSAVERNOTSUPPORTED;
  }
  data->wVersion = Rank(version_requested) > Rank(kHighest) ? kHighest : version_requested;
  std::lock_guard lock(g_mutex);
  ++g_uses;
  return 0;
}

extern "C" int WSACleanup() {
  std::lock_guard lock(g_mutex);
  if (g_uses == 0) return FailSocketCall(WSANOTINITIALISED);
  --g_uses;
  return 0;
}

extern "C" int WSAGetLastError() { return int(GetLastError()); }
extern "C" void WSASetLastError(int error) { SetLastError(DWORD(error)); }
