// The test driver: a person's actions on the headless windows, and what a
// person would read back.
#include <algorithm>
#include <array>

#include <plat/kernel.h>
#include <plat/winnls.h>
#include <plat/ui_driver.h>

#include "dialog_internal.h"
#include "user_internal.h"

namespace plat::user {
// Acts on windows as a person would and reads back what they show. An action first checks that its
// target exists, is visible and is enabled, then sends the messages or calls the control's own
// selection routine, and finally pumps posted messages so that their effects are in place on
// return. A refused target is reported through Fail and gives false. Reset brings the shared state
// back between tests: windows, scripts, keys, cursor, clock-independent settings and failures.
void AdvanceClock(ULONGLONG milliseconds);
ULONGLONG ClockNow();
std::array<BYTE, 256>& KeyStates();
POINT& CursorPosition();
std::vector<HCURSOR>& CursorChanges();
HCURSOR& CurrentCursor();
void ForgetScripts();
void ForgetImageDraws();
void ForgetFileDialogAnswers();
}  // namespace plat::user

namespace plat::ui {
namespace {

using plat::user::Find;
using plat::user::Window;

// Set when a test changed the OS version or code page, so Reset restores them.
bool g_settings_changed = false;

// A person can act only on a control they can see and that takes input.
bool Usable(HWND control, const char* action) {
  Window* w = Find(control);
  if (w == nullptr) {
    plat::user::Fail(std::string(action) + ": no such window");
    return false;
  }
  // A hidden or disabled parent may matter here as well, since the answer comes from the window
  // functions and not from the control's own style.
  if (!IsWindowVisible(control) || !IsWindowEnabled(control)) {
    plat::user::Fail(std::string(action) + " refused: control " + std::to_string(w->id) +
                     (IsWindowVisible(control) ? " is disabled" : " is hidden"));
    return false;
  }
  return true;
}

// The result is worked out by the caller before the pump, so it tells how things stood right after
// the action, not after the posted messages.
bool Done(bool ok) {
  plat::user::PumpPosted();
  return ok;
}

void Collect(HWND parent, std::u16string_view class_name, std::vector<HWND>& out) {
  Window* w = Find(parent);
  if (w == nullptr) return;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (cw == nullptr) continue;
    // A match is listed before its own descendants, and the search goes on below it. The parent
    // itself is not tested.
    if (plat::user::IsClass(*cw, class_name)) out.push_back(c);
    Collect(c, class_name, out);
  }
}

}  // namespace

std::vector<void (*)()>& ResetHooks() {
  static auto* hooks = new std::vector<void (*)()>;
  return *hooks;
}

void AddResetHook(void (*hook)()) {
  // A hook added twice is kept once, so it runs once in each Reset.
  if (std::find(ResetHooks().begin(), ResetHooks().end(), hook) == ResetHooks().end()) ResetHooks().push_back(hook);
}

void Reset() {
  // Windows go first, while the scripts and other state are still there for whatever their
  // destruction sets off. The pump then delivers what was posted meanwhile.
  for (HWND top : plat::user::TopLevelWindows()) DestroyWindow(top);
  plat::user::PumpPosted();
  plat::user::ForgetScripts();
  plat::user::ForgetDialogState();
  plat::user::ForgetImageDraws();
  plat::user::ForgetFileDialogAnswers();
  plat::user::KeyStates().fill(0);
  plat::user::CursorPosition() = POINT{0, 0};
  plat::user::CursorChanges().clear();
  plat::user::CurrentCursor() = nullptr;
  for (auto hook : ResetHooks()) hook();
  if (g_settings_changed) {
    // One flag stands for both settings, so changing either one restores both.
    plat::SetOsVersion(6, 1, 7601);
    plat::SetAnsiCodePage(1252);
    g_settings_changed = false;
  }
  plat::SetHostProgramPath({});
  plat::SetUserLocale({});
  // Comes last to drop failures reported during the teardown itself, which would otherwise show up
  // in the next test.
  TakeFailures();
}

const std::vector<HCURSOR>& CursorChanges() { return plat::user::CursorChanges(); }

bool Click(HWND control) {
  if (!Usable(control, "click")) return false;
  // Both messages carry position 0, 0 and no key flags.
  SendMessageW(control, WM_LBUTTONDOWN, 0, 0);
  SendMessageW(control, WM_LBUTTONUP, 0, 0);
  return Done(true);
}

bool SetCheck(HWND control, bool checked) {
  for (int i = 0; i < 3; ++i) {
    // A three-state button may need two clicks, for example from indeterminate through unchecked
    // to checked, so the state is read again before each click. Indeterminate counts as not
    // checked: asking for false then succeeds without a click.
    const bool now = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (now == checked) return true;
    if (!Click(control)) return false;
  }
  plat::user::Fail("set check: the button does not take the state");
  return false;
}

bool Focus(HWND control) {
  if (!Usable(control, "focus")) return false;
  SetFocus(control);
  // The focus is compared before the pump, so a handler that moves it on at once makes this false.
  return Done(GetFocus() == control);
}

