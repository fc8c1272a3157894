// Classic dialog template reading: header, menu, class, caption, font, items.
#include "dialog_template.h"

namespace testing_rdlg {
namespace {

// Walks a dialog template in memory with a cursor that checks the size before it takes a word, and
// copies what the tests need into a Template. ParseTemplate drives one Reader from front to back,
// so the order of its calls is the layout of the block. The first read past the end clears ok for
// good, and the result is judged at the end.
struct Reader {
  const BYTE* data;
  DWORD size;
  DWORD pos = 0;
  bool ok = true;

  WORD Word() {
    if (pos + 2 > size) return ok = false, 0;
    WORD v = static_cast<WORD>(data[pos] | (data[pos + 1] << 8));
    pos += 2;
    return v;
  }
  DWORD Dword() { return Word() | (static_cast<DWORD>(Word()) << 16); }
  std::u16string Text() {
    std::u16string s;
    for (WORD c = Word(); ok && c; c = Word()) s.push_back(c);
    return s;
  }
  std::u16string TextOrOrdinal() {
    // Only peeks at the marker, so that without it Text starts from the same word.
    if (pos + 2 <= size && data[pos] == 0xFF && data[pos + 1] == 0xFF) {
      Word();
      return u"#" + std::u16string(1, static_cast<char16_t>(Word()));
    }
    return Text();
  }
  void Align() { pos = (pos + 3) & ~3u; }
};

}  // namespace

const Item* Template::Find(WORD id) const {
  for (const Item& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

bool ParseTemplate(const BYTE* data, DWORD size, Template& out) {
  Reader r{data, size};
  out.style = r.Dword();
  // 0xFFFF0001 opens an extended template, which is laid out differently, so nothing after the
  // style is read.
  out.extended = (out.style & 0xFFFF) == 1 && (out.style >> 16) == 0xFFFF;
  if (out.extended) return true;
  r.Dword();  // extended style
  const WORD count = r.Word();
  for (int i = 0; i < 4; ++i) r.Word();  // x, y, cx, cy
  r.TextOrOrdinal();                      // menu
  r.TextOrOrdinal();                      // class
  out.caption = r.Text();
  if (out.style & 0x40) {  // DS_SETFONT
    out.points = r.Word();
    out.font = r.Text();
  }
  for (WORD i = 0; i < count && r.ok; ++i) {
    // Counted from the start of the block: a position of 61 becomes 64.
    r.Align();
    Item item;
    item.style = r.Dword();
    r.Dword();
    for (int k = 0; k < 4; ++k) r.Word();
    item.id = r.Word();
    item.cls = r.TextOrOrdinal();
    item.text = r.TextOrOrdinal();
    r.pos += r.Word();  // creation data
    out.items.push_back(item);
  }
  return r.ok;
}

}  // namespace testing_rdlg
