// SetFont and Text, with the blank test of blank-page removal.
#include <cstring>

#include "content/page_content.h"
#include "output/xl_sink.h"
#include "textops/text_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

// Writes font selections and text runs to the PCL XL stream, and notes in dwPageContent that a
// page bears visible text. WriteXLText lets MarkText judge the characters, then sends the text
// array, up to two spacing arrays and the Text operator. Values go out before their attribute
// identifiers and the operator comes last, since it takes the attributes written ahead of it.
void WriteXLSetFont(PDEV* pdev, const XLFontSelection* font) {
  WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(font->szName), DWORD(strnlen(font->szName, sizeof font->szName)));
  XLSequence()
      .Attr(xlattr::FontName)
      .UInt16(font->wCharSize).Attr(xlattr::CharSize)
      .UInt16(font->wSymbolSet).Attr(xlattr::SymbolSet)
      .Op(xlop::SetFont)
      .Write(pdev);
}

namespace {

// In 16-bit text only the carriage return and the space are blanks, with
// double-byte text also the ideographic space and a CR LF pair.
bool IsWideBlank(WORD c, bool double_byte) {
  // A tab or a lone line feed counts as visible here, unlike in byte text.
  return c == 13 || c == 32 || (double_byte && (c == 0x8140 || c == 0x0D0A));
}

bool IsByteBlank(BYTE c) { return (c >= 9 && c <= 13) || c == 32; }

// An empty run has no visible character, so it marks the page only under force.
bool HasVisibleCharacter(const void* chars, DWORD count, bool wide, bool double_byte) {
  for (DWORD i = 0; i < count; ++i) {
    if (wide) {
      WORD c;
      // Copied rather than dereferenced, because a void pointer promises no WORD alignment.
      std::memcpy(&c, static_cast<const BYTE*>(chars) + 2 * i, 2);
      if (!IsWideBlank(c, double_byte)) return true;
    } else if (!IsByteBlank(static_cast<const BYTE*>(chars)[i])) {
      return true;
    }
  }
  return false;
}

void MarkText(PDEV* pdev, BOOL wide, BOOL force, BOOL double_byte, const void* chars, DWORD count) {
  // Once the text bit is set, later runs skip the character scan.
  if (!TracksPageContent(pdev) || (pdev->dwPageContent & PAGE_CONTENT_TEXT) || pdev->bWatermarkDrawing) return;
  if (!force && !HasVisibleCharacter(chars, count, wide, double_byte)) return;
  if (pdev->XLState.bBrushWhite == 0) pdev->dwPageContent |= PAGE_CONTENT_TEXT;  // white text marks nothing
}

// A null array yields false, so WriteXLText leaves out a missing array and an all-zero one alike.
bool HasNonZero(const SHORT* values, DWORD count) {
  for (DWORD i = 0; values != nullptr && i < count; ++i)
    if (values[i] != 0) return true;
  return false;
}

}  // namespace

void WriteXLText(PDEV* pdev, BOOL wide, BOOL force, BOOL double_byte, const void* chars, const SHORT* x_spacing,
                 const SHORT* y_spacing, DWORD count) {
  MarkText(pdev, wide, force, double_byte, chars, count);
  if (wide)
    WriteXLUInt16Array(pdev, static_cast<const WORD*>(chars), count);
  else
    WriteXLUByteArray(pdev, static_cast<const BYTE*>(chars), count);
  WriteXLAttrId(pdev, xlattr::TextData);
  if (count > 1 && HasNonZero(x_spacing, count)) {
    WriteXLSInt16Array(pdev, x_spacing, count);
    WriteXLAttrId(pdev, xlattr::XSpacingData);
  }
  if (count > 1 && HasNonZero(y_spacing, count)) {
    WriteXLSInt16Array(pdev, y_spacing, count);
    WriteXLAttrId(pdev, xlattr::YSpacingData);
  }
  WriteXLOperator(pdev, xlop::Text);
}
