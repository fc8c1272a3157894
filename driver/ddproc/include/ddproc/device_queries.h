// The network questions VORMEX_D asks a device: installed options, consumable
// levels, stored overlay forms and colour profiles, and whether it answers.
// Each export opens one SNMP session through the module's call table, sends
// one GetRequest per variable and closes the session before it returns. The
// questions are driven by the constant tables below.
#pragma once

#include <cstddef>

#include <plat/snmp.h>
#include <vx/device_query.h>

namespace vx::ddproc {

#pragma pack(push, 1)
// Match kinds of an option candidate.
enum OptionMatch : INT { kMatchAnswered = 0, kMatchInteger = 1, kMatchString = 2, kMatchOid = 3 };

// One way an option can be installed (580 bytes); without OID base it is the
// row's default.
struct SnmpOptionCandidate {
  CHAR szResult[32];
  CHAR szOidBase[256];
  CHAR szOidSuffix[32];
  INT nMatch;
  CHAR szExpected[256];
};

struct SnmpOptionRow {
  CHAR szOption[32];
  DWORD dwCount;
  BYTE reserved[4];
  const SnmpOptionCandidate* pCandidates;
};

// What MIB_OptionReqInfo hands out.
struct SnmpOptionTableInfo {
  DWORD dwCount;
  BYTE reserved[4];
  const SnmpOptionRow* pRows;
};

// A consumable of the device (80 bytes); kind 999 ends the table.
struct MarkerSupplyRow {
  CHAR szName[32];
  INT nKind;
  INT nLabel;       // read by the settings core's consumables page
  INT nStatusFlag;  // kind 2: which status codes the level maps to
  CHAR szSuffix[32];
  COLORREF crColor;
};
#pragma pack(pop)
static_assert(sizeof(SnmpOptionCandidate) == 580 && offsetof(SnmpOptionCandidate, szOidBase) == 32 &&
              offsetof(SnmpOptionCandidate, szOidSuffix) == 288 && offsetof(SnmpOptionCandidate, nMatch) == 320 &&
              offsetof(SnmpOptionCandidate, szExpected) == 324);
static_assert(sizeof(SnmpOptionRow) == 48 && offsetof(SnmpOptionRow, pCandidates) == 40);
static_assert(sizeof(SnmpOptionTableInfo) == 16 && offsetof(SnmpOptionTableInfo, pRows) == 8);
static_assert(sizeof(MarkerSupplyRow) == 80 && offsetof(MarkerSupplyRow, szSuffix) == 44 &&
              offsetof(MarkerSupplyRow, crColor) == 76);

constexpr INT kSupplyTableEnd = 999;
constexpr DWORD kSnmpOptionRows = 13;
constexpr DWORD kMarkerSupplyRows = 13;  // the end row included

const SnmpOptionTableInfo& SnmpOptionTable();
const MarkerSupplyRow* MarkerSupplyTable();

// A filter on one integer column: the values it accepts.
struct ColumnFilter {
  LPCSTR pszOid;
  INT nCount;
  const INT* pValues;
};
// Overlay kinds 0 and 1 on column 2; profile lists 1 to 3 on column 5.
const ColumnFilter& OverlayKindFilter(INT kind);
const ColumnFilter& ProfileListFilter(INT list);
// Location key of a profile's location code, colour space name of its colour
// space code; null when the code is not listed.
LPCSTR ProfileLocationKey(INT code);
LPCSTR ProfileColorSpaceName(INT code);

// ---- One variable --------------------------------------------------------
class SnmpSession;  // the session of one export (queries/snmp_get.h)

// The buffer a string answer is read through; each query has its own.
using SnmpTextBuffer = CHAR[256];

// Sets the binding's name from OID text and its value to NULL.
BOOL MIB_SetVarBindOid(SnmpVarBind* binding, LPCSTR oid);
// The integer of an answer without error status and index, of an integer type.
bool SnmpValueAsInteger(const SnmpVarBind& binding, AsnInteger32 status, AsnInteger32 index, INT* value);
// The text of an answer without error index, of a string type: at most 255
// octets, read through `buffer`; null when there is none.
LPCSTR SnmpValueAsString(const SnmpVarBind& binding, AsnInteger32 index, SnmpTextBuffer& buffer);
// One GetRequest for base + suffix (the name cut to 255 characters). FALSE
// when the request fails; otherwise the answer's text cut to 127 characters
// (empty without one), or its integer with *has_value 0 and -1 without one.
// A reply that does not answer (see SnmpReply) fails the request too.
BOOL MIB_GetString(SnmpSession& session, LPCSTR base, LPCSTR suffix, CHAR (&out)[128]);
BOOL MIB_GetInteger(SnmpSession& session, LPCSTR base, LPCSTR suffix, INT* value, INT* has_value);
// Whether an answer matches a candidate's expectation.
bool MIB_CompareValue(INT kind, LPCSTR expected, const SnmpVarBind& answer, AsnInteger32 status,
                      AsnInteger32 index);

// ---- The questions -------------------------------------------------------
// The choice key a row's candidates give, or null.
LPCSTR MIB_QueryOptionValue(SnmpSession& session, const SnmpOptionRow& row);
// Fills kind, value and colour of a consumable; FALSE when it fails.
BOOL MIB_QueryMarkerSupply(SnmpSession& session, const MarkerSupplyRow& row, SupplyQueryItem* item);
void MIB_FillOverlayRecord(LPCSTR location_and_name, LPCSTR text, OverlayRecord* record);

// TRUE when the device answers the request for sysObjectID.0, whatever the
// answer's error status and value; FALSE without an answer the table takes.
BOOL IsAccessOK(LPCSTR host);
BOOL IsModelOK(LPCSTR host);
BOOL IsCommunicateDevice(LPCSTR host, INT* model_ok);
BOOL OptionRequest(LPCSTR host, DWORD count, OptionQueryItem* items);
// FALSE also when the device was asked and answered none of the questions
// (a device that is gone), so that a caller keeps what it showed.
BOOL MrkSupRequest(LPCSTR host, DWORD count, SupplyQueryItem* items);
// The walks of the forms and profiles the device stores end at the first
// empty name, after kStoredRowsMax rows, or with null at the first failed
// request, the time limit of their session included.
inline constexpr INT kStoredRowsMax = 256;
OverlayInfoList* OverlayRequest(LPCSTR host, INT kind);
ProfileInfoList* ProfileRequest(LPCSTR host);

}  // namespace vx::ddproc
