// The built-in client's blocks: zero-filled local allocations, released by
// the entry point of MIB_FreeOverlayInfo; the free operations of the records.
#include <vx/export.h>

#include <ddproc/snmp.h>

VX_EXPORT void MIB_FreeOverlayInfo(LPVOID block) {
  if (block != nullptr) LocalFree(block);
}
// One entry point, two names.
VX_EXPORT void MIB_FreeProfileInfo(LPVOID block) __attribute__((alias("MIB_FreeOverlayInfo")));

namespace vx::ddproc {

LPVOID Snmp_MemAlloc(UINT bytes) { return LocalAlloc(LPTR, bytes); }

void Snmp_OidFree(AsnObjectIdentifier* oid) {
  if (oid == nullptr) return;
  MIB_FreeOverlayInfo(oid->ids);
  oid->ids = nullptr;
  oid->idLength = 0;
}

void SnmpValueFree(AsnAny* value) {
  if (value == nullptr) return;
  switch (value->asnType) {
    case ASN_OCTETSTRING:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
      if (value->asnValue.string.dynamic) MIB_FreeOverlayInfo(value->asnValue.string.stream);
      value->asnValue.string = AsnOctetString{};
      break;
    case ASN_OBJECTIDENTIFIER:
      Snmp_OidFree(&value->asnValue.object);
      break;
    default:
      break;
  }
  value->asnType = ASN_NULL;
}

void Snmp_VarBindFree(SnmpVarBind* binding) {
  if (binding == nullptr) return;
  Snmp_OidFree(&binding->name);
  SnmpValueFree(&binding->value);
}

void Snmp_VarBindListFree(SnmpVarBindList* list) {
  if (list == nullptr || list->list == nullptr) return;
  SnmpVarBind* entries = list->list;
  for (UINT i = 0; i < list->len; ++i) Snmp_VarBindFree(&entries[i]);
  MIB_FreeOverlayInfo(entries);
  list->list = nullptr;
  list->len = 0;
}

}  // namespace vx::ddproc
