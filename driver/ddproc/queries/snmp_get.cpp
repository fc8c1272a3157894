// One variable asked through the call table, its integer and string views,
// and the session of an export.
#include "snmp_get.h"

#include <plat/kernel.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace vx::ddproc {

// Asks a device for one variable per request through the SNMP call table and turns the answer into
// an integer or a string. An SnmpSession carries one time budget shared by its requests; each
// SnmpGet builds a one-entry list, sends it through the session and judges the reply as value,
// absent or failed. MIB_GetString and MIB_GetInteger wrap that sequence and report an absent
// variable as success without a value.
constexpr size_t kMaxOidText = 255;
constexpr BYTE kAsnBitString = 0x03;

// The identifier is copied into memory from the table's MemAlloc, because the parsed one is
// released here while the binding's copy lives until the list is freed. The extra byte keeps the
// allocation above zero bytes for an empty identifier.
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

namespace {

bool IsTimeOut(DWORD error) { return error == kSnmpNoAnswer || error == DWORD(SNMP_MGMTAPI_TIMEOUT); }

// kAny refuses ASN_NULL, the type the request itself carries, so a variable sent back unfilled
// does not count as a value.
bool IsKind(BYTE type, SnmpValueKind kind) {
  switch (kind) {
    case SnmpValueKind::kInteger:
      return type == ASN_INTEGER || type == ASN_COUNTER32 || type == ASN_GAUGE32 || type == ASN_TIMETICKS ||
             type == ASN_UNSIGNED32;
    case SnmpValueKind::kString:
      return type == kAsnBitString || type == ASN_OCTETSTRING || type == ASN_SEQUENCE || type == ASN_IPADDRESS ||
             type == ASN_OPAQUE;
    case SnmpValueKind::kOid:
      return type == ASN_OBJECTIDENTIFIER;
    case SnmpValueKind::kAny:
      return type != ASN_NULL;
  }
  return false;
}

// One variable was asked: noSuchName must point at it, and a value comes
// without error status or index.
SnmpReply Judge(const SnmpVarBind& binding, AsnInteger32 status, AsnInteger32 index, SnmpValueKind kind) {
  // Absent is kept apart from failed so that MIB_QueryOptionValue can go on to its next candidate;
  // a failure ends its search.
  if (status == SNMP_ERRORSTATUS_NOSUCHNAME && index == 1) return SnmpReply::kAbsent;
  if (status == SNMP_ERRORSTATUS_NOERROR && index == 0 && IsKind(binding.value.asnType, kind))
    return SnmpReply::kValue;
  return SnmpReply::kFailed;
}

}  // namespace

SnmpGet::SnmpGet(SnmpSession& session, LPCSTR base, LPCSTR suffix, SnmpValueKind kind) {
  const SnmpCallTable& snmp = Snmp();
  std::string name(base, strnlen(base, kMaxOidText));
  // The joined name is cut at 255 characters: a base of 250 leaves room for 5 of the suffix. The
  // bound on the base keeps this subtraction from wrapping.
  name.append(suffix, std::min(strlen(suffix), kMaxOidText - name.size()));
  list_.list = static_cast<SnmpVarBind*>(snmp.MemAlloc(sizeof(SnmpVarBind)));
  if (list_.list == nullptr) return;
  list_.len = 1;
  if (!MIB_SetVarBindOid(&list_.list[0], name.c_str())) return;
  answered_ = session.Request(&list_, &status_, &index_) != 0;
  if (!answered_) return;
  reply_ = Judge(list_.list[0], status_, index_, kind);
  // Set only when an answer came but is unusable; a request that failed keeps its own error code.
  // answered_ stays true here, which is what IsAccessOK goes by.
  if (reply_ == SnmpReply::kFailed) SetLastError(ERROR_BAD_FORMAT);
}

SnmpGet::~SnmpGet() { Snmp().VarBindListFree(&list_); }

// The deadline covers the whole session, not one request: 2000 ms with 3 retries gives 2000 * 4 =
// 8000 ms for everything asked through it. Negative arguments count as 0.
SnmpSession::SnmpSession(LPCSTR host, INT timeout, INT retries)
    : session_(Snmp().Open(const_cast<LPSTR>(host), const_cast<LPSTR>(SnmpCommunity()), timeout, retries)),
      deadline_(GetTickCount64() + ULONGLONG(std::max(timeout, 0)) * ULONGLONG(1 + std::max(retries, 0))) {}

SnmpSession::~SnmpSession() {
  if (session_ != nullptr) Snmp().Close(session_);
}

// Marks the session spent, so later requests fail at once without being sent. The error code
// follows the Request entry in use, and IsTimeOut accepts both codes.
BOOL SnmpSession::TimedOut() {
  spent_ = true;
  SetLastError(Snmp().Request == Snmp_Request ? kSnmpNoAnswer : DWORD(SNMP_MGMTAPI_TIMEOUT));
  return FALSE;
}

BOOL SnmpSession::Request(SnmpVarBindList* list, AsnInteger32* status, AsnInteger32* index) {
  asked_ = true;
  if (spent_ || GetTickCount64() >= deadline_) return TimedOut();
  const BOOL answered = Snmp().Request(session_, SNMP_PDU_GET, list, status, index);
  // Only a timeout spends the session; after another error the next request is still sent.
  if (!answered && IsTimeOut(GetLastError())) spent_ = true;
  // An answer that comes in after the deadline is dropped and reported as a timeout.
  if (answered && GetTickCount64() > deadline_) return TimedOut();
  if (answered) answered_ = true;
  return answered;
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

// The result points into the caller's buffer and lives only as long as it. The error status is not
// looked at here, so callers check it first. An empty value gives an empty string, while null
// means a wrong type or a nonzero index.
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
  // One byte is held back so that the zeroed buffer always ends the text.
  const size_t length = std::min<size_t>(octets.length, sizeof(buffer) - 1);
  if (length != 0 && octets.stream != nullptr) std::memcpy(buffer, octets.stream, length);
  return buffer;
}

// An absent variable returns TRUE with an empty text; on failure `out` is left untouched. Longer
// text is cut to 127 characters.
BOOL MIB_GetString(SnmpSession& session, LPCSTR base, LPCSTR suffix, CHAR (&out)[128]) {
  SnmpGet get(session, base, suffix, SnmpValueKind::kString);
  if (get.reply() == SnmpReply::kFailed) return FALSE;
  std::memset(out, 0, sizeof(out));
  SnmpTextBuffer buffer;
  if (LPCSTR text = get.reply() == SnmpReply::kValue ? SnmpValueAsString(get.binding(), get.index(), buffer) : nullptr)
    std::memcpy(out, text, strnlen(text, sizeof(out) - 1));
  return TRUE;
}

BOOL MIB_GetInteger(SnmpSession& session, LPCSTR base, LPCSTR suffix, INT* value, INT* has_value) {
  SnmpGet get(session, base, suffix, SnmpValueKind::kInteger);
  if (get.reply() == SnmpReply::kFailed) return FALSE;
  *has_value = get.reply() == SnmpReply::kValue && SnmpValueAsInteger(get.binding(), get.status(), get.index(), value);
  // A device may itself report -1, so callers tell the two apart by has_value.
  if (*has_value == 0) *value = -1;
  return TRUE;
}

// Readiness is tested before the arguments; the invalid-parameter error is set only for a missing
// host or list.
bool QueryMayStart(LPCSTR host, bool list_given) {
  if (!MIB_IsSnmpReady()) return false;
  if (host != nullptr && list_given) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

}  // namespace vx::ddproc
