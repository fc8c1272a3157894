// The monochrome Quality page (template 2531), the Quality page of the
// printer interface's sheet: colour matching, resolution, pattern,
// compression and toner save, on the routines of the colour page.
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/choice_offers.h>
#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/quality_pages.h>

#include "change_step.h"
#include "page_controls.h"

namespace vx::dproc {
namespace {

// Runs the monochrome Quality page as a set of callbacks, handed to RunDocPage in one static
// description. Activation fills the lists and selects their rows from the page's settings, a
// control's change updates its field and has it judged, and leaving the page reads the controls
// back into the same settings. A list has to be filled before a row is selected, because selection
// searches the rows attached to the items. Toner save, pattern and compression are filled,
// selected and read back under the same tests, so a control the page does not offer leaves its
// field alone.
constexpr int kListItemHeight = 16;

// Pairs a control with its help topic. An icon, its label and its control share one topic, as the
// three matching controls do with 6030. Only the table's address goes into the description, so the
// {0, 0} pair has to stay last.
const PageHelpEntry kHelp[] = {
    {1199, -1}, {kQcPreview, -1}, {1123, -1}, {1069, -1}, {1135, -1}, {1074, -1}, {1015, -1}, {1016, -1},
    {1131, 9570}, {1132, 9570}, {1133, 9580}, {1134, 9590}, {kQcColorAdjustButton, 6020},
    {kQcMatchIcon, 6030}, {kQcMatchLabel, 6030}, {kQcMatchList, 6030},
    {kQcSettingIcon, 6040}, {kQcSettingButton, 6040},
    {kQcResolutionLabel, 6050}, {kQcResolutionIcon, 6050}, {kQcResolutionList, 6050},
    {kQcTonerSaveIcon, 6082}, {kQcTonerSave, 6082}, {kQcCompressionLabel, 6080}, {kQcCompressionList, 6080},
    {kQcFontButton, 6090}, {kQcFontsLabel, 6100}, {kQcPatternLabel, 6110}, {kQcPatternList, 6110},
    {1201, 9520}, {1130, 11000}, {kQcDefault, 9510}, {0, 0},
};

// Box 1009 under the switch the choice table gives the field ("Dnst_TonerSave").
bool TonerSave() {
  // Without a loaded device model the box counts as not offered.
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && ChoiceFieldOffered(*model, "bTonerSave");
}
// The pattern and compression lists exist only on the printer interface's sheet.
bool Pattern(const PageContext* context) {
  return IsSheetStateHost(context) && ModelSwitch(&DeviceModel::nPatternQuality);
}
bool Compression(const PageContext* context) {
  return IsSheetStateHost(context) && ModelSwitch(&DeviceModel::nImageCompression);
}

// Runs on activation, after the defaults are taken and after a control's change, so it works from
// the current settings and not from what was clicked.
void UpdateControls(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Matching value 8 makes the button usable under each host; 7 does so only while the host's
  // option word is absent or zero.
  EnableVisibleWindow(GetDlgItem(page, kQcSettingButton), SettingButtonUsable(context, s->nColorMatch));
  // A list with a single row offers no choice, so it is greyed together with its label.
  if (ComboCount(page, kQcResolutionList) == 1) DisableControls(page, {kQcResolutionLabel, kQcResolutionList});
  UpdateDeviceWebButton(page, context);
  // The setting button is not in this list, so its state stays as set above.
  DisableWithoutPermission(page, context, {kQcPreview, 1123, 1130, 1131, 1132, 1133, 1134, kQcMatchLabel, kQcMatchList,
                                           kQcTonerSave, kQcResolutionLabel, kQcResolutionList, kQcPatternLabel,
                                           kQcPatternList, kQcCompressionLabel, kQcCompressionList, kQcDefault});
}

HWND Tooltip() { return MonoQualityTooltip(); }
// Holds the function and not the window handle, so each change asks for the tooltip's current
// handle.
const QualityPageKind kKind{kMonoQualityPageId, Tooltip, UpdateControls};

// Only selects. The lists must already hold their rows, which OnSetActive sees to.
void SelectAll(HWND page, const PageContext* context, const OEMDEV* s) {
  if (TonerSave()) Quality_SetTonerSaveCheck(page, s);
  if (Pattern(context)) Quality_SelectPattern(page, s);
  if (Compression(context)) Quality_SelectCompression(page, s);
  Quality_SelectColorMatch(page, s);
  Quality_SelectResolution(page, s);
}

// Visibility depends on the model and the host alone; the settings are first read in OnSetActive.
void OnInit(HWND page, const PageContext* context) {
  const bool sheet = IsSheetStateHost(context) != FALSE;
  ShowControls(page, {kQcColorAdjustButton}, ModelSwitch(&DeviceModel::nDlgColorAdjust));
  ShowControls(page, {kQcTonerSave, kQcTonerSaveIcon}, TonerSave());
  // The same test as Pattern(), so the list is visible exactly where it is filled and read back.
  // The next line does the same for Compression().
  ShowControls(page, {kQcPatternLabel, kQcPatternList}, sheet && ModelSwitch(&DeviceModel::nPatternQuality));
  ShowControls(page, {kQcCompressionLabel, kQcCompressionList}, sheet && ModelSwitch(&DeviceModel::nImageCompression));
}

void OnSetActive(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  if (TonerSave()) Quality_SetTonerSaveCheck(page, s);
  if (Pattern(context)) {
    Quality_FillPatternCombo(page);
    Quality_SelectPattern(page, s);
  }
  if (Compression(context)) {
    Quality_FillCompressionCombo(page);
    Quality_SelectCompression(page, s);
  }
  // Comes ahead of the resolution fill, which under these same hosts reads the work area's
  // watermark sizes to mark its rows.
  if (!IsSheetStateHost(context)) Quality_CheckWatermarkSizes(context);
  Quality_FillColorMatchList(page);
  Quality_FillResolutionCombo(page, context);
  Quality_SelectColorMatch(page, s);
  Quality_SelectResolution(page, s);
  // Needs the matching list filled. With neither 7 nor 8 among its rows the setting button could
  // not become usable, so it is hidden with its icon.
  if (!Quality_HasDetailRows(page)) ShowControls(page, {kQcSettingButton, kQcSettingIcon}, false);
  UpdateControls(page, context);
}

// Returns 0 on both paths, also when the page has no settings to write to.
LONG OnKillActive(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return 0;
  // The test matters here: a hidden box that was never ticked would read as 0 and overwrite the
  // field.
  if (TonerSave()) Quality_GetTonerSave(page, s);
  if (Pattern(context)) Quality_GetPattern(page, s);
  if (Compression(context)) Quality_GetCompression(page, s);
  Quality_GetColorMatch(page, context);
  Quality_GetResolution(page, context);
  return 0;
}

void OnDefault(HWND page) {
  FocusDlgItem(page, kQcDefault);
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s == nullptr || d == nullptr) return;
  bool changed = TakeDefault(s->nColorMatch, d->nColorMatch);
  // The three resolution numbers belong to byResolution and are copied only when it differs from
  // the default.
  if (TakeDefault(s->byResolution, d->byResolution)) {
    s->nResoH = d->nResoH, s->nResoV = d->nResoV, s->nResoBit = d->nResoBit;
    changed = true;
  }
  // TakeDefault stands to the left of || so that it is called each time. With `changed` first, an
  // earlier difference would skip the call and the field would not be copied.
  changed = TakeDefault(s->bTonerSave, d->bTonerSave) || changed;
  // The two JPEG values go with the compression mode, as the resolution numbers go with
  // byResolution.
  if (TakeDefault(s->nCompressMode, d->nCompressMode)) {
    s->nJpegCompressRatio = d->nJpegCompressRatio, s->nJpegSamplingRate = d->nJpegSamplingRate;
    changed = true;
  }
  changed = TakeDefault(s->nColorPattern, d->nColorPattern) || changed;
  // Copied without telling the sheet.
  s->ColorImage = d->ColorImage, s->ColorChar = d->ColorChar, s->ColorGraphics = d->ColorGraphics;
  if (changed) {
    DoConstraints(0, page, MonoQualityTooltip(), 0, -1);
    DispHintControl(page, context, kMonoQualityPageId);
    MarkPageChanged(page);
  }
  // Runs after the constraints, so the controls show the settings as that pass left them. It also
  // runs when no field differed, which brings the controls back in line with the settings.
  SelectAll(page, context, s);
  UpdateControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

// Returns FALSE for a command it does not handle and for a page without settings. IsCommand
// compares the whole wparam, so control and notification code must both match.
BOOL OnCommand(HWND page, WPARAM wparam, LPARAM) {
  OEMDEV* s = GetPageSettings(GetPageContext(page));
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam);
  // Matching is a list box and reports LBN_SELCHANGE. The drop lists are answered on CBN_SELENDOK,
  // which comes when the user accepts a row and not while moving through the open list.
  if (IsCommand(wparam, kQcMatchList, LBN_SELCHANGE)) QualityMatchChange(page, kKind);
  else if (IsCommand(wparam, kQcResolutionList, CBN_SELENDOK))
    Quality_OnResolutionChange(page, kMonoQualityPageId, MonoQualityTooltip(), UpdateControls);
  else if (IsCommand(wparam, kQcPatternList, CBN_SELENDOK))
    QualityListChange(page, kKind, control, false, s->nColorPattern);
  else if (IsCommand(wparam, kQcCompressionList, CBN_SELENDOK))
    QualityListChange(page, kKind, control, false, s->nCompressMode);
  else if (IsCommand(wparam, kQcTonerSave, BN_CLICKED)) QualityCheckChange(page, kKind, control, s->bTonerSave);
  else if (IsCommand(wparam, kQcDefault, BN_CLICKED)) OnDefault(page);
  else if (HIWORD(wparam) != BN_CLICKED || !Quality_OnDialogButton(page, control, UpdateControls)) return FALSE;
  // Reached by each handled branch, including a click that Quality_OnDialogButton took.
  return TRUE;
}

void OnDrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  switch (item->CtlID) {
    case kQcResolutionList: Quality_DrawResolutionItem(item); break;
    case kQcCompressionList:
    case kQcPatternList: Quality_DrawOptionItem(item); break;
    case kQcMatchList: Quality_DrawMatchingItem(page, item); break;
    default: break;
  }
}

