// The Watermark Setting dialog on a stand-in sheet state whose lists hold two
// shared watermarks ("Draft", built in, and "Copy") and one private one
// ("Mine"), shown in the order Draft, Mine, Copy. VORMEX_U's code is
// attached beside build/dist's VORMEX_S, VORMEX_R and data files, so the
// dialog has its texts, its messages and its pictures as a person sees them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/page_context.h>
#include <vx/text_field.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>
#include <dproc/watermark_editor.h>

#include <plat/gdi_test.h>

#include "../attached_module.h"
#include "../dproc_test_support.h"
#include "keep_picture.h"
#include "png_pixels.h"
#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace wmktest {

using namespace vx;
using namespace vx::dproc;

inline HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// Unlike a plain copy this holds back the last unit, so a text that is too long is cut and the
// field stays terminated.
inline void Put(WCHAR* field, size_t units, const std::u16string& text) {
  std::memset(field, 0, units * sizeof(WCHAR));
  text.copy(field, units - 1);
}
// The buffer is one unit longer than the field, so a completely filled title still reads as a
// terminated string. Text and Face below do the same with theirs.
inline std::u16string Title(const WmkInfo& info) {
  WCHAR text[33] = {};
  std::memcpy(text, info.szWmkTitle, sizeof info.szWmkTitle);
  return text;
}
inline std::u16string Text(const WmkInfo& info) {
  WCHAR text[130] = {};
  std::memcpy(text, info.szWmkStr, sizeof info.szWmkStr);
  return text;
}
inline std::u16string Face(const WmkInfo& info) {
  WCHAR text[33] = {};
  std::memcpy(text, info.szFontName, sizeof info.szFontName);
  return text;
}

// Starts from the module's record for a new watermark and replaces what the tests look at; fields
// not set here keep the module's defaults. SetUp calls it after attaching the module that supplies
// those lists. The text follows from the title: "Draft" gets "Draft TEXT".
inline WmkInfo Watermark(const std::u16string& title, const char* key = "") {
  WmkInfo info = ModuleColourLists().newWatermark;
  vx::CopyTextField(info.szKey, sizeof info.szKey, key);
  Put(info.szWmkTitle, 32, title);
  Put(info.szWmkStr, 129, title + u" TEXT");
  Put(info.szFontName, 32, u"Arial");
  info.nStyle = 1;
  info.wSize = 72;
  info.wFrame = 1;
  return info;
}

class WatermarkDialog : public pagetest::UiTest {
 protected:
  // The sheet's user: administers the printer and may change settings.
  virtual vxtest::SheetStateFixture::Options SheetOptions() const { return {}; }

  // The order matters: the files are in the folder before the module is attached, the module is
  // attached before its resources and lists are used, and the page is opened last, when the
  // sheet's state is complete.
  void SetUp() override {
    UiTest::SetUp();
    sheet_ = std::make_unique<vxtest::SheetStateFixture>(SheetOptions());
    ASSERT_TRUE(sheet_->ok());
    dproctest::AddDistFiles(dir_);
    dir_.Add(dproctest::Dist("VORMEX_D.VPD"));
    dproctest::AttachModule(dir_, &instance_);
    templates_ = Module().hDialogResources;
    ASSERT_NE(templates_, nullptr);
    shared_[0] = Watermark(u"Draft", "wm_draft");
    shared_[1] = Watermark(u"Copy");
    private_[0] = Watermark(u"Mine");
    SetOrder({{1, u"Draft"}, {0, u"Mine"}, {1, u"Copy"}});
    sheet_->printer_name().copy(sheet_->state()->szPrinterName, 259);
    PageWork& work = sheet_->state()->Work;
    // The state borrows the fixture's arrays, so edits stored by the dialog can be read straight
    // from shared_, private_ and order_.
    work.pSharedWmkList = shared_;
    work.nSharedWmkCount = 2;
    work.pUserWmkList = private_;
    work.nUserWmkCount = 1;
    work.pWmkDisplayList = order_;
    // A4 upright in tenths of a millimetre, the page the preview draws.
    SetWatermarkPaper(&draw_, 2100, 2970, FALSE);
    work.pWatermarkDrawRecord = &draw_;
    fonts_ = FontList_Create();
    // Three fixed faces instead of the machine's own, so the font box has the same entries
    // wherever the test runs.
    for (const char16_t* face : {u"Arial", u"Times New Roman", u"Courier New"}) {
      LOGFONTW font{};
      std::u16string(face).copy(font.lfFaceName, LF_FACESIZE - 1);
      FontList_Add(fonts_, face, &font);
    }
    work.pFontList = fonts_;
    // The sheet's current watermark is a copy of "Draft", and position 0 is its row in the display
    // order, so the two have to be changed together.
    Live() = shared_[0];
    LiveRecord().wWmkListPos = 0;
    page_ = sheet_->OpenPage(templates_, 104);
    ASSERT_NE(page_, nullptr);
  }
  // Also runs when SetUp stopped early, so members may still be null: FontList_Delete accepts
  // that, and the module is checked first. The templates belong to the module and are not freed
  // here.
  void TearDown() override {
    plat::ui::Reset();
    FontList_Delete(fonts_);
    if (instance_ != nullptr) dproctest::DetachModule(instance_);
    sheet_.reset();
    UiTest::TearDown();
  }

