// The Watermark Setting dialog on template 111 of VORMEX_S with a sheet
// state whose lists hold two shared and one private watermark, driven the
// way a person uses it.
#include <cstring>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/page_context.h>

#include <dproc/builtin_constraints.h>
#include <dproc/dialog_services.h>
#include <dproc/watermark_editor.h>

#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void Put(WCHAR* field, size_t units, const std::u16string& text) {
  std::memset(field, 0, units * sizeof(WCHAR));
  text.copy(field, units - 1);
}
std::u16string Title(const WmkInfo& info) {
  WCHAR text[33] = {};
  std::memcpy(text, info.szWmkTitle, sizeof info.szWmkTitle);
  return text;
}
std::u16string Text(const WmkInfo& info) {
  WCHAR text[130] = {};
  std::memcpy(text, info.szWmkStr, sizeof info.szWmkStr);
  return text;
}
std::u16string Face(const WmkInfo& info) {
  WCHAR text[33] = {};
  std::memcpy(text, info.szFontName, sizeof info.szFontName);
  return text;
}

WmkInfo Watermark(const std::u16string& title, const char* key = "") {
  WmkInfo info = ModuleColourLists().newWatermark;
  std::strncpy(info.szKey, key, sizeof info.szKey);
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
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(sheet_.ok());
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    ASSERT_NE(templates_, nullptr);
    ResetBuiltInConstraintState();
    shared_[0] = Watermark(u"Draft", "WM_001");
    shared_[1] = Watermark(u"Copy");
    private_[0] = Watermark(u"Mine");
    const std::pair<LONG, std::u16string> order[] = {{1, u"Draft"}, {0, u"Mine"}, {1, u"Copy"}};
    for (int i = 0; i < 3; ++i) {
      order_[i].bShared = order[i].first;
      WCHAR title[32] = {};
      order[i].second.copy(title, 31);
      std::memcpy(order_[i].szWmkTitle, title, sizeof title);
    }
    sheet_.printer_name().copy(sheet_.state()->szPrinterName, 259);
    PageWork& work = sheet_.state()->Work;
    work.pSharedWmkList = shared_;
    work.nSharedWmkCount = 2;
    work.pUserWmkList = private_;
    work.nUserWmkCount = 1;
    work.pWmkDisplayList = order_;
    work.nWmkDisplayCount = 3;
    SetWatermarkPaper(&draw_, 2100, 2970, FALSE);
    work.pWatermarkDrawRecord = &draw_;
    fonts_ = FontList_Create();
    for (const char16_t* face : {u"Arial", u"Times New Roman", u"Courier New"}) {
      LOGFONTW font{};
      std::u16string(face).copy(font.lfFaceName, LF_FACESIZE - 1);
      FontList_Add(fonts_, face, &font);
    }
    work.pFontList = fonts_;
    Live() = shared_[0];
    LiveRecord().wWmkListPos = 0;
    page_ = sheet_.OpenPage(templates_, 104);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    FontList_Delete(fonts_);
    FreeLibrary(templates_);
    UiTest::TearDown();
  }
  OEMDEV& LiveRecord() { return sheet_.working()->devmode.oem; }
  WmkInfo& Live() { return LiveRecord().WmkInfo; }
  INT_PTR Run(std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(111, std::move(steps));
    const LPARAM context = GetWindowLongPtrW(page_, DWLP_USER);
    return MyDialogBox(templates_, page_, 111, WatermarkEditDlgProc, context);
  }
  // The person's edits of a new watermark "REVIEW".
  static plat::ui::Step AddReview() {
    return [](HWND dialog) {
      EXPECT_TRUE(plat::ui::Click(Item(dialog, 1602)));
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

  vxtest::SheetStateFixture sheet_;
  HMODULE templates_ = nullptr;
  HWND page_ = nullptr;
  WmkInfo shared_[kMaxSharedWatermarks] = {};
  WmkInfo private_[kMaxPrivateWatermarks] = {};
  WmkOrderEntry order_[kMaxWatermarkRows] = {};
  WatermarkDrawRecord draw_{};
  FontList* fonts_ = nullptr;
};

TEST_F(WatermarkDialog, NewWatermarkTypedPickedAndStoredAtOk) {
  std::vector<std::u16string> rows;
  const INT_PTR result = Run({
      [&rows](HWND dialog) { rows = plat::ui::Items(Item(dialog, 1681)); },
      AddReview(),
      plat::ui::ClickStep(IDOK),
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"Draft", u"Mine", u"Copy"}));
  const WmkInfo& live = Live();
  EXPECT_EQ(Title(live), u"REVIEW");
  EXPECT_EQ(Text(live), u"PLEASE REVIEW");
  EXPECT_EQ(Face(live), u"Times New Roman");
  EXPECT_EQ(+live.nStyle, 3);
  EXPECT_EQ(+live.wSize, 48);
  EXPECT_EQ(+live.nAngle, 30);
  EXPECT_EQ(+live.ptWmkPos.x, 20);
  EXPECT_EQ(+live.wFrame, 3);
  EXPECT_EQ(+live.crColor, 0x9F9F9F);  // 255 - 96 in each channel
  EXPECT_EQ(+live.bMultiStamp, 1);
  EXPECT_EQ(+LiveRecord().wWmkListPos, 3);
  // The administrator's new row is shared; the lists follow the list order.
  const PageWork& work = sheet_.state()->Work;
  ASSERT_EQ(+work.nSharedWmkCount, 3);
  ASSERT_EQ(+work.nUserWmkCount, 1);
  ASSERT_EQ(+work.nWmkDisplayCount, 4);
  EXPECT_EQ(Title(shared_[0]), u"Draft");
  EXPECT_EQ(Title(shared_[1]), u"Copy");
  EXPECT_EQ(Title(shared_[2]), u"REVIEW");
  EXPECT_EQ(std::memcmp(&shared_[2], &live, sizeof live), 0);
  EXPECT_EQ(Title(private_[0]), u"Mine");
  const LONG flags[] = {1, 0, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(+order_[i].bShared, flags[i]) << i;
  EXPECT_EQ(BuiltInConstraintState().nSharedWatermarks, 3);
  EXPECT_EQ(BuiltInConstraintState().nPrivateWatermarks, 1);
  // The preview's record follows the edits.
  EXPECT_EQ(std::u16string(draw_.szText), u"PLEASE REVIEW");
  EXPECT_EQ(draw_.lf.lfEscapement, 300);
}

TEST_F(WatermarkDialog, CancelRestoresTheRecordAndLeavesTheLists) {
  const OEMDEV before = LiveRecord();
  WmkInfo shared_before[kMaxSharedWatermarks];
  std::memcpy(shared_before, shared_, sizeof shared_);
  const INT_PTR result = Run({AddReview(), plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(std::memcmp(&LiveRecord(), &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(shared_before, shared_, sizeof shared_), 0);
  EXPECT_EQ(+sheet_.state()->Work.nSharedWmkCount, 2);
  EXPECT_EQ(+sheet_.state()->Work.nWmkDisplayCount, 3);
}

TEST_F(WatermarkDialog, RefusalsKeepTheDialogOpenWithTheFocusOnTheField) {
  struct Case {
    int edit;
    const char16_t* text;
    int focus;
  };
  const Case cases[] = {
      {1677, u"", 1677},       {1677, u"Copy", 1677}, {1678, u"", 1678},  {1689, u"6", 1689},
      {1689, u"601", 1689},    {1344, u"181", 1344},  {1443, u"101", 1443}, {1447, u"101", 1447},
  };
  for (const Case& c : cases) {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    page_ = sheet_.OpenPage(templates_, 104);
    const OEMDEV before = LiveRecord();
    int focus = 0;
    bool open = false;
    const INT_PTR result = Run({
        [&](HWND dialog) {
          SetWindowTextW(Item(dialog, c.edit), c.text);
          plat::ui::AnswerMessageBox(IDOK);
          EXPECT_TRUE(plat::ui::Click(Item(dialog, IDOK)));
          open = IsWindow(dialog) != FALSE;
          focus = GetDlgCtrlID(GetFocus());
        },
        plat::ui::ClickStep(IDCANCEL),
    });
    EXPECT_EQ(result, IDCANCEL) << c.edit;
    EXPECT_TRUE(open) << c.edit;
    EXPECT_EQ(focus, c.focus) << c.edit << " " << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_GE(plat::ui::MessageBoxes().size(), 1u) << c.edit;
    EXPECT_EQ(std::memcmp(&LiveRecord(), &before, sizeof before), 0) << c.edit;
    EXPECT_EQ(+sheet_.state()->Work.nWmkDisplayCount, 3) << c.edit;
  }
}

TEST_F(WatermarkDialog, NameDifferingOnlyInCaseIsAccepted) {
  const INT_PTR result = Run({
      [](HWND dialog) { SetWindowTextW(Item(dialog, 1677), u"COPY"); },
      plat::ui::ClickStep(IDOK),
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Title(shared_[0]), u"COPY");
}

TEST_F(WatermarkDialog, BuiltInSharedRowCannotBeDeletedOrMadePrivateAndDefaultRestoresIt) {
  bool remove = true, sharing = true;
  std::u16string name, text;
  Run({
      [&](HWND dialog) {
        remove = IsWindowEnabled(Item(dialog, 1684)) != FALSE;
        sharing = IsWindowEnabled(Item(dialog, 1581)) != FALSE;
        SetWindowTextW(Item(dialog, 1677), u"Renamed");
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1032)));
        name = plat::ui::Text(Item(dialog, 1677));
        text = plat::ui::Text(Item(dialog, 1678));
      },
      plat::ui::ClickStep(IDCANCEL),
  });
  EXPECT_FALSE(remove);
  EXPECT_FALSE(sharing);
  const WmkInfo& builtin = ModuleColourLists().defaultWatermarks[0];
  EXPECT_EQ(name, Title(builtin));
  EXPECT_EQ(text, Text(builtin));
}

TEST_F(WatermarkDialog, NoDialogWindowOrRowIsLeftAfterClosing) {
  const int before = plat::ui::FindWindows(nullptr, u"#32770").size();
  Run({AddReview(), plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(int(plat::ui::FindWindows(nullptr, u"#32770").size()), before);
}

}  // namespace
