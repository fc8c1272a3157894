// The dialog manager: templates, the order of creation messages, the
// DWLP_MSGRESULT rule, the item functions, and modal dialogs and message
// boxes run from scripts.
#include <cstring>

#include <plat/gdi_test.h>

#include "ui_fixture.h"

namespace vxtest {
namespace {

using plat::ui::ClickStep;
using plat::ui::Step;

// Modeless dialogs: each test opens one from a template, then checks what the controls and the
// dialog procedure see.
class Dialogs : public UiTest {};

TEST_F(Dialogs, OwnerDrawnFixedListsAreMeasuredBeforeInitDialog) {
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended template" : "classic template");
    // The event list is compared in full below, so messages left from the classic pass would break
    // the extended one.
    Clear();
    TemplateBuilder t(WS_POPUP, u"Measure", extended);
    t.Item(TemplateBuilder::kComboBox, 10, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS)
        .Item(TemplateBuilder::kListBox, 11, LBS_OWNERDRAWFIXED)
        .Item(TemplateBuilder::kComboBox, 12, CBS_DROPDOWNLIST);
    HWND dialog = Open(t);
    // Combo box 10 is measured twice: item -1 is its selection field and item 0 stands for the
    // rows of its list. The fixed list box asks once, and combo box 12 is not owner-drawn, so it
    // sends nothing. WM_INITDIALOG comes last because the controls are created before it.
    EXPECT_EQ(rec.events, (std::vector<Event>{{WM_MEASUREITEM, 10, static_cast<UINT>(-1)},
                                              {WM_MEASUREITEM, 10, 0},
                                              {WM_MEASUREITEM, 11, 0},
                                              {WM_INITDIALOG, 0, 0}}));
    EXPECT_EQ(SendDlgItemMessageW(dialog, 11, LB_GETITEMHEIGHT, 0, 0), 20);
    // An index of -1 asks for the selection field, so this checks the answer to the first of the
    // two combo box measurements.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 10, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    DestroyWindow(dialog);
  }
}

TEST_F(Dialogs, TemplateCaptionControlsAndGeometry) {
  TemplateBuilder t(WS_POPUP, u"Caption \u65e5\u672c");
  t.Item(TemplateBuilder::kEdit, 20, ES_AUTOHSCROLL | WS_TABSTOP, u"initial", 8, 16, 40, 12)
      .Control(u"SysListView32", 21, LVS_REPORT);
  HWND dialog = Open(t);
  EXPECT_EQ(plat::ui::Text(dialog), u"Caption \u65e5\u672c");
  EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 20)), u"initial");
  for (const Event& e : Commands()) EXPECT_NE(e.code, static_cast<UINT>(EN_CHANGE));  // the initial text is silent
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, 20), &r);
  // The template gives position and size, while a RECT needs edges: 8 + 40 = 48 and 16 + 12 = 28,
  // still in dialog units. MapDialogRect turns them into client pixels and GetWindowRect reports
  // screen pixels, so the two agree only while the dialog's client area starts at the screen
  // origin.
  RECT du{8, 16, 48, 28};
  MapDialogRect(dialog, &du);
  EXPECT_EQ(r.left, du.left);
  EXPECT_EQ(r.top, du.top);
  EXPECT_EQ(r.right, du.right);
  EXPECT_EQ(r.bottom, du.bottom);
  EXPECT_EQ(GetDlgItem(dialog, 99), nullptr);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 20));  // WM_INITDIALOG returned TRUE
}

