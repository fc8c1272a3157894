// The surface hooks of the hook table: the drawing surface's creation and
// deletion, and the band hooks, which do a page's work band by band for a
// host that drives them (the surface is one band and not marked for banding,
// so the platform's host never calls them).
#pragma once

#include <plat/winddi.h>

HSURF DrvEnableSurface(DHPDEV pdev);
void DrvDisableSurface(DHPDEV pdev);
// Band 0's origin to `origin`.
BOOL DrvStartBanding(SURFOBJ* surface, POINTL* origin);
// Starts the page on band 0; after the last band ends the page and gives
// (-1, -1). FALSE with the kept reason once the job's output has failed.
BOOL DrvNextBand(SURFOBJ* surface, POINTL* origin);
