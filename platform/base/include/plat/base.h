// The base area of the platform: types, last error, text, memory, code pages
// and the platform's own settings.
#pragma once

#include <plat/codepage.h>
#include <plat/config.h>
#include <plat/error.h>
#include <plat/memory.h>
#include <plat/text.h>
#include <plat/types.h>
