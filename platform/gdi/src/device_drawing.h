// Drawing on device DCs: the DC's pen, brush and clip in the device's terms,
// and the figures and fills that take the place of pixels there.
#pragma once

#include "dc.h"

namespace plat::gdi {

// The DC's clip region, cut to `rect` when one is given.
DeviceClip DeviceClipOf(const Dc& dc, const RECT* rect = nullptr);
// The selected pen with its width in device pixels; false for a null pen.
bool DevicePen(Dc& dc, print::Pen& pen);
// `brush` as the device paints it; false where it paints nothing.
bool DeviceBrush(Dc& dc, const Brush& brush, print::Brush& out);
// A polyline (or, closed, a polygon) through device points, stroked with the
// DC's pen and, when `fill`, filled with its brush by the DC's fill mode.
BOOL DeviceFigure(Dc& dc, const std::vector<POINT>& points, bool closed, bool fill);
// The device rectangle `r` painted by `rop`: PATCOPY with the brush,
// BLACKNESS and WHITENESS as filled figures, other raster operations (without
// a source) as blits.
BOOL DeviceFill(Dc& dc, const RECT& r, const Brush& brush, DWORD rop);

}  // namespace plat::gdi
