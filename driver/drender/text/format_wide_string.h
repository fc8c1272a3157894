// Wide-string formatting for the renderer's texts (page store names,
// separator pages, form names).
#pragma once

#include <cstddef>

#include <plat/types.h>

// Formats into `buffer` of `capacity` characters, always terminated when the
// capacity is not 0; the number of characters written, -1 when the text was
// cut. %s takes a wide string, %hs a narrow one.
int FormatWideString(LPWSTR buffer, size_t capacity, LPCWSTR format, ...);
