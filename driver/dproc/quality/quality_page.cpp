// The colour Quality page (template 105): colour mode (radio buttons, or on
// two-colour models the mode and colour pair lists), colour matching,
// resolution, pattern, compression, luster, colour separation, toner save
// and edge strength, on the document page frame.
#include <cstring>
#include <initializer_list>

#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/page_services.h>
#include <vx/printer_names.h>

#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/quality_pages.h>

#include "change_step.h"
#include "page_controls.h"

namespace vx::dproc {
namespace {

// Runs the colour Quality page through callbacks that RunDocPage gets in one static description.
// Initialisation arranges and hides controls for the model, activation fills the lists and sets
// the controls from the settings, a change goes through the constraint engine one field at a time,
// and leaving the page reads the controls back. Hidden controls are set and read along with the
// visible ones, so selecting and reading back have to cover the same fields. UpdateControls has
// the last word on what is enabled, using this flag as set by OnInit.
BOOL g_monoDriver = FALSE;  // the printer's driver is a "Mono" one

constexpr int kListItemHeight = 16;

// Both forms of the colour choice are listed, the radio buttons and the two-colour lists, since
// the model decides which of them is shown. The {0, 0} pair has to stay last, as the table is
// passed without a length.
const PageHelpEntry kHelp[] = {
    {1199, -1}, {kQcPreview, -1}, {1123, -1}, {1069, -1}, {1135, -1}, {1074, -1}, {1015, -1}, {1016, -1},
    {1131, 9570}, {1132, 9570}, {1133, 9580}, {1134, 9590},
    {kQcColorGroup, 6010}, {kQcColor, 6010}, {kQcGrayscale, 6010},
    {kQcColorModeLabel, 6500}, {kQcColorModeList, 6500}, {kQcColorModeIcon, 6500},
    {kQcTwoColorsLabel, 6510}, {kQcTwoColorsList, 6510}, {kQcColorAdjustButton, 6020},
    {kQcMatchIcon, 6030}, {kQcMatchLabel, 6030}, {kQcMatchList, 6030},
    {kQcSettingIcon, 6040}, {kQcSettingButton, 6040},
    {kQcResolutionLabel, 6050}, {kQcResolutionIcon, 6050}, {kQcResolutionList, 6050},
    {kQcTonerSaveIcon, 6060}, {kQcTonerSave, 6060}, {kQcPoint4CharIcon, 6061}, {kQcPoint4Char, 6061},
    {kQcDiminBarcodeIcon, 6062}, {kQcDiminBarcode, 6062}, {kQcSeparationIcon, 6070}, {kQcSeparation, 6070},
    {kQcCompressionLabel, 6080}, {kQcCompressionList, 6080}, {kQcFontButton, 6090}, {kQcFontsLabel, 6100},
    {kQcPatternLabel, 6110}, {kQcPatternList, 6110}, {kQcLusterIcon, 6120}, {kQcLuster, 6120},
    {kQcEdge, 6086}, {kQcEdgeIcon, 6086}, {kQcEdgeList, 6086},
    {1201, 9520}, {1130, 11000}, {kQcDefault, 9510}, {0, 0},
};

// Decides which controls stand for nColorMode: two lists when true, a pair of radio buttons when
// false. Filling, selecting and reading back all ask here, so they agree on the form in use.
bool TwoColor() { return ModelSwitch(&DeviceModel::n2Color); }

// Moves `control` to the top-left corner of `place`, keeping its size.
void MoveOnto(HWND page, int control, int place) {
  RECT rect{};
  // If `place` does not exist on the page, `control` stays where it is.
  if (!GetWindowRect(GetDlgItem(page, place), &rect)) return;
  POINT corner{rect.left, rect.top};
  // GetWindowRect answers in screen coordinates, while SetWindowPos places a child window in those
  // of its parent's client area.
  ScreenToClient(page, &corner);
  // The flags make the zero size and the null window count for nothing, so size and tab order are
  // kept.
  SetWindowPos(GetDlgItem(page, control), nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The order counts: the settings enable controls first, then single-row lists, a mono driver and
// missing permissions disable them. Moving a disabling step up would let a later line enable the
// control again.
void UpdateControls(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  EnableVisibleWindow(GetDlgItem(page, kQcSettingButton), SettingButtonUsable(context, s->nColorMatch));
  // Separation is offered in modes 0 and 2 only, so choosing grayscale, which is mode 1, greys the
  // box even on a model that has the feature.
  EnableVisibleWindow(GetDlgItem(page, kQcSeparation),
                      (s->nColorMode == 0 || s->nColorMode == 2) && ModelSwitch(&DeviceModel::nColorSeparation));
  // The colour pair matters only in mode 2, and only a two-colour model has lists for it.
  const bool two_colors = s->nColorMode == 2 && TwoColor();
  EnableVisibleWindow(GetDlgItem(page, kQcTwoColorsLabel), two_colors);
  EnableVisibleWindow(GetDlgItem(page, kQcTwoColorsList), two_colors);
  // The opposite of the pair list: hidden while a pair can be chosen and otherwise shown, unless
  // the mono driver step below hides it.
  ShowWindow(GetDlgItem(page, kQcColorModeIcon), two_colors ? SW_HIDE : SW_SHOW);
  if (ComboCount(page, kQcResolutionList) == 1) DisableControls(page, {kQcResolutionLabel, kQcResolutionList});
  // The edge list follows its check box. The row count is tested afterwards, so a list with one
  // row stays grey even when the box is ticked.
  if (ModelSwitch(&DeviceModel::nEdgeType)) {
    EnableVisibleWindow(GetDlgItem(page, kQcEdgeList), s->bEdgeType != 0);
    if (ComboCount(page, kQcEdgeList) == 1) DisableControls(page, {kQcEdgeList});
  }
  UpdateDeviceWebButton(page, context);
  // Comes after the colour steps above, because mode 2 on a two-colour model has just enabled the
  // pair list and shown or hidden the icon.
  if (g_monoDriver) {
    DisableControls(page, {kQcColorModeLabel, kQcColorModeList, kQcColorModeListIcon, kQcTwoColorsLabel, kQcTwoColorsList,
                   kQcColor, kQcGrayscale, kQcColorGroup});
    ShowWindow(GetDlgItem(page, kQcColorModeIcon), SW_HIDE);
  }
  // Comes last because the separation box and the pair list may have been enabled above, and a
  // missing permission must override that.
  DisableWithoutPermission(page, context, {kQcPreview, 1123, 1130, 1131, 1132, 1133, 1134, kQcColorGroup, kQcColor,
                                           kQcGrayscale, kQcColorModeLabel, kQcColorModeList, kQcTwoColorsLabel,
                                           kQcTwoColorsList, kQcMatchLabel, kQcMatchList, kQcResolutionLabel,
                                           kQcResolutionList, kQcPatternLabel, kQcPatternList, kQcLuster, kQcSeparation,
                                           kQcTonerSave, kQcPoint4Char, kQcDiminBarcode, kQcCompressionLabel,
                                           kQcCompressionList, kQcFontsLabel, kQcDefault});
}

HWND Tooltip() { return QualityTooltip(); }
// Carries what QualityChange needs to know about this page. The tooltip is a function, so its
// handle is fetched at each change.
const QualityPageKind kKind{kQualityPageId, Tooltip, UpdateControls};

// Also puts the controls back after a refused change, when the field holds its old value again. In
// radio form both buttons are set, as CheckDlgButton on one does not clear the other: mode 0 ticks
// Color and clears Grayscale. A mode other than 0 or 1 leaves both as they are.
void SelectColorMode(HWND page, const OEMDEV* s) {
  if (TwoColor()) {
    Quality_SelectOption(page, kQcColorModeList, s->nColorMode);
    Quality_SelectOption(page, kQcTwoColorsList, s->nSelectTwoColors);
  } else if (s->nColorMode == 0 || s->nColorMode == 1) {
    CheckBox(page, kQcColor, s->nColorMode == 0);
    CheckBox(page, kQcGrayscale, s->nColorMode == 1);
  }
}

// Step 6 of the activation: every control from the settings.
void SelectAll(HWND page, const OEMDEV* s) {
  SelectColorMode(page, s);
  Quality_SelectColorMatch(page, s);
  Quality_SelectResolution(page, s);
  CheckBox(page, kQcLuster, s->bGlossyMode);
  Quality_SetTonerSaveCheck(page, s);
  CheckBox(page, kQcPoint4Char, s->bPoint4Char);
  CheckBox(page, kQcDiminBarcode, s->bDiminBarcode);
  CheckBox(page, kQcSeparation, s->bColorSeparation);
  Quality_SelectCompression(page, s);
  Quality_SelectPattern(page, s);
  CheckBox(page, kQcEdge, s->bEdgeType);
  Quality_SelectOption(page, kQcEdgeList, s->nEdgeType);
}

// Places the controls first and then decides what the model and the host let the page show. The
// settings are not read here.
void OnInit(HWND page, const PageContext* context) {
  // Toner save takes the place of the four-point character box, which the last line of this
  // function hides, so the two do not overlap.
  MoveOnto(page, kQcTonerSaveIcon, kQcPoint4CharIcon);
  MoveOnto(page, kQcTonerSave, kQcPoint4Char);
  // The frame kept the stop icons' places before this move.
  StoreStopIconRect(page, StopIconTable());
  RecreateToolWndForControl(page, kQcTonerSaveIcon);
  WCHAR printer[260] = {};
  GetPrinterNameByHandle(GetPageHPrinter(context), printer, 260);
  // Taken anew each time a page is initialised, as the flag is shared by the module and the next
  // page may belong to another printer.
  g_monoDriver = IsMonoDriverName(GetPageHPrinter(context), printer);
  const bool sheet = IsSheetStateHost(context) != FALSE;
  ShowControls(page, {kQcColorAdjustButton}, ModelSwitch(&DeviceModel::nDlgColorAdjust));
  ShowControls(page, {kQcSeparation, kQcSeparationIcon}, ModelSwitch(&DeviceModel::nColorSeparation));
  // Three cases: without edge types the box, icon and list all go; with edge types but no
  // nEdgeTypeOp only the list goes; with both, the three stay as the template has them.
  if (!ModelSwitch(&DeviceModel::nEdgeType)) ShowControls(page, {kQcEdge, kQcEdgeIcon, kQcEdgeList}, false);
  else if (!ModelSwitch(&DeviceModel::nEdgeTypeOp)) ShowControls(page, {kQcEdgeList}, false);
  const bool two = TwoColor();
  // This line and the next use opposite conditions, so exactly one form of the colour choice is
  // visible.
  ShowControls(page, {kQcColorModeLabel, kQcColorModeList, kQcColorModeListIcon, kQcTwoColorsLabel, kQcTwoColorsList}, two);
  ShowControls(page, {kQcColorGroup, kQcColor, kQcGrayscale}, !two);
  // Pattern and compression appear only on the printer interface's sheet, and only if the model
  // has them.
  ShowControls(page, {kQcPatternLabel, kQcPatternList}, sheet && ModelSwitch(&DeviceModel::nPatternQuality));
  ShowControls(page, {kQcCompressionLabel, kQcCompressionList}, sheet && ModelSwitch(&DeviceModel::nImageCompression));
  ShowControls(page, {kQcLuster, kQcLusterIcon}, ModelSwitch(&DeviceModel::nGlossyMode));
  ShowControls(page, {kQcTonerSave, kQcTonerSaveIcon}, ModelSwitch(&DeviceModel::nTonerSave));
  // Hidden on every model, yet their fields still travel through SelectAll and OnKillActive.
  ShowControls(page, {kQcPoint4Char, kQcPoint4CharIcon, kQcDiminBarcode, kQcDiminBarcodeIcon}, false);
}

// Fills, then selects, then enables. Each stage uses the one before: selection searches the
// attached rows, and UpdateControls counts them.
void OnSetActive(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Placed before the resolution fill, which compares the work area's watermark sizes with the
  // wanted size when it marks rows.
  if (!IsSheetStateHost(context)) Quality_CheckWatermarkSizes(context);
  Quality_FillColorMatchList(page);
  Quality_FillResolutionCombo(page, context);
  Quality_FillCompressionCombo(page);
  Quality_FillOptionCombo(page, kQcEdgeList, QualityChoiceRows(u"EdgeType_op"));
  Quality_FillPatternCombo(page);
  // Elsewhere these two lists stay empty, and SelectColorMode and OnKillActive do not use them
  // there.
  if (TwoColor()) {
    Quality_FillOptionCombo(page, kQcColorModeList, QualityChoiceRows(u"SelectColor"));
    Quality_FillOptionCombo(page, kQcTwoColorsList, QualityChoiceRows(u"TwoColors"));
  }
  SelectAll(page, s);
  // Asks the filled matching list, so it cannot move above the fill. Without a row of value 7 or 8
  // the button would have nothing to open.
  if (!Quality_HasDetailRows(page)) ShowControls(page, {kQcSettingButton, kQcSettingIcon}, false);
  UpdateControls(page, context);
}

// Reads the check boxes without testing the model's switches, relying on SelectAll having set the
// hidden ones from the same settings.
LONG OnKillActive(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return 0;
  // Shared by the reads below. It is used only after a read that returned TRUE, so a value left
  // from an earlier list does not reach a field.
  LONG value = 0;
  if (TwoColor()) {
    if (Quality_ReadOption(page, kQcColorModeList, &value)) s->nColorMode = BYTE(value);
    if (Quality_ReadOption(page, kQcTwoColorsList, &value)) s->nSelectTwoColors = BYTE(value);
  } else {
    // One button is enough to tell the mode: Color ticked gives 0, otherwise 1.
    s->nColorMode = BoxChecked(page, kQcColor) != 0 ? 0 : 1;
  }
  Quality_GetColorMatch(page, context);
  Quality_GetResolution(page, context);
  s->bGlossyMode = BoxChecked(page, kQcLuster);
  Quality_GetTonerSave(page, s);
  s->bPoint4Char = BoxChecked(page, kQcPoint4Char);
  s->bDiminBarcode = BoxChecked(page, kQcDiminBarcode);
  s->bColorSeparation = BoxChecked(page, kQcSeparation);
  Quality_GetCompression(page, s);
  Quality_GetPattern(page, s);
  s->bEdgeType = BoxChecked(page, kQcEdge);
  // With no edge row selected the stored type is kept.
  if (Quality_ReadOption(page, kQcEdgeList, &value)) s->nEdgeType = BYTE(value);
  return 0;
}

// Copies the defaults in two groups: fields compared through TakeDefault, which decide whether the
// page counts as changed, and a block of colour and profile fields copied without comparison.
void OnDefault(HWND page) {
  FocusDlgItem(page, kQcDefault);
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s == nullptr || d == nullptr) return;
  bool changed = TakeDefault(s->nColorMode, d->nColorMode);
  // The call stands before || so that it runs even when `changed` is already true; the other way
  // round, the first difference would stop the remaining fields from being copied.
  changed = TakeDefault(s->nColorMatch, d->nColorMatch) || changed;
  // The resolution numbers follow their code and are copied only when the code differs.
  if (TakeDefault(s->byResolution, d->byResolution)) {
    s->nResoH = d->nResoH, s->nResoV = d->nResoV, s->nResoBit = d->nResoBit;
    changed = true;
  }
  changed = TakeDefault(s->bTonerSave, d->bTonerSave) || changed;
  changed = TakeDefault(s->bPoint4Char, d->bPoint4Char) || changed;
  changed = TakeDefault(s->bDiminBarcode, d->bDiminBarcode) || changed;
  changed = TakeDefault(s->bColorSeparation, d->bColorSeparation) || changed;
  // Ratio and sampling rate go with the compression mode, so an unchanged mode leaves both alone.
  if (TakeDefault(s->nCompressMode, d->nCompressMode)) {
    s->nJpegCompressRatio = d->nJpegCompressRatio, s->nJpegSamplingRate = d->nJpegSamplingRate;
    changed = true;
  }
  changed = TakeDefault(s->nColorPattern, d->nColorPattern) || changed;
  changed = TakeDefault(s->nSelectTwoColors, d->nSelectTwoColors) || changed;
  changed = TakeDefault(s->bGlossyMode, d->bGlossyMode) || changed;
  changed = TakeDefault(s->bEdgeType, d->bEdgeType) || changed;
  changed = TakeDefault(s->nEdgeType, d->nEdgeType) || changed;
  // Copied without telling the sheet.
  s->ColorImage = d->ColorImage, s->ColorChar = d->ColorChar, s->ColorGraphics = d->ColorGraphics;
  s->nColorGraphics = d->nColorGraphics, s->ColorICM = d->ColorICM;
  s->nCommonRGBColor = d->nCommonRGBColor, s->nImageRGBColor = d->nImageRGBColor;
  s->nCharRGBColor = d->nCharRGBColor, s->nGraphicsRGBColor = d->nGraphicsRGBColor;
  s->CharRGBSc = d->CharRGBSc, s->ImageRGBSc = d->ImageRGBSc, s->GraphRGBSc = d->GraphRGBSc;
  s->nCharDestColor = d->nCharDestColor, s->nImageDestColor = d->nImageDestColor;
  s->nGraphDestColor = d->nGraphDestColor;
  s->CharDestSc = d->CharDestSc, s->ImageDestSc = d->ImageDestSc, s->GraphDestSc = d->GraphDestSc;
  s->nSimProfileMode = d->nSimProfileMode, s->SimProfile = d->SimProfile;
  s->nDestProfileMode = d->nDestProfileMode, s->DestProfile = d->DestProfile;
  s->bMatchPaperColor = d->bMatchPaperColor, s->nSimCMYKGray = d->nSimCMYKGray;
  SelectAll(page, s);
  // Only the compared fields count here. When they already match the defaults, the constraints,
  // the hint and the changed mark are skipped, while enabling and repainting below still happen.
  if (changed) {
    DoConstraints(0, page, QualityTooltip(), 0, -1);
    DispHintControl(page, context, kQualityPageId);
    MarkPageChanged(page);
  }
  UpdateControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

// Serves both radio buttons. `clicked` only tells the constraint engine which one was used; the
// mode itself is read from Color, so a click on Grayscale finds Color cleared and gives 1.
void ColorModeChange(HWND page, int clicked) {
  OEMDEV* s = GetPageSettings(GetPageContext(page));
  if (s == nullptr) return;
  // On a refusal nColorMode has already been put back when the second function runs, so
  // SelectColorMode ticks the earlier button again.
  QualityChange(
      page, kKind, clicked, true, [&] { s->nColorMode = BoxChecked(page, kQcColor) != 0 ? 0 : 1; },
      [&] { SelectColorMode(page, s); }, s->nColorMode);
}

// Check boxes are looked up in a table, and the other controls follow in the chain below. FALSE is
// returned for a page without settings and for a command that is not handled.
BOOL OnCommand(HWND page, WPARAM wparam, LPARAM) {
  OEMDEV* s = GetPageSettings(GetPageContext(page));
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam);
  struct CheckField {
    int control;
    BYTE OEMDEV::*field;
  };
  // Ties each box to the BYTE field it switches. A further check box needs a row here and also its
  // lines in SelectAll and OnKillActive, or its state is not shown and kept.
  static constexpr CheckField kChecks[] = {{kQcLuster, &OEMDEV::bGlossyMode}, {kQcSeparation, &OEMDEV::bColorSeparation},
                                      {kQcTonerSave, &OEMDEV::bTonerSave}, {kQcPoint4Char, &OEMDEV::bPoint4Char},
                                      {kQcDiminBarcode, &OEMDEV::bDiminBarcode}, {kQcEdge, &OEMDEV::bEdgeType}};
  for (const CheckField& check : kChecks) {
    // BN_CLICKED is 0, so a click's wparam is simply the control's number; another notification
    // from the same box has a nonzero high word and does not match.
    if (!IsCommand(wparam, check.control, BN_CLICKED)) continue;
    // The member pointer picks the field out of this page's settings, and the change step gets it
    // by reference so that it can restore it on a refusal.
    QualityCheckChange(page, kKind, check.control, s->*check.field);
    return TRUE;
  }
  // The page is repainted for a colour mode change in either form, while the other drop lists
  // handled here through QualityListChange pass false.
  if (IsCommand(wparam, kQcColor, BN_CLICKED) || IsCommand(wparam, kQcGrayscale, BN_CLICKED)) ColorModeChange(page, control);
  else if (IsCommand(wparam, kQcColorModeList, CBN_SELENDOK)) QualityListChange(page, kKind, control, true, s->nColorMode);
  else if (IsCommand(wparam, kQcTwoColorsList, CBN_SELENDOK))
    QualityListChange(page, kKind, control, false, s->nSelectTwoColors);
  else if (IsCommand(wparam, kQcMatchList, LBN_SELCHANGE)) QualityMatchChange(page, kKind);
  else if (IsCommand(wparam, kQcResolutionList, CBN_SELENDOK))
    Quality_OnResolutionChange(page, kQualityPageId, QualityTooltip(), UpdateControls);
  else if (IsCommand(wparam, kQcPatternList, CBN_SELENDOK)) QualityListChange(page, kKind, control, false, s->nColorPattern);
  else if (IsCommand(wparam, kQcCompressionList, CBN_SELENDOK))
    QualityListChange(page, kKind, control, false, s->nCompressMode);
  else if (IsCommand(wparam, kQcEdgeList, CBN_SELENDOK)) QualityListChange(page, kKind, control, false, s->nEdgeType);
  else if (IsCommand(wparam, kQcDefault, BN_CLICKED)) OnDefault(page);
  else if (HIWORD(wparam) != BN_CLICKED || !Quality_OnDialogButton(page, control, UpdateControls)) return FALSE;
  // Also reached when Quality_OnDialogButton accepted a click on a button not named above.
  return TRUE;
}

// The five plain choice lists share one drawing routine. Resolution and matching have their own
// because their rows can carry a mark's icon.
void OnDrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  switch (item->CtlID) {
    case kQcResolutionList: Quality_DrawResolutionItem(item); break;
    case kQcCompressionList:
    case kQcPatternList:
    case kQcColorModeList:
    case kQcTwoColorsList:
    case kQcEdgeList: Quality_DrawOptionItem(item); break;
    case kQcMatchList: Quality_DrawMatchingItem(page, item); break;
    default: break;
  }
}

// The matching list box is left out and keeps its own item height. A drop list added to the page
// has to be named here and in OnDrawItem.
void OnMeasureItem(HWND, MEASUREITEMSTRUCT* item) {
  if (item == nullptr) return;
  switch (item->CtlID) {
    case kQcResolutionList:
    case kQcCompressionList:
    case kQcPatternList:
    case kQcColorModeList:
    case kQcTwoColorsList:
    case kQcEdgeList: item->itemHeight = kListItemHeight; break;
    default: break;
  }
}

// Made once, on first use, and shared by later pages, so it must not hold anything that belongs to
// a single page. The tooltip is given by address for that reason.
const DocPageDescription& Description() {
  static const DocPageDescription page{.wPageId = kQualityPageId,
                                       .bCommonBeforeLists = FALSE,
                                       .pStrings = QualityPageStrings(),
                                       .nLogoKind = 6,
                                       .pHelp = kHelp,
                                       .dwHelpContext = 6000,
                                       .pTooltip = &QualityTooltip(),
                                       .pfnInit = OnInit,
                                       .pfnRefresh = OnSetActive,
                                       .pfnKillActive = OnKillActive,
                                       .pfnCommand = OnCommand,
                                       .pfnDrawItem = OnDrawItem,
                                       .pfnMeasureItem = OnMeasureItem};
  return page;
}

}  // namespace

// Adds nothing of its own: RunDocPage receives each message and reaches this page's code through
// the description.
INT_PTR QualityPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(Description(), page, message, wparam, lparam);
}

}  // namespace vx::dproc
