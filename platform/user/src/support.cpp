// Text helpers, notifications to parents and the failure channel.
#include <algorithm>
#include <cstdio>
#include <functional>

#include <plat/ui_driver.h>

#include "user_internal.h"

namespace plat::user {
namespace {

// Gives the controls shared text helpers, carries their notifications to the parent window and
// collects failures. Equality and prefix tests fold case one UTF-16 unit at a time, without a
// locale. Both notification helpers send at once and hand back the receiver's result. Failures
// gather in one list until TakeFailures empties it, and each also goes to the handler or, when
// none is set, to stderr.
char16_t Fold(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 32);  // full-width letters
  return c;
}

}  // namespace

std::u16string ToU16(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

int CopyOut(const std::u16string& text, LPWSTR buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return 0;
  // The capacity includes the terminator: "abcdef" into 4 units gives "abc" and returns 3.
  const int n = std::min(static_cast<int>(text.size()), capacity - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = a[i], y = b[i];
    // Only a to z fold in this ordering; other units compare by their code value.
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  // The size test must come first, so that the cut has the prefix's full length. An empty prefix
  // matches any text.
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

LRESULT NotifyCommand(HWND control, UINT code) {
  Window* w = Find(control);
  // Only a child has a parent to tell; for other windows nothing is sent.
  if (w == nullptr || !(w->style & WS_CHILD)) return 0;
  return SendMessageW(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
                      reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, NMHDR* header, UINT code) {
  Window* w = Find(control);
  if (w == nullptr || header == nullptr) return 0;
  header->hwndFrom = control;
  header->idFrom = static_cast<UINT_PTR>(w->id);
  header->code = code;
  // Unlike NotifyCommand, a window that is not a child still reports, to its owner.
  HWND parent = (w->style & WS_CHILD) ? w->parent : w->owner;
  return SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(header));
}

void SetTextSilently(HWND window, std::u16string text) {
  if (Window* w = Find(window)) {
    // Writes the text directly, so this function sends the window no message and its parent no
    // notification.
    w->text = std::move(text);
    MarkInvalid(window, nullptr);
  }
}

}  // namespace plat::user

namespace plat::ui {
namespace {
std::vector<std::string>& FailureList() {
  static auto* list = new std::vector<std::string>;
  return *list;
}
std::function<void(const std::string&)>& Handler() {
  static auto* handler = new std::function<void(const std::string&)>;
  return *handler;
}
}  // namespace

void SetFailureHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

std::vector<std::string> TakeFailures() {
  std::vector<std::string> result;
  // The swap hands over the list and leaves an empty one, so each failure is returned once.
  result.swap(FailureList());
  return result;
}
}  // namespace plat::ui

namespace plat::user {
void Fail(const std::string& message) {
  // Stored before the handler runs, so a handler that calls TakeFailures finds this message too.
  plat::ui::FailureList().push_back(message);
  if (plat::ui::Handler())
    plat::ui::Handler()(message);
  else
    std::fprintf(stderr, "ui driver: %s\n", message.c_str());
}
}  // namespace plat::user

namespace plat::ui {
void Failure(const std::string& message) { plat::user::Fail(message); }
}  // namespace plat::ui
