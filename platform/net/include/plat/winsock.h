// Windows Sockets as module code calls it: IPv4 sockets (datagram and
// stream) with the platform's records in their x64 layouts, SOCKET values of
// the area's own table, the thread's last error holding the WSA codes, and a
// bounded wait through WSAPoll. The functions keep their platform names in
// code but are linked under names of this area (vxnet_*), so they never take
// the place of the host's socket functions in the process: a library that
// calls the host's socket() still gets the host's. For the same reason this
// header and the host's <sys/socket.h> cannot share a translation unit.
//
// A connection to port 161 of a loopback address goes to the port of the
// root setting "SnmpAgentPort" when it is set (plat/snmp_setup.h); other
// addresses are never remapped.
#pragma once

#include <plat/base.h>

#define VXNET_LINK_NAME(name) __asm__("vxnet_" #name)

// The platform's u_long is 32 bits; the host's name of that spelling is not,
// so the calls below take ULONG and USHORT.
using SOCKET = UINT_PTR;

#define INVALID_SOCKET (static_cast<SOCKET>(~static_cast<SOCKET>(0)))
#define SOCKET_ERROR (-1)

#define AF_UNSPEC 0
#define AF_INET 2
#define PF_INET AF_INET
#define SOCK_STREAM 1
#define SOCK_DGRAM 2
#define IPPROTO_TCP 6
#define IPPROTO_UDP 17
#define INADDR_ANY 0x00000000u
#define INADDR_LOOPBACK 0x7f000001u
#define INADDR_NONE 0xffffffffu

// ioctlsocket commands.
#define FIONREAD (static_cast<long>(0x4004667f))
#define FIONBIO (static_cast<long>(0x8004667e))

// WSAPoll events.
#define POLLRDNORM 0x0100
#define POLLRDBAND 0x0200
#define POLLIN (POLLRDNORM | POLLRDBAND)
#define POLLWRNORM 0x0010
#define POLLOUT POLLWRNORM
#define POLLERR 0x0001
#define POLLHUP 0x0002
#define POLLNVAL 0x0004

// Error codes of the sockets, kept as the thread's last error.
#define WSAEINTR 10004L
#define WSAEBADF 10009L
#define WSAEACCES 10013L
#define WSAEFAULT 10014L
#define WSAEINVAL 10022L
#define WSAEMFILE 10024L
#define WSAEWOULDBLOCK 10035L
#define WSAEINPROGRESS 10036L
#define WSAEALREADY 10037L
#define WSAENOTSOCK 10038L
#define WSAEDESTADDRREQ 10039L
#define WSAEMSGSIZE 10040L
#define WSAEPROTOTYPE 10041L
#define WSAEPROTONOSUPPORT 10043L
#define WSAESOCKTNOSUPPORT 10044L
#define WSAEOPNOTSUPP 10045L
#define WSAEAFNOSUPPORT 10047L
#define WSAEADDRINUSE 10048L
#define WSAEADDRNOTAVAIL 10049L
#define WSAENETDOWN 10050L
#define WSAENETUNREACH 10051L
#define WSAECONNABORTED 10053L
#define WSAECONNRESET 10054L
#define WSAENOBUFS 10055L
#define WSAEISCONN 10056L
#define WSAENOTCONN 10057L
#define WSAETIMEDOUT 10060L
#define WSAECONNREFUSED 10061L
#define WSAEHOSTUNREACH 10065L
#define WSASYSNOTREADY 10091L
#define WSAVERNOTSUPPORTED 10092L
#define WSANOTINITIALISED 10093L
#define WSAHOST_NOT_FOUND 11001L
#define WSATRY_AGAIN 11002L
#define WSANO_RECOVERY 11003L
#define WSANO_DATA 11004L

#pragma pack(push, 1)
struct in_addr {
  ULONG s_addr;  // network byte order
};
static_assert(sizeof(in_addr) == 4);

struct sockaddr {
  USHORT sa_family;
  CHAR sa_data[14];
};
static_assert(sizeof(sockaddr) == 16);

