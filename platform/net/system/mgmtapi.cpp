// MGMTAPI.DLL: the SNMP manager's sessions, requests and numeric names, on
// net-snmp's library. An agent is an IPv4 address or a host name, resolved
// by the platform (loopback port 161 going to the root's "SnmpAgentPort");
// requests are SNMPv1 GetRequests with the community, time-out and retries
// given to Open. What the library set up is released when the module
// unloads.
#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/snmp_setup.h>

#include "agent_session.h"
#include "records.h"

namespace {

struct ManagerSession {
  void* agent = nullptr;
};

constexpr UINT kMaxIds = 128;

BOOL Refuse(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// Copies `octets` into a new block of the value; an empty string has none.
bool SetOctets(AsnAny& value, const std::vector<std::uint8_t>& octets) {
  value.asnValue.string = AsnOctetString{};
  if (octets.empty()) return true;
  auto* stream = static_cast<BYTE*>(vxsnmp::MemAlloc(UINT(octets.size())));
  if (stream == nullptr) return false;
  std::memcpy(stream, octets.data(), octets.size());
  value.asnValue.string = AsnOctetString{stream, UINT(octets.size()), TRUE};
  return true;
}

// The answer's value in the record; false (with the last error) when it
// cannot be held: a sub-identifier above 32 bits, or no memory.
bool SetValue(AsnAny& value, const vxsnmp::AgentValue& answer) {
  vxsnmp::ValueFree(&value);
  switch (answer.type) {
    case ASN_INTEGER:
    case ASN_COUNTER32:
    case ASN_GAUGE32:
    case ASN_TIMETICKS:
    case ASN_UNSIGNED32:
      value.asnValue.unsigned32 = UINT(answer.integer);
      break;
    case ASN_OCTETSTRING:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
    case ASN_SEQUENCE:
      if (!SetOctets(value, answer.octets)) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
      break;
    case ASN_OBJECTIDENTIFIER: {
      if (answer.ids.empty()) break;
      for (std::uint64_t id : answer.ids)
        if (id > 0xffffffffu) return Refuse(SNMP_MGMTAPI_INVALID_BUFFER);
      auto* ids = static_cast<UINT*>(vxsnmp::MemAlloc(UINT(answer.ids.size() * sizeof(UINT))));
      if (ids == nullptr) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
      for (size_t i = 0; i < answer.ids.size(); ++i) ids[i] = UINT(answer.ids[i]);
      value.asnValue.object = AsnObjectIdentifier{UINT(answer.ids.size()), ids};
      break;
    }
    default:  // NULL, and what SNMPv1 does not carry
      value.asnType = ASN_NULL;
      return true;
  }
  value.asnType = answer.type;
  return true;
}

// Whether the answer is one to the request: a binding for each name asked,
// in order, and an error index of 0 or one that points at one of them.
bool AnswersRequest(const vxsnmp::AgentAnswer& answer, const std::vector<std::vector<std::uint32_t>>& names) {
  if (answer.values.size() != names.size() || answer.error_index < 0 ||
      std::size_t(answer.error_index) > names.size())
    return false;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!std::equal(names[i].begin(), names[i].end(), answer.values[i].name.begin(), answer.values[i].name.end()))
      return false;
  return true;
}

}  // namespace

VXSNMP_EXPORT LPSNMP_MGR_SESSION SnmpMgrOpen(LPSTR agent, LPSTR community, INT timeout, INT retries) {
  if (agent == nullptr || community == nullptr) return Refuse(ERROR_INVALID_PARAMETER), nullptr;
  std::uint32_t address = 0;
  if (!plat::net::ResolveIpv4(agent, &address)) return nullptr;
  auto* session = new ManagerSession;
  session->agent = vxsnmp::OpenAgent(address, plat::net::AgentPort(address, plat::net::kSnmpPort), community,
                                     timeout, retries);
  if (session->agent == nullptr) {
    delete session;
    return Refuse(SNMP_MGMTAPI_SELECT_FDERRORS), nullptr;
  }
  return session;
}

VXSNMP_EXPORT BOOL SnmpMgrClose(LPSNMP_MGR_SESSION handle) {
  auto* session = static_cast<ManagerSession*>(handle);
  if (session == nullptr) return Refuse(SNMP_MGMTAPI_INVALID_SESSION);
  vxsnmp::CloseAgent(session->agent);
  delete session;
  return TRUE;
}

