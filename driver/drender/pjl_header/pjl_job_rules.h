// Readings of the job's settings that several header items and PJL values
// share: the binding edge, simplex, the staple word and the driver-made
// booklet.
#pragma once

#include <plat/types.h>
#include <vx/oemdev.h>

// nBinding, the automatic edge (14) replaced by the feed edge of the job's
// paper in the job's orientation.
BYTE PjlBindingCode(const OEMDEV& job);
// "LEFT", "RIGHT" or "TOP" of that code.
LPCSTR PjlBindingWord(const OEMDEV& job);
// Simplex: nDuplex 1, or a booklet (3) the driver does not make.
bool PjlIsSimplex(const OEMDEV& job);
// The staple word of a staple mode: 3 "LEFT1POINT", 4 "RIGHT1POINT", 5 to 7
// "ANY2POINT", other "OFF".
LPCSTR PjlStapleWord(int mode);
// The booklet is made by the driver (the model's "BookletPrint" "Driver").
bool PjlDriverBooklet();
