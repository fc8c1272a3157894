// Classic dialog templates: the DLGTEMPLATE form and the extended form that
// starts with version 1 and signature 0xFFFF. Items are DWORD-aligned from the
// template's start.
#include <cstring>

#include "dialog_template.h"

namespace plat::user {
namespace {

class Reader {
 public:
  // A size of 0 means unknown and becomes the largest size_t, which in effect switches the bounds
  // check off.
  Reader(const BYTE* base, size_t size) : base_(base), size_(size ? size : SIZE_MAX) {}

  bool ok() const { return ok_; }
  template <class T>
  T Get() {
    T value{};
    if (!Need(sizeof(T))) return value;
    std::memcpy(&value, base_ + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }
  std::u16string String() {
    std::u16string text;
    for (;;) {
      const WORD c = Get<WORD>();
      if (!ok_ || c == 0) break;
      text.push_back(static_cast<char16_t>(c));
      // Stops a string that has no terminator, which matters most when the template's size is
      // unknown.
      if (text.size() > 65535) {
        ok_ = false;
        break;
      }
    }
    return text;
  }
  // A zero word is an empty field, 0xFFFF announces an ordinal in the next word, and anything else
  // is already the first character, which is why the word is peeked at and not consumed.
  SzOrOrd Field() {
    SzOrOrd field;
    const WORD first = Peek();
    if (first == 0) {
      Get<WORD>();
    } else if (first == 0xFFFF) {
      Get<WORD>();
      field.ordinal = Get<WORD>();
    } else {
      field.text = String();
    }
    return field;
  }
  // Rounds the offset from the template's start up to a multiple of four: 18 becomes 20, and 20
  // stays. The bounds are checked by the next read.
  void AlignDword() { pos_ = (pos_ + 3) & ~size_t{3}; }
  void Skip(size_t n) {
    if (Need(n)) pos_ += n;
  }
  std::vector<BYTE> Bytes(size_t n) {
    std::vector<BYTE> out;
    if (Need(n)) {
      out.assign(base_ + pos_, base_ + pos_ + n);
      pos_ += n;
    }
    return out;
  }

 private:
  WORD Peek() {
    WORD value = 0;
    if (Need(2)) std::memcpy(&value, base_ + pos_, 2);
    return value;
  }
  // Failure is sticky: after one read past the end, later reads yield zeros and don't advance. The
  // parser can therefore test ok() once at the end instead of after each field.
  bool Need(size_t n) {
    if (!ok_ || pos_ + n > size_) ok_ = false;
    return ok_;
  }
  const BYTE* base_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

std::optional<DialogDescription> ParseDialogTemplate(const void* data, size_t size) {
  if (data == nullptr) return std::nullopt;
  Reader r(static_cast<const BYTE*>(data), size);
  DialogDescription d;
  const WORD version = r.Get<WORD>();
  const WORD signature = r.Get<WORD>();
  const bool extended = version == 1 && signature == 0xFFFF;
  // The classic form has no version or signature; those four bytes are its style. A second reader
  // starts again at offset 0 for it, while the extended form carries on behind the signature.
  Reader again(static_cast<const BYTE*>(data), size);
  Reader& in = extended ? r : again;
  WORD count = 0;
  if (extended) {
    in.Get<DWORD>();  // help id
    d.exStyle = in.Get<DWORD>();
    d.style = in.Get<DWORD>();
  } else {
    d.style = in.Get<DWORD>();
    d.exStyle = in.Get<DWORD>();
  }
  count = in.Get<WORD>();
  d.x = in.Get<SHORT>();
  d.y = in.Get<SHORT>();
  d.cx = in.Get<SHORT>();
  d.cy = in.Get<SHORT>();
  d.menu = in.Field();
  d.cls = in.Field();
  d.caption = in.Field().text;
  if (d.style & DS_SETFONT) {
    d.pointSize = in.Get<WORD>();
    if (extended) {
      d.weight = in.Get<WORD>();
      d.italic = in.Get<BYTE>();
      d.charset = in.Get<BYTE>();
    }
    d.face = in.String();
  }
  for (WORD i = 0; i < count && in.ok(); ++i) {
    in.AlignDword();
    DialogItem item;
    if (extended) {
      item.helpId = in.Get<DWORD>();
      item.exStyle = in.Get<DWORD>();
      item.style = in.Get<DWORD>();
    } else {
      item.style = in.Get<DWORD>();
      item.exStyle = in.Get<DWORD>();
    }
    item.x = in.Get<SHORT>();
    item.y = in.Get<SHORT>();
    item.cx = in.Get<SHORT>();
    item.cy = in.Get<SHORT>();
    // The id is four bytes wide in the extended form and two in the classic one; a wrong width
    // would shift the fields after it.
    item.id = extended ? in.Get<DWORD>() : in.Get<WORD>();
    item.cls = in.Field();
    item.title = in.Field();
    const WORD extra = in.Get<WORD>();
    // Both forms count the bytes that follow the count word.
    if (extra) item.creationData = in.Bytes(extra);
    d.items.push_back(std::move(item));
  }
  if (!in.ok()) return std::nullopt;
  return d;
}

// The dialog's own style and font fields are left out, but items are compared whole, so a control
// with a changed style makes the dialogs differ.
bool SameDialog(const DialogDescription& a, const DialogDescription& b) {
  return a.exStyle == b.exStyle && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy && a.menu == b.menu &&
         a.cls == b.cls && a.caption == b.caption && a.items == b.items;
}

}  // namespace plat::user
