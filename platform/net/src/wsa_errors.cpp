// The errno to WSA code table.
#include "wsa_errors.h"

#include <cerrno>

#include <plat/error.h>
#include <plat/winsock.h>

namespace plat::net {

// Translates a host errno into the WSA code a socket call reports, by a plain switch that keeps no
// state. The caller passes the errno in, so it has to be read before another call overwrites it.
// Several host errors share one code, so the mapping cannot be reversed.
DWORD WsaErrorFromErrno(int host_errno) {
  switch (host_errno) {
    case 0: return ERROR_SUCCESS;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAEBADF;
    case EACCES:
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so a second label for it would not
    // compile.
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ECONNABORTED: return WSAECONNABORTED;
    // A datagram socket learns of a closed port as a refused connection; the
    // platform reports that to the next receive as a reset.
    case ECONNREFUSED:
    case ECONNRESET:
    case EPIPE: return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    // An errno without a case still yields an error, never ERROR_SUCCESS, but looks the same as
    // EINVAL.
    default: return WSAEINVAL;
  }
}

// `code` is stored untranslated, so an errno must go through WsaErrorFromErrno first.
int FailSocketCall(DWORD code) {
  SetLastError(code);
  return SOCKET_ERROR;
}

}  // namespace plat::net
