// Tooltip windows (class "tooltips_class32"): the tools are kept with their
// rectangle, text and flags so that tests can list them. Nothing pops up on
// the headless screen, but what would be shown is kept: a tracking tool's
// text while tracking is on (TTM_TRACKACTIVATE), or the tool a person holds
// the mouse over (plat::ui::Hover) once the initial delay has passed on the
// virtual clock, until the automatic pop delay ends. With a maximum width
// (TTM_SETMAXTIPWIDTH) the text is broken into lines at its line breaks and
// wherever a line grows wider than that width; without one it is one line.
#include <plat/commctrl.h>
#include <plat/resources.h>

#include <algorithm>

#include <plat/ui_driver.h>

#include "user_internal.h"

namespace plat::user {
namespace {

// Keeps each tooltip window's list of tools and works out whose text would be on screen.
// TooltipProc edits the list, the delays and the tracking state. TooltipHover records the tool
// under the mouse and starts the initial timer, whose WM_TIMER leads to ShowHover, and the pop
// timer then leads to HideHover. TooltipStateOf asks ShownTool for the result and breaks its text
// up with Lines. Between messages a tool is remembered by ToolKey, not by pointer, because adding
// or erasing tools can move the vector's elements.
struct Tool {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  std::u16string text;
  bool callback = false;
  LPARAM param = 0;
};

// Milliseconds. The other defaults derive from it: auto-pop is ten times as long (5000) and reshow
// a fifth (100).
constexpr int kDefaultInitial = 500;
constexpr UINT_PTR kInitialTimer = 1;
constexpr UINT_PTR kAutoPopTimer = 2;

// A tool by its owner window and id.
struct ToolKey {
  HWND window = nullptr;
  UINT_PTR id = 0;
  bool operator==(const ToolKey&) const = default;
};

struct TooltipData : ControlData {
  std::vector<Tool> tools;
  bool active = true;
  bool tracking = false;
  ToolKey tracked;
  POINT trackPosition{};
  // Negative means no limit and a single line; 0 breaks at line breaks only; a positive value also
  // wraps.
  int maxWidth = -1;
  int initial = kDefaultInitial;
  int autoPop = kDefaultInitial * 10;
  int reshow = kDefaultInitial / 5;
  ToolKey hovered;   // the tool under the mouse
  // False while the initial delay is still running, so `hovered` alone does not mean that a tip is
  // up.
  bool hoverShown = false;
  POINT hoverPosition{};
};

// Must pass before any other field is read: it rejects null and structures smaller than the V1
// layout.
bool Readable(const TTTOOLINFOW* info) { return info && info->cbSize >= TTTOOLINFOW_V1_SIZE; }

Tool FromInfo(const TTTOOLINFOW& info) {
  Tool tool;
  tool.flags = info.uFlags;
  tool.window = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  tool.instance = info.hinst;
  // The callback marker is a special pointer value, not a string, so it has to be caught before
  // the branch that reads text through the pointer.
  if (info.lpszText == LPSTR_TEXTCALLBACKW) {
    tool.callback = true;
  } else if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
    // Zeroed so that a failed load leaves an empty text. A resource string longer than 511
    // characters is cut.
    WCHAR buffer[512] = {};
    LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)), buffer, 512);
    tool.text = buffer;
  } else {
    tool.text = ToU16(info.lpszText);
  }
  // A V1 structure ends before lParam, so reading it there would run past the caller's memory;
  // `param` then stays 0.
  if (info.cbSize >= TTTOOLINFOW_V2_SIZE) tool.param = info.lParam;
  return tool;
}

void ToInfo(const Tool& tool, TTTOOLINFOW& info) {
  info.uFlags = tool.flags;
  info.hwnd = tool.window;
  info.uId = tool.id;
  info.rect = tool.rect;
  info.hinst = tool.instance;
  // lpszText works both ways: a callback tool overwrites the pointer with the marker, while for
  // other tools it must already point to the caller's buffer. Null or a resource id means there is
  // no buffer, and no text is copied.
  if (tool.callback) info.lpszText = LPSTR_TEXTCALLBACKW;
  else if (info.lpszText && !IS_INTRESOURCE(info.lpszText)) CopyOut(tool.text, info.lpszText, 80);
  if (info.cbSize >= TTTOOLINFOW_V2_SIZE) info.lParam = tool.param;
}

