// The built-in client's encoder.
#include "ber_encode.h"

#include <cstring>

namespace vx::ddproc {
namespace {

// Builds an SNMPv1 request from owned byte buffers that are nested by copying. An element starts
// empty or primitive and grows when a child's encoding is appended, so a child must be complete
// before it goes into its parent. BerEncodeRequest keeps the pieces in locals that a scope object
// frees on each return path, and hands only the finished message to the caller, who must release
// it with BerTlv_Free.
constexpr BYTE kTagInteger = 0x02;
constexpr BYTE kTagOctetString = 0x04;
constexpr BYTE kTagNull = 0x05;
constexpr BYTE kTagOid = 0x06;
constexpr BYTE kTagSequence = 0x30;

// Releases every buffer of the list on return.
struct TlvScope {
  // Unused slots hold nullptr, which BerTlv_Free accepts. The scope must be declared after the
  // buffers it points to, so that it is destroyed before they are.
  BerTlv* tlvs[4];
  ~TlvScope() {
    for (BerTlv* tlv : tlvs) BerTlv_Free(tlv);
  }
};

DWORD AppendInteger(BerTlv* parent, INT value) {
  BYTE contents[4];
  BerTlv element;
  if (!BerTlv_Make(&element, kTagInteger, contents, BerIntegerContents(value, contents))) return ERROR_NOT_ENOUGH_MEMORY;
  const BOOL ok = BerTlv_Append(parent, element);
  BerTlv_Free(&element);
  return ok ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

DWORD AppendBinding(BerTlv* bindings, const SnmpVarBind& binding) {
  BYTE contents[kBerMaxOidContents];
  DWORD size = 0;
  const UINT* ids = binding.name.ids;  // read by value: the packed record's pointer is not aligned
  if (ids == nullptr || !BerOidContents(ids, binding.name.idLength, contents, &size)) return ERROR_INVALID_PARAMETER;
  BerTlv sequence, name, value;
  TlvScope scope{{&sequence, &name, &value, nullptr}};
  if (!BerTlv_Make(&sequence, kTagSequence, nullptr, 0) || !BerTlv_Make(&name, kTagOid, contents, size) ||
      !BerTlv_Make(&value, kTagNull, nullptr, 0) || !BerTlv_Append(&sequence, name) ||
      !BerTlv_Append(&sequence, value) || !BerTlv_Append(bindings, sequence))
    return ERROR_NOT_ENOUGH_MEMORY;
  return ERROR_SUCCESS;
}

}  // namespace

DWORD BerLengthOctets(DWORD length, BYTE out[5]) {
  if (length < 0x80) {
    out[0] = BYTE(length);
    return 1;
  }
  // The long form starts at two octets here, so 130 gives 82 00 82 and 0x81 is not produced.
  const DWORD count = length <= 0xFFFF ? 2 : length <= 0xFFFFFF ? 3 : 4;
  out[0] = BYTE(0x80 | count);
  for (DWORD i = 0; i < count; ++i) out[1 + i] = BYTE(length >> (8 * (count - 1 - i)));
  return 1 + count;
}

DWORD BerIntegerContents(INT value, BYTE out[4]) {
  DWORD count = 4;
  // Drop a leading octet while the next one carries the same sign.
  while (count > 1) {
    // The shift keeps the sign, so top is 0 or -1 only when this octet and those above it are pure
    // sign. 128 stops at 00 80, because without the 00 it would read back as -128, while -128
    // itself shrinks to 80.
    const INT top = value >> (8 * (count - 1));
    const BYTE next = BYTE(value >> (8 * (count - 2)));
    if ((top == 0 && !(next & 0x80)) || (top == -1 && (next & 0x80))) --count;
    else break;
  }
  for (DWORD i = 0; i < count; ++i) out[i] = BYTE(UINT(value) >> (8 * (count - 1 - i)));
  return count;
}

BOOL BerOidContents(const UINT* ids, UINT count, BYTE out[kBerMaxOidContents], DWORD* size) {
  if (count < 2 || ids[0] > 2 || ids[1] > 39) return FALSE;
  DWORD at = 0;
  // The first two sub-identifiers share one octet: 1.3 becomes 43, and the largest pair let
  // through, 2.39, becomes 119.
  out[at++] = BYTE(40 * ids[0] + ids[1]);
  for (UINT i = 2; i < count; ++i) {
    BYTE groups[5];
    DWORD n = 0;
    UINT id = ids[i];
    // Cuts the number into 7-bit groups, lowest first; the do-while gives 0 its one group. The
    // loop below writes them highest first with 0x80 on all but the last, so 311 becomes 82 37.
    do {
      groups[n++] = BYTE(id & 0x7F);
      id >>= 7;
    } while (id != 0);
    if (at + n > kBerMaxOidContents) return FALSE;
    while (n > 0) {
      --n;
      out[at++] = BYTE(groups[n] | (n > 0 ? 0x80 : 0));
    }
  }
  *size = at;
  return TRUE;
}

BOOL BerTlv_Make(BerTlv* out, BYTE tag, const BYTE* contents, DWORD size) {
  BYTE length[5];
  const DWORD length_size = BerLengthOctets(size, length);
  auto* data = static_cast<BYTE*>(LocalAlloc(LPTR, 1 + length_size + size));
  if (data == nullptr) return FALSE;
  data[0] = tag;
  std::memcpy(data + 1, length, length_size);
  if (size > 0) std::memcpy(data + 1 + length_size, contents, size);
  *out = BerTlv{data, 1 + length_size + size, TRUE};
  return TRUE;
}

BOOL BerTlv_Append(BerTlv* parent, const BerTlv& child) {
  // The parent's current contents follow its tag and length octets.
  const BYTE* old = parent->pbData;
  DWORD header = 1;
  // A long-form first octet counts the length octets behind it: 82 makes the header 1 + 1 + 2 = 4
  // octets.
  if (old[1] & 0x80) header += 1 + (old[1] & 0x7F);
  else header += 1;
  const DWORD old_contents = parent->cbData - header;
  BYTE length[5];
  const DWORD new_contents = old_contents + child.cbData;
  const DWORD length_size = BerLengthOctets(new_contents, length);
  // The contents cannot simply be extended, because the header may grow too: 120 content octets
  // plus a child of 20 take it from 2 to 4 octets. If the allocation fails, the parent is still
  // whole.
  auto* data = static_cast<BYTE*>(LocalAlloc(LPTR, 1 + length_size + new_contents));
  if (data == nullptr) return FALSE;
  data[0] = old[0];
  std::memcpy(data + 1, length, length_size);
  std::memcpy(data + 1 + length_size, old + header, old_contents);
  std::memcpy(data + 1 + length_size + old_contents, child.pbData, child.cbData);
  BerTlv_Free(parent);
  *parent = BerTlv{data, 1 + length_size + new_contents, TRUE};
  return TRUE;
}

void BerTlv_Free(BerTlv* tlv) {
  if (tlv == nullptr) return;
  if (tlv->fOwned && tlv->pbData != nullptr) LocalFree(tlv->pbData);
  *tlv = BerTlv{};
}

DWORD BerEncodeRequest(BerTlv* out, LPCSTR community, BYTE pdu_type, INT request_id, const SnmpVarBindList& list) {
  BerTlv message, pdu, bindings, text;
  TlvScope scope{{&message, &pdu, &bindings, &text}};
  if (!BerTlv_Make(&message, kTagSequence, nullptr, 0) || !BerTlv_Make(&pdu, pdu_type, nullptr, 0) ||
      !BerTlv_Make(&bindings, kTagSequence, nullptr, 0))
    return ERROR_NOT_ENOUGH_MEMORY;
  const SnmpVarBind* entries = list.list;
  if (entries == nullptr && list.len > 0) return ERROR_INVALID_PARAMETER;
  for (UINT i = 0; i < list.len; ++i)
    if (DWORD error = AppendBinding(&bindings, entries[i]); error != ERROR_SUCCESS) return error;
  for (INT word : {request_id, 0, 0})
    if (DWORD error = AppendInteger(&pdu, word); error != ERROR_SUCCESS) return error;
  if (!BerTlv_Append(&pdu, bindings)) return ERROR_NOT_ENOUGH_MEMORY;
  if (DWORD error = AppendInteger(&message, 0); error != ERROR_SUCCESS) return error;
  if (community != nullptr) {
    if (!BerTlv_Make(&text, kTagOctetString, reinterpret_cast<const BYTE*>(community), DWORD(std::strlen(community))) ||
        !BerTlv_Append(&message, text))
      return ERROR_NOT_ENOUGH_MEMORY;
  }
  if (!BerTlv_Append(&message, pdu)) return ERROR_NOT_ENOUGH_MEMORY;
  *out = message;
  // Ownership has moved to out; clearing the local keeps the scope from freeing the block the
  // caller now holds.
  message = BerTlv{};
  return ERROR_SUCCESS;
}

}  // namespace vx::ddproc