TEST_F(Dialogs, TheTemplatesFontReachesTheDialogAndEveryControlAndGoesWithIt) {
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended template" : "classic template");
    // Counted before the dialog exists, so the equal count after DestroyWindow shows that the font
    // was freed with it.
    const size_t objects = plat::LiveGdiObjects();
    TemplateBuilder t(WS_POPUP, u"Font", extended);  // "MS Shell Dlg", 8 points
    t.Item(TemplateBuilder::kEdit, 20, 0).Item(TemplateBuilder::kComboBox, 21, CBS_DROPDOWNLIST);
    HWND dialog = Open(t);
    auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW log{};
    ASSERT_EQ(GetObjectW(font, sizeof log, &log), static_cast<int>(sizeof log));
    EXPECT_EQ(std::u16string(log.lfFaceName), u"MS Shell Dlg");
    // 8 points * 96 / 72 is 10.67, rounded to 11. The minus sign asks for character height rather
    // than cell height.
    EXPECT_EQ(log.lfHeight, -11) << "8 points on the 96-dpi screen";
    EXPECT_EQ(log.lfWeight, FW_NORMAL);
    // The handle itself is compared, not just the font's properties: the controls share the
    // dialog's font and do not own copies.
    for (int id : {20, 21}) EXPECT_EQ(SendDlgItemMessageW(dialog, id, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    DestroyWindow(dialog);
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
  }
}

TEST_F(Dialogs, ContextHelpStyleGivesTheTitleBarHelpButton) {
  for (DWORD style : {DWORD{WS_POPUP | WS_CAPTION}, DWORD{WS_POPUP | WS_CAPTION | DS_CONTEXTHELP}}) {
    HWND dialog = Open(TemplateBuilder(style));
    const bool help = (style & DS_CONTEXTHELP) != 0;
    EXPECT_EQ((GetWindowLongW(dialog, GWL_STYLE) & DS_CONTEXTHELP) != 0, help);
    // The template sets only the DS_ bit. The title bar button depends on the extended style,
    // which the dialog manager has to derive from it.
    EXPECT_EQ((GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0, help);
    DestroyWindow(dialog);
  }
}

TEST_F(Dialogs, TrueFromTheDialogProcedureMakesTheSenderReadMsgResult) {
  rec.extra = [](HWND dialog, UINT message, WPARAM wparam, LPARAM) -> INT_PTR {
    if (message != WM_USER + 5) return FALSE;
    // Written before the return, because the dialog manager reads this slot once the procedure has
    // come back with TRUE.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 42);
    return wparam;  // handled or not
  };
  HWND dialog = Open(TemplateBuilder());
  EXPECT_EQ(SendMessageW(dialog, WM_USER + 5, TRUE, 0), 42);
  // The same 42 is stored, but FALSE means "not handled": the message goes on to default
  // processing, which answers 0 for a WM_USER message.
  EXPECT_EQ(SendMessageW(dialog, WM_USER + 5, FALSE, 0), 0);
  SetWindowLongPtrW(dialog, DWLP_USER, 77);
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), 77);
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(RecordingProc));
}

TEST_F(Dialogs, DestroyReachesTheDialogWhileItsControlsStillHoldTheirData) {
  LRESULT data_seen = 0;
  // WM_DESTROY reaches a parent before its children are destroyed, so the combo box can still be
  // queried here. The lambda holds data_seen by reference, and the dialog is destroyed before that
  // variable goes out of scope.
  rec.extra = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_DESTROY) data_seen = SendDlgItemMessageW(dialog, 30, CB_GETITEMDATA, 0, 0);
    return FALSE;
  };
  TemplateBuilder t;
  t.Item(TemplateBuilder::kComboBox, 30, CBS_DROPDOWNLIST);
  HWND dialog = Open(t);
  // Kept now, since the dialog can no longer be asked for its control after DestroyWindow.
  HWND combo = GetDlgItem(dialog, 30);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
  SendMessageW(combo, CB_SETITEMDATA, 0, 1234);
  DestroyWindow(dialog);
  EXPECT_EQ(data_seen, 1234);
  EXPECT_FALSE(IsWindow(combo));
}

