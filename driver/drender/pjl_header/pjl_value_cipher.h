// The cipher step of a placeholder marked "DES" or "AES".
#pragma once

#include <plat/types.h>

struct PDEV;

// Whether the loaded model names an encryption method.
BOOL PjlEncryptionAvailable();

// Encrypts the value (a NUL-terminated text in `capacity` bytes, at most `n`
// used) and replaces it by its uppercase hexadecimal form. FALSE without a
// method, when encryption gives nothing, or when the hexadecimal text would
// not fit the buffer with its NUL or the placeholder's non-negative maxlen.
// An empty value stays empty.
BOOL EncryptPjlPlaceholderValue(PDEV* pdev, LPSTR value, DWORD capacity, DWORD n, LONG maxlen, ULONGLONG* length);
