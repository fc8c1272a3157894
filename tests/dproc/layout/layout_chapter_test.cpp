// The Layout page of a variant with the combination layout, chapters and
// adhesive binding: the chapter start pages checked and normalised when the
// page is left, the text cut while it is pasted, and the combination modes
// each sheet orientation allows.
#include <iconv.h>

#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include "keep_picture.h"
#include "layout_fixture.h"

namespace layouttest {
namespace {

using namespace vx;
using namespace vx::dproc;

// The bytes decoded as CP932 by glibc's iconv; false when they do not
// decode whole.
bool DecodesAsCp932(const std::string& bytes) {
  // iconv_open reports failure with the value -1 cast to iconv_t, not with null, and such a
  // descriptor must not reach iconv or iconv_close.
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == iconv_t(-1)) return false;
  std::string in = bytes;
  // Four output bytes for each input byte are more than UTF-8 needs here, so a failure cannot come
  // from a full buffer; the extra four keep the buffer from being empty when the input is.
  std::vector<char> out(bytes.size() * 4 + 4);
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  // A lead byte left alone at the end makes iconv return -1, which is how a character cut in half
  // shows up. The check on the remaining bytes makes sure that the whole input was consumed.
  const bool whole = iconv(cd, &src, &left, &dst, &room) != size_t(-1) && left == 0;
  iconv_close(cd);
  return whole;
}

// A plain function, because OpenLayout takes a function pointer. It sets the mode in the sheet's
// working record, without which the chapter text is not checked at all.
void ChapterOn(vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.bChapterMode = 1; }

// A row with a message expects the page to stay, with a warning box and the focus back in the
// edit; the row without one expects the switch and the rewritten text. "10-6,2" becomes "2,6-10":
// the reversed range is turned round and the entries are sorted.
TEST_F(LayoutPageTest, ChapterPagesAreCheckedAndNormalisedWhenThePageIsLeft) {
  struct Case {
    const char16_t* text;
    const char16_t* message;  // null: the page is left
    const char* stored;
  } const cases[] = {
      {u"10-6,2", nullptr, "2,6-10"},
      {u"1,2,2", u"These pages are named more than once: 2", nullptr},
      {u"1-31", u"At most 30 chapter pages can be set.", nullptr},
      {u"10000", u"A chapter page cannot be above 9999.", nullptr},
      {u"1,,2", u"The chapter pages are not written correctly.", nullptr},
      {u"", u"A value must be entered. \nEnter the first pages of the chapters, for example 1,5,10-12.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    Variant();
    ASSERT_TRUE(OpenLayout(ChapterOn));
    ASSERT_TRUE(SetWindowTextW(Item(1147), c.text));
    const size_t boxes = plat::ui::MessageBoxes().size();
    // Queued only for the refused texts, and before Leave(), since the box opens during the
    // switch.
    if (c.message != nullptr) plat::ui::AnswerMessageBox(IDOK);
    EXPECT_EQ(Leave(), c.message == nullptr);
    if (c.message != nullptr) {
      ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
      const plat::ui::MessageBoxCall& box = plat::ui::MessageBoxes().back();
      EXPECT_EQ(box.caption, u"Print Settings");
      // Only the start of the text is compared, so the box may add more after the expected
      // sentence.
      EXPECT_EQ(box.text.find(c.message), 0u) << std::string(box.text.begin(), box.text.end());
      EXPECT_EQ(box.style & MB_ICONWARNING, UINT(MB_ICONWARNING));
      EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1147);
    } else {
      // The edit itself is rewritten too, not just the stored setting. The literal is enough
      // because a single row of the table is accepted.
      EXPECT_EQ(plat::ui::Text(Item(1147)), u"2,6-10");
      EXPECT_STREQ(Settings().szChapterPage, c.stored);
    }
    sheet_.reset();
  }
}

// The same "1,2,2" is refused as a duplicate when chapter mode is on, so passing here depends on
// the mode alone.
TEST_F(LayoutPageTest, WithChaptersOffTheTextIsNotChecked) {
  Variant();
  ASSERT_TRUE(OpenLayout());
  ASSERT_TRUE(SetWindowTextW(Item(1147), u"1,2,2"));
  EXPECT_TRUE(Leave());
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

TEST_F(LayoutPageTest, APastedChapterTextIsCutWithoutSplittingACharacter) {
  // Set before the page opens and the text is pasted, because the cut is counted in bytes of this
  // code page, where a hiragana takes two.
  plat::ui::SetCodePage(932);
  Variant();
  ASSERT_TRUE(OpenLayout(ChapterOn));
  const size_t changes = Changes();
  ASSERT_TRUE(plat::ui::Focus(Item(1147)));
  // "1" then 100 hiragana: 201 bytes in code page 932.
  ASSERT_TRUE(plat::ui::Paste(Item(1147), u"1" + std::u16string(100, u'\u3042')));
  // The buffer is larger than the 201 bytes pasted, so a shorter text can only be the page's own
  // cut.
  CHAR text[300] = {};
  GetDlgItemTextA(Layout(), 1147, text, int(sizeof text));
  const std::string bytes = text;
  // One byte for the digit and 79 whole characters of two bytes make 159; an 80th character would
  // end at 161, past the limit of 160.
  EXPECT_EQ(bytes.size(), 159u) << "byte 160 would start a character: the cut is at 159";
  EXPECT_TRUE(DecodesAsCp932(bytes));
  EXPECT_GT(Changes(), changes);
  plat::ui::SetCodePage(1252);
}

TEST_F(LayoutPageTest, TheCombinationListHoldsTheModesOfTheSheetsOrientation) {
  struct Case {
    SHORT orientation;
    std::vector<LONG> modes;
  } const cases[] = {
      {DMORIENT_PORTRAIT, {0, 1, 2, 3}},
      {DMORIENT_LANDSCAPE, {0, 1, 4, 5}},
  };
  for (const Case& c : cases) {
    // The lambda below must convert to a function pointer and so cannot capture; a static variable
    // is reachable from it without a capture. It is set anew on each pass.
    static SHORT orientation = 0;
    orientation = c.orientation;
    Variant();
    ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
      sheet.working()->devmode.oem.nOrientation = orientation;
      sheet.working()->devmode.oem.nLayoutMode = 0;
    }));
    // The list is already filled while the combo is still disabled; clicking 1296 only enables it.
    EXPECT_EQ(Rows(1031), c.modes) << c.orientation;
    EXPECT_FALSE(IsWindowEnabled(Item(1031)));
    ASSERT_TRUE(plat::ui::Click(Item(1296)));
    EXPECT_TRUE(IsWindowEnabled(Item(1031)));
    // The last mode is 3 for portrait and 5 for landscape, a value the other orientation does not
    // offer.
    ASSERT_TRUE(Choose(1031, c.modes.back()));
    ASSERT_TRUE(plat::ui::Click(Item(1294)));
    ASSERT_TRUE(SetWindowTextW(Item(1147), u"3,1"));
    if (c.orientation == DMORIENT_PORTRAIT) vxtest::KeepPicture(Layout(), "layout_page_variant");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Settings().bLayout, 1);
    EXPECT_EQ(Settings().nLayoutMode, c.modes.back());
    EXPECT_STREQ(Settings().szChapterPage, "1,3");
    sheet_.reset();
  }
}

}  // namespace
}  // namespace layouttest
