// The forms in which value providers write a value: a word or a number of
// the system's own, a text from outside the data file, a UTF-16 text
// converted, an enciphered credential deciphered. Every form writes at most
// the request's n bytes.
#pragma once

#include <cstddef>
#include <span>

#include <plat/types.h>
#include <vx/credential_text.h>
#include <vx/oemdev_access.h>
#include <vx/pdev.h>

#include "pjl_header/pjl_value_provider.h"

using PjlRequest = PjlValueRequest;

inline const OEMDEV& PjlJob(const PjlRequest& r) { return r.pdev->DevMode.devmode.oem; }

// A word or number of the system (the data file's copy rule applies).
int PjlWord(const PjlRequest& r, LPCSTR word);
int PjlDecimal(const PjlRequest& r, LPCSTR format, long value);
// An 8-bit text field of `size` bytes from outside, not necessarily
// terminated; read within its field. `as_is` skips the UTF-8 conversion.
int PjlOutsideText(const PjlRequest& r, const char* field, size_t size, bool as_is = false);
// A UTF-16 text converted to UTF-8 or the ANSI code page, cut at n bytes;
// fails when it is empty, and in UTF-8 also when n is 0.
int PjlConverted(const PjlRequest& r, LPCWSTR text);

// Deciphers a copy of an enciphered field (its valid bytes) with `decrypt`
// (printer, data, length, capacity) and copies the text as an outside value;
// a field that does not decipher is an empty value. The copy is cleared
// before returning.
using PjlDecryptFunction = int (*)(HANDLE printer, BYTE* data, int length, int capacity);
int PjlDecrypted(const PjlRequest& r, std::span<const BYTE> secret, size_t field_size, PjlDecryptFunction decrypt,
                 bool as_is = false);
// A credential field of the settings, deciphered with the printer's key.
template <size_t N>
int PjlCredential(const PjlRequest& r, const BYTE (&field)[N], SHORT length) {
  return PjlDecrypted(r, OemDevSecret(field, length), N, vx::DecryptUserString);
}
// The same deciphering into `out` (at least field_size + 1 bytes), for
// providers that read a number from it; FALSE when it does not decipher.
BOOL PjlDecryptInto(const PjlRequest& r, std::span<const BYTE> secret, size_t field_size,
                    PjlDecryptFunction decrypt, BYTE* out);

// The provider groups; the expander searches them all.
std::span<const PjlValueProvider> PjlIdentityValueProviders();
std::span<const PjlValueProvider> PjlPaperValueProviders();
std::span<const PjlValueProvider> PjlFinishingValueProviders();
std::span<const PjlValueProvider> PjlStampValueProviders();
std::span<const PjlValueProvider> PjlAuthValueProviders();
std::span<const PjlValueProvider> PjlPerPageValueProviders();
