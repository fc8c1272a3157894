// Reading the printer's custom papers within their fields.
#include <vx/custom_paper.h>

// A stored count above kCustomPaperMax is cut to it, keeping loops within the table.
int CustomPaperCount(const CustomPaperData* data) {
  if (!data) return 0;
  return data->wCount > kCustomPaperMax ? kCustomPaperMax : data->wCount;
}

void CustomPaperName(const CustomPaperEntry& entry, WCHAR (&out)[kCustomPaperNameUnits + 1]) {
  int n = 0;
  // A full field has no NUL; the output's extra unit holds it.
  while (n < kCustomPaperNameUnits && entry.szName[n] != 0) {
    out[n] = entry.szName[n];
    ++n;
  }
  out[n] = 0;
}
