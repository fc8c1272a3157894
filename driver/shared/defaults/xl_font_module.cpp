// VORMEX_F's device font list functions; see vx/xl_font_module.h.
#include <vx/xl_font_module.h>

#include <plat/kernel.h>
#include <plat/modules.h>
#include <vx/bound_export.h>

namespace vx {

// On success the caller holds the library reference and gives it back through CloseXLFontModule.
// On failure a non-null `fonts` is left empty, because it is reset first and assigned only once
// everything is bound.
BOOL OpenXLFontModule(LPCWSTR path, XLFontModule* fonts) {
  if (fonts == nullptr) return FALSE;
  *fonts = {};
  if (path == nullptr) return FALSE;
  HMODULE module = LoadLibraryW(path);
  if (module == nullptr) return FALSE;
  XLFontModule bound;
  bound.module = module;
  bound.init = BoundExport<decltype(bound.init)>(module, "InitXLFontData");
  bound.term = BoundExport<decltype(bound.term)>(module, "TermXLFontData");
  bound.count = BoundExport<decltype(bound.count)>(module, "GetXLFontCount");
  bound.data = BoundExport<decltype(bound.data)>(module, "GetXLFontData");
  // All four functions are required; if one is missing the library is released here, as the caller
  // gets no handle to free.
  if (bound.init == nullptr || bound.term == nullptr || bound.count == nullptr || bound.data == nullptr) {
    FreeLibrary(module);
    return FALSE;
  }
  *fonts = bound;
  return TRUE;
}

// The bound functions must not be called after this, so `term` has to come first. The reset makes
// a second call harmless.
void CloseXLFontModule(XLFontModule* fonts) {
  if (fonts == nullptr) return;
  if (fonts->module != nullptr) FreeLibrary(fonts->module);
  *fonts = {};
}

BOOL ReadXLFontEntry(const XLFontModule& fonts, WORD index, WCHAR (&name)[33], WORD* resource_id) {
  WCHAR filled[32] = {};  // the 64 bytes the function is told it may fill
  WORD id = 0;
  if (fonts.data == nullptr || !fonts.data(index, &id, filled, WORD(sizeof(filled)), nullptr)) return FALSE;
  // All 32 units are copied and the 33rd is set to zero, so a name that fills the buffer is still
  // terminated.
  for (int i = 0; i < 32; ++i) name[i] = filled[i];
  name[32] = 0;
  if (resource_id != nullptr) *resource_id = id;
  return TRUE;
}

std::u16string SiblingModulePath(HINSTANCE instance, LPCWSTR file) {
  WCHAR path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(instance, path, MAX_PATH);
  // A length of MAX_PATH or more means that the module's path was cut short.
  if (n == 0 || n >= MAX_PATH || file == nullptr) return {};
  std::u16string full(path, n);
  const size_t slash = full.find_last_of(u"/\\");
  // The slash is kept: "C:\drv\a.dll" with "f.dll" gives "C:\drv\f.dll". A path without a slash
  // gives the file name alone.
  full = (slash == std::u16string::npos ? std::u16string() : full.substr(0, slash + 1)) + file;
  return full.size() < MAX_PATH ? full : std::u16string();
}

// Sums the whole field, so the bytes after the terminator must be zero. The cast counts 0x82 as
// 130, not -126, and the largest sum is 32 x 255 = 8160.
LONG SubstituteNameNumber(const CHAR (&name)[32]) {
  LONG sum = 0;
  for (CHAR c : name) sum += static_cast<BYTE>(c);
  return sum;
}

}  // namespace vx
