// The Overlay Information dialog of a form-file model (template 119) as a
// person meets it: the form files of the sheet's list with the selected
// one's information, Import and Delete keeping the stored list in step, and
// the pages and side the form is printed on written into the live settings.
#include <plat/commdlg.h>

#include "overlay_dialog_fixture.h"

namespace {

using namespace ovltest;
using plat::ui::Step;

class OverlayInfo : public OverlayDialogTest {
 protected:
  void SetUp() override {
    OverlayDialogTest::SetUp();
    ASSERT_TRUE(Open(Mode::kFormFiles));
    letter_ = WriteForm("letter.vfo", {"Letterhead", 2100, 2970, 2, 1, 600});
    odd_ = WriteForm("odd.vfo", {"Odd", 1000, 1000, 3, 0, 300});
    StoreValues({letter_, odd_});
    LoadSheetList();
    State()->Work.pCurrentOverlay = FormFiles()->pFirst;
    Live().bOverlay = 1;
    Live().nFormListPos = 0;
  }
  int Rows(HWND dialog) { return int(SendMessageW(Item(dialog, 1326), LB_GETCOUNT, 0, 0)); }

  std::u16string letter_, odd_;
};

const char16_t kLetterInfo[] =
    u"Overlay Name:\tLetterhead\r\nFile Name:\tletter.vfo\r\nFolder:\tC:\\forms\r\n\r\n"
    u"Paper Size:\tA4\r\nOrientation:\tPortrait\r\nColor:\tColor\r\nResolution:\t600 dpi\r\n";
// Colour 3 and orientation 0 name no value; a size no paper has is the
// custom size.
const char16_t kOddInfo[] =
    u"Overlay Name:\tOdd\r\nFile Name:\todd.vfo\r\nFolder:\tC:\\forms\r\n\r\n"
    u"Paper Size:\tCustom size\r\nOrientation:\t\r\nColor:\t\r\nResolution:\t300 dpi\r\n";

TEST_F(OverlayInfo, SelectingARowShowsThatFormsInformation) {
  std::vector<std::u16string> rows, texts;
  const INT_PTR result = RunInfo({[&](HWND dialog) {
                                    rows = plat::ui::Items(Item(dialog, 1326));
                                    texts.push_back(plat::ui::Text(Item(dialog, 1436)));
                                    EXPECT_TRUE(plat::ui::SelectListIndex(Item(dialog, 1326), 1));
                                    texts.push_back(plat::ui::Text(Item(dialog, 1436)));
                                    vxtest::KeepPicture(dialog, "overlay-information-119");
                                  },
                                  plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"letter.vfo (Letterhead)", u"odd.vfo (Odd)"}));
  EXPECT_EQ(texts, (std::vector<std::u16string>{kLetterInfo, kOddInfo}));
  EXPECT_EQ(Live().nFormListPos, 1);
  EXPECT_EQ(Current(), FormFiles()->pFirst->pNext);
  EXPECT_EQ(LONG(State()->Work.bFormsChanged), 0);
}

// Import adds a new file at the end and stores the list; a path the list
// holds in another letter case selects its row and adds nothing. The list
// changed, so Cancel answers IDOK.
TEST_F(OverlayInfo, ImportAddsANewFileAndSelectsAListedOne) {
  const std::u16string third = WriteForm("third.vfo", {"Third"});
  plat::ui::AnswerFileDialog(third);
  plat::ui::AnswerFileDialog(u"C:\\FORMS\\ODD.VFO");
  std::vector<int> counts, selections;
  std::u16string info;
  const INT_PTR result = RunInfo({plat::ui::ClickStep(1277),
                                  [&](HWND dialog) {
                                    counts.push_back(Rows(dialog));
                                    selections.push_back(plat::ui::Selection(Item(dialog, 1326)));
                                  },
                                  plat::ui::ClickStep(1277),
                                  [&](HWND dialog) {
                                    counts.push_back(Rows(dialog));
                                    selections.push_back(plat::ui::Selection(Item(dialog, 1326)));
                                    info = plat::ui::Text(Item(dialog, 1436));
                                  },
                                  plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(counts, (std::vector<int>{3, 3}));
  EXPECT_EQ(selections, (std::vector<int>{2, 1}));
  EXPECT_EQ(info, kOddInfo);
  EXPECT_EQ(Live().nFormListPos, 1);
  EXPECT_EQ(StoredValues(), (std::vector<std::u16string>{letter_, odd_, third}));
  const auto& calls = plat::ui::FileDialogCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].title, u"Import Overlay Form File");
  EXPECT_EQ(calls[0].initialDir, u"C:\\forms\\");  // the selected form's folder
  EXPECT_TRUE(TakePageChanged());
}

