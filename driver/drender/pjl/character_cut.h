// Where an 8-bit text may be cut to a byte limit without splitting a
// character of its code set: UTF-8, a double-byte code page (932) or a
// single-byte one.
#pragma once

#include <plat/types.h>

// The longest prefix of `text` (`length` bytes) that fits in `limit` bytes and
// ends on a character boundary of `code_page` (CP_ACP resolved as the
// process's ANSI code page). A valid text cut there stays valid.
DWORD CharacterCutLength(LPCSTR text, DWORD length, DWORD limit, UINT code_page);
