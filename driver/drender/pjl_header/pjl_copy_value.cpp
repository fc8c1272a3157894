// The common last step of value sources, and the neutralizing of values that
// come from outside the data file.
#include <cstring>
#include <memory>
#include <new>

#include "pjl/character_cut.h"
#include "pjl/job_value_sources.h"
#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_value_provider.h"
#include "registry/ansi_text.h"

namespace {

constexpr int kWideCapacity = 512;  // characters, 511 used

DWORD CopyText(LPCSTR source, BOOL use_utf8, LPSTR destination, DWORD n) {
  if (!use_utf8) {
    // Looking one byte past n shows the cut whether the source is longer than the destination.
    const DWORD length = CharacterCutLength(source, DWORD(strnlen(source, n + 1)), n, CP_ACP);
    std::memcpy(destination, source, length);
    return length;
  }
  std::unique_ptr<WCHAR[]> wide(new (std::nothrow) WCHAR[kWideCapacity]());
  if (wide == nullptr) return 0;
  AnsiToWide(source, -1, wide.get(), kWideCapacity * sizeof(WCHAR));
  wide[kWideCapacity - 1] = 0;
  WideToUtf8Text(wide.get(), -1, destination, n);
  // WideToUtf8Text zeroes the destination first, so an empty or failed conversion counts as length
  // 0 here.
  return DWORD(strnlen(destination, n));
}

}  // namespace

int CopyPjlValue(LPCSTR source, BOOL use_utf8, LPSTR destination, DWORD n) {
  if (destination == nullptr || source == nullptr) return 1;
  const DWORD length = CopyText(source, use_utf8, destination, n);
  if (length < n) destination[length] = 0;
  // Two backslashes become CR LF in place, so the length stays the same. The inner ++i steps over
  // the pair: three backslashes give CR LF and one backslash. Writing i + 1 < length avoids an
  // unsigned underflow at length 0.
  for (DWORD i = 0; i + 1 < length; ++i) {
    if (destination[i] == '\\' && destination[i + 1] == '\\') {
      destination[i] = '\r';
      destination[++i] = '\n';
    }
  }
  return 1;
}

// Unlike CopyPjlValue, this keeps double backslashes as text, so an outside value gains no line
// break from them.
int CopyPjlOutsideValue(LPCSTR source, BOOL use_utf8, LPSTR destination, DWORD n) {
  if (destination == nullptr || source == nullptr) return 1;
  const DWORD length = CopyText(source, use_utf8, destination, n);
  if (length < n) destination[length] = 0;
  return 1;
}

void NeutralizePjlOutsideValue(LPSTR value, DWORD length) {
  for (DWORD i = 0; i < length && value != nullptr; ++i) {
    // Without the unsigned cast, bytes from 0x80 up could compare as negative and UTF-8 characters
    // would be blanked.
    const auto c = static_cast<unsigned char>(value[i]);
    if (c == '"') value[i] = '\'';
    else if (c < 0x20 || c == 0x7F) value[i] = ' ';
  }
}