// Returns the first match when two tools share a key. The pointer goes into the vector, so it must
// not be kept across an add or a delete.
Tool* FindTool(TooltipData& d, ToolKey key) {
  auto it = std::find_if(d.tools.begin(), d.tools.end(),
                         [&](const Tool& t) { return t.window == key.window && t.id == key.id; });
  return it == d.tools.end() ? nullptr : &*it;
}

Tool* FindTool(TooltipData& d, const TTTOOLINFOW* info) {
  return Readable(info) ? FindTool(d, ToolKey{info->hwnd, info->uId}) : nullptr;
}

// The tool whose text is shown, if any.
const Tool* ShownTool(TooltipData& d) {
  if (!d.active) return nullptr;
  // Tracking takes precedence over hovering. If the tracked tool has been deleted nothing is
  // shown, even when a hovered tool is up.
  if (d.tracking) return FindTool(d, d.tracked);
  return d.hoverShown ? FindTool(d, d.hovered) : nullptr;
}

// Stops both timers, since a pending initial timer would otherwise bring the tip back later.
// `hovered` keeps its old key.
void HideHover(HWND tip, TooltipData& d) {
  d.hoverShown = false;
  KillTimer(tip, kInitialTimer);
  KillTimer(tip, kAutoPopTimer);
}

void ShowHover(HWND tip, TooltipData& d) {
  // A window timer repeats until killed; left running, it would show the tip again after the
  // auto-pop had hidden it.
  KillTimer(tip, kInitialTimer);
  d.hoverShown = true;
  // With an auto-pop delay of 0 no timer is set, and the tip stays until something else hides it.
  if (d.autoPop > 0) SetTimer(tip, kAutoPopTimer, static_cast<UINT>(d.autoPop), nullptr);
}

void SetDelay(TooltipData& d, WPARAM which, LPARAM value) {
  // Only the low word counts, read as signed: 0xFFFF becomes -1 and selects the default, and the
  // longest delay is 32767 ms.
  const int ms = static_cast<SHORT>(LOWORD(value));
  switch (which) {
    case TTDT_AUTOMATIC: {
      // One value sets all three delays: 200 gives 200, 2000 and 40, and -1 gives 500, 5000 and
      // 100.
      const int base = ms < 0 ? kDefaultInitial : ms;
      d.initial = base;
      d.autoPop = base * 10;
      d.reshow = base / 5;
      break;
    }
    case TTDT_INITIAL: d.initial = ms < 0 ? kDefaultInitial : ms; break;
    case TTDT_AUTOPOP: d.autoPop = ms < 0 ? kDefaultInitial * 10 : ms; break;
    case TTDT_RESHOW: d.reshow = ms < 0 ? kDefaultInitial / 5 : ms; break;
    default: break;
  }
}

LRESULT GetDelay(const TooltipData& d, WPARAM which) {
  switch (which) {
    case TTDT_INITIAL: return d.initial;
    case TTDT_AUTOPOP: return d.autoPop;
    case TTDT_RESHOW: return d.reshow;
    default: return 0;
  }
}

