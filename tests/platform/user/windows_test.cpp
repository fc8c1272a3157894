// Windows and messages: checked handles, destruction order, subclassing,
// visibility, geometry, send and post, timers on the virtual clock.
#include "ui_fixture.h"

namespace vxtest {
namespace {

// Exercises the window manager through windows of two small classes, one whose procedure writes
// what it receives to a shared trace and one that answers a single private message. The tests
// drive windows by direct calls, by posted messages and by a clock they advance themselves, then
// compare return values or the trace with exact expectations. The trace and the saved subclass
// procedure are globals, because a window procedure has no access to the fixture. The last test
// uses the plain fixture and covers system settings instead of windows.
std::vector<std::string> g_trace;

// Apart from the re-entrant message, which returns its own result, messages go on to
// DefWindowProcW after being traced.
LRESULT CALLBACK TraceProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const int id = GetDlgCtrlID(window);
  if (message == WM_DESTROY) {
    // The children still exist while their parent handles WM_DESTROY.
    const bool child_alive = GetWindow(window, GW_CHILD) != nullptr;
    g_trace.push_back("destroy " + std::to_string(id) + (child_alive ? " with child" : ""));
  }
  // WM_NCDESTROY reaches a window after its children are gone, so the trace shows both ends of the
  // destruction.
  if (message == WM_NCDESTROY) g_trace.push_back("ncdestroy " + std::to_string(id));
  // Each level adds one and sends the message again with wparam reduced by one, so wparam 3 gives
  // 1 + 1 + 1 + 1 = 4. The result is right only if each nested send finishes before the outer one
  // returns.
  if (message == WM_USER + 1) {
    // Re-entrant: a send from inside a send.
    return wparam == 0 ? 1 : 1 + SendMessageW(window, WM_USER + 1, wparam - 1, 0);
  }
  if (message == WM_USER + 2) g_trace.push_back("posted " + std::to_string(wparam));
  if (message == WM_TIMER) g_trace.push_back("timer " + std::to_string(wparam));
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK OuterSubclass(HWND, UINT, WPARAM, LPARAM);
// Must hold the replaced procedure before OuterSubclass receives a message, since that passes
// everything on through it. It stays set after the test, so later messages to the window still
// have somewhere to go.
WNDPROC g_previous = nullptr;
// Adds 700 to the inner answer for one message, which makes visible that both procedures ran;
// other messages pass through unchanged.
LRESULT CALLBACK OuterSubclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER + 7) return 700 + CallWindowProcW(g_previous, window, message, wparam, lparam);
  return CallWindowProcW(g_previous, window, message, wparam, lparam);
}
LRESULT CALLBACK InnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER + 7) return 7;
  return DefWindowProcW(window, message, wparam, lparam);
}

