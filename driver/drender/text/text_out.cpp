// XLTextOut, the text engine behind DrvTextOut: one text call of the
// graphics engine as PCL XL in a device font, a device font standing in for
// a TrueType face, or a font downloaded into the printer: the rectangles of
// the call, the text's paint, the printer font and its attributes, SetFont
// when the font changed, the start position and Text with its spacing.
#include <cstring>
#include <string>
#include <vector>

#include <vx/pclxl_vocabulary.h>
#include <vx/text_field.h>

#include "brush/brush_select.h"
#include "clip/clip_object.h"
#include "hooks/drawing_hooks.h"
#include "model/renderer_model.h"
#include "path/path_operators.h"
#include "state/state_operators.h"
#include "support/mix_rop3.h"
#include "text/char_angle.h"
#include "text/device_font_metrics.h"
#include "text/glyph_spacing.h"
#include "text/text_download.h"
#include "text/text_encoding.h"
#include "text/text_font_choice.h"
#include "textops/text_operators.h"
#include "xl/xl_encoder.h"

namespace {

// Prints one text call as a sequence of printer operators. XLTextOut sets the clip, fills the
// call's rectangles, chooses a font, downloads what is lacking, and then writes attributes, font,
// cursor and text in that order. The choice made by ChooseTextFont steers the later steps: device
// fonts print encoded characters, downloaded fonts print the codes the download returned. XLState
// remembers the last font key and name between calls, so SetFont is written only on a change.
constexpr BYTE kTextRop = 0xFC;
constexpr BYTE kWatermarkRop = 0xA8;
constexpr float kBoldValue = 0.015f;
constexpr float kShear = 0.31623f;

// The watermark drawn behind the page's content paints with its own ROP.
bool WatermarkBehind(PDEV* pdev) {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nWatermarkDrawType == 2 && pdev->bWatermarkDrawing &&
         pdev->DevMode.devmode.oem.WmkInfo.bBkGrnd;
}

// Sets up brush, ROP, an empty pen and the fill mode together; a watermark behind the page
// overrides the ROP the caller asks for, for rectangles as well as text.
void SelectPaint(PDEV* pdev, BRUSHOBJ* brush, BYTE rop) {
  IsSimpleBrush(pdev, brush);  // realises the brush
  SelectXLBrush(pdev, brush, 0);
  UpdateXLRop(pdev, WatermarkBehind(pdev) ? kWatermarkRop : rop);
  SelectXLPen(pdev, nullptr, nullptr, nullptr, 0);
  WriteXLSetFillMode(pdev, 1);
}

// Takes one mix from the low byte and returns bits 16 to 23 of the ROP3 code, where the
// operation's index sits.
BYTE MixRop(DWORD mix_byte) { return BYTE(MixToRop3(mix_byte & 0xFF) >> 16); }

void FillRectangle(PDEV* pdev, BRUSHOBJ* brush, BYTE rop, const RECTL& r) {
  SelectPaint(pdev, brush, rop);
  WriteXLRectangle(pdev, SHORT(r.left), SHORT(r.top), SHORT(r.right), SHORT(r.bottom));
}

// Bold and italic of the font: by the device font's marks at its place in
// its family, or by the simulation the engine asks of a downloaded face.
void WriteStyle(PDEV* pdev, bool bold, bool italic, USHORT angle) {
  if (bold) {
    // Turned text gets its angle set to 0 before bold or shear is written. The real angle is
    // therefore lost here, and WriteAttributes has to write it again afterwards.
    if (angle != 0) WriteXLSetCharAngle(pdev, 0);
    WriteXLSetCharBoldValue(pdev, kBoldValue);
  } else {
    WriteXLSetCharBoldValue(pdev, 0);
  }
  if (italic) {
    if (angle != 0) WriteXLSetCharAngle(pdev, 0);
    WriteXLSetCharShear(pdev, kShear, 0);
  } else {
    WriteXLSetCharShear(pdev, 0, 0);
  }
}

void WriteAttributes(PDEV* pdev, const TextFontChoice& choice, const CharMatrix& m, USHORT angle, bool bitmap) {
  // A bitmap font takes angle 0 and nothing else from here: simulated style, scale and the
  // string's angle are not applied to it.
  if (bitmap) {
    WriteXLSetCharAngle(pdev, 0);
    return;
  }
  if (choice.kind == TextFontKind::kDevice) {
    // Each family takes four consecutive entries: regular, bold, italic, bold italic. Index 6
    // gives 6 % 4 = 2, the italic one. The simulated style is still written only if the entry
    // carries the matching mark.
    const ULONG position = choice.deviceIndex % 4;
    WriteStyle(pdev, (position == 1 || position == 3) && choice.device->bBoldMark,
               (position == 2 || position == 3) && choice.device->bItalicMark, angle);
  } else {
    WriteStyle(pdev, choice.simStyle == 4 || choice.simStyle == 1, choice.simStyle == 4 || choice.simStyle == 2,
               angle);
    pdev->XLState.byLastSimStyle = choice.simStyle;
  }
  // The width relative to the height: m11 = 50 and m22 = 100 give 0.5. For text on its side the
  // diagonal is 0, so the ratio comes from the sizes of the other two elements. If x stays 0, no
  // scale is written.
  float x = 0;
  if (m.m11 != 0 && m.m22 != 0) {
    x = float(m.m11) / float(m.m22);
  } else if (m.m21 != 0) {
    x = float(m.m12 < 0 ? -m.m12 : m.m12) / float(m.m21 < 0 ? -m.m21 : m.m21);
  }
  if (x != 0) WriteXLSetCharScale(pdev, x, 1.0f);
  // Has to come last, because WriteStyle may have set the angle to 0.
  WriteXLSetCharAngle(pdev, SHORT(angle));
}

void SelectFont(PDEV* pdev, FONTOBJ* font, XFORMOBJ* xform, const TextFontChoice& choice, DWORD key,
                const char* download_name) {
  XLFontSelection selection{};
  if (choice.kind == TextFontKind::kDevice) {
    const char* name = choice.device->szPrinterName;
    if (choice.vertical) {
      selection.szName[0] = '@';
      // The "@" takes one place, so one byte less of the name is copied and both branches fill the
      // same 16 bytes.
      std::memcpy(selection.szName + 1, name, 15);
    } else {
      std::memcpy(selection.szName, name, 16);
    }
    selection.wSymbolSet = choice.symbolSet;
  } else {
    vx::CopyTextField(selection.szName, sizeof selection.szName, download_name);
  }
  selection.wCharSize = WORD(TransformNotionalLength(font, xform, choice.unitsPerEm));
  DownloadCacheHead& cache = pdev->XLState.Downloads;
  // SetFont is skipped only if key and name both match the last selection. A font object whose
  // iUniq is 0 must not be cached, so it is selected again on each call.
  const bool same = key == pdev->XLState.dwLastFontKey && font->iUniq != 0 &&
                    std::strncmp(selection.szName, cache.szLastFontName, sizeof cache.szLastFontName) == 0;
  if (!same) {
    WriteXLSetFont(pdev, &selection);
    // The name is remembered with the SetFont that used it, which keeps the comparison above in
    // step with what was last written.
    std::memcpy(cache.szLastFontName, selection.szName, sizeof cache.szLastFontName);
  }
  pdev->XLState.dwLastFontKey = key;
}

std::u16string StringText(STROBJ* text) {
  if (text->pwszOrg == nullptr) return {};
  return std::u16string(text->pwszOrg, text->pwszOrg + text->cGlyphs);
}

void WriteString(PDEV* pdev, const TextFontChoice& choice, STROBJ* text, const std::vector<WORD>& codes,
                 const std::vector<SHORT>& spacing, bool glyph_index) {
  // The spacing holds all X values and then all Y values, so n glyphs make 2 x n entries and Y
  // starts at n.
  const DWORD n = DWORD(spacing.size() / 2);
  const SHORT* x = spacing.data();
  const SHORT* y = spacing.data() + n;
  if (choice.kind == TextFontKind::kDevice) {
    const EncodedText encoded = EncodeDeviceText(StringText(text), choice.ifi->jWinCharSet);
    const void* chars = encoded.wide ? static_cast<const void*>(encoded.units.data()) : encoded.bytes.data();
    const DWORD count = DWORD(encoded.wide ? encoded.units.size() : encoded.bytes.size());
    // The shorter of the two counts is used, so neither the characters nor the spacing are read
    // past their end. A string without characters gives 0.
    WriteXLText(pdev, encoded.wide, glyph_index, encoded.doubleByte, chars, x, y, count < n ? count : n);
    return;
  }
  WriteXLText(pdev, TRUE, glyph_index, FALSE, codes.data(), x, y, DWORD(codes.size()) < n ? DWORD(codes.size()) : n);
}

}  // namespace

