// Messages: SendMessageW calls the window procedure at once (re-entrant, the
// record held alive for the call), PostMessageW queues for the pump, and
// DefWindowProcW gives the default handling. Timers run on a virtual clock
// that only the test driver advances.
#include <algorithm>
#include <deque>
#include <map>

#include "user_internal.h"

using namespace plat::user;

namespace {

// Carries messages to window procedures by two routes and simulates timers. SendMessageW finds the
// window's record and calls its procedure directly, while PostMessageW and PostQuitMessage append
// to one shared queue that PumpPosted drains, or that a module's own loop reads through
// GetMessageW. Timers bypass the queue: AdvanceClock calls each one itself and then pumps whatever
// it posted. DefWindowProcW supplies the fallback behaviour and keeps text and font in the
// window's record.
std::deque<MSG>& Queue() {
  static auto* queue = new std::deque<MSG>;
  return *queue;
}

// A timer is identified by window and id together. `due` is an absolute time on the virtual clock,
// not a remaining delay.
struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  ULONGLONG due;
};

struct Clock {
  ULONGLONG now = 0;
  std::vector<Timer> timers;
  // Source of ids for timers without a window, whose requested id is ignored.
  UINT_PTR nextId = 1;
};

Clock& TheClock() {
  static auto* clock = new Clock;
  return *clock;
}

}  // namespace

namespace plat::user {

void ForgetPostedMessages(HWND window) {
  std::erase_if(Queue(), [window](const MSG& m) { return m.hwnd == window; });
}

void ForgetWindowTimers(HWND window) {
  std::erase_if(TheClock().timers, [window](const Timer& t) { return t.window == window; });
}

void PumpPosted() {
  // A posted message may post again; a runaway loop ends here, reported.
  for (int budget = 100000; !Queue().empty(); --budget) {
    // Reached after 100000 messages with more still waiting; the rest are dropped so that the pump
    // returns.
    if (budget == 0) {
      Fail("posted messages keep coming: the queue never empties");
      Queue().clear();
      return;
    }
    // Copied and removed before dispatch, because the handler may itself post to the queue or read
    // from it.
    MSG m = Queue().front();
    Queue().pop_front();
    // A quit message does not stop this pump; it is discarded and the messages behind it are still
    // delivered.
    if (m.message == WM_QUIT) continue;
    DispatchMessageW(&m);
  }
}

// Moves the virtual clock and delivers each due timer in time order.
void AdvanceClock(ULONGLONG milliseconds) {
  Clock& clock = TheClock();
  // With a 10 ms timer set at time 0, advancing by 25 fires it at 10 and 20, leaves it due at 30,
  // and ends with the clock at 25.
  const ULONGLONG end = clock.now + milliseconds;
  for (;;) {
    // Searched afresh each round, since a callback may set or kill timers. On equal due times the
    // one earlier in the vector goes first.
    auto due = std::min_element(clock.timers.begin(), clock.timers.end(),
                                [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (due == clock.timers.end() || due->due > end) break;
    clock.now = due->due;
    Timer fired = *due;
    // Rescheduled before the callback, which may change the vector and invalidate `due`; from here
    // only the copy in `fired` is used. The minimum of 1 keeps a zero interval from firing forever
    // at the same instant.
    due->due = clock.now + std::max<UINT>(fired.elapse, 1);
    if (fired.proc)
      fired.proc(fired.window, WM_TIMER, fired.id, static_cast<DWORD>(clock.now));
    else if (fired.window)
      SendMessageW(fired.window, WM_TIMER, fired.id, 0);
    // Posted messages are handled before the next timer, so their handlers see the clock at this
    // timer's due time.
    PumpPosted();
  }
  clock.now = end;
}

ULONGLONG ClockNow() { return TheClock().now; }

std::vector<std::pair<HWND, UINT_PTR>> LiveTimers() {
  std::vector<std::pair<HWND, UINT_PTR>> result;
  for (const Timer& t : TheClock().timers) result.emplace_back(t.window, t.id);
  return result;
}

}  // namespace plat::user

extern "C" LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // A broadcast reaches every top-level window; it answers 1.
  if (window == HWND_BROADCAST) {
    for (HWND top : plat::user::TopLevelWindows()) SendMessageW(top, message, wparam, lparam);
    return 1;
  }
  // The procedure may destroy its own window, so this reference must last until the call returns.
  Ref keep = FindRef(window);
  if (!keep || keep->proc == nullptr) return 0;
  return keep->proc(window, message, wparam, lparam);
}

extern "C" LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessageW(window, message, wparam, lparam);
}