TEST_F(Dialogs, ItemFunctions) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kEdit, 40, 0)
      .Item(TemplateBuilder::kButton, 41, BS_AUTORADIOBUTTON | WS_GROUP)
      .Item(TemplateBuilder::kButton, 42, BS_AUTORADIOBUTTON)
      .Item(TemplateBuilder::kButton, 43, BS_AUTOCHECKBOX);
  HWND dialog = Open(t);
  // One GetDlgItemInt call: the text, whether a sign is allowed, and the expected value and
  // success flag. Failures yield 0, so only the flag tells them from a real zero. 4294967296 is
  // one more than a UINT holds, and 2147483648 is one more than a signed int holds.
  struct Case {
    const char16_t* text;
    BOOL is_signed;
    UINT value;
    BOOL translated;
  } cases[] = {
      {u"123", FALSE, 123, TRUE},   {u"  7", FALSE, 7, TRUE},       {u"-5", TRUE, static_cast<UINT>(-5), TRUE},
      {u"-5", FALSE, 0, FALSE},     {u"12a", FALSE, 0, FALSE},      {u"", FALSE, 0, FALSE},
      {u"4294967296", FALSE, 0, FALSE}, {u"2147483648", TRUE, 0, FALSE},
  };
  for (const Case& c : cases) {
    SetDlgItemTextW(dialog, 40, c.text);
    // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison.
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dialog, 40, &translated, c.is_signed), c.value) << plat::ToUtf8(c.text);
    EXPECT_EQ(translated, c.translated) << plat::ToUtf8(c.text);
  }
  // TRUE makes the value print as signed; read as unsigned, the same bits would be 4294967284.
  SetDlgItemInt(dialog, 40, static_cast<UINT>(-12), TRUE);
  EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 40)), u"-12");
  SetDlgItemTextA(dialog, 40, "caf\xe9");
  char narrow[16] = {};
  // The returned count leaves out the terminating null.
  EXPECT_EQ(GetDlgItemTextA(dialog, 40, narrow, 16), 4u);
  EXPECT_STREQ(narrow, "caf\xe9");
  EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 40)), u"caf\u00e9");
  // Checks 42 and clears the rest of the range 41 to 42.
  CheckRadioButton(dialog, 41, 42, 42);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 41), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 42), 1u);
  CheckDlgButton(dialog, 43, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 43), 1u);
}

// ---- Modal dialogs ------------------------------------------------------------

constexpr int kOuter = 200, kInner = 201, kOpenInner = 1001, kAsk = 1002;

// What the dialog procedures saw during a run. The starting values differ from those the nested
// test expects, so a procedure that never ran cannot pass it.
struct ModalLog {
  bool outerEnabledDuringInner = true;
  INT_PTR innerResult = 0;
  int answer = 0;
};
// Plain callbacks cannot capture the fixture, so they reach its log through this pointer. It is
// set only between SetUp and TearDown, and the procedures use it without a null check.
ModalLog* g_modal = nullptr;

INT_PTR CALLBACK InnerProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wparam) == kAsk) {
    // Read while this dialog is still running, because ending it enables the owner again. For an
    // owned popup, GetParent returns the owner.
    g_modal->outerEnabledDuringInner = IsWindowEnabled(GetParent(dialog));
    g_modal->answer = MessageBoxW(dialog, u"Really?", u"Question", MB_YESNO | MB_ICONQUESTION);
    // 7 and 8 are markers for yes and anything else. IDYES is 6, so a result of 7 must have come
    // through EndDialog and not straight from the box.
    EndDialog(dialog, g_modal->answer == IDYES ? 7 : 8);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK OuterProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wparam) == kOpenInner) {
    // Does not return until the inner dialog has ended, so the whole inner run happens inside this
    // WM_COMMAND.
    g_modal->innerResult = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kInner), dialog, InnerProc, 0);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    // The button's id becomes the result of the dialog, so OK and Cancel can be told apart by the
    // caller.
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

class Modal : public UiTest {
 protected:
  // Registers both templates under a null module, which is how the tests and OuterProc name them.
  // Scripts are left to each test.
  void SetUp() override {
    UiTest::SetUp();
    g_modal = &log;
    TemplateBuilder outer(WS_POPUP, u"Outer");
    outer.Item(TemplateBuilder::kButton, kOpenInner, BS_PUSHBUTTON, u"More...")
        .Item(TemplateBuilder::kButton, IDOK, BS_DEFPUSHBUTTON, u"OK")
        .Item(TemplateBuilder::kButton, IDCANCEL, BS_PUSHBUTTON, u"Cancel");
    plat::ui::RegisterTemplate(nullptr, kOuter, outer.Bytes());
    TemplateBuilder inner(WS_POPUP, u"Inner");
    inner.Item(TemplateBuilder::kButton, kAsk, BS_PUSHBUTTON, u"Ask");
    plat::ui::RegisterTemplate(nullptr, kInner, inner.Bytes());
  }
  void TearDown() override {
    g_modal = nullptr;
    UiTest::TearDown();
  }
  // The owner is a dialog too, so it counts among the windows of the dialog class.
  HWND MakeOwner() {
    HWND owner = Open(TemplateBuilder(WS_POPUP, u"Page"), 300);
    return owner;
  }
  ModalLog log;
};

