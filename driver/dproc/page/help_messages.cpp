// Warning boxes from the message table.
#include <plat/kernel.h>
#include <plat/shellapi.h>

#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// The text at a character position of the "MessageStr" table, to the end of
// its entry.
void ReadTableText(DWORD position, LPWSTR out) {
  WCHAR entry[kMessageEntryUnits + 1] = {};
  const DWORD index = position / kMessageEntryUnits, offset = position % kMessageEntryUnits;
  ReadMessageEntry(Module().messageTables[kMessageStr], index, entry, kMessageEntryUnits + 1);
  DWORD i = 0;
  for (; offset + i < kMessageEntryUnits && entry[offset + i] != 0; ++i) out[i] = entry[offset + i];
  out[i] = 0;
}

}  // namespace

BOOL ShowTableMessage(HWND window, DWORD caption_position, DWORD text_position, UINT) {
  WCHAR caption[kMessageEntryUnits + 1];
  WCHAR text[kMessageEntryUnits + 1];
  ReadTableText(caption_position, caption);
  ReadTableText(text_position, text);
  if (caption[0] == 0 || text[0] == 0) return FALSE;
  MessageBoxW(window, text, caption, MB_OK | MB_ICONWARNING);
  return TRUE;
}

}  // namespace vx::dproc