extern "C" LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (proc == nullptr) return 0;
  // Not read afterwards; it only keeps the record alive during the call. The procedure is called
  // even if no record is found.
  Ref keep = FindRef(window);
  return proc(window, message, wparam, lparam);
}

extern "C" BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // A null window is accepted: PeekMessageW can return such a message, but DispatchMessageW
  // ignores it.
  if (window != nullptr && !Find(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Queue().push_back(MSG{window, message, wparam, lparam, static_cast<DWORD>(TheClock().now), {}});
  return TRUE;
}

extern "C" void PostQuitMessage(int code) {
  // The quit queues behind messages already posted, so a reading loop gets those first.
  Queue().push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(code), 0, 0, {}});
}

extern "C" BOOL PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
  auto& queue = Queue();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    // A window filter also lets through messages for that window's children.
    if (window && it->hwnd != window && !IsChild(window, it->hwnd)) continue;
    // Zero for both bounds means no range filter; otherwise both ends are inclusive.
    if ((first || last) && (it->message < first || it->message > last)) continue;
    if (msg) *msg = *it;
    if (remove & PM_REMOVE) queue.erase(it);
    return TRUE;
  }
  return FALSE;
}

// Headless: an empty queue has nothing to wait for, so GetMessageW returns
// as if WM_QUIT had come, and a module's own loop ends instead of hanging.
extern "C" BOOL GetMessageW(LPMSG msg, HWND window, UINT first, UINT last) {
  if (!PeekMessageW(msg, window, first, last, PM_REMOVE)) {
    if (msg) *msg = MSG{nullptr, WM_QUIT, 0, 0, 0, {}};
    return FALSE;
  }
  // FALSE for WM_QUIT is what ends the usual message loop.
  return msg == nullptr || msg->message != WM_QUIT;
}

extern "C" BOOL TranslateMessage(const MSG*) { return FALSE; }

extern "C" LRESULT DispatchMessageW(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  // A WM_TIMER with a non-zero lParam carries a callback address, which is called in place of the
  // window procedure.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

extern "C" BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!Find(dialog) || msg == nullptr) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  // TRUE tells the caller the message has already been dispatched, so its loop must not dispatch
  // it again.
  DispatchMessageW(msg);
  return TRUE;
}

extern "C" UINT RegisterWindowMessageW(LPCWSTR name) {
  static std::map<std::u16string, UINT> registered;
  if (name == nullptr) return 0;
  // The size is taken before the insertion, so the first name gets 0xC000 and the second 0xC001.
  // For a known name emplace changes nothing and the earlier number is returned.
  auto [it, added] = registered.emplace(ToU16(name), static_cast<UINT>(0xC000 + registered.size()));
  return it->second;
}

extern "C" UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window != nullptr && !Find(window)) return 0;
  Clock& clock = TheClock();
  // A fresh id each time, so a call without a window adds a new timer rather than restarting one.
  if (window == nullptr) id = clock.nextId++;
  for (Timer& t : clock.timers) {
    // Setting an existing timer again replaces its interval and callback and restarts its wait
    // from now.
    if (t.window == window && t.id == id) {
      t.elapse = elapse;
      t.proc = proc;
      t.due = clock.now + std::max<UINT>(elapse, 1);
      return id;
    }
  }
  clock.timers.push_back(Timer{window, id, elapse, proc, clock.now + std::max<UINT>(elapse, 1)});
  return window ? (id ? id : 1) : id;
}

extern "C" BOOL KillTimer(HWND window, UINT_PTR id) {
  return std::erase_if(TheClock().timers, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

// ---- Default handling -------------------------------------------------------

extern "C" LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      // The name can be a resource ordinal packed into the pointer, which must not be read as a
      // string.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = ToU16(cs->lpszName);
      return TRUE;
    }
    case WM_SETTEXT:
      w->text = lparam ? ToU16(reinterpret_cast<LPCWSTR>(lparam)) : std::u16string();
      MarkInvalid(window, nullptr);
      return TRUE;
    case WM_GETTEXT: return CopyOut(w->text, reinterpret_cast<LPWSTR>(lparam), static_cast<int>(wparam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wparam);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: {
      // The empty pair validates the update region; without it the window would still count as
      // needing paint.
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    // The message climbs one parent at a time while procedures leave it to this default, and ends
    // with 0 at a window that is not a child.
    case WM_HELP:
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // Children pass these on to their parent.
      if (w->style & WS_CHILD) return SendMessageW(w->parent, message, wparam, lparam);
      return 0;
    default: return 0;
  }
}
