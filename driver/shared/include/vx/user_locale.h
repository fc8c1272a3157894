// Facts of the user's default locale that decide the default paper and the
// units of the settings: its country code and its measurement system.
#pragma once

#include <plat/types.h>

namespace vx {

// LOCALE_ICOUNTRY of the user default locale as a number; 0 when it cannot
// be read.
LONG GetUserCountryCode();
// TRUE when LOCALE_IMEASURE of the user default locale is 1 (US system).
BOOL IsUsMeasure();

}  // namespace vx