struct sockaddr_in {
  SHORT sin_family;
  USHORT sin_port;  // network byte order
  in_addr sin_addr;
  CHAR sin_zero[8];
};
static_assert(sizeof(sockaddr_in) == 16 && offsetof(sockaddr_in, sin_port) == 2 &&
              offsetof(sockaddr_in, sin_addr) == 4);
#pragma pack(pop)

// The answer of gethostbyname: a record of the calling thread, valid until
// the thread's next call.
struct hostent {
  char* h_name;
  char** h_aliases;
  SHORT h_addrtype;
  SHORT h_length;
  char** h_addr_list;
};
static_assert(sizeof(hostent) == 32 && offsetof(hostent, h_addrtype) == 16 && offsetof(hostent, h_addr_list) == 24);
#define h_addr h_addr_list[0]

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128
struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  USHORT iMaxSockets;
  USHORT iMaxUdpDg;
  char* lpVendorInfo;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
};
static_assert(sizeof(WSADATA) == 408 && offsetof(WSADATA, lpVendorInfo) == 8 && offsetof(WSADATA, szDescription) == 16);
using LPWSADATA = WSADATA*;

struct WSAPOLLFD {
  SOCKET fd;
  SHORT events;
  SHORT revents;
};
static_assert(sizeof(WSAPOLLFD) == 16 && offsetof(WSAPOLLFD, events) == 8);
using LPWSAPOLLFD = WSAPOLLFD*;

extern "C" {
// Versions 1.1 to 2.2: the version asked for is granted exactly (2.2 when a
// later one is asked); below 1.1 is WSAVERNOTSUPPORTED. Each successful call
// counts one use that WSACleanup ends; sockets need at least one.
int WSAStartup(WORD version_requested, LPWSADATA data) VXNET_LINK_NAME(WSAStartup);
int WSACleanup() VXNET_LINK_NAME(WSACleanup);
int WSAGetLastError() VXNET_LINK_NAME(WSAGetLastError);
void WSASetLastError(int error) VXNET_LINK_NAME(WSASetLastError);

SOCKET socket(int af, int type, int protocol) VXNET_LINK_NAME(socket);
int connect(SOCKET s, const sockaddr* name, int name_length) VXNET_LINK_NAME(connect);
int send(SOCKET s, const char* buffer, int length, int flags) VXNET_LINK_NAME(send);
// On a datagram socket: one datagram; a datagram longer than the buffer
// fills the buffer, the rest is lost, and the call fails with WSAEMSGSIZE.
int recv(SOCKET s, char* buffer, int length, int flags) VXNET_LINK_NAME(recv);
int closesocket(SOCKET s) VXNET_LINK_NAME(closesocket);
// FIONREAD (bytes waiting; on a datagram socket the size of the next
// datagram) and FIONBIO (non-blocking mode).
int ioctlsocket(SOCKET s, long command, ULONG* argument) VXNET_LINK_NAME(ioctlsocket);
// Waits at most `timeout` ms (negative: without limit) for one of the
// events; returns the number of records with events, 0 on time-out.
int WSAPoll(LPWSAPOLLFD fds, ULONG count, INT timeout) VXNET_LINK_NAME(WSAPoll);

// A dotted IPv4 address in network byte order; INADDR_NONE when the text
// is not one.
unsigned long inet_addr(const char* text) VXNET_LINK_NAME(inet_addr);
// IPv4 addresses of a host name; null with WSAHOST_NOT_FOUND, WSATRY_AGAIN,
// WSANO_DATA or WSANO_RECOVERY.
hostent* gethostbyname(const char* name) VXNET_LINK_NAME(gethostbyname);

USHORT htons(USHORT value) VXNET_LINK_NAME(htons);
USHORT ntohs(USHORT value) VXNET_LINK_NAME(ntohs);
ULONG htonl(ULONG value) VXNET_LINK_NAME(htonl);
ULONG ntohl(ULONG value) VXNET_LINK_NAME(ntohl);
}
