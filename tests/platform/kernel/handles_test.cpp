#include <gtest/gtest.h>
#include <plat/handles.h>
#include <plat/win.h>

#include <atomic>
#include <thread>

#include "kernel_fixture.h"

namespace {

struct Widget {
  int value;
};
int g_closed = 0;
BOOL CloseWidget(void* object) {
  g_closed += static_cast<Widget*>(object)->value;
  return TRUE;
}
const plat::HandleKind kWidgetKind{"widget", &CloseWidget};
const plat::HandleKind kGadgetKind{"gadget", &CloseWidget};

}  // namespace

// Another area's kind: CloseHandle dispatches to its close function, and a
// handle is only ever found as the kind it was made as.
TEST(Handles, KindsRegisteredByOtherAreas) {
  g_closed = 0;
  HANDLE widget = plat::RegisterHandle(kWidgetKind, std::make_shared<Widget>(Widget{7}));
  ASSERT_NE(widget, nullptr);
  ASSERT_NE(widget, INVALID_HANDLE_VALUE);
  EXPECT_EQ(plat::FindHandleAs<Widget>(widget, kWidgetKind)->value, 7);
  SetLastError(0);
  EXPECT_EQ(plat::FindHandle(widget, kGadgetKind), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  DWORD count = 0;
  EXPECT_FALSE(WriteFile(widget, "x", 1, &count, nullptr));  // not a file
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  EXPECT_TRUE(CloseHandle(widget));
  EXPECT_EQ(g_closed, 7);
  EXPECT_FALSE(CloseHandle(widget));
  EXPECT_EQ(g_closed, 7);  // closed once only
  EXPECT_EQ(plat::FindHandle(widget, kWidgetKind), nullptr);

  // Released by its owner: out of the table, its close function not called.
  HANDLE gadget = plat::RegisterHandle(kGadgetKind, std::make_shared<Widget>(Widget{100}));
  EXPECT_EQ(std::static_pointer_cast<Widget>(plat::ReleaseHandle(gadget, kGadgetKind))->value, 100);
  EXPECT_FALSE(CloseHandle(gadget));
  EXPECT_EQ(g_closed, 7);
}

using HandleRaceTest = KernelTest;

// A handle closed while another thread uses it: each call either completes
// or fails with ERROR_INVALID_HANDLE; none touches a released file.
TEST_F(HandleRaceTest, CloseWhileInUse) {
  Put("f.txt", std::string(64, 'x'));
  HANDLE file = CreateFileW(C(u"f.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::atomic<int> unexpected{0};
  std::thread reader([&] {
    for (int i = 0; i < 2000; ++i) {
      char byte;
      DWORD got = 0;
      if (!ReadFile(file, &byte, 1, &got, nullptr) && GetLastError() != ERROR_INVALID_HANDLE) ++unexpected;
      SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    }
  });
  std::this_thread::yield();
  EXPECT_TRUE(CloseHandle(file));
  reader.join();
  EXPECT_EQ(unexpected, 0);
}
