// The built-in client's BER encoder: element buffers (BerTlv) built empty
// and grown child by child, the length, INTEGER and OBJECT IDENTIFIER
// contents, and the SNMPv1 request message.
#pragma once

#include <plat/snmp.h>

namespace vx::ddproc {

// One encoded element: tag, length octets and contents.
struct BerTlv {
  BYTE* pbData = nullptr;
  DWORD cbData = 0;
  BOOL fOwned = FALSE;  // pbData was allocated by this buffer
};

constexpr DWORD kBerMaxOidContents = 128;

// Short form below 128; then 0x82, 0x83 or 0x84 and the big-endian length.
DWORD BerLengthOctets(DWORD length, BYTE out[5]);
// The shortest two's-complement form, 1 to 4 octets.
DWORD BerIntegerContents(INT value, BYTE out[4]);
// FALSE when the name cannot be encoded: fewer than two sub-identifiers, a
// first above 2 or a second above 39, or more than 128 content octets.
BOOL BerOidContents(const UINT* ids, UINT count, BYTE out[kBerMaxOidContents], DWORD* size);

// A primitive element, or an empty constructed one (contents null, size 0).
BOOL BerTlv_Make(BerTlv* out, BYTE tag, const BYTE* contents, DWORD size);
// Re-encodes `parent` with the child's whole encoding after its contents.
BOOL BerTlv_Append(BerTlv* parent, const BerTlv& child);
void BerTlv_Free(BerTlv* tlv);

// The request message: version 0, the community (left out when null), the
// PDU of `pdu_type` with the request-id, zero error words and one binding
// per list entry (its name and a NULL value). ERROR_INVALID_PARAMETER when a
// name cannot be encoded, ERROR_NOT_ENOUGH_MEMORY when a buffer cannot be had.
DWORD BerEncodeRequest(BerTlv* out, LPCSTR community, BYTE pdu_type, INT request_id, const SnmpVarBindList& list);

}  // namespace vx::ddproc
