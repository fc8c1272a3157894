// The lists of the Quality pages: the static choice rows (colour mode, two
// colours, colour matching, pattern, compression, edge) and the model's
// Resolution list, filled with each row as its item's data, selected from
// the settings and read back into them.
#include <vx/device_model.h>
#include <vx/option_item_host.h>
#include <vx/static_choice_lists.h>

#include <dproc/choice_offers.h>
#include <dproc/quality_pages.h>

namespace vx::dproc {
namespace {

// Fills, selects and reads back the lists of both Quality pages. A fill attaches each row's
// address to its item, so a selection is found by the row's value and not by its position, and
// reading back takes the value from the selected item's row. The row tables must therefore outlive
// the lists, and a fill must come before a select. Values read back go into the page's settings;
// outside the printer interface's sheet, matching and resolution also update the host's option
// items.
constexpr int kNoSelection = -1;

// Serves combo boxes and list boxes alike, as the caller passes the messages. Null means no
// selection, for which both kinds answer with a negative index.
template <typename Row>
const Row* SelectedRow(HWND page, int control, UINT get_selection, UINT get_data) {
  HWND list = GetDlgItem(page, control);
  const LRESULT at = SendMessageW(list, get_selection, 0, 0);
  if (at < 0) return nullptr;
  const LRESULT data = SendMessageW(list, get_data, WPARAM(at), 0);
  // Both kinds of list report an error as -1, which must not be taken for a row's address.
  return data == LRESULT(-1) ? nullptr : reinterpret_cast<const Row*>(data);
}

// Selects the first item whose row has `value`; none when no row has it.
void SelectByValue(HWND page, int control, LONG value, UINT count_message, UINT data_message, UINT select) {
  HWND list = GetDlgItem(page, control);
  const LRESULT count = SendMessageW(list, count_message, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // Each row type is read through OptionHead here, which relies on the head being the first
    // member of the row.
    const auto* head = reinterpret_cast<const OptionHead*>(SendMessageW(list, data_message, WPARAM(i), 0));
    if (head != nullptr && head != reinterpret_cast<const OptionHead*>(-1) && head->nValue == value) {
      SendMessageW(list, select, WPARAM(i), 0);
      return;
    }
  }
  // An index of -1 clears the selection, so a value missing from the list shows as blank and not
  // as the row selected before.
  SendMessageW(list, select, WPARAM(kNoSelection), 0);
}

const ResolutionEntry* ResolutionRows() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr ? model->pResolution : nullptr;
}

// The print-black modes of `nPrintBlack`.
OptionEntry g_printBlackModes[] = {ChoiceRow("PrnBk_TextAndGraphics", 0), ChoiceRow("PrnBk_All", 1), ChoiceEndRow()};

}  // namespace

OptionEntry* QualityChoiceRows(LPCWSTR feature) { return FindStaticChoiceList(feature); }
OptionEntry* PrintBlackModeRows() { return g_printBlackModes; }

// Stops at the table's end row. A null table leaves the combo empty.
void Quality_FillOptionCombo(HWND page, int control, const OptionEntry* rows) {
  HWND combo = GetDlgItem(page, control);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (WPARAM i = 0; rows != nullptr && OptionIsRow(&rows[i].head); ++i) {
    // CB_INSERTSTRING at index i keeps the table's order, even in a combo that sorts.
    const LRESULT at = SendMessageW(combo, CB_INSERTSTRING, i, LPARAM(rows[i].szDisplay));
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(&rows[i]));
  }
}

void Quality_SelectOption(HWND page, int control, LONG value) {
  SelectByValue(page, control, value, CB_GETCOUNT, CB_GETITEMDATA, CB_SETCURSEL);
}

// On FALSE `value` is left as it was, and callers then leave their setting unchanged.
BOOL Quality_ReadOption(HWND page, int control, LONG* value) {
  const auto* head = SelectedRow<OptionHead>(page, control, CB_GETCURSEL, CB_GETITEMDATA);
  if (head == nullptr) return FALSE;
  *value = head->nValue;
  return TRUE;
}

// ---- Colour matching (list box 1028) ---------------------------------------------
// The rows of the colour settings that the device description lists.
void Quality_FillColorMatchList(HWND page) {
  HWND list = GetDlgItem(page, kQcMatchList);
  // Drawing is held back until the list is complete, so the emptied and half-filled list is not
  // painted.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const DeviceModel* model = ModuleDeviceModel();
  const auto* rows =
      model != nullptr ? static_cast<const OptionEntry*>(ChoiceFieldRows(*model, "nColorMatch")) : nullptr;
  for (DWORD i = 0; rows != nullptr && OptionIsRow(&rows[i].head); ++i) {
    // The row is attached at the index the list box returns, which is right even if the box sorts
    // its strings.
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, LPARAM(rows[i].szDisplay));
    SendMessageW(list, LB_SETITEMDATA, WPARAM(at), LPARAM(&rows[i]));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void Quality_SelectColorMatch(HWND page, const OEMDEV* settings) {
  SelectByValue(page, kQcMatchList, settings->nColorMatch, LB_GETCOUNT, LB_GETITEMDATA, LB_SETCURSEL);
}

// Without a selected row neither the field nor the host's item changes. Under the printer
// interface's sheet only the field is written.
void Quality_GetColorMatch(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const auto* row = SelectedRow<OptionEntry>(page, kQcMatchList, LB_GETCURSEL, LB_GETITEMDATA);
  if (settings == nullptr || row == nullptr) return;
  settings->nColorMatch = BYTE(row->head.nValue);
  if (IsSheetStateHost(context)) return;
  // The host's ICM method item follows the choice.
  BYTE& method = settings->ColorICM.nMethod;
  // Value 7 does not go with method 1, so 1 becomes 2 and other methods are kept. Each other
  // matching value sets the method back to 1.
  if (row->head.nValue == 7) method = method == 1 ? 2 : method;
  else method = 1;
  // The host's selection counts from 0 and the method from 1: matching 7 with method 1 gives
  // method 2 and selection 1.
  UpdateOptItemSel(context, 10, LONG(method) - 1);
}

// Looks for 7 and 8, the same values SettingButtonUsable accepts, among the items now in the list.
// Before the fill the answer is FALSE.
BOOL Quality_HasDetailRows(HWND page) {
  HWND list = GetDlgItem(page, kQcMatchList);
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const auto* head = reinterpret_cast<const OptionHead*>(SendMessageW(list, LB_GETITEMDATA, WPARAM(i), 0));
    if (head != nullptr && head != reinterpret_cast<const OptionHead*>(-1) && (head->nValue == 7 || head->nValue == 8))
      return TRUE;
  }
  return FALSE;
}

