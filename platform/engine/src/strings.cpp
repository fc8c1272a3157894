// STROBJ: the glyphs of one text call with their device positions.
#include "objects.h"

namespace plat::engine {
StrImpl* Impl(STROBJ* text) { return reinterpret_cast<StrImpl*>(text); }
}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

void STROBJ_vEnumStart(STROBJ* text) {
  if (text) Impl(text)->enumerated = false;
}

// All glyphs come in one batch; FALSE then tells the caller there are no more.
BOOL STROBJ_bEnum(STROBJ* text, ULONG* count, GLYPHPOS** glyphs) {
  auto* s = Impl(text);
  if (s->enumerated) {
    *count = 0;
    *glyphs = nullptr;
    return FALSE;
  }
  s->enumerated = true;
  *count = static_cast<ULONG>(s->glyphs.size());
  *glyphs = s->glyphs.data();
  return FALSE;
}

DWORD STROBJ_dwGetCodePage(STROBJ*) { return 1200; }  // the strings are UTF-16
}
