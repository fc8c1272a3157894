// The delta-row encoders.
#include "image/delta_row.h"

DWORD DeltaRowEncodeFirstRow(const BYTE* row, BYTE* out, DWORD length) {
  DWORD n = 0, at = 0;
  for (; at + 8 <= length; at += 8) {
    out[n++] = 0xE0;
    for (DWORD i = 0; i < 8; ++i) out[n++] = row[at + i];
  }
  const DWORD rest = length - at;
  if (rest > 0) {
    out[n++] = BYTE((rest - 1) * 32);
    for (DWORD i = 0; i < rest; ++i) out[n++] = row[at + i];
  }
  return n;
}

DWORD DeltaRowEncodeRow(const BYTE* row, const BYTE* seed, BYTE* out, DWORD length) {
  DWORD n = 0, at = 0, last_end = 0;
  while (at < length) {
    if (row[at] == seed[at]) {
      ++at;
      continue;
    }
    DWORD run = 0;
    while (at + run < length && run < 8 && row[at + run] != seed[at + run]) ++run;
    const DWORD offset = at - last_end;
    out[n++] = BYTE((run - 1) * 32 + (offset < 31 ? offset : 31));
    if (offset >= 31) {
      DWORD extra = offset - 31;
      for (; extra >= 255; extra -= 255) out[n++] = 0xFF;
      out[n++] = BYTE(extra);
    }
    for (DWORD i = 0; i < run; ++i) out[n++] = row[at + i];
    at += run;
    last_end = at;
  }
  return n;
}