// Sets the height of the drop lists only; the matching list box keeps the one it came with.
void OnMeasureItem(HWND, MEASUREITEMSTRUCT* item) {
  if (item == nullptr) return;
  if (item->CtlID == kQcResolutionList || item->CtlID == kQcCompressionList || item->CtlID == kQcPatternList)
    item->itemHeight = kListItemHeight;
}

// Built on the first call and kept for later pages. It therefore holds the address of the tooltip
// variable, through which a handle set later can still be seen.
const DocPageDescription& Description() {
  static const DocPageDescription page{.wPageId = kMonoQualityPageId,
                                       .bCommonBeforeLists = FALSE,
                                       .pStrings = QualityPageStrings(),
                                       .nLogoKind = 6,
                                       .pHelp = kHelp,
                                       .dwHelpContext = 6000,
                                       .pTooltip = &MonoQualityTooltip(),
                                       .pfnInit = OnInit,
                                       .pfnRefresh = OnSetActive,
                                       .pfnKillActive = OnKillActive,
                                       .pfnCommand = OnCommand,
                                       .pfnDrawItem = OnDrawItem,
                                       .pfnMeasureItem = OnMeasureItem};
  return page;
}

}  // namespace

INT_PTR MonoQualityPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(Description(), page, message, wparam, lparam);
}

}  // namespace vx::dproc
