// The built-in client's decoder.
#include "ber_decode.h"

#include <cstring>

#include <ddproc/snmp.h>

namespace vx::ddproc {
namespace {

// Positions are offsets into the packet, not pointers. Read has checked start + length against its
// limit, so end() stays within the enclosing element.
struct Element {
  BYTE tag = 0;
  DWORD start = 0;   // first content octet
  DWORD length = 0;  // content octets
  DWORD end() const { return start + length; }
};

// Reads the element at `at`, which must end at or before `limit`.
bool Read(const BYTE* data, DWORD at, DWORD limit, Element& out) {
  // The first test keeps the unsigned subtraction from wrapping; two octets are the least an
  // element has, tag and length.
  if (at >= limit || limit - at < 2) return false;
  out.tag = data[at];
  const BYTE first = data[at + 1];
  DWORD pos = at + 2;
  std::uint64_t length = first;
  // Long form: the low seven bits tell how many length octets follow, so 82 01 05 means 261. A
  // count of 0, the indefinite form, is refused, as are more than four octets.
  if (first & 0x80) {
    const DWORD count = first & 0x7F;
    if (count < 1 || count > 4 || limit - pos < count) return false;
    length = 0;
    for (DWORD i = 0; i < count; ++i) length = length << 8 | data[pos + i];
    pos += count;
  }
  // Compared with the room left rather than by adding to pos, which could wrap for a huge length.
  if (length > limit - pos) return false;
  out.start = pos;
  out.length = DWORD(length);
  return true;
}

bool ReadTagged(const BYTE* data, DWORD at, DWORD limit, BYTE tag, Element& out) {
  return Read(data, at, limit, out) && out.tag == tag;
}

bool IsUnsignedApplication(BYTE tag) { return tag == ASN_COUNTER32 || tag == ASN_GAUGE32 || tag == ASN_TIMETICKS; }

// Takes one to four octets, or five for the unsigned types when the first is a zero that only
// keeps the number positive. Values above 0x7FFFFFFF come out negative: 00 FF FF FF FF gives -1.
bool Integer(const BYTE* data, const Element& element, INT& out) {
  DWORD start = element.start, length = element.length;
  const bool unsigned_form = length == 5 && data[start] == 0x00 && IsUnsignedApplication(element.tag);
  if (unsigned_form) ++start, --length;
  else if (length < 1 || length > 4) return false;
  // Starting from all ones makes short negative numbers right: the single octet FD becomes
  // 0xFFFFFFFD, which is -3.
  UINT value = !unsigned_form && (data[start] & 0x80) ? 0xFFFFFFFFu : 0;  // sign-extended
  for (DWORD i = 0; i < length; ++i) value = value << 8 | data[start + i];
  out = INT(value);
  return true;
}

bool Oid(const BYTE* data, const Element& element, SnmpAnswer& out) {
  if (element.length < 1) return false;
  const BYTE first = data[element.start];
  // The first octet packs two numbers: 0x2B is 43, giving 1 and 3.
  out.ids[0] = first / 40;
  out.ids[1] = first % 40;
  UINT count = 2;
  std::uint64_t id = 0;
  bool open = false;
  for (DWORD i = element.start + 1; i < element.end(); ++i) {
    // Seven bits per octet, highest first, with the top bit set on all but the last: 83 95 16 is 3
    // * 16384 + 21 * 128 + 22 = 51862. Checking the range at each octet keeps the 64-bit shift
    // from overflowing.
    id = id << 7 | (data[i] & 0x7F);
    if (id > 0xFFFFFFFFu) return false;
    open = (data[i] & 0x80) != 0;
    if (open) continue;
    if (count == kSnmpMaxAnswerIds) return false;
    out.ids[count++] = UINT(id);
    id = 0;
  }
  // The content ended in the middle of a number.
  if (open) return false;
  out.id_count = count;
  return true;
}

bool Value(const BYTE* data, const Element& element, SnmpAnswer& out) {
  out.value_tag = element.tag;
  switch (element.tag) {
    case ASN_INTEGER:
    case ASN_COUNTER32:
    case ASN_GAUGE32:
    case ASN_TIMETICKS:
      return Integer(data, element, out.number);
    case ASN_OCTETSTRING:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
      // Points into the packet without copying, so the answer is usable only as long as the packet
      // buffer; StoreAnswerValue makes the lasting copy.
      out.octets = data + element.start;
      out.octet_count = element.length;
      return true;
    case ASN_NULL:
      return element.length == 0;
    case ASN_OBJECTIDENTIFIER:
      return Oid(data, element, out);
    default:
      return false;
  }
}

// Walks the message in its fixed order, each element starting where the one before ended and
// bounded by its parent. Only the first binding's value is decoded.
bool Decode(const BYTE* data, DWORD size, LPCSTR community, SnmpAnswer& out) {
  Element message, version, text, pdu, id, status, index, list, binding, name, value;
  if (!ReadTagged(data, 0, size, 0x30, message)) return false;
  if (!ReadTagged(data, message.start, message.end(), ASN_INTEGER, version) || !Integer(data, version, out.number))
    return false;
  if (!ReadTagged(data, version.end(), message.end(), ASN_OCTETSTRING, text)) return false;
  const DWORD expected = community != nullptr ? DWORD(std::strlen(community)) : 0;
  // A different community is recorded, not treated as a format error, so the caller has to look at
  // the flag. The length test comes first so that memcmp stays inside the text.
  out.community_differs = community == nullptr || text.length != expected ||
                          std::memcmp(data + text.start, community, expected) != 0;
  if (!ReadTagged(data, text.end(), message.end(), SNMP_PDU_RESPONSE, pdu)) return false;
  if (!ReadTagged(data, pdu.start, pdu.end(), ASN_INTEGER, id) || !Integer(data, id, out.request_id)) return false;
  if (!ReadTagged(data, id.end(), pdu.end(), ASN_INTEGER, status) || !Integer(data, status, out.error_status))
    return false;
  if (!ReadTagged(data, status.end(), pdu.end(), ASN_INTEGER, index) || !Integer(data, index, out.error_index))
    return false;
  if (!ReadTagged(data, index.end(), pdu.end(), ASN_SEQUENCE, list)) return false;
  // Kept so that AnswerFitsRequest can walk all the bindings later.
  out.bindings_start = list.start;
  out.bindings_end = list.end();
  if (!ReadTagged(data, list.start, list.end(), ASN_SEQUENCE, binding)) return false;
  if (!ReadTagged(data, binding.start, binding.end(), ASN_OBJECTIDENTIFIER, name)) return false;
  SnmpAnswer scratch;  // the name is checked, not kept
  if (!Oid(data, name, scratch)) return false;
  if (!Read(data, name.end(), binding.end(), value)) return false;
  // The version was read into this field; clearing it keeps that number out of an answer whose
  // value is not a number.
  out.number = 0;
  return Value(data, value, out);
}

}  // namespace

DWORD DecodeGetResponse(const BYTE* data, DWORD size, LPCSTR community, SnmpAnswer* out) {
  SnmpAnswer answer;
  // Decoding goes into a local answer, so *out is untouched when the packet is malformed.
  if (data == nullptr || !Decode(data, size, community, answer)) return ERROR_BAD_FORMAT;
  *out = answer;
  return ERROR_SUCCESS;
}

// `data` must be the packet the answer was decoded from, because the binding offsets refer to it.
// The reply fits only if it repeats the asked names, in the same number and order.
bool AnswerFitsRequest(const BYTE* data, const SnmpAnswer& answer, const SnmpVarBindList& request) {
  if (answer.error_index < 0 || UINT(answer.error_index) > request.len) return false;
  UINT count = 0;
  for (DWORD at = answer.bindings_start; at < answer.bindings_end; ++count) {
    Element binding, name;
    SnmpAnswer decoded;
    // The count test stands first: it stops a reply with surplus bindings before request.list is
    // read past its end.
    if (count == request.len || !ReadTagged(data, at, answer.bindings_end, ASN_SEQUENCE, binding) ||
        !ReadTagged(data, binding.start, binding.end(), ASN_OBJECTIDENTIFIER, name) || !Oid(data, name, decoded))
      return false;
    const UINT length = request.list[count].name.idLength;
    const UINT* ids = request.list[count].name.ids;
    if (decoded.id_count != length || (length != 0 && std::memcmp(decoded.ids, ids, length * sizeof(UINT)) != 0))
      return false;
    at = binding.end();
  }
  // Catches a reply with fewer bindings than were asked.
  return count == request.len;
}

DWORD StoreAnswerValue(const SnmpAnswer& answer, AsnAny* value) {
  SnmpValueFree(value);
  AsnAny stored{};
  stored.asnType = answer.value_tag;
  switch (answer.value_tag) {
    case ASN_OCTETSTRING:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
      // An empty string needs no memory and keeps the zeroed string of `stored`.
      if (answer.octet_count > 0) {
        auto* copy = static_cast<BYTE*>(Snmp_MemAlloc(answer.octet_count));
        if (copy == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
        std::memcpy(copy, answer.octets, answer.octet_count);
        // TRUE marks the octets as allocated memory that goes with the value.
        stored.asnValue.string = AsnOctetString{copy, answer.octet_count, TRUE};
      }
      break;
    case ASN_OBJECTIDENTIFIER: {
      // Oid yields at least two numbers, so the size is never zero.
      auto* ids = static_cast<UINT*>(Snmp_MemAlloc(answer.id_count * sizeof(UINT)));
      if (ids == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
      std::memcpy(ids, answer.ids, answer.id_count * sizeof(UINT));
      stored.asnValue.object = AsnObjectIdentifier{answer.id_count, ids};
      break;
    }
    case ASN_NULL:
      break;
    // The number types, the only other tags that Value lets through.
    default:
      stored.asnValue.number = answer.number;
      break;
  }
  *value = stored;
  return ERROR_SUCCESS;
}

}  // namespace vx::ddproc
