// Builds classic dialog templates in memory for tests, in the byte format a
// resource compiler writes (DLGTEMPLATE, or the extended form), so that the
// dialog manager reads them exactly as it reads templates from modules.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <plat/winuser.h>

namespace vxtest {

// Collects a dialog's frame and controls through chained setters, then lays them out as template
// bytes on request. Item and Control only append to a list, whose order becomes the order of the
// controls in the template. Bytes reads that state without changing it, so one builder can be
// serialised, extended and serialised again. The flag given at construction chooses between the
// classic and the extended layout for the header and the items alike.
class TemplateBuilder {
 public:
  static constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kListBox = 0x0083, kComboBox = 0x0085;

  // DS_SETFONT is added whatever the caller passes, because Bytes always writes the font fields
  // and a reader looks for them only when that bit is set.
  explicit TemplateBuilder(DWORD style = WS_POPUP | WS_CAPTION | DS_SETFONT, std::u16string caption = u"Test",
                           bool extended = false)
      : style_(style | DS_SETFONT), caption_(std::move(caption)), extended_(extended) {}

  TemplateBuilder& Item(WORD atom, int id, DWORD style, std::u16string title = u"", short x = 4, short y = 4,
                        short cx = 60, short cy = 12) {
    items_.push_back(ItemSpec{atom, u"", id, static_cast<DWORD>(style | WS_CHILD | WS_VISIBLE), std::move(title), x, y, cx, cy});
    return *this;
  }
  TemplateBuilder& Control(std::u16string cls, int id, DWORD style, std::u16string title = u"", short x = 4,
                           short y = 4, short cx = 60, short cy = 12) {
    items_.push_back(ItemSpec{0, std::move(cls), id, static_cast<DWORD>(style | WS_CHILD | WS_VISIBLE), std::move(title), x, y, cx, cy});
    return *this;
  }

  // The dialog's size in dialog units (200 x 120 unless set).
  TemplateBuilder& Size(short cx, short cy) {
    cx_ = cx, cy_ = cy;
    return *this;
  }
  // The font's size in points (8 unless set).
  TemplateBuilder& Points(WORD points) {
    points_ = points;
    return *this;
  }

  std::vector<BYTE> Bytes() const {
    std::vector<BYTE> out;
    if (extended_) {
      Put<WORD>(out, 1);
      Put<WORD>(out, 0xFFFF);
      Put<DWORD>(out, 0);
      Put<DWORD>(out, 0);
      Put<DWORD>(out, style_);
    } else {
      Put<DWORD>(out, style_);
      Put<DWORD>(out, 0);
    }
    // The count is a 16-bit field and must match the items written below, since the reader walks
    // exactly that many.
    Put<WORD>(out, static_cast<WORD>(items_.size()));
    for (short v : {short(0), short(0), cx_, cy_}) Put<SHORT>(out, v);
    Put<WORD>(out, 0);  // menu
    Put<WORD>(out, 0);  // class
    Str(out, caption_);
    Put<WORD>(out, points_);
    if (extended_) {
      Put<WORD>(out, 400);
      Put<BYTE>(out, 0);
      Put<BYTE>(out, 1);
    }
    Str(out, u"MS Shell Dlg");
    // Items start on four-byte boundaries counted from the start of the template. The classic
    // header with the caption "Test" takes 60 bytes and needs no padding; a three-letter caption
    // gives 58, so two zero bytes follow.
    for (const ItemSpec& item : items_) {
      while (out.size() % 4) out.push_back(0);
      if (extended_) {
        Put<DWORD>(out, 0);
        Put<DWORD>(out, 0);
        Put<DWORD>(out, item.style);
      } else {
        Put<DWORD>(out, item.style);
        Put<DWORD>(out, 0);
      }
      for (short v : {item.x, item.y, item.cx, item.cy}) Put<SHORT>(out, v);
      // The classic form keeps only the low 16 bits of the id, so -1 is written as 0xFFFF; the
      // extended form keeps all 32.
      if (extended_)
        Put<DWORD>(out, static_cast<DWORD>(item.id));
      else
        Put<WORD>(out, static_cast<WORD>(item.id));
      // A nonzero atom wins and is marked by a leading 0xFFFF; zero, as Control stores it, means
      // the class goes out by name.
      if (item.atom) {
        Put<WORD>(out, 0xFFFF);
        Put<WORD>(out, item.atom);
      } else {
        Str(out, item.cls);
      }
      Str(out, item.title);
      Put<WORD>(out, 0);  // no creation data
    }
    return out;
  }

 private:
  struct ItemSpec {
    WORD atom;
    std::u16string cls;
    int id;
    DWORD style;
    std::u16string title;
    short x, y, cx, cy;
  };
  // Callers name T explicitly because its size decides how many bytes are written. The bytes go
  // out in the host's order.
  template <class T>
  static void Put(std::vector<BYTE>& out, T value) {
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
  }
  // Writes UTF-16 units and a terminating zero, so an empty string still takes two bytes.
  static void Str(std::vector<BYTE>& out, const std::u16string& text) {
    for (char16_t c : text) Put<WORD>(out, c);
    Put<WORD>(out, 0);
  }
  DWORD style_;
  std::u16string caption_;
  bool extended_;
  short cx_ = 200, cy_ = 120;
  WORD points_ = 8;
  std::vector<ItemSpec> items_;
};

}  // namespace vxtest
