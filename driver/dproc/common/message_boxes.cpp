// Texts of the message table and the message boxes built from them.
#include <cstring>
#include <memory>
#include <new>

#include <plat/text.h>
#include <plat/winuser.h>

#include <dproc/common_helpers.h>
#include <dproc/data_format.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Loads caption and format texts from the module's message table, fills in up to two values and
// shows the message box. Both box functions share the same preparation and differ only in the type
// of value they pass to FillDataFormat. This size bounds every text, including one joined from two
// entries.
constexpr DWORD kUnits = kMessageEntryUnits;

struct Buffers {
  WCHAR caption[kUnits];
  WCHAR format[kUnits];
  WCHAR text[kUnits];
};

// Caption, and the text entry with the second entry appended when there is one
// (entry numbers above 0).
void Prepare(Buffers* b, DWORD caption, DWORD text, DWORD second_text, bool append) {
  LoadMsgString(caption, b->caption, kUnits);
  LoadMsgString(text, b->format, kUnits);
  if (!append) return;
  size_t n = 0;
  while (b->format[n] != 0) ++n;
  // The second entry starts on the first one's terminator and gets only the units left; with room
  // for nothing but a terminator it is skipped.
  if (n + 1 < kUnits) LoadMsgString(second_text, b->format + n, DWORD(kUnits - n));
}

}  // namespace

void LoadMsgString(DWORD entry, LPWSTR buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return;
  if (capacity > kUnits) capacity = kUnits;
  // Cleared first, so the buffer is an empty string if the read writes nothing.
  std::memset(buffer, 0, capacity * sizeof(WCHAR));
  ReadMessageEntry(Module().messageTables[kMessageStr], entry, buffer, capacity);
  buffer[capacity - 1] = 0;
  for (DWORD i = 0; i + 1 < capacity && buffer[i] != 0; ++i) {
    // Two units are replaced by two, a space and a line feed, so the text keeps its length and
    // nothing moves.
    if (buffer[i] == u'\\' && buffer[i + 1] == u'n') buffer[i] = u' ', buffer[i + 1] = u'\n';
  }
}

int MsgBoxFmtInt(HWND window, DWORD caption, DWORD text, DWORD second_text, UINT style, LONG number1,
                 LONG number2) {
  std::unique_ptr<Buffers> b(new (std::nothrow) Buffers{});
  // Without memory no box appears and the caller sees the same answer as a cancel.
  if (b == nullptr) return IDCANCEL;
  Prepare(b.get(), caption, text, second_text, second_text > 0);
  // A format whose conversions do not fit two numbers, such as one with %s, is shown unfilled.
  FillDataFormat(b->text, kUnits, b->format, {number1, number2});
  return MessageBoxW(window, b->text, b->caption, style);
}

int MsgBoxFmtStr(HWND window, DWORD caption, DWORD text, DWORD second_text, UINT style, LPCWSTR text1,
                 LPCWSTR text2) {
  std::unique_ptr<Buffers> b(new (std::nothrow) Buffers{});
  if (b == nullptr) return IDCANCEL;
  Prepare(b.get(), caption, text, second_text, second_text > 0);
  FillDataFormat(b->text, kUnits, b->format, {text1, text2});
  return MessageBoxW(window, b->text, b->caption, style);
}

}  // namespace vx::dproc
