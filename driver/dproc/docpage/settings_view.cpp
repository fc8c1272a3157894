// The preview dispatcher of the document pages, the printer picture's
// request and the frame around it; see dproc/settings_view.h.
#include <cstddef>
#include <cstring>

#include <plat/wingdi.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/view_sheet_record.h>

#include <dproc/device_procedures.h>
#include <dproc/page_step_trace.h>
#include <dproc/preview_overrides.h>
#include <dproc/setting_views.h>
#include <dproc/settings_view.h>

namespace vx::dproc {
namespace {

using DrawPrinterViewFn = int (*)(HDC, const RECT*, const PrinterViewRequest*);

// These two pages get the printer picture whatever the work area says, and without the current
// choices marked in it.
constexpr WORD kConfigurePage = 102, kSettingsPage = 107;
constexpr WORD kQualityPage = 105, kColourSettingPage = 196, kMonoQualityPage = 2531;
// The pen is centred on the rectangle's edge, so 2 of its 4 units fall inside; the picture is
// inset by those 2 to keep clear of the frame.
constexpr int kFrameWidth = 4, kPictureInset = 2;
constexpr BYTE kFoldingModeA = 3, kFoldingModeB = 5;

// nOutBin values in the order of the request's twelve flags.
constexpr SHORT kOutBinOrder[12] = {258, 271, 272, 274, 276, 273, 275, 277, 278, 279, 280, 281};

// The twelve flags follow each other from byte 49 on.
void SetOutBinFlag(PrinterViewRequest* request, int index, LONG flag) {
  // Flags 0 and 1 take the 8 bytes before bOutTrays and flag 2 is its first element. The check
  // guards the pointer arithmetic below against a changed layout.
  static_assert(offsetof(PrinterViewRequest, bOutTrays) == offsetof(PrinterViewRequest, bOutTray258) + 8);
  BYTE* flags = reinterpret_cast<BYTE*>(request) + offsetof(PrinterViewRequest, bOutTray258);
  // Byte 49 is not a multiple of 4, so the flags are misaligned for a LONG and are copied bytewise
  // instead of written through a LONG pointer. Index 3 lands on byte 49 + 12 = 61.
  std::memcpy(flags + index * sizeof(LONG), &flag, sizeof(flag));
}

// The live field, or its pending value while a change waits.
LONG Current(const PageWork* work, PrnViewSlot slot, LONG live) {
  LONG value = live;
  return GetPrnViewOverride(work, slot, &value) ? value : live;
}

// The first row whose value equals the source wins, and an empty keyword ends the table. Without a
// match szInTray keeps what it held, which is empty after the zeroing in DrawPrinterPicture.
void CopyTrayKeyword(LONG source, PrinterViewRequest* request) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr || model->pInTray == nullptr) return;
  for (const InTrayEntry* row = model->pInTray; row->head.szKeyword[0] != 0; ++row) {
    if (row->head.nValue != source) continue;
    // The row's keyword may fill its 32 bytes; the copy keeps room for the NUL.
    std::strncpy(request->szInTray, row->head.szKeyword, sizeof(request->szInTray) - 1);
    // strncpy writes no NUL when the keyword fills the whole count, so the last unit is set by
    // hand.
    request->szInTray[sizeof(request->szInTray) - 1] = 0;
    return;
  }
}

void DrawPrinterPicture(HDC dc, const RECT* rect, const PageContext* context, BYTE show_choices) {
  auto draw = DeviceEntry<DrawPrinterViewFn>(kDrawPrinterView);
  // Without the device's drawing entry nothing appears, not even the frame.
  if (draw == nullptr) return;
  PrinterViewRequest request;
  // BuildPrinterViewRequest fills only part of the request and may return early, so whatever it
  // skips has to be zero before the device code reads it.
  std::memset(&request, 0, sizeof(request));
  const RECT inner{rect->left + kPictureInset, rect->top + kPictureInset, rect->right - kPictureInset,
                   rect->bottom - kPictureInset};
  BuildPrinterViewRequest(show_choices, context, &request);
  TracePageStep("DrawPrinterView");
  draw(dc, &inner, &request);
  DrawViewFrame(dc, rect);
}

}  // namespace

