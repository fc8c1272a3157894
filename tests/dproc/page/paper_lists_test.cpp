// The paper lists of a page under the stand-in sheet state, over the sample
// model with its user-paper width limit raised to 150 mm (so that A5 lies
// outside it) and "Paper_L_LargerThan_W" on. The printer holds two custom
// papers written as the custom-paper page writes them, and four added forms
// after the spooler's built-in ones.
#include <cstring>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <vx/device_model.h>
#include <vx/vpd_file.h>

#include <dproc/feature_table.h>
#include <dproc/paper_lists.h>
#include <vx/page_context.h>

#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// Checks how a page's input and output paper lists are put together from the model's papers, the
// printer's custom papers and its forms, and how they are taken down again. Expected lists are
// written as Row values, and RowsOf reduces the raw entries to the same shape so that whole lists
// can be compared. Custom papers, forms and options must be set before InitPagePaperLists runs,
// because the lists are built once and stay as they are until FreePagePaperLists.
struct Row {
  std::string keyword;
  LONG code;
  LONG width, length;
  LONG margins[4];
  WORD unit;
  LONG within;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.keyword << " " << r.code << " " << r.width << "x" << r.length << " [" << r.margins[0] << ","
            << r.margins[1] << "," << r.margins[2] << "," << r.margins[3] << "] unit " << r.unit << " within "
            << r.within;
}

// Built-in forms take codes 0x1001 to 0x102E, since 46 is 0x2E, so the first form a test adds gets
// 0x102F.
constexpr LONG kBuiltinForms = 46;

// The rows of a list, leaving out the spooler's built-in forms; every row's
// two codes must agree and its size must be 180.
std::vector<Row> RowsOf(const void* list, int count) {
  std::vector<Row> rows;
  auto* entries = static_cast<const PaperListEntry*>(list);
  for (int i = 0; i < count; ++i) {
    const PaperListEntry& e = entries[i];
    // The braces copy each field, because a packed member cannot be bound to the reference that
    // EXPECT_EQ takes.
    EXPECT_EQ(LONG{e.head.nSize}, 180);
    EXPECT_EQ(LONG{e.head.nValue}, LONG{e.nPaperCode});
    if (e.nPaperCode > 0x1000 && e.nPaperCode <= 0x1000 + kBuiltinForms) continue;
    rows.push_back({e.head.szKeyword, e.nPaperCode, e.nWidth, e.nLength,
                    {e.nMargin[0], e.nMargin[1], e.nMargin[2], e.nMargin[3]}, e.wUnit, e.bWithinLimits});
  }
  EXPECT_EQ(CHAR{entries[count].head.szKeyword[0]}, 0);  // the list ends with a zero row
  return rows;
}

// Returns the first match, so where a model paper and a form share a display name, the one earlier
// in the list is found.
const PaperListEntry* FindDisplay(const void* list, int count, std::u16string_view name) {
  auto* entries = static_cast<const PaperListEntry*>(list);
  for (int i = 0; i < count; ++i)
    if (name == entries[i].szDisplay) return &entries[i];
  return nullptr;
}

const std::vector<Row> kModelPapers = {
    {"A3", 8, 2970, 4200, {}, 0, 0},      {"A4", 9, 2100, 2970, {}, 0, 0},
    {"A5", 11, 1480, 2100, {}, 0, 0},     {"B4", 12, 2570, 3640, {}, 0, 0},
    {"B5", 13, 1820, 2570, {}, 0, 0},     {"Letter", 1, 2159, 2794, {}, 0, 0},
    {"Legal", 5, 2159, 3556, {}, 0, 0},   {"Ledger", 4, 2794, 4318, {}, 0, 0},
    {"UserPaper", 256, 900, 1480, {42, 42, 42, 42}, 0, 0},
};
// Output papers share codes with input ones, such as 9 for A4, but these rows carry no size of
// their own.
const std::vector<Row> kModelOutPapers = {
    {"OutPaperSame", 356, 0, 0, {}, 0, 0}, {"OutPaperA3", 8, 0, 0, {}, 0, 0},
    {"OutPaperA4", 9, 0, 0, {}, 0, 0},     {"OutPaperLetter", 1, 0, 0, {}, 0, 0},
    {"OutPaperLedger", 4, 0, 0, {}, 0, 0},
};

