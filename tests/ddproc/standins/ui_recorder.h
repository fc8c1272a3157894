// The state of the test VORMEX_U that the colour and media-type dialog tests
// place beside VORMEX_D: every page-framework call it receives, and the answers the test
// sets. The test reaches it through the module's export TestUi_State.
#pragma once

#include <cstring>

#include <plat/types.h>

namespace ddproctest {

struct UiCall {
  char function[32];
  LONG_PTR args[5];
};

struct UiRecorderState {
  LONG constraintsAnswer = 199;     // what DoConstraints answers
  BOOL downloadManagerInstalled = TRUE;
  HWND tooltip = nullptr;           // what CreateToolWnd answers
  HMODULE imageModule = nullptr;    // what GetImgResInst answers
  // DoConstraints with a control id writes `pokeValue` here, as the
  // constraint engine changes a field outside the dialog.
  BYTE* poke = nullptr;
  BYTE pokeValue = 0;
  int count = 0;
  UiCall calls[512];

  void Clear() { count = 0; }
  // The calls of one function, in order.
  int CountOf(const char* function) const {
    int n = 0;
    for (int i = 0; i < count; ++i) n += std::strcmp(calls[i].function, function) == 0;
    return n;
  }
  const UiCall* Last(const char* function) const {
    for (int i = count - 1; i >= 0; --i)
      if (std::strcmp(calls[i].function, function) == 0) return &calls[i];
    return nullptr;
  }
};

using TestUiStateFn = UiRecorderState* (*)();

}  // namespace ddproctest