// ---- Resolution (1013) -----------------------------------------------------------------
void Quality_FillResolutionCombo(HWND page, const PageContext* context) {
  HWND combo = GetDlgItem(page, kQcResolutionList);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // The const is cast away because the watermark mark is written into the model's own rows, where
  // Quality_DrawResolutionItem finds it through the item's data.
  auto* rows = const_cast<ResolutionEntry*>(ResolutionRows());
  const PageWork* work = GetPageWork(context);
  const OEMDEV* settings = GetPageSettings(context);
  const bool marking = !IsSheetStateHost(context) && work != nullptr && settings != nullptr && settings->bWmk != 0;
  // Each row's mark is set to 0 or 1 on every fill, so old marks go once the watermark is turned
  // off. With a wanted size of 72, a row whose fit size is 60 gets 1 and a row with 72 gets 0.
  for (DWORD i = 0; rows != nullptr && OptionIsRow(&rows[i].head); ++i) {
    // Rows past the page work area's sizes get no mark.
    rows[i].nWmkMark = marking && i < kWmkFitRows && work->wWmkFitSize[i] != settings->WmkInfo.wSize ? 1 : 0;
    const LRESULT at = SendMessageW(combo, CB_INSERTSTRING, WPARAM(i), LPARAM(rows[i].szDisplay));
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(&rows[i]));
  }
}

void Quality_SelectResolution(HWND page, const OEMDEV* settings) {
  Quality_SelectOption(page, kQcResolutionList, settings->byResolution);
}

// The code and its three numbers are taken from one row, so they stay in step.
void Quality_GetResolution(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  const auto* row = SelectedRow<ResolutionEntry>(page, kQcResolutionList, CB_GETCURSEL, CB_GETITEMDATA);
  if (settings == nullptr || row == nullptr) return;
  settings->byResolution = BYTE(row->head.nValue);
  settings->nResoH = row->sHorizontal;
  settings->nResoV = row->sVertical;
  settings->nResoBit = row->sKeywordNumber;
  if (IsSheetStateHost(context)) return;
  // Keeps the public DEVMODE in agreement with the private settings, horizontal resolution in
  // dmPrintQuality and vertical in dmYResolution.
  if (DEVMODEW* devmode = GetPageDevMode(context)) {
    devmode->dmPrintQuality = row->sHorizontal;
    devmode->dmYResolution = row->sVertical;
  }
  // Here the value itself is the selection, unlike the ICM method, which is sent less one.
  UpdateOptItemSel(context, 5, settings->byResolution);
}

// ---- Compression, pattern and toner save -------------------------------------------
void Quality_FillCompressionCombo(HWND page) {
  Quality_FillOptionCombo(page, kQcCompressionList, QualityChoiceRows(u"ImageCompression"));
}

void Quality_FillPatternCombo(HWND page) {
  Quality_FillOptionCombo(page, kQcPatternList, QualityChoiceRows(u"Pattern"));
}

void Quality_SelectCompression(HWND page, const OEMDEV* settings) {
  Quality_SelectOption(page, kQcCompressionList, settings->nCompressMode);
}

void Quality_SelectPattern(HWND page, const OEMDEV* settings) {
  Quality_SelectOption(page, kQcPatternList, settings->nColorPattern);
}

// A list with no selection leaves the mode as it was.
void Quality_GetCompression(HWND page, OEMDEV* settings) {
  LONG value = 0;
  if (Quality_ReadOption(page, kQcCompressionList, &value)) settings->nCompressMode = BYTE(value);
}

void Quality_GetPattern(HWND page, OEMDEV* settings) {
  LONG value = 0;
  if (Quality_ReadOption(page, kQcPatternList, &value)) settings->nColorPattern = BYTE(value);
}

void Quality_SetTonerSaveCheck(HWND page, const OEMDEV* settings) {
  CheckDlgButton(page, kQcTonerSave, settings->bTonerSave != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void Quality_GetTonerSave(HWND page, OEMDEV* settings) {
  settings->bTonerSave = IsDlgButtonChecked(page, kQcTonerSave) == BST_CHECKED ? 1 : 0;
}

}  // namespace vx::dproc
