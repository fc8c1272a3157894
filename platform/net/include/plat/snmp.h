// Records and calls of the system's SNMP manager (SNMPAPI.DLL and
// MGMTAPI.DLL): object identifiers, values, variable bindings and their
// lists in the 4-byte packed x64 layout that module code and the two system
// modules share, the value tags, the request types and error codes, and the
// types of the exports a module binds at run time by name. The system
// modules take every block of these records from the local allocator
// (LocalAlloc with zero fill); whoever holds a record frees it through the
// matching SnmpUtil* call.
#pragma once

#include <plat/base.h>

// Value tags (the BER tag of each value type).
#define ASN_INTEGER 0x02
#define ASN_OCTETSTRING 0x04
#define ASN_NULL 0x05
#define ASN_OBJECTIDENTIFIER 0x06
#define ASN_SEQUENCE 0x30
#define ASN_IPADDRESS 0x40
#define ASN_COUNTER32 0x41
#define ASN_GAUGE32 0x42
#define ASN_TIMETICKS 0x43
#define ASN_OPAQUE 0x44
#define ASN_UNSIGNED32 0x47

// Request types (PDU tags).
#define SNMP_PDU_GET 0xa0
#define SNMP_PDU_GETNEXT 0xa1
#define SNMP_PDU_RESPONSE 0xa2
#define SNMP_PDU_SET 0xa3

// Error status of an answer.
#define SNMP_ERRORSTATUS_NOERROR 0
#define SNMP_ERRORSTATUS_TOOBIG 1
#define SNMP_ERRORSTATUS_NOSUCHNAME 2
#define SNMP_ERRORSTATUS_BADVALUE 3
#define SNMP_ERRORSTATUS_READONLY 4
#define SNMP_ERRORSTATUS_GENERR 5

// Results of the manager's calls, and its last errors.
#define SNMPAPI_NOERROR TRUE
#define SNMPAPI_ERROR FALSE
#define SNMP_MGMTAPI_TIMEOUT 40L
#define SNMP_MGMTAPI_SELECT_FDERRORS 41L
#define SNMP_MGMTAPI_AGENT_ERRORS 45L
#define SNMP_MGMTAPI_INVALID_CTL 46L
#define SNMP_MGMTAPI_INVALID_SESSION 47L
#define SNMP_MGMTAPI_INVALID_BUFFER 48L

#pragma pack(push, 4)
struct AsnObjectIdentifier {
  UINT idLength;
  UINT* ids;
};
static_assert(sizeof(AsnObjectIdentifier) == 12 && offsetof(AsnObjectIdentifier, ids) == 4);

struct AsnOctetString {
  BYTE* stream;
  UINT length;
  BOOL dynamic;  // the octets were allocated for this value
};
static_assert(sizeof(AsnOctetString) == 16 && offsetof(AsnOctetString, length) == 8 &&
              offsetof(AsnOctetString, dynamic) == 12);

struct AsnAny {
  BYTE asnType;
  union {
    INT number;
    UINT unsigned32;
    UINT counter;
    UINT gauge;
    UINT ticks;
    AsnOctetString string;
    AsnOctetString sequence;
    AsnOctetString address;
    AsnOctetString arbitrary;
    AsnObjectIdentifier object;
  } asnValue;
};
static_assert(sizeof(AsnAny) == 20 && offsetof(AsnAny, asnValue) == 4);

struct SnmpVarBind {
  AsnObjectIdentifier name;
  AsnAny value;
};
static_assert(sizeof(SnmpVarBind) == 32 && offsetof(SnmpVarBind, value) == 12 &&
              offsetof(SnmpVarBind, value.asnValue) == 16);

struct SnmpVarBindList {
  SnmpVarBind* list;
  UINT len;
};
static_assert(sizeof(SnmpVarBindList) == 12 && offsetof(SnmpVarBindList, len) == 8);
#pragma pack(pop)

using AsnInteger32 = INT;
using LPSNMP_MGR_SESSION = LPVOID;

// The exports, as a module binds them with GetProcAddress.
// SNMPAPI.DLL:
using SnmpUtilMemAllocProc = LPVOID (*)(UINT bytes);
using SnmpUtilMemFreeProc = void (*)(LPVOID block);
using SnmpUtilOidFreeProc = void (*)(AsnObjectIdentifier* oid);
using SnmpUtilVarBindFreeProc = void (*)(SnmpVarBind* binding);
using SnmpUtilVarBindListFreeProc = void (*)(SnmpVarBindList* list);
// MGMTAPI.DLL: Open(agent, community, time-out in ms, retries) gives a
// session or null; Request sends one request of the bindings' names and
// writes the answer's values into the list's bindings, or fails with the
// last error SNMP_MGMTAPI_TIMEOUT when no answer came (each request waits
// the time-out once for every send, 1 + the retries) and
// SNMP_MGMTAPI_AGENT_ERRORS when the answer's bindings are not the
// request's or its error index points past them; StrToOid reads a
// numeric name ("1.3.6.1.2.1.1.2.0", a leading "." allowed).
using SnmpMgrOpenProc = LPSNMP_MGR_SESSION (*)(LPSTR agent, LPSTR community, INT timeout, INT retries);
using SnmpMgrCloseProc = BOOL (*)(LPSNMP_MGR_SESSION session);
using SnmpMgrRequestProc = INT (*)(LPSNMP_MGR_SESSION session, BYTE request_type, SnmpVarBindList* bindings,
                                   AsnInteger32* error_status, AsnInteger32* error_index);
using SnmpMgrStrToOidProc = BOOL (*)(LPSTR text, AsnObjectIdentifier* oid);

// The release of what the records hold. Every block of a record comes from
// the local allocator (LocalAlloc with zero fill), whichever side built it, so
// the system modules and a module's own SNMP client free alike: each call
// frees the record's own blocks and leaves it empty (a value NULL).
namespace plat::snmp {

inline void FreeOid(AsnObjectIdentifier* oid) {
  if (oid == nullptr) return;
  if (oid->ids != nullptr) LocalFree(oid->ids);
  oid->ids = nullptr;
  oid->idLength = 0;
}

inline void FreeValue(AsnAny* value) {
  if (value == nullptr) return;
  switch (value->asnType) {
    case ASN_OCTETSTRING:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
      if (value->asnValue.string.dynamic && value->asnValue.string.stream != nullptr)
        LocalFree(value->asnValue.string.stream);
      value->asnValue.string = AsnOctetString{};
      break;
    case ASN_OBJECTIDENTIFIER:
      FreeOid(&value->asnValue.object);
      break;
    default:
      break;
  }
  value->asnType = ASN_NULL;
}

inline void FreeVarBind(SnmpVarBind* binding) {
  if (binding == nullptr) return;
  FreeOid(&binding->name);
  FreeValue(&binding->value);
}

inline void FreeVarBindList(SnmpVarBindList* list) {
  if (list == nullptr || list->list == nullptr) return;
  for (UINT i = 0; i < list->len; ++i) FreeVarBind(&list->list[i]);
  LocalFree(list->list);
  list->list = nullptr;
  list->len = 0;
}

}  // namespace plat::snmp
