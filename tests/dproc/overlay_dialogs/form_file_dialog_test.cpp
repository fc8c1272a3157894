// The form file name dialog as a person meets it: the system's file dialog
// with the child panel that shows or takes the form's name, lined up under
// the file-type row; the start folder, the remembered folder, the name typed
// or shown, and the topmost frame when there is no owner.
#include <plat/commdlg.h>
#include <plat/gdi_test.h>
#include <plat/ui_driver.h>

#include <dproc/module_state.h>
#include <dproc/overlay_dialogs.h>

#include "../attached_module.h"
#include "../dproc_test_support.h"
#include "../forms/form_fixture.h"
#include "keep_picture.h"

namespace {

using namespace vx::dproc;
using formtest::FormBytes;
using plat::ui::Step;

// Runs GetFormFileName against a scripted system file dialog. Each test queues an answer, the path
// to return plus steps that run on the child panel while the dialog is open, then makes the
// blocking call and checks the parameter block, the stored folder and the recorded dialog call.
// The queue must be filled before the call, since control comes back only after the dialog has
// closed. The fixture attaches the driver module from a temporary directory and checks after each
// test that no dialog window or GDI object is left.
class FormFileDialog : public formtest::FormRoot {
 protected:
  void SetUp() override {
    FormRoot::SetUp();
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    dproctest::AddDistFiles(dir_);
    dir_.Add(dproctest::Dist("VORMEX_D.VPD"));
    dproctest::AttachModule(dir_, &instance_);
    // Counted after the module is attached, so objects made by the attach are not taken for leaks
    // of the dialog.
    gdi_before_ = plat::LiveGdiObjects();
  }
  void TearDown() override {
    // Both leak checks come before the driver reset and the module detach, so they see the state
    // the dialog itself left behind.
    EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"#32770").empty()) << "a window is left";
    EXPECT_EQ(plat::LiveGdiObjects(), gdi_before_);
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
    // The handle is still null when set-up ended before the attach produced one.
    if (instance_ != nullptr) dproctest::DetachModule(instance_);
    FormRoot::TearDown();
  }

  FormFileDlgParams Params(LONG import, const std::u16string& path = u"") {
    FormFileDlgParams p{};
    p.bImport = import;
    p.pszVendor = u"ORVANTA";
    p.pszPrinterName = formtest::kPrinter;
    p.pszDriverName = formtest::kDriver;
    // copy() writes no terminator. The zeroed structure supplies it, and the limit of MAX_PATH - 1
    // keeps the last element zero for a long path.
    path.copy(p.szPath, MAX_PATH - 1);
    return p;
  }
  // Reads through the module's own getter, which gives the drive root when nothing was remembered,
  // as the start folder test expects.
  std::u16string StoredFolder() {
    WCHAR folder[MAX_PATH] = {};
    GetFormInitialDir(u"ORVANTA", formtest::kPrinter, formtest::kDriver, folder);
    return folder;
  }

  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
  size_t gdi_before_ = 0;
};

// Screen coordinates make controls of different parents comparable: the file-type row belongs to
// the frame, the name row to the panel inside it.
RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

