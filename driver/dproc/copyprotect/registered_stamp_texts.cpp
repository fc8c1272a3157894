// The stamp texts registered on the device: the kind-6 block read through a
// device-access session names the registered rows of the stamp-text list.
// The block comes from the device: at most 8 entries are read, each within
// the block; a number outside 1 to 8 names no row; a text is read within its
// entry, terminated or not, as UTF-8 with invalid sequences replaced, and
// cut to 31 characters.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <plat/codepage.h>
#include <plat/device_access.h>
#include <plat/memory.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/sheet_state.h>

#include <dproc/copy_protect.h>
#include <dproc/device_access.h>
#include <dproc/page_helpers.h>
#include <dproc/page_step_trace.h>

#include <dproc/session_record.h>

namespace vx::dproc {
namespace {

constexpr size_t kEntrySize = 48, kNumber = 4, kHasText = 8, kText = 9;
const DLAPIFileInfoRequest kStampTextRequest{0, 1, kRegisteredTextEntries, 0};

// The `number`-th row (from 1) with the registered flag, or null.
CopyProtectEntry* RegisteredRow(CopyProtectEntry* rows, LONG number) {
  if (number < 1 || number > kRegisteredTextEntries) return nullptr;
  for (CopyProtectEntry* row = rows; row->entry.head.szKeyword[0] != 0; ++row)
    if (row->bRegistered != 0 && --number == 0) return row;
  return nullptr;
}

// The entry's text from `bytes` bytes, up to its first zero, as at most 31
// characters (never ending in half a surrogate pair).
void TakeText(const BYTE* text, size_t bytes, WCHAR (&name)[48]) {
  std::fill(std::begin(name), std::end(name), u'\0');
  const int length = int(std::find(text, text + bytes, BYTE(0)) - text);
  if (length == 0) return;
  WCHAR wide[kEntrySize] = {};
  const int units = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<LPCSTR>(text), length, wide, int(std::size(wide)));
  int keep = std::min(units, kRegisteredTextChars);
  if (keep > 0 && keep < units && wide[keep - 1] >= 0xD800 && wide[keep - 1] <= 0xDBFF) --keep;
  std::copy_n(wide, std::max(keep, 0), name);
}

}  // namespace

void LoadRegisteredStampTexts(const BYTE* block) {
  CopyProtectEntry* rows = CopyProtectStampTexts();
  const CopyProtectEntry* kept = CopyProtectStampTextsKept();
  for (int i = 0; i < kStampTextRows; ++i) {
    std::memcpy(&rows[i].entry.szDisplay, &kept[i].entry.szDisplay, sizeof rows[i].entry.szDisplay);
    rows[i].bDevice = kept[i].bDevice;
  }
  if (block == nullptr) return;
  SHORT count = 0;
  std::memcpy(&count, block, sizeof count);
  for (int i = 0; i < count && i < kRegisteredTextEntries; ++i) {
    const size_t at = size_t(i) * kEntrySize;
    if (at + kText > kRegisteredTextBlockSize || block[at + kHasText] == 0) continue;
    LONG number = 0;
    std::memcpy(&number, block + at + kNumber, sizeof number);
    CopyProtectEntry* row = RegisteredRow(rows, number);
    if (row == nullptr) continue;
    const size_t end = std::min(at + kEntrySize, kRegisteredTextBlockSize);
    WCHAR name[48];
    TakeText(block + at + kText, end - (at + kText), name);
    std::memcpy(&row->entry.szDisplay, name, sizeof name);
    row->bDevice = 1;
  }
}

void ReadRegisteredStampTexts(DeviceAccessSession* session) {
  if (session == nullptr) return;
  auto* block = static_cast<BYTE*>(LocalAlloc(LPTR, kRegisteredTextBlockSize));
  if (block == nullptr) return;
  const DeviceAccessEntries& dlapi = DeviceAccessTable();
  const int result = dlapi.GetFileInfo == nullptr
                         ? kDlapiFailure
                         : dlapi.GetFileInfo(session->hAccess, kDlapiFileInfoCopyProtect, &kStampTextRequest, block);
  RecordResult(session, result);
  // A failed call leaves the block zero: only the names come back.
  LoadRegisteredStampTexts(block);
  LocalFree(block);
}

void QueryRegisteredStampTexts(HWND dialog, const PageContext* context) {
  TracePageStep("QueryRegisteredStampTexts");
  const PageWork* work = GetPageWork(context);
  if (work == nullptr) return;
  InitDeviceAddress(dialog, context);
  CHAR host[kDeviceAddressCapacity + 1] = {};
  std::memcpy(host, work->szDeviceAddress, kDeviceAddressCapacity);
  const BOOL middle_server =
      IsInterServerAuthEnabled(ModuleDeviceModel(), GetPageDevOption(context), ModuleDeviceOptionList());
  DeviceAccessSession* session =
      StartupAndConnect(dialog, GetPageHPrinter(context), GetPageSettings(context), host, middle_server);
  if (session == nullptr) return;
  ReadRegisteredStampTexts(session);
  Cleanup(session);
}

}  // namespace vx::dproc
