// SNMPAPI.DLL: the utility calls of the SNMP manager. Built a second time
// for tests without SnmpUtilVarBindListFree (VXSNMP_LEAVE_OUT_VarBindListFree).
#include <type_traits>

#include "records.h"

#ifndef VXSNMP_LEAVE_OUT_VarBindListFree
// Exports the utility calls under unmangled C names, each a plain forward to the vxsnmp helpers
// that the manager module also allocates with.
VXSNMP_EXPORT void SnmpUtilVarBindListFree(SnmpVarBindList* list) { vxsnmp::VarBindListFree(list); }
#endif
VXSNMP_EXPORT LPVOID SnmpUtilMemAlloc(UINT bytes) { return vxsnmp::MemAlloc(bytes); }
VXSNMP_EXPORT void SnmpUtilMemFree(LPVOID block) { vxsnmp::MemFree(block); }
VXSNMP_EXPORT void SnmpUtilOidFree(AsnObjectIdentifier* oid) { vxsnmp::OidFree(oid); }
VXSNMP_EXPORT void SnmpUtilVarBindFree(SnmpVarBind* binding) { vxsnmp::VarBindFree(binding); }

// An extern "C" name carries no parameter types, so a changed signature would still bind by name
// and fail only when called; these checks stop the build instead.
static_assert(std::is_same_v<decltype(&SnmpUtilMemAlloc), SnmpUtilMemAllocProc>);
static_assert(std::is_same_v<decltype(&SnmpUtilMemFree), SnmpUtilMemFreeProc>);
static_assert(std::is_same_v<decltype(&SnmpUtilOidFree), SnmpUtilOidFreeProc>);
static_assert(std::is_same_v<decltype(&SnmpUtilVarBindFree), SnmpUtilVarBindFreeProc>);
