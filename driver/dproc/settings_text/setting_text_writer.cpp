// The document as text: each named section's header, every stored line as
// it came, CR LF after each, and one empty line between sections when the
// last line written before the next header is a key line. The size is
// counted first and the block allocated once.
#include <cstring>

#include <plat/error.h>
#include <plat/memory.h>

#include <dproc/setting_file.h>

namespace vx::dproc {
namespace {

// The largest text handed out: its byte count must fit the 32-bit size and
// the code-page conversions' int lengths.
constexpr SIZE_T kMaxTextUnits = 0x3FFFFFFF;

// Calls `put` with each piece of the text in order.
template <class Put>
void Walk(const SettingFile* document, Put put) {
  const SettingLine* last = nullptr;
  for (const SettingSection* s = document->pFirst; s != nullptr; s = s->pNext) {
    if (s->cchName != 0) {
      put(u"[", 1);
      put(s->pszName, s->cchName);
      put(u"]\r\n", 3);
    }
    for (const SettingLine* l = s->pFirstLine; l != nullptr; l = l->pNext) {
      put(l->pszText, l->cchText);
      put(u"\r\n", 2);
      last = l;
    }
    if (s->pNext != nullptr && last != nullptr && last->nKind == kSettingKey) put(u"\r\n", 2);
  }
}

}  // namespace

LPWSTR SettingFile_ToText(const SettingFile* document, DWORD* bytes) {
  if (document == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  SIZE_T units = 0;
  Walk(document, [&](LPCWSTR, SIZE_T length) { units += length; });
  if (units > kMaxTextUnits) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // An empty document still gets a block to hand out.
  auto* text = static_cast<LPWSTR>(GlobalAlloc(GMEM_FIXED, units == 0 ? sizeof(WCHAR) : units * sizeof(WCHAR)));
  if (text == nullptr) return nullptr;
  SIZE_T at = 0;
  Walk(document, [&](LPCWSTR piece, SIZE_T length) {
    std::memcpy(text + at, piece, length * sizeof(WCHAR));
    at += length;
  });
  if (bytes != nullptr) *bytes = static_cast<DWORD>(units * sizeof(WCHAR));
  return text;
}

}  // namespace vx::dproc
