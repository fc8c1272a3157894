// Which printer font a text call prints in: a device font the engine chose,
// a device font standing in for a TrueType face (the job's substitution
// table), or the face itself downloaded into the printer.
#pragma once

#include <string>

#include <plat/winddi.h>
#include <vx/pdev.h>

#include "text/device_font_table.h"

enum class TextFontKind { kNone, kDevice, kDownload };

struct TextFontChoice {
  TextFontKind kind = TextFontKind::kNone;
  DeviceFontEntry* device = nullptr;  // the device font's entry
  ULONG deviceIndex = 0;              // its index in the table (0-based)
  IFIMETRICS* ifi = nullptr;          // the metrics the attributes come from
  LONG unitsPerEm = 0;                // the em of the font object's transform
  WORD symbolSet = 0;
  BYTE simStyle = 0;                  // 4 bold italic, 2 italic, 1 bold, 0 none
  BYTE faceStyle = 0;                 // the same from the face's own style
  bool vertical = false;              // family name "@..."
  bool outlinePostScript = false;
  char ansiName[64] = {};             // the face's family name in its code page
};

// The font of the call; kind kNone when the font object is none the
// printer can print (no metrics, or neither device, TrueType nor outline
// PostScript).
TextFontChoice ChooseTextFont(PDEV* pdev, FONTOBJ* font, STROBJ* text, bool glyph_index);

// The byte sum of an ANSI face name, a leading "@" not counted.
LONG FaceNameChecksum(const char* ansi_name);
