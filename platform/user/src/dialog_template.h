// Reading classic dialog templates (DLGTEMPLATE and the extended form that
// resource compilers write for DIALOGEX) into a plain description. Every read
// is bounded by the template's size when it is known.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <plat/winuser.h>

namespace plat::user {

// A class, caption or menu field: an ordinal or a string.
struct SzOrOrd {
  WORD ordinal = 0;  // non-zero for 0xFFFF + ordinal
  std::u16string text;
  bool empty() const { return ordinal == 0 && text.empty(); }
  bool operator==(const SzOrOrd&) const = default;
};

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  SzOrOrd cls;
  SzOrOrd title;
  std::vector<BYTE> creationData;
  bool operator==(const DialogItem&) const = default;
};

struct DialogDescription {
  DWORD style = 0;
  DWORD exStyle = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  SzOrOrd menu;
  SzOrOrd cls;
  std::u16string caption;
  WORD pointSize = 0;
  WORD weight = 0;  // the extended form's font fields
  BYTE italic = 0;
  BYTE charset = 0;
  std::u16string face;
  std::vector<DialogItem> items;
};

// Whether two templates make the same dialog apart from its style and font:
// a copy of a template whose font or style bits a module changed in memory.
bool SameDialog(const DialogDescription& a, const DialogDescription& b);

// `size` is the template's byte count, or 0 when unknown (an indirect template
// from a caller: read as far as the template says).
std::optional<DialogDescription> ParseDialogTemplate(const void* data, size_t size);

}  // namespace plat::user
