// The common forms of PJL values.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pjl/job_value_sources.h"
#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_value_forms.h"

namespace {

// Turns a word, a number, an 8-bit field, a UTF-16 text or an enciphered field into the text of a
// placeholder and writes it to the request's destination. The system's own words and numbers go
// through CopyPjlValue and outside text through CopyPjlOutsideValue, while PjlConverted converts
// straight into the destination. PjlDecrypted works on a stack copy that PjlDecryptInto fills and
// that is wiped before the return.
constexpr size_t kSecretCapacity = 512;

// The volatile access keeps the compiler from dropping writes to memory that nobody reads again.
void Clear(volatile BYTE* data, size_t size) {
  for (size_t i = 0; i < size; ++i) data[i] = 0;
}

}  // namespace

int PjlWord(const PjlRequest& r, LPCSTR word) { return CopyPjlValue(word, r.use_utf8, r.destination, r.n); }

int PjlDecimal(const PjlRequest& r, LPCSTR format, long value) {
  char text[24] = {};
  std::snprintf(text, sizeof text, format, value);
  return CopyPjlValue(text, r.use_utf8, r.destination, r.n);
}

int PjlOutsideText(const PjlRequest& r, const char* field, size_t size, bool as_is) {
  char text[kPjlValueCapacity] = {};
  // One byte is held back, so the zero-filled array stays terminated even when the field has no
  // NUL.
  std::memcpy(text, field, std::min(size, sizeof text - 1));
  return CopyPjlOutsideValue(text, as_is ? FALSE : r.use_utf8, r.destination, r.n);
}

int PjlConverted(const PjlRequest& r, LPCWSTR text) {
  if (text == nullptr || text[0] == 0 || (r.use_utf8 && r.n == 0)) return 0;
  if (r.use_utf8) return WideToUtf8Text(text, -1, r.destination, r.n) ? 1 : 0;
  WideToCodePageText(text, -1, r.destination, r.n, CP_ACP);
  return 1;
}

BOOL PjlDecryptInto(const PjlRequest& r, std::span<const BYTE> secret, size_t field_size,
                    PjlDecryptFunction decrypt, BYTE* out) {
  std::memset(out, 0, field_size + 1);
  if (secret.empty()) return FALSE;
  std::memcpy(out, secret.data(), secret.size());
  const int length = decrypt(r.pdev->hPrinter, out, int(secret.size()), int(field_size));
  // The wipe also removes whatever a failed decrypt left behind.
  if (length <= 0 || size_t(length) > field_size) {
    Clear(out, field_size + 1);
    return FALSE;
  }
  std::memset(out + length, 0, field_size + 1 - size_t(length));
  return TRUE;
}

int PjlDecrypted(const PjlRequest& r, std::span<const BYTE> secret, size_t field_size, PjlDecryptFunction decrypt,
                 bool as_is) {
  BYTE text[kSecretCapacity + 1];
  // Keeps field_size + 1 within the stack copy.
  field_size = std::min(field_size, kSecretCapacity);
  if (PjlDecryptInto(r, secret.first(std::min(secret.size(), field_size)), field_size, decrypt, text))
    CopyPjlOutsideValue(reinterpret_cast<const char*>(text), as_is ? FALSE : r.use_utf8, r.destination, r.n);
  Clear(text, sizeof text);
  return 1;
}
