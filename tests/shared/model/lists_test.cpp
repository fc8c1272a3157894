// The choice lists: row kinds and sizes, the special readers and their end rows.
#include <cstring>

#include "model_fixture.h"

namespace modeltest {
namespace {

// Copies the text up to its ending zero, so that the checks compare characters and not pointers.
std::u16string Wide(const WCHAR* text) { return std::u16string(text); }

TEST_F(ModelTest, PaperListHasItsRowsAndAnEndRowOfItsSize) {
  // The three items differ on purpose: A3 has a full half-size link, A4 lacks the half length and
  // the block flags, and A5 sets the flags for its margins, pair and first block.
  Model model(Compile(
      "section \"PaperSize\" paper\n"
      "  item \"A3\" display=\"A3\" value=8 width=2970 length=4200 display2=\"A3 wide\" text=\"T\" numbers=5,6"
      " halfkey=\"A4\" halfnumber=1 halfwidth=2100 halflength=2970 halftext=\"A4\"\n"
      "  item \"A4\" value=9 margins=1,2,3,4 block2=7 block3=8 halfkey=\"A5\" halfnumber=1 halfwidth=1480"
      " halftext=\"A5\"\n"
      "  item \"A5\" value=11 marginflag=1 margins=5,6,7,8 pairflag=1 pair=3,4 block1flag=1 block1=9\n"));
  ASSERT_NE(+model->pPaperSize, nullptr);
  const PaperSizeEntry* rows = model->pPaperSize;
  EXPECT_EQ(Keywords(rows), (std::vector<std::string>{"A3", "A4", "A5"}));
  EXPECT_EQ(rows[3].head.szKeyword[0], 0);
  // The end row carries the same size as a real row, so its empty keyword marks the end, not its
  // size.
  EXPECT_EQ(rows[3].head.nSize, 1004);
  EXPECT_EQ(rows[0].head.nSize, 1004);
  EXPECT_EQ(rows[0].head.nValue, 8);
  EXPECT_EQ(rows[0].head.sIcon, kOptionDefaultIcon);
  EXPECT_EQ(Wide(rows[0].szDisplayCopy), u"A3");
  EXPECT_EQ(Wide(rows[0].szDisplay2Copy), u"A3 wide");
  EXPECT_EQ(rows[0].nWidth, 2970);
  EXPECT_EQ(rows[0].nNumbers[1], 6);
  EXPECT_EQ(rows[0].bHalfSizeLink, 1);
  EXPECT_STREQ(rows[0].szHalfKeyword, "A4");
  // A half-size page of length 0 is no link; blocks without their flag are not copied.
  EXPECT_EQ(rows[1].bHalfSizeLink, 0);
  // The item does give margins=1,2,3,4 and block3=8; without marginflag and block3flag the row
  // keeps zeros.
  EXPECT_EQ(rows[1].nMargin[0], 0);
  EXPECT_EQ(rows[1].block3[0], 0);
  // With marginflag=1 all four margins are copied, so index 3 holds the 8 of 5,6,7,8.
  EXPECT_EQ(rows[2].nMargin[3], 8);
  EXPECT_EQ(rows[2].nPair[1], 4);
  EXPECT_EQ(rows[2].block1[0], 9);
}

// The item's width and length become the lower limits and its widthmax and lengthmax the upper
// ones. The lower-case keyword is recognised too.
TEST_F(ModelTest, UserPaperItemSetsTheModelLimits) {
  Model model(Compile("section \"PaperSize\" paper\n"
                      "  item \"userpaper\" value=256 width=900 length=1480 widthmax=3048 lengthmax=4572"
                      " margins=42,43,44,45 block2=1,2 block3=7,8,9,10 marginflag=1 block3flag=1\n"));
  EXPECT_EQ(+model->nUserPaperWidthLow, 900);
  EXPECT_EQ(+model->nUserPaperWidthHigh, 3048);
  EXPECT_EQ(+model->nUserPaperLengthLow, 1480);
  EXPECT_EQ(+model->nUserPaperLengthHigh, 4572);
  // At takes a byte offset: 12 bytes in is the fourth 4-byte margin, the 45 of 42,43,44,45. In the
  // same way, 8 bytes into block 3 below is its third number, 9.
  EXPECT_EQ(model.At(offsetof(DeviceModel, nUserPaperMargin) + 12), 45);
  EXPECT_EQ(model.At(offsetof(DeviceModel, userPaperBlock)), 0);  // block 2 has no flag
  EXPECT_EQ(model.At(offsetof(DeviceModel, nUserPaperBlock3) + 8), 9);
}

TEST_F(ModelTest, OutPaperRowsCarryBothDisplayCopies) {
  Model model(Compile("section \"OutPaperSize\" outpaper\n"
                      "  item \"OutSame\" display=\"Same\" value=356 display2=\"Same size\" number1=1 number2=2\n"));
  const OutPaperSizeEntry* rows = model->pOutPaperSize;
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(Wide(rows[0].szDisplayCopy), u"Same");
  EXPECT_EQ(Wide(rows[0].szDisplay2), u"Same size");
  EXPECT_EQ(rows[0].nNumber2, 2);
  // One item makes two rows; the second is the end row, which has its size set as in the paper
  // list.
  EXPECT_EQ(rows[1].head.nSize, 440);
}

TEST_F(ModelTest, InTrayWithoutItsFlagEndsTheList) {
  Model model(Compile("section \"InTray\" intray\n"
                      "  item \"InTray1\" display=\"Tray 1\" value=257 flag=1 text=\"T1\"\n"
                      "  item \"InTray2\" display=\"Tray 2\" value=258 flag=0 text=\"T2\"\n"
                      "  item \"InTray3\" display=\"Tray 3\" value=259 flag=1\n"));
  const InTrayEntry* rows = model->pInTray;
  ASSERT_NE(rows, nullptr);
  // The walk ends at InTray2, whose flag is 0, so InTray3 is not counted although its own flag is
  // 1.
  EXPECT_EQ(OptionRowCount(rows), 1);
  EXPECT_STREQ(rows[1].szText, "T2");  // the text is kept in every case
  // All three items keep their places in the block, so the end row is at index 3 and not right
  // after the last counted row.
  EXPECT_EQ(rows[3].head.nSize, 256);
}

// The rows follow the trays of the InTray section, not the items of the media section. An item
// that names a tray replaces that row's keyword and display text; MediaTypeList_InTray9 matches no
// tray and adds no row.
TEST_F(ModelTest, MediaListPerTrayRenamesTheTraysItNames) {
  Model model(Compile("section \"InTray\" intray\n"
                      "  item \"InTray1\" display=\"Tray 1\" value=257 flag=1\n"
                      "  item \"InTray2\" display=\"Tray 2\" value=258 flag=1\n"
                      "section \"MediaTypeList_Tray\" strings\n"
                      "  item \"MediaTypeList_InTray1\" display=\"Tray 1 media\"\n"
                      "  item \"MediaTypeList_InTray9\" display=\"Nobody\"\n"));
  const TrayMediaRow* rows = model->pMediaTypeListTray;
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(Keywords(rows), (std::vector<std::string>{"MediaTypeList_InTray1", "InTray2"}));
  EXPECT_EQ(rows[0].head.nSize, 112);
  // The media item has no value of its own; 257 is the value of the tray it names.
  EXPECT_EQ(rows[0].head.nValue, 257);
  EXPECT_EQ(Wide(rows[0].szDisplay), u"Tray 1 media");
  // InTray2 has no media item, so it keeps its tray keyword and its display text is empty, not
  // "Tray 2".
  EXPECT_EQ(rows[1].szDisplay[0], 0);
}

// The build also writes to the shared InTrayTable(), so codes and texts from ALL_InTray outlast
// the list they came from. A test that depends on the table's starting contents has to begin with
// a reset one.
TEST_F(ModelTest, TrayChoiceListsTakeTheCodesOfTheTrayTable) {
  Model model(Compile("section \"ALL_InTray\" intray\n  item \"InTray1\" value=300 flag=1 text=\"Upper\"\n"
                      "section \"FCoverTray\" strings\n"
                      "  item \"FCover_Tray1\" display=\"Tray 1\"\n  item \"fcover_manual\"\n"
                      "  item \"FCover_Tray9\"\n"
                      "section \"PIBackCover\" strings\n  item \"PIBTray2\"\n"));
  const OptionEntry* rows = model->pFCoverTray;
  ASSERT_NE(rows, nullptr);
  // FCover_Tray1 takes the 300 that ALL_InTray gives InTray1. The manual tray is found in lower
  // case as well, and FCover_Tray9, which has no tray, gets 0.
  EXPECT_EQ(rows[0].head.nValue, 300);
  EXPECT_EQ(rows[1].head.nValue, 4);
  EXPECT_EQ(rows[2].head.nValue, 0);
  EXPECT_EQ(rows[0].head.nSize, 144);
  // ALL_InTray does not list tray 2, so this code does not come from the file.
  EXPECT_EQ(+model->pPIBackCover[0].head.nValue, 1002);
  EXPECT_STREQ(InTrayTable()[2].szDisplay, "Upper");
  LONG code = 0;
  // The lookup is given no model, yet it finds the 300 that the build stored for tray 1 under
  // another list's keyword.
  EXPECT_TRUE(LookUpTrayCode("PerPageListPaperSrc", "PPSTray1", &code));
  EXPECT_EQ(code, 300);
  // Keywords belong to their own list: FCover_Tray1 is one of FCoverTray and is not found under
  // OHPIntTray.
  EXPECT_FALSE(LookUpTrayCode("OHPIntTray", "FCover_Tray1", &code));
}

TEST_F(ModelTest, ValuesFromKeywords) {
  Model model(Compile("section \"Smoothing_op\" strings\n  item \"Smooth1\"\n  item \"Smooth10\"\n  item \"Smooth\"\n"
                      "section \"Thinning_op\" strings\n  item \"Mode12\"\n"
                      "section \"NME_Density\" strings\n  item \"NME_Density_Dark\"\n  item \"nme_density_light\"\n"
                      "  item \"NME_Density_Strong\"\n"
                      "section \"BindingEdge_MFP\" strings\n  item \"TopBinding\" display=\"Top\"\n"
                      "  item \"BottomBinding\"\n"
                      "section \"Resolution\" resolution\n"
                      "  item \"Reso_600\" display=\"600 dpi\" horizontal=600 vertical=600 third=1\n"
                      "  item \"Reso_1200x600\" horizontal=1200 vertical=600 third=0\n"));
  const OptionEntry* smoothing = model->pSmoothingOpList;
  // The last character of the keyword gives the value if it is a digit: Smooth1 gives 1, Smooth10
  // gives 0 and Mode12 below gives 2. Smooth has no digit and gives 0 as well.
  EXPECT_EQ(smoothing[0].head.nValue, 1);
  EXPECT_EQ(smoothing[1].head.nValue, 0);
  EXPECT_EQ(smoothing[2].head.nValue, 0);
  EXPECT_EQ(+model->pThinningOpList[0].head.nValue, 2);
  // The word at the end of the keyword decides, whatever its case: Dark is 3 and light is 1, while
  // Strong, which is neither, gets 2.
  EXPECT_EQ(+model->pNMEDensity[0].head.nValue, 3);
  EXPECT_EQ(+model->pNMEDensity[1].head.nValue, 1);
  EXPECT_EQ(+model->pNMEDensity[2].head.nValue, 2);
  EXPECT_EQ(+model->pBindingEdgeMFP[0].head.nValue, 17);
  EXPECT_EQ(Wide(model->pBindingEdgeMFP[0].szDisplay), u"Top");
  EXPECT_EQ(+model->pBindingEdgeMFP[1].head.nValue, 0);
  const ResolutionEntry* resolution = model->pResolution;
  // The values 0 and 1 are not copies of the items' third numbers, which are 1 and 0 for these two
  // rows.
  EXPECT_EQ(resolution[0].head.nValue, 0);
  EXPECT_EQ(resolution[0].sKeywordNumber, 600);
  EXPECT_EQ(resolution[1].head.nValue, 1);
  // Only the first number of the keyword is kept: reading 1200x600 stops at the x.
  EXPECT_EQ(resolution[1].sKeywordNumber, 1200);
  EXPECT_EQ(resolution[1].sHorizontal, 1200);
  EXPECT_EQ(resolution[1].sVertical, 600);
  EXPECT_EQ(resolution[2].head.nSize, 124);
}

// Row sizes differ from list to list, so a walk must step by each row's nSize and not by a fixed
// size.
TEST_F(ModelTest, OptionListsHaveTheirRowKinds) {
  Model model(Compile("section \"Staple\" options\n  item \"StapleOn\" display=\"On\" value=1 text=\"LEFT\"\n"
                      "section \"Combination\" options\n  item \"Combo\" value=2\n"
                      "section \"OutputMethod\" options\n"
                      "  item \"KeywordOfThirtyFiveCharactersLong__\" display=\"Ein sehr langer Name mit mehr als "
                      "achtundvierzig Zeichen darin\" value=3\n"
                      "section \"Collate\" collate\n  item \"CollateOn\" value=1 flag=1 text1=\"ON\" text2=\"C\"\n"
                      "section \"TabPaperPaperSize\" tabpaper\n  item \"TabA4\" value=9 number1=1 number2=2 number3=3\n"));
  const FinisherEntry* staple = model->pStaple;
  EXPECT_EQ(staple[0].head.nSize, 288);
  EXPECT_STREQ(staple[0].szText, "LEFT");
  EXPECT_EQ(staple[0].head.sIcon, kOptionDefaultIcon);
  EXPECT_EQ(staple[1].head.nSize, 0);  // the end row of a generic list stays zero
  EXPECT_EQ(+model->pCombination[0].head.nSize, 240);
  // This row kind gets no default icon, unlike the staple rows above.
  EXPECT_EQ(+model->pCombination[0].head.sIcon, 0);
  const OptionWideTextEntry* method = model->pOutputMethod;
  // The keyword has 35 characters; 31 are kept, which with the ending zero makes 32. The display
  // text is cut in the same way to 47 characters and its zero.
  EXPECT_EQ(std::strlen(method[0].head.szKeyword), 31u);  // cut to fit
  EXPECT_EQ(std::char_traits<char16_t>::length(method[0].szDisplay), 47u);
  EXPECT_EQ(+model->pCollate[0].nFlag, 1);
  EXPECT_STREQ(model->pCollate[0].szText2, "C");
  // Collate and tab paper lists have a size in their end rows, unlike the generic staple list, so
  // code that looks for the end must cope with both.
  EXPECT_EQ(+model->pCollate[1].head.nSize, 180);
  EXPECT_EQ(+model->pTabPaperPaperSize[0].nNumber[2], 3);
  EXPECT_EQ(+model->pTabPaperPaperSize[1].head.nSize, 156);
}

TEST(OptionRows, ARowWithADamagedSizeEndsTheWalk) {
  OptionEntry rows[3] = {};
  // Every row gets a keyword, so no empty keyword can end the walk and just the zero size is left
  // to stop it.
  for (OptionEntry& row : rows) std::strcpy(row.head.szKeyword, "Row");
  rows[0].head.nSize = sizeof(OptionEntry);
  rows[1].head.nSize = 0;  // would make a walk stand still
  // Row 0 is stepped over by its size. Row 1 ends the walk and is not counted, although it has a
  // keyword.
  EXPECT_EQ(OptionRowCount(rows), 1);
  // A search for a missing keyword has to pass every row, so it too must stop at the damaged one.
  EXPECT_EQ(OptionFindKeyword(rows, "Missing"), nullptr);
  EXPECT_EQ(OptionRowCount(nullptr), 0);
}

}  // namespace
}  // namespace modeltest
