// The Basic page on the document page frame: its description (page 100,
// the common steps before the paper lists, logo kind 1, help context 1000)
// and its procedure.
#include <dproc/basic_page.h>
#include <dproc/doc_page.h>
#include <dproc/text_targets.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

// Connects the Basic page to the common document page procedure. BasicPageProc passes each
// message, together with one constant description, to RunDocPage, which reaches the page's set-up,
// refill, validation, apply, command and drawing functions through that description. The tooltip
// handle is a single static shared by all users of BasicTooltip, so it belongs to the page kind
// and not to one page window.
constexpr LONG kNoHelp = -1;

// Control to help context; context -1 is no help.
const PageHelpEntry kBasicHelp[] = {
    {1199, kNoHelp}, {1235, kNoHelp}, {1123, kNoHelp}, {1069, kNoHelp}, {1135, kNoHelp}, {1074, kNoHelp},
    {1015, kNoHelp}, {1016, kNoHelp}, {1131, 9570},    {1132, 9570},    {1133, 9580},    {1134, 9590},
    {1140, 1110},    {1136, 1110},    {1138, 1110},    {1285, 1130},    {2170, 1132},    {2504, 1132},
    {1063, 1010},    {1211, 1010},    {1020, 1020},    {1023, 1030},    {1001, 1040},    {1000, 1040},
    {1141, 1050},    {1036, 1050},    {1040, 1050},    {1178, 1060},    {1115, 1060},    {1227, 1060},
    {1228, 1060},    {1033, 1060},    {1206, 1060},    {1067, 1060},    {1064, 1090},    {1011, 1090},
    {1012, 1090},    {1126, 1090},    {1111, 1100},    {1203, 1100},    {1014, 1100},    {1145, 1140},
    {1018, 1140},    {2242, 1140},    {1005, 1080},    {1003, 1080},    {1108, 1080},    {1110, 1070},
    {1008, 1070},    {1006, 1070},    {1898, 1160},    {1287, 1150},    {1195, 1135},    {1193, 1135},
    {1196, 1136},    {1194, 1136},    {1201, 9520},    {1032, 9510},    {1130, 11000},   {0, 0},
};

// Gives BasicPage_OnCommand the signature the description expects and reduces its result to zero
// or one.
BOOL Command(HWND page, WPARAM wparam, LPARAM lparam) { return BasicPage_OnCommand(page, wparam, lparam) != 0; }

const DocPageDescription& Description() {
  // Built at the first message and kept for the life of the module, so the pointers in it stay
  // valid. The initializers must follow the order in which the structure declares its members.
  // pTooltip holds the address of the handle, not its value, so a window created later is seen
  // through it.
  static const DocPageDescription page{.wPageId = kBasicPageId,
                                       .bCommonBeforeLists = TRUE,
                                       .pStrings = BasicPageStrings(),
                                       .nLogoKind = 1,
                                       .pHelp = kBasicHelp,
                                       .dwHelpContext = 1000,
                                       .pTooltip = &BasicTooltip(),
                                       .pfnInit = BasicPage_Init,
                                       .pfnRefresh = BasicPage_Refill,
                                       .pfnKillActive = BasicPage_KillActive,
                                       .pfnApply = BasicPage_Apply,
                                       .pfnCommand = Command,
                                       .pfnDrawItem = BasicPage_DrawItem,
                                       .pfnMeasureItem = BasicPage_MeasureItem};
  return page;
}

}  // namespace

HWND& BasicTooltip() {
  // Null until a caller assigns a window through the returned reference.
  static HWND tooltip = nullptr;
  return tooltip;
}

INT_PTR BasicPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(Description(), page, message, wparam, lparam);
}

}  // namespace vx::dproc
