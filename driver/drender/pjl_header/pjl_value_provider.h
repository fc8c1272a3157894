// The value sources of PJL placeholders: a table of named providers that the
// placeholder expander consults. Each provider says which source keyword it
// needs ("API" or any other word) and whether its value comes from the data
// file or from outside it (the job, the settings, the registry, the user).
// Values from outside never bring line structure into a header: their double
// quotes and control bytes are replaced before they go into a line.
#pragma once

#include <span>

#include <plat/types.h>

struct PDEV;

enum class PjlSourceKind { kApi, kOther, kAny };
enum class PjlValueOrigin { kDataFile, kOutside };

// What a provider is given: the placeholder's name, charset and limit, and a
// zero-filled destination of at least n + 1 bytes.
struct PjlValueRequest {
  PDEV* pdev;
  LPCSTR name;
  BOOL use_utf8;
  LPSTR destination;
  DWORD n;
};

// Non-zero on success (the value may be empty), 0 when the line must fail.
using PjlValueSource = int (*)(const PjlValueRequest& request);

struct PjlValueProvider {
  LPCSTR name;
  PjlSourceKind kind;
  PjlValueOrigin origin;
  PjlValueSource source;
};

// The provider of a name (the groups of pjl_value_forms.h); null for a name
// that none has, which gives an empty value.
const PjlValueProvider* FindPjlValueProvider(LPCSTR name);

// Replaces a double quote by a single quote and every control byte (below
// 0x20 and 0x7F) by a space, over the first `length` bytes.
void NeutralizePjlOutsideValue(LPSTR value, DWORD length);

// The user name of the job may be fixed for tests; null restores the
// spooler's.
void SetPjlUserNameForTesting(LPCWSTR name);

// Copies an 8-bit text from outside the data file into a value of at most
// `n` bytes, through UTF-16 into UTF-8 when asked; no backslash rule. Always 1.
int CopyPjlOutsideValue(LPCSTR source, BOOL use_utf8, LPSTR destination, DWORD n);
