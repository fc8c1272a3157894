// Snmp_StrToOid: a numeric name into an object identifier.
#include <cstring>

#include <ddproc/snmp.h>

namespace vx::ddproc {
namespace {

constexpr UINT kMaxIds = 128;
constexpr DWORD kMaxDigits = 15;

}  // namespace

// Decimal numbers separated by "."; a leading "." and empty fields are
// skipped. A number has at most 15 digits and fits 32 bits; at most 128 of
// them; the first is below 3 and the second below 40.
BOOL Snmp_StrToOid(LPSTR text, AsnObjectIdentifier* oid) {
  if (text == nullptr || oid == nullptr) return FALSE;
  UINT ids[kMaxIds];
  UINT count = 0;
  for (const char* c = text; *c != '\0';) {
    if (*c == '.') {
      ++c;
      continue;
    }
    std::uint64_t number = 0;
    DWORD digits = 0;
    for (; *c >= '0' && *c <= '9'; ++c, ++digits) number = number * 10 + std::uint64_t(*c - '0');
    if (digits == 0 || digits > kMaxDigits || number > 0xFFFFFFFFu) return FALSE;  // another character, or too big
    if (*c != '.' && *c != '\0') return FALSE;
    if (count == kMaxIds) return FALSE;
    ids[count++] = UINT(number);
  }
  if (count < 2 || ids[0] >= 3 || ids[1] >= 40) return FALSE;
  auto* block = static_cast<UINT*>(Snmp_MemAlloc(count * sizeof(UINT)));
  if (block == nullptr) return FALSE;
  std::memcpy(block, ids, count * sizeof(UINT));
  oid->idLength = count;
  oid->ids = block;
  return TRUE;
}

}  // namespace vx::ddproc
