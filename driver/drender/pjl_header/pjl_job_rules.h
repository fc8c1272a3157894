// Readings of the job's settings that several header items and PJL values
// share: the binding edge, simplex, stapling, hole punching and the
// driver-made booklet. Lines that describe one setting take it from one
// reading here, so a header never says two things about it.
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
// The staple mode of the centre staple, which centre stapling and folding
// (bCenterStapleFold) also asks for.
constexpr int kPjlCentreStaple = 8;
// The staple mode the job asks for: nStapleMode when bStaple is set, else the
// centre staple with bCenterStapleFold, else 0.
int PjlStapleMode(const OEMDEV& job);
// The staple word of a staple mode: 3 "LEFT1POINT", 4 "RIGHT1POINT", 5 to 7
// "ANY2POINT", 8 "CENTER", other "OFF".
LPCSTR PjlStapleWord(int mode);
// The number of holes the job asks for: with bPunch by nPunchNum 1 and 4 to
// 6 two, 2 and 7 to 9 three, 3 and 10 to 12 four; otherwise 0.
int PjlPunchHoles(const OEMDEV& job);
// The booklet is made by the driver (the model's "BookletPrint" "Driver").
bool PjlDriverBooklet();
