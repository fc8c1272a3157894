// Allocation and release of the SNMP records.
#include "records.h"

namespace vxsnmp {

// Puts the records' blocks on LocalAlloc, where LPTR gives fixed, zero-filled memory whose handle
// is the pointer itself, and leaves the release of whole records to plat::snmp.
LPVOID MemAlloc(UINT bytes) { return LocalAlloc(LPTR, bytes); }

void MemFree(LPVOID block) {
  if (block != nullptr) LocalFree(block);
}

void OidFree(AsnObjectIdentifier* oid) { plat::snmp::FreeOid(oid); }
void ValueFree(AsnAny* value) { plat::snmp::FreeValue(value); }
void VarBindFree(SnmpVarBind* binding) { plat::snmp::FreeVarBind(binding); }
void VarBindListFree(SnmpVarBindList* list) { plat::snmp::FreeVarBindList(list); }

}  // namespace vxsnmp
