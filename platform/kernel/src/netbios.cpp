// Netbios over the host's network interfaces (getifaddrs, AF_PACKET): the
// adapters are listed anew for every command, so a LANA number means the same
// interface as long as the host's interfaces stay as they are.
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include <plat/nb30.h>

namespace plat {
namespace {

struct Adapter {
  unsigned index;
  std::array<UCHAR, 6> address;
};

// Non-loopback interfaces with a non-zero 6-byte hardware address, in
// interface-index order; at most MAX_LANA + 1 of them.
std::vector<Adapter> Adapters() {
  std::vector<Adapter> adapters;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return adapters;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    if (link->sll_halen != 6) continue;
    Adapter adapter{static_cast<unsigned>(link->sll_ifindex), {}};
    std::memcpy(adapter.address.data(), link->sll_addr, 6);
    if (std::all_of(adapter.address.begin(), adapter.address.end(), [](UCHAR b) { return b == 0; })) continue;
    adapters.push_back(adapter);
  }
  freeifaddrs(list);
  std::sort(adapters.begin(), adapters.end(), [](const Adapter& a, const Adapter& b) { return a.index < b.index; });
  if (adapters.size() > MAX_LANA + 1) adapters.resize(MAX_LANA + 1);
  return adapters;
}

UCHAR Enumerate(NCB& ncb) {
  if (!ncb.ncb_buffer || ncb.ncb_length < sizeof(LANA_ENUM)) return NRC_BUFLEN;
  const auto adapters = Adapters();
  LANA_ENUM lanas{};
  lanas.length = static_cast<UCHAR>(adapters.size());
  for (size_t i = 0; i < adapters.size(); ++i) lanas.lana[i] = static_cast<UCHAR>(i);
  std::memcpy(ncb.ncb_buffer, &lanas, sizeof lanas);
  return NRC_GOODRET;
}

bool Listed(UCHAR lana, Adapter* adapter = nullptr) {
  const auto adapters = Adapters();
  if (lana >= adapters.size()) return false;
  if (adapter) *adapter = adapters[lana];
  return true;
}

// Only the local adapter's own status: the name "*" padded with blanks.
bool LocalName(const UCHAR (&name)[NCBNAMSZ]) {
  return name[0] == '*' && std::all_of(name + 1, name + NCBNAMSZ - 1, [](UCHAR c) { return c == ' ' || c == 0; });
}

UCHAR AdapterStatus(NCB& ncb) {
  Adapter adapter{};
  if (!Listed(ncb.ncb_lana_num, &adapter)) return NRC_BRIDGE;
  if (!LocalName(ncb.ncb_callname)) return NRC_NOWILD;
  if (!ncb.ncb_buffer || ncb.ncb_length < sizeof(ADAPTER_STATUS)) return NRC_BUFLEN;
  ADAPTER_STATUS status{};
  std::memcpy(status.adapter_address, adapter.address.data(), 6);
  status.rev_major = 3;
  status.adapter_type = 0xFE;  // Ethernet
  std::memcpy(ncb.ncb_buffer, &status, sizeof status);
  ncb.ncb_length = sizeof status;
  return NRC_GOODRET;
}

}  // namespace
}  // namespace plat

extern "C" UCHAR Netbios(PNCB ncb) {
  if (!ncb) return NRC_SYSTEM;
  UCHAR result = NRC_ILLCMD;
  switch (ncb->ncb_command) {
    case NCBENUM: result = plat::Enumerate(*ncb); break;
    case NCBRESET: result = plat::Listed(ncb->ncb_lana_num) ? NRC_GOODRET : NRC_BRIDGE; break;
    case NCBASTAT: result = plat::AdapterStatus(*ncb); break;
    default: break;
  }
  ncb->ncb_retcode = ncb->ncb_cmd_cplt = result;
  return result;
}
