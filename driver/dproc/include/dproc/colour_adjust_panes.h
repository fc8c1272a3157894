// What the balance and profile panes of the Color Adjust dialog offer beyond
// the panes' shared part (dproc/colour_adjust.h): the colour swatch of a
// balance row and the profile choices of the profile pane.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

namespace vx::dproc {

// The picture `bitmap_id` of the image module, unscaled, centred across the
// top of the item; nothing when the picture is missing.
void ColorAdjust_DrawSwatch(const DRAWITEMSTRUCT* item, WORD bitmap_id);

// The profile choice of a kind of object (nMatchType: 1 photo, 2 figure, any
// other value text): the index stored with its profile reference. An index
// below the limit (256 for RGB source, 128 for destination and simulation)
// clears the reference and names it after the first fixed row of that value;
// an index at or above it copies entry index - limit of the sheet's shared
// list whole, and leaves the reference cleared when the list holds no such
// entry.
void ColorAdjust_SetRgbSource(const PageContext* page, LONG kind, LONG index);
void ColorAdjust_SetDestination(const PageContext* page, LONG kind, LONG index);
void ColorAdjust_SetSimulation(const PageContext* page, LONG index);

// The profile pane's Default: with a per-object setting and a row of the
// Color Adjust dialog's object list selected (0 text, 1 photo, any other
// figure), that kind takes the defaults' RGB source and destination, and the
// job the default simulation profile, paper colour matching and CMYK gray,
// each only where it differs; a printer-resident default the shared list
// does not hold is not copied. TRUE when something changed.
BOOL ColorAdjust_CopyDefaultProfiles(const PageContext* page);

}  // namespace vx::dproc
