// Installed options over the network: each row's candidates are asked in
// order and the first that matches names the choice; and the two questions
// of whether the device answers at all.
#include <cstdlib>
#include <cstring>

#include <plat/error.h>
#include <plat/text.h>

#include "snmp_get.h"

namespace vx::ddproc {
namespace {

constexpr char kSysObjectId[] = ".1.3.6.1.2.1.1.2.0";

// The dotted text (one leading "." skipped) names exactly the answer's
// sub-identifiers.
bool SameOid(LPCSTR text, const AsnObjectIdentifier& oid) {
  if (*text == '.') ++text;
  UINT position = 0;
  while (*text != '\0') {
    if (*text < '0' || *text > '9' || position >= oid.idLength) return false;
    unsigned long long number = 0;
    while (*text >= '0' && *text <= '9') {
      number = number * 10 + unsigned(*text++ - '0');
      if (number > 0xFFFFFFFFull) return false;
    }
    if (number != oid.ids[position++]) return false;
    if (*text == '.') {
      ++text;
      if (*text == '\0') return false;
    } else if (*text != '\0') {
      return false;
    }
  }
  return position == oid.idLength;
}

// The type of value a candidate's variable holds: the variables of kind 0
// (an input tray's and the duplex unit's) are integer columns.
SnmpValueKind KindOfMatch(INT kind) {
  switch (kind) {
    case kMatchAnswered:
    case kMatchInteger:
      return SnmpValueKind::kInteger;
    case kMatchString:
      return SnmpValueKind::kString;
    case kMatchOid:
      return SnmpValueKind::kOid;
    default:
      return SnmpValueKind::kAny;
  }
}

const SnmpOptionRow* FindOptionRow(const CHAR (&field)[32]) {
  CHAR name[33] = {};
  std::memcpy(name, field, sizeof(field));
  const SnmpOptionTableInfo& table = SnmpOptionTable();
  for (DWORD i = 0; i < table.dwCount; ++i)
    if (lstrcmpiA(table.pRows[i].szOption, name) == 0) return &table.pRows[i];
  return nullptr;
}

}  // namespace

bool MIB_CompareValue(INT kind, LPCSTR expected, const SnmpVarBind& answer, AsnInteger32 status,
                      AsnInteger32 index) {
  switch (kind) {
    case kMatchAnswered:
      return status == 0;
    case kMatchInteger: {
      INT value = 0;
      return SnmpValueAsInteger(answer, status, index, &value) && value == INT(std::atol(expected));
    }
    case kMatchString: {
      SnmpTextBuffer buffer;
      LPCSTR text = status == 0 ? SnmpValueAsString(answer, index, buffer) : nullptr;
      return text != nullptr && std::strcmp(text, expected) == 0;
    }
    case kMatchOid:
      return status == 0 && index == 0 && answer.value.asnType == ASN_OBJECTIDENTIFIER &&
             SameOid(expected, answer.value.asnValue.object);
    default:
      return false;
  }
}

LPCSTR MIB_QueryOptionValue(SnmpSession& session, const SnmpOptionRow& row) {
  for (DWORD i = 0; i < row.dwCount; ++i) {
    const SnmpOptionCandidate& candidate = row.pCandidates[i];
    if (candidate.szOidBase[0] == '\0') return candidate.szResult;
    if (candidate.szOidSuffix[0] == '\0') return nullptr;
    SnmpGet get(session, candidate.szOidBase, candidate.szOidSuffix, KindOfMatch(candidate.nMatch));
    if (get.reply() == SnmpReply::kFailed) return nullptr;
    if (get.reply() == SnmpReply::kValue &&
        MIB_CompareValue(candidate.nMatch, candidate.szExpected, get.binding(), get.status(), get.index()))
      return candidate.szResult;
  }
  return nullptr;
}

BOOL IsAccessOK(LPCSTR host) {
  if (!MIB_IsSnmpReady()) return FALSE;
  if (host == nullptr || *host == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SnmpSession session(host, 1000, 1);
  if (!session) return FALSE;
  // The device answers when the request gets an answer, whatever its error
  // status: an agent may hide the system group from the community and still
  // serve the printer's tables. What the table refuses as an answer (a reply
  // that does not decode, is to another request or names other variables)
  // and silence are no device's.
  const SnmpGet get(session, kSysObjectId, "");
  return get.answered() ? TRUE : FALSE;
}

BOOL IsModelOK(LPCSTR host) {
  if (!MIB_IsSnmpReady()) return FALSE;
  if (host == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL IsCommunicateDevice(LPCSTR host, INT* model_ok) {
  if (!IsAccessOK(host)) return FALSE;
  const BOOL ok = IsModelOK(host);
  if (model_ok != nullptr) *model_ok = ok;
  return TRUE;
}

BOOL OptionRequest(LPCSTR host, DWORD count, OptionQueryItem* items) {
  if (!QueryMayStart(host, items != nullptr)) return FALSE;
  SnmpSession session(host, 2000, 3);
  if (!session) return FALSE;
  for (DWORD i = 0; i < count; ++i) {
    OptionQueryItem& item = items[i];
    std::memset(item.szResult, 0, sizeof(item.szResult));
    const SnmpOptionRow* row = FindOptionRow(item.szOption);
    LPCSTR result = row != nullptr ? MIB_QueryOptionValue(session, *row) : nullptr;
    if (result != nullptr) std::strncpy(item.szResult, result, sizeof(item.szResult) - 1);
  }
  return TRUE;
}

}  // namespace vx::ddproc