class Windows : public UiTest {
 protected:
  // The base runs first, so the classes are registered after its reset. Clearing the trace after
  // that also drops anything traced during the reset, along with what an earlier test left in the
  // global.
  void SetUp() override {
    UiTest::SetUp();
    g_trace.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = TraceProc;
    wc.lpszClassName = u"VxTrace";
    RegisterClassW(&wc);
    wc.lpfnWndProc = InnerProc;
    wc.lpszClassName = u"VxInner";
    RegisterClassW(&wc);
  }
  // With a parent the window is a child and the HMENU argument carries its control id; without one
  // it is a popup, for which that argument is not an id. The fixed position and size are what the
  // geometry test counts on. Pass 0 as the style for a window that starts hidden.
  HWND Make(HWND parent, int id, DWORD style = WS_VISIBLE) {
    return CreateWindowExW(0, u"VxTrace", u"w", style | (parent ? WS_CHILD : WS_POPUP), 10, 20, 100, 50, parent,
                           reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
  }
};

TEST_F(Windows, EveryCallOnADestroyedOrMadeUpHandleIsAHarmlessZero) {
  HWND top = Make(nullptr, 0);
  HWND child = Make(top, 5);
  ASSERT_TRUE(DestroyWindow(top));
  // Covers a window destroyed directly, a child that went with its parent, and two values that
  // were never handles.
  for (HWND stale : {top, child, reinterpret_cast<HWND>(0x12345), reinterpret_cast<HWND>(~ULONG_PTR{0})}) {
    RECT r{};
    POINT p{};
    WCHAR buffer[8] = {u'x'};
    EXPECT_EQ(IsWindow(stale), FALSE);
    EXPECT_EQ(SendMessageW(stale, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x")), 0);
    EXPECT_EQ(PostMessageW(stale, WM_USER, 0, 0), FALSE);
    EXPECT_EQ(GetWindowLongPtrW(stale, GWLP_USERDATA), 0);
    EXPECT_EQ(SetWindowLongPtrW(stale, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InnerProc)), 0);
    EXPECT_EQ(SetWindowTextW(stale, u"x"), FALSE);
    EXPECT_EQ(GetWindowTextW(stale, buffer, 8), 0);
    EXPECT_EQ(ShowWindow(stale, SW_SHOW), FALSE);
    EXPECT_EQ(IsWindowVisible(stale), FALSE);
    EXPECT_EQ(EnableWindow(stale, TRUE), FALSE);
    EXPECT_EQ(GetWindowRect(stale, &r), FALSE);
    EXPECT_EQ(ScreenToClient(stale, &p), FALSE);
    EXPECT_EQ(MoveWindow(stale, 0, 0, 1, 1, TRUE), FALSE);
    // 5 was the child's real id, so the lookup fails because of the dead parent and not because of
    // an unknown id.
    EXPECT_EQ(GetDlgItem(stale, 5), nullptr);
    EXPECT_EQ(SetDlgItemTextW(stale, 5, u"x"), FALSE);
    EXPECT_EQ(GetParent(stale), nullptr);
    EXPECT_EQ(SetFocus(stale), nullptr);
    EXPECT_EQ(SetTimer(stale, 1, 10, nullptr), 0u);
    EXPECT_EQ(InvalidateRect(stale, nullptr, TRUE), FALSE);
    EXPECT_EQ(EndDialog(stale, 1), FALSE);
    EXPECT_EQ(DestroyWindow(stale), FALSE);
  }
}

// The parent hears WM_DESTROY first, while its child still exists, and WM_NCDESTROY last, after
// the child has received both. The top window is made with 1 but traces as 0, because a popup has
// no control id.
TEST_F(Windows, DestroyReachesTheWindowBeforeItsChildrenGo) {
  HWND top = Make(nullptr, 1);
  Make(top, 2);
  DestroyWindow(top);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"destroy 0 with child", "destroy 2", "ncdestroy 2", "ncdestroy 0"}));
}

TEST_F(Windows, OwnedPopupsAreDestroyedWithTheirOwner) {
  HWND owner = Make(nullptr, 0);
  // For a WS_POPUP window the parent argument names an owner. The window is not a child, yet it
  // must be destroyed along with that owner.
  HWND owned = CreateWindowExW(0, u"VxTrace", u"", WS_POPUP, 0, 0, 1, 1, owner, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(owned));
}

