// The Cover Page on the document page frame: its description (page 112, the
// common steps before the paper lists, logo kind 3, help context 3000, the
// text-fit check) and its procedure.
#include <dproc/cover_page.h>
#include <dproc/doc_page.h>
#include <dproc/text_targets.h>

#include "cover_parts.h"

namespace vx::dproc {
namespace {

// Binds the Cover Page's own steps to the shared document page runner. CoverPageProc hands each
// window message to RunDocPage with one constant description, whose function pointers lead back to
// the init, refresh, command and drawing steps declared in cover_parts.h. The tooltip handle is
// the state they share: the description holds its address, not a copy.
constexpr LONG kNoHelp = -1;

// Pairs of control id and help id, where related controls share a topic: kCoverBack (1150) and
// kCoverBackMode (1314) both give 3030. Keep the {0, 0} pair last when adding rows.
const PageHelpEntry kCoverHelp[] = {
    {1199, kNoHelp}, {1235, kNoHelp}, {1123, kNoHelp}, {1131, 9570}, {1132, 9570}, {1133, 9580}, {1134, 9590},
    {1069, kNoHelp}, {1148, 3010},    {1217, 3010},    {1305, 3010}, {1308, 3020}, {1151, 3020}, {1311, 3020},
    {1150, 3030},    {1152, 3030},    {1314, 3030},    {1315, 3040}, {1153, 3040}, {1316, 3040}, {1214, 3070},
    {1154, 3070},    {1320, 3070},    {1321, 3080},    {1155, 3080}, {1322, 3080}, {1135, kNoHelp}, {1149, 3050},
    {1158, 3050},    {1317, 3050},    {1156, 3060},    {1160, 3060}, {1327, 3060}, {1074, kNoHelp}, {1015, kNoHelp},
    {1016, kNoHelp}, {1201, 9520},    {1130, 11000},   {1032, 9510}, {0, 0},
};

const DocPageDescription& Description() {
  // Built once, on the first call, and kept for the module's lifetime. Designated initializers
  // must follow the member order of DocPageDescription.
  static const DocPageDescription page{.wPageId = kCoverPageId,
                                       .bCommonBeforeLists = TRUE,
                                       .pStrings = CoverPageStrings(),
                                       .nLogoKind = 3,
                                       .pHelp = kCoverHelp,
                                       .dwHelpContext = 3000,
                                       .pTooltip = &CoverTooltip(),
                                       .pfnInit = CoverPage_Init,
                                       .pfnRefresh = CoverPage_OnSetActive,
                                       .pfnClipTest = CoverPage_ClipTest,
                                       .pfnCommand = CoverPage_OnCommand,
                                       .pfnDrawItem = CoverPage_DrawItem,
                                       .pfnMeasureItem = CoverPage_MeasureItem};
  return page;
}

}  // namespace

// Returns a reference so that callers can store the handle; it is null until one does.
HWND& CoverTooltip() {
  static HWND tooltip = nullptr;
  return tooltip;
}

INT_PTR CoverPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(Description(), page, message, wparam, lparam);
}

}  // namespace vx::dproc
