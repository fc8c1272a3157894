// The watermark helpers a preset needs: the face check against the faces
// the gdi area lists, and the search of the work area's watermark lists.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <plat/win.h>

#include <dproc/consistency_rules.h>

#include "sheet_state_fixture.h"

namespace {

using namespace vx::dproc;

// The wide strings are copied without a terminator; the zeros of w{} end them, so a text must be
// shorter than its field. The zeroed tails also let the tests compare entries byte by byte.
WmkInfo Watermark(const char* key, const char16_t* title, const char16_t* text, const char16_t* face) {
  WmkInfo w{};
  std::strncpy(w.szKey, key, sizeof w.szKey - 1);
  std::char_traits<char16_t>::copy(w.szWmkTitle, title, std::char_traits<char16_t>::length(title));
  std::char_traits<char16_t>::copy(w.szWmkStr, text, std::char_traits<char16_t>::length(text));
  std::char_traits<char16_t>::copy(w.szFontName, face, std::char_traits<char16_t>::length(face));
  w.nStyle = 1;
  w.wSize = 72;
  w.crColor = 0x808080;
  w.wFrame = 1;
  return w;
}

std::u16string Face(const WmkInfo& w) { return w.szFontName; }

TEST(WatermarkFont, AFaceTheDisplayLacksBecomesArial) {
  WmkInfo listed = Watermark("WM_001", u"Draft", u"DRAFT", u"Arial");
  WmkInfo unknown = Watermark("WM_002", u"Secret", u"SECRET", u"No Such Face");
  // Kept from before the call, so that the checks below can show which bytes the font check
  // touched.
  const WmkInfo before = unknown;
  CheckWaterMarkFont(&listed);
  CheckWaterMarkFont(&unknown);
  // A null entry must be accepted: the test only asks that the call returns.
  CheckWaterMarkFont(nullptr);
  EXPECT_EQ(Face(listed), u"Arial");
  EXPECT_EQ(Face(unknown), u"Arial");
  // Only the face changed, and nothing of the old name is left behind it.
  EXPECT_EQ(std::memcmp(&unknown, &before, offsetof(WmkInfo, szFontName)), 0);
  // Together the two compares leave out the face: the first ends where szFontName begins, this one
  // runs from nStyle to the end of the entry.
  EXPECT_EQ(std::memcmp(&unknown.nStyle, &before.nStyle, sizeof(WmkInfo) - offsetof(WmkInfo, nStyle)), 0);
  // "Arial" fills units 0 to 4 and "No Such Face" filled 0 to 11, so a plain string copy would
  // leave the old letters from unit 6 on.
  for (size_t i = 5; i < std::size(unknown.szFontName); ++i) EXPECT_EQ(unknown.szFontName[i], 0);
}

// Puts two shared and one user watermark, and the three rows that display them, into the work area
// of a sheet. The work area gets pointers to the fixture's own arrays, so a test can change a row
// and the next search sees it.
class WatermarkSearch : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sheet_.ok());
    // The search gets only the page, so the sheet's state has to be reachable through lParam.
    page_.lParam = reinterpret_cast<LPARAM>(sheet_.state());
    shared_[0] = Watermark("WM_001", u"Draft", u"DRAFT", u"Arial");
    shared_[1] = Watermark("WM_002", u"Secret", u"SECRET", u"No Such Face");
    user_[0] = Watermark("WM_101", u"Draft", u"MY DRAFT", u"Arial");
    // Positions are indexes into these rows. "Draft" stands in both lists, so a title alone is
    // ambiguous: the row's first field sends row 0 to the shared entry and row 2 to the user's.
    rows_[0] = Row(1, u"Draft");
    rows_[1] = Row(1, u"Secret");
    rows_[2] = Row(0, u"Draft");
    PageWork& work = sheet_.state()->Work;
    work.nSharedWmkCount = 2;
    work.pSharedWmkList = shared_;
    work.nUserWmkCount = 1;
    work.pUserWmkList = user_;
    work.nWmkDisplayCount = 3;
    work.pWmkDisplayList = rows_;
    std::memset(settings_.get(), 0, sizeof(OEMDEV));
    settings_->bWmk = 1;
  }
  static WmkDisplayRow Row(LONG shared, const char16_t* title) {
    WmkDisplayRow row{shared, {}};
    std::char_traits<char16_t>::copy(row.szWmkTitle, title, std::char_traits<char16_t>::length(title));
    return row;
  }

  vxtest::SheetStateFixture sheet_;
  PROPSHEETPAGEW page_{};
  WmkInfo shared_[2]{}, user_[1]{};
  WmkDisplayRow rows_[3]{};
  std::unique_ptr<OEMDEV> settings_ = std::make_unique<OEMDEV>();
};

