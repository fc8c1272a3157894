// inet_addr, gethostbyname (IPv4 through the host's resolver, the answer
// kept per thread) and the byte-order helpers.
#include <array>
#include <bit>
#include <string>
#include <vector>

#include <plat/error.h>
#include <plat/winsock.h>

#include "host_socket.h"
#include "wsa_errors.h"

namespace {

// Turns IPv4 text and host names into the values Windows Sockets callers expect. The host layer
// parses and resolves in host byte order, and the results are swapped or split into octets here to
// give network order. gethostbyname fills storage owned by the calling thread, because the record
// it returns holds only pointers into that storage.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

struct HostAnswer {
  std::string name;
  std::vector<std::array<char, 4>> addresses;
  std::vector<char*> address_list;
  char* aliases[1] = {nullptr};
  hostent record{};
};

thread_local HostAnswer t_answer;

// Resolve's code 4 has no case of its own and ends as WSANO_RECOVERY.
DWORD WsaErrorOfLookup(int error) {
  switch (error) {
    case 1: return WSAHOST_NOT_FOUND;
    case 2: return WSATRY_AGAIN;
    case 3: return WSANO_DATA;
    default: return WSANO_RECOVERY;
  }
}

}  // namespace

extern "C" unsigned long inet_addr(const char* text) {
  std::uint32_t address = 0;
  if (text == nullptr || !plat::net::host::ParseDotted(text, address)) return INADDR_NONE;
  return htonl(address);
}

extern "C" hostent* gethostbyname(const char* name) {
  if (!plat::net::SocketsStarted()) return nullptr;
  if (name == nullptr) return plat::net::FailSocketCall(WSAEFAULT), nullptr;
  std::vector<std::uint32_t> found;
  std::string canonical;
  int error = 0;
  if (!plat::net::host::Resolve(name, found, canonical, error)) {
    // Resolve also fails with error 0, when the lookup itself succeeded but gave no address.
    SetLastError(error == 0 ? WSANO_DATA : WsaErrorOfLookup(error));
    return nullptr;
  }
  HostAnswer& answer = t_answer;
  answer.name = canonical;
  answer.addresses.clear();
  for (std::uint32_t address : found)
    answer.addresses.push_back({char(address >> 24), char(address >> 16), char(address >> 8), char(address)});
  answer.address_list.clear();
  // Pointers are taken only once addresses has its final size, since a push_back that reallocates
  // would leave earlier ones dangling.
  for (auto& octets : answer.addresses) answer.address_list.push_back(octets.data());
  answer.address_list.push_back(nullptr);
  answer.record = hostent{answer.name.data(), answer.aliases, AF_INET, 4, answer.address_list.data()};
  return &answer.record;
}

// On a little-endian host port 161 (0x00A1) becomes 0xA100.
extern "C" USHORT htons(USHORT value) { return kLittleEndian ? USHORT(value << 8 | value >> 8) : value; }
extern "C" USHORT ntohs(USHORT value) { return htons(value); }
extern "C" ULONG htonl(ULONG value) { return kLittleEndian ? __builtin_bswap32(value) : value; }
extern "C" ULONG ntohl(ULONG value) { return htonl(value); }