bool Type(HWND edit, std::u16string_view text) {
  if (!Usable(edit, "type")) return false;
  SetFocus(edit);
  for (char16_t c : text) {
    // A character can close the window that holds the edit, so it is looked up again before each
    // one. Losing it with text still to type gives false.
    if (!Find(edit)) return Done(false);
    SendMessageW(edit, WM_CHAR, c, 1);
    // Posted messages are handled after each character, as they would be between two real key
    // presses.
    plat::user::PumpPosted();
  }
  return Done(true);
}

bool Paste(HWND edit, std::u16string_view text) {
  if (!Usable(edit, "paste")) return false;
  SetFocus(edit);
  // This replaces the clipboard's text, and the new text stays there after the paste.
  plat::user::SetClipboardText(std::u16string(text));
  SendMessageW(edit, WM_PASTE, 0, 0);
  return Done(true);
}

bool SelectComboIndex(HWND combo, int index) {
  if (!Usable(combo, "select in combo box")) return false;
  return Done(plat::user::ComboUserSelect(combo, index));
}

bool SelectComboText(HWND combo, std::u16string_view text) {
  const std::u16string wanted(text);
  // A start of -1 searches from the first item. The search comes before the usability check, so an
  // item that is not found is reported as such even for a disabled box.
  const auto index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(wanted.c_str()));
  if (index < 0) {
    plat::user::Fail("select in combo box: no item \"" + plat::ToUtf8(wanted) + "\"");
    return false;
  }
  return SelectComboIndex(combo, static_cast<int>(index));
}

bool SelectListIndex(HWND list, int index) {
  if (!Usable(list, "select in list box")) return false;
  return Done(plat::user::ListBoxUserSelect(list, index));
}

bool SelectListText(HWND list, std::u16string_view text) {
  const std::u16string wanted(text);
  const auto index = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(wanted.c_str()));
  if (index < 0) {
    plat::user::Fail("select in list box: no item \"" + plat::ToUtf8(wanted) + "\"");
    return false;
  }
  return SelectListIndex(list, static_cast<int>(index));
}

bool Spin(HWND updown, int steps) {
  if (!Usable(updown, "spin")) return false;
  return Done(plat::user::UpDownUserStep(updown, steps));
}

bool Slide(HWND trackbar, int position) {
  if (!Usable(trackbar, "slide")) return false;
  return Done(plat::user::TrackbarUserMove(trackbar, position));
}

bool SelectRow(HWND listview, int index) {
  if (!Usable(listview, "select row")) return false;
  return Done(plat::user::ListViewUserSelect(listview, index));
}

bool DoubleClickRow(HWND listview, int index) {
  if (!Usable(listview, "double-click row")) return false;
  // The first click of a double click selects the row; if that fails, the parent gets no
  // NM_DBLCLK.
  if (!plat::user::ListViewUserSelect(listview, index)) return Done(false);
  NMITEMACTIVATE click{};
  click.iItem = index;
  // NotifyParent fills in the header's window, id and code; only the row has to be set here.
  plat::user::NotifyParent(listview, &click.hdr, NM_DBLCLK);
  return Done(true);
}

bool ClickScrollBar(HWND window, int bar, UINT part) {
  if (!Usable(window, "scroll")) return false;
  // The part is one of the SB_ line or page codes. It is refused when the bar is hidden, cannot
  // scroll or has no track on that side of the thumb.
  if (!plat::user::ScrollBarUserClick(window, bar, part)) {
    plat::user::Fail("scroll refused: that part of the scroll bar is not there to click");
    return false;
  }
  return Done(true);
}

bool PressKey(HWND control, UINT virtual_key) {
  if (!Usable(control, "press key")) return false;
  SetFocus(control);
  SendMessageW(control, WM_KEYDOWN, virtual_key, 1);
  // The key press may have destroyed the control, for example by closing its dialog, so the
  // release is sent only if it still exists.
  if (Find(control)) SendMessageW(control, WM_KEYUP, virtual_key, 1);
  return Done(true);
}

bool SelectTab(HWND tab, int index) {
  if (!Usable(tab, "select tab")) return false;
  return Done(plat::user::TabUserSelect(tab, index));
}

void PumpMessages() { plat::user::PumpPosted(); }

void Paint(HWND window, bool force) {
  // With force, visible windows that are not marked are painted too, children included.
  plat::user::PaintWindow(window, force);
  plat::user::PumpPosted();
}

void AdvanceClock(ULONGLONG milliseconds) { plat::user::AdvanceClock(milliseconds); }
ULONGLONG ClockNow() { return plat::user::ClockNow(); }

void SetOsVersion(DWORD major, DWORD minor, DWORD build, DWORD platform_id) {
  plat::SetOsVersion(major, minor, build, platform_id);
  g_settings_changed = true;
}

void SetHostProgram(std::u16string platform_path) { plat::SetHostProgramPath(std::move(platform_path)); }

void SetCodePage(UINT ansi_code_page) {
  plat::SetAnsiCodePage(ansi_code_page);
  g_settings_changed = true;
}

