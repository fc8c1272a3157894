// Edit controls. WM_SETTEXT (and SetWindowTextW) replaces the text and sends
// EN_UPDATE then EN_CHANGE, once per write, however long the text. The limit
// (EM_LIMITTEXT, in characters) binds typing, pasting and EM_REPLACESEL only.
// Typing arrives as WM_CHAR, one character at a time, each change followed by
// EN_UPDATE and EN_CHANGE; a paste is one change. A multi-line edit's first
// visible line is its vertical bar's position: WM_VSCROLL, EM_LINESCROLL and
// the page keys move it, a new text starts at the top.
#include <algorithm>

#include "control_paint.h"
#include "scroll_bar.h"
#include "text_tab_stops.h"

namespace plat::user {
namespace {

// Keeps an edit control's text in its Window and its selection, limit and flags in EditData, and
// edits them in answer to messages. Typing, deleting, cutting, pasting and EM_REPLACESEL all go
// through ReplaceSelection, and the caller runs Changed only if it reports a change. WM_SETTEXT
// writes the text directly and resets selection, modified flag and scroll position. Line scrolling
// goes through ScrollLines, which clamps to the bar's range. Cut, copy and paste share one string
// held in the process.
constexpr UINT kDefaultLimit = 32767;

struct EditData : ControlData {
  UINT limit = kDefaultLimit;
  // Offsets in UTF-16 units. selStart may be greater than selEnd, and the arrow keys move from
  // selEnd, so readers take the minimum and maximum.
  size_t selStart = 0;
  size_t selEnd = 0;
  bool modified = false;
  WCHAR passwordChar = 0;
  TextTabStops tabs;
};

// Allocated on first use and never freed, so it stays usable while other static objects are being
// destroyed at exit.
std::u16string& Clipboard() {
  static auto* text = new std::u16string;
  return *text;
}

// Callers make this their last step, because the parent's handlers may change the text again or
// destroy the window.
void Changed(HWND edit) {
  NotifyCommand(edit, EN_UPDATE);
  NotifyCommand(edit, EN_CHANGE);
}

// Replaces the selection with `insert`, cut to the limit when `limited`;
// returns whether the text changed.
bool ReplaceSelection(HWND edit, std::u16string insert, bool limited) {
  Window* w = Find(edit);
  auto* data = ControlOf<EditData>(edit);
  if (w == nullptr || data == nullptr) return false;
  // Orders the two ends and cuts them to the text: selStart 7 and selEnd 2 in a text of 5 give
  // start 2 and end 5.
  const size_t start = std::min({data->selStart, data->selEnd, w->text.size()});
  const size_t end = std::min(std::max(data->selStart, data->selEnd), w->text.size());
  if (limited) {
    // The text being replaced does not count against the limit: with limit 10, 10 characters and 3
    // selected, kept is 7 and room is 3. The comparison keeps the unsigned subtraction from
    // wrapping when the text is already over the limit.
    const size_t kept = w->text.size() - (end - start);
    const size_t room = data->limit > kept ? data->limit - kept : 0;
    if (insert.size() > room) {
      insert.resize(room);
      NotifyCommand(edit, EN_MAXTEXT);
      // The EN_MAXTEXT handler may have destroyed the window, so both pointers are fetched again.
      w = Find(edit);
      data = ControlOf<EditData>(edit);
      if (w == nullptr || data == nullptr) return false;
    }
  }
  // Nothing to insert and nothing selected is no change: the modified flag stays and the caller
  // sends no notifications.
  if (insert.empty() && start == end) return false;
  w->text.replace(start, end - start, insert);
  data->selStart = data->selEnd = start + insert.size();
  data->modified = true;
  MarkInvalid(edit, nullptr);
  return true;
}

// Shifts ASCII letters only. With both styles set lower case wins, as an 'a' raised to 'A' is
// lowered again by the second test.
std::u16string Cased(const Window& w, std::u16string text) {
  for (auto& c : text) {
    if ((w.style & ES_UPPERCASE) && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if ((w.style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return text;
}

LRESULT OnChar(HWND edit, Window& w, EditData& data, WCHAR c) {
  if (w.style & ES_READONLY) return 0;
  if (c == VK_BACK) {
    // With no selection, backspace first selects the character before the caret and then deletes
    // it like any selection. At offset 0 the selection stays empty, so nothing is sent.
    if (data.selStart == data.selEnd && data.selStart > 0) data.selStart -= 1;
    if (ReplaceSelection(edit, {}, false)) Changed(edit);
    return 0;
  }
  const bool multiline = (w.style & ES_MULTILINE) != 0;
  // Drops control characters, apart from Enter and Tab in a multi-line edit. Backspace, also below
  // 0x20, has to be handled before this.
  if (c < 0x20 && !(multiline && (c == u'\r' || c == u'\t'))) return 0;
  if ((w.style & ES_NUMBER) && (c < u'0' || c > u'9')) return 0;
  // Enter is stored as two characters, which both count against the limit; GetLine and
  // EM_GETLINECOUNT rely on the line feed.
  std::u16string insert = c == u'\r' ? std::u16string(u"\r\n") : std::u16string(1, c);
  if (ReplaceSelection(edit, Cased(w, insert), true)) Changed(edit);
  return 0;
}

LRESULT OnPaste(HWND edit, Window& w) {
  if (w.style & ES_READONLY) return 0;
  std::u16string text = Clipboard();
  // A single-line edit takes only the first line: "ab\r\ncd" pastes "ab". Without a line break
  // find_first_of returns npos and the whole text is kept.
  if (!(w.style & ES_MULTILINE)) text = text.substr(0, text.find_first_of(u"\r\n"));
  if (ReplaceSelection(edit, Cased(w, text), true)) Changed(edit);
  return 0;
}

// A multi-line edit's first visible line; the page keys move it a page.
void ScrollLines(HWND edit, int first) {
  ScrollBarState* bar = BarState(edit, SB_VERT);
  if (bar == nullptr) return;
  // std::clamp needs LastPos to be no less than the bar's minimum. An unchanged position returns
  // below without a repaint.
  const int next = std::clamp(first, bar->min, LastPos(*bar));
  if (next == bar->pos) return;
  bar->pos = next;
  MarkInvalid(edit, nullptr);
}

LRESULT OnKeyDown(HWND edit, Window& w, EditData& data, WPARAM key) {
  const size_t length = w.text.size();
  if ((key == VK_PRIOR || key == VK_NEXT) && (w.style & ES_MULTILINE)) {
    if (const ScrollBarState* bar = BarState(edit, SB_VERT))
      ScrollLines(edit, ScrollTarget(*bar, key == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0));
    return 0;
  }
  switch (key) {
    case VK_DELETE:
      if (w.style & ES_READONLY) return 0;
      // Delete with no selection takes in the next character; at the end of the text it does
      // nothing.
      if (data.selStart == data.selEnd && data.selEnd < length) data.selEnd += 1;
      if (ReplaceSelection(edit, {}, false)) Changed(edit);
      return 0;
    case VK_HOME: data.selStart = data.selEnd = 0; return 0;
    case VK_END: data.selStart = data.selEnd = length; return 0;
    case VK_LEFT:
      // Left and Right drop the selection and step from selEnd: with 2 to 5 selected, Left puts
      // the caret at 4 and Right at 6, if the text is that long.
      data.selStart = data.selEnd = data.selEnd > 0 ? data.selEnd - 1 : 0;
      return 0;
    case VK_RIGHT:
      data.selStart = data.selEnd = std::min(length, data.selEnd + 1);
      return 0;
    default: return 0;
  }
}

LRESULT GetLine(const Window& w, WPARAM line, LPARAM lparam) {
  auto* buffer = reinterpret_cast<LPWSTR>(lparam);
  if (buffer == nullptr) return 0;
  // The caller passes the buffer's size in its first WORD, so it must be read before the copy
  // overwrites it.
  const WORD capacity = static_cast<WORD>(buffer[0]);
  size_t begin = 0;
  for (WPARAM i = 0; i < line; ++i) {
    const size_t next = w.text.find(u'\n', begin);
    if (next == std::u16string::npos) return 0;
    begin = next + 1;
  }
  size_t end = w.text.find(u'\n', begin);
  if (end == std::u16string::npos) end = w.text.size();
  if (end > begin && w.text[end - 1] == u'\r') --end;
  const size_t n = std::min<size_t>(end - begin, capacity);
  // No terminating null is written; the caller must go by the returned count.
  std::copy_n(w.text.data() + begin, n, buffer);
  return static_cast<LRESULT>(n);
}

}  // namespace

void SetClipboardText(std::u16string text) { Clipboard() = std::move(text); }

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(edit);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<EditData>();
  auto* data = dynamic_cast<EditData*>(w->control.get());
  if (data == nullptr) return DefWindowProcW(edit, message, wparam, lparam);
  switch (message) {
    case WM_SETTEXT:
      // The limit, the case styles and ES_READONLY are not applied here, and a null pointer
      // empties the text.
      w->text = lparam ? ToU16(reinterpret_cast<LPCWSTR>(lparam)) : std::u16string();
      data->selStart = data->selEnd = 0;
      data->modified = false;
      w->scrollBars[SB_VERT].pos = 0;
      MarkInvalid(edit, nullptr);
      // Sent after text, selection and flags are all set, so a handler that reads the control back
      // sees the new state.
      Changed(edit);
      return TRUE;
    case WM_CHAR: return OnChar(edit, *w, *data, static_cast<WCHAR>(wparam));
    case WM_KEYDOWN: return OnKeyDown(edit, *w, *data, wparam);
    case WM_PASTE: return OnPaste(edit, *w);
    case WM_CUT:
    case WM_CLEAR:
      if (w->style & ES_READONLY) return 0;
      if (message == WM_CUT) {
        const size_t a = std::min(data->selStart, data->selEnd);
        const size_t b = std::min(std::max(data->selStart, data->selEnd), w->text.size());
        // An empty selection leaves the clipboard string as it was.
        if (a < b) Clipboard() = w->text.substr(a, b - a);
      }
      if (ReplaceSelection(edit, {}, false)) Changed(edit);
      return 0;
    case WM_COPY: {
      const size_t a = std::min(data->selStart, data->selEnd);
      const size_t b = std::min(std::max(data->selStart, data->selEnd), w->text.size());
      if (a < b) Clipboard() = w->text.substr(a, b - a);
      return 0;
    }
    case EM_SETSEL: {
      const size_t length = w->text.size();
      const auto start = static_cast<LONG>(wparam);
      const auto end = static_cast<LONG>(lparam);
      // A start of -1 only drops the selection, leaving the caret at selEnd.
      if (start == -1) {
        data->selStart = data->selEnd = std::min(data->selEnd, length);
      } else {
        data->selStart = std::min<size_t>(static_cast<size_t>(start < 0 ? 0 : start), length);
        // A negative end means the end of the text, so 0 and -1 select everything. The ends are
        // not swapped, so a reversed selection is stored as given.
        data->selEnd = end < 0 ? length : std::min<size_t>(static_cast<size_t>(end), length);
      }
      return 0;
    }
    case EM_GETSEL: {
      const auto a = static_cast<DWORD>(std::min(data->selStart, data->selEnd));
      const auto b = static_cast<DWORD>(std::max(data->selStart, data->selEnd));
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = a;
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = b;
      // Each half of the result holds 16 bits, so offsets above 0xFFFF are capped there; the
      // pointers receive the full values.
      return MAKELRESULT(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF));
    }
    case EM_REPLACESEL:
      // Works on a read-only edit too, and applies the limit but not the case or digit styles.
      if (ReplaceSelection(edit, ToU16(reinterpret_cast<LPCWSTR>(lparam)), true)) Changed(edit);
      return 0;
    // Zero asks for the largest limit. Text already longer than a new limit is not cut; it only
    // leaves no room for more.
    case EM_LIMITTEXT: data->limit = wparam ? static_cast<UINT>(wparam) : 0x7FFFFFFE; return 0;
    case EM_GETLIMITTEXT: return data->limit;
    case EM_SETREADONLY:
      if (wparam)
        w->style |= ES_READONLY;
      else
        w->style &= ~static_cast<DWORD>(ES_READONLY);
      return TRUE;
    case EM_SETTABSTOPS: return data->tabs.Set(wparam, lparam);
    case EM_GETMODIFY: return data->modified;
    case EM_SETMODIFY: data->modified = wparam != 0; return 0;
    // One more than the line feeds, so an empty text has one line.
    case EM_GETLINECOUNT: return 1 + std::count(w->text.begin(), w->text.end(), u'\n');
    case EM_GETLINE: return GetLine(*w, wparam, lparam);
    case EM_SETPASSWORDCHAR: data->passwordChar = static_cast<WCHAR>(wparam); return 0;
    case EM_GETPASSWORDCHAR: return data->passwordChar;
    case EM_CANUNDO:
    case EM_UNDO:
    case EM_EMPTYUNDOBUFFER:
    case EM_SCROLLCARET: return 0;
    case EM_GETFIRSTVISIBLELINE: return GetScrollPos(edit, SB_VERT);
    case EM_LINESCROLL: {
      if (!(w->style & ES_MULTILINE)) return FALSE;
      // lparam is a signed line count, negative for up; ScrollLines keeps the result within the
      // bar's range.
      ScrollLines(edit, GetScrollPos(edit, SB_VERT) + static_cast<int>(lparam));
      return TRUE;
    }
    case WM_VSCROLL:
      if (const ScrollBarState* bar = BarState(edit, SB_VERT); bar && (w->style & ES_MULTILINE))
        ScrollLines(edit, ScrollTarget(*bar, LOWORD(wparam), static_cast<short>(HIWORD(wparam))));
      return 0;
    case WM_SETFOCUS: NotifyCommand(edit, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyCommand(edit, EN_KILLFOCUS); return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_PAINT: PaintEdit(edit); return 0;
    default: return DefWindowProcW(edit, message, wparam, lparam);
  }
}

std::vector<INT> EditTabStops(HWND edit, HDC dc) {
  TEXTMETRICW font{};
  // Falls back to the dialog base unit when the metrics can't be read or give no positive width.
  const INT average = GetTextMetricsW(dc, &font) && font.tmAveCharWidth > 0 ? font.tmAveCharWidth : kDialogBaseUnitX;
  const auto* d = ControlOf<EditData>(edit);
  // A handle without edit state gets the stops of a default TextTabStops.
  return d ? d->tabs.Pixels(average) : TextTabStops{}.Pixels(average);
}

}  // namespace plat::user