class PaperListsTest : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    ASSERT_NE(templates_, nullptr);
    const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD");
    VpdFile* file = VpdOpen(path.c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    VpdClose(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr);
    // Counted in tenths of a millimetre: the 1480 of A5 falls below 1500, while a form 2000 wide
    // passes. It is set before a page opens because the lists are built against it.
    ModuleDeviceModel()->wUserPaperWidthMin = 1500;
    ModuleDeviceModel()->nPaperLengthLargerThanWidth = 1;
  }
  void TearDown() override {
    FreeDeviceModel();
    if (templates_ != nullptr) FreeLibrary(templates_);
    UiTest::TearDown();
  }

  static void WriteCustomPapers(HANDLE printer) {
    CustomPaperData data{};
    data.wCount = 2;
    auto set = [](CustomPaperEntry& e, std::u16string name, LONG w, LONG l, RECTL area, SHORT code, WORD unit) {
      // The copy adds no terminator; the zeroed data supplies it.
      name.copy(e.szName, name.size());
      e.nWidth = w, e.nLength = l;
      e.nLeft = area.left, e.nTop = area.top, e.nRight = area.right, e.nBottom = area.bottom;
      e.nPaperCode = code, e.wUnit = unit;
    };
    set(data.Entry[0], u"Poster 1", 1000000, 2000000, {5000, 5000, 995000, 1995000}, 512, 1);
    set(data.Entry[1], u"Card", 100000, 148000, {4099, 4000, 95000, 140001}, 513, 0);
    ASSERT_EQ(SetPrinterDataW(printer, kCustomPaperDataValue, REG_BINARY, reinterpret_cast<LPBYTE>(&data),
                              sizeof data),
              ERROR_SUCCESS);
  }
  // Form sizes are in thousandths of a millimetre. The printable area is the whole sheet, so the
  // margins of 42 expected in the form rows do not come from the form.
  static void AddForm(HANDLE printer, std::u16string name, LONG cx, LONG cy) {
    FORM_INFO_1W form{FORM_USER, name.data(), {cx, cy}, {0, 0, cx, cy}};
    ASSERT_TRUE(AddFormW(printer, 1, reinterpret_cast<LPBYTE>(&form))) << GetLastError();
  }

  HMODULE templates_ = nullptr;
};

TEST_F(PaperListsTest, CustomPapersAndFormsJoinTheModelPapers) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  WriteCustomPapers(sheet.printer());
  AddForm(sheet.printer(), u"Within Limits", 200000, 300000);  // 0x102F
  AddForm(sheet.printer(), u"A5 Copy", 148000, 210000);        // A5's size, below the width limit
  AddForm(sheet.printer(), u"Wide Within", 300000, 200000);    // landscape
  AddForm(sheet.printer(), u"Poster 1", 200000, 300000);       // named like a custom paper
  sheet.working()->DevDMode.DevOption.UseServerForm = 1;
  HWND dialog = sheet.OpenPage(templates_, 100);
  ASSERT_NE(dialog, nullptr);
  const PageContext* page = GetPageContext(dialog);

  ASSERT_TRUE(InitPagePaperLists(page));
  const PageWork& work = sheet.state()->Work;
  EXPECT_EQ(LONG{work.bPaperListsBuilt}, 1);
  EXPECT_EQ(std::memcmp(work.CustomPaperData, "\x02\x00P\x00o\x00", 6), 0);  // the value was copied in

  const Row poster_in{"CustomPaper", 512, 10000, 20000, {50, 50, 50, 50}, 1, 0};
  // Stored sizes and edges are divided by 100 and cut, not rounded: left 4099 gives 40, right
  // 100000 - 95000 = 5000 gives 50, and bottom 148000 - 140001 = 7999 gives 79.
  const Row card_in{"CustomPaper", 513, 1000, 1480, {40, 40, 50, 79}, 0, 0};
  const Row within_form{"OutServerPaper", 0x102F, 2000, 3000, {42, 42, 42, 42}, 0, 1};
  // The width of 1480 is under 1500, so the row is marked 0; it stands on the input list but is
  // missing from the output list below.
  const Row a5_form{"OutServerPaper", 0x1030, 1480, 2100, {42, 42, 42, 42}, 0, 0};
  std::vector<Row> input = kModelPapers;
  input.insert(input.end(), {poster_in, card_in, within_form, a5_form});
  EXPECT_EQ(RowsOf(work.pInPaperList, work.nInPaperCount), input);

  Row poster_out = poster_in, card_out = card_in;
  poster_out.keyword = card_out.keyword = "OutCustomPaper";
  std::vector<Row> output = kModelOutPapers;
  // The card's width of 1000 is below the limit too, yet as a custom paper it still goes on the
  // output list. The added form named "Poster 1" is on neither list; the custom paper keeps that
  // name.
  output.insert(output.end(), {poster_out, card_out, within_form});
  EXPECT_EQ(RowsOf(work.pOutPaperList, work.nOutPaperCount), output);

  // Display names, and the built-in forms the filter sees.
  const PaperListEntry* a4 = FindDisplay(work.pInPaperList, work.nInPaperCount, u"A4");
  ASSERT_NE(a4, nullptr);
  EXPECT_EQ(LONG{a4->nPaperCode}, 9);  // the model paper, not the form of that name
  ASSERT_NE(FindDisplay(work.pInPaperList, work.nInPaperCount, u"Poster 1"), nullptr);
  EXPECT_EQ(LONG{FindDisplay(work.pInPaperList, work.nInPaperCount, u"Poster 1")->nPaperCode}, 512);
  const PaperListEntry* letter_small = FindDisplay(work.pInPaperList, work.nInPaperCount, u"Letter Small");
  ASSERT_NE(letter_small, nullptr);
  EXPECT_EQ(LONG{letter_small->nPaperCode}, 0x1002);
  EXPECT_EQ(LONG{letter_small->bWithinLimits}, 1);
  EXPECT_NE(FindDisplay(work.pOutPaperList, work.nOutPaperCount, u"Letter Small"), nullptr);
  // "Wide Within" is 3000 wide and 2000 long, so the rule that length must exceed width drops it
  // although its width passes the limit.
  for (const char16_t* refused : {u"Envelope B6", u"Japanese Postcard", u"Wide Within"})
    EXPECT_EQ(FindDisplay(work.pInPaperList, work.nInPaperCount, refused), nullptr);

  // Built already: nothing changes until the page closes.
  const LPVOID first = work.pInPaperList;
  // FALSE here means that nothing new was built, not that the page has no lists.
  EXPECT_FALSE(InitPagePaperLists(page));
  EXPECT_EQ(LPVOID{work.pInPaperList}, first);
  // The work area belongs to the sheet's state and outlives the lists, so the pointers, the counts
  // and the built flag all have to be cleared.
  FreePagePaperLists(dialog);
  EXPECT_EQ(LPVOID{work.pInPaperList}, nullptr);
  EXPECT_EQ(LPVOID{work.pOutPaperList}, nullptr);
  EXPECT_EQ(LONG{work.nInPaperCount}, 0);
  EXPECT_EQ(LONG{work.nOutPaperCount}, 0);
  EXPECT_EQ(LONG{work.bPaperListsBuilt}, 0);
  FreePagePaperLists(nullptr);  // no page context: only the model's lists go back
}