TEST_F(OverlayInfo, DeleteAsksThenRemovesTheFormAndItsStoredValue) {
  plat::ui::AnswerMessageBox(IDNO);
  plat::ui::AnswerMessageBox(IDYES);
  plat::ui::AnswerMessageBox(IDYES);
  std::vector<int> counts;
  bool delete_enabled = true;
  std::u16string info;
  const INT_PTR result = RunInfo({plat::ui::ClickStep(1278),
                                  [&](HWND dialog) { counts.push_back(Rows(dialog)); },
                                  plat::ui::ClickStep(1278),
                                  [&](HWND dialog) {
                                    counts.push_back(Rows(dialog));
                                    EXPECT_EQ(plat::ui::Text(Item(dialog, 1436)), kOddInfo);
                                  },
                                  plat::ui::ClickStep(1278),
                                  [&](HWND dialog) {
                                    counts.push_back(Rows(dialog));
                                    info = plat::ui::Text(Item(dialog, 1436));
                                    delete_enabled = IsWindowEnabled(Item(dialog, 1278));
                                  },
                                  plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(info, u"");
  EXPECT_FALSE(delete_enabled);
  EXPECT_EQ(FormFiles()->pFirst, nullptr);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(Live().nFormListPos, -1);
  EXPECT_TRUE(StoredValues().empty());
  const auto& boxes = plat::ui::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, u"Delete");
  EXPECT_EQ(boxes[0].text, u"Do you want to delete the following item? \nletter.vfo (Letterhead)");
  EXPECT_EQ(boxes[0].style & (MB_ICONQUESTION | MB_YESNO), UINT(MB_ICONQUESTION | MB_YESNO));
}

TEST_F(OverlayInfo, PagesAndPlacementReachTheLiveSettings) {
  Live().nOverlay = 2;
  Live().nFormLaying = 0;
  std::vector<std::u16string> pages, placements;
  const INT_PTR result = RunInfo({[&](HWND dialog) {
                                    pages = plat::ui::Items(Item(dialog, 1272));
                                    placements = plat::ui::Items(Item(dialog, 1275));
                                    EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 1272), u"Even Pages"));
                                    EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 1275), u"In Front of Text"));
                                    EXPECT_EQ(Live().nOverlay, 4) << "written when chosen";
                                  },
                                  plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(pages, (std::vector<std::u16string>{u"All Pages", u"First Page", u"Even Pages", u"Odd Pages"}));
  EXPECT_EQ(placements, (std::vector<std::u16string>{u"Behind Text", u"In Front of Text"}));
  EXPECT_EQ(Live().nOverlay, 4);
  EXPECT_EQ(Live().nFormLaying, 1);
  EXPECT_TRUE(TakePageChanged());

  // Default brings back the defaults' values; Cancel keeps what changed.
  const OEMDEV defaults = *vx::GetDefaultSettings(vxtest::SheetStateFixture::PageContext(page_));
  EXPECT_EQ(RunInfo({plat::ui::ClickStep(1032), plat::ui::ClickStep(IDCANCEL)}), IDCANCEL);
  EXPECT_EQ(Live().nOverlay, defaults.nOverlay);
  EXPECT_EQ(Live().nFormLaying, defaults.nFormLaying);
}

// The stored value of the selected position must name a readable form file.
TEST_F(OverlayInfo, AStoredPositionWithoutAReadableFormFallsBack) {
  const struct {
    const char* what;
    std::vector<std::u16string> stored;
    SHORT position;
    SHORT position_after;
    BYTE overlay_after;
    bool changed;
  } cases[] = {
      {"value 3 missing", {letter_, odd_}, 2, 0, 1, true},
      {"position 1 readable", {letter_, odd_}, 1, 1, 1, false},
      {"the first file is gone", {u"C:\\forms\\gone.vfo", letter_}, 0, 0, 1, false},
      {"no form left", {u"C:\\forms\\gone.vfo"}, 0, -1, 0, true},
  };
  for (const auto& c : cases) {
    CloseFormFileList(FormFiles());
    StoreValues(c.stored);
    LoadSheetList();
    State()->Work.pCurrentOverlay = FormFiles()->pFirst;
    Live().bOverlay = 1;
    Live().nFormListPos = c.position;
    TakePageChanged();
    RunInfo({plat::ui::ClickStep(IDCANCEL)});
    EXPECT_EQ(Live().nFormListPos, c.position_after) << c.what;
    EXPECT_EQ(Live().bOverlay, c.overlay_after) << c.what;
    EXPECT_EQ(TakePageChanged(), c.changed) << c.what;
  }
}

}  // namespace
