// A GDI path (PATHOBJ) as PCL XL: SetCursor at each figure's start, its
// lines and Béziers as relative points (absolute while the watermark is
// drawn), CloseSubPath for closed figures. A clip path is sent only when its
// points differ from the clip path last sent, and then replaces the clip.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

// The whole path; with `clip` set it becomes the clip (even-odd), and the
// printable-area clip is applied again after it. Painting callers write
// NewPath before it and PaintPath after it themselves. Returns 1.
BOOL WriteXLPath(PDEV* pdev, PATHOBJ* path, BOOL clip);

// A 28.4 fixed-point path point in device pixels. While the watermark is
// drawn, values beyond what 16 bits hold are clamped to ±32767 first.
POINTS DevicePathPoint(const PDEV* pdev, POINTFIX point);
