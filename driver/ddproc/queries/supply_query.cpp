// Consumables over the network: a level in percent from the capacity and
// level columns, or a status code from the level alone. A device that answers
// none of the questions fails the whole query.
#include <cstring>

#include <plat/error.h>
#include <plat/muldiv.h>
#include <plat/text.h>

#include "snmp_get.h"

namespace vx::ddproc {
namespace {

constexpr char kCapacityColumn[] = ".1.3.6.1.2.1.43.11.1.1.8";
constexpr char kLevelColumn[] = ".1.3.6.1.2.1.43.11.1.1.9";

// The status code of a level; -3 is the agent's "some remains".
INT StatusCode(INT level, INT flag) {
  if (level == 0) return flag == 0 ? 1 : 4;
  if (level == 1) return flag == 0 ? 2 : 3;
  if (level == -3 || level >= 2) return 5;
  return 0;
}

const MarkerSupplyRow* FindSupplyRow(const CHAR (&field)[32]) {
  CHAR name[33] = {};
  std::memcpy(name, field, sizeof(field));
  const MarkerSupplyRow* rows = MarkerSupplyTable();
  for (DWORD i = 0; i < kMarkerSupplyRows; ++i)
    if (lstrcmpiA(rows[i].szName, name) == 0) return &rows[i];
  return nullptr;
}

}  // namespace

BOOL MIB_QueryMarkerSupply(SnmpSession& session, const MarkerSupplyRow& row, SupplyQueryItem* item) {
  if (row.nKind == kSupplyNotAvailable) {
    item->nKind = kSupplyNotAvailable;
    item->nValue = 0;
    item->crColor = 0;
    return TRUE;
  }
  INT capacity = 0, level = 0, has_value = 0;
  if (!MIB_GetInteger(session, kCapacityColumn, row.szSuffix, &capacity, &has_value) || !has_value) return FALSE;
  if (!MIB_GetInteger(session, kLevelColumn, row.szSuffix, &level, &has_value) || !has_value) return FALSE;
  if (row.nKind == kSupplyLevel) {
    INT value = level <= 0 ? 0 : 100;
    if (capacity > 0) {
      value = MulDiv(level, 100, capacity);
      if (value < 0 || value > 100) return FALSE;
    }
    item->nKind = kSupplyLevel;
    item->nValue = value;
    item->crColor = row.crColor;
    return TRUE;
  }
  if (row.nKind == kSupplyStatus) {
    item->nKind = kSupplyStatus;
    item->nValue = StatusCode(level, row.nStatusFlag);
    item->crColor = 0;
    return TRUE;
  }
  item->nKind = kSupplyNone;
  return FALSE;
}

BOOL MrkSupRequest(LPCSTR host, DWORD count, SupplyQueryItem* items) {
  if (!QueryMayStart(host, items != nullptr)) return FALSE;
  SnmpSession session(host, 2000, 3);
  if (!session) return FALSE;
  for (DWORD i = 0; i < count; ++i) {
    SupplyQueryItem& item = items[i];
    item.nKind = item.nValue = 0;
    item.crColor = 0;
    const MarkerSupplyRow* row = FindSupplyRow(item.szName);
    if (row == nullptr) return FALSE;
    if (row->nKind == kSupplyNone) continue;
    SupplyQueryItem answer = item;
    if (MIB_QueryMarkerSupply(session, *row, &answer)) item = answer;
  }
  // A device that answered none of the questions gave no supply state: that
  // is a failed query (the client's last error), not a list of empty items.
  return !session.asked() || session.answered() ? TRUE : FALSE;
}

}  // namespace vx::ddproc
