// Expanding one placeholder: its provider's value, cut to the placeholder's
// limit, outside values neutralized, marked values encrypted.
#include <cstring>

#include <vx/pdev.h>

#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_template_text.h"
#include "pjl_header/pjl_value_cipher.h"
#include "pjl_header/pjl_value_provider.h"

namespace {

// A kAny provider serves both sources. Any other must agree with the template's word: kApi needs
// an "API" placeholder, and the remaining kinds need one without it.
bool KindMatches(PjlSourceKind kind, bool api_source) {
  if (kind == PjlSourceKind::kAny) return true;
  return (kind == PjlSourceKind::kApi) == api_source;
}

}  // namespace

int ExpandPjlPlaceholder(PDEV* pdev, LPCSTR text, LPSTR destination, DWORD capacity, ULONGLONG* length,
                         int* cipher) {
  // Capacity 0 must stop here, because the limit below is computed from capacity - 1 and would
  // wrap.
  if (destination == nullptr || capacity == 0 || length == nullptr || cipher == nullptr) return 0;
  *length = 0;
  *cipher = kPjlCipherNone;
  const char* start = text == nullptr ? nullptr : std::strchr(text, '%');
  // Text without a placeholder is a success with length 0, and the destination is left untouched.
  if (start == nullptr || std::strncmp(start, "%s{", 3) != 0) return 1;
  PjlPlaceholder placeholder;
  if (!ParsePjlPlaceholder(start, &placeholder)) return 0;
  *cipher = placeholder.cipher;
  // The value always keeps room for its terminator.
  const DWORD n = placeholder.maxlen >= 0 && DWORD(placeholder.maxlen) < capacity ? DWORD(placeholder.maxlen)
                                                                                   : capacity - 1;
  // Clearing the whole buffer makes a provider that writes nothing yield an empty value.
  std::memset(destination, 0, capacity);
  int result = 1;
  const PjlValueProvider* provider = FindPjlValueProvider(placeholder.name);
  // An unknown name is not an error: result stays 1 and the value stays empty, which is enough to
  // drop an omit line.
  if (provider != nullptr) {
    if (!KindMatches(provider->kind, placeholder.api_source)) return 0;
    result = provider->source(PjlValueRequest{pdev, placeholder.name, placeholder.use_utf8, destination, n});
    if (result == 0) return 0;
  }
  // With capacity 512, maxlen 20 cuts the value at 20 bytes, while -1 or 600 gives n = 511, the
  // last byte of the buffer.
  destination[n] = 0;
  *length = strnlen(destination, capacity);
  if (placeholder.cipher != kPjlCipherNone) {
    // Length goes in by pointer because encryption may change it. A failure here fails the whole
    // line.
    if (!EncryptPjlPlaceholderValue(pdev, destination, capacity, n, placeholder.maxlen, length)) return 0;
  } else if (provider != nullptr && provider->origin == PjlValueOrigin::kOutside) {
    NeutralizePjlOutsideValue(destination, DWORD(*length));
  }
  // The provider's own non-zero result is passed on, and the line writer returns it when it drops
  // an omit line.
  return result;
}
