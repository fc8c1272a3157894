// The SNMP community of the device description: section "SnmpSetting",
// record "Community", in 288-byte records {name[32]; value[256]} behind a
// record table; the last such record wins. "public" without one.
#include <cstring>

#include <plat/text.h>
#include <vx/vpd_reader.h>

#include <ddproc/snmp.h>

namespace vx::ddproc {
namespace {

constexpr DWORD kValueSize = 256;
constexpr CHAR kDefaultCommunity[] = "public";

CHAR g_community[kValueSize] = "public";

}  // namespace

LPCSTR SnmpCommunity() { return g_community; }

void LoadSnmpCommunity(VpdFile* file) {
  std::strcpy(g_community, kDefaultCommunity);
  if (file == nullptr) return;
  VpdWalkRecords(file, "SnmpSetting", kValueSize, [](LPCSTR key, LPCSTR value) {
    if (lstrcmpiA(key, "Community") == 0) std::strcpy(g_community, value);
  });
}

}  // namespace vx::ddproc
