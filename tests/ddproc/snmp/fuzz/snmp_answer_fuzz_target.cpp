// Fuzz target of the built-in SNMP client's answer decoder: a datagram as it
// arrives (at most the receive buffer), decoded for the community "public",
// and a decoded value stored and freed as the client does.
#include <cstddef>
#include <cstdint>

#include <ddproc/snmp.h>

#include "ber_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > vx::ddproc::kSnmpReceiveBuffer) return 0;
  vx::ddproc::SnmpAnswer answer;
  if (vx::ddproc::DecodeGetResponse(data, DWORD(size), "public", &answer) != ERROR_SUCCESS) return 0;
  AsnAny value{};
  value.asnType = ASN_NULL;
  if (vx::ddproc::StoreAnswerValue(answer, &value) == ERROR_SUCCESS) vx::ddproc::SnmpValueFree(&value);
  return 0;
}
