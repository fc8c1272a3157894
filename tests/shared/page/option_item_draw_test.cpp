// The owner-draw of a combo item whose data is a choice row: its text after
// the row's icon when the constraint engine marked the row, the focus
// rectangle alone for item -1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/win.h>

#include <vx/option_entry.h>
#include <vx/page_services.h>

namespace {

std::vector<std::string> Ops(HDC dc) {
  std::vector<std::string> ops;
  for (const plat::DrawRecord& r : plat::DrawingLog(dc)) ops.push_back(r.op);
  return ops;
}

TEST(OptionItemDraw, MarkedRowsShowTheirIconBeforeTheText) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 20);
  HGDIOBJ old = SelectObject(dc, bitmap);
  OptionEntry row{};
  row.head.nSize = sizeof(OptionEntry);
  row.head.szKeyword[0] = 'A';
  row.head.sIcon = kOptionDefaultIcon;
  const std::u16string name = u"Heavyweight";
  name.copy(row.szDisplay, name.size());
  DRAWITEMSTRUCT item{ODT_COMBOBOX, 1003, 0, ODA_DRAWENTIRE, 0, nullptr, dc, RECT{0, 0, 200, 16},
                      ULONG_PTR(&row)};
  for (LONG mark : {0, 1}) {
    SCOPED_TRACE(mark);
    row.head.nMark = mark;
    plat::ClearDrawingLog(dc);
    vx::Quality_DrawOptionItem(&item);
    std::vector<WORD> icons;
    std::u16string text;
    LONG text_x = -1;
    for (const plat::DrawRecord& r : plat::DrawingLog(dc)) {
      if (r.resourceId != 0) icons.push_back(r.resourceId);
      if (!r.text.empty()) {
        text = r.text;
        text_x = r.logical.empty() ? -1 : r.logical[0].x;
      }
    }
    EXPECT_EQ(icons, mark == 0 ? std::vector<WORD>{} : std::vector<WORD>{WORD(kOptionDefaultIcon)});
    EXPECT_EQ(text, name);
    EXPECT_EQ(text_x, 20);
  }
  // Item -1 and a focus change draw the focus rectangle only; no row, no text.
  const std::vector<std::string> focus_only = {"DrawFocusRect"};
  item.itemID = UINT(-1);
  plat::ClearDrawingLog(dc);
  vx::Quality_DrawOptionItem(&item);
  EXPECT_EQ(Ops(dc), focus_only);
  item.itemID = 0;
  item.itemAction = ODA_FOCUS;
  plat::ClearDrawingLog(dc);
  vx::Quality_DrawOptionItem(&item);
  EXPECT_EQ(Ops(dc), focus_only);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemData = 0;
  plat::ClearDrawingLog(dc);
  vx::Quality_DrawOptionItem(&item);
  for (const plat::DrawRecord& r : plat::DrawingLog(dc)) EXPECT_TRUE(r.text.empty()) << r.op;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
