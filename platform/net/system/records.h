// The blocks of the SNMP records, shared by the two system modules: every
// block comes from the local allocator with zero fill, so that a block one
// module hands out is released by the other.
#pragma once

#include <plat/snmp.h>

#define VXSNMP_EXPORT extern "C" __attribute__((visibility("default")))

namespace vxsnmp {
LPVOID MemAlloc(UINT bytes);
void MemFree(LPVOID block);
void OidFree(AsnObjectIdentifier* oid);
// Frees a value's own blocks and leaves it NULL.
void ValueFree(AsnAny* value);
void VarBindFree(SnmpVarBind* binding);
void VarBindListFree(SnmpVarBindList* list);
}  // namespace vxsnmp