TEST_F(FormFileDialog, CreateTakesTheTypedNameAndRemembersTheFolder) {
  std::u16string shown;
  bool lined_up = false;
  plat::ui::AnswerFileDialog(u"C:\\forms\\letter.vfo", {[&](HWND panel) {
    HWND frame = GetParent(panel), edit = GetDlgItem(panel, 1281);
    EXPECT_TRUE(IsWindowEnabled(edit));
    // The name row stands under the file-type row, in its columns.
    const RECT type = ScreenRect(GetDlgItem(frame, 1089)), combo = ScreenRect(GetDlgItem(frame, 1136));
    const RECT label = ScreenRect(GetDlgItem(panel, 1282)), field = ScreenRect(edit);
    // Only the columns must match exactly. Vertically it is enough that the field starts at or
    // below the bottom of the combo box.
    lined_up = label.left == type.left && field.left == combo.left && field.right == combo.right &&
               field.top >= combo.bottom && label.right < combo.left;
    shown = plat::ui::Text(GetDlgItem(panel, 1282));
    EXPECT_TRUE(plat::ui::Type(edit, u"Letterhead for the whole office 2027"));  // 36 characters
    vxtest::KeepPicture(frame, "form-file-dialog-create");
  }});
  FormFileDlgParams p = Params(0);
  EXPECT_TRUE(GetFormFileName(&p));
  EXPECT_TRUE(lined_up);
  EXPECT_EQ(shown, u"Form Name:");
  EXPECT_EQ(std::u16string(p.szPath), u"C:\\forms\\letter.vfo");
  // The first 31 characters end right after "office", so the space and "2027" are dropped.
  EXPECT_EQ(std::u16string(p.szFormName), u"Letterhead for the whole office");  // 31 kept
  // The folder is stored without the file name but with its closing backslash.
  EXPECT_EQ(StoredFolder(), u"C:\\forms\\");

  const auto& calls = plat::ui::FileDialogCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].title, u"Create New Overlay Form File");
  EXPECT_EQ(calls[0].filter, u"Form file(*.VFO)|*.VFO|");
  EXPECT_EQ(calls[0].flags, DWORD(OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE |
                                  OFN_OVERWRITEPROMPT));
  // No owner: topmost while it opens, centred in the work area.
  EXPECT_TRUE(calls[0].topmost);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  // The sum of two opposite edges is twice the centre, which avoids halving. The tolerance of 1
  // covers odd sizes: a frame 401 wide in an area from 0 to 1024 may stand at 311 to 712, giving
  // 1023 against 1024.
  EXPECT_LE(std::abs((calls[0].frame.left + calls[0].frame.right) - (work.left + work.right)), 1);
  EXPECT_LE(std::abs((calls[0].frame.top + calls[0].frame.bottom) - (work.top + work.bottom)), 1);
}

