// The overlay forms and colour profiles the device stores: walks over the
// rows of its two private tables, one GetRequest per cell, collected into
// one local-memory block for the caller. A device stores tens of forms and
// profiles; each walk ends after kStoredRowsMax rows, so a device that answers
// every row cannot fill the caller's memory, and within the time limit of
// its session (the time-out once for each send, counted from Open), so a
// slow one cannot hold the caller longer.
#include <cstring>
#include <string>
#include <vector>

#include <plat/error.h>
#include <plat/memory.h>
#include <plat/text.h>
#include <vx/device_model.h>

#include "snmp_get.h"

namespace vx::ddproc {
namespace {

// The row number is appended to each column, so row 7 of this one is asked as the column's OID
// followed by ".7".
constexpr char kOverlayPlace[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.12.1.1.3.1";
constexpr char kOverlayText[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.12.1.1.4.1";
constexpr char kProfileLocation[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.2.1";
constexpr char kProfileText[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.3.1";
constexpr char kProfileName[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.4.1";
constexpr char kProfileClass[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.5.1";
constexpr char kProfileColorSpace[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.6.1";
// Also a value of the first two profile filters, so such a profile passes them and is dropped
// later unless the model uses device link profiles.
constexpr INT kDeviceLinkClass = 4;

// kNo only skips the row, while kFailed ends the whole request without a result.
enum class Step { kYes, kNo, kFailed };

// Whether row `suffix` of a filter's column holds one of its values.
Step Accepts(SnmpSession& session, const ColumnFilter& filter, LPCSTR suffix) {
  // The cell is asked again for each value until one fits, so a row costs up to nCount reads, all
  // charged to the session's one time limit. A cell without a value fits nothing.
  for (INT i = 0; i < filter.nCount; ++i) {
    INT value = 0, has_value = 0;
    if (!MIB_GetInteger(session, filter.pszOid, suffix, &value, &has_value)) return Step::kFailed;
    if (has_value && value == filter.pValues[i]) return Step::kYes;
  }
  return Step::kNo;
}

// Copies at most size - 1 characters and leaves the last byte alone, so the field must be zeroed
// beforehand for a long text to end in a null. Both walks start from value-initialised records for
// this reason.
void CopyText(CHAR* field, size_t size, const std::string& text) {
  std::strncpy(field, text.c_str(), size - 1);
}

// Without a device model the answer is no, and device link profiles are left out.
bool UseDeviceLinkProfile() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nUseDeviceLinkProfile != 0;
}

}  // namespace

// Splits at the first slash: "CF/Letter" gives form "Letter" on the memory card, and a location
// other than CF, in either case of letters, counts as the hard disk. Without a slash the whole
// text is the form name. The record must come in zeroed, see CopyText.
void MIB_FillOverlayRecord(LPCSTR location_and_name, LPCSTR text, OverlayRecord* record) {
  const std::string place(location_and_name);
  const size_t slash = place.find('/');
  const std::string location = place.substr(0, std::min<size_t>(slash, 15));
  const std::string form = slash == std::string::npos ? place : place.substr(slash + 1);
  CopyText(record->szFormName, sizeof(record->szFormName), form);
  CopyText(record->szText, sizeof(record->szText), text);
  std::strcpy(record->szLocation, lstrcmpiA(location.c_str(), "CF") == 0 ? "OvlForm_MemoryCard1" : "OvlForm_HDD");
}

OverlayInfoList* OverlayRequest(LPCSTR host, INT kind) {
  if (!QueryMayStart(host)) return nullptr;
  SnmpSession session(host, 2000, 3);
  if (!session) return nullptr;
  if (kind != 0 && kind != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<OverlayRecord> records;
  for (INT row = 1; row <= kStoredRowsMax; ++row) {
    const std::string suffix = std::string(".").append(std::to_string(row));
    CHAR place[128], text[128];
    if (!MIB_GetString(session, kOverlayPlace, suffix.c_str(), place)) return nullptr;
    // The first empty cell ends the walk, so rows are taken to be numbered from 1 without gaps; a
    // row of the other kind is merely skipped.
    if (place[0] == '\0') break;
    const Step accepted = Accepts(session, OverlayKindFilter(kind), suffix.c_str());
    if (accepted == Step::kFailed) return nullptr;
    if (accepted == Step::kNo) continue;
    if (!MIB_GetString(session, kOverlayText, suffix.c_str(), text)) return nullptr;
    MIB_FillOverlayRecord(place, text, &records.emplace_back(OverlayRecord{}));
  }
  // Header and records share one block, so a single LocalFree releases both and pRecords must not
  // be freed by itself. With no forms the block still exists with a count of 0, which keeps "none
  // stored" apart from the nullptr of a failure.
  auto* list = static_cast<OverlayInfoList*>(LocalAlloc(LPTR, sizeof(OverlayInfoList) + records.size() * sizeof(OverlayRecord)));
  if (list == nullptr) return nullptr;
  list->dwCount = DWORD(records.size());
  list->pRecords = reinterpret_cast<OverlayRecord*>(list + 1);
  if (!records.empty()) std::memcpy(list->pRecords, records.data(), records.size() * sizeof(OverlayRecord));
  return list;
}

ProfileInfoList* ProfileRequest(LPCSTR host) {
  if (!QueryMayStart(host)) return nullptr;
  SnmpSession session(host, 2000, 3);
  if (!session) return nullptr;
  // A profile can enter several lists: one of class 3 is copied into the second and the third.
  std::vector<ProfileRecord> lists[3];
  for (INT row = 1; row <= kStoredRowsMax; ++row) {
    const std::string suffix = std::string(".").append(std::to_string(row));
    ProfileRecord record{};
    CHAR name[128], text[128];
    if (!MIB_GetString(session, kProfileName, suffix.c_str(), name)) return nullptr;
    if (name[0] == '\0') break;
    bool member[3] = {};
    // Up to six reads for one row, three, two and one for the three filters. A row in none of the
    // lists is dropped before its other cells are asked, which saves time within the session's
    // limit.
    for (INT list = 0; list < 3; ++list) {
      const Step step = Accepts(session, ProfileListFilter(list), suffix.c_str());
      if (step == Step::kFailed) return nullptr;
      member[list] = step == Step::kYes;
    }
    if (!member[0] && !member[1] && !member[2]) continue;
    if (!MIB_GetString(session, kProfileText, suffix.c_str(), text)) return nullptr;
    INT location = 0, color_space = 0, has_location = 0, has_color_space = 0;
    if (!MIB_GetInteger(session, kProfileLocation, suffix.c_str(), &location, &has_location)) return nullptr;
    if (!MIB_GetInteger(session, kProfileColorSpace, suffix.c_str(), &color_space, &has_color_space))
      return nullptr;
    if (!UseDeviceLinkProfile()) {
      INT profile_class = 0, has_class = 0;
      if (!MIB_GetInteger(session, kProfileClass, suffix.c_str(), &profile_class, &has_class)) return nullptr;
      if (has_class && profile_class == kDeviceLinkClass) continue;
    }
    LPCSTR location_key = has_location ? ProfileLocationKey(location) : nullptr;
    // A row with an unknown or absent location or colour space is left out and the walk goes on;
    // only a failed read ends it. After this test location_key is not null, as the strcpy below
    // needs.
    if (location_key == nullptr || !has_color_space || ProfileColorSpaceName(color_space) == nullptr) continue;
    CopyText(record.szText, sizeof(record.szText), text);
    CopyText(record.szProfileName, sizeof(record.szProfileName), name);
    std::strcpy(record.szLocation, location_key);
    record.nColorSpace = color_space;
    for (INT list = 0; list < 3; ++list)
      if (member[list]) lists[list].push_back(record);
  }
  // Counts copies, not profiles: a single class 3 profile gives a total of 2.
  const size_t total = lists[0].size() + lists[1].size() + lists[2].size();
  auto* block = static_cast<ProfileInfoList*>(LocalAlloc(LPTR, sizeof(ProfileInfoList) + total * sizeof(ProfileRecord)));
  if (block == nullptr) return nullptr;
  auto* next = reinterpret_cast<ProfileRecord*>(block + 1);
  for (INT list = 0; list < 3; ++list) {
    block->lists[list].dwCount = DWORD(lists[list].size());
    // The lists lie one after another behind the header: with sizes 2, 1 and 1 they start at
    // records 0, 2 and 3. An empty list still gets a pointer, to where the next one starts, so
    // readers must go by dwCount.
    block->lists[list].pRecords = next;
    if (!lists[list].empty()) std::memcpy(next, lists[list].data(), lists[list].size() * sizeof(ProfileRecord));
    next += lists[list].size();
  }
  return block;
}

}  // namespace vx::ddproc
