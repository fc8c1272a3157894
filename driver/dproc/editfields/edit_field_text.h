// The text of an edit field in both forms the rules look at: the wide
// characters and, per character, its bytes in the ANSI code page.
#pragma once

#include <string>
#include <vector>

#include <plat/win.h>

#include <dproc/edit_fields.h>

namespace vx::dproc::editfield {

struct CharBytes {
  BYTE b[2];
  int n;
};

struct FieldText {
  std::u16string wide;
  std::vector<CharBytes> bytes;  // one per wide character

  bool empty() const { return wide.empty(); }
  LONG Length(LONG field_class) const;  // bytes for class 102, else characters
  bool AllDigits() const;
};

struct Selection {
  DWORD start = 0, end = 0;
};
Selection GetSelection(HWND edit);
void SetSelection(HWND edit, Selection selection);

FieldText MakeFieldText(std::u16string_view text);
FieldText ReadFieldText(HWND edit);
// Removes the characters the definition's filters refuse; the number removed.
int FilterFieldText(const EditFieldDef& def, FieldText* text);
// Cuts the text to `limit` (bytes for class 102, never inside a character).
void CutFieldText(LONG field_class, LONG limit, FieldText* text);
// The given limit, lowered to the maximum length for classes 101 and 102.
LONG EffectiveLimit(const EditFieldDef& def, LONG limit);

}  // namespace vx::dproc::editfield
