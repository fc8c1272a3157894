// A dialog template copied with the system's dialog font.
#include <cstdlib>
#include <cstring>

#include <plat/resources.h>
#include <plat/wingdi.h>

#include <dproc/dialog_services.h>

namespace vx::dproc {
namespace {

// Copies a dialog template resource with its font replaced by DEFAULT_GUI_FONT. The header has
// fields of variable length, so it is walked first to find where the font fields and the first
// item start; the copy then joins the old header, the new font fields, padding and the unchanged
// items. Callers ask twice, first with a null buffer for the size and then with a buffer of at
// least that size. An answer of 0 means failure in either call.
constexpr DWORD kPlainHeader = 18, kExtendedHeader = 26;
constexpr DWORD kPlainFontFields = 2, kExtendedFontFields = 6;

struct SystemFont {
  WORD points;
  WORD weight;
  BYTE italic;
  BYTE charset;
  WCHAR face[LF_FACESIZE];
  DWORD face_units;  // with the terminator
};

struct Layout {
  bool extended = false;
  bool has_font = false;
  DWORD font_at = 0;   // the point size field
  DWORD items_at = 0;  // the first item, 32-bit aligned
};

// Rounds up to a multiple of 4: 46 becomes 48, and 48 stays 48.
DWORD Align4(DWORD offset) { return (offset + 3) & ~DWORD(3); }

WORD Word(const BYTE* data, DWORD at) { return WORD(data[at] | data[at + 1] << 8); }

// Past the NUL of a UTF-16 text at `pos`; false when the block ends first.
bool SkipText(const BYTE* data, DWORD size, DWORD& pos) {
  for (; pos + 2 <= size; pos += 2) {
    if (Word(data, pos) == 0) {
      pos += 2;
      return true;
    }
  }
  return false;
}

// A menu or class field: 0 (2 bytes), 0xFFFF and an ordinal (4), or a text.
bool SkipNameOrOrdinal(const BYTE* data, DWORD size, DWORD& pos) {
  if (pos + 2 > size) return false;
  const WORD first = Word(data, pos);
  if (first == 0) return pos += 2, true;
  // The bounds are checked after the step, so an ordinal cut off by the end of the block is
  // refused.
  if (first == 0xFFFF) return pos += 4, pos <= size;
  return SkipText(data, size, pos);
}

bool ReadLayout(const BYTE* data, DWORD size, Layout& out) {
  if (size < kPlainHeader) return false;
  // An extended template starts with the words 1 and 0xFFFF; a plain one starts directly with its
  // style, which is why the style is read at offset 12 or 0.
  out.extended = Word(data, 0) == 1 && Word(data, 2) == 0xFFFF;
  if (out.extended && size < kExtendedHeader) return false;
  DWORD style = 0;
  std::memcpy(&style, data + (out.extended ? 12 : 0), sizeof(style));
  DWORD pos = out.extended ? kExtendedHeader : kPlainHeader;
  // The order is fixed by the format: menu, window class, then the title, which is a text and has
  // no ordinal form.
  if (!SkipNameOrOrdinal(data, size, pos) || !SkipNameOrOrdinal(data, size, pos) || !SkipText(data, size, pos))
    return false;
  out.has_font = (style & DS_SETFONT) != 0;
  if (!out.has_font) return true;
  out.font_at = pos;
  pos += out.extended ? kExtendedFontFields : kPlainFontFields;
  if (!SkipText(data, size, pos)) return false;
  // The clamp covers a template that ends right after its font: the later length - items_at then
  // gives 0 instead of wrapping below zero.
  out.items_at = Align4(pos) < size ? Align4(pos) : size;
  return true;
}

SystemFont DefaultGuiFont() {
  SystemFont font{};
  LOGFONTW logfont{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(logfont), &logfont);
  POINT height{0, logfont.lfHeight};
  if (HDC dc = GetDC(nullptr)) {
    // A twip is 1/20 of a point, so mapping the pixel height in MM_TWIPS and dividing by 20 gives
    // points. At 96 dpi a height of -11 pixels is 165 twips, and 165 / 20 gives 8.
    const int mode = SetMapMode(dc, MM_TWIPS);
    DPtoLP(dc, &height, 1);
    SetMapMode(dc, mode);
    ReleaseDC(nullptr, dc);
  }
  font.points = WORD(std::abs(height.y) / 20);
  font.weight = WORD(logfont.lfWeight);
  font.italic = logfont.lfItalic;
  font.charset = logfont.lfCharSet;
  while (font.face_units + 1 < LF_FACESIZE && logfont.lfFaceName[font.face_units] != 0) {
    font.face[font.face_units] = logfont.lfFaceName[font.face_units];
    ++font.face_units;
  }
  // Counts the terminator, which is already in place because the face was zeroed.
  ++font.face_units;
  return font;
}

void PutWord(BYTE* to, DWORD& pos, WORD value) {
  to[pos++] = BYTE(value);
  to[pos++] = BYTE(value >> 8);
}

}  // namespace

DWORD LoadDialogTemplateFixFont(HINSTANCE module, WORD id, LPVOID buffer, DWORD size) {
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
  HGLOBAL loaded = resource == nullptr ? nullptr : LoadResource(module, resource);
  const auto* data = static_cast<const BYTE*>(loaded == nullptr ? nullptr : LockResource(loaded));
  const DWORD length = resource == nullptr ? 0 : SizeofResource(module, resource);
  Layout layout;
  if (data == nullptr || length == 0 || !ReadLayout(data, length, layout)) return 0;
  const SystemFont font = DefaultGuiFont();
  DWORD new_items_at = 0, needed = length;
  if (layout.has_font) {
    const DWORD fields = layout.extended ? kExtendedFontFields : kPlainFontFields;
    // With a plain template, font_at 30 and a face of 7 units, the fields end at 30 + 2 + 14 = 46
    // and the items start at 48.
    new_items_at = Align4(layout.font_at + fields + font.face_units * sizeof(WCHAR));
    needed = new_items_at + (length - layout.items_at);
  }
  // This is a buffer size, not the number of bytes written: a 100-byte resource whose copy needs
  // 112 answers 200.
  const DWORD answer = needed > 2 * length ? needed : 2 * length;
  if (buffer == nullptr) return answer;
  if (size < answer) return 0;
  auto* to = static_cast<BYTE*>(buffer);
  if (!layout.has_font) {
    std::memcpy(to, data, length);
    return answer;
  }
  std::memcpy(to, data, layout.font_at);
  DWORD pos = layout.font_at;
  PutWord(to, pos, font.points);
  if (layout.extended) {
    PutWord(to, pos, font.weight);
    to[pos++] = font.italic;
    to[pos++] = font.charset;
  }
  for (DWORD i = 0; i < font.face_units; ++i) PutWord(to, pos, font.face[i]);
  std::memset(to + pos, 0, new_items_at - pos);
  std::memcpy(to + new_items_at, data + layout.items_at, length - layout.items_at);
  return answer;
}

}  // namespace vx::dproc