TEST_F(PaperListsTest, WithoutCustomPapersAndFormsTheModelPapersStand) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  AddForm(sheet.printer(), u"Within Limits", 200000, 300000);
  sheet.working()->DevDMode.DevOption.UseServerForm = 0;
  HWND dialog = sheet.OpenPage(templates_, 100);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(InitPagePaperLists(GetPageContext(dialog)));
  const PageWork& work = sheet.state()->Work;
  EXPECT_EQ(RowsOf(work.pInPaperList, work.nInPaperCount), kModelPapers);
  EXPECT_EQ(RowsOf(work.pOutPaperList, work.nOutPaperCount), kModelOutPapers);
  // RowsOf skips the built-in forms, so the raw count is compared as well to show that those are
  // absent too.
  EXPECT_EQ(LONG{work.nInPaperCount}, LONG(kModelPapers.size()));
  FreePagePaperLists(dialog);
}

// While a page has its lists the paper features show them; when it closes
// they show the model's again.
TEST_F(PaperListsTest, ThePaperFeaturesShowThePageListsWhileItIsOpen) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  WriteCustomPapers(sheet.printer());
  BuildModuleFeatureRecords();
  const FeatureRecord* rows = ModuleFeatureRecords();
  ASSERT_NE(rows, nullptr);
  // These are references into the live table, so the checks below see the choices being switched
  // and switched back.
  const FeatureRecord& in = rows[ModuleFeatureRowNumbers().nPaperSize];
  const FeatureRecord& out = rows[ModuleFeatureRowNumbers().nOutPaperSize];
  const void* model_in = ModuleDeviceModel()->pPaperSize;  // packed: read by value
  const void* model_out = ModuleDeviceModel()->pOutPaperSize;
  EXPECT_EQ(in.pChoices, model_in);
  HWND dialog = sheet.OpenPage(templates_, 100);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(InitPagePaperLists(GetPageContext(dialog)));
  const PageWork& work = sheet.state()->Work;
  EXPECT_EQ(in.pChoices, LPVOID{work.pInPaperList});
  EXPECT_EQ(out.pChoices, LPVOID{work.pOutPaperList});
  FreePagePaperLists(dialog);
  EXPECT_EQ(in.pChoices, model_in);
  EXPECT_EQ(out.pChoices, model_out);
  // The records point at the model's lists, so they go before TearDown frees the model; in and out
  // must not be read after this.
  FreeFeatureRecords();
  ResetFeatureRowNumbers();
}

TEST_F(PaperListsTest, AnotherHostOptionOffersNoFormsAndAPageWithoutWorkAreaBuildsNothing) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  AddForm(sheet.printer(), u"Within Limits", 200000, 300000);
  sheet.working()->DevDMode.DevOption.UseServerForm = 1;
  // UseServerForm is on and a form exists, so it is this option that keeps the forms off the list.
  sheet.state()->nHostOption = 1;
  HWND dialog = sheet.OpenPage(templates_, 100);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(InitPagePaperLists(GetPageContext(dialog)));
  EXPECT_EQ(LONG{sheet.state()->Work.nInPaperCount}, LONG(kModelPapers.size()));
  FreePagePaperLists(dialog);

  // A zeroed page structure leads to no work area, so the call returns FALSE just as it does for
  // null.
  PROPSHEETPAGEW no_host{};
  EXPECT_FALSE(InitPagePaperLists(&no_host));
  EXPECT_FALSE(InitPagePaperLists(nullptr));
}

}  // namespace
