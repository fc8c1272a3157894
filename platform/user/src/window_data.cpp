// Window data (Get/SetWindowLongPtrW with the dialog slots), properties and
// window text.
#include <cstring>

#include "user_internal.h"

using namespace plat::user;

namespace {

// Reads and writes the values kept with a window: its numbered slots, its named properties and its
// text. A slot index is tried first as one of the fixed negative indexes, then, for dialogs, as a
// dialog slot, and last as an offset into the class's extra bytes; reading and writing must keep
// the same order to reach the same place. Properties live in the record's map and send no
// messages. Text goes through messages to the window's procedure, so a control can answer for
// itself, and the ANSI functions convert and then use the wide ones.
bool ExtraSlot(Window& w, int index, size_t size, BYTE** at) {
  if (index < 0 || static_cast<size_t>(index) + size > w.extra.size()) return false;
  *at = w.extra.data() + index;
  return true;
}

// Gives the address of the field behind a dialog index, so getter and setter share one mapping.
// The dialog procedure is handled apart by both, as its field has another type.
LONG_PTR* DialogSlot(Window& w, int index) {
  if (!w.isDialog) return nullptr;
  switch (index) {
    case DWLP_MSGRESULT: return &w.msgResult;
    case DWLP_USER: return &w.dlgUser;
    default: return nullptr;
  }
}

}  // namespace

extern "C" LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  Window* w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(window));
    case GWLP_ID: return w->id;
    // Passing through LONG extends the sign: a style of 0x80000000 comes back as a negative
    // number, as callers of the 32-bit function see it.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: break;
  }
  // The dialog indexes are not negative and would also be valid offsets into the extra bytes, so
  // they must be tested before ExtraSlot.
  if (w->isDialog && index == static_cast<int>(DWLP_DLGPROC)) return reinterpret_cast<LONG_PTR>(w->dlgProc);
  if (LONG_PTR* slot = DialogSlot(*w, index)) return *slot;
  BYTE* at = nullptr;
  if (ExtraSlot(*w, index, sizeof(LONG_PTR), &at)) {
    LONG_PTR value;
    // Copied bytewise, because the offset is the caller's and need not be aligned for a LONG_PTR.
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  SetLastError(1413);  // ERROR_INVALID_INDEX
  return 0;
}

extern "C" LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  Window* w = Find(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      // A null procedure is ignored, so the window keeps one that can be called; the old one is
      // returned for subclassing code to chain to.
      if (value != 0) w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      // Only a pop-up's owner changes here; a child gets a new parent through SetParent, which
      // also keeps the children lists right.
      if (!(w->style & WS_CHILD)) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWL_STYLE:
      old = static_cast<LONG>(w->style);
      // Only stores the bits. Changing WS_VISIBLE or WS_DISABLED here sends no message and marks
      // nothing for painting, unlike ShowWindow and EnableWindow.
      w->style = static_cast<DWORD>(value);
      return old;
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    default: break;
  }
  if (w->isDialog && index == static_cast<int>(DWLP_DLGPROC)) {
    old = reinterpret_cast<LONG_PTR>(w->dlgProc);
    w->dlgProc = reinterpret_cast<DLGPROC>(value);
    return old;
  }
  if (LONG_PTR* slot = DialogSlot(*w, index)) {
    old = *slot;
    *slot = value;
    return old;
  }
  BYTE* at = nullptr;
  if (ExtraSlot(*w, index, sizeof(LONG_PTR), &at)) {
    std::memcpy(&old, at, sizeof old);
    std::memcpy(at, &value, sizeof value);
    return old;
  }
  SetLastError(1413);
  return 0;
}

extern "C" LONG GetWindowLongW(HWND window, int index) {
  // Keeps the low 32 bits, enough for styles; pointers need the Ptr form where they are wider.
  return static_cast<LONG>(GetWindowLongPtrW(window, index));
}

extern "C" LONG SetWindowLongW(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrW(window, index, value));
}

extern "C" int GetDlgCtrlID(HWND window) {
  Window* w = Find(window);
  return w ? static_cast<int>(w->id) : 0;
}

extern "C" BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data) {
  Window* w = Find(window);
  if (w == nullptr || name == nullptr) return FALSE;
  // An atom is a number, not a pointer to text, so it must be told apart before ToU16 reads it;
  // its key is one character of that value. The three property functions must build keys alike.
  // Setting a name again replaces its data.
  w->props[IS_INTRESOURCE(name) ? std::u16string(1, static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(name)))
                                : ToU16(name)] = data;
  return TRUE;
}

extern "C" HANDLE GetPropW(HWND window, LPCWSTR name) {
  Window* w = Find(window);
  if (w == nullptr || name == nullptr) return nullptr;
  auto key = IS_INTRESOURCE(name) ? std::u16string(1, static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(name)))
                                  : ToU16(name);
  auto it = w->props.find(key);
  return it == w->props.end() ? nullptr : it->second;
}

extern "C" HANDLE RemovePropW(HWND window, LPCWSTR name) {
  // Fetched before the entry goes, to be returned. Whatever the handle refers to is not freed;
  // that stays with the caller.
  HANDLE data = GetPropW(window, name);
  if (Window* w = Find(window); w && name) {
    w->props.erase(IS_INTRESOURCE(name)
                       ? std::u16string(1, static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(name)))
                       : ToU16(name));
  }
  return data;
}

// ---- Text -------------------------------------------------------------------

extern "C" BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (!Find(window)) return FALSE;
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

extern "C" int GetWindowTextW(HWND window, LPWSTR buffer, int capacity) {
  if (!Find(window) || buffer == nullptr || capacity <= 0) return 0;
  // Leaves an empty string in the buffer if the procedure does not answer WM_GETTEXT.
  buffer[0] = 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(capacity),
                                       reinterpret_cast<LPARAM>(buffer)));
}

extern "C" int GetWindowTextLengthW(HWND window) {
  if (!Find(window)) return 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

extern "C" BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!Find(window)) return FALSE;
  // The length -1 makes the count include the final null: "Go" gives 3. If the conversion fails,
  // the string still has one null character and the title becomes empty.
  const int n = MultiByteToWideChar(CP_ACP, 0, text ? text : "", -1, nullptr, 0);
  std::u16string wide(static_cast<size_t>(n > 0 ? n : 1), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text ? text : "", -1, wide.data(), n);
  return SetWindowTextW(window, wide.c_str());
}

extern "C" int GetWindowTextA(HWND window, LPSTR buffer, int capacity) {
  if (!Find(window) || buffer == nullptr || capacity <= 0) return 0;
  const int length = GetWindowTextLengthW(window);
  std::u16string wide(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(window, wide.data(), length + 1);
  // Returns 0 when the buffer is too small. "Hello" with a capacity of 3 takes the branch below,
  // which leaves "He" and a null and returns 2; when all fits, n - 1 leaves the null out of the
  // count.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, buffer, capacity, nullptr, nullptr);
  if (n == 0) {
    // Too small: keep what fits, as the platform truncates.
    std::string all(static_cast<size_t>(length) * 2 + 2, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, all.data(), static_cast<int>(all.size()), nullptr, nullptr);
    std::strncpy(buffer, all.c_str(), static_cast<size_t>(capacity) - 1);
    buffer[capacity - 1] = 0;
    return static_cast<int>(std::strlen(buffer));
  }
  return n - 1;
}
