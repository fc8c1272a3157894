// The formatter's conversions between UTF-16 and the ANSI code page.
#include "ansi_text.h"

#include <plat/codepage.h>

#include <string_view>

namespace plat::detail {

std::u16string Transcode(const char* text, size_t limit) {
  // Count whole characters (a lead byte takes its trail) up to the limit.
  UINT acp = GetACP();
  size_t bytes = 0;
  for (size_t chars = 0; chars < limit && text[bytes]; ++chars)
    bytes += IsDBCSLeadByteEx(acp, static_cast<BYTE>(text[bytes])) && text[bytes + 1] ? 2 : 1;
  if (bytes == 0) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(bytes), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(bytes), out.data(), n);
  return out;
}

std::string Transcode(const char16_t* text, size_t limit) {
  // Every character takes at least one byte, so `limit` units are enough.
  size_t units = 0;
  while (units < limit && text[units]) ++units;
  if (units == 0) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(units), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(units), out.data(), n, nullptr, nullptr);
  if (out.size() <= limit) return out;
  size_t keep = 0;
  while (keep < limit) {
    size_t step = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(out[keep])) ? 2 : 1;
    if (keep + step > limit) break;
    keep += step;
  }
  out.resize(keep);
  return out;
}

}  // namespace plat::detail