TEST_F(WatermarkSearch, AFullMatchFindsItsRowInEitherList) {
  // The user's "Draft", printed in the background: how it prints is not
  // compared.
  settings_->WmkInfo = user_[0];
  // The list entry has 0 here, so the match at row 2 and the 1 still there afterwards show that
  // the flag is neither compared nor overwritten.
  settings_->WmkInfo.bBkGrnd = 1;
  FindWaterMarkRecord(&page_, settings_.get());
  EXPECT_EQ(settings_->wWmkListPos, 2);
  EXPECT_EQ(settings_->WmkInfo.bBkGrnd, 1);

  // The shared "Secret" with a face the display lacks: both sides are
  // checked, so it matches and comes back with "Arial".
  settings_->WmkInfo = shared_[1];
  FindWaterMarkRecord(&page_, settings_.get());
  EXPECT_EQ(settings_->wWmkListPos, 1);
  EXPECT_EQ(Face(settings_->WmkInfo), u"Arial");
  EXPECT_EQ(std::u16string(settings_->WmkInfo.szWmkStr), u"SECRET");
}

// The text is edited so that no entry matches in full. The remembered position then picks a row,
// and the row's list and title pick the entry: row 1 gives the shared "SECRET", row 2 the user's
// "MY DRAFT". Position 7 is past the three rows, so row 0 and its "DRAFT" are taken.
TEST_F(WatermarkSearch, WithoutAFullMatchTheRememberedRowsTitleDecides) {
  struct Case {
    const char* what;
    BYTE on;
    WORD position;
    WORD want_position;
    const char16_t* want_text;
  };
  const Case cases[] = {
      {"changed text, row 1", 1, 1, 1, u"SECRET"},
      {"watermark off, row 2", 0, 2, 2, u"MY DRAFT"},
      {"a row beyond the list", 1, 7, 0, u"DRAFT"},
  };
  for (const Case& c : cases) {
    settings_->WmkInfo = user_[0];
    // Seven units are the six letters and the terminator; without it the end of "MY DRAFT" would
    // still be read as part of the text.
    std::char_traits<char16_t>::copy(settings_->WmkInfo.szWmkStr, u"EDITED", 7);
    settings_->bWmk = c.on;
    settings_->wWmkListPos = c.position;
    FindWaterMarkRecord(&page_, settings_.get());
    EXPECT_EQ(settings_->wWmkListPos, c.want_position) << c.what;
    EXPECT_EQ(std::u16string(settings_->WmkInfo.szWmkStr), c.want_text) << c.what;
  }

  // A row whose title no entry has: nothing changes.
  rows_[1] = Row(1, u"Gone");
  settings_->WmkInfo = user_[0];
  settings_->wWmkListPos = 1;
  // The settings equal the user's entry in full, which row 2 shows, yet the position stays at 1:
  // with the watermark off the remembered row decides, not the full match.
  settings_->bWmk = 0;
  FindWaterMarkRecord(&page_, settings_.get());
  EXPECT_EQ(settings_->wWmkListPos, 1);
  EXPECT_EQ(std::u16string(settings_->WmkInfo.szWmkStr), u"MY DRAFT");
}

}  // namespace
