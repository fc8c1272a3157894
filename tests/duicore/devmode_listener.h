// A top-level window of the test that keeps the printer name of every
// WM_DEVMODECHANGE it receives, as an application listening for changed
// printer settings would.
#pragma once

#include <string>
#include <vector>

#include <plat/win.h>

namespace duicoretest {

class DevModeListener {
 public:
  DevModeListener() {
    Announced().clear();
    WNDCLASSW type{};
    type.lpfnWndProc = Proc;
    type.lpszClassName = u"DevModeListener";
    RegisterClassW(&type);
    window_ = CreateWindowExW(0, u"DevModeListener", u"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
  }
  ~DevModeListener() { DestroyWindow(window_); }
  DevModeListener(const DevModeListener&) = delete;
  DevModeListener& operator=(const DevModeListener&) = delete;
  bool ok() const { return window_ != nullptr; }
  const std::vector<std::u16string>& announced() const { return Announced(); }

 private:
  static std::vector<std::u16string>& Announced() {
    static std::vector<std::u16string> names;
    return names;
  }
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DEVMODECHANGE) Announced().emplace_back(reinterpret_cast<LPCWSTR>(lparam));
    return DefWindowProcW(window, message, wparam, lparam);
  }
  HWND window_ = nullptr;
};

}  // namespace duicoretest
