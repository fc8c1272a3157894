// Field texts and the character filters; see edit_field_text.h.
#include "edit_field_text.h"

#include <plat/codepage.h>
#include <plat/winuser.h>

namespace vx::dproc::editfield {
namespace {

// Holds a text as UTF-16 units and, at the same index, the ANSI bytes of each unit, and filters,
// measures and cuts both together. MakeFieldText builds the pair; every later change must keep the
// two sequences equally long. The kind of character picks the filter: letters 0, digits 1, others
// below 256 use 2, and the rest 3. The filter's list is then searched for the character's bytes,
// not its UTF-16 value.
int FilterIndex(WCHAR c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return 0;
  if (c >= u'0' && c <= u'9') return 1;
  return c < 256 ? 2 : 3;
}

bool InFilter(const EditFilter& f, int index, const CharBytes& bytes) {
  // No list, or a character without ANSI bytes, counts as not listed: an allow list then refuses
  // the character and a deny list accepts it.
  if (f.pData == nullptr || bytes.n == 0) return false;
  if (index < 3) {
    for (DWORD i = 0; i < f.cbData; ++i)
      if (f.pData[i] == bytes.b[0]) return true;
    return false;
  }
  // The last filter holds two-byte entries, compared with the first byte as the low one: the bytes
  // 82 A0 form 0xA082. An odd byte at the end of the list is ignored.
  const WORD code = bytes.n == 2 ? WORD(bytes.b[0] | bytes.b[1] << 8) : bytes.b[0];
  for (DWORD i = 0; i + 1 < f.cbData; i += 2)
    if (WORD(f.pData[i] | f.pData[i + 1] << 8) == code) return true;
  return false;
}

bool Accepted(const EditFieldDef& def, WCHAR c, const CharBytes& bytes) {
  const int index = FilterIndex(c);
  const EditFilter& f = def.Filters[index];
  if (f.nKind == kEditAllowList) return InFilter(f, index, bytes);
  if (f.nKind == kEditDenyList) return !InFilter(f, index, bytes);
  return true;
}

}  // namespace

LONG FieldText::Length(LONG field_class) const {
  if (field_class != kEditClassBytes) return LONG(wide.size());
  LONG n = 0;
  for (const CharBytes& c : bytes) n += c.n;
  return n;
}

bool FieldText::AllDigits() const {
  for (char16_t c : wide)
    if (c < u'0' || c > u'9') return false;
  return true;
}

Selection GetSelection(HWND edit) {
  Selection s;
  SendMessageW(edit, EM_GETSEL, WPARAM(&s.start), LPARAM(&s.end));
  return s;
}

void SetSelection(HWND edit, Selection s) { SendMessageW(edit, EM_SETSEL, s.start, s.end); }

FieldText MakeFieldText(std::u16string_view text) {
  FieldText out;
  out.wide.assign(text);
  for (char16_t c : text) {
    CharBytes b{};
    CHAR buffer[2] = {};
    const WCHAR unit = c;
    // Each unit is converted by itself to keep the indexes aligned. A failed conversion gives 0
    // bytes, which adds nothing to a byte length.
    b.n = WideCharToMultiByte(CP_ACP, 0, &unit, 1, buffer, 2, nullptr, nullptr);
    if (b.n < 0 || b.n > 2) b.n = 0;
    b.b[0] = BYTE(buffer[0]), b.b[1] = BYTE(buffer[1]);
    out.bytes.push_back(b);
  }
  return out;
}

FieldText ReadFieldText(HWND edit) {
  const int length = GetWindowTextLengthW(edit);
  std::u16string text(size_t(length > 0 ? length : 0) + 1, u'\0');
  const int got = GetWindowTextW(edit, text.data(), int(text.size()));
  // The length asked for beforehand may exceed what is copied, so the text is cut to the count
  // really read.
  text.resize(size_t(got > 0 ? got : 0));
  return MakeFieldText(text);
}

int FilterFieldText(const EditFieldDef& def, FieldText* text) {
  FieldText kept;
  for (size_t i = 0; i < text->wide.size(); ++i) {
    if (!Accepted(def, text->wide[i], text->bytes[i])) continue;
    kept.wide += text->wide[i];
    kept.bytes.push_back(text->bytes[i]);
  }
  const int removed = int(text->wide.size() - kept.wide.size());
  *text = std::move(kept);
  return removed;
}

void CutFieldText(LONG field_class, LONG limit, FieldText* text) {
  if (limit < 0) limit = 0;
  size_t keep = 0;
  LONG used = 0;
  for (; keep < text->wide.size(); ++keep) {
    const LONG size = field_class == kEditClassBytes ? text->bytes[keep].n : 1;
    // A character that does not fit whole ends the text: with sizes 1, 2 and 2 and a limit of 4
    // bytes, two characters with 3 bytes remain.
    if (used + size > limit) break;
    used += size;
  }
  text->wide.resize(keep);
  text->bytes.resize(keep);
}

LONG EffectiveLimit(const EditFieldDef& def, LONG limit) {
  if ((def.nClass == kEditClassWide || def.nClass == kEditClassBytes) && def.nMaxLength < limit) return def.nMaxLength;
  return limit;
}

}  // namespace vx::dproc::editfield
