// RemoveFont of a downloaded font.
#include <cstring>

#include "textops/remove_font.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

// Writes the operator that drops a downloaded font, its name first because PCL XL puts a value
// before its attribute.
void WriteXLRemoveFont(PDEV* pdev, const char* font_name) {
  WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(font_name), DWORD(std::strlen(font_name)));
  XLSequence().Attr(xlattr::FontName).Op(xlop::RemoveFont).Write(pdev);
}
