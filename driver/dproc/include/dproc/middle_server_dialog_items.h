// The items of a dialog template written in memory, for the middle-server
// form dialog. A cursor knows its buffer: an item that would pass the end
// is not written and the cursor comes back empty (`at` null), and every
// later item then fails too.
#pragma once

#include <plat/winuser.h>

namespace vx::dproc {

struct TemplateCursor {
  BYTE* at;     // where the next item goes; null after a failure
  BYTE* end;    // the end of the buffer
  BYTE* base;   // the template's first byte (items align to 4 bytes from it)
  int count;    // items written
  BYTE* last = nullptr;  // the last item written
};

// One item: `style` with WS_CHILD, no extended style, place and size in
// dialog units, the class as an ordinal and the title as a text, no creation
// data; the cursor then moves to the next 4-byte boundary.
TemplateCursor AddDlgItem(TemplateCursor cursor, LPCWSTR title, WORD id, WORD control_class, DWORD style, SHORT x,
                          SHORT y, SHORT cx, SHORT cy);
// An edit (border, tab stop, scrolling sideways), 10 high.
TemplateCursor AddEditItem(TemplateCursor cursor, WORD id, SHORT x, SHORT y, SHORT cx);
// A static, 8 high.
TemplateCursor AddStaticItem(TemplateCursor cursor, LPCWSTR title, WORD id, SHORT x, SHORT y, SHORT cx, DWORD style);
// A centred one-character static ("/", ":") 5 by 10.
TemplateCursor AddSeparatorItem(TemplateCursor cursor, LPCSTR title, WORD id, SHORT x, SHORT y);

}  // namespace vx::dproc
