// The host a network printer's port names itself: an http URL or a share.
#include <string_view>

#include <plat/winspool.h>
#include <vx/printer_host_address.h>
#include <vx/printer_names.h>

#include "address_output.h"

namespace vx {
namespace {

// Only the text is folded to lower case, so a prefix containing capital letters would never match.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The level 5 block is a copy held by the vector, so the printer can be closed before the
// attributes are tested. A printer that cannot be opened counts as not networked.
bool IsNetworkPrinter(LPCWSTR printer_name) {
  HANDLE printer = nullptr;
  if (printer_name == nullptr || !OpenPrinterW(printer_name, &printer, nullptr)) return false;
  const std::vector<BYTE> block = GetPrinterInfoBlock(printer, 5);
  ClosePrinter(printer);
  return block.size() >= sizeof(PRINTER_INFO_5W) &&
         (reinterpret_cast<const PRINTER_INFO_5W*>(block.data())->Attributes & PRINTER_ATTRIBUTE_NETWORK) != 0;
}

}  // namespace

// The port's text is looked at only once the spooler marks the queue as a network one; the share
// form is tried when the http form gives nothing.
BOOL GetNetworkPortHost(LPCWSTR printer_name, LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size) {
  if (port == nullptr || !IsNetworkPrinter(printer_name)) return FALSE;
  return GetHostFromHttpPort(port, out, capacity, size) || GetHostFromSharePort(port, out, capacity, size);
}

BOOL GetHostFromHttpPort(LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size) {
  if (port == nullptr) return FALSE;
  std::u16string_view text(port);
  if (StartsWithNoCase(text, u"http://")) text.remove_prefix(7);
  else if (StartsWithNoCase(text, u"https://")) text.remove_prefix(8);
  else return FALSE;
  const size_t slash = text.find(u'/');
  if (slash != std::u16string_view::npos && !StartsWithNoCase(text.substr(slash), u"/ipp")) return FALSE;
  const std::u16string_view host = text.substr(0, slash);
  return address::PutHostText(host.data(), int(host.size()), out, capacity, size);
}

BOOL GetHostFromSharePort(LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size) {
  if (port == nullptr) return FALSE;
  std::u16string_view text(port);
  if (!StartsWithNoCase(text, u"\\\\")) return FALSE;
  text.remove_prefix(2);
  // "\\srv\queue" gives "srv"; without a further backslash everything after the first two is
  // taken.
  const std::u16string_view host = text.substr(0, text.find(u'\\'));
  return address::PutHostText(host.data(), int(host.size()), out, capacity, size);
}

}  // namespace vx
