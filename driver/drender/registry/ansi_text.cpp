// WideToAnsi and AnsiToWide. A text longer than the destination is cut: the
// conversion fills what fits, and the last unit is forced to NUL.
#include <cstring>
#include <string>

#include "registry/ansi_text.h"

namespace {

// Texts that do not fit are converted in full into scratch space first and
// cut afterwards, since the converters refuse a too-small destination.
template <typename Unit, typename Convert>
int ConvertCut(Unit* destination, int capacity, int needed, Convert convert) {
  std::basic_string<Unit> scratch(static_cast<size_t>(needed), Unit(0));
  int produced = needed > 0 ? convert(scratch.data(), needed) : 0;
  const int keep = produced < capacity ? produced : capacity;
  std::memcpy(destination, scratch.data(), static_cast<size_t>(keep) * sizeof(Unit));
  destination[capacity - 1] = 0;
  int length = 0;
  while (length < capacity && destination[length]) ++length;
  return length;
}

// Drops a lead byte of a double-byte character whose trail byte was cut.
int DropCutLeadByte(LPSTR text, int length, UINT page) {
  int i = 0;
  while (i < length) {
    if (!IsDBCSLeadByteEx(page, static_cast<BYTE>(text[i]))) {
      ++i;
    } else if (i + 1 < length) {
      i += 2;
    } else {
      text[i] = 0;
      return i;
    }
  }
  return length;
}

}  // namespace

int WideToAnsi(LPCWSTR wide, int wide_length, LPSTR destination, int size, int code_page) {
  if (!destination || size <= 0) return 0;
  std::memset(destination, 0, static_cast<size_t>(size));
  if (!wide) return 0;
  const UINT page = code_page == -1 ? CP_ACP : static_cast<UINT>(code_page);
  const int needed = WideCharToMultiByte(page, 0, wide, wide_length, nullptr, 0, nullptr, nullptr);
  const int length = ConvertCut(destination, size, needed, [&](char* out, int room) {
    return WideCharToMultiByte(page, 0, wide, wide_length, out, room, nullptr, nullptr);
  });
  return DropCutLeadByte(destination, length, page == CP_ACP ? GetACP() : page);
}

int AnsiToWide(LPCSTR text, int length, LPWSTR destination, int size) {
  const int capacity = size / static_cast<int>(sizeof(WCHAR));
  if (!destination || capacity <= 0) return 0;
  std::memset(destination, 0, static_cast<size_t>(capacity) * sizeof(WCHAR));
  if (!text) return 0;
  const int needed = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
  return ConvertCut(destination, capacity, needed, [&](WCHAR* out, int room) {
    return MultiByteToWideChar(CP_ACP, 0, text, length, out, room);
  });
}
