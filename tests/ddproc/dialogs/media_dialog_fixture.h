// The media-type dialogs as a person reaches them: a driver directory with
// build/dist's VORMEX_D and VORMEX_S, a device description compiled from the
// sample's source (changed by the test where it asks) and the recording
// VORMEX_U of standins/, whose GetImgResInst answers build/dist's VORMEX_R;
// the platform's property sheet showing template 156 as the Configure page,
// whose procedure keeps a device-sheet context in DWLP_USER and offers every
// message to VORMEX_D's DDProc_DlgProc with id 156.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/bound_export.h>

#include <ddproc/dialog_hook.h>
#include <ddproc/media_dialog.h>

#include "dproc_test_support.h"
#include "sheet_state_fixture.h"
#include "standins/ui_recorder.h"

namespace ddproctest {

using SourceEdit = std::function<void(std::string&)>;

// Replaces the one line `from` of the source with `to`.
inline SourceEdit ReplaceLine(std::string from, std::string to) {
  return [from, to](std::string& source) {
    const size_t at = source.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    source.replace(at, from.size(), to);
  };
}
inline SourceEdit MediaTypeOf(const std::string& type) {
  return ReplaceLine("record \"Dlg_MediaType\" \"TYPE1\"", "record \"Dlg_MediaType\" \"" + type + "\"");
}
inline SourceEdit SwitchOff(const std::string& name) {
  return ReplaceLine("record \"" + name + "\" \"Enable\"", "record \"" + name + "\" \"Disable\"");
}

// The sample's trays other than the automatic one, as its tray list gives them.
struct SampleTray {
  const char* keyword;
  LONG value;
};
inline constexpr SampleTray kSampleTrays[] = {
    {"InTray1", 257}, {"InTray2", 258}, {"InTray3", 259}, {"InTray4", 260}, {"InTrayManual", 4}};

class MediaDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  void TearDown() override {
    Release();
    plat::ui::SetFailureHandler(nullptr);
  }
  // Closes the sheet and frees every module the test holds.
  void Release() {
    sheet_.reset();
    plat::ui::Reset();
    for (HMODULE* module : {&templates_, &device_, &images_, &ui_}) {
      if (*module != nullptr) FreeLibrary(*module);
      *module = nullptr;
    }
    ui_state_ = nullptr;
  }

  void LoadDevice(const std::vector<SourceEdit>& edits = {}) {
    for (const char* name : {"VORMEX_D.DLL", "VORMEX_S.DLL"}) dir_.Add(dproctest::Dist(name));
    dir_.AddStandins("ui_recorder");
    std::ifstream in(VX_SAMPLE_VPD_SOURCE);
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const SourceEdit& edit : edits) edit(source);
    dir_.Write("VORMEX_D.VPD", dproctest::Compile(source));
    ui_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(ui_, nullptr);
    auto state = vx::BoundExport<TestUiStateFn>(ui_, "TestUi_State");
    ASSERT_NE(state, nullptr);
    ui_state_ = state();
    images_ = LoadLibraryExW(plat::FromUtf8(dproctest::Dist("VORMEX_R.DLL").string()).c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(images_, nullptr);
    ui_state_->imageModule = images_;
    device_ = LoadLibraryW(dir_.Wide("VORMEX_D.DLL").c_str());
    ASSERT_NE(device_, nullptr);
    Hook() = vx::BoundExport<DlgProcFn>(device_, "DDProc_DlgProc");
    ASSERT_NE(Hook(), nullptr);
  }

