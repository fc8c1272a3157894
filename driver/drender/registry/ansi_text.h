// Conversions between UTF-16 and 8-bit code-page text into fixed buffers:
// the destination is cleared first and always ends with a NUL.
#pragma once

#include <plat/codepage.h>

// Converts `wide_length` characters (-1: up to the NUL) into at most `size`
// bytes in `code_page` (-1: the ANSI code page). Returns the length of the
// resulting text in bytes.
int WideToAnsi(LPCWSTR wide, int wide_length, LPSTR destination, int size, int code_page);

// Converts `length` bytes (-1: up to the NUL) of ANSI code-page text into at
// most size / 2 characters. Returns the length in characters.
int AnsiToWide(LPCSTR text, int length, LPWSTR destination, int size);