  // The display order: {shared flag, title} per row.
  void SetOrder(const std::vector<std::pair<LONG, std::u16string>>& rows) {
    // Rows go into order_ without a bounds check, so callers pass no more than kMaxWatermarkRows.
    for (size_t i = 0; i < rows.size(); ++i) {
      order_[i].bShared = rows[i].first;
      // The whole zeroed field is copied, terminator included, so nothing of a longer earlier
      // title remains.
      WCHAR title[32] = {};
      rows[i].second.copy(title, 31);
      std::memcpy(order_[i].szWmkTitle, title, sizeof title);
    }
    sheet_->state()->Work.nWmkDisplayCount = LONG(rows.size());
  }

  // Returns a reference into the sheet's working settings: assigning through it or Live() changes
  // what the dialog starts from, and it is valid as long as sheet_ is.
  OEMDEV& LiveRecord() { return sheet_->working()->devmode.oem; }
  WmkInfo& Live() { return LiveRecord().WmkInfo; }
  INT_PTR Run(std::vector<plat::ui::Step> steps) {
    // The steps are registered before the dialog opens, because a modal dialog does not return
    // until it has ended; one of them therefore has to close it.
    plat::ui::OnDialog(111, std::move(steps));
    const LPARAM context = GetWindowLongPtrW(page_, DWLP_USER);
    return MyDialogBox(templates_, page_, 111, WatermarkEditDlgProc, context);
  }
  // The person's edits of a new watermark "REVIEW".
  static plat::ui::Step AddReview() {
    // Fills in the fields but does not close the dialog, so a test adds its own step for that.
    return [](HWND dialog) {
      EXPECT_TRUE(plat::ui::Click(Item(dialog, 1602)));
      // Emptied first, so the typed text replaces what the new row holds instead of being added to
      // it.
      SetWindowTextW(Item(dialog, 1677), u"");
      EXPECT_TRUE(plat::ui::Type(Item(dialog, 1677), u"REVIEW"));
      SetWindowTextW(Item(dialog, 1678), u"");
      EXPECT_TRUE(plat::ui::Type(Item(dialog, 1678), u"PLEASE REVIEW"));
      EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 1350), u"Times New Roman"));
      EXPECT_TRUE(plat::ui::SelectComboIndex(Item(dialog, 1352), 2));  // bold
      SetWindowTextW(Item(dialog, 1689), u"48");
      SetWindowTextW(Item(dialog, 1344), u"30");
      SetWindowTextW(Item(dialog, 1443), u"20");
      EXPECT_TRUE(plat::ui::SelectComboIndex(Item(dialog, 1692), 2));  // square
      EXPECT_TRUE(plat::ui::Slide(Item(dialog, 1675), 96));
      EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 1234), true));
    };
  }

  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
  HMODULE templates_ = nullptr;
  HWND page_ = nullptr;
  // The arrays have their full size although SetUp fills 2, 1 and 3 places, which leaves room for
  // rows a test adds.
  WmkInfo shared_[kMaxSharedWatermarks] = {};
  WmkInfo private_[kMaxPrivateWatermarks] = {};
  WmkOrderEntry order_[kMaxWatermarkRows] = {};
  WatermarkDrawRecord draw_{};
  FontList* fonts_ = nullptr;
};

// The preview control's pixels as the dialog shows them; kept for a person
// to look at under `name`.
inline vxtest::PngPixels PreviewPixels(HWND dialog, const std::string& name) {
  // Asks for a repaint with the background erased, so earlier ink does not show in the picture.
  InvalidateRect(Item(dialog, 1693), nullptr, TRUE);
  const auto file = std::filesystem::temp_directory_path() / ("vx-wmk-preview-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(plat::WriteWindowPng(Item(dialog, 1693), file));
  vxtest::KeepPicture(dialog, name);
  // Read into memory before the file is removed; the process id in its name keeps parallel runs
  // apart.
  vxtest::PngPixels pixels = vxtest::ReadPngPixels(file);
  std::filesystem::remove(file);
  return pixels;
}

// The ink inside the page: every pixel within the outline that is not white.
struct InkArea {
  // Starts inside out, so the first ink pixel sets all four sides. Without ink it stays that way,
  // so check count before using the bounds.
  RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  int count = 0;
  // One entry per ink pixel, repeats included, row by row from the top.
  std::vector<COLORREF> colours;
};
inline InkArea InkOf(const vxtest::PngPixels& pixels, const RECT& page) {
  InkArea ink;
  // Skips the outline itself: for a page from 0 to 10 the rows 1 to 8 are read.
  for (LONG y = page.top + 1; y < page.bottom - 1; ++y)
    for (LONG x = page.left + 1; x < page.right - 1; ++x) {
      const COLORREF c = pixels.At(x, y);
      if (c == RGB(255, 255, 255) || c == CLR_INVALID) continue;
      ++ink.count;
      ink.colours.push_back(c);
      // Right and bottom lie one past the last pixel, as in any RECT: a single pixel at (5, 7)
      // gives {5, 7, 6, 8}.
      ink.bounds = RECT{std::min(ink.bounds.left, x), std::min(ink.bounds.top, y), std::max(ink.bounds.right, x + 1),
                        std::max(ink.bounds.bottom, y + 1)};
    }
  return ink;
}

}  // namespace wmktest
