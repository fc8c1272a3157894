// Up-down controls: buddy, base, 16- and 32-bit ranges and positions. With
// UDS_SETBUDDYINT every position change writes the buddy's text (the buddy
// edit then sends EN_CHANGE) and UDM_GETPOS reads the buddy's text. A
// person's step first asks the parent with UDN_DELTAPOS; a non-zero answer
// refuses it. Otherwise the position moves, clamped (or wrapped with
// UDS_WRAP), and WM_VSCROLL (WM_HSCROLL with UDS_HORZ) follows.
#include <plat/commctrl.h>

#include <algorithm>
#include <string>

#include "control_paint.h"

namespace plat::user {
namespace {

// Keeps an up-down control's range, position and buddy, and keeps the buddy's text in step with
// the position. With UDS_SETBUDDYINT the text takes precedence: GetPos parses it and stores a
// valid number, and SetPos and UpDownUserStep write the new position back through WriteBuddy. The
// lower end may be greater than the upper, so limits are taken with min and max. Writing text and
// notifying the parent run other handlers, so UpDownUserStep looks the control up again after
// each.
struct UpDownData : ControlData {
  int lower = 0;
  int upper = 100;
  int pos = 0;
  HWND buddy = nullptr;
  int base = 10;
  // Must not become empty, as a step reads its front; UDM_SETACCEL therefore refuses a count of 0.
  std::vector<UDACCEL> accel{{0, 1}};
};

std::u16string Format(const Window& w, const UpDownData& d, int value) {
  std::string digits;
  if (d.base == 16) {
    char buffer[16];
    // Hexadecimal shows the bit pattern with at least four digits: 255 is 0x00FF and -1 is
    // 0xFFFFFFFF.
    std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(value));
    digits = buffer;
  } else {
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in an
    // int.
    digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    // Works from the right so that earlier insertions do not shift later ones: 1234567 becomes
    // 1234,567 and then 1,234,567.
    if (!(w.style & UDS_NOTHOUSANDS))
      for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), 1, ',');
    // Added after the grouping; otherwise the sign would count as a digit and -100 would become
    // "-,100".
    if (value < 0) digits.insert(0, 1, '-');
  }
  return std::u16string(digits.begin(), digits.end());
}

// The buddy's text as a number: separators are skipped; anything else fails.
bool ParseBuddy(HWND buddy, int base, int* value) {
  Window* b = Find(buddy);
  if (b == nullptr) return false;
  // A copy, so the parsing does not depend on the buddy's window staying as it is.
  std::u16string text = b->text;
  long long result = 0;
  bool negative = false, any = false;
  size_t i = 0;
  // The prefix is optional, and a bare "0x" is not taken as one, so it fails at the "x".
  if (base == 16 && text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) i = 2;
  if (i < text.size() && text[i] == u'-') negative = true, ++i;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Commas are skipped wherever they stand: "1,2,3" reads as 123.
    if (c == u',') continue;
    int digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return false;
    result = result * base + digit;
    // Tested after each digit, so a long text fails before the sum can overflow. Negative numbers
    // end at -2147483647.
    if (result > 0x7FFFFFFFLL) return false;
    any = true;
  }
  // Catches an empty text, a lone minus and commas alone.
  if (!any) return false;
  *value = static_cast<int>(negative ? -result : result);
  return true;
}

int Clamp(const UpDownData& d, int value) {
  return std::clamp(value, std::min(d.lower, d.upper), std::max(d.lower, d.upper));
}

void WriteBuddy(HWND updown) {
  Window* w = Find(updown);
  auto* d = ControlOf<UpDownData>(updown);
  // Does nothing once the buddy is gone. SetWindowTextW can run handlers that change or destroy
  // the control, so callers must not use an older state pointer afterwards.
  if (w && d && (w->style & UDS_SETBUDDYINT) && Find(d->buddy)) SetWindowTextW(d->buddy, Format(*w, *d, d->pos).c_str());
}

int SetPos(HWND updown, int value) {
  auto* d = ControlOf<UpDownData>(updown);
  if (d == nullptr) return 0;
  // The stored position, not what the buddy's text says now. Kept in a local, as the state may be
  // gone after WriteBuddy.
  const int old = d->pos;
  d->pos = Clamp(*d, value);
  WriteBuddy(updown);
  return old;
}

LRESULT GetPos(HWND updown, bool* error) {
  Window* w = Find(updown);
  auto* d = ControlOf<UpDownData>(updown);
  // Returns before `error` is written, so callers set it to false beforehand.
  if (w == nullptr || d == nullptr) return 0;
  *error = false;
  if ((w->style & UDS_SETBUDDYINT) && Find(d->buddy)) {
    int value = 0;
    // A number outside the range is an error too: "150" with 0 to 100 sets the flag and returns
    // the last stored position.
    if (!ParseBuddy(d->buddy, d->base, &value) || value != Clamp(*d, value)) {
      *error = true;
      return d->pos;
    }
    // Adopts what was typed, so that the position follows the text.
    d->pos = value;
  }
  return d->pos;
}

}  // namespace

