// The readers of the Basic page: each takes its control into the live
// settings and the DEVMODE field that mirrors it, and tells the option-item
// host (which does nothing under the printer interface's sheet).
#include <plat/commctrl.h>
#include <vx/option_item_host.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_state.h>

#include <dproc/basic_page.h>
#include <dproc/common_helpers.h>
#include <dproc/consistency_rules.h>
#include <dproc/doc_page.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

// Option items of the host, by their DMPubID.
constexpr BYTE kItemOrientation = 1, kItemCopies = 3, kItemTray = 4, kItemPaper = 9, kItemMediaType = 12;

// A missing control gives -1, the same value CB_GETCURSEL returns when nothing is selected.
LONG ComboIndex(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  return combo != nullptr ? LONG(SendMessageW(combo, CB_GETCURSEL, 0, 0)) : -1;
}

bool IsSpoolerForm(LONG code) { return (code & kSpoolerFormBit) != 0; }
// Both limits belong to the range.
bool IsCustomPaper(LONG code) { return code >= kCustomPaperFirst && code <= kCustomPaperLast; }

}  // namespace

// Only spooler forms and custom papers have a size to fetch here. For other codes, and for a code
// no row carries, sizServerPaper keeps its former value.
void RefreshServerPaper(const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  const LONG code = settings->nPaperSize;
  if (IsSpoolerForm(code)) {
    if (const PaperListEntry* row = FindInPaperRow(context, code))
      settings->sizServerPaper = {SHORT(row->nWidth), SHORT(row->nLength)};
    return;
  }
  const PageWork* work = GetPageWork(context);
  if (!IsCustomPaper(code) || work == nullptr) return;
  // The work data holds the custom papers as raw bytes, which are read in place as a table.
  const auto* customs = reinterpret_cast<const CustomPaperData*>(work->CustomPaperData);
  for (int i = 0; i < CustomPaperCount(customs); ++i) {
    const CustomPaperEntry& entry = customs->Entry[i];
    if (entry.nPaperCode != code) continue;
    // Whole division drops the remainder: a width of 210050 gives 2100.
    settings->sizServerPaper = {SHORT(entry.nWidth / 100), SHORT(entry.nLength / 100)};
    return;
  }
}

namespace {

// A custom paper's or form's size as the page's output paper list holds it.
bool OutputListSize(const PageWork* work, LONG code, OemSize16* size) {
  const auto* rows = static_cast<const PaperListEntry*>(work->pOutPaperList);
  // The list ends at its count or at the first empty keyword, whichever comes first.
  for (LONG i = 0; i < work->nOutPaperCount && rows[i].head.szKeyword[0] != 0; ++i) {
    if (rows[i].nPaperCode != code) continue;
    *size = {SHORT(rows[i].nWidth), SHORT(rows[i].nLength)};
    return true;
  }
  return false;
}

}  // namespace

// Brings sizPaper up to date and copies it to the DEVMODE. Without an output paper list nothing
// changes, because the lookup passed to UpdatePaperSizes searches that list.
void BasicPage_UpdatePaperDims(const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  OEMDEV* settings = GetPageSettings(context);
  DEVMODEW* devmode = GetPageDevMode(context);
  if (work == nullptr || settings == nullptr || work->pOutPaperList == nullptr || work->nOutPaperCount == 0) return;
  UpdatePaperSizes(settings, [work](LONG code, OemSize16* size) { return OutputListSize(work, code, size); });
  if (devmode != nullptr) {
    devmode->dmPaperLength = settings->sizPaper.cy;
    devmode->dmPaperWidth = settings->sizPaper.cx;
  }
}