void SetKeyState(int virtual_key, bool down, bool toggled) {
  if (virtual_key < 0 || virtual_key > 255) return;
  auto& keys = plat::user::KeyStates();
  // The high bit means down and the low bit toggled, as GetKeyState's byte form has it.
  keys[static_cast<size_t>(virtual_key)] = static_cast<BYTE>((down ? 0x80 : 0) | (toggled ? 1 : 0));
  // A left or right Shift, Ctrl or Alt key also holds its common key down.
  if (virtual_key >= VK_LSHIFT && virtual_key <= VK_RMENU) {
    // Left and right keys lie in pairs, so halving and doubling the offset finds the left one. For
    // VK_RCONTROL the offset is 3: the left key is at offset 2, VK_LCONTROL, and the common key at
    // VK_SHIFT + 1, VK_CONTROL.
    const int left = VK_LSHIFT + (virtual_key - VK_LSHIFT) / 2 * 2;
    const size_t common = static_cast<size_t>(VK_SHIFT + (virtual_key - VK_LSHIFT) / 2);
    const bool either = ((keys[static_cast<size_t>(left)] | keys[static_cast<size_t>(left + 1)]) & 0x80) != 0;
    // The common key stays down until both sides are up, and its own toggle bit is kept.
    keys[common] = static_cast<BYTE>((keys[common] & 1) | (either ? 0x80 : 0));
  }
}

std::u16string Text(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // One unit more than the length leaves room for the terminator; the resize below then keeps only
  // what was copied.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int n = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::vector<std::u16string> Items(HWND control) {
  std::vector<std::u16string> items;
  Window* w = Find(control);
  if (w == nullptr) return items;
  const bool combo = plat::user::IsClass(*w, u"ComboBox");
  const bool list = plat::user::IsClass(*w, u"ListBox") || plat::user::IsClass(*w, u"ComboLBox");
  if (combo || list) {
    const auto count = SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto length = SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      // An error length is negative and counts as 0 here. The extra units hold the terminator, and
      // c_str() below ends the item at it.
      std::u16string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 8, u'\0');
      SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(text.data()));
      items.push_back(text.c_str());
    }
  } else if (plat::user::IsClass(*w, WC_LISTVIEWW)) {
    const auto count = SendMessageW(control, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      WCHAR buffer[512] = {};
      // The zeroed item asks for column 0, so each row gives its first column, up to 511 units of
      // it.
      LVITEMW item{};
      item.pszText = buffer;
      item.cchTextMax = 512;
      SendMessageW(control, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      items.push_back(buffer);
    }
  } else if (plat::user::IsClass(*w, WC_TABCONTROLW)) {
    const auto count = SendMessageW(control, TCM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      WCHAR buffer[256] = {};
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = buffer;
      item.cchTextMax = 256;
      SendMessageW(control, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      items.push_back(buffer);
    }
  }
  return items;
}

int Selection(HWND control) {
  Window* w = Find(control);
  if (w == nullptr) return -1;
  // The result is -1 when nothing is selected, and also for a class not handled here.
  if (plat::user::IsClass(*w, u"ComboBox")) return static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
  if (plat::user::IsClass(*w, u"ListBox") || plat::user::IsClass(*w, u"ComboLBox"))
    return static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
  if (plat::user::IsClass(*w, WC_TABCONTROLW)) return static_cast<int>(SendMessageW(control, TCM_GETCURSEL, 0, 0));
  // Starting from -1 finds the first selected row, even when several are selected.
  if (plat::user::IsClass(*w, WC_LISTVIEWW))
    return static_cast<int>(SendMessageW(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return -1;
}

std::vector<RECT> Invalidations(HWND window) {
  Window* w = Find(window);
  // Returns a copy. Painting does not empty the window's list, so it holds every invalidation
  // since the last ClearInvalidations.
  return w ? w->invalidations : std::vector<RECT>{};
}

void ClearInvalidations(HWND window) {
  if (Window* w = Find(window)) w->invalidations.clear();
}

std::vector<HWND> FindWindows(HWND parent, std::u16string_view class_name) {
  std::vector<HWND> found;
  if (parent) {
    // With a parent given, only its descendants are searched; without one, top-level windows are
    // candidates themselves.
    Collect(parent, class_name, found);
    return found;
  }
  for (HWND top : plat::user::TopLevelWindows()) {
    Window* w = Find(top);
    if (w && plat::user::IsClass(*w, class_name)) found.push_back(top);
    Collect(top, class_name, found);
  }
  return found;
}

HWND FindItem(HWND parent, int id) {
  Window* w = Find(parent);
  if (w == nullptr) return nullptr;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    // All direct children are tried before any deeper level, so with a repeated id a direct child
    // wins over a grandchild.
    if (cw && static_cast<int>(cw->id) == id) return c;
  }
  for (HWND c : w->children)
    if (HWND found = FindItem(c, id)) return found;
  return nullptr;
}

}  // namespace plat::ui