bool UpDownUserStep(HWND updown, int steps) {
  Window* w = Find(updown);
  if (w == nullptr || !ControlOf<UpDownData>(updown)) return false;
  const bool horizontal = (w->style & UDS_HORZ) != 0;
  // Each step asks the parent separately; a refused one is skipped and the next is still offered.
  for (int i = 0; i < std::abs(steps); ++i) {
    auto* d = ControlOf<UpDownData>(updown);
    if (d == nullptr) return false;
    bool error = false;
    // Starts from the buddy's text where there is one, so a step continues from a number just
    // typed.
    const int current = static_cast<int>(GetPos(updown, &error));
    // The up arrow moves towards the upper end of the range, whichever way round it is.
    const int direction = (steps > 0 ? 1 : -1) * (d->upper >= d->lower ? 1 : -1);
    NMUPDOWN nm{};
    nm.iPos = current;
    // Uses the first acceleration entry's increment only; its time plays no part.
    nm.iDelta = direction * static_cast<int>(d->accel.front().nInc);
    if (NotifyParent(updown, &nm.hdr, UDN_DELTAPOS) != 0) continue;
    d = ControlOf<UpDownData>(updown);
    if (d == nullptr) return false;
    // Reads iDelta back from the structure, so the parent can change the size of the step in its
    // UDN_DELTAPOS handler.
    int next = current + nm.iDelta;
    const int lo = std::min(d->lower, d->upper), hi = std::max(d->lower, d->upper);
    // Wrapping lands on the opposite end and drops the excess: with 0 to 100, 99 plus 5 gives 0,
    // or 100 without UDS_WRAP.
    if (next < lo || next > hi) next = (Find(updown)->style & UDS_WRAP) ? (next < lo ? hi : lo) : Clamp(*d, next);
    d->pos = next;
    WriteBuddy(updown);
    Window* now = Find(updown);
    if (now == nullptr) return false;
    const UINT scroll = horizontal ? WM_HSCROLL : WM_VSCROLL;
    // The position is cut to 16 bits here; UDM_GETPOS32 gives all of it.
    SendMessageW(now->parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)),
                 reinterpret_cast<LPARAM>(updown));
    if (Window* after = Find(updown))
      SendMessageW(after->parent, scroll, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(next)),
                   reinterpret_cast<LPARAM>(updown));
  }
  return true;
}

LRESULT CALLBACK UpDownProc(HWND updown, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(updown);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<UpDownData>();
  auto* d = dynamic_cast<UpDownData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(updown, message, wparam, lparam);
  switch (message) {
    case WM_CREATE:
      if (w->style & UDS_AUTOBUDDY) {
        // The previous window in the sibling order becomes the buddy, so the buddy has to be
        // created before this control.
        HWND previous = GetWindow(updown, GW_HWNDPREV);
        if (previous) SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(previous), 0);
      }
      return 0;
    case UDM_SETRANGE:
      // The upper end is in the low word, the reverse of TBM_SETRANGE.
      d->upper = static_cast<SHORT>(LOWORD(lparam));
      d->lower = static_cast<SHORT>(HIWORD(lparam));
      d->pos = Clamp(*d, d->pos);
      return 0;
    case UDM_GETRANGE: return MAKELRESULT(static_cast<WORD>(d->upper), static_cast<WORD>(d->lower));
    case UDM_SETRANGE32:
      d->lower = static_cast<int>(wparam);
      d->upper = static_cast<int>(lparam);
      d->pos = Clamp(*d, d->pos);
      return 0;
    case UDM_GETRANGE32:
      if (wparam) *reinterpret_cast<int*>(wparam) = d->lower;
      if (lparam) *reinterpret_cast<int*>(lparam) = d->upper;
      return 0;
    case UDM_SETPOS: return static_cast<SHORT>(SetPos(updown, static_cast<SHORT>(LOWORD(lparam))));
    case UDM_SETPOS32: return SetPos(updown, static_cast<int>(lparam));
    case UDM_GETPOS: {
      bool error = false;
      const LRESULT pos = GetPos(updown, &error);
      // The high word is the error flag, so a caller must take the low word, as signed, for the
      // position.
      return MAKELRESULT(static_cast<WORD>(pos), error ? 1 : 0);
    }
    case UDM_GETPOS32: {
      bool error = false;
      const LRESULT pos = GetPos(updown, &error);
      if (lparam) *reinterpret_cast<BOOL*>(lparam) = error ? TRUE : FALSE;
      return static_cast<int>(pos);
    }
    case UDM_SETBUDDY: {
      HWND old = d->buddy;
      d->buddy = reinterpret_cast<HWND>(wparam);
      // Puts the control against the buddy's outer edge at the buddy's height and keeps its own
      // width. With width 16, a buddy ending at 80 gives 80 to 96 for UDS_ALIGNRIGHT; one starting
      // at 20 gives 4 to 20 for UDS_ALIGNLEFT.
      if (w->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        if (Window* b = Find(d->buddy)) {
          const LONG width = w->rect.right - w->rect.left;
          const LONG x = (w->style & UDS_ALIGNRIGHT) ? b->rect.right : b->rect.left - width;
          w->rect = RECT{x, b->rect.top, x + width, b->rect.bottom};
        }
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(d->buddy);
    case UDM_SETBASE: {
      if (wparam != 10 && wparam != 16) return 0;
      const int old = d->base;
      d->base = static_cast<int>(wparam);
      return old;
    }
    case UDM_GETBASE: return d->base;
    case UDM_SETACCEL: {
      const auto* accel = reinterpret_cast<const UDACCEL*>(lparam);
      if (accel == nullptr || wparam == 0) return FALSE;
      d->accel.assign(accel, accel + wparam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* out = reinterpret_cast<UDACCEL*>(lparam);
      const size_t n = std::min<size_t>(wparam, d->accel.size());
      for (size_t i = 0; out && i < n; ++i) out[i] = d->accel[i];
      // The full count even when fewer entries were copied, so a caller can pass 0 first to learn
      // the size it needs.
      return static_cast<LRESULT>(d->accel.size());
    }
    case WM_PAINT: PaintUpDown(updown); return 0;
    default: return DefWindowProcW(updown, message, wparam, lparam);
  }
}

}  // namespace plat::user
