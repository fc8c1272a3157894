// The fixture of the user-area tests: a fresh headless desktop per test whose
// driver failures fail the test, and a dialog procedure that records what
// reaches it (commands, notifications, scrolls, owner drawing) in order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <filesystem>

#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <plat/win.h>

#include "png_pixels.h"
#include "template_builder.h"
#include "../../support/gcc_false_warnings.h"

namespace vxtest {

struct Event {
  UINT message;
  int id;        // control id (WM_COMMAND, WM_NOTIFY, owner drawing); scroll code for scrolls
  UINT code;     // notification code, item id or position
  bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{0x" << std::hex << e.message << std::dec << ", " << e.id << ", " << static_cast<int>(e.code) << "}";
}

// What the recording dialog procedure saw, and how it answers WM_NOTIFY.
struct Recorder {
  std::vector<Event> events;
  std::map<UINT, LRESULT> notifyAnswers;  // by notification code, through DWLP_MSGRESULT
  std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> extra;
  UINT measuredHeight = 20;
};

inline Recorder* g_recorder = nullptr;

inline INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  Recorder* r = g_recorder;
  if (r == nullptr) return FALSE;
  if (r->extra) {
    if (INT_PTR handled = r->extra(dialog, message, wparam, lparam)) return handled;
  }
  switch (message) {
    case WM_INITDIALOG: r->events.push_back({message, 0, 0}); return TRUE;
    case WM_DESTROY: r->events.push_back({message, 0, 0}); return FALSE;
    case WM_COMMAND: r->events.push_back({message, LOWORD(wparam), HIWORD(wparam)}); return FALSE;
    case WM_NOTIFY: {
      const auto* nm = reinterpret_cast<const NMHDR*>(lparam);
      r->events.push_back({message, static_cast<int>(nm->idFrom), nm->code});
      auto it = r->notifyAnswers.find(nm->code);
      if (it == r->notifyAnswers.end()) return FALSE;
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, it->second);
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: r->events.push_back({message, LOWORD(wparam), HIWORD(wparam)}); return FALSE;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      r->events.push_back({message, static_cast<int>(mis->CtlID), mis->itemID});
      mis->itemHeight = r->measuredHeight;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      r->events.push_back({message, static_cast<int>(dis->CtlID), dis->itemID});
      return TRUE;
    }
    default: return FALSE;
  }
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([this](const std::string& m) {
      if (expectFailures_) return;
      ADD_FAILURE() << "ui driver: " << m;
    });
    g_recorder = &rec;
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
    g_recorder = nullptr;
  }
  // A modeless dialog from the template, run by the recording procedure.
  HWND Open(const TemplateBuilder& t, int id = 100) {
    plat::ui::RegisterTemplate(nullptr, id, t.Bytes());
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(id), nullptr, RecordingProc, 0);
    EXPECT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    return dialog;
  }
  // Events recorded from now on.
  void Clear() { rec.events.clear(); }
  // A control's rectangle in its dialog's client coordinates.
  static RECT Place(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    RECT r{};
    GetClientRect(control, &r);
    MapWindowPoints(control, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The window's picture, written to the build folder as `name` and read back.
  static PngPixels Picture(HWND window, const std::string& name) {
    const auto file = std::filesystem::path(VX_BINARY_DIR) / name;
    EXPECT_TRUE(plat::WriteWindowPng(window, file));
    return ReadPngPixels(file);
  }
  // A report list view's column.
  static void AddColumn(HWND list, int index, const char16_t* title, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<LPWSTR>(title);
    column.cx = width;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
  }
  std::vector<Event> Commands() const {
    std::vector<Event> out;
    for (const Event& e : rec.events)
      if (e.message == WM_COMMAND || e.message == WM_NOTIFY) out.push_back(e);
    return out;
  }
  // Failures the driver reports inside `body` are expected and returned.
  std::vector<std::string> ExpectingFailures(const std::function<void()>& body) {
    plat::ui::TakeFailures();
    expectFailures_ = true;
    body();
    expectFailures_ = false;
    return plat::ui::TakeFailures();
  }

  Recorder rec;
  bool expectFailures_ = false;
};

// The same with build/dist's page templates (VORMEX_S.DLL) loaded as a data
// file in `module`.
class DistTemplatesTest : public UiTest {
 protected:
  VX_GCC_FALSE_WARNINGS_OFF
  void SetUp() override {
    UiTest::SetUp();
    module = LoadLibraryExW(plat::FromUtf8(std::string(VX_DIST_DIR) + "/VORMEX_S.DLL").c_str(), nullptr,
                            LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
  }
  VX_GCC_FALSE_WARNINGS_ON
  void TearDown() override {
    UiTest::TearDown();
    if (module) FreeLibrary(module);
  }

  HMODULE module = nullptr;
};

}  // namespace vxtest