  // The Configure page on a fresh sheet; its DevOption's first trays carry
  // the sample's tray keywords and values.
  HWND OpenConfigurePage(vxtest::SheetStateFixture::Options options = {}) {
    sheet_ = std::make_unique<vxtest::SheetStateFixture>(std::move(options));
    if (!sheet_->ok()) return nullptr;
    for (size_t i = 0; i < std::size(kSampleTrays); ++i) {
      TrayMediaEntry& tray = Tray(int(i));
      std::strncpy(tray.szTrayKey, kSampleTrays[i].keyword, sizeof(tray.szTrayKey) - 1);
      tray.nTrayValue = kSampleTrays[i].value;
    }
    templates_ = LoadLibraryExW(dir_.Wide("VORMEX_S.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    page_ = sheet_->OpenPage(templates_, vx::ddproc::IDD_CONFIGURE_PAGE, ConfigurePage);
    return page_;
  }

  DevOption& Devoption() { return sheet_->working()->DevDMode.DevOption; }
  TrayMediaEntry& Tray(int i) { return Devoption().TrayMedia[i]; }
  static void SetMedia(TrayMediaEntry& tray, SHORT size, SHORT dir, SHORT type, SHORT weight, SHORT colour,
                       BYTE hole) {
    tray.PaperSize = size;
    tray.PaperDir = dir;
    tray.PaperType = type;
    tray.PaperWeight = weight;
    tray.PaperColor = colour;
    tray.PaperPrePunched = hole;
  }

  // Three trays whose records name every kind of value: known choices; each
  // list's unknown choice; values no choice carries.
  void SetThreeTrays() {
    SetMedia(Tray(0), 9, 1, 3, 2, 2, 1);
    SetMedia(Tray(1), -1, 2, -1, -1, -1, 255);
    SetMedia(Tray(2), 77, -1, 9, 9, 9, 7);
  }

  // Clicks "Media Type Setting..." with `steps` waiting for template `id`.
  void OpenMediaDialog(int id, std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(id, std::move(steps));
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(page_, vx::ddproc::IDC_MEDIA_TYPE_SETTING)));
  }
  std::vector<int> ChangedPages() const { return plat::ui::ChangedPages(sheet_->sheet()); }

  // ---- Reading the dialog back -------------------------------------------
  static HWND List(HWND dialog) { return GetDlgItem(dialog, vx::ddproc::IDC_MEDIA_LIST); }
  static std::vector<std::u16string> Titles(HWND dialog) {
    HWND header = HWND(SendMessageW(List(dialog), LVM_GETHEADER, 0, 0));
    std::vector<std::u16string> titles;
    for (int i = 0; i < int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)); ++i) {
      WCHAR text[64] = {};
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT;
      column.pszText = text;
      column.cchTextMax = 64;
      SendMessageW(List(dialog), LVM_GETCOLUMNW, WPARAM(i), LPARAM(&column));
      titles.push_back(text);
    }
    return titles;
  }
  static std::vector<int> Widths(HWND dialog) {
    std::vector<int> widths;
    for (size_t i = 0; i < Titles(dialog).size(); ++i)
      widths.push_back(int(SendMessageW(List(dialog), LVM_GETCOLUMNWIDTH, WPARAM(i), 0)));
    return widths;
  }
  // The texts of a row's cells, one per column.
  static std::vector<std::u16string> Cells(HWND dialog, int row) {
    std::vector<std::u16string> cells;
    for (size_t k = 0; k < Titles(dialog).size(); ++k) {
      WCHAR text[260] = {};
      LVITEMW cell{};
      cell.iSubItem = int(k);
      cell.pszText = text;
      cell.cchTextMax = 260;
      SendMessageW(List(dialog), LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&cell));
      cells.push_back(text);
    }
    return cells;
  }
  static std::u16string ComboText(HWND dialog, int id) {
    HWND combo = GetDlgItem(dialog, id);
    const int selection = plat::ui::Selection(combo);
    return selection < 0 ? u"" : plat::ui::Items(combo)[size_t(selection)];
  }

  dproctest::DriverDir dir_;
  HMODULE device_ = nullptr, templates_ = nullptr, images_ = nullptr, ui_ = nullptr;
  UiRecorderState* ui_state_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  HWND page_ = nullptr;

 private:
  using DlgProcFn = LONG_PTR (*)(DWORD, HWND, UINT, WPARAM, LPARAM, LONG*);
  static DlgProcFn& Hook() {
    static DlgProcFn hook = nullptr;
    return hook;
  }
  static INT_PTR ConfigurePage(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
    LONG handled = 0;
    const LONG_PTR result = Hook()(vx::ddproc::IDD_CONFIGURE_PAGE, page, message, wparam, lparam, &handled);
    if (handled != 0) return result;
    return message == WM_INITDIALOG;
  }
};

}  // namespace ddproctest
