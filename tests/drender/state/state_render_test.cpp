// A page drawn with the state and text operators, read by the independent
// interpreter beside the project: colours, a grey level, pens with the
// pen-style dashes, both kinds of raster pattern brush, the cursor beyond
// the 16-bit range and text in a resident font with its attributes.
#include <vx/pclxl_vocabulary.h>

#include "clip/page_clip.h"
#include "entry/pdev_state.h"
#include "output/xl_sink.h"
#include "page/page_fixture.h"
#include "memory_job.h"
#include "page/page_operators.h"
#include "pjl_header/pjl_job_header.h"
#include "pxl_render.h"
#include "state/color_source.h"
#include "state/raster_pattern.h"
#include "state/state_operators.h"
#include "textops/text_operators.h"
#include "xl/xl_encoder.h"

namespace {

class StateRenderTest : public PageFixture {
 protected:
  void TearDown() override {
    FreeXLStateCopies(pdev_.get());
    PageFixture::TearDown();
  }
  void UByte(BYTE value, BYTE attribute) {
    const BYTE bytes[] = {xltag::UByte, value};
    WriteXLBytes(pdev_.get(), bytes, sizeof bytes);
    WriteXLAttrId(pdev_.get(), attribute);
  }
  void Box(WORD left, WORD top, WORD right, WORD bottom) {
    WriteXLOperator(pdev_.get(), xlop::NewPath);  // painting keeps the path: start a new one
    WriteXLRectanglePathBox(pdev_.get(), left, top, right, bottom);
    WriteXLOperator(pdev_.get(), xlop::PaintPath);
  }
};

TEST_F(StateRenderTest, APageOfStateAndTextOperatorsRendersInAnIndependentInterpreter) {
  LoadSampleTables();
  PDEV* p = pdev_.get();
  PrepareXLState(p);
  StartMemoryJob(p);
  BeginPageFromSettings(p);

  WriteXLSetColorSpace(p, xlenum::eRGB, nullptr, 0);
  const BYTE red[3] = {220, 0, 0};
  const BYTE blue[3] = {0, 0, 200};
  WriteXLSetBrushSource(p, red, 0, 0, 0, 0, FALSE);
  WriteXLSetPenSource(p, blue, FALSE);
  WriteXLSetPenWidth(p, 12);
  UpdateXLRop(p, 0xF0);
  Box(300, 300, 1500, 900);
  for (LONG style = 1; style <= 4; ++style) {
    WriteXLDashStyle(p, style, nullptr, 0);
    WriteXLSetBrushSource(p, nullptr, 0, 0, 0, 0, TRUE);
    Box(WORD(300 + 300 * style), 1000, WORD(500 + 300 * style), 1600);
  }
  WriteXLDashStyle(p, 0, nullptr, 0);

  // A one-bit pattern defined whole, then an 8-bit one in blocks.
  const BYTE palette[6] = {255, 255, 255, 0, 120, 0};
  WriteXLSetColorSpace(p, xlenum::eRGB, palette, 6);
  const BYTE checker[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
  WriteXLSetBrushSource(p, checker, 8, 8, 8, 5, FALSE);
  Box(300, 1800, 1500, 2400);
  std::vector<BYTE> ramp(768);  // an 8-bit pattern takes a palette of 256 entries
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = BYTE(i % 3 == 2 ? 255 - i / 3 : i / 3);
  WriteXLSetColorSpace(p, xlenum::eRGB, ramp.data(), WORD(ramp.size()));
  pdev_->XLState.nPatternId = 6;
  BeginBrushPattern(p, 4, 2, XL_IMAGE_8BPP, xlenum::eIndexedPixel);
  const BYTE rows[8] = {0, 255, 0, 255, 255, 0, 255, 0};
  WriteXLReadRastPattern(p, rows, 0, 2, 8, xlenum::eNoCompression);
  WriteXLEndRastPattern(p);
  Box(1600, 1800, 2800, 2400);

  WriteXLSetColorSpace(p, xlenum::eRGB, nullptr, 0);
  WriteXLSetBrushSource(p, blue, 0, 0, 0, 0, FALSE);
  WriteXLSetPenSource(p, nullptr, TRUE);
  XLFontSelection font{};
  std::strcpy(font.szName, "Courier         ");
  font.wCharSize = 120;
  font.wSymbolSet = 629;
  WriteXLSetFont(p, &font);
  WriteXLSetCharScale(p, 1.5f, 1.0f);
  WriteXLSetCharShear(p, 0.25f, 0.0f);
  WriteXLSetCharBoldValue(p, 0.05f);
  WriteXLSetCharAngle(p, 0);
  WriteXLSetCursor(p, 300, 3000);
  const SHORT advance[5] = {90, 90, 90, 90, 0};
  WriteXLText(p, FALSE, FALSE, FALSE, "State", advance, nullptr, 5);
  WriteXLSetCursor(p, -40000, 3300);  // far off the page, then back with SetCursorRel
  const WORD wide[3] = {'X', 'L', '!'};
  WriteXLText(p, TRUE, FALSE, FALSE, wide, nullptr, nullptr, 3);

  WriteXLEndPage(p, 1);
  vx_test::ExpectRendersPages(EndMemoryJob(pdev_), 1, "a page of state and text operators");
}

}  // namespace
