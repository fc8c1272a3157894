// The device's header and footer settings: the choice table whose rows take
// the device's names, the records of the last read, and the reads of the
// device's kind-5 block. The block comes from the device: every text is read
// within its field, terminated or not, and the count is used only from 1 to
// 20.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <plat/codepage.h>
#include <plat/device_access.h>
#include <vx/device_model.h>
#include <vx/sheet_state.h>

#include <dproc/dev_header_footer.h>
#include <dproc/device_access.h>
#include <dproc/page_helpers.h>
#include <dproc/page_step_trace.h>

#include <dproc/session_record.h>

namespace vx::dproc {
namespace {

// Keeps the device's header/footer list in module-wide statics and fills it from the device.
// LoadDevHeaderFooterList opens a session, ReadDevHeaderFooterSettings fetches the block over it,
// and TakeDevHeaderFooterBlock unpacks the block into the records and the live choice rows; a
// caller that already has a session starts at the second step. Row i of the live table and record
// i describe the same entry, so both are filled in one loop. The flags tell whether the last read
// succeeded and whether its list was empty.
constexpr size_t kEntryStart = 4, kEntrySize = 1000;
constexpr LONG kPermanentHeaderFooter = 5;

// Offsets within an entry and the widths of their fields.
constexpr size_t kState = 0, kName = 34, kNameBytes = 326, kDate = 360, kTime = 392, kHeader = 424,
                 kFooter = 712, kTextBytes = 160;
// Same order as the pointer arrays in TakeEntry: user, date and time, serial, job. A change to one
// needs the same change in the other.
constexpr size_t kHeaderFlags[4] = {584, 616, 648, 680};
constexpr size_t kFooterFlags[4] = {872, 904, 936, 968};

MarkedOptionEntry MakeRow(int number) {
  MarkedOptionEntry row{};
  // The size is that of the whole marked row, not of the OptionEntry inside it. The closing row,
  // number 0, gets it too but keeps an empty keyword.
  row.entry.head.nSize = sizeof(MarkedOptionEntry);
  if (number == 0) return row;
  std::snprintf(row.entry.head.szKeyword, kOptionKeywordSize, "HFE_DevSetting%02d", number);
  row.entry.head.nValue = number;
  row.entry.head.sIcon = kOptionDefaultIcon;
  return row;
}

struct Tables {
  MarkedOptionEntry live[kHfeDevSettingRows];
  MarkedOptionEntry kept[kHfeDevSettingRows];
  Tables() {
    // With N rows, indexes 0 to N - 2 get the numbers 1 to N - 1 and the last index becomes the
    // closing row.
    for (int i = 0; i < kHfeDevSettingRows; ++i) live[i] = kept[i] = MakeRow(i + 1 < kHfeDevSettingRows ? i + 1 : 0);
  }
};

Tables& ModuleTables() {
  static Tables tables;
  return tables;
}

// "On" with its terminator at the start of a field.
bool IsOn(const BYTE* field) { return std::memcmp(field, "On", 3) == 0; }

// The UTF-8 text of a field of `bytes` bytes, up to its first zero, into
// `out` of `capacity` units (at most capacity - 1 used, never ending in half
// a surrogate pair); invalid sequences become the replacement character.
void TakeUtf8(const BYTE* field, size_t bytes, WCHAR* out, int capacity) {
  std::fill(out, out + capacity, u'\0');
  const int length = int(std::find(field, field + bytes, BYTE(0)) - field);
  // MultiByteToWideChar fails on a length of 0; the output is already cleared at this point.
  if (length == 0) return;
  WCHAR wide[kNameBytes] = {};
  // The buffer suffices because UTF-8 gives at most one UTF-16 unit per byte and no field read
  // here is wider than kNameBytes.
  const int units = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<LPCSTR>(field), length, wide, int(std::size(wide)));
  int keep = std::min(units, capacity - 1);
  // With capacity 4 and text "ab" plus an emoji, units is 4 and keep is 3; wide[2] is the first
  // half of the pair, so keep drops to 2.
  if (keep > 0 && keep < units && wide[keep - 1] >= 0xD800 && wide[keep - 1] <= 0xDBFF) --keep;
  std::copy_n(wide, std::max(keep, 0), out);
}

WORD DateCode(const BYTE* field) {
  static constexpr const char* kDates[] = {"Date1", "Date2", "Date3", "Date4", "Date5"};
  // Six bytes include the terminator, so "Date12" does not pass for "Date1". "Date3" gives 2; an
  // unknown text gives 0, the same as "Date1". RecordDateTime uses the code to look up the date
  // format row.
  for (WORD i = 0; i < 5; ++i)
    if (std::memcmp(field, kDates[i], 6) == 0) return i;
  return 0;
}

WORD TimeCode(const BYTE* field) {
  if (std::memcmp(field, "Time1", 6) == 0) return 1;
  if (std::memcmp(field, "Time2", 6) == 0) return 2;
  // Code 0 means that no time is shown; RecordDateTime then prints the date alone.
  return 0;
}

void TakeEntry(const BYTE* entry, DevHeaderFooterRecord* record) {
  TakeUtf8(entry + kName, kNameBytes, record->szName, kDevHeaderFooterNameChars);
  record->wDateFormat = DateCode(entry + kDate);
  record->wTimeFormat = TimeCode(entry + kTime);
  TakeUtf8(entry + kHeader, kTextBytes, record->szHeader, kDevHeaderFooterTextChars);
  TakeUtf8(entry + kFooter, kTextBytes, record->szFooter, kDevHeaderFooterTextChars);
  BYTE* header[4] = {&record->bHeaderUser, &record->bHeaderDateTime, &record->bHeaderSerial, &record->bHeaderJob};
  BYTE* footer[4] = {&record->bFooterUser, &record->bFooterDateTime, &record->bFooterSerial, &record->bFooterJob};
  for (int i = 0; i < 4; ++i) {
    *header[i] = IsOn(entry + kHeaderFlags[i]) ? 1 : 0;
    *footer[i] = IsOn(entry + kFooterFlags[i]) ? 1 : 0;
  }
}

}  // namespace

