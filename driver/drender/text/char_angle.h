// The angle of a font's baseline from its transform, in whole degrees
// anticlockwise, as the printer's SetCharAngle takes it.
#pragma once

#include <plat/winddi.h>

// The transform's matrix in notional units of an em of `units_per_em`,
// scaled by 256 and shifted back (m11, m12, m21, m22).
struct CharMatrix {
  LONG m11, m12, m21, m22;
};
CharMatrix ReadCharMatrix(XFORMOBJ* xform, LONG units_per_em);

// The angle of the string: the four axis directions read from the matrix,
// any other from ComputeCharAngle.
USHORT OrientationOf(FONTOBJ* font, XFORMOBJ* xform, const CharMatrix& m, LONG units_per_em);

// The direction of the notional vector (0, -units_per_em) in device space,
// by a continued fraction of the arc tangent in 32-bit arithmetic that wraps
// around as the printer's own driver does.
USHORT ComputeCharAngle(FONTOBJ* font, XFORMOBJ* xform, LONG units_per_em);