TEST_F(Windows, FindWindowByClassAndTitle) {
  HWND older = Make(nullptr, 0);
  HWND newer = Make(nullptr, 0);
  HWND first = Make(newer, 1);
  // Make titles its windows "w", so the children need titles of their own before a search by title
  // can tell them apart.
  SetWindowTextW(first, u"One");
  HWND second = Make(newer, 2);
  SetWindowTextW(second, u"Two");
  // Top-level windows from the top of the z-order: the newest first.
  EXPECT_EQ(FindWindowW(u"vxtrace", nullptr), newer);
  // The search resumes below the window given, so after the newer one comes the older, and after
  // the older nothing is left.
  EXPECT_EQ(FindWindowExW(nullptr, newer, u"VxTrace", nullptr), older);
  EXPECT_EQ(FindWindowExW(nullptr, older, u"VxTrace", nullptr), nullptr);
  // Children of a parent, by title without case, after a given child.
  EXPECT_EQ(FindWindowExW(newer, nullptr, nullptr, u"two"), second);
  EXPECT_EQ(FindWindowExW(newer, nullptr, u"VxTrace", nullptr), first);
  EXPECT_EQ(FindWindowExW(newer, first, u"VxTrace", nullptr), second);
  EXPECT_EQ(FindWindowExW(newer, nullptr, u"VxInner", nullptr), nullptr);
  EXPECT_EQ(FindWindowExW(older, nullptr, u"VxTrace", nullptr), nullptr) << "children only of the parent given";
  EXPECT_EQ(FindWindowW(u"VxTrace", u"One"), nullptr) << "no child among the top-level windows";
  // A destroyed parent must not be taken for a null one, which would search the top-level windows;
  // the call fails and sets an error code.
  DestroyWindow(newer);
  EXPECT_EQ(FindWindowExW(newer, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// The pointer's shape: each SetCursor answers the one before, GetCursor the
// current one, and the changes stay recorded in order until a reset.
TEST_F(Windows, CursorShapeIsKeptAndEachChangeRecorded) {
  EXPECT_EQ(GetCursor(), nullptr);
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, arrow);
  // Loading the same system cursor again must give the same handle, since the checks below compare
  // handles.
  EXPECT_EQ(LoadCursorW(nullptr, IDC_WAIT), wait);
  EXPECT_EQ(SetCursor(wait), nullptr);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(SetCursor(arrow), wait);
  // Setting no cursor is a change like the others and is recorded as a null entry.
  EXPECT_EQ(SetCursor(nullptr), arrow);
  EXPECT_EQ(GetCursor(), nullptr);
  EXPECT_EQ(plat::ui::CursorChanges(), (std::vector<HCURSOR>{wait, arrow, nullptr}));
  // The shape is null at this point, so a cursor is set again to give the reset something to undo.
  SetCursor(wait);
  plat::ui::Reset();
  EXPECT_EQ(GetCursor(), nullptr);
  EXPECT_TRUE(plat::ui::CursorChanges().empty());
}

TEST_F(Windows, CursorPositionAndKeyboardStateAreSettings) {
  // Starting from -1 shows that the call really writes the zeros.
  POINT p{-1, -1};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  ASSERT_TRUE(SetCursorPos(120, 45));
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, 45);

  plat::ui::SetKeyState(VK_LCONTROL, true);
  plat::ui::SetKeyState(VK_LSHIFT, true);
  plat::ui::SetKeyState(VK_RMENU, true);
  // The third argument sets the toggle state: Caps Lock is not held down but is switched on, so
  // its byte is 1, while a held key reads 0x80.
  plat::ui::SetKeyState(VK_CAPITAL, false, true);
  BYTE keys[256];
  // The filler differs from each expected value, so an entry the call leaves unwritten fails the
  // checks.
  std::fill(std::begin(keys), std::end(keys), BYTE{0x55});
  ASSERT_TRUE(GetKeyboardState(keys));
  // Pressing a left or right key also marks the generic key as down, but not the key on the other
  // side.
  for (int key : {VK_LCONTROL, VK_CONTROL, VK_LSHIFT, VK_SHIFT, VK_RMENU, VK_MENU}) EXPECT_EQ(keys[key], 0x80) << key;
  for (int key : {VK_RCONTROL, VK_RSHIFT, VK_LMENU, int{'A'}}) EXPECT_EQ(keys[key], 0) << key;
  EXPECT_EQ(keys[VK_CAPITAL], 1);
  // The down state is the top bit of a signed 16-bit result, so a held key reads as negative.
  EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  plat::ui::SetKeyState(VK_LCONTROL, false);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0) << "no Ctrl key is down any more";
  EXPECT_FALSE(GetKeyboardState(nullptr));

  plat::ui::Reset();
  GetKeyboardState(keys);
  EXPECT_EQ(keys[VK_LSHIFT], 0);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

TEST_F(Windows, SubclassChainCallsThroughToThePreviousProcedure) {
  HWND w = CreateWindowExW(0, u"VxInner", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // The swap returns the procedure it replaced, here InnerProc. The message below then gives 700 +
  // 7 = 707.
  g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OuterSubclass)));
  EXPECT_EQ(g_previous, InnerProc);
  EXPECT_EQ(SendMessageW(w, WM_USER + 7, 0, 0), 707);
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(OuterSubclass));
}

TEST_F(Windows, VisibilityFollowsAncestorsAndShowWindowReturnsTheOwnBit) {
  HWND top = Make(nullptr, 0, 0);
  HWND child = Make(top, 3);
  EXPECT_FALSE(IsWindowVisible(child));   // its parent is hidden
  // ShowWindow answers with the window's own earlier visible bit and not with what can be seen,
  // hence true under a hidden parent. That call clears the bit, so the next one answers false.
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));  // its own bit was set
  EXPECT_FALSE(ShowWindow(child, SW_SHOW));
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
  // EnableWindow answers whether the window was disabled before the call, so the first call on an
  // enabled window gives false.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_TRUE(EnableWindow(child, TRUE));  // it was disabled
}

