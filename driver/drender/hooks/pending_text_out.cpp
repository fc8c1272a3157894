// The pending text output engine: draws nothing, succeeds.
#include "hooks/pending_text_out.h"

BOOL XLTextOut(PDEV*, SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX) {
  return TRUE;
}
