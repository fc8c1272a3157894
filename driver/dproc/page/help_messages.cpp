// Warning boxes from the message table and help from the help file beside
// the module.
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

// The module's own path with its file name replaced by `file`.
bool HelpFilePath(LPCWSTR file, WCHAR (&path)[MAX_PATH]) {
  const DWORD length = GetModuleFileNameW(Module().hInstance, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  DWORD name = length;
  while (name > 0 && path[name - 1] != u'\\') --name;
  DWORD i = 0;
  for (; file[i] != 0 && name + i + 1 < MAX_PATH; ++i) path[name + i] = file[i];
  path[name + i] = 0;
  return file[i] == 0;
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

BOOL ShowDriverHelp(HWND window, UINT command, DWORD_PTR data) {
  WCHAR path[MAX_PATH];
  if (!IsNtVersion6OrLater()) {
    if (!HelpFilePath(u"VORMEX__.HLP", path)) return FALSE;
    return WinHelpW(window, path, command, data);
  }
  if (command == HELP_CONTEXT) command = HH_HELP_CONTEXT;
  if (command != HH_HELP_CONTEXT || !HelpFilePath(u"VORMEX__.CHM", path)) return FALSE;
  return HtmlHelpW(window, path, command, data) != nullptr;
}

}  // namespace vx::dproc
