// A test VORMEX_U: the page-framework exports the colour and media-type
// dialogs of VORMEX_D bind, each recording its call and answering as the
// test sets (ui_recorder.h). MyDialogBox runs the dialog as the real one does.
#include <cstring>

#include <plat/winuser.h>

#include "ui_recorder.h"

// C linkage keeps the names unmangled so that they can be bound by name, and default visibility
// exports them even if the build hides symbols.
#define UI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One state per loaded module, shared by the exports and the test. The pointer handed out by
// TestUi_State is valid only while the module stays loaded.
ddproctest::UiRecorderState& State() {
  static ddproctest::UiRecorderState state;
  return state;
}

void Record(const char* function, LONG_PTR a = 0, LONG_PTR b = 0, LONG_PTR c = 0, LONG_PTR d = 0, LONG_PTR e = 0) {
  ddproctest::UiRecorderState& s = State();
  // Once the 512 slots are full, further calls are dropped and `count` stays put, so a long test
  // has to call Clear() in between.
  if (s.count >= int(sizeof(s.calls) / sizeof(s.calls[0]))) return;
  ddproctest::UiCall& call = s.calls[s.count++];
  std::strncpy(call.function, function, sizeof(call.function) - 1);
  // strncpy writes no terminator when the name fills its 31 characters, and CountOf and Last
  // compare with strcmp.
  call.function[sizeof(call.function) - 1] = 0;
  const LONG_PTR args[5] = {a, b, c, d, e};
  std::memcpy(call.args, args, sizeof(args));
}

}  // namespace

UI_EXPORT int DllMain(void*, unsigned, void*) { return 1; }

UI_EXPORT ddproctest::UiRecorderState* TestUi_State() { return &State(); }

UI_EXPORT LONG ReplaceDlgDispStringCmnItem(HWND dialog, void* set) {
  Record("ReplaceDlgDispStringCmnItem", LONG_PTR(dialog), LONG_PTR(set));
  return 1;
}

UI_EXPORT LONG ReplaceDlgDispString(HWND dialog, void* set) {
  Record("ReplaceDlgDispString", LONG_PTR(dialog), LONG_PTR(set));
  return 1;
}

UI_EXPORT HWND CreateToolWnd(HWND dialog) {
  Record("CreateToolWnd", LONG_PTR(dialog));
  return State().tooltip;
}

UI_EXPORT void StoreStopIconRectExp(HWND dialog) { Record("StoreStopIconRectExp", LONG_PTR(dialog)); }

UI_EXPORT HMODULE GetImgResInst() {
  Record("GetImgResInst");
  return State().imageModule;
}

UI_EXPORT LONG DoConstraints(LONG no_ui, HWND dialog, HWND tooltip, WORD control, LONG feature) {
  Record("DoConstraints", no_ui, LONG_PTR(dialog), LONG_PTR(tooltip), control, feature);
  // The write happens before the return, so the caller finds the field already changed when it
  // looks at the answer. Control id 0 never triggers it.
  if (control != 0 && State().poke != nullptr) *State().poke = State().pokeValue;
  return State().constraintsAnswer;
}

UI_EXPORT void DispHintControl(HWND dialog, LPARAM page_context, WORD dialog_id) {
  Record("DispHintControl", LONG_PTR(dialog), page_context, dialog_id);
}

UI_EXPORT BOOL ReqDrawStopInfoIconExp(HWND dialog, int control, const DRAWITEMSTRUCT* item) {
  Record("ReqDrawStopInfoIconExp", LONG_PTR(dialog), control, LONG_PTR(item));
  return TRUE;
}

UI_EXPORT BOOL IsInstalledDLManager() {
  Record("IsInstalledDLManager");
  return State().downloadManagerInstalled;
}

UI_EXPORT INT_PTR MyDialogBox(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter) {
  // Recorded before the dialog runs, so the calls its procedure makes come later in the list. The
  // procedure itself isn't recorded.
  Record("MyDialogBox", LONG_PTR(module), LONG_PTR(parent), id, LONG_PTR(parameter));
  // Runs modally and passes on the result with which the procedure ends the dialog.
  return DialogBoxParamW(module, MAKEINTRESOURCEW(id), parent, procedure, parameter);
}