TEST_F(FormFileDialog, AnEmptyNameIsReturnedEmptyAndAnOwnedDialogIsNotTopmost) {
  HWND owner = CreateWindowExW(0, u"#32770", u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  plat::ui::AnswerFileDialog(u"C:\\forms\\blank.vfo");
  FormFileDlgParams p = Params(0);
  p.hwndOwner = owner;
  // A leftover character shows that the call itself empties the name, rather than leaving the
  // caller's buffer as it was.
  p.szFormName[0] = u'x';
  EXPECT_TRUE(GetFormFileName(&p));
  EXPECT_EQ(p.szFormName[0], 0);
  EXPECT_FALSE(plat::ui::FileDialogCalls().at(0).topmost);
  // The owner has the class #32770 too, so TearDown would report it as a window left behind.
  DestroyWindow(owner);
}

// On the Windows 9x platform the panel is a copy of the template with the
// system's dialog font, and works the same.
TEST_F(FormFileDialog, The9xPlatformGetsThePanelFromATemplateCopy) {
  plat::ui::SetOsVersion(4, 10, 2222, VER_PLATFORM_WIN32_WINDOWS);
  std::u16string label;
  plat::ui::AnswerFileDialog(u"C:\\forms\\nine.vfo", {[&](HWND panel) {
    label = plat::ui::Text(GetDlgItem(panel, 1282));
    EXPECT_TRUE(plat::ui::Type(GetDlgItem(panel, 1281), u"Nine"));
  }});
  FormFileDlgParams p = Params(0);
  EXPECT_TRUE(GetFormFileName(&p));
  EXPECT_EQ(label, u"Form Name:");
  EXPECT_EQ(std::u16string(p.szFormName), u"Nine");
  // This flag tells the system that the template comes as a memory handle and not as a resource of
  // the module.
  EXPECT_NE(plat::ui::FileDialogCalls().at(0).flags & OFN_ENABLETEMPLATEHANDLE, 0u);
}

TEST_F(FormFileDialog, ImportShowsTheSelectedFormsNameAndKeepsItForAnInvalidFile) {
  const std::u16string good = WriteForm("good.vfo", FormBytes(2, 300, "Letterhead"));
  const std::u16string bad = WriteForm("bad.vfo", std::vector<BYTE>(300, 'x'));
  std::vector<std::u16string> seen;
  bool enabled = true;
  DWORD help_topic = 0;
  auto read = [&](HWND panel) { seen.push_back(plat::ui::Text(GetDlgItem(panel, 1281))); };
  // The panel is read after each selection. The second read must still give "Letterhead", as the
  // 300 bytes of 'x' carry no valid form.
  plat::ui::AnswerFileDialog(bad, {plat::ui::SelectFileStep(good), read, plat::ui::SelectFileStep(bad), read,
                                   [&](HWND panel) {
                                     enabled = IsWindowEnabled(GetDlgItem(panel, 1281));
                                     plat::ui::SetOsVersion(5, 1, 2600);  // help from the .HLP file
                                     HELPINFO info{sizeof info, HELPINFO_WINDOW, 1281,
                                                   GetDlgItem(panel, 1281), 0, {0, 0}};
                                     SendMessageW(panel, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
                                     const auto& calls = plat::ui::RecordedCalls();
                                     // WinHelp context data is a list of DWORD pairs, control id
                                     // then topic, so index 1 is the topic of the first pair. With
                                     // no call recorded the topic stays 0 and the later check
                                     // fails.
                                     if (!calls.empty()) help_topic = reinterpret_cast<const DWORD*>(calls.back().data)[1];
                                   }});
  FormFileDlgParams p = Params(1);
  EXPECT_TRUE(GetFormFileName(&p));  // the file itself is the caller's to check
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"Letterhead", u"Letterhead"}));
  EXPECT_FALSE(enabled);
  EXPECT_EQ(help_topic, 4170u);
  EXPECT_EQ(std::u16string(p.szPath), bad);
  // The name on display during an import is not handed back, even though the panel still showed
  // one when the dialog closed.
  EXPECT_EQ(p.szFormName[0], 0);
  const auto& call = plat::ui::FileDialogCalls().at(0);
  EXPECT_EQ(call.title, u"Import Overlay Form File");
  EXPECT_NE(call.flags & OFN_PATHMUSTEXIST, 0u);
  EXPECT_EQ(call.flags & OFN_OVERWRITEPROMPT, 0u);
}

// The order of the cases matters, because a remembered folder stays stored for the following ones.
// The case with nothing remembered must run first, and the third sets both sources to show that
// the path wins.
TEST_F(FormFileDialog, TheStartFolderComesFromThePathTheRememberedFolderOrTheWindowsDrive) {
  const struct {
    const char16_t* remembered;  // null: nothing remembered
    const char16_t* path;
    const char16_t* start;
  } cases[] = {
      {nullptr, u"", u"C:\\"},
      {u"D:\\Shared\\Forms\\", u"", u"D:\\Shared\\Forms\\"},
      {u"D:\\Shared\\Forms\\", u"C:\\forms\\old.vfo", u"C:\\forms\\"},
  };
  for (const auto& c : cases) {
    if (c.remembered) SetFormInitialDir(u"ORVANTA", formtest::kPrinter, formtest::kDriver, c.remembered);
    plat::ui::AnswerFileDialog(u"");  // cancelled
    FormFileDlgParams p = Params(1, c.path);
    EXPECT_FALSE(GetFormFileName(&p));
    // The recorded calls pile up over the loop, so the latest one belongs to this case.
    EXPECT_EQ(plat::ui::FileDialogCalls().back().initialDir, c.start) << plat::ToUtf8(c.path);
    // In the third case the dialog opened in C:\forms\, yet the stored folder must still be
    // D:\Shared\Forms\.
    EXPECT_EQ(StoredFolder(), c.remembered ? c.remembered : u"C:\\") << "a cancel stores nothing";
  }
  // A null parameter block is refused with FALSE, and no answer is queued for it.
  EXPECT_FALSE(GetFormFileName(nullptr));
}

}  // namespace
