// Downloaded fonts of the text engine over the download cache.
#include <cstring>

#include <vx/pclxl_vocabulary.h>

#include "text/device_font_metrics.h"
#include "text/download_fonts.h"
#include "text/text_download.h"
#include "textops/text_operators.h"
#include "xl/xl_encoder.h"

namespace {

// Makes sure the printer holds a font and the glyphs one string needs, and returns the codes to
// print them with. DownloadTextGlyphs first settles whether the font goes as bitmaps or as
// TrueType, then builds its download name, writes the header if the cache did not know the font,
// and sends the glyphs not yet marked. Glyph downloads share the open-character flag in XLState,
// so the sequence has to be closed after the header stage and again after the last glyph, before
// other operators follow.
void CloseGlyphDownload(PDEV* pdev) {
  if (!pdev->XLState.bBeginCharOpen) return;
  WriteXLOperator(pdev, xlop::EndChar);
  pdev->XLState.bBeginCharOpen = 0;
}

void NeutralAttributes(PDEV* pdev) {
  WriteXLSetCharBoldValue(pdev, 0);
  WriteXLSetCharShear(pdev, 0, 0);
  WriteXLSetCharScale(pdev, 1.0f, 1.0f);
  WriteXLSetCharAngle(pdev, 0);
}

// The font file image of a TrueType face and the offset of the face in it.
struct FaceImage {
  const BYTE* image = nullptr;
  DWORD size = 0;
  DWORD offset = 0;
};

FaceImage ImageOf(PDEV* pdev, FONTOBJ* font) {
  FaceImage face;
  ULONG size = 0;
  face.image = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(font, &size));
  face.size = face.image != nullptr ? size : 0;
  // A missing image has size 0, so the size test also keeps memcmp from reading a null pointer.
  if (face.size >= 4 && std::memcmp(face.image, "ttcf", 4) == 0)
    face.offset = FindTrueTypeCollectionFace(pdev, font, face.image, face.size);
  return face;
}

}  // namespace

DownloadedText DownloadTextGlyphs(PDEV* pdev, FONTOBJ* font, STROBJ* text, XFORMOBJ* xform,
                                  const TextFontChoice& choice, const std::vector<GLYPHPOS>& glyphs, DWORD key,
                                  bool glyph_index) {
  DownloadedText out;
  out.bitmap = pdev->DevMode.devmode.oem.nFontDownLoad == 2;
  if (choice.vertical || choice.outlinePostScript) {
    NeutralAttributes(pdev);
    out.bitmap = true;
  }
  FaceImage face;
  if (!out.bitmap) {
    face = ImageOf(pdev, font);
    // The image is fetched only while TrueType is still possible, and a refusal here switches the
    // whole font to bitmaps before the cache lookup, which takes the format as part of its
    // arguments.
    if (IsTrueTypeImageRefused(face.image, face.size, face.offset)) out.bitmap = true;
  }
  const LONG resolution = pdev->DevMode.devmode.oem.nResoV;
  const ULONG em = xform != nullptr ? TransformNotionalLength(font, xform, choice.unitsPerEm) : 0;
  // Tenths of a point: an em of 100 pixels at 600 dpi gives 100 * 720 / 600 = 120, or 12 points.
  // Without a transform or a resolution it is 0.
  pdev->XLState.wCurrentCharSize = WORD(resolution > 0 ? em * 720 / ULONG(resolution) : 0);

  char face_name[64];
  std::memcpy(face_name, choice.ansiName, sizeof face_name);
  BuildDownloadFontName(pdev, key, choice.faceStyle, glyph_index, face_name, out.name);
  if (!FindOrAddDownloadedFont(pdev, face_name, sizeof face_name, key, choice.faceStyle, glyph_index, out.bitmap)) {
    WriteDownloadFontHeader(pdev, font, out.name, face.image, face.size, face.offset, out.bitmap);
    // A new TrueType font gets its default character along with the header; the bitmap form has no
    // such step.
    if (!out.bitmap)
      DownloadTrueTypeGlyph(pdev, font, out.name, choice.ifi->wcDefaultChar, 0, TRUE, face.image, face.size,
                            face.offset, glyph_index);
    CloseGlyphDownload(pdev);
  }
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // The glyph handle serves as the code when the string carries glyph indices, has no
    // characters, or has more glyphs than characters.
    const bool own = glyph_index || text->pwszOrg == nullptr || i >= text->cGlyphs;
    const WORD code = own ? WORD(glyphs[i].hg) : WORD(text->pwszOrg[i]);
    if (!MarkGlyphDownloaded(pdev, font, out.name, code)) {
      if (out.bitmap) {
        GLYPHPOS position = glyphs[i];
        DownloadBitmapGlyph(pdev, &position, font, out.name, code);
      } else {
        DownloadTrueTypeGlyph(pdev, font, out.name, code, glyphs[i].hg, FALSE, face.image, face.size, face.offset,
                              glyph_index);
      }
    }
    // Added even when the glyph was already downloaded, so that codes keeps one entry per glyph
    // and lines up with the spacing.
    out.codes.push_back(code);
  }
  CloseGlyphDownload(pdev);
  return out;
}
