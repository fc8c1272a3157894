// One variable asked through the call table, its integer and string views,
// and the session of an export.
#include "snmp_get.h"

#include <cstring>
#include <string>

namespace vx::ddproc {

constexpr size_t kMaxOidText = 255;
constexpr BYTE kAsnBitString = 0x03;

BOOL MIB_SetVarBindOid(SnmpVarBind* binding, LPCSTR oid) {
  const SnmpCallTable& snmp = Snmp();
  AsnObjectIdentifier parsed{};
  if (!snmp.StrToOid(const_cast<LPSTR>(oid), &parsed)) return FALSE;
  BOOL ok = FALSE;
  if (auto* ids = static_cast<UINT*>(snmp.MemAlloc(UINT(parsed.idLength * sizeof(UINT) + 1)))) {
    if (parsed.idLength != 0) std::memcpy(ids, parsed.ids, parsed.idLength * sizeof(UINT));
    binding->name.ids = ids;
    binding->name.idLength = parsed.idLength;
    ok = TRUE;
  }
  binding->value.asnType = ASN_NULL;
  snmp.OidFree(&parsed);
  return ok;
}

SnmpGet::SnmpGet(LPSNMP_MGR_SESSION session, LPCSTR base, LPCSTR suffix) {
  const SnmpCallTable& snmp = Snmp();
  std::string name(base, strnlen(base, kMaxOidText));
  name.append(suffix, std::min(strlen(suffix), kMaxOidText - name.size()));
  list_.list = static_cast<SnmpVarBind*>(snmp.MemAlloc(sizeof(SnmpVarBind)));
  if (list_.list == nullptr) return;
  list_.len = 1;
  if (!MIB_SetVarBindOid(&list_.list[0], name.c_str())) return;
  answered_ = snmp.Request(session, SNMP_PDU_GET, &list_, &status_, &index_) != 0;
}

SnmpGet::~SnmpGet() { Snmp().VarBindListFree(&list_); }

SnmpSession::SnmpSession(LPCSTR host, INT timeout, INT retries)
    : session_(Snmp().Open(const_cast<LPSTR>(host), const_cast<LPSTR>(SnmpCommunity()), timeout, retries)) {}

SnmpSession::~SnmpSession() {
  if (session_ != nullptr) Snmp().Close(session_);
}

bool SnmpValueAsInteger(const SnmpVarBind& binding, AsnInteger32 status, AsnInteger32 index, INT* value) {
  if (status != 0 || index != 0) return false;
  switch (binding.value.asnType) {
    case ASN_INTEGER:
    case ASN_COUNTER32:
    case ASN_GAUGE32:
    case ASN_TIMETICKS:
    case ASN_UNSIGNED32:
      *value = binding.value.asnValue.number;
      return true;
    default:
      return false;
  }
}

LPCSTR SnmpValueAsString(const SnmpVarBind& binding, AsnInteger32 index, SnmpTextBuffer& buffer) {
  if (index != 0) return nullptr;
  switch (binding.value.asnType) {
    case kAsnBitString:
    case ASN_OCTETSTRING:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
      break;
    default:
      return nullptr;
  }
  std::memset(buffer, 0, sizeof(buffer));
  const AsnOctetString& octets = binding.value.asnValue.string;
  const size_t length = std::min<size_t>(octets.length, sizeof(buffer) - 1);
  if (length != 0 && octets.stream != nullptr) std::memcpy(buffer, octets.stream, length);
  return buffer;
}

BOOL MIB_GetString(LPSNMP_MGR_SESSION session, LPCSTR base, LPCSTR suffix, CHAR (&out)[128]) {
  SnmpGet get(session, base, suffix);
  if (!get.answered()) return FALSE;
  std::memset(out, 0, sizeof(out));
  SnmpTextBuffer buffer;
  if (LPCSTR text = SnmpValueAsString(get.binding(), get.index(), buffer))
    std::strncpy(out, text, sizeof(out) - 1);
  return TRUE;
}

BOOL MIB_GetInteger(LPSNMP_MGR_SESSION session, LPCSTR base, LPCSTR suffix, INT* value, INT* has_value) {
  SnmpGet get(session, base, suffix);
  if (!get.answered()) return FALSE;
  *has_value = SnmpValueAsInteger(get.binding(), get.status(), get.index(), value) ? 1 : 0;
  if (*has_value == 0) *value = -1;
  return TRUE;
}

bool QueryMayStart(LPCSTR host, bool list_given) {
  if (!MIB_IsSnmpReady()) return false;
  if (host != nullptr && list_given) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

}  // namespace vx::ddproc
