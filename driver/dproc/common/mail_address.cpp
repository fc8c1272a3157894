// The check of an e-mail address the pages take: one at sign, neither the
// first nor the last byte, double-byte characters of the ANSI code page
// walked as pairs.
#include <plat/codepage.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {

BOOL IsValidMailAddress(LPCSTR address) {
  if (address == nullptr || address[0] == 0) return TRUE;
  int at_signs = 0;
  bool ends_with_at = false;
  for (int i = 0; i < kMailAddressScan && address[i] != 0; ++i) {
    ends_with_at = false;
    if (IsDBCSLeadByte(BYTE(address[i]))) {
      if (address[i + 1] == 0) break;  // a lead byte without its trail ends the text
      ++i;
      continue;
    }
    if (address[i] != '@') continue;
    if (i == 0 || ++at_signs > 1) return FALSE;
    ends_with_at = true;
  }
  return at_signs == 1 && !ends_with_at ? TRUE : FALSE;
}

}  // namespace vx::dproc