void MirrorPaperSize(const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  DEVMODEW* devmode = GetPageDevMode(context);
  if (settings == nullptr) return;
  // Stands before the DEVMODE test, so the server-paper size is refreshed even when there is no
  // DEVMODE.
  RefreshServerPaper(context);
  if (devmode == nullptr) return;
  devmode->dmPaperSize = settings->nPaperSize;
  if (settings->nPaperSize == kUserDefinedPaper) {
    devmode->dmPaperLength = settings->sizInUserDefPaperMM.cy;
    devmode->dmPaperWidth = settings->sizInUserDefPaperMM.cx;
    // dmFields tells which DEVMODE members are valid, so a custom size has to announce its length
    // and width as well as its code.
    devmode->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  } else {
    devmode->dmPaperLength = devmode->dmPaperWidth = 0;
    // Other sizes are known by their code alone; the length and width bits are cleared while the
    // remaining fields stay announced.
    devmode->dmFields = (devmode->dmFields & ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_PAPERSIZE;
  }
}

BOOL BasicPage_GetPaperSize(HWND page, const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  OEMDEV* settings = GetPageSettings(context);
  if (work == nullptr || settings == nullptr || work->pInPaperList == nullptr || work->nInPaperCount == 0)
    return FALSE;
  if (const OptionHead* row = SelectedRow(page, kBasicPaperSize)) settings->nPaperSize = SHORT(row->nValue);
  // Has to run before BasicPage_UpdatePaperDims: it zeroes the DEVMODE dimensions of a standard
  // size, and the next call fills them in again from sizPaper.
  MirrorPaperSize(context);
  BasicPage_UpdatePaperDims(context);
  // The host gets the position in the combo box, not the paper code.
  UpdateOptItemSel(context, kItemPaper, ComboIndex(page, kBasicPaperSize));
  return TRUE;
}

void BasicPage_GetOutputSize(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  if (const OptionHead* row = SelectedRow(page, kBasicOutPaperSize)) settings->nOutPaperSize = SHORT(row->nValue);
  // The output size has no DEVMODE field of its own here; what follows from it are the paper
  // dimensions.
  BasicPage_UpdatePaperDims(context);
}

void BasicPage_GetScaleAuto(HWND page, const PageContext* context) {
  if (OEMDEV* settings = GetPageSettings(context)) settings->bScaleAuto = IsControlChecked(page, kBasicZoomAuto) ? 1 : 0;
}

BOOL BasicPage_GetZoom(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const PageWork* work = GetPageWork(context);
  if (settings == nullptr) return TRUE;
  BOOL ok = FALSE;
  const LONG zoom = EditNumber(page, kBasicZoom, FALSE, &ok);
  // The limits apply only while the page validates, so a number can pass through short values as
  // it is typed. On the way to 150 the setting holds 1 and then 15; validating at 15 brings the
  // message.
  if (work != nullptr && work->bValidating != 0 && (!ok || zoom < kZoomMin || zoom > kZoomMax)) {
    MsgBoxFmtInt(page, 1, 2, 10, MB_ICONWARNING, kZoomMin, kZoomMax);
    return FALSE;
  }
  if (ok) settings->nScale = SHORT(zoom);
  return TRUE;
}

void BasicPage_GetOrientation(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  // Anything but a checked Portrait button counts as landscape, including a template without that
  // button.
  const BYTE orientation = IsControlChecked(page, kBasicPortrait) ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  if (DEVMODEW* devmode = GetPageDevMode(context)) devmode->dmOrientation = orientation;
  UpdateOptItemSel(context, kItemOrientation, orientation == DMORIENT_PORTRAIT ? 0 : 1);
  // The mirror and the host are already up to date here; only the layout adjustments are skipped
  // when the orientation is the same.
  if (settings->nOrientation == orientation) return;
  settings->nOrientation = orientation;
  // Each adjustment returns nonzero when it changed something, and only then is the page marked
  // and repainted.
  const auto step = [page](LONG changed) {
    if (changed == 0) return;
    MarkPageChanged(page);
    InvalidatePage(page);
  };
  step(CheckBindingEdge(context));
  step(NormalizePageLayout(settings));
  step(NormalizeBookletOrder(settings));
  step(NormalizeLayoutMode(settings));
  UpdateBasicControls(page, context);
}

BOOL BasicPage_GetPaperType(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const OptionHead* row = SelectedRow(page, kBasicMediaType);
  if (settings == nullptr || row == nullptr) return TRUE;
  const SHORT kept = settings->nMediaType;
  // Stored before the question, because ConfirmOhpInterleave reads the settings. The DEVMODE and
  // the host are touched only after its consent, so a declined question has just this one field to
  // undo.
  settings->nMediaType = SHORT(row->nValue);
  if (!ConfirmOhpInterleave(page, context, kBasicMediaType)) {
    settings->nMediaType = kept;
    return FALSE;
  }
  if (DEVMODEW* devmode = GetPageDevMode(context)) devmode->dmMediaType = DWORD(settings->nMediaType);
  UpdateOptItemSel(context, kItemMediaType, ComboIndex(page, kBasicMediaType));
  return TRUE;
}

void BasicPage_GetTray(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const OptionHead* row = SelectedRow(page, kBasicTray);
  if (settings == nullptr || row == nullptr) return;
  settings->nDefaultSource = SHORT(row->nValue);
  if (DEVMODEW* devmode = GetPageDevMode(context)) devmode->dmDefaultSource = settings->nDefaultSource;
  UpdateOptItemSel(context, kItemTray, ComboIndex(page, kBasicTray));
}

// The spin of the copies has no buddy of its own: the typed number is put
// into its position first, so that the position (the range's number nearest
// to it) is what is stored.
BOOL BasicPage_GetCopies(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const PageWork* work = GetPageWork(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr) return TRUE;
  BOOL ok = FALSE;
  // Read as signed, so a typed minus sign gives a negative number, which the lower limit rejects
  // while validating.
  const LONG copies = EditNumber(page, kBasicCopies, TRUE, &ok);
  if (work != nullptr && work->bValidating != 0 &&
      (!ok || copies < LONG(model->wCopiesMin) || copies > LONG(model->wCopiesMax))) {
    MsgBoxFmtInt(page, 1, 2, 11, MB_ICONWARNING, model->wCopiesMin, model->wCopiesMax);
    return FALSE;
  }
  HWND spin = GetDlgItem(page, kBasicCopiesSpin);
  if (!ok || spin == nullptr) return TRUE;
  SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(WORD(copies), 0));
  const WORD kept = settings->nCopies;
  // UDM_GETPOS reports an error in the high word, so only the low word is the number. With a spin
  // range of 1 to 999, a typed 1200 comes back as 999.
  settings->nCopies = LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0));
  // Asked only when the number really changed, so reading the same value again brings no question.
  if (settings->nCopies != kept && !ConfirmOhpInterleave(page, context, kBasicCopies)) {
    settings->nCopies = kept;
    return FALSE;
  }
  if (DEVMODEW* devmode = GetPageDevMode(context)) devmode->dmCopies = SHORT(settings->nCopies);
  // Unlike the combo boxes, this item gets the number itself and not a row position.
  UpdateOptItemSel(context, kItemCopies, settings->nCopies);
  return TRUE;
}

