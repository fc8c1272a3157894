// Host errno values as the WSA codes of the sockets, and the use count that
// WSAStartup and WSACleanup keep.
#pragma once

#include <plat/types.h>

namespace plat::net {
DWORD WsaErrorFromErrno(int host_errno);
// Sets the last error to `code` and returns SOCKET_ERROR (-1).
int FailSocketCall(DWORD code);
// True when WSAStartup has been called more often than WSACleanup; else the
// last error is WSANOTINITIALISED.
bool SocketsStarted();
}  // namespace plat::net
