// Font objects of a renderer's device fonts.
#pragma once

#include <memory>

#include <plat/gdi_device.h>

#include "fonts.h"

namespace plat::engine {

// A FO_TYPE_DEVICE font object of face number `face` with a copy of the
// renderer's `ifi`, `pixels` per em turned by `angle` degrees; null for
// metrics without an em.
std::unique_ptr<FontImpl> MakeDeviceFont(const IFIMETRICS* ifi, ULONG face, double pixels, double angle, SIZE dpi);

struct PrinterDc;
// The device font of face number `font.deviceFace` as the DC's renderer
// reports it (DrvQueryFont); null with ERROR_INVALID_PARAMETER when it has none.
std::unique_ptr<FontImpl> RealiseDeviceFont(PrinterDc& dc, const print::Font& font);
// The glyph handle of a character in the device font's glyph set (the
// character itself when the set has none for it) and its advance in device
// pixels from the renderer's glyph metrics.
HGLYPH DeviceGlyph(PrinterDc& dc, FontImpl& font, char16_t ch, double* advance);

}  // namespace plat::engine