TEST_F(Windows, GeometryIsDeterministic) {
  HWND top = Make(nullptr, 0);
  HWND child = Make(top, 3);
  RECT r{};
  GetWindowRect(child, &r);
  // The child stands at 10, 20 inside a parent that is itself at 10, 20, which gives 20, 40 on the
  // screen.
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 40);
  POINT p{0, 0};
  MapWindowPoints(child, top, &p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  // Four horizontal dialog units make one base unit across and eight vertical ones make one base
  // unit down, so this rectangle maps to exactly the two base units.
  RECT du{0, 0, 4, 8};
  MapDialogRect(top, &du);
  EXPECT_EQ(du.right, plat::kDialogBaseUnitX);
  EXPECT_EQ(du.bottom, plat::kDialogBaseUnitY);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);
}

// Walks from the topmost child downwards, so the ids come out in z-order. A parent without
// children gives an empty list.
std::vector<int> ChildIds(HWND parent) {
  std::vector<int> ids;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(c));
  return ids;
}

// Children stand in creation order, the first on top; SetWindowPos moves one
// unless told SWP_NOZORDER.
TEST_F(Windows, SetWindowPosChangesTheZOrderOfSiblings) {
  HWND top = Make(nullptr, 0);
  HWND a = Make(top, 1), b = Make(top, 2), c = Make(top, 3);
  EXPECT_EQ(ChildIds(top), (std::vector<int>{1, 2, 3}));
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ChildIds(top), (std::vector<int>{3, 1, 2}));
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ChildIds(top), (std::vector<int>{1, 2, 3}));
  // The second argument is the window to stand directly below, so 1 goes under 2 and the order 1,
  // 2, 3 becomes 2, 1, 3.
  SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ChildIds(top), (std::vector<int>{2, 1, 3}));
  // A null second argument equals HWND_TOP and would raise the window; SWP_NOZORDER makes the call
  // ignore it and only move the window.
  SetWindowPos(c, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(ChildIds(top), (std::vector<int>{2, 1, 3}));
}

TEST_F(Windows, SendIsSynchronousAndReentrantPostWaitsForThePump) {
  HWND w = Make(nullptr, 0);
  EXPECT_EQ(SendMessageW(w, WM_USER + 1, 3, 0), 4);
  PostMessageW(w, WM_USER + 2, 1, 0);
  PostMessageW(w, WM_USER + 2, 2, 0);
  // Posting only queues the messages. They reach the procedure in posting order once the pump
  // runs.
  EXPECT_TRUE(g_trace.empty());
  plat::ui::PumpMessages();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"posted 1", "posted 2"}));
}

TEST_F(Windows, TimersRunOnTheVirtualClock) {
  HWND w = Make(nullptr, 0);
  SetTimer(w, 7, 100, nullptr);
  // One short of the period nothing fires. The next 201 bring the clock to 300, so the timer is
  // due at 100, 200 and 300, and one large step must deliver all three ticks.
  plat::ui::AdvanceClock(99);
  EXPECT_TRUE(g_trace.empty());
  plat::ui::AdvanceClock(201);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"timer 7", "timer 7", "timer 7"}));
  KillTimer(w, 7);
  // Ten more periods pass after the kill, and the trace must stay at three entries.
  plat::ui::AdvanceClock(1000);
  EXPECT_EQ(g_trace.size(), 3u);
}

TEST_F(Windows, KeyStateIsASetting) {
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  plat::ui::SetKeyState(VK_SHIFT, true);
  // The top bit of the 16-bit result means the key is down; both ways of asking must see the
  // setting.
  EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

TEST_F(UiTest, SystemSettingsChangeForATestAndResetRestoresThem) {
  WCHAR own[MAX_PATH];
  // The real program path differs between machines, so it is read before the override to have
  // something to compare with after the reset.
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  plat::ui::SetOsVersion(4, 10, 2222, VER_PLATFORM_WIN32_WINDOWS);
  plat::ui::SetCodePage(932);
  plat::ui::SetHostProgram(u"C:\\Office\\EXCEL.EXE");
  plat::SetUserLocale({.lcid = 0x0409, .country = 1, .measure = 1});
  OSVERSIONINFOW info{};
  // The caller must fill in the structure's size before the call, which uses it to tell which form
  // of the structure it was given.
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 4u);
  EXPECT_EQ(GetACP(), 932u);
  WCHAR path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  EXPECT_EQ(std::u16string(path), u"C:\\Office\\EXCEL.EXE");

  plat::ui::Reset();
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_EQ(GetACP(), 1252u);
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  EXPECT_EQ(std::u16string(path), std::u16string(own));
  WCHAR country[8];
  // The country was set to 1 above, so reading 44 shows that the reset restores the locale too,
  // although that is set by a function outside plat::ui.
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, country, 8);
  EXPECT_EQ(std::u16string(country), u"44");
}

}  // namespace
}  // namespace vxtest
