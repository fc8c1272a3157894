// What the tests script: modal dialog scripts, message-box answers, and the
// recorded help, shell, process and debug-output calls.
#include <deque>
#include <map>

#include <plat/shellapi.h>

#include "dialog_internal.h"
#include "user_internal.h"

namespace plat::user {
namespace {

// Tests queue dialog scripts and message-box answers here, and the platform calls take them in
// first-in, first-out order. A box with no answer waiting is reported through Fail. The help,
// shell, process and debug-output functions start nothing: they append what they were given to one
// list of calls, in call order, for the tests to read back. All of it lives in one State object,
// which ForgetScripts replaces as a whole.
struct BoxAnswer {
  int answer;
  std::vector<plat::ui::Step> steps;  // run while the box is up
};

struct Scripts {
  // Each template id has its own queue, so two scripts given for one dialog serve its first and
  // second opening.
  std::map<int, std::deque<std::vector<plat::ui::Step>>> dialogs;
  std::deque<BoxAnswer> answers;
  std::vector<plat::ui::MessageBoxCall> boxes;
  std::vector<plat::ui::RecordedCall> calls;
};

// The object is never freed, so it stays usable while other static objects are destroyed at exit.
Scripts& State() {
  static auto* state = new Scripts;
  return *state;
}

// Turns text in the ANSI code page into UTF-16. A length of -1 makes both calls count the
// terminator, which is then cut off: "abc" gives n = 4 and keeps 3 units. Null or unconvertible
// text gives an empty string.
std::u16string Narrow(LPCSTR text) {
  if (text == nullptr) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 0) return {};
  std::u16string wide(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

void Record(const char* function, HWND window, LPCWSTR target, std::u16string arguments, UINT_PTR command,
            UINT_PTR data) {
  State().calls.push_back(plat::ui::RecordedCall{function, window, ToU16(target), std::move(arguments), command, data});
}

}  // namespace

// No value means that nothing is queued; a queued script without steps still comes back, as an
// empty vector.
std::optional<std::vector<plat::ui::Step>> TakeScript(int template_id) {
  auto it = State().dialogs.find(template_id);
  if (it == State().dialogs.end() || it->second.empty()) return std::nullopt;
  auto script = std::move(it->second.front());
  it->second.pop_front();
  return script;
}

void ForgetScripts() { State() = Scripts{}; }

}  // namespace plat::user

namespace plat::ui {

void OnDialog(int template_id, std::vector<Step> steps) {
  plat::user::State().dialogs[template_id].push_back(std::move(steps));
}

// The control is looked up when the step runs, not when it is made, so the step can be built
// before the dialog exists.
Step ClickStep(int id) {
  return [id](HWND dialog) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
      plat::user::Fail("script: dialog has no control " + std::to_string(id) + " to click");
      return;
    }
    Click(item);
  };
}

void AnswerMessageBox(int answer) { plat::user::State().answers.push_back({answer, {}}); }
void AnswerMessageBox(int answer, std::vector<Step> steps) {
  plat::user::State().answers.push_back({answer, std::move(steps)});
}
const std::vector<MessageBoxCall>& MessageBoxes() { return plat::user::State().boxes; }
const std::vector<RecordedCall>& RecordedCalls() { return plat::user::State().calls; }

std::vector<std::u16string> DebugOutput() {
  std::vector<std::u16string> lines;
  for (const RecordedCall& call : plat::user::State().calls)
    if (call.function == "OutputDebugStringW") lines.push_back(call.target);
  return lines;
}

}  // namespace plat::ui

using namespace plat::user;

extern "C" int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  Scripts& s = State();
  int answer = 0;
  if (s.answers.empty()) {
    Fail("unexpected message box: \"" + plat::ToUtf8(ToU16(text)) + "\"");
  } else {
    // The answer leaves the queue before its steps run, so a box opened by a step takes the next
    // answer and not this one again.
    BoxAnswer next = std::move(s.answers.front());
    s.answers.pop_front();
    answer = next.answer;
    for (const plat::ui::Step& step : next.steps) {
      step(owner);
      plat::ui::PumpMessages();
    }
  }
  // Recorded only after the steps, so a box opened by a step stands before this one in the list.
  s.boxes.push_back(plat::ui::MessageBoxCall{owner, ToU16(caption), ToU16(text), type, answer});
  return answer;
}

extern "C" int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::u16string t = Narrow(text);
  const std::u16string c = Narrow(caption);
  return MessageBoxW(owner, t.c_str(), caption ? c.c_str() : nullptr, type);
}

extern "C" BOOL WinHelpW(HWND window, LPCWSTR file, UINT command, ULONG_PTR data) {
  Record("WinHelpW", window, file, {}, command, data);
  return TRUE;
}

extern "C" HWND HtmlHelpW(HWND window, LPCWSTR file, UINT command, DWORD_PTR data) {
  Record("HtmlHelpW", window, file, {}, command, data);
  return nullptr;
}

extern "C" HINSTANCE ShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR,
                                   int show) {
  // The verb comes first, then a space and the parameters: "open" with "a.txt" is recorded as
  // "open a.txt".
  std::u16string arguments = ToU16(verb);
  if (parameters) arguments.append(u" ").append(ToU16(parameters));
  Record("ShellExecuteW", window, file, std::move(arguments), static_cast<UINT_PTR>(show), 0);
  // ShellExecute reports success by a value above 32.
  return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(42));
}

extern "C" BOOL CreateProcessW(LPCWSTR application, LPWSTR command_line, SECURITY_ATTRIBUTES*,
                               SECURITY_ATTRIBUTES*, BOOL, DWORD flags, LPVOID, LPCWSTR,
                               LPSTARTUPINFOW, LPPROCESS_INFORMATION info) {
  Record("CreateProcessW", nullptr, application, ToU16(command_line), flags, 0);
  if (info) *info = PROCESS_INFORMATION{};
  return TRUE;
}

extern "C" void OutputDebugStringW(LPCWSTR text) { Record("OutputDebugStringW", nullptr, text, {}, 0, 0); }

extern "C" void OutputDebugStringA(LPCSTR text) {
  const std::u16string wide = Narrow(text);
  // Recorded under the wide function's name, because DebugOutput picks its lines by that name.
  Record("OutputDebugStringW", nullptr, wide.c_str(), {}, 0, 0);
}