MarkedOptionEntry* HFE_DevSetting() { return ModuleTables().live; }
MarkedOptionEntry* HFE_DevSettingKept() { return ModuleTables().kept; }

DevHeaderFooterRecord* DevHeaderFooterRecords() {
  static DevHeaderFooterRecord records[kDevHeaderFooterEntries] = {};
  return records;
}

DevHeaderFooterFlags& DevHeaderFooterState() {
  static DevHeaderFooterFlags flags;
  return flags;
}

void ResetDevHeaderFooter() {
  ModuleTables() = Tables();
  std::fill(DevHeaderFooterRecords(), DevHeaderFooterRecords() + kDevHeaderFooterEntries, DevHeaderFooterRecord{});
  DevHeaderFooterState() = DevHeaderFooterFlags{};
}

void TakeDevHeaderFooterBlock(const BYTE* block) {
  MarkedOptionEntry* table = HFE_DevSetting();
  const MarkedOptionEntry* kept = HFE_DevSettingKept();
  // Rows lie at odd addresses: names are moved as bytes.
  for (int i = 0; i < kHfeDevSettingRows; ++i) {
    // Starts from the kept names and marks, so a name from an earlier read does not survive when
    // its entry is gone or no longer in use.
    std::memcpy(&table[i].entry.szDisplay, &kept[i].entry.szDisplay, sizeof table[i].entry.szDisplay);
    table[i].bMark = kept[i].bMark;
  }
  SHORT count = 0;
  // Copied as bytes because the block pointer carries no alignment promise for a SHORT.
  std::memcpy(&count, block, sizeof count);
  DevHeaderFooterState().bListEmpty = count <= 0;
  DevHeaderFooterRecord* records = DevHeaderFooterRecords();
  for (int i = 0; i < count && i < kDevHeaderFooterEntries; ++i) {
    // Entry 2 starts at 4 + 2 * 1000 = 2004.
    const BYTE* entry = block + kEntryStart + size_t(i) * kEntrySize;
    records[i].bInUse = IsOn(entry + kState) ? 1 : 0;
    // The rest of the record is left as it was, so a reader has to test bInUse before using other
    // fields, as HeaderFooterDetailCells does.
    if (records[i].bInUse == 0) continue;
    TakeEntry(entry, &records[i]);
    // Cleared first, so a short device name leaves nothing of the kept name behind it.
    WCHAR display[kMarkedNameChars] = {};
    std::copy_n(records[i].szName, kDevHeaderFooterNameChars - 1, display);
    std::memcpy(&table[i].entry.szDisplay, display, sizeof display);
    table[i].bMark = 1;
  }
}

BOOL ReadDevHeaderFooterSettings(DeviceAccessSession* session) {
  DevHeaderFooterFlags& flags = DevHeaderFooterState();
  // Lowered before anything can fail: each early return below leaves the list marked as not read.
  flags.bListRead = FALSE;
  flags.bListEmpty = FALSE;
  if (session == nullptr || DeviceAccessTable().GetDevicePermanentSetting == nullptr) return FALSE;
  // The trailing parentheses zero the block, so bytes the device call does not fill read as zero
  // and not as leftover memory.
  std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[kDevHeaderFooterBlockSize]());
  if (!block) return FALSE;
  const int result = DeviceAccessTable().GetDevicePermanentSetting(session->hAccess, kPermanentHeaderFooter, block.get());
  RecordResult(session, result);
  if (result != 0) return FALSE;
  TakeDevHeaderFooterBlock(block.get());
  // Raised last, once the records and rows hold the new data.
  flags.bListRead = TRUE;
  return TRUE;
}

BOOL LoadDevHeaderFooterList(HWND window, const PageContext* context) {
  TracePageStep("LoadDevHeaderFooterList");
  const PageWork* work = GetPageWork(context);
  if (work == nullptr) return FALSE;
  InitDeviceAddress(window, context);
  // The extra zeroed byte ends the string even when the address fills its whole field.
  CHAR host[kDeviceAddressCapacity + 1] = {};
  std::memcpy(host, work->szDeviceAddress, kDeviceAddressCapacity);
  const BOOL middle_server =
      IsInterServerAuthEnabled(ModuleDeviceModel(), GetPageDevOption(context), ModuleDeviceOptionList());
  DeviceAccessSession* session =
      StartupAndConnect(window, GetPageHPrinter(context), GetPageSettings(context), host, middle_server);
  // This return and the one for missing page work come before the flags are touched, so they still
  // describe an earlier read; the detail dialog resets them itself when it gets FALSE.
  if (session == nullptr) return FALSE;
  const BOOL read = ReadDevHeaderFooterSettings(session);
  // Runs whether or not the read succeeded; its result was saved before the session goes.
  Cleanup(session);
  return read;
}

}  // namespace vx::dproc
