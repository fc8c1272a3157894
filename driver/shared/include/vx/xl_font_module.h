// The font resource module VORMEX_F's list of device fonts, bound once for
// every caller: the module loaded from a path, its four list functions bound
// by name, one entry's name and resource id read safely, and the module
// freed. Also the number the substitution table keys a TrueType face by.
#pragma once

#include <string>

#include <plat/types.h>

namespace vx {

struct XLFontModule {
  HMODULE module = nullptr;
  BOOL (*init)(int) = nullptr;                         // InitXLFontData
  void (*term)() = nullptr;                            // TermXLFontData
  WORD (*count)() = nullptr;                           // GetXLFontCount
  BOOL (*data)(WORD, WORD*, LPVOID, WORD, WORD*) = nullptr;  // GetXLFontData
};

// Loads `path` and binds the four functions; FALSE, with nothing left
// loaded, when the module cannot be loaded or a function is missing.
BOOL OpenXLFontModule(LPCWSTR path, XLFontModule* fonts);
// Frees the module and clears the record.
void CloseXLFontModule(XLFontModule* fonts);
// Entry `index`: GetXLFontData fills 64 bytes, of which the name is read
// within 32 units and terminated; FALSE when the module has no such entry.
BOOL ReadXLFontEntry(const XLFontModule& fonts, WORD index, WCHAR (&name)[33], WORD* resource_id);
// The path of `file` in the folder of `instance`'s module file; empty when
// that path does not fit MAX_PATH.
std::u16string SiblingModulePath(HINSTANCE instance, LPCWSTR file);

// The number a face is looked up by in the substitution table: the sum of
// its 32 name bytes taken as unsigned.
LONG SubstituteNameNumber(const CHAR (&name)[32]);

}  // namespace vx