// The shown lines: broken at line breaks, then wrapped at spaces so that no
// line is wider than the maximum width (a word wider than it stays whole).
std::vector<std::u16string> Lines(const std::u16string& text, int max_width) {
  if (max_width < 0) return {text};
  std::vector<std::u16string> lines;
  size_t start = 0;
  // The piece after the last break is pushed even when empty, so "a\r\n" gives "a" and "", and an
  // empty text gives one empty line.
  for (;;) {
    const size_t end = text.find_first_of(u"\r\n", start);
    std::u16string line = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    while (max_width > 0 && plat::TextWidthPixels(line.c_str(), static_cast<int>(line.size())) > max_width) {
      // Looks for the last space whose preceding text fits. With room for "aa bb", the line "aa bb
      // cc" is cut at index 5, and "cc" goes round again.
      size_t cut = line.rfind(u' ');
      while (cut != std::u16string::npos && cut > 0 &&
             plat::TextWidthPixels(line.c_str(), static_cast<int>(cut)) > max_width)
        cut = line.rfind(u' ', cut - 1);
      // Without a usable space the line cannot get shorter, and the loop would never end.
      if (cut == std::u16string::npos || cut == 0) break;
      lines.push_back(line.substr(0, cut));
      // Drops the space at the cut as well, so that it does not start the next line.
      line.erase(0, cut + 1);
    }
    lines.push_back(line);
    if (end == std::u16string::npos) break;
    // "\r\n" counts as one break; a lone "\r" or "\n" is one break each.
    start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace

LRESULT CALLBACK TooltipProc(HWND tip, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(tip);
  if (w == nullptr) return 0;
  // The state must exist before the cast below; a message that finds none goes to DefWindowProcW.
  if (message == WM_NCCREATE) w->control = std::make_unique<TooltipData>();
  auto* d = dynamic_cast<TooltipData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(tip, message, wparam, lparam);
  // A real pointer only for the messages that carry a TTTOOLINFOW. Those cases go through Readable
  // or FindTool before they read it.
  auto* info = reinterpret_cast<TTTOOLINFOW*>(lparam);
  switch (message) {
    case TTM_ADDTOOLW:
      if (!Readable(info)) return FALSE;
      d->tools.push_back(FromInfo(*info));
      return TRUE;
    case TTM_DELTOOLW:
      // The hovered or tracked key may still name the deleted tool; ShownTool then finds nothing
      // and shows nothing.
      if (Tool* t = FindTool(*d, info)) d->tools.erase(d->tools.begin() + (t - d->tools.data()));
      return 0;
    case WM_TIMER:
      if (wparam == kInitialTimer) ShowHover(tip, *d);
      else if (wparam == kAutoPopTimer) HideHover(tip, *d);
      return 0;
    case TTM_NEWTOOLRECTW:
      if (Tool* t = FindTool(*d, info)) t->rect = info->rect;
      return 0;
    case TTM_UPDATETIPTEXTW:
      if (Tool* t = FindTool(*d, info)) {
        // Goes through FromInfo so that resource ids and the callback marker are resolved as for a
        // new tool. Flags, rectangle and param keep their values, unlike with TTM_SETTOOLINFOW.
        const Tool fresh = FromInfo(*info);
        t->text = fresh.text;
        t->callback = fresh.callback;
      }
      return 0;
    case TTM_SETTOOLINFOW:
      if (Tool* t = FindTool(*d, info)) *t = FromInfo(*info);
      return 0;
    case TTM_GETTOOLINFOW:
      if (Tool* t = FindTool(*d, info)) {
        ToInfo(*t, *info);
        return TRUE;
      }
      return FALSE;
    case TTM_GETTEXTW:
      // wparam is the buffer size in characters, with 0 taken as 80. A callback tool has an empty
      // text here.
      if (Tool* t = FindTool(*d, info); t && info->lpszText)
        CopyOut(t->text, info->lpszText, wparam ? static_cast<int>(wparam) : 80);
      return 0;
    case TTM_ENUMTOOLSW:
      if (!Readable(info) || wparam >= d->tools.size()) return FALSE;
      ToInfo(d->tools[wparam], *info);
      return TRUE;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(d->tools.size());
    case TTM_ACTIVATE:
      d->active = wparam != 0;
      // Activating again does not bring the tip back; that takes another hover.
      if (!d->active) HideHover(tip, *d);
      return 0;
    case TTM_TRACKACTIVATE:
      d->tracking = wparam != 0;
      // Turning tracking off, or on with an unreadable structure, leaves the last tracked key in
      // place.
      if (d->tracking && Readable(info)) d->tracked = ToolKey{info->hwnd, info->uId};
      return 0;
    case TTM_TRACKPOSITION:
      // Sign extension keeps positions left of or above the screen origin negative: 0xFFFF is -1.
      d->trackPosition = POINT{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))};
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int old = d->maxWidth;
      d->maxWidth = static_cast<int>(lparam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return d->maxWidth;
    case TTM_SETDELAYTIME: SetDelay(*d, wparam, lparam); return 0;
    case TTM_GETDELAYTIME: return GetDelay(*d, wparam);
    case TTM_POP: HideHover(tip, *d); return 0;
    case TTM_UPDATE:
    case TTM_RELAYEVENT: return 0;
    default: return DefWindowProcW(tip, message, wparam, lparam);
  }
}

// The mouse rests on `window` at `point` (its client coordinates): the tool
// under it shows after the initial delay; a point over no tool hides it.
void TooltipHover(HWND tip, HWND window, POINT point) {
  auto* d = ControlOf<TooltipData>(tip);
  if (d == nullptr) return;
  // The first match in the order of adding wins where tools overlap.
  auto over = std::find_if(d->tools.begin(), d->tools.end(), [&](const Tool& t) {
    if (t.flags & TTF_TRACK) return false;
    // With TTF_IDISHWND the id is itself a window handle, and the whole window is the tool,
    // whatever its rectangle. For the others the right and bottom edges are outside: 0 to 10
    // covers 0 to 9.
    if (t.flags & TTF_IDISHWND) return reinterpret_cast<HWND>(t.id) == window;
    return t.window == window && point.x >= t.rect.left && point.x < t.rect.right && point.y >= t.rect.top &&
           point.y < t.rect.bottom;
  });
  if (over == d->tools.end() || !d->active) {
    HideHover(tip, *d);
    return;
  }
  const ToolKey key{over->window, over->id};
  // Moving within the tool already shown does not restart its pop delay. While the tip is still
  // pending, each call starts the initial delay afresh.
  if (d->hoverShown && d->hovered == key) return;
  HideHover(tip, *d);
  d->hovered = key;
  // Kept in screen coordinates, as the window may have moved by the time the state is read.
  POINT screen = point;
  ClientToScreen(window, &screen);
  d->hoverPosition = screen;
  if (d->initial <= 0) ShowHover(tip, *d);
  else SetTimer(tip, kInitialTimer, static_cast<UINT>(d->initial), nullptr);
}

}  // namespace plat::user

