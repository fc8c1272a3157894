// Window classes: the built-in ones and those modules register. Class names
// compare without case, as on the real platform.
#include <plat/commctrl.h>

#include "user_internal.h"

namespace plat::user {
namespace {

// The list is built on the first call and never freed, so it outlives static destruction. Holding
// each class by unique_ptr keeps its address fixed while later registrations shift the vector,
// which matters because windows keep pointers to their class.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
  static auto* classes = [] {
    auto* list = new std::vector<std::unique_ptr<WindowClass>>;
    const struct {
      const char16_t* name;
      WNDPROC proc;
      int extra;
    } builtins[] = {
        {u"Button", ButtonProc, 0},
        {u"Edit", EditProc, 0},
        {u"Static", StaticProc, 0},
        {u"ListBox", ListBoxProc, 0},
        {u"ComboLBox", ListBoxProc, 0},
        {u"ComboBox", ComboProc, 0},
        {u"#32770", DefDlgProcW, DLGWINDOWEXTRA},
        {UPDOWN_CLASSW, UpDownProc, 0},
        {TRACKBAR_CLASSW, TrackbarProc, 0},
        {PROGRESS_CLASSW, ProgressProc, 0},
        {WC_LISTVIEWW, ListViewProc, 0},
        {WC_HEADERW, HeaderProc, 0},
        {WC_TABCONTROLW, TabProc, 0},
        {TOOLTIPS_CLASSW, TooltipProc, 0},
        {u"ScrollBar", ScrollBarProc, 0},
        // Classes no page of the system drives yet: they keep their text and
        // styles so that a template naming them still builds.
        {u"SysTreeView32", DefWindowProcW, 0},
        {u"SysIPAddress32", DefWindowProcW, 0},
        {u"SysDateTimePick32", DefWindowProcW, 0},
        {u"SysLink", DefWindowProcW, 0},
    };
    for (const auto& b : builtins) {
      auto cls = std::make_unique<WindowClass>();
      cls->name = b.name;
      cls->proc = b.proc;
      cls->cbWndExtra = b.extra;
      // This flag exempts the entry from the duplicate check in Register and makes
      // UnregisterClassW pass over it.
      cls->builtin = true;
      list->push_back(std::move(cls));
    }
    return list;
  }();
  return *classes;
}

// Maps the predefined class atoms to names so that FindClass can search by string alone; 0x0080,
// for example, becomes "Button". An atom outside the table gives null, which FindClass reports as
// not found.
const char16_t* AtomName(ULONG_PTR atom) {
  switch (atom) {
    case 0x0080: return u"Button";
    case 0x0081: return u"Edit";
    case 0x0082: return u"Static";
    case 0x0083: return u"ListBox";
    case 0x0084: return u"ScrollBar";
    case 0x0085: return u"ComboBox";
    case 32770: return u"#32770";
    default: return nullptr;
  }
}

ATOM Register(const std::u16string& name, WNDPROC proc, int extra, UINT style, HINSTANCE instance) {
  if (name.empty() || proc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& classes = Classes();
  for (size_t i = 0; i < classes.size(); ++i) {
    // Built-in entries are skipped, so a module may register its own "button" over the system one,
    // but a second "BUTTON" after that fails.
    if (!classes[i]->builtin && EqualsNoCase(classes[i]->name, name)) {
      SetLastError(1410);  // ERROR_CLASS_ALREADY_EXISTS
      return 0;
    }
  }
  auto cls = std::make_unique<WindowClass>();
  cls->name = name;
  cls->proc = proc;
  // A negative extra size is stored as 0 instead of being rejected.
  cls->cbWndExtra = extra < 0 ? 0 : extra;
  cls->style = style;
  cls->instance = instance;
  // A module's class is found before a built-in one of the same name.
  classes.insert(classes.begin(), std::move(cls));
  // The count includes the 19 built-in entries and the one just added, so the first registration
  // returns 0xC000 + 20 = 0xC014. Unregistering leaves the record in the list, so the count does
  // not drop and the next class gets a new number.
  return static_cast<ATOM>(0xC000 + classes.size());
}

}  // namespace

// Searches front to back and returns the first match, which is what lets a registered class hide a
// built-in one. The list keeps ownership of the result.
const WindowClass* FindClass(LPCWSTR name) {
  if (name == nullptr) return nullptr;
  std::u16string wanted;
  if (IS_INTRESOURCE(name)) {
    const char16_t* known = AtomName(reinterpret_cast<ULONG_PTR>(name));
    if (known == nullptr) return nullptr;
    wanted = known;
  } else {
    wanted = name;
  }
  for (const auto& cls : Classes())
    if (EqualsNoCase(cls->name, wanted)) return cls.get();
  return nullptr;
}

bool IsClass(const Window& w, std::u16string_view name) { return EqualsNoCase(w.className, name); }

}  // namespace plat::user

using namespace plat::user;

extern "C" ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (wc == nullptr || wc->lpszClassName == nullptr) return 0;
  return Register(ToU16(wc->lpszClassName), wc->lpfnWndProc, wc->cbWndExtra, wc->style, wc->hInstance);
}

extern "C" ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  // The size must match exactly; a struct with cbSize left at 0 is refused before its other fields
  // are read.
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXW) || wc->lpszClassName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(ToU16(wc->lpszClassName), wc->lpfnWndProc, wc->cbWndExtra, wc->style, wc->hInstance);
}

extern "C" BOOL UnregisterClassW(LPCWSTR name, HINSTANCE) {
  auto& classes = Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    // A null name also counts as an integer resource, so neither null nor an atom matches anything
    // here and the call returns FALSE.
    if (!(*it)->builtin && !IS_INTRESOURCE(name) && name && EqualsNoCase((*it)->name, name)) {
      // Windows of the class keep a pointer to it: keep the record, unnamed.
      (*it)->name.clear();
      return TRUE;
    }
  }
  return FALSE;
}

extern "C" BOOL GetClassInfoExW(HINSTANCE, LPCWSTR name, WNDCLASSEXW* wc) {
  const WindowClass* cls = FindClass(name);
  if (cls == nullptr || wc == nullptr) {
    SetLastError(1411);  // ERROR_CLASS_DOES_NOT_EXIST
    return FALSE;
  }
  *wc = WNDCLASSEXW{};
  // The reset above discards whatever the caller had filled in, so fields not assigned below, such
  // as the icon and cursor, come back as zero.
  wc->cbSize = sizeof(WNDCLASSEXW);
  wc->style = cls->style;
  wc->lpfnWndProc = cls->proc;
  wc->cbWndExtra = cls->cbWndExtra;
  wc->hInstance = cls->instance;
  // This points into the class record, not to a copy, so the text lasts only until
  // UnregisterClassW clears the name.
  wc->lpszClassName = cls->name.c_str();
  return TRUE;
}

extern "C" int GetClassNameW(HWND window, LPWSTR buffer, int capacity) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  return CopyOut(w->className, buffer, capacity);
}
