// The Layout page (template 101) on the document page frame: its description
// (help table, logo kind 2, help context 2000, the text-fit check), the
// hiding by model and host at set-up, the lists and values at activation,
// and its procedure; see dproc/layout_page.h.
#include <plat/prsht.h>
#include <vx/page_services.h>

#include <dproc/choice_offers.h>
#include <dproc/clip_test.h>
#include <dproc/doc_page.h>
#include <dproc/layout_page.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>

#include <dproc/layout_parts.h>

namespace vx::dproc {
namespace {

constexpr LONG kNoHelp = -1;

// The stop icon beside the binding-edge combo is 2224, the one beside Margin
// Setting 2223; each takes the help of its neighbour.
const PageHelpEntry kHelp[] = {
    {1199, kNoHelp}, {1235, kNoHelp}, {1123, kNoHelp}, {1131, 9570},    {1132, 9570}, {1133, 9580}, {1134, 9590},
    {1069, kNoHelp}, {1112, 2010},    {1779, 2025},    {1025, 2020},    {1296, 2010}, {1031, 2010}, {1124, 2030},
    {1125, 2030},    {1289, 2040},    {1290, 2050},    {2279, 2050},    {2211, 2500}, {1294, 2500}, {1147, 2500},
    {1035, 2500},    {1135, kNoHelp}, {1065, 2060},    {1113, 2060},    {1286, 2060}, {1230, 2555}, {1074, kNoHelp},
    {1128, 2510},    {1049, 2520},    {1046, 2520},    {2224, 2520},    {1288, 2530}, {1052, 2532}, {2223, 2530},
    {2212, 2540},    {1291, 2540},    {1212, 2542},    {1204, 2550},    {1015, kNoHelp}, {1016, kNoHelp},
    {1201, 9520},    {1130, 11000},   {1032, 9510},    {0, 0},
};

// A hidden control that is still enabled can answer its access key, so the controls are disabled
// as well as hidden.
void Hide(HWND page, std::initializer_list<int> controls) {
  for (int control : controls) {
    ShowDlgItem(page, control, FALSE);
    if (HWND item = GetDlgItem(page, control)) EnableWindow(item, FALSE);
  }
}

// The choice table's switch of the field ("Engine2in1" for the combination).
bool Offered(LPCSTR key) {
  // With no device model loaded the field counts as not offered, so OnInit hides its controls.
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && ChoiceFieldOffered(*model, key);
}

// Hides the groups that the model or the host does not support. Nothing here shows a control
// again, so the choice holds for the life of the page. A feature's controls go together, including
// its companion edit, button or icon.
void OnInit(HWND page, const PageContext* context) {
  const LayoutSwitches on = LayoutModelSwitches();
  if (!IsSheetStateHost(context)) Hide(page, {kBlankPaperCheck, 2279});
  if (!Offered("bLayout")) Hide(page, {2210, kCombinationCheck, kLayoutModeCombo});
  if (!on.chapter) Hide(page, {kChapterCheck, kChapterEdit, kChapterLabel, 2211});
  if (!on.adhesive) Hide(page, {kAdhesiveCheck, 2209});
  // The booklet button needs both the model's switch and a host that is not the NT4 kind, the same
  // host test that drops the booklet row in Layout_FillDoubleSides.
  if (!on.driver_booklet || IsNt4OptionHost(context)) Hide(page, {kBookletButton});
  if (!on.binding_shift) Hide(page, {kBindingShiftCheck, kMarginButton, 2223});
  if (!on.image_shift) Hide(page, {kImageShiftCheck, kShiftButton, 2212});
  if (!on.print_position) Hide(page, {kPrintPositionButton});
  Layout_DisableLocked(page, context);
}

// PSN_SETACTIVE after the frame's constraint pass and normalisers.
void OnRefresh(HWND page, const PageContext* context) {
  // Without settings the page is left as it stands, with neither lists nor values touched.
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  // The lists are rebuilt before the values are shown, because resetting a combo drops its
  // selection and a row can be selected only once it has been added. The layout modes and binding
  // edges depend on the sheet, so they are refilled from the current settings.
  Layout_FillNup(page, context);
  Layout_FillLayoutModes(page, *settings);
  Layout_FillDoubleSides(page, context);
  Layout_FillBindingEdges(page, *settings);
  SendDlgItemMessageW(page, kChapterEdit, EM_LIMITTEXT, kChapterBytes, 0);
  Layout_ShowSettings(page, context);
  UpdateLayoutControls(page, context);
}

// Any notification besides the page's own keeps the locked controls locked.
INT_PTR OnOther(HWND page, UINT message, WPARAM, LPARAM) {
  // Returning FALSE afterwards leaves the notification unhandled; the locking is a side effect and
  // does not consume the message.
  if (message == WM_NOTIFY) Layout_DisableLocked(page, GetPageContext(page));
  return FALSE;
}

// Built once, on the first call, and then shared by later messages. It holds the address of the
// tooltip handle rather than its value, so a handle set afterwards is seen through the same
// description.
const DocPageDescription& Description() {
  static const DocPageDescription page{.wPageId = kLayoutPageId,
                                       .bCommonBeforeLists = FALSE,
                                       .pStrings = LayoutPageStrings(),
                                       .nLogoKind = 2,
                                       .pHelp = kHelp,
                                       .dwHelpContext = 2000,
                                       .pTooltip = &LayoutTooltip(),
                                       .pfnInit = OnInit,
                                       .pfnRefresh = OnRefresh,
                                       .pfnKillActive = LayoutPage_OnKillActive,
                                       .pfnClipTest = LayoutPage_ClipTest,
                                       .pfnCommand = LayoutPage_OnCommand,
                                       .pfnDrawItem = LayoutPage_DrawItem,
                                       .pfnMeasureItem = LayoutPage_MeasureItem,
                                       .pfnOther = OnOther};
  return page;
}

// Reads one numeric switch of the model through a member pointer. Without a model the result is
// false, so LayoutModelSwitches then reports every feature as off.
bool On(LONG DeviceModel::*field) {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->*field != 0;
}

}  // namespace

// Hands out a reference to a single handle kept for the whole module, so a caller can both read
// and replace it. It is null until something sets it.
HWND& LayoutTooltip() {
  static HWND tooltip = nullptr;
  return tooltip;
}

// The values are given by position, so their order must follow the members of LayoutSwitches;
// inserting a member there without changing this list would shift the switches after it. The last
// one is on only if the model has both the front and the back cover switch.
LayoutSwitches LayoutModelSwitches() {
  return {On(&DeviceModel::nPoster),        On(&DeviceModel::nEngine2in1),    On(&DeviceModel::nChapter),
          On(&DeviceModel::nBookletByDriver), On(&DeviceModel::nBindingEdge4), On(&DeviceModel::nBindingShift),
          On(&DeviceModel::nImageShift),    On(&DeviceModel::nAdhesiveBind),  On(&DeviceModel::nPrintPosition),
          On(&DeviceModel::nFCoverByDriver) && On(&DeviceModel::nBCoverByDriver)};
}

// True when the host does not support sheet state and the system's version class is 0; both
// conditions are needed.
bool IsNt4OptionHost(const PageContext* context) {
  return !IsSheetStateHost(context) && GetOsVersionClass() == 0;
}

// The shared page frame receives the messages and calls back through the description, so
// page-specific behaviour belongs in those callbacks and not here.
INT_PTR LayoutPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(Description(), page, message, wparam, lparam);
}

// Returns TRUE only when the printer has the clip test enabled and the test was run on this page;
// the mode found is passed on to it.
BOOL ClipTestLayoutTab(HWND page, HANDLE printer) {
  const DWORD mode = IsClipTestEnabled(nullptr, printer);
  if (mode == 0) return FALSE;
  LayoutPage_ClipTest(page, mode);
  return TRUE;
}

}  // namespace vx::dproc
