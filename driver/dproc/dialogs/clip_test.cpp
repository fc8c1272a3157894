// The text-fit diagnostic.
#include <string>

#include <plat/shellapi.h>
#include <plat/text.h>
#include <plat/wingdi.h>
#include <plat/registry.h>
#include <plat/winspool.h>

#include <vx/page_services.h>

#include <dproc/clip_test.h>

namespace vx::dproc {
namespace {

// Tells a developer, through the debugger output, which texts of a dialog are too wide for their
// controls. HelpOrClipTest is the entry: IsClipTestEnabled gives a mode from the held keys and a
// printer value, 0 shows the normal help, and another value walks the dialog's items. Window texts
// and list items take the same path: TextWidth measures the text, Measure works out the room and
// Write prints a line if the mode asks for it. No state is kept between calls; the mode is passed
// along.
constexpr int kTextUnits = 256;  // 255 characters and the terminator
constexpr LONG kItemMargin = 23;
constexpr int kLineUnits = 1024;

struct Fit {
  LONG display;  // 95 % of the room, at least 4 pixels less
  LONG measured;
  LONG control;
  LONG margin;
  LONG extra;
  // A text exactly as wide as the room still fits.
  bool clipped() const { return display < measured; }
};

// The 4 pixel rule wins in narrow controls. Width 60 with margin 10 leaves 50: 95 % is 47, so 46
// is taken. Width 120 with margin 10 leaves 110: 95 % is 104, below 106, so 104 stays.
Fit Measure(LONG control_width, LONG margin, LONG extra, LONG measured) {
  const LONG available = control_width - margin - extra;
  LONG display = available * 95 / 100;
  if (display > available - 4) display = available - 4;
  return Fit{display, measured, control_width, margin, extra};
}

// Mode 0 reports nothing, 2 and 4 only clipped texts, any other mode every text. Modes 3 and 4 add
// the measurements to the line.
bool Reports(const Fit& fit, DWORD mode) { return mode != 0 && (fit.clipped() || (mode != 2 && mode != 4)); }
bool LongLine(DWORD mode) { return mode == 3 || mode == 4; }

void Write(const Fit& fit, DWORD mode, LPCWSTR label, LPCWSTR text) {
  if (!Reports(fit, mode)) return;
  // Both marks are seven characters, so the texts line up in the output.
  LPCWSTR mark = fit.clipped() ? u"Check!!" : u"Ok     ";
  WCHAR line[kLineUnits] = {};
  int n = label == nullptr ? _snwprintf(line, kLineUnits, u"%s \"%s\"", mark, text)
                           : _snwprintf(line, kLineUnits, u"%s   %s -- \"%s\"", mark, label, text);
  if (n < 0) return;
  if (LongLine(mode))
    n += _snwprintf(line + n, size_t(kLineUnits - n),
                    u"        #[DisplayWidth: %d, CharWidth: %d, Ctrl: %d, Mrgn: %d, MrgnAdd: %d]#", fit.display,
                    fit.measured, fit.control, fit.margin, fit.extra);
  // The line break and the terminator need two more units, so the longest text that passes is
  // 1022.
  if (n < 0 || n + 1 >= kLineUnits) return;
  line[n] = u'\n';
  line[n + 1] = 0;
  OutputDebugStringW(line);
}

// The outer width, borders included.
LONG Width(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.right - rect.left;
}

// The text's width in the control's font on the dialog's device context.
LONG TextWidth(HWND dialog, HWND control, LPCWSTR text) {
  HDC dc = GetDC(dialog);
  if (dc == nullptr) return 0;
  // A control without a font of its own answers null; the selection then fails and the context
  // keeps its default system font.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
  // The earlier font goes back before the context is released, as the control still owns the one
  // selected.
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  return size.cx;
}

// Works in place, since the write position never passes the read position. "&Save" becomes "Save",
// "R&&D" becomes "R&D", and a lone "&" at the end is dropped.
void DropMnemonics(LPWSTR text) {
  LPWSTR to = text;
  for (LPCWSTR from = text; *from != 0; ++from) {
    if (*from == u'&') {
      if (from[1] != u'&') continue;
      ++from;
    }
    *to++ = *from;
  }
  *to = 0;
}

// ClipTestDlgItem skips such a control, as its contents would otherwise appear in the debug
// output.
bool IsPasswordEdit(HWND control) {
  WCHAR name[16] = {};
  GetClassNameW(control, name, 16);
  return lstrcmpiW(name, u"Edit") == 0 && (GetWindowLongW(control, GWL_STYLE) & ES_PASSWORD) != 0;
}

LONG KindMargin(LONG kind) {
  switch (kind) {
    case kClipPushButton: return 10;
    case kClipCheckBox:
    case kClipRadioButton:
    case kClipGroupBox: return 18;
    default: return 0;
  }
}

// Serves combo boxes and list boxes alike, because their count, length and text messages take the
// same parameters. An error count of -1 runs no loop.
void CheckItems(HWND dialog, int id, LPCWSTR label, LONG extra, DWORD mode, UINT count_message, UINT length_message,
                UINT text_message) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr || !IsWindowVisible(control)) return;
  const LRESULT count = SendMessageW(control, count_message, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    WCHAR text[kTextUnits] = {};
    const LRESULT length = SendMessageW(control, length_message, WPARAM(i), 0);
    // The text message carries no buffer size, so the length must be checked first: 255 characters
    // fit with the terminator, 256 are skipped, and so is the error value -1.
    if (length < 0 || length >= kTextUnits) continue;
    SendMessageW(control, text_message, WPARAM(i), reinterpret_cast<LPARAM>(text));
    Write(Measure(Width(control), kItemMargin, extra, TextWidth(dialog, control, text)), mode,
          label == nullptr ? u"" : label, text);
  }
}

}  // namespace

