// What every page starts from. BeginPage gives the printer's graphics state
// its defaults (no font, the default colour space, brush and pen sources,
// line attributes, ROP, transfer modes, clip, CTM, cursor, page patterns),
// so whatever the renderer cached of it before is no longer known. The
// fonts and user streams the job has downloaded stay, as they do in the
// printer.
#pragma once

#include <vx/pdev.h>

// Every cached value of the printer's graphics state becomes unknown (the
// font selection too), so that the first use on the page writes it again;
// the downloaded fonts are kept.
void ResetGraphicsStateCache(PDEV* pdev);