// The outer script clicks "More...", OuterProc opens the inner dialog, and the inner script clicks
// "Ask". The box answers IDYES, InnerProc ends with 7, and only then does the outer script go on
// to click OK.
TEST_F(Modal, NestedModalDialogsWithAMessageBoxRunTheirOwnScripts) {
  HWND owner = MakeOwner();
  plat::ui::OnDialog(kOuter, {ClickStep(kOpenInner), ClickStep(IDOK)});
  plat::ui::OnDialog(kInner, {ClickStep(kAsk)});
  // Scripts and answers must be in place before DialogBoxParamW, which blocks until the whole nest
  // has closed.
  plat::ui::AnswerMessageBox(IDYES);
  const INT_PTR result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kOuter), owner, OuterProc, 0);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(log.innerResult, 7);
  EXPECT_FALSE(log.outerEnabledDuringInner);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // Stops the test here if the count is wrong, because the next line indexes the first entry.
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const auto& box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.text, u"Really?");
  EXPECT_EQ(box.caption, u"Question");
  EXPECT_EQ(box.style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(box.answer, IDYES);
  // "#32770" is the window class of dialogs.
  EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"#32770").size() == 1);  // only the owner is left
}

// Steps given with an answer run while the box is up, with its owner, before
// the box returns; a box answered without steps runs none.
TEST_F(Modal, AMessageBoxRunsItsStepsWhileItIsUp) {
  HWND owner = MakeOwner();
  std::vector<std::pair<HWND, size_t>> seen;
  // Each step notes the window it was given and how many boxes are on record. The count is still 0
  // in both, since a box is recorded only after its steps have run.
  plat::ui::AnswerMessageBox(IDNO, {[&](HWND window) { seen.push_back({window, plat::ui::MessageBoxes().size()}); },
                                    [&](HWND window) { seen.push_back({window, plat::ui::MessageBoxes().size()}); }});
  // Answers are used in the order they were given: IDNO for the first box, IDOK for the second.
  plat::ui::AnswerMessageBox(IDOK);
  EXPECT_EQ(MessageBoxW(owner, u"First", u"Box", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(owner, u"Second", u"Box", MB_OK), IDOK);
  EXPECT_EQ(seen, (std::vector<std::pair<HWND, size_t>>{{owner, 0}, {owner, 0}}));
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 2u);
}

TEST_F(Modal, ACopyOfATemplateInMemoryRunsTheScriptOfTheTemplateItCopies) {
  HWND owner = MakeOwner();
  // Same contents as the outer template registered in SetUp, but in a buffer of its own.
  TemplateBuilder outer(WS_POPUP, u"Outer");
  outer.Item(TemplateBuilder::kButton, kOpenInner, BS_PUSHBUTTON, u"More...")
      .Item(TemplateBuilder::kButton, IDOK, BS_DEFPUSHBUTTON, u"OK")
      .Item(TemplateBuilder::kButton, IDCANCEL, BS_PUSHBUTTON, u"Cancel");
  std::vector<BYTE> copy = outer.Bytes();
  // The added bytes are zero. The call takes only a pointer, so the lookup cannot learn the
  // buffer's size and must not depend on it.
  copy.resize(copy.size() * 2);  // a larger buffer, as modules allocate
  DWORD style = 0;
  // A classic template begins with its style, so the first four bytes can be changed in place. An
  // extended one begins with version and signature words instead.
  std::memcpy(&style, copy.data(), 4);
  style |= DS_CONTEXTHELP;  // a changed style is still the same dialog
  std::memcpy(copy.data(), &style, 4);
  plat::ui::OnDialog(kOuter, {ClickStep(IDOK)});
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), owner, OuterProc, 0), IDOK);

  TemplateBuilder other(WS_POPUP, u"Other");  // copies no template: no script is found
  other.Item(TemplateBuilder::kButton, IDOK, BS_DEFPUSHBUTTON, u"OK");
  const std::vector<BYTE> unknown = other.Bytes();
  auto failures = ExpectingFailures([&] {
    DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(unknown.data()), owner, OuterProc, 0);
  });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("without a script"), std::string::npos);
}