DWORD IsClipTestEnabled(LPVOID, HANDLE printer) {
  BYTE keys[256] = {};
  if (!GetKeyboardState(keys)) return 0;
  // The high bit marks a key as down; left Ctrl, left Shift and left Alt must all be held.
  if ((keys[VK_LCONTROL] & 0x80) == 0 || (keys[VK_LSHIFT] & 0x80) == 0 || (keys[VK_LMENU] & 0x80) == 0) return 0;
  DWORD value = 0, type = 0, needed = 0;
  // The stored value is itself the mode. A missing value, another type or another size counts as
  // off.
  if (GetPrinterDataW(printer, u"ClipTest", &type, reinterpret_cast<BYTE*>(&value), sizeof(value), &needed) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || needed != sizeof(value))
    return 0;
  return value;
}

void ClipTestBanner(LPCWSTR title, BOOL start) {
  WCHAR line[kLineUnits] = {};
  _snwprintf(line, kLineUnits,
             start ? u"********** %s Start  ********************\n" : u"********** %s Finish ********************\n",
             title == nullptr ? u"" : title);
  OutputDebugStringW(line);
}

void ClipTestDlgItem(HWND dialog, int id, LONG kind, LPVOID, DWORD mode) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr || !IsWindowVisible(control) || IsPasswordEdit(control)) return;
  WCHAR text[kTextUnits] = {};
  GetWindowTextW(control, text, kTextUnits);
  // Done before measuring, as a mnemonic's ampersand is not drawn and would make the text seem
  // wider.
  DropMnemonics(text);
  Write(Measure(Width(control), KindMargin(kind), 0, TextWidth(dialog, control, text)), mode, nullptr, text);
}

void ClipTestComboItems(HWND dialog, int id, LPCWSTR label, LONG extra_margin, DWORD mode) {
  CheckItems(dialog, id, label, extra_margin, mode, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

void ClipTestListItems(HWND dialog, int id, LPCWSTR label, LONG extra_margin, DWORD mode) {
  CheckItems(dialog, id, label, extra_margin, mode, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

// With the test on, the help is not shown.
void HelpOrClipTest(HWND dialog, HANDLE printer, DWORD help, LPCWSTR title, const ClipItem* items, size_t count) {
  const DWORD mode = IsClipTestEnabled(nullptr, printer);
  if (mode == 0) {
    ShowDriverHelp(dialog, HELP_CONTEXT, help);
    return;
  }
  ClipTestBanner(title, TRUE);
  for (size_t i = 0; i < count; ++i) ClipTestDlgItem(dialog, items[i].control, items[i].kind, nullptr, mode);
  ClipTestBanner(title, FALSE);
}

}  // namespace vx::dproc
