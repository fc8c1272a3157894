// The common file dialog stand-in: the hook's child dialog, its notifications,
// the path the script chooses, and the frame's rows over a host folder.
#include <plat/commdlg.h>

#include <filesystem>
#include <fstream>

#include "keep_picture.h"
#include "ui_fixture.h"

namespace vxtest {
namespace {

std::vector<UINT> g_hook_seen;
LONG_PTR g_refuse = 0;

UINT_PTR CALLBACK Hook(HWND child, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    g_hook_seen.push_back(reinterpret_cast<OPENFILENAMEW*>(lparam)->lCustData == 99 ? 1u : 0u);
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const OFNOTIFYW*>(lparam);
    g_hook_seen.push_back(nm->hdr.code);
    if (nm->hdr.code == CDN_FILEOK) {
      SetWindowLongPtrW(child, DWLP_MSGRESULT, g_refuse);
      return TRUE;
    }
  }
  return FALSE;
}

class FileDialog : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_hook_seen.clear();
    g_refuse = 0;
    ofn = OPENFILENAMEW{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = MAX_PATH;
    ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK;
    ofn.lpfnHook = Hook;
    ofn.lCustData = 99;
  }
  OPENFILENAMEW ofn;
  WCHAR file[MAX_PATH] = {};
  WCHAR title[MAX_PATH] = {};
};

TEST_F(FileDialog, TheHookSeesItsNotificationsAndTheScriptChooses) {
  WCHAR path[MAX_PATH] = {};
  plat::ui::AnswerFileDialog(u"C:\\forms\\logo.ovl", {[&](HWND child) {
                               SendMessageW(GetParent(child), CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
                             }});
  EXPECT_TRUE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(std::u16string(file), u"C:\\forms\\logo.ovl");
  EXPECT_EQ(std::u16string(title), u"logo.ovl");
  EXPECT_EQ(ofn.nFileOffset, 9);
  EXPECT_EQ(ofn.nFileExtension, 14);
  EXPECT_EQ(g_hook_seen, (std::vector<UINT>{1u, CDN_INITDONE, CDN_SELCHANGE, CDN_FILEOK}));
  EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"#32770").empty());
}

TEST_F(FileDialog, CancelRefusalAndShortBuffers) {
  plat::ui::AnswerFileDialog(u"");
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  g_refuse = 1;
  plat::ui::AnswerFileDialog(u"C:\\x.txt");
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(file[0], 0);

  g_refuse = 0;
  ofn.nMaxFile = 4;
  plat::ui::AnswerFileDialog(u"C:\\long.txt");
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));

  auto failures = ExpectingFailures([&] { EXPECT_FALSE(GetOpenFileNameW(&ofn)); });
  EXPECT_EQ(failures.size(), 1u);
}

// The frame's file-type row shows the filter's texts; a selection step puts
// the path in the name field and tells the hook; each call is recorded.
TEST_F(FileDialog, FileTypeRowSelectionStepAndRecordedCall) {
  ofn.lpstrFilter = u"Forms\0*.VFO\0All\0*.*\0";
  ofn.nFilterIndex = 2;
  ofn.lpstrTitle = u"Pick";
  ofn.lpstrInitialDir = u"C:\\forms\\";
  std::vector<std::u16string> types;
  std::u16string name_field;
  plat::ui::AnswerFileDialog(u"C:\\forms\\b.vfo",
                             {plat::ui::SelectFileStep(u"C:\\forms\\a.vfo"), [&](HWND child) {
                                HWND frame = GetParent(child);
                                types = plat::ui::Items(GetDlgItem(frame, cmb1));
                                EXPECT_EQ(plat::ui::Selection(GetDlgItem(frame, cmb1)), 1);
                                EXPECT_NE(GetDlgItem(frame, stc2), nullptr);
                                name_field = plat::ui::Text(GetDlgItem(frame, edt1));
                              }});
  EXPECT_TRUE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(types, (std::vector<std::u16string>{u"Forms", u"All"}));
  EXPECT_EQ(name_field, u"C:\\forms\\a.vfo");
  EXPECT_EQ(g_hook_seen, (std::vector<UINT>{1u, CDN_INITDONE, CDN_SELCHANGE, CDN_SELCHANGE, CDN_FILEOK}));
  const auto& call = plat::ui::FileDialogCalls().at(0);
  EXPECT_EQ(call.title, u"Pick");
  EXPECT_EQ(call.initialDir, u"C:\\forms\\");
  EXPECT_EQ(call.filter, u"Forms|*.VFO|All|*.*|");
  EXPECT_EQ(call.flags, DWORD(OFN_EXPLORER | OFN_ENABLEHOOK));
  EXPECT_FALSE(call.topmost);
}

// A refused confirmation keeps the same dialog open for the next scripted
// attempt (its steps run on the same child, then its path is confirmed);
// a name without an extension gets the default one.
TEST_F(FileDialog, ARefusedChoiceIsFollowedByTheNextAttemptOnTheSameDialog) {
  g_refuse = 1;
  ofn.lpstrDefExt = u"VSF";
  std::vector<HWND> children;
  plat::ui::AnswerFileDialog(u"C:\\presets\\first.vsf", {[&](HWND child) { children.push_back(child); }});
  plat::ui::AnswerFileDialog(u"C:\\presets\\second", {[&](HWND child) {
                               children.push_back(child);
                               g_refuse = 0;
                             }});
  EXPECT_TRUE(GetOpenFileNameW(&ofn));
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], children[1]);
  EXPECT_EQ(std::u16string(file), u"C:\\presets\\second.VSF");
  EXPECT_EQ(g_hook_seen, (std::vector<UINT>{1u, CDN_INITDONE, CDN_SELCHANGE, CDN_FILEOK, CDN_SELCHANGE, CDN_FILEOK}));
  EXPECT_EQ(plat::ui::FileDialogCalls().size(), 1u);

  // Refused with no attempt left: cancelled.
  g_refuse = 1;
  plat::ui::AnswerFileDialog(u"C:\\presets\\third.vsf");
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
}

