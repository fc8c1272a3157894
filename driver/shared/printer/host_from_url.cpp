// The host of a URL: through "wininet.dll" when the system has it, else by
// hand.
#include <plat/wininet.h>
#include <vx/printer_host_address.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "address_output.h"

namespace vx {
namespace {

constexpr DWORD kHostChars = 260;

BOOL CopyHost(std::u16string_view host, LPWSTR out, DWORD capacity) {
  if (host.empty()) return FALSE;
  const size_t chars = std::min<size_t>(host.size(), capacity - 1);
  std::memcpy(out, host.data(), chars * sizeof(WCHAR));
  out[chars] = 0;
  return TRUE;
}

// InternetCrackUrlW asked for the host only; -1 when the system has no
// cracker, else whether it found a host.
int CrackedHost(LPCWSTR url, LPWSTR out, DWORD capacity) {
  const address::SystemLibrary wininet(u"wininet.dll");
  const auto crack = BoundExport<PFN_InternetCrackUrlW>(wininet.handle(), "InternetCrackUrlW");
  if (crack == nullptr) return -1;
  WCHAR host[kHostChars] = {};
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host;
  parts.dwHostNameLength = kHostChars;
  if (!crack(url, 0, ICU_DECODE, &parts)) return -1;
  host[kHostChars - 1] = 0;
  return CopyHost(host, out, capacity) ? 1 : 0;
}

// After "//", up to the next '/'; a ':' outside brackets cuts the port off;
// one trailing ']' and one leading '[' go.
BOOL ParsedHost(std::u16string_view url, LPWSTR out, DWORD capacity) {
  const size_t start = url.find(u"//");
  if (start == std::u16string_view::npos) return FALSE;
  std::u16string_view host = url.substr(start + 2);
  host = host.substr(0, host.find(u'/'));
  for (size_t i = 0; i < host.size(); ++i) {
    if (host[i] == u'[') {
      const size_t close = host.find(u']', i + 1);
      if (close == std::u16string_view::npos) break;
      i = close;
    } else if (host[i] == u':') {
      host = host.substr(0, i);
      break;
    }
  }
  if (!host.empty() && host.back() == u']') host.remove_suffix(1);
  if (!host.empty() && host.front() == u'[') host.remove_prefix(1);
  return CopyHost(host, out, capacity);
}

}  // namespace

BOOL GetHostFromUrl(LPCWSTR url, LPWSTR out, DWORD capacity) {
  if (url == nullptr || out == nullptr || capacity == 0) return FALSE;
  const int cracked = CrackedHost(url, out, capacity);
  if (cracked >= 0) return cracked;
  return ParsedHost(url, out, capacity);
}

}  // namespace vx
