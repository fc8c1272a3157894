// Creating and destroying windows. DestroyWindow sends WM_DESTROY to the
// window while its children still exist (procedures read their controls in
// WM_DESTROY), then destroys the children and the owned pop-ups, then sends
// WM_NCDESTROY and lets the handle go stale.
#include <algorithm>

#include <plat/wingdi.h>

#include "user_internal.h"

namespace plat::user {
// Brings windows into the table and takes them out again, and answers questions about parents,
// owners, children and siblings. A new record gets its handle and its place in the parent's list
// before the first message, so its procedure can already use both; a refused creation is undone by
// the ordinary destruction. Links between windows are handles: a child is known on both sides, in
// its own record and in its parent's list, and the two must change together, while an owner is
// known only to the pop-up. Messages may destroy windows, so handles are looked up again after
// them.
void ForgetWindowTimers(HWND window);
void ForgetPostedMessages(HWND window);
void ForgetFocus(HWND window);
}  // namespace plat::user

using namespace plat::user;

extern "C" HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR name, DWORD style, int x, int y,
                                int cx, int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  const WindowClass* cls = FindClass(class_name);
  if (cls == nullptr) {
    SetLastError(1407);  // ERROR_CANNOT_FIND_WND_CLASS
    return nullptr;
  }
  if (parent != nullptr && Find(parent) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && parent == nullptr) {
    SetLastError(1406);  // ERROR_TLW_WITH_WSCHILD
    return nullptr;
  }
  auto record = std::make_shared<Window>();
  record->cls = cls;
  record->className = cls->name;
  record->instance = instance;
  record->style = style;
  record->exStyle = ex_style;
  record->proc = cls->proc;
  record->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
  // A class with room for the dialog slots counts as a dialog even with a procedure of its own, so
  // the DWLP_ indexes reach the record's fields.
  record->isDialog = cls->proc == DefDlgProcW || cls->cbWndExtra >= DLGWINDOWEXTRA;
  if (x == CW_USEDEFAULT) x = 0, y = 0;
  if (cx == CW_USEDEFAULT) cx = 0, cy = 0;
  record->rect = RECT{x, y, x + cx, y + cy};
  if (style & WS_CHILD) {
    record->parent = parent;
    record->id = reinterpret_cast<LONG_PTR>(menu);
  } else if (parent != nullptr) {
    // The owner is a top-level window: a pop-up created with a button as its parent is owned by
    // the dialog around that button.
    record->owner = GetAncestor(parent, GA_ROOT);
  }
  Window* w = Insert(record);
  HWND self = w->handle;
  if (Window* p = Find(parent); p && (style & WS_CHILD)) p->children.push_back(self);

  CREATESTRUCTW cs{param, instance, menu, parent, cy, cx, y, x, static_cast<LONG>(style), name, class_name, ex_style};
  // Either message can refuse the window: WM_NCCREATE by returning 0, which also keeps WM_CREATE
  // from being sent, and WM_CREATE by returning -1.
  if (!SendMessageW(self, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
      SendMessageW(self, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(self);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The procedure may have destroyed its own window while handling these messages; the caller then
  // gets null, not a stale handle.
  return Find(self) ? self : nullptr;
}

extern "C" BOOL DestroyWindow(HWND window) {
  // The reference keeps the record alive to the end of the function, even past Remove. The flag
  // makes a second call from inside WM_DESTROY return FALSE.
  Ref keep = FindRef(window);
  if (!keep || keep->destroying) return FALSE;
  keep->destroying = true;
  ForgetFocus(window);
  SendMessageW(window, WM_DESTROY, 0, 0);
  // Children and owned pop-ups go after the window has had its WM_DESTROY.
  for (;;) {
    Window* w = Find(window);
    if (w == nullptr) break;
    // The search starts afresh each round because destroying a child changes this list. Children
    // already being destroyed are skipped: DestroyWindow refuses them and leaves them listed, so
    // the loop would never end.
    auto alive = std::find_if(w->children.begin(), w->children.end(), [](HWND c) {
      Window* cw = Find(c);
      return cw && !cw->destroying;
    });
    if (alive == w->children.end()) break;
    DestroyWindow(*alive);
  }
  for (HWND top : TopLevelWindows()) {
    Window* t = Find(top);
    if (t && t->owner == window && !t->destroying) DestroyWindow(top);
  }
  SendMessageW(window, WM_NCDESTROY, 0, 0);
  if (Window* p = Find(keep->parent)) std::erase(p->children, window);
  ForgetWindowTimers(window);
  ForgetPostedMessages(window);
  ForgetWindowDcs(window);
  // Deleted after the last message, since the procedures may still use the font until then.
  if (keep->ownedFont) DeleteObject(keep->ownedFont);
  Remove(window);
  return TRUE;
}

extern "C" BOOL IsWindow(HWND window) { return Find(window) != nullptr; }

extern "C" BOOL IsChild(HWND parent, HWND window) {
  for (Window* w = Find(window); w && (w->style & WS_CHILD); w = Find(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

extern "C" HWND GetParent(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

extern "C" HWND SetParent(HWND window, HWND parent) {
  Window* w = Find(window);
  if (w == nullptr || (parent && !Find(parent))) return nullptr;
  HWND old = w->parent;
  if (Window* p = Find(old)) std::erase(p->children, window);
  w->parent = parent;
  if (Window* p = Find(parent)) {
    p->children.push_back(window);
    w->style |= WS_CHILD;
  }
  return old;
}

extern "C" HWND GetAncestor(HWND window, UINT flags) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  switch (flags) {
    case GA_PARENT: return (w->style & WS_CHILD) ? w->parent : nullptr;
    case GA_ROOT:
      // Climbs while the window is a child; a child whose parent is gone counts as its own root.
      while (w->style & WS_CHILD) {
        Window* p = Find(w->parent);
        if (p == nullptr) break;
        w = p;
      }
      return w->handle;
    case GA_ROOTOWNER: {
      HWND root = GetAncestor(window, GA_ROOT);
      while (Window* r = Find(root)) {
        if (r->owner == nullptr) break;
        root = r->owner;
      }
      return root;
    }
    default: return nullptr;
  }
}

extern "C" HWND GetWindow(HWND window, UINT command) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (command == GW_OWNER) return w->owner;
  std::vector<HWND> siblings;
  if (Window* p = Find(w->parent); p && (w->style & WS_CHILD))
    siblings = p->children;
  else
    siblings = TopLevelWindows();
  auto it = std::find(siblings.begin(), siblings.end(), window);
  if (it == siblings.end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

extern "C" HWND GetTopWindow(HWND window) {
  if (window == nullptr) {
    auto tops = TopLevelWindows();
    // TopLevelWindows runs from bottom to top, so the topmost window is the last.
    return tops.empty() ? nullptr : tops.back();
  }
  return GetWindow(window, GW_CHILD);
}

extern "C" HWND GetDesktopWindow() { return nullptr; }

extern "C" BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  Window* w = Find(parent);
  if (w == nullptr || proc == nullptr) return FALSE;
  // A copy, because the callback may create or destroy children during the walk; the handles are
  // checked one by one for the same reason.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (!Find(c)) continue;
    if (!proc(c, param)) return FALSE;
    if (!EnumChildWindows(c, proc, param) && Find(c) && !Find(c)->children.empty()) return FALSE;
  }
  return TRUE;
}
