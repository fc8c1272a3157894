// Steps both Quality pages take: the resolution change with the warning of a
// watermark that does not fit, and the buttons that open the Color
// Adjustment, setting and Font Setting dialogs.
#include <algorithm>

#include <vx/device_model.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/data_format.h>
#include <dproc/dialog_services.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/quality_dialogs.h>
#include <dproc/quality_pages.h>
#include <dproc/sub_dialog.h>

#include <vx/option_item_host.h>

#include "change_step.h"

namespace vx::dproc {
namespace {

// Message texts are entries of 290 characters; so are the texts built of them.
constexpr DWORD kMessageChars = 290;

// Appends `tail` to `text`, cut to the buffer.
void Append(LPWSTR text, LPCWSTR tail) {
  // Both loops stop while `at + 1` is below kMessageChars, which keeps the last element free for
  // the terminator. `text` must therefore really hold kMessageChars characters; a text already 289
  // long takes nothing more.
  DWORD at = 0;
  while (at + 1 < kMessageChars && text[at] != 0) ++at;
  for (DWORD i = 0; at + 1 < kMessageChars && tail[i] != 0; ++i) text[at++] = tail[i];
  text[at] = 0;
}

// Shows the warning when any resolution is marked; TRUE when the chosen
// resolution (nResoV) is one of them.
bool WarnOfUnfitWatermark(HWND page, const PageContext* context) {
  const DeviceModel* model = ModuleDeviceModel();
  const PageWork* work = GetPageWork(context);
  const OEMDEV* settings = GetPageSettings(context);
  const ResolutionEntry* rows = model != nullptr ? model->pResolution : nullptr;
  if (rows == nullptr || work == nullptr || settings == nullptr) return false;
  bool any = false, chosen = false;
  // The rows carry no count, so the walk ends at the first entry that OptionIsRow turns down.
  for (DWORD i = 0; OptionIsRow(&rows[i].head); ++i) {
    if (rows[i].nWmkMark == 0) continue;
    any = true;
    chosen = chosen || rows[i].sVertical == settings->nResoV;
  }
  // One marked row is enough to bring up the message, but the result speaks only for the chosen
  // resolution. With 1200 marked and 600 chosen the user sees the warning, yet false comes back
  // and the change stands.
  if (!any) return false;
  WCHAR caption[kMessageChars] = {}, text[kMessageChars] = {}, format[kMessageChars] = {};
  LoadMsgString(kWmkWarningCaption, caption, kMessageChars);
  LoadMsgString(kWmkWarningText, text, kMessageChars);
  LoadMsgString(kWmkWarningLine, format, kMessageChars);
  // Row i of the model pairs with element i of wWmkFitSize, so this walk is also bounded by
  // kWmkFitRows. A marked row past that bound still causes the warning but adds no line to it.
  for (DWORD i = 0; i < kWmkFitRows && OptionIsRow(&rows[i].head); ++i) {
    if (rows[i].nWmkMark == 0) continue;
    WCHAR line[kMessageChars] = {};
    FillDataFormat(line, kMessageChars, format, {LONG(work->wWmkFitSize[i])});
    Append(text, line);
  }
  MessageBoxW(page, text, caption, MB_ICONWARNING);
  return chosen;
}

}  // namespace

// Returned by reference so that callers can store the handle as well as read it; it starts out
// null.
HWND& QualityTooltip() {
  static HWND tooltip = nullptr;
  return tooltip;
}

HWND& MonoQualityTooltip() {
  static HWND tooltip = nullptr;
  return tooltip;
}

void Quality_OnResolutionChange(HWND page, WORD page_id, HWND tooltip, QualityRefresh update) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  // Taken before Quality_GetResolution runs, as the value to go back to when the constraints or
  // the watermark warning reject the choice.
  const BYTE kept = settings->byResolution;
  Quality_GetResolution(page, context);
  const LONG result = DoConstraints(0, page, tooltip, WORD(kQcResolutionList), -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    settings->byResolution = kept;
    Quality_SelectResolution(page, settings);
  }
  if (WarnOfUnfitWatermark(page, context)) {
    settings->byResolution = kept;
    Quality_SelectResolution(page, settings);
  }
  DispHintControl(page, context, page_id);
  // Compared with the old value, so a choice that was put back does not mark the page as changed.
  // The hint and `update` run in either case.
  if (settings->byResolution != kept) MarkPageChanged(page);
  update(page, context);
}

void QualityMatchChange(HWND page, const QualityPageKind& kind) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  QualityChange(
      page, kind, kQcMatchList, true, [&] { Quality_GetColorMatch(page, context); },
      [&] {
        Quality_SelectColorMatch(page, settings);
        // The item's selection counts from 0 while nMethod counts from 1, so method 1 selects
        // entry 0.
        if (!IsSheetStateHost(context)) UpdateOptItemSel(context, 10, LONG(settings->ColorICM.nMethod) - 1);
      },
      settings->nColorMatch, settings->ColorICM);
}

BOOL Quality_OnDialogButton(HWND page, int control, QualityRefresh update) {
  const PageContext* context = GetPageContext(page);
  const OEMDEV* settings = GetPageSettings(context);
  switch (control) {
    case kQcColorAdjustButton:
      if (RunSubDialog(page, context, kColorAdjustTemplate, ColorAdjustT1DlgProc, 0) == IDOK) update(page, context);
      // Repainted after a cancelled dialog too, whereas `update` runs only on IDOK.
      InvalidateRect(page, nullptr, FALSE);
      return TRUE;
    case kQcFontButton:
      if (RunSubDialog(page, context, kFontSettingTemplate, FontSettingDlgProc, 0) == IDOK) update(page, context);
      return TRUE;
    case kQcSettingButton: {
      // Without settings the match is 0, which opens neither dialog; the button is still answered
      // with TRUE and the page refreshed.
      const BYTE match = settings != nullptr ? settings->nColorMatch : 0;
      if (match == 7) {
        RunSubDialog(page, context, kIcmSettingTemplate, IcmSettingDlgProc, 0);
      } else if (match == 8) {
        // OpenColorSettingDialog is called directly rather than through RunSubDialog, so the
        // active state is set and cleared around it here. It must be cleared whatever the result.
        SetSubDialogActive(context, 1);
        const INT_PTR result = OpenColorSettingDialog(page, context);
        SetSubDialogActive(context, 0);
        if (result == IDOK) MarkPageChanged(page);
      }
      update(page, context);
      InvalidateRect(page, nullptr, FALSE);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace vx::dproc
