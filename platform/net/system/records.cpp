// Allocation and release of the SNMP records.
#include "records.h"

namespace vxsnmp {

LPVOID MemAlloc(UINT bytes) { return LocalAlloc(LPTR, bytes); }

void MemFree(LPVOID block) {
  if (block != nullptr) LocalFree(block);
}

void OidFree(AsnObjectIdentifier* oid) {
  if (oid == nullptr) return;
  MemFree(oid->ids);
  oid->ids = nullptr;
  oid->idLength = 0;
}

void ValueFree(AsnAny* value) {
  if (value == nullptr) return;
  switch (value->asnType) {
    case ASN_OCTETSTRING:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
      if (value->asnValue.string.dynamic) MemFree(value->asnValue.string.stream);
      value->asnValue.string = AsnOctetString{};
      break;
    case ASN_OBJECTIDENTIFIER:
      OidFree(&value->asnValue.object);
      break;
    default:
      break;
  }
  value->asnType = ASN_NULL;
}

void VarBindFree(SnmpVarBind* binding) {
  if (binding == nullptr) return;
  OidFree(&binding->name);
  ValueFree(&binding->value);
}

void VarBindListFree(SnmpVarBindList* list) {
  if (list == nullptr || list->list == nullptr) return;
  for (UINT i = 0; i < list->len; ++i) VarBindFree(&list->list[i]);
  MemFree(list->list);
  list->list = nullptr;
  list->len = 0;
}

}  // namespace vxsnmp
