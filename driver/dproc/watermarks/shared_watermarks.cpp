// The shared watermark list in the printer's data: read whole or not at all,
// replaced only by a user who administers the printer.
#include <vector>

#include <plat/winspool.h>

#include <vx/colour_lists.h>

#include <dproc/watermark_stores.h>

#include "numbered_values.h"

namespace vx::dproc {
namespace {

// "WMInfoCnt" as 4 bytes; FALSE when it cannot be read.
bool ReadCount(HANDLE printer, DWORD* count) {
  DWORD type = 0, needed = 0;
  return GetPrinterDataW(printer, kWmkCountValue, &type, reinterpret_cast<LPBYTE>(count), sizeof *count,
                         &needed) == ERROR_SUCCESS;
}

// "WaterMark<number>" of exactly one record.
bool ReadRecord(HANDLE printer, DWORD number, WmkInfo* record) {
  DWORD type = 0, needed = 0;
  const std::u16string name = WaterMarkValueName(number);
  // The size is compared because a shorter value also reads successfully, such as the empty ones
  // EmptyOldRecords leaves behind.
  return GetPrinterDataW(printer, name.c_str(), &type, reinterpret_cast<LPBYTE>(record), sizeof *record,
                         &needed) == ERROR_SUCCESS &&
         needed == sizeof *record;
}

// Asks without a buffer: an empty value answers ERROR_SUCCESS and one with data ERROR_MORE_DATA,
// so both count as present.
bool Exists(HANDLE printer, const std::u16string& name) {
  DWORD type = 0, needed = 0;
  const DWORD status = GetPrinterDataW(printer, name.c_str(), &type, nullptr, 0, &needed);
  return status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
}

// The cast is needed because SetPrinterDataW takes a non-const pointer. Null data with size 0
// writes an empty value.
bool WriteValue(HANDLE printer, const std::u16string& name, DWORD type, const void* data, DWORD size) {
  return SetPrinterDataW(printer, name.c_str(), type, static_cast<LPBYTE>(const_cast<void*>(data)), size) ==
         ERROR_SUCCESS;
}

bool WriteCount(HANDLE printer, DWORD count) { return WriteValue(printer, kWmkCountValue, REG_DWORD, &count, 4); }

// Values 1 to `count` from `records`; FALSE at the first that fails.
bool WriteRecords(HANDLE printer, const WmkInfo* records, DWORD count) {
  for (DWORD i = 0; i < count; ++i)
    if (!WriteValue(printer, WaterMarkValueName(i + 1), REG_BINARY, &records[i], sizeof(WmkInfo))) return false;
  return true;
}

// The old list's values become empty values. A stored count beyond the
// values present ends at the first missing one.
void EmptyOldRecords(HANDLE printer) {
  DWORD old_count = 0;
  if (!ReadCount(printer, &old_count)) return;
  for (DWORD n = 1; n <= old_count; ++n) {
    const std::u16string name = WaterMarkValueName(n);
    // Values emptied by an earlier rewrite still exist and do not end the loop.
    if (!Exists(printer, name)) break;
    // The result is ignored, so a value that cannot be emptied does not stop the rest.
    WriteValue(printer, name, REG_BINARY, nullptr, 0);
  }
}

}  // namespace

// The table ends at the first empty title or at its full size, so a default placed after a gap is
// not counted.
LONG CountDefaultWaterMarks() {
  const ColourLists& lists = ModuleColourLists();
  LONG n = 0;
  while (n < LONG(kDefaultWatermarks) && lists.defaultWatermarks[n].szWmkTitle[0] != 0) ++n;
  return n;
}

// Returns 0 both for an empty list and for a failure. Only the empty list sets `*records`, so
// callers should set it to null beforehand.
LONG GetPrinterWaterMarks(HANDLE printer, WmkInfo** records) {
  DWORD count = 0;
  if (records == nullptr || !ReadCount(printer, &count)) return 0;
  std::vector<WmkInfo> read;
  for (DWORD n = 1; n <= count; ++n) {
    WmkInfo record{};
    // One unreadable record drops the whole list; nothing has been handed out yet.
    if (!ReadRecord(printer, n, &record)) return 0;
    read.push_back(record);
  }
  return HandOutRecords(read, records);
}

BOOL SetPrinterWaterMarks(LPCWSTR printer_name, const WmkInfo* records, LONG count) {
  if (printer_name == nullptr || count < 0 || (count > 0 && records == nullptr)) return FALSE;
  // Setting printer data needs administer access, so for other users the open already fails.
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(printer_name, &printer, &access)) return FALSE;
  // Must run before the count is written, because it finds the old values by the old count. Going
  // from 5 records to 3 empties 1 to 5 and refills 1 to 3, while 4 and 5 stay empty.
  EmptyOldRecords(printer);
  // Records are written only once the count is stored, and the first failure makes the result
  // FALSE.
  const BOOL ok = WriteCount(printer, DWORD(count)) && WriteRecords(printer, records, DWORD(count));
  ClosePrinter(printer);
  return ok;
}

void RegisterDefaultWaterMarks(HANDLE printer) {
  const DWORD built_in = DWORD(CountDefaultWaterMarks());
  DWORD stored = 0;
  // A list at least as long as the defaults is left alone. With 4 defaults, a stored count of 6
  // changes nothing, while 2 or no count rewrites values 1 to 4.
  if (ReadCount(printer, &stored) && stored >= built_in) return;
  WriteCount(printer, built_in);
  const WmkInfo* records = ModuleColourLists().defaultWatermarks;
  for (DWORD i = 0; i < built_in; ++i)
    WriteValue(printer, WaterMarkValueName(i + 1), REG_BINARY, &records[i], sizeof(WmkInfo));
}

// The result reports opening and closing the printer; write failures inside
// RegisterDefaultWaterMarks do not show in it.
BOOL RegisterDefaultWaterMarksByName(LPCWSTR printer_name) {
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  if (printer_name == nullptr || !OpenPrinterW(printer_name, &printer, &access)) return FALSE;
  RegisterDefaultWaterMarks(printer);
  return ClosePrinter(printer);
}

// Differs from the wide form only in how the printer is opened; the values are still written under
// wide names.
BOOL RegisterDefaultWaterMarksByName(LPCSTR printer_name) {
  PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  if (printer_name == nullptr || !OpenPrinterA(printer_name, &printer, &access)) return FALSE;
  RegisterDefaultWaterMarks(printer);
  return ClosePrinter(printer);
}

}  // namespace vx::dproc
