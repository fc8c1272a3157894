// Points made relative for LineRelPath and BezierRelPath. Deltas are taken
// in 16 bits, as the printer adds them to its 16-bit cursor.
#include <vx/pclxl_vocabulary.h>

#include "path/path_operators.h"

namespace {

bool FitsSignedByte(SHORT v) { return v >= -128 && v <= 127; }

// Replaces `p` by its delta from `from` and tells whether it fits a byte.
bool MakeDelta(POINTS* p, POINTS from) {
  p->x = SHORT(p->x - from.x);
  p->y = SHORT(p->y - from.y);
  return FitsSignedByte(p->x) && FitsSignedByte(p->y);
}

}  // namespace

BYTE MakeRelLinePoints(POINTS* points, POINTS start, DWORD count) {
  bool bytes = true;
  POINTS from = start;
  for (DWORD i = 0; i < count; ++i) {
    const POINTS here = points[i];
    bytes = MakeDelta(&points[i], from) && bytes;
    from = here;
  }
  return bytes ? xlenum::eSByte : xlenum::eSInt16;
}

BYTE MakeRelBezierPoints(POINTS* points, POINTS start, DWORD count) {
  bool bytes = true;
  POINTS group_start = start;
  for (DWORD i = 0; i < count; i += 3) {
    const DWORD end = i + 3 < count ? i + 3 : count;
    const POINTS group_end = points[end - 1];
    for (DWORD k = i; k < end; ++k) bytes = MakeDelta(&points[k], group_start) && bytes;
    group_start = group_end;
  }
  return bytes ? xlenum::eSByte : xlenum::eSInt16;
}
