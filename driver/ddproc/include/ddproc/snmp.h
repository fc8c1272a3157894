// The SNMP layer of VORMEX_D: the table of nine operations that every
// device query goes through, filled once at attach with the system SNMP
// manager (MGMTAPI.DLL and SNMPAPI.DLL from the system folder) or, when it is
// not there, with the module's own SNMPv1 client; and the community the
// queries give to Open, a setting of the device description.
#pragma once

#include <plat/snmp.h>

struct VpdFile;

namespace vx::ddproc {

struct SnmpCallTable {
  SnmpUtilMemAllocProc MemAlloc;
  SnmpUtilMemFreeProc MemFree;
  SnmpUtilOidFreeProc OidFree;
  SnmpUtilVarBindFreeProc VarBindFree;
  SnmpUtilVarBindListFreeProc VarBindListFree;
  SnmpMgrOpenProc Open;
  SnmpMgrCloseProc Close;
  SnmpMgrRequestProc Request;
  SnmpMgrStrToOidProc StrToOid;
};

// The module's table, read without locks once attach has filled it.
const SnmpCallTable& Snmp();
// Fills the table (once); FALSE when the system manager lacks a function,
// which leaves the layer unavailable.
BOOL MIB_LoadSnmpApi();
// TRUE when all nine operations are set.
BOOL MIB_IsSnmpReady();
// At detach: frees the system libraries and clears the table.
void MIB_FreeSnmpApi();

// The community of section "SnmpSetting", record "Community"; "public" when
// the device description has none.
LPCSTR SnmpCommunity();
void LoadSnmpCommunity(VpdFile* file);

// ---- The built-in client --------------------------------------------------
// Its sessions wait for each answer at most the time-out given to Open, and
// send 1 + the retries given (at most 5 sends); all the requests of a
// session share one limit, the time-out times those sends, counted from
// Open. After a time-out the session's further requests fail at once with
// kSnmpNoAnswer. An answer with the request's id that does not name the
// request's variables, or whose error index points past them, is
// ERROR_BAD_FORMAT.
constexpr DWORD kSnmpNoAnswer = 4102;
constexpr DWORD kSnmpReceiveBuffer = 4096;

LPVOID Snmp_MemAlloc(UINT bytes);
void Snmp_OidFree(AsnObjectIdentifier* oid);
void Snmp_VarBindFree(SnmpVarBind* binding);
void Snmp_VarBindListFree(SnmpVarBindList* list);
LPSNMP_MGR_SESSION Snmp_Open(LPSTR host, LPSTR community, INT timeout, INT retries);
BOOL Snmp_Close(LPSNMP_MGR_SESSION session);
INT Snmp_Request(LPSNMP_MGR_SESSION session, BYTE pdu_type, SnmpVarBindList* list, AsnInteger32* error_status,
                 AsnInteger32* error_index);
BOOL Snmp_StrToOid(LPSTR text, AsnObjectIdentifier* oid);
// Frees a value's own blocks and leaves it NULL.
void SnmpValueFree(AsnAny* value);

}  // namespace vx::ddproc

// The memory release of the built-in client, and of the query results.
extern "C" void MIB_FreeOverlayInfo(LPVOID block);
extern "C" void MIB_FreeProfileInfo(LPVOID block);
