// The device's own header and footer settings: the choice table
// `HFE_DevSetting` whose rows take the device's names, the records of the
// last read of the device's list, and the reads through a device-access
// session. Everything here is module-wide and keeps the last read of the
// process, whichever page or dialog made it.
#pragma once

#include <plat/winuser.h>
#include <vx/device_access_session.h>
#include <vx/option_entry.h>
#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr int kHfeDevSettingRows = 21;       // 20 settings and the end row
inline constexpr int kDevHeaderFooterEntries = 20;
inline constexpr int kMarkedNameChars = 48;     // a row's display name with its terminator
inline constexpr int kDevHeaderFooterNameChars = 32;
inline constexpr int kDevHeaderFooterTextChars = 128;
inline constexpr size_t kDevHeaderFooterBlockSize = 20004;  // the device's kind-5 block

#pragma pack(push, 1)
// A row of a marked option table (145 bytes): the choice row and its mark,
// set when the row carries a name the device gave. Rows after the first lie
// at odd addresses: their display names are read and written with memcpy.
struct MarkedOptionEntry {
  OptionEntry entry;
  BYTE bMark;
};
#pragma pack(pop)
static_assert(sizeof(MarkedOptionEntry) == 145);

// One of the device's settings as last read (index = its place in the
// device's list).
struct DevHeaderFooterRecord {
  BYTE bInUse;
  WCHAR szName[kDevHeaderFooterNameChars];
  WORD wDateFormat;   // "Date1" 0 ... "Date5" 4
  WORD wTimeFormat;   // 0 no time, "Time1" 1, "Time2" 2
  WCHAR szHeader[kDevHeaderFooterTextChars];
  BYTE bHeaderUser, bHeaderDateTime, bHeaderSerial, bHeaderJob;
  WCHAR szFooter[kDevHeaderFooterTextChars];
  BYTE bFooterUser, bFooterDateTime, bFooterSerial, bFooterJob;
};

// The table: rows "HFE_DevSetting01" ... "HFE_DevSetting20" with the values
// 1 to 20 and the end row; text target "HFE_SelectDevSetting". Its kept
// copy (text target "HFE_SelectDevSetting#2") holds the names and marks of
// the data file that every device read starts from.
MarkedOptionEntry* HFE_DevSetting();
MarkedOptionEntry* HFE_DevSettingKept();

DevHeaderFooterRecord* DevHeaderFooterRecords();  // kDevHeaderFooterEntries records

struct DevHeaderFooterFlags {
  BOOL bListRead = FALSE;   // the last device read succeeded
  BOOL bListEmpty = FALSE;  // the device reported no setting
};
DevHeaderFooterFlags& DevHeaderFooterState();
// The table and its copy as built (no names, no marks), the records and
// flags cleared; for a module that starts again.
void ResetDevHeaderFooter();

// The device's kind-5 block (kDevHeaderFooterBlockSize bytes) into the
// records and the table: names and marks first restored from the kept copy,
// then each entry in use before the block's count (at most 20) taken in.
// Every text is read within its field.
void TakeDevHeaderFooterBlock(const BYTE* block);

// The device's list on an open session; FALSE when the read failed (the
// session keeps the result and error text).
BOOL ReadDevHeaderFooterSettings(DeviceAccessSession* session);
// A session of its own for the page's printer, then the read; FALSE
// without a session.
BOOL LoadDevHeaderFooterList(HWND window, const PageContext* context);

}  // namespace vx::dproc
