// The look-up of a TrueType face on a device context.
#include <cstring>

#include <vx/printer_names.h>

namespace vx {
namespace {

// Looks up a TrueType face by name and returns its LOGFONTW with width and weight reset.
// FindFontFace hands a FaceSearch through EnumFontFamiliesExW to TakeFace, which keeps the first
// fit and ends the enumeration. The first pass insists on the italic style; a second accepts
// either when the first finds nothing.
struct FaceSearch {
  const WCHAR* face;
  BYTE italic;
  bool any_italic;
  bool found;
  LOGFONTW font;
};

bool SameFace(const WCHAR* a, const WCHAR* b) {
  DWORD i = 0;
  for (; i < LF_FACESIZE && a[i] != 0; ++i)
    if (a[i] != b[i]) return false;
  // Names match when both end at the same place or both fill the field.
  return i == LF_FACESIZE || b[i] == 0;
}

int CALLBACK TakeFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) {
  auto* search = reinterpret_cast<FaceSearch*>(param);
  // Returning 1 asks for the next font; 0 stops the enumeration.
  if ((type & TRUETYPE_FONTTYPE) == 0 || !SameFace(search->face, font->lfFaceName)) return 1;
  if (!search->any_italic && font->lfItalic != search->italic) return 1;
  search->font = *font;
  search->found = true;
  return 0;
}

}  // namespace

BOOL FindFontFace(HDC dc, LPVOID, LPCWSTR face, BYTE italic, LOGFONTW* out) {
  if (dc == nullptr || face == nullptr || out == nullptr) return FALSE;
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // Longer names are cut to 31 characters, and the cut name is the one compared.
  for (DWORD i = 0; i + 1 < LF_FACESIZE && face[i] != 0; ++i) wanted.lfFaceName[i] = face[i];
  FaceSearch search{wanted.lfFaceName, italic, false, false, {}};
  EnumFontFamiliesExW(dc, &wanted, TakeFace, reinterpret_cast<LPARAM>(&search), 0);
  if (!search.found) {
    search.any_italic = true;
    EnumFontFamiliesExW(dc, &wanted, TakeFace, reinterpret_cast<LPARAM>(&search), 0);
  }
  if (!search.found) return FALSE;
  *out = search.font;
  out->lfWidth = 0;
  out->lfWeight = 0;
  // The requested style is set even when the second pass found the other one.
  out->lfItalic = italic;
  return TRUE;
}

}  // namespace vx
