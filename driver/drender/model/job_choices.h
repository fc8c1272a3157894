// The choices of a job that both its PJL header and its pages act on,
// decided here once so that what the header tells the device is what the
// pages do. A value the header's tables do not name is the model's default:
// grey, and one page per sheet.
#pragma once

#include <vx/oemdev.h>

// The last N-up mode (16 pages per sheet).
inline constexpr LONG kLastNupMode = 5;

// True unless nColorMode is full colour (0) or two colours (2).
bool IsGreyJob(const OEMDEV& job);

// The N-up mode: nNup while bNup is set and nNup is 1 to kLastNupMode (2,
// 4, 6, 9 or 16 pages per sheet); else 0, one page per sheet: no N-up, a
// poster (7 to 9, which the driver tiles) or a value no table names.
LONG JobNupMode(const OEMDEV& job);