// GetRequests only. The answer's values go into the list's bindings in
// order; the names stay as asked. An answer whose bindings are not the
// request's, or whose error index points past them, is no answer:
// SNMP_MGMTAPI_AGENT_ERRORS.
VXSNMP_EXPORT INT SnmpMgrRequest(LPSNMP_MGR_SESSION handle, BYTE request_type, SnmpVarBindList* bindings,
                                 AsnInteger32* error_status, AsnInteger32* error_index) {
  auto* session = static_cast<ManagerSession*>(handle);
  if (session == nullptr) return Refuse(SNMP_MGMTAPI_INVALID_SESSION);
  if (request_type != SNMP_PDU_GET) return Refuse(SNMP_MGMTAPI_INVALID_CTL);
  if (bindings == nullptr || (bindings->list == nullptr && bindings->len > 0)) return Refuse(ERROR_INVALID_PARAMETER);
  std::vector<std::vector<std::uint32_t>> names;
  for (UINT i = 0; i < bindings->len; ++i) {
    // Copied out: the packed record's pointer is not aligned.
    const UINT* ids = bindings->list[i].name.ids;
    const UINT count = bindings->list[i].name.idLength;
    if (count < 2 || count > kMaxIds || ids == nullptr) return Refuse(ERROR_INVALID_PARAMETER);
    names.push_back(std::vector<std::uint32_t>(ids, ids + count));
  }
  vxsnmp::AgentAnswer answer;
  switch (vxsnmp::AskAgent(session->agent, names, answer)) {
    case vxsnmp::AgentResult::TimedOut: return Refuse(SNMP_MGMTAPI_TIMEOUT);
    case vxsnmp::AgentResult::Failed: return Refuse(SNMP_MGMTAPI_SELECT_FDERRORS);
    case vxsnmp::AgentResult::Answered: break;
  }
  if (!AnswersRequest(answer, names)) return Refuse(SNMP_MGMTAPI_AGENT_ERRORS);
  if (error_status != nullptr) *error_status = AsnInteger32(answer.error_status);
  if (error_index != nullptr) *error_index = AsnInteger32(answer.error_index);
  for (UINT i = 0; i < bindings->len && i < answer.values.size(); ++i)
    if (!SetValue(bindings->list[i].value, answer.values[i])) return SNMPAPI_ERROR;
  return SNMPAPI_NOERROR;
}

// Decimal numbers separated by "."; a leading "." and empty fields are
// skipped. Each number fits 32 bits, the first is below 3 and the second
// below 40, at most 128 of them.
VXSNMP_EXPORT BOOL SnmpMgrStrToOid(LPSTR text, AsnObjectIdentifier* oid) {
  if (text == nullptr || oid == nullptr) return Refuse(ERROR_INVALID_PARAMETER);
  std::vector<UINT> ids;
  std::uint64_t number = 0;
  bool in_number = false;
  for (const char* c = text;; ++c) {
    if (*c >= '0' && *c <= '9') {
      number = number * 10 + std::uint64_t(*c - '0');
      if (number > 0xffffffffu) return FALSE;
      in_number = true;
    } else if (*c == '.' || *c == '\0') {
      if (in_number) ids.push_back(UINT(number));
      if (ids.size() > kMaxIds) return FALSE;
      number = 0;
      in_number = false;
      if (*c == '\0') break;
    } else {
      return FALSE;
    }
  }
  if (ids.size() < 2 || ids[0] > 2 || ids[1] > 39) return FALSE;
  auto* block = static_cast<UINT*>(vxsnmp::MemAlloc(UINT(ids.size() * sizeof(UINT))));
  if (block == nullptr) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
  std::memcpy(block, ids.data(), ids.size() * sizeof(UINT));
  *oid = AsnObjectIdentifier{UINT(ids.size()), block};
  return TRUE;
}

VXSNMP_EXPORT BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) vxsnmp::PinAgentLibrary();
  if (reason == DLL_PROCESS_DETACH) vxsnmp::ReleaseAgentLibrary();
  return TRUE;
}

static_assert(std::is_same_v<decltype(&SnmpMgrOpen), SnmpMgrOpenProc>);
static_assert(std::is_same_v<decltype(&SnmpMgrClose), SnmpMgrCloseProc>);
static_assert(std::is_same_v<decltype(&SnmpMgrRequest), SnmpMgrRequestProc>);
static_assert(std::is_same_v<decltype(&SnmpMgrStrToOid), SnmpMgrStrToOidProc>);