namespace plat::ui {

bool Hover(HWND window, POINT point) {
  if (!IsWindowVisible(window)) {
    plat::user::Fail("hover refused: the window is not visible");
    return false;
  }
  // Each tooltip window checks its own tools, so one hover can show a tip in one window and hide
  // it in another.
  for (HWND tip : FindWindows(nullptr, TOOLTIPS_CLASSW)) plat::user::TooltipHover(tip, window, point);
  plat::user::PumpPosted();
  return true;
}

std::vector<ToolRecord> Tools(HWND tooltip) {
  std::vector<ToolRecord> result;
  if (auto* d = plat::user::ControlOf<plat::user::TooltipData>(tooltip))
    for (const auto& t : d->tools) result.push_back(ToolRecord{t.flags, t.window, t.id, t.rect, t.text, t.callback, t.param});
  return result;
}

TooltipState TooltipStateOf(HWND tooltip) {
  TooltipState state{false, false, {}, -1};
  auto* d = plat::user::ControlOf<plat::user::TooltipData>(tooltip);
  if (d == nullptr) return state;
  state = TooltipState{d->active, d->tracking, d->trackPosition, d->maxWidth};
  state.initialDelay = d->initial;
  state.autoPopDelay = d->autoPop;
  if (const plat::user::Tool* shown = plat::user::ShownTool(*d)) {
    state.shown = true;
    // Empty for a callback tool, because its owner is not asked for the text here.
    state.text = shown->text;
    state.lines = plat::user::Lines(shown->text, d->maxWidth);
    state.position = d->tracking ? d->trackPosition : d->hoverPosition;
  }
  return state;
}

}  // namespace plat::ui
