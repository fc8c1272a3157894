// The test driver of the user area: one small API that drives windows,
// dialogs and controls the way a person would and reads back what a person
// would see. Actions go through the controls' own messages, so subclassed
// controls and the notifications they cause behave as on the real platform.
// An action a person could not do (a click on a hidden or disabled control)
// is refused and reported as a failure. Modal dialogs run scripts registered
// per template id; message boxes take scripted answers; both are recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/kernel.h>

namespace plat::ui {

// ---- Failures -----------------------------------------------------------------
// Faults of the test's making: a refused action, an unexpected message box or
// modal dialog, a script that leaves its dialog open. Each is kept (see
// TakeFailures) and passed to the handler; a test fixture installs one that
// fails the test.
void SetFailureHandler(std::function<void(const std::string&)> handler);
std::vector<std::string> TakeFailures();
// Reports a failure through the same channel (for other areas' test drivers).
void Failure(const std::string& message);

// Destroys every window and forgets scripts, answers, records, templates,
// key state, the cursor's position and shape and the clock, and restores the
// settings below: a fresh headless desktop for the next test.
void Reset();
// Another area's own forgetting, run by Reset (the property-sheet host's scripts).
void AddResetHook(void (*hook)());

// ---- Templates and scripts ----------------------------------------------------
// Makes a template in memory findable by (module, id) for the dialog functions
// and the property-sheet host, before the module's own resources.
void RegisterTemplate(HINSTANCE module, int id, std::vector<BYTE> bytes);

// One step of a modal dialog's script; the queue is pumped after each.
using Step = std::function<void(HWND dialog)>;
// The next modal dialog made from template `id` runs these steps after its
// WM_INITDIALOG. Scripts for one id are used in the order registered. A
// dialog still open when its script ends is a failure (it is then destroyed
// and its call returns -1).
void OnDialog(int template_id, std::vector<Step> steps);
// Convenience: a step that clicks the button `id` of the dialog.
Step ClickStep(int id);

struct MessageBoxCall {
  HWND owner;
  std::u16string caption;
  std::u16string text;
  UINT style;
  int answer;
};
// The next message box returns `answer` (IDOK, IDYES ...). A message box
// without an answer waiting is a failure and returns 0.
void AnswerMessageBox(int answer);
// The same, and while that box is up these steps run, each with the box's
// owner and the queue pumped after each (a paint of the window behind it).
void AnswerMessageBox(int answer, std::vector<Step> steps);
const std::vector<MessageBoxCall>& MessageBoxes();

// Help, shell, process and debug-output calls, recorded and never carried out.
struct RecordedCall {
  std::string function;  // "WinHelpW", "HtmlHelpW", "ShellExecuteW", "CreateProcessW", "OutputDebugStringW"
  HWND window;
  std::u16string target;     // help file, file or address, program, text
  std::u16string arguments;  // verb and parameters, command line
  UINT_PTR command;
  UINT_PTR data;
};
const std::vector<RecordedCall>& RecordedCalls();
// The texts written to the debugger (OutputDebugStringW and OutputDebugStringA),
// in order.
std::vector<std::u16string> DebugOutput();

// The pointer shapes SetCursor was given since the last Reset, in order (the
// current one is GetCursor's; Reset makes it null again).
const std::vector<HCURSOR>& CursorChanges();

// The common file dialog: the next GetOpenFileNameW/GetSaveFileNameW chooses
// `path`, or is cancelled when `path` is empty. Steps run on the hook's child
// dialog before the choice; the path is then selected (CDN_SELCHANGE) unless
// the name field shows it already, and confirmed. When the hook refuses the
// choice (CDN_FILEOK) the dialog stays open and the next answer waiting is
// the person's next attempt on it (its steps, then its path); with none
// waiting the dialog is cancelled. A step that presses the frame's Open (or
// Save) button makes the name field's path the one confirmed (`path` when
// the field is empty); one that presses Cancel cancels. A chosen name without
// an extension gets the default extension.
void AnswerFileDialog(std::u16string path, std::vector<Step> steps = {});
// A step of such a script: the person selects `path` in the dialog's list
// (it shows in the name field and the hook gets CDN_SELCHANGE).
Step SelectFileStep(std::u16string path);
// Each file dialog run since the last Reset: its title, start folder, flags,
// filter (its parts joined with '|'), whether the frame was topmost when its
// hook had set it up, and the frame's place on the screen then.
struct FileDialogCall {
  std::u16string title;
  std::u16string initialDir;
  DWORD flags;
  std::u16string filter;
  bool topmost;
  RECT frame;
};
const std::vector<FileDialogCall>& FileDialogCalls();

// ---- Actions --------------------------------------------------------------------
bool Click(HWND control);                 // button, check box, radio button, static
bool SetCheck(HWND control, bool checked);  // clicks while the state differs
bool Focus(HWND control);
bool Type(HWND edit, std::u16string_view text);   // one WM_CHAR a character
bool Paste(HWND edit, std::u16string_view text);  // one change
bool SelectComboIndex(HWND combo, int index);     // with the mouse
bool SelectComboText(HWND combo, std::u16string_view text);
bool SelectListIndex(HWND list, int index);
bool SelectListText(HWND list, std::u16string_view text);
bool Spin(HWND updown, int steps);  // positive: the up arrow
bool Slide(HWND trackbar, int position);
bool SelectRow(HWND listview, int index);
bool DoubleClickRow(HWND listview, int index);  // its click (NM_CLICK), then NM_DBLCLK
bool PressKey(HWND control, UINT virtual_key);  // WM_KEYDOWN then WM_KEYUP
// A click on a shown scroll bar: `bar` is SB_VERT or SB_HORZ of the window,
// or SB_CTL of a scroll bar control; `part` SB_LINEUP or SB_LINEDOWN for the
// arrows, SB_PAGEUP or SB_PAGEDOWN for the track before or after the thumb.
// The window (a control's parent) hears WM_VSCROLL or WM_HSCROLL with that
// code, then SB_ENDSCROLL. Refused for a hidden bar, one with nothing to
// scroll, and a track part the thumb leaves no room for.
bool ClickScrollBar(HWND window, int bar, UINT part);
bool SelectTab(HWND tab, int index);
void PumpMessages();
// A paint pass over the window and its children (all of them when `force`).
void Paint(HWND window, bool force = true);
void AdvanceClock(ULONGLONG milliseconds);
ULONGLONG ClockNow();

// ---- Settings --------------------------------------------------------------------
// GetKeyState, GetAsyncKeyState and GetKeyboardState read it; a left or
// right Shift, Ctrl or Alt key (VK_LSHIFT ...) also sets its common key.
void SetKeyState(int virtual_key, bool down, bool toggled = false);
// The OS version and ANSI code page the system reports; Reset restores the
// defaults (6.1 build 7601 on the NT platform, code page 1252).
void SetOsVersion(DWORD major, DWORD minor, DWORD build, DWORD platform_id = VER_PLATFORM_WIN32_NT);
void SetCodePage(UINT ansi_code_page);
// The host program GetModuleFileNameW(NULL) names (a platform path such as
// u"C:\\Office\\EXCEL.EXE"). Reset restores the running program, and also
// the default user locale (plat::SetUserLocale).
void SetHostProgram(std::u16string platform_path);

// ---- Reading back ------------------------------------------------------------------
std::u16string Text(HWND window);
bool IsChecked(HWND button);
std::vector<std::u16string> Items(HWND combo_or_list);
int Selection(HWND combo_list_or_tab);
std::vector<RECT> Invalidations(HWND window);
void ClearInvalidations(HWND window);
// Windows of a class among the descendants of `parent` (all top-level windows
// for null), in creation order.
std::vector<HWND> FindWindows(HWND parent, std::u16string_view class_name);
// The first descendant with a control id, searching into child dialogs.
HWND FindItem(HWND parent, int id);

struct ToolRecord {
  UINT flags;
  HWND window;
  UINT_PTR id;
  RECT rect;
  std::u16string text;
  bool callbackText;
  LPARAM lParam;
};
std::vector<ToolRecord> Tools(HWND tooltip);
struct TooltipState {
  bool active;
  bool tracking;
  POINT trackPosition;
  int maxTipWidth;
  int initialDelay = 0;  // TTDT_INITIAL and TTDT_AUTOPOP, in milliseconds
  int autoPopDelay = 0;
  // What a person would see: whether a tip shows, its text, its lines and
  // where (the tracking position, or the screen point the mouse rests on).
  bool shown = false;
  std::u16string text;
  std::vector<std::u16string> lines;
  POINT position{};
};
TooltipState TooltipStateOf(HWND tooltip);
// The mouse comes to rest on `window` at `point` (client coordinates): the
// tooltips' tool under it shows after their initial delay on the virtual
// clock (AdvanceClock), at once for a delay of 0; a point over no tool hides
// the tip. Refused for a window that is not visible.
bool Hover(HWND window, POINT point);

struct ImageDraw {
  HIMAGELIST list;
  int index;
  HDC dc;
  int x;
  int y;
  UINT style;
};
const std::vector<ImageDraw>& ImageListDraws();

}  // namespace plat::ui