BOOL XLTextOut(PDEV* pdev, SURFOBJ*, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
               BRUSHOBJ* fore, BRUSHOBJ* back, POINTL*, MIX mix) {
  if (text == nullptr) return TRUE;
  const bool glyph_index = (text->flAccel & SO_GLYPHINDEX_TEXTOUT) != 0;
  // A failed clip is the one case that returns FALSE; the other early exits report the call as
  // done.
  if (!WriteXLClip(pdev, clip)) return FALSE;
  if (extra != nullptr) FillRectangle(pdev, fore, MixRop(mix), extra[0]);
  // The background mix is in the second byte of `mix`, the foreground mix in the lowest: 0x0D07
  // gives 0x0D here and 0x07 above.
  if (opaque != nullptr) FillRectangle(pdev, back, MixRop(mix >> 8), *opaque);
  // Selected after the rectangles, since each of them changes the brush and the ROP.
  SelectPaint(pdev, fore, kTextRop);

  const TextFontChoice choice = ChooseTextFont(pdev, font, text, glyph_index);
  // This also covers a null font, which the lines below dereference without a test.
  if (choice.kind == TextFontKind::kNone) return TRUE;
  // A device font chosen by the engine is keyed by iUniq alone. Other fonts add the code page, so
  // iUniq 5 in code page 932 gives 937, and the same face used with another code page gets another
  // key.
  const DWORD key = choice.kind == TextFontKind::kDevice && (font->flFontType & FO_TYPE_DEVICE)
                        ? font->iUniq
                        : STROBJ_dwGetCodePage(text) + font->iUniq;
  XFORMOBJ* xform = FONTOBJ_pxoGetXform(font);
  CharMatrix m{};
  USHORT angle = 0;
  if (xform != nullptr) {
    m = ReadCharMatrix(xform, choice.unitsPerEm);
    angle = OrientationOf(font, xform, m, choice.unitsPerEm);
  }
  WriteXLOperator(pdev, xlop::NewPath);

  const std::vector<GLYPHPOS> glyphs = StringGlyphs(text);
  std::vector<WORD> codes;
  char download_name[64] = {};
  bool bitmap = false;
  // Comes before the attributes and SetFont: the font has to be in the printer before it is
  // selected, and the download may write neutral attributes of its own.
  if (choice.kind == TextFontKind::kDownload) {
    const DownloadedText sent = DownloadTextGlyphs(pdev, font, text, xform, choice, glyphs, key, glyph_index);
    codes = sent.codes;
    bitmap = sent.bitmap;
    std::memcpy(download_name, sent.name, sizeof download_name);
  }
  // Without a transform there is no size to select the font at, so the call ends here, after the
  // download has already been written.
  if (xform == nullptr) return TRUE;
  WriteAttributes(pdev, choice, m, angle, bitmap);
  SelectFont(pdev, font, xform, choice, key, download_name);
  // The cursor needs a first glyph; an empty string still leaves its font and attributes selected.
  if (glyphs.empty()) return TRUE;
  // Only the first glyph is placed absolutely; the spacing carries the cursor from each glyph to
  // the next.
  WriteXLSetCursor(pdev, glyphs[0].ptl.x, glyphs[0].ptl.y);
  const std::vector<SHORT> spacing = BuildGlyphSpacing(pdev, font, text, glyphs, angle);
  WriteString(pdev, choice, text, codes, spacing, glyph_index);
  return TRUE;
}