// A step that presses one of the frame's buttons (the steps get the hook's child).
plat::ui::Step FrameButton(int id) {
  return [id](HWND child) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(GetParent(child), id))); };
}

// A host folder of forms: a sub-folder with one form, two forms (one named
// in capitals), a text file; the dialog starts in it by its platform path.
class BrowsedFileDialog : public FileDialog {
 protected:
  void SetUp() override {
    FileDialog::SetUp();
    host = std::filesystem::temp_directory_path() /
           ("vx_file_dialog_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(host);
    std::filesystem::create_directories(host / "sub");
    for (const char* name : {"b.vfo", "A.VFO", "notes.txt", "sub/deep.vfo"}) std::ofstream(host / name) << "x";
    folder = plat::FromUtf8(host.string());
    std::replace(folder.begin(), folder.end(), u'/', u'\\');
    ofn.lpstrFilter = u"Forms\0*.VFO\0All\0*.*\0";
    ofn.lpstrInitialDir = folder.c_str();
  }
  void TearDown() override {
    FileDialog::TearDown();
    std::filesystem::remove_all(host);
  }
  std::filesystem::path host;
  std::u16string folder;
};

// The rows round the hook: the look-in folder, the list of the folder's
// sub-folders and forms, the name field and type row with Open and Cancel.
// A double click enters the sub-folder, a form chosen there goes to the name
// field, and Open chooses it.
TEST_F(BrowsedFileDialog, TheListShowsTheFolderAndADoubleClickEntersASubFolder) {
  std::vector<std::u16string> rows, inner, buttons;
  std::u16string look_in, field;
  plat::ui::AnswerFileDialog(u"", {[&](HWND child) {
                               HWND frame = GetParent(child);
                               HWND list = GetDlgItem(frame, lst1);
                               rows = plat::ui::Items(list);
                               look_in = plat::ui::Text(GetDlgItem(frame, cmb2));
                               WCHAR shown[MAX_PATH] = {};
                               SendMessageW(frame, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(shown));
                               EXPECT_EQ(std::u16string(shown), folder) << "an empty name: the folder shown";
                               buttons = {plat::ui::Text(GetDlgItem(frame, IDOK)),
                                          plat::ui::Text(GetDlgItem(frame, IDCANCEL))};
                               KeepPicture(frame, "open_dialog_in_the_start_folder");
                               EXPECT_TRUE(plat::ui::DoubleClickRow(list, 0));
                               inner = plat::ui::Items(list);
                               EXPECT_TRUE(plat::ui::SelectRow(list, 0));
                               field = plat::ui::Text(GetDlgItem(frame, edt1));
                             },
                             FrameButton(IDOK)});
  EXPECT_TRUE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"sub", u"A.VFO", u"b.vfo"}));
  EXPECT_EQ(look_in, folder + u"\\");
  EXPECT_EQ(buttons, (std::vector<std::u16string>{u"&Open", u"Cancel"}));
  EXPECT_EQ(inner, (std::vector<std::u16string>{u"deep.vfo"}));
  EXPECT_EQ(field, u"deep.vfo");
  EXPECT_EQ(std::u16string(file), folder + u"\\sub\\deep.vfo");
  EXPECT_EQ(g_hook_seen, (std::vector<UINT>{1u, CDN_INITDONE, CDN_FOLDERCHANGE, CDN_SELCHANGE, CDN_FILEOK}));
}

// Another type relists the folder; the look-in row goes back up; Cancel
// cancels; a save dialog's button says Save.
TEST_F(BrowsedFileDialog, TheTypeRowTheLookInRowAndCancel) {
  std::vector<std::u16string> all, back;
  std::u16string button;
  plat::ui::AnswerFileDialog(u"", {[&](HWND child) {
                               HWND frame = GetParent(child);
                               HWND list = GetDlgItem(frame, lst1);
                               button = plat::ui::Text(GetDlgItem(frame, IDOK));
                               EXPECT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(frame, cmb1), 1));
                               all = plat::ui::Items(list);
                               plat::ui::DoubleClickRow(list, 0);
                               HWND look_in = GetDlgItem(frame, cmb2);
                               const int levels = static_cast<int>(SendMessageW(look_in, CB_GETCOUNT, 0, 0));
                               EXPECT_TRUE(plat::ui::SelectComboIndex(look_in, levels - 2));
                               back = plat::ui::Items(list);
                             },
                             FrameButton(IDCANCEL)});
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(button, u"&Save");
  EXPECT_EQ(all, (std::vector<std::u16string>{u"sub", u"A.VFO", u"b.vfo", u"notes.txt"}));
  EXPECT_EQ(back, all) << "back in the start folder, of the type chosen";
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  EXPECT_EQ(g_hook_seen, (std::vector<UINT>{1u, CDN_INITDONE, CDN_TYPECHANGE, CDN_FOLDERCHANGE, CDN_FOLDERCHANGE}));
}

TEST_F(FileDialog, TopmostIsAnExtendedStyleAndTheWorkAreaIsTheScreenLessTheTaskBar) {
  HWND w = CreateWindowExW(0, u"#32770", u"W", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(SetWindowPos(w, HWND_TOPMOST, 5, 6, 0, 0, SWP_NOSIZE));
  EXPECT_NE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT r{};
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 5);
  EXPECT_TRUE(SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  DestroyWindow(w);
  RECT work{};
  EXPECT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LT(work.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, nullptr, 0));
}

}  // namespace
}  // namespace vxtest