BOOL BasicPage_GetCollate(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return TRUE;
  const BYTE kept = settings->bCollate;
  settings->bCollate = IsControlChecked(page, kBasicCollate) ? 1 : 0;
  // The new state is already stored when the question looks at it, and it is put back on a No.
  if (settings->bCollate != kept && !ConfirmOhpInterleave(page, context, kBasicCollate)) {
    settings->bCollate = kept;
    return FALSE;
  }
  SetCollateCheck(context, settings->bCollate);
  return TRUE;
}

BOOL BasicPage_GetStoreJob(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const OptionHead* row = SelectedRow(page, kBasicStoreJob);
  // FALSE makes OnStoreJob stop before the rules run, since there is no row to take a method from.
  if (settings == nullptr || row == nullptr) return FALSE;
  settings->nOutputMethod = BYTE(row->nValue);
  return TRUE;
}

void ShowFitZoom(HWND page, const PageContext* context, BOOL only_if_different) {
  const LONG zoom = CalcFitToPaperZoom(GetPageDevMode(context), GetPageSettings(context), 0);
  // A result of zero or less means there is no fitting zoom to show, and the edit keeps its
  // number.
  if (zoom <= 0) return;
  if (only_if_different && zoom == EditNumber(page, kBasicZoom, TRUE, nullptr)) return;
  // Only the edit is written, not nScale. ShowEditNumber is not used here, so the change is not
  // covered by its filter for the page's own writes.
  SetDlgItemInt(page, kBasicZoom, UINT(zoom), FALSE);
}

void RecomputeInchSize(const DeviceModel* model, const OemSize16& mm, SIZE* inches) {
  // Models with bPaperSizeFigureMFP get ten times finer inches. Adding 127, half of 254, rounds to
  // the nearest unit: 2100 gives 210127 / 254 = 827 at scale 100, and 2100127 / 254 = 8268 at
  // scale 1000.
  const LONG scale = model != nullptr && model->bPaperSizeFigureMFP != 0 ? 1000 : 100;
  inches->cx = (LONG(mm.cx) * scale + 127) / 254;
  inches->cy = (LONG(mm.cy) * scale + 127) / 254;
}

}  // namespace vx::dproc
