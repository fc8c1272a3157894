// The Other page on the document page frame: its description (page 187, the
// common steps before the paper lists, logo kind 1, help context 9200, no
// model normalisers) and its procedure.
#include <dproc/doc_page.h>
#include <dproc/other_page.h>
#include <dproc/text_targets.h>

#include "other_parts.h"

namespace vx::dproc {
namespace {

constexpr LONG kNoHelp = -1;

const PageHelpEntry kOtherHelp[] = {
    {1199, kNoHelp}, {1235, kNoHelp}, {1123, kNoHelp}, {1131, 9570},    {1132, 9570},    {1133, 9580},
    {1134, 9590},    {1069, kNoHelp}, {1135, kNoHelp}, {1865, 9230},    {2263, 9210},    {2261, 9220},
    {2264, 9210},    {2262, 9220},    {2501, 13060},   {1218, 13060},   {1880, 1330},    {2527, 9240},
    {2528, 9240},    {1074, kNoHelp}, {1015, kNoHelp}, {1016, kNoHelp}, {1201, 9520},    {1032, 9510},
    {1130, 11000},   {0, 0},
};

const DocPageDescription& Description() {
  static const DocPageDescription page{.wPageId = kOtherPageId,
                                       .bCommonBeforeLists = TRUE,
                                       .pStrings = OtherPageStrings(),
                                       .nLogoKind = 1,
                                       .pHelp = kOtherHelp,
                                       .dwHelpContext = 9200,
                                       .pTooltip = &OtherTooltip(),
                                       .pfnInit = OtherPage_OnInitDialog,
                                       .pfnRefresh = OtherPage_OnSetActive,
                                       .pfnKillActive = OtherPage_OnKillActive,
                                       .pfnApply = OtherPage_OnApply,
                                       .pfnCommand = OtherPage_OnCommand,
                                       .pfnDrawItem = OtherPage_OnDrawItem,
                                       .bNoNormalisers = TRUE};
  return page;
}

}  // namespace

HWND& OtherTooltip() {
  static HWND tooltip = nullptr;
  return tooltip;
}

INT_PTR OtherPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(Description(), page, message, wparam, lparam);
}

// 2501 only lends its place to the rect-out row: it is never painted.
void OtherPage_OnDrawItem(HWND, const DRAWITEMSTRUCT*) {}

}  // namespace vx::dproc
