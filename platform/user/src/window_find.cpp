// FindWindowW and FindWindowExW: windows by class and title, compared without
// case. Top-level windows are searched from the top of the z-order down (an
// open drop-down list first), a parent's children in their z-order.
#include <algorithm>

#include "user_internal.h"

namespace plat::user {
namespace {

bool ClassMatches(const Window& w, LPCWSTR class_name) {
  if (class_name == nullptr) return true;
  if (IS_INTRESOURCE(class_name)) {
    const WindowClass* cls = FindClass(class_name);
    return cls != nullptr && EqualsNoCase(w.className, cls->name);
  }
  return EqualsNoCase(w.className, class_name);
}

}  // namespace
}  // namespace plat::user

using namespace plat::user;

extern "C" HWND FindWindowExW(HWND parent, HWND after, LPCWSTR class_name, LPCWSTR title) {
  std::vector<HWND> candidates;
  if (parent != nullptr) {
    Window* p = Find(parent);
    if (p == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    candidates = p->children;
  } else {
    candidates = TopLevelWindows();
    std::reverse(candidates.begin(), candidates.end());
  }
  auto it = candidates.begin();
  if (after != nullptr) {
    it = std::find(candidates.begin(), candidates.end(), after);
    if (it == candidates.end()) return nullptr;
    ++it;
  }
  for (; it != candidates.end(); ++it) {
    Window* w = Find(*it);
    if (w && ClassMatches(*w, class_name) && (title == nullptr || EqualsNoCase(w->text, title))) return *it;
  }
  return nullptr;
}

extern "C" HWND FindWindowW(LPCWSTR class_name, LPCWSTR title) {
  return FindWindowExW(nullptr, nullptr, class_name, title);
}
