// The glyphs of a text call in a downloaded font: the font's header the
// first time the job uses it, then each glyph the printer does not have yet.
#pragma once

#include <vector>

#include <plat/winddi.h>
#include <vx/pdev.h>

#include "text/text_font_choice.h"

struct DownloadedText {
  std::vector<WORD> codes;  // the code of each glyph in the downloaded font
  bool bitmap = false;      // sent as a bitmap font
  char name[64] = {};       // the font's download name
};

// Downloads what the printer lacks of the string's glyphs. Vertical faces
// and outline PostScript fonts go as bitmap fonts with the character
// attributes made neutral first, as does every face when the job asks for
// bitmap fonts or the face's file image cannot go as a TrueType font.
DownloadedText DownloadTextGlyphs(PDEV* pdev, FONTOBJ* font, STROBJ* text, XFORMOBJ* xform,
                                  const TextFontChoice& choice, const std::vector<GLYPHPOS>& glyphs, DWORD key,
                                  bool glyph_index);
