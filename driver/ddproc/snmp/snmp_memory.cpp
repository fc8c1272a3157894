// The built-in client's blocks: zero-filled local allocations, released by
// the entry point of MIB_FreeOverlayInfo; the free operations of the records
// are the platform's (plat/snmp.h), since the blocks come from one allocator.
#include <vx/export.h>

#include <ddproc/snmp.h>

VX_EXPORT void MIB_FreeOverlayInfo(LPVOID block) {
  if (block != nullptr) LocalFree(block);
}
// One entry point, two names.
VX_EXPORT void MIB_FreeProfileInfo(LPVOID block) __attribute__((alias("MIB_FreeOverlayInfo")));

namespace vx::ddproc {

LPVOID Snmp_MemAlloc(UINT bytes) { return LocalAlloc(LPTR, bytes); }

void Snmp_OidFree(AsnObjectIdentifier* oid) { plat::snmp::FreeOid(oid); }
void SnmpValueFree(AsnAny* value) { plat::snmp::FreeValue(value); }
void Snmp_VarBindFree(SnmpVarBind* binding) { plat::snmp::FreeVarBind(binding); }
void Snmp_VarBindListFree(SnmpVarBindList* list) { plat::snmp::FreeVarBindList(list); }

}  // namespace vx::ddproc
