// The built-in client's decoder of a GetResponse. Answers are outside input:
// every element must lie inside the datagram and inside its parent, long
// lengths take 1 to 4 octets, INTEGER contents 1 to 4 octets (5 with a
// leading zero for the unsigned application types, kept as their 32-bit
// pattern), sub-identifiers fit 32 bits, and names and object identifier
// values have at most 128 of them.
// Anything else is ERROR_BAD_FORMAT.
#pragma once

#include <plat/snmp.h>

namespace vx::ddproc {

// The longest object identifier SNMP allows: a name or value with more
// sub-identifiers is no device's answer.
constexpr UINT kSnmpMaxAnswerIds = 128;

struct SnmpAnswer {
  INT request_id = 0;
  INT error_status = 0;
  INT error_index = 0;
  BOOL community_differs = FALSE;
  // The value of the first binding: its tag and one of the three forms.
  BYTE value_tag = 0;
  INT number = 0;
  const BYTE* octets = nullptr;  // inside the datagram
  DWORD octet_count = 0;
  UINT ids[kSnmpMaxAnswerIds] = {};
  UINT id_count = 0;
  // The contents of the binding list, as offsets into the datagram.
  DWORD bindings_start = 0;
  DWORD bindings_end = 0;
};

// ERROR_SUCCESS with `out` filled, or ERROR_BAD_FORMAT. `community` is the
// session's (null: none).
DWORD DecodeGetResponse(const BYTE* data, DWORD size, LPCSTR community, SnmpAnswer* out);

// Whether a decoded answer (`data` is its datagram) answers `request`: its
// bindings name exactly the request's, in order, and its error index is 0
// or points at one of them.
bool AnswerFitsRequest(const BYTE* data, const SnmpAnswer& answer, const SnmpVarBindList& request);

// Stores the answer's value into `value` (its old blocks freed first):
// integers as the signed 32-bit number, octets and names as new local
// blocks, NULL without octets. ERROR_NOT_ENOUGH_MEMORY leaves it NULL.
DWORD StoreAnswerValue(const SnmpAnswer& answer, AsnAny* value);

}  // namespace vx::ddproc
