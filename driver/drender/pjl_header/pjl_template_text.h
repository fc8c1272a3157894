// Inner steps of the template line writer, shared by its sources.
#pragma once

#include <plat/types.h>

// One placeholder's fields, read from its "%s{" on.
struct PjlPlaceholder {
  bool api_source = false;
  CHAR name[32] = {};
  LONG maxlen = 0;
  bool use_utf8 = false;
  int cipher = 0;
};

// Parses the placeholder at `text` (which begins "%s{"); false on a
// syntax error.
bool ParsePjlPlaceholder(LPCSTR text, PjlPlaceholder* out);