// This test is wider than the choice in DrawSettingView: page 196 counts as a quality page here
// but gets the paper view there.
BOOL IsQualityViewPage(WORD page_id) {
  return page_id == kQualityPage || page_id == kColourSettingPage || page_id == kMonoQualityPage;
}

// RunSubDialog holds this state on while its dialog is open, so views drawn meanwhile get the
// snapshot flag.
DWORD SettingViewFlags(const PageContext* context) {
  return IsSubDialogActive(context) ? kSettingViewSnapshot : 0;
}

void DrawSettingView(WORD page_id, HWND, HDC dc, const RECT* rect, const PageContext* context, DWORD flags) {
  if (dc == nullptr || rect == nullptr) return;
  ForgetViewSheet(WindowFromDC(dc));  // the paper view keeps its own again
  if (page_id == kConfigurePage || page_id == kSettingsPage) return DrawPrinterPicture(dc, rect, context, 0);
  const PageWork* work = GetPageWork(context);
  // A page without a work area is handled like one whose printer view is off and gets the quality
  // or paper view.
  if (work == nullptr || work->bPrinterView == 0) {
    // The flags are compared as a whole, so the snapshot flag combined with another bit counts as
    // no snapshot.
    const DWORD snapshot = flags == kSettingViewSnapshot ? kSettingViewSnapshot : 0;
    if (page_id == kQualityPage || page_id == kMonoQualityPage) DrawQualityView(dc, rect, context, snapshot);
    else DrawPaperView(dc, rect, context, snapshot);
    return;
  }
  DrawPrinterPicture(dc, rect, context, 1);
}

// Fills the request in two stages: the option list and its selection first, then, only when
// choices are shown and settings exist, the tray, bin, staple and folding fields. The caller must
// zero the request beforehand.
void BuildPrinterViewRequest(BYTE show_choices, const PageContext* context, PrinterViewRequest* request) {
  const DevOption* options = GetPageDevOption(context);
  if (request == nullptr || options == nullptr) return;
  request->bShowSelection = show_choices;
  request->pOptionRows = ModuleDeviceOptionList();
  request->pDevOption = options;
  const OEMDEV* settings = GetPageSettings(context);
  if (show_choices == 0 || settings == nullptr) return;
  const PageWork* work = GetPageWork(context);
  CopyTrayKeyword(Current(work, kPrnViewDefaultSource, settings->nDefaultSource), request);
  const LONG out_bin = Current(work, kPrnViewOutBin, settings->nOutBin);
  // At most one flag becomes 1, since the listed values differ: bin 272 sets flag 2. A bin outside
  // the list leaves all twelve at 0.
  for (int i = 0; i < 12; ++i) SetOutBinFlag(request, i, out_bin == kOutBinOrder[i] ? 1 : 0);
  request->nFlag97 = Current(work, kPrnViewCenterStapleFold, settings->bCenterStapleFold) != 0 ? 1 : 0;
  const bool folding = Current(work, kPrnViewFolding, settings->bFolding) != 0;
  const LONG mode = Current(work, kPrnViewFoldingMode, settings->nFoldingMode);
  // A folding mode counts only while folding is on. Folding on with mode 5 gives nFlag109 = 0 and
  // nFlag113 = 1; folding off gives 0 for both.
  request->nFlag109 = folding && mode == kFoldingModeA ? 1 : 0;
  request->nFlag113 = folding && mode == kFoldingModeB ? 1 : 0;
}

void DrawViewFrame(HDC dc, const RECT* rect) {
  if (dc == nullptr || rect == nullptr) return;
  HPEN shadow = CreatePen(PS_SOLID, kFrameWidth, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, shadow);
  // The shadow pen runs from the top right over the top left to the bottom left. The light pen
  // carries on from there, because selecting a pen keeps the current position.
  MoveToEx(dc, rect->right, rect->top, nullptr);
  LineTo(dc, rect->left, rect->top);
  LineTo(dc, rect->left, rect->bottom);
  HPEN light = CreatePen(PS_SOLID, kFrameWidth, GetSysColor(COLOR_3DLIGHT));
  SelectObject(dc, light);
  LineTo(dc, rect->right, rect->bottom);
  LineTo(dc, rect->right, rect->top);
  // A pen cannot be deleted while it is selected into a device context, so the old one goes back
  // in before both are deleted.
  SelectObject(dc, old);
  DeleteObject(shadow);
  DeleteObject(light);
}

}  // namespace vx::dproc
