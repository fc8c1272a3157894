// Sheet orientation, binding edges and tray media over the sample model (it
// makes booklets itself and has detailed media types) and its variant
// without four binding edges, which must answer alike.
#include <vx/model_lists.h>
#include <vx/sheet_geometry.h>

#include "sample_model.h"

namespace {

class SheetGeometryTest : public SampleModel, public ::testing::WithParamInterface<bool> {
 protected:
  // The base SetUp runs before model() is used. Resetting the tray table gives TrayMedia the
  // built-in automatic tray code it asserts.
  void SetUp() override {
    SampleModel::SetUp();
    ResetInTrayTable();
    if (GetParam()) model()->nBindingEdge4 = 0;
  }
  // Sets the first number of each entry with this code, up to the entry with an empty keyword. A
  // code the list lacks changes nothing.
  void FeedFlag(LONG paper) {
    for (PaperSizeEntry* e = model()->pPaperSize; e->head.szKeyword[0]; ++e)
      if (e->head.nValue == paper) e->nNumbers[0] = 1;
  }
};

TEST_P(SheetGeometryTest, Orientation) {
  struct Row {
    const char* name;
    BYTE duplex, nup_on, nup, layout, layout_mode, orientation;
    LONG booklet_by_driver;
    BYTE sheet;
    int landscape;
    BOOL portrait, portrait_ignoring_layout;
  };
  // The four answers can disagree, so each has its own column. Orientation 1 with nNup 1 expects
  // sheet 2, landscape 1 and not portrait; adding bLayout brings the sheet back to 1 while
  // landscape stays 1, and only the call that ignores the layout says portrait. With bNup on, nNup
  // 6 and 10 expect -1 for landscape; with bNup off, 6 has no effect and orientation 2 gives 1.
  const Row rows[] = {
      {"portrait", 1, 0, 0, 0, 0, 1, 1, 1, 0, TRUE, TRUE},
      {"landscape", 1, 0, 0, 0, 0, 2, 1, 2, 1, FALSE, FALSE},
      {"2up turns", 1, 1, 1, 0, 0, 1, 1, 2, 1, FALSE, FALSE},
      {"6up turns landscape", 1, 1, 3, 0, 0, 2, 1, 1, 0, TRUE, TRUE},
      {"4up keeps", 1, 1, 2, 0, 0, 2, 1, 2, 1, FALSE, FALSE},
      {"2up and combination", 1, 1, 1, 1, 0, 1, 1, 1, 1, FALSE, TRUE},
      {"combination mode 6 stays swapped", 1, 1, 1, 1, 6, 1, 1, 1, 1, TRUE, TRUE},
      {"driver booklet over 2up and combination", 3, 1, 1, 1, 0, 1, 1, 2, 1, TRUE, FALSE},
      {"driver booklet of orientation 0", 3, 0, 0, 0, 0, 0, 1, 1, 1, TRUE, TRUE},
      {"printer booklet", 3, 0, 0, 0, 0, 1, 0, 1, 0, TRUE, TRUE},
      {"poster counts as no N-up", 1, 1, 7, 0, 0, 1, 1, 1, 0, TRUE, TRUE},
      {"poster 4x4", 1, 1, 9, 0, 0, 2, 1, 2, 1, FALSE, FALSE},
      {"N-up 6 keeps the argument", 1, 1, 6, 1, 0, 2, 1, 2, -1, TRUE, FALSE},
      {"N-up 6 switched off", 1, 0, 6, 0, 0, 2, 1, 2, 1, FALSE, FALSE},
      {"N-up 10", 1, 1, 10, 0, 0, 1, 1, 1, -1, TRUE, TRUE},
  };
  // Each row writes all seven fields it varies, the model's booklet flag included, so no row
  // depends on the one before it.
  for (const Row& row : rows) {
    OEMDEV& s = settings();
    s.nDuplex = row.duplex, s.bNup = row.nup_on, s.nNup = row.nup;
    s.bLayout = row.layout, s.nLayoutMode = row.layout_mode, s.nOrientation = row.orientation;
    model()->nBookletByDriver = row.booklet_by_driver;
    EXPECT_EQ(GetSheetOrientation(model(), row.orientation, &s), row.sheet) << row.name;
    EXPECT_EQ(IsSheetLandscape(&s), row.landscape) << row.name;
    EXPECT_EQ(IsSheetPortrait(&s, FALSE), row.portrait) << row.name;
    EXPECT_EQ(IsSheetPortrait(&s, TRUE), row.portrait_ignoring_layout) << row.name;
  }
}

TEST_P(SheetGeometryTest, BindingEdges) {
  FeedFlag(9);  // A4 is fed by its long edge; A3 (its double) is not
  struct Row {
    const char* name;
    BYTE binding;
    SHORT paper, output;
    BYTE orientation, duplex, nup_on, nup;
    LONG booklet_by_driver;
    BYTE edge;
    BOOL vertical;
  };
  // Binding 14 is resolved to 15 or 17; the other values come back unchanged. Flagged A4 gives 17
  // in portrait and 15 in landscape, an unflagged listed paper the reverse. Output 358 moves A4 to
  // unflagged A3, hence 15. With nDuplex 3 and the booklet flag 0, A4's feed flag does not count:
  // portrait gives 15, landscape 17. Whether an edge is vertical depends on the sheet too: edge 16
  // is vertical in portrait and not in landscape.
  const Row rows[] = {
      {"automatic, fed paper, portrait", 14, 9, 356, 1, 1, 0, 0, 1, 17, FALSE},
      {"automatic, fed paper, landscape", 14, 9, 356, 2, 1, 0, 0, 1, 15, FALSE},
      {"automatic, unlisted paper", 14, 77, 356, 1, 1, 0, 0, 1, 15, TRUE},
      {"automatic, plain paper, landscape", 14, 11, 356, 2, 1, 0, 0, 1, 17, TRUE},
      {"automatic, output on the double paper", 14, 9, 358, 1, 1, 0, 0, 1, 15, TRUE},
      {"automatic, 2up turns the sheet", 14, 9, 356, 1, 1, 1, 1, 1, 15, FALSE},
      {"automatic, printer booklet portrait", 14, 9, 356, 1, 3, 0, 0, 0, 15, TRUE},
      {"automatic, printer booklet landscape", 14, 9, 356, 2, 3, 0, 0, 0, 17, TRUE},
      {"automatic, driver booklet reads the list", 14, 9, 356, 2, 3, 0, 0, 1, 17, FALSE},
      {"right edge, portrait", 16, 9, 356, 1, 1, 0, 0, 1, 16, TRUE},
      {"right edge, landscape", 16, 9, 356, 2, 1, 0, 0, 1, 16, FALSE},
      {"top edge, landscape", 17, 9, 356, 2, 1, 0, 0, 1, 17, TRUE},
      {"edge 3", 3, 9, 356, 2, 1, 0, 0, 1, 3, TRUE},
      {"edge 10", 10, 9, 356, 2, 1, 0, 0, 1, 10, TRUE},
      {"edge 12", 12, 9, 356, 1, 1, 0, 0, 1, 12, TRUE},
      {"edge 4", 4, 9, 356, 1, 1, 0, 0, 1, 4, FALSE},
      {"edge 11", 11, 9, 356, 1, 1, 0, 0, 1, 11, FALSE},
      {"edge 18", 18, 9, 356, 1, 1, 0, 0, 1, 18, FALSE},
  };
  for (const Row& row : rows) {
    OEMDEV& s = settings();
    s.nBinding = row.binding, s.nPaperSize = row.paper, s.nOutPaperSize = row.output;
    s.nDuplex = row.duplex, s.bNup = row.nup_on, s.nNup = row.nup, s.nOrientation = row.orientation;
    model()->nBookletByDriver = row.booklet_by_driver;
    EXPECT_EQ(GetEffectiveBindingEdge(model(), row.orientation, &s), row.edge) << row.name;
    EXPECT_EQ(IsVerticalEdgeBinding(model(), row.orientation, &s), row.vertical) << row.name;
  }
  // Clears what the last row left, so the three calls see only their own arguments and the feed
  // flag. Paper 77 is not listed and expects 15 even for orientation 2.
  settings() = OEMDEV{};
  EXPECT_EQ(GetPaperFeedEdgeCode(model(), 9, 1, &settings()), 17);
  EXPECT_EQ(GetPaperFeedEdgeCode(model(), 11, 1, &settings()), 15);
  EXPECT_EQ(GetPaperFeedEdgeCode(model(), 77, 2, &settings()), 15);
}

TEST_P(SheetGeometryTest, TrayMedia) {
  OEMDEV& s = settings();
  const SHORT automatic = InTrayTable()[0].sCode;
  // The rows below write the automatic tray as a plain 7, so a different table must stop the test
  // here.
  ASSERT_EQ(automatic, 7);
  s.PTInfoEach[0].nValue = 1, s.PTInfoEach[0].nPaperType2 = 100;
  s.PTInfoEach[1].nValue = 2, s.PTInfoEach[1].nPaperType2 = 200;
  s.PTInfoEach[2].nValue = 2, s.PTInfoEach[2].nPaperType2 = 999;  // the first slot of a tray counts
  s.PTInfoEach[3].nValue = -2, s.PTInfoEach[3].nPaperType2 = 250;
  s.PTInfoAuto.nPaperType2 = 300;
  s.nMediaType = 400;
  struct Row {
    const char* name;
    SHORT tray, document_tray;
    LONG detail;
    WORD media;
    int slot;
  };
  // Slot 10 means that no slot names the tray. Tray 0x7FFF takes its media from the document's
  // tray, so with document tray 2 it gives 200, yet the slot search does not follow it and still
  // answers 10. The automatic tray gives 300 from PTInfoAuto when the model has media detail, and
  // nMediaType's 400 when it has none.
  const Row rows[] = {
      {"tray 1", 1, 0, 1, 100, 0},
      {"tray 2", 2, 0, 1, 200, 1},
      {"negative tray", -2, 0, 1, 250, 3},
      {"unnamed tray", 5, 0, 1, 0, 10},
      {"automatic with detail", 7, 0, 1, 300, 10},
      {"automatic without detail", 7, 0, 0, 400, 10},
      {"document tray automatic", 0x7FFF, 7, 1, 300, 10},
      {"document tray 2", 0x7FFF, 2, 1, 200, 10},
  };
  for (const Row& row : rows) {
    s.nDefaultSource = row.document_tray;
    model()->nMediaTypeDetail = row.detail;
    EXPECT_EQ(GetTrayMediaType(model(), row.tray, &s), row.media) << row.name;
    EXPECT_EQ(FindTrayMediaSlot(nullptr, row.tray, &s), row.slot) << row.name;
  }
}

// Both models run through the same rows, so a row that needs a different answer for one of them
// breaks the rule that they answer alike.
INSTANTIATE_TEST_SUITE_P(Models, SheetGeometryTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Without4Bind" : "Sample"; });

}  // namespace
