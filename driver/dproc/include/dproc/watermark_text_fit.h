// The size at which the screen can measure a watermark's text: its face,
// style and angle scaled to a printer resolution, lowered a point at a time
// while the measuring fails. The Quality pages and the stamp page use it.
#pragma once

#include <plat/wingdi.h>
#include <vx/wmkinfo.h>

namespace vx::dproc {

// From `wmk`'s size down, the first size at which `text` (`length` units)
// measures in `face` at `dpi`, not below `smallest`, into `*size`; FALSE
// when no measuring font could be made.
BOOL WatermarkFitSize(HDC dc, const LOGFONTW& face, const WmkInfo& wmk, LPCWSTR text, int length, LONG dpi,
                      WORD smallest, WORD* size);

}  // namespace vx::dproc
