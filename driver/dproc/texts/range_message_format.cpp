// The format of a range refusal, joined from two "MessageStr" entries.
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Appends entry `entry` to the text in `out`, each backslash and the
// character after it written as a line feed and a blank.
DWORD AppendEntry(DWORD entry, LPWSTR out, DWORD n, DWORD capacity) {
  WCHAR raw[kMessageEntryUnits] = {};
  ReadMessageEntry(Module().messageTables[kMessageStr], entry, raw, kMessageEntryUnits);
  raw[kMessageEntryUnits - 1] = 0;
  for (DWORD i = 0; raw[i] != 0 && n + 1 < capacity; ++i) {
    const bool pair = raw[i] == u'\\' && raw[i + 1] != 0;
    out[n++] = pair ? u'\n' : raw[i];
    if (pair && n + 1 < capacity) out[n++] = u' ', ++i;
  }
  return n;
}

}  // namespace

void RangeMessageFormat(DWORD entry, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  DWORD n = AppendEntry(2, out, 0, capacity);
  for (int i = 0; i < 2 && n + 1 < capacity; ++i) out[n++] = u'\n';
  n = AppendEntry(entry, out, n, capacity);
  out[n] = 0;
}

}  // namespace vx::dproc
