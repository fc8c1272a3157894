// The colour dialog procedures of the sheet's templates (123, 125, 2506,
// 2508, 2529, 2530) as the hook names them, with the recording VORMEX_U:
// what Default copies (also in the profile-aware templates of the other
// hosts), the refusal of an edge box, and which templates refresh on
// activation.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>

#include <vx/page_services.h>

#include "colour_dialog_fixture.h"

namespace ddproctest {
namespace {

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

class ColourSheetTemplates : public ColourDialog {};

struct Bytes {
  size_t at;
  size_t size;
};
#define VX_FIELD(name) Bytes{offsetof(OEMDEV, name), sizeof(OEMDEV::name)}

// Every byte of the live record keeps its sentinel but the template's Default
// fields, which take the default record's bytes (object groups whole); the
// refresh that follows stores only where a control falls back.
TEST_F(ColourSheetTemplates, DefaultCopiesExactlyEachTemplatesFieldList) {
  Attach();
  const std::vector<Bytes> common_rgb = {VX_FIELD(nCommonRGBColor), VX_FIELD(ColorImage), VX_FIELD(ColorChar),
                                         VX_FIELD(nColorGraphics)};
  const std::vector<Bytes> halftones = {VX_FIELD(ColorImage), VX_FIELD(ColorChar), VX_FIELD(ColorGraphics)};
  const std::vector<Bytes> simulation = {VX_FIELD(nSimProfileMode), VX_FIELD(SimProfile), VX_FIELD(bMatchPaperColor),
                                         VX_FIELD(nSimCMYKGray)};
  const std::vector<Bytes> objects = {VX_FIELD(nImageRGBColor), VX_FIELD(ImageRGBSc), VX_FIELD(ColorImage),
                                      VX_FIELD(nCharRGBColor),  VX_FIELD(CharRGBSc),  VX_FIELD(ColorChar)};
  const std::vector<Bytes> destinations = {VX_FIELD(nImageDestColor), VX_FIELD(ImageDestSc),
                                           VX_FIELD(nCharDestColor),  VX_FIELD(CharDestSc),
                                           VX_FIELD(nGraphicsRGBColor), VX_FIELD(GraphRGBSc),
                                           VX_FIELD(ColorGraphics),   VX_FIELD(nGraphDestColor),
                                           VX_FIELD(GraphDestSc)};
  const auto join = [](std::initializer_list<std::vector<Bytes>> parts) {
    std::vector<Bytes> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const std::vector<Bytes> edges = {VX_FIELD(nImgEdge), VX_FIELD(nTextEdge), VX_FIELD(nGraphEdge)};
  const std::vector<Bytes> page_destination = {VX_FIELD(nDestProfileMode), VX_FIELD(DestProfile)};
  const std::vector<Bytes> graphics_follow = {VX_FIELD(nColorGraphics)};
  const struct {
    int id;
    std::vector<Bytes> fields;
    bool graphics_rgb_falls_back = false;
    bool host = false;  // the option-item host rather than the sheet
  } cases[] = {
      {123,
       {VX_FIELD(nImageRGBColor), VX_FIELD(ImageRGBSc), VX_FIELD(ColorImage), VX_FIELD(nCharRGBColor),
        VX_FIELD(CharRGBSc), VX_FIELD(ColorChar), VX_FIELD(nColorGraphics)}},
      {125, common_rgb},
      {2506,
       {VX_FIELD(nImageRGBColor), VX_FIELD(ImageRGBSc), VX_FIELD(ColorImage), VX_FIELD(nImgEdge),
        VX_FIELD(nCharRGBColor), VX_FIELD(CharRGBSc), VX_FIELD(ColorChar), VX_FIELD(nTextEdge),
        VX_FIELD(nGraphicsRGBColor), VX_FIELD(GraphRGBSc), VX_FIELD(ColorGraphics), VX_FIELD(nGraphEdge)},
       // The sample's graphics default (128) is not among the sheet's two
       // rows: the refresh selects row 0 and stores its value.
       true},
      {2508, common_rgb},
      {2529, halftones},
      {2530, halftones},
      // The profile-aware templates: 2507 (like 124) leaves the graphics RGB
      // source and group to the next same-as store.
      {122, join({objects, graphics_follow, simulation, page_destination}), false, true},
      {124, join({objects, graphics_follow, simulation}), false, true},
      {128, join({objects, destinations, simulation}), false, true},
      {2505, join({objects, destinations, edges, simulation}), false, true},
      {2507, join({objects, graphics_follow, simulation}), false, true},
  };
  constexpr BYTE kSentinel = 0xA5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.host) HostPage();
    else SheetPage();
    std::memset(Live(), kSentinel, sizeof(OEMDEV));
    RunHooked(c.id, {plat::ui::ClickStep(vx::IDC_DEFAULT_BUTTON),
                     [&](HWND) {
                       OEMDEV defaults = c.host ? host_->Default : sheet_->state()->DefaultOemDev;
                       if (c.graphics_rgb_falls_back) {
                         ASSERT_EQ(defaults.nGraphicsRGBColor, 128);
                         defaults.nGraphicsRGBColor = 0;
                       }
                       const auto* from = reinterpret_cast<const BYTE*>(&defaults);
                       const auto* live = reinterpret_cast<const BYTE*>(Live());
                       for (size_t i = 0; i < sizeof(OEMDEV); ++i) {
                         bool listed = false;
                         for (const Bytes& f : c.fields) listed = listed || (i >= f.at && i < f.at + f.size);
                         ASSERT_EQ(live[i], listed ? from[i] : kSentinel) << "byte " << i;
                       }
                     },
                     plat::ui::ClickStep(IDCANCEL)});
  }
}

TEST_F(ColourSheetTemplates, Template2506EdgeBoxRefusedIsUncheckedAndItsFieldKept) {
  Attach();
  SheetPage();
  const struct {
    LONG answer;
    bool kept;  // the box stays checked and the field 1
  } cases[] = {{199, true}, {0, true}, {100, false}, {101, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Live()->nImgEdge = 0;
    ui_state_->constraintsAnswer = c.answer;
    RunHooked(2506, {[&](HWND d) {
                       ui_state_->Clear();
                       ASSERT_TRUE(plat::ui::Click(Item(d, 2509)));
                       const UiCall* call = ui_state_->Last("DoConstraints");
                       ASSERT_NE(call, nullptr);
                       EXPECT_EQ(call->args[3], 2509);
                       EXPECT_EQ(plat::ui::IsChecked(Item(d, 2509)), c.kept);
                       EXPECT_EQ(Live()->nImgEdge, c.kept ? 1 : 0);
                       EXPECT_EQ(ui_state_->CountOf("DispHintControl"), 1);
                       EXPECT_EQ(ui_state_->Last("DispHintControl")->args[2], 123);  // 2506's hints: 123's
                     },
                     plat::ui::ClickStep(IDCANCEL)});
  }
}

// A field changed behind the dialog shows again on activation in 123, while
// 2506 leaves WM_ACTIVATE to the caller.
TEST_F(ColourSheetTemplates, OnlyTheTemplatesThatRefreshAnswerActivation) {
  Attach();
  SheetPage();
  const struct {
    int id;
    bool refreshes;
  } cases[] = {{123, true}, {2506, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Live()->ColorImage.nColorChg = 0;
    RunHooked(c.id, {[&](HWND d) {
                       ASSERT_EQ(plat::ui::Selection(Item(d, 1354)), 0);
                       Live()->ColorImage.nColorChg = 1;
                       ui_state_->Clear();
                       LONG handled = 0;
                       EXPECT_EQ(CurrentProc()(d, WM_ACTIVATE, WA_ACTIVE, 0, &handled), 0);
                       EXPECT_EQ(handled != 0, c.refreshes);
                       EXPECT_EQ(ui_state_->CountOf("DoConstraints"), c.refreshes ? 1 : 0);
                       EXPECT_EQ(plat::ui::Selection(Item(d, 1354)), c.refreshes ? 1 : 0);
                     },
                     plat::ui::ClickStep(IDCANCEL)});
  }
}

}  // namespace
}  // namespace ddproctest