TEST_F(Modal, AScriptThatLeavesItsDialogOpenFailsInsteadOfHanging) {
  // The single step does nothing, so the script runs out while the dialog is still up.
  plat::ui::OnDialog(kOuter, {[](HWND) {}});
  // Starts at 0 so that the -1 below can only come from the call.
  INT_PTR result = 0;
  auto failures = ExpectingFailures([&] { result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kOuter), nullptr, OuterProc, 0); });
  EXPECT_EQ(result, -1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("still open"), std::string::npos);
}

TEST_F(Modal, ADialogDestroyedWithoutEndDialogReturnsMinusOne) {
  // No EndDialog means no result was ever set, and -1 reports that.
  plat::ui::OnDialog(kOuter, {[](HWND dialog) { DestroyWindow(dialog); }});
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kOuter), nullptr, OuterProc, 0), -1);
}

// No answer is queued and no script is set. The inner template is registered, so the dialog fails
// for want of a script, not of a template. Each call reports one failure and returns its error
// value: 0 for the box, -1 for the dialog.
TEST_F(Modal, UnexpectedMessageBoxesAndDialogsFail) {
  auto failures = ExpectingFailures([&] {
    EXPECT_EQ(MessageBoxW(nullptr, u"Surprise", u"", MB_OK), 0);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kInner), nullptr, InnerProc, 0), -1);
  });
  EXPECT_EQ(failures.size(), 2u);
}

TEST_F(Modal, CloseSendsCancelAndEndDialogReturnsItsValue) {
  // The dialog manager turns WM_CLOSE into a WM_COMMAND with IDCANCEL, which OuterProc passes to
  // EndDialog. SendMessageW makes this happen before the step returns.
  plat::ui::OnDialog(kOuter, {[](HWND dialog) { SendMessageW(dialog, WM_CLOSE, 0, 0); }});
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kOuter), nullptr, OuterProc, 0), IDCANCEL);
}

TEST_F(Modal, HelpShellProcessAndDebugCallsAreRecordedNotCarriedOut) {
  WinHelpW(nullptr, u"driver.hlp", HELP_CONTEXT, 55);
  HtmlHelpW(nullptr, u"driver.chm", HH_DISPLAY_TOPIC, 0);
  // ShellExecuteW signals success with a value above 32; it is not a real handle.
  EXPECT_GT(reinterpret_cast<ULONG_PTR>(ShellExecuteW(nullptr, u"open", u"https://example.invalid/", nullptr, nullptr, SW_SHOW)), 32u);
  // An array rather than a literal, because CreateProcessW may write to its command line.
  WCHAR command[] = u"tool.exe /x";
  PROCESS_INFORMATION info{};
  EXPECT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  OutputDebugStringW(u"trace");
  const auto& calls = plat::ui::RecordedCalls();
  // One entry for each call above, in call order. The 8-bit debug call comes after these checks so
  // that it does not add to the count.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].function, "WinHelpW");
  EXPECT_EQ(calls[0].target, u"driver.hlp");
  EXPECT_EQ(calls[0].data, 55u);
  EXPECT_EQ(calls[1].function, "HtmlHelpW");
  EXPECT_EQ(calls[2].target, u"https://example.invalid/");
  // With no application name given, the whole command line is recorded as the arguments.
  EXPECT_EQ(calls[3].arguments, u"tool.exe /x");
  EXPECT_EQ(calls[4].target, u"trace");
  // Byte 0xE9 becomes U+00E9, and the newline stays part of the recorded text.
  OutputDebugStringA("second \xe9\n");
  EXPECT_EQ(plat::ui::DebugOutput(), (std::vector<std::u16string>{u"trace", u"second \u00e9\n"}))
      << "the debugger's lines, the 8-bit ones through the code page";
}

}  // namespace
}  // namespace vxtest
