// The network adapters as the kernel itself lists them in /sys/class/net:
// non-loopback interfaces with a non-zero 6-byte hardware address, in
// interface-index order. What the platform's NetBIOS must agree with.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vx_test {

struct HostAdapter {
  int index;
  std::array<unsigned char, 6> address;
};

inline std::vector<HostAdapter> KernelAdapters() {
  std::vector<HostAdapter> out;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
    std::ifstream index_file(entry.path() / "ifindex"), address_file(entry.path() / "address"),
        flags_file(entry.path() / "flags");
    int index = 0;
    std::string address, flags;
    index_file >> index;
    address_file >> address;
    flags_file >> flags;
    if (flags.empty() || (std::stoul(flags, nullptr, 16) & 0x8)) continue;  // IFF_LOOPBACK
    unsigned b[6];
    if (address.size() != 17 ||
        std::sscanf(address.c_str(), "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6)
      continue;
    HostAdapter adapter{index, {}};
    for (int i = 0; i < 6; ++i) adapter.address[i] = static_cast<unsigned char>(b[i]);
    if (std::all_of(adapter.address.begin(), adapter.address.end(), [](unsigned char c) { return c == 0; }))
      continue;
    out.push_back(adapter);
  }
  std::sort(out.begin(), out.end(), [](const HostAdapter& a, const HostAdapter& b) { return a.index < b.index; });
  return out;
}

}  // namespace vx_test
