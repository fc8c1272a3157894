// STROBJ: the glyphs of one text call with their device positions.
#include "objects.h"

namespace plat::engine {
StrImpl* Impl(STROBJ* text) { return reinterpret_cast<StrImpl*>(text); }

DWORD CodePageOfCharSet(BYTE char_set) {
  switch (char_set) {
    case SYMBOL_CHARSET: return 0;
    case SHIFTJIS_CHARSET: return 932;
    case 129: return 949;   // Hangul
    case 134: return 936;   // GB2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Russian
    case 238: return 1250;  // East European
    default: return 1252;
  }
}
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

// The code page of the character set the font was asked for.
DWORD STROBJ_dwGetCodePage(STROBJ* text) { return text ? Impl(text)->codePage : 0; }
}
