// The Consumables dialog (template 152): twelve supply items asked from the
// device over SNMP through VORMEX_D, each shown by what the device answered,
// a level bar with its percentage or a status text; Refresh asks again and
// "Order on-line" opens the ordering page in the browser.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/text.h>
#include <vx/colour_lists.h>
#include <vx/device_query.h>
#include <vx/printer_names.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/printer_pages.h>
#include <dproc/sub_dialog.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

using IsModelOkFn = BOOL (*)(LPCSTR);
using MrkSupRequestFn = BOOL (*)(LPCSTR, DWORD, SupplyQueryItem*);
using MrkSupItemListFn = const BYTE* (*)();

// The number of items asked for in one request, and also the number of control groups in the
// template.
constexpr int kItems = 12;
constexpr LONG kRefreshButton = 1782;
constexpr LONG kOrderButton = 1783;
constexpr WCHAR kDefaultOrderAddress[] = u"https://www.tarvel-quimbra.example/supplies";

// The supply table's rows: name, kind, sub-item flag, then fields not read here.
constexpr DWORD kSupplyRowSize = 80;
// Byte offsets into a row, which is read as raw bytes; they must match the layout of the table
// that VORMEX_D returns.
constexpr DWORD kSupplyKindOffset = 32;
constexpr DWORD kSupplySubItemOffset = 36;

const PageHelpEntry kHelp[] = {{kRefreshButton, 8120}, {kOrderButton, 8130}, {IDCANCEL, -1}, {0, 0}};

// Items count from 1 and own four ids in a row: item 1 has 1784 to 1787, item 12 has 1828 to 1831.
// An n of 0 would give 1782 and 1783 for the bar and the percentage, which are the Refresh and
// Order buttons.
LONG Label(int n) { return 1780 + 4 * n; }
LONG Status(int n) { return 1781 + 4 * n; }
LONG Bar(int n) { return 1782 + 4 * n; }
LONG Percent(int n) { return 1783 + 4 * n; }

// TRUE when `key` names a row of VORMEX_D's supply table that is a sub-item.
bool IsSubItem(LPCSTR key) {
  auto list = DeviceEntry<MrkSupItemListFn>(kGET_MrkSupItemList);
  const BYTE* row = list != nullptr ? list() : nullptr;
  for (; row != nullptr; row += kSupplyRowSize) {
    INT kind = 0, sub = 0;
    std::memcpy(&kind, row + kSupplyKindOffset, sizeof kind);
    // The table comes without a row count; the first kind outside the known range ends the search.
    if (kind < kSupplyNone || kind > kSupplyNotAvailable) return false;
    // A name may fill all 32 bytes without a terminator, so the copy has one byte more, already
    // zero.
    CHAR name[33] = {};
    std::memcpy(name, row, 32);
    std::memcpy(&sub, row + kSupplySubItemOffset, sizeof sub);
    if (lstrcmpA(name, key) == 0) return sub != 0;
  }
  return false;
}

void ShowLabels(HWND dialog) {
  const DlgDispString* set = ConsumablesStrings();
  // The first entry is the dialog's title and the others are labels. An entry without text is
  // skipped, which leaves the template's wording in place.
  for (const DlgDispString* entry = set; entry->szKey[0] != 0; ++entry) {
    if (entry->szText[0] == 0) continue;
    WCHAR text[kDlgTextCapacity + 4] = {};
    CHAR key[kDlgKeyCapacity + 1] = {};
    std::memcpy(key, entry->szKey, kDlgKeyCapacity);
    // Sub-items are indented by four blanks; the four extra units of the buffer make room for
    // them.
    if (entry != set && IsSubItem(key)) lstrcpyW(text, u"    ");
    lstrcpynW(text + lstrlenW(text), entry->szText, int(kDlgTextCapacity));
    if (entry == set) {
      SetWindowTextW(dialog, text);
      continue;
    }
    // Control slots are used up to the first zero, and a slot with kNoControl is passed over
    // without ending the list.
    for (DWORD slot = 0; slot < kDlgControlSlots && entry->nCtrlId[slot] != 0; ++slot)
      if (entry->nCtrlId[slot] != kNoControl) SetDlgItemTextW(dialog, entry->nCtrlId[slot], text);
  }
}

// The status text of a value, by key; empty for other values.
void StatusText(INT value, LPWSTR out, DWORD capacity) {
  static constexpr LPCSTR kKeys[] = {"ConsumEmpty", "ConsumNearEmpty", "ConsumNearFull", "ConsumFull", "ConsumReady"};
  out[0] = 0;
  // Values 1 to 5 pick the keys in order, so 3 gives "ConsumNearFull". The output is emptied
  // beforehand and stays empty for other values or a missing key.
  if (value < 1 || value > 5) return;
  const DlgDispString* entry = FindDispString(ConsumablesStrings(), kKeys[value - 1]);
  if (entry != nullptr) lstrcpynW(out, entry->szText, int(capacity < kDlgTextCapacity ? capacity : kDlgTextCapacity));
}

// Each kind decides which of the item's controls are visible. With kSupplyNone the label stays and
// only the value disappears, while kSupplyNotAvailable hides the label too.
void ShowItem(HWND dialog, int n, const SupplyQueryItem& item) {
  switch (item.nKind) {
    case kSupplyNone:
      for (LONG control : {Status(n), Bar(n), Percent(n)}) ShowDlgItem(dialog, control, FALSE);
      return;
    case kSupplyLevel: {
      ShowDlgItem(dialog, Status(n), FALSE);
      ShowDlgItem(dialog, Bar(n), TRUE);
      ShowDlgItem(dialog, Percent(n), TRUE);
      HWND bar = GetDlgItem(dialog, Bar(n));
      // The range goes first because the bar clips its position to it. The value is itself a
      // percentage: 42 sets the bar to 42 and the text to "42%".
      SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
      SendMessageW(bar, PBM_SETBARCOLOR, 0, LPARAM(item.crColor));
      SendMessageW(bar, PBM_SETPOS, WPARAM(item.nValue), 0);
      WCHAR text[16] = {};
      _snwprintf(text, 16, u"%d%%", int(item.nValue));
      SetDlgItemTextW(dialog, Percent(n), text);
      return;
    }
    case kSupplyStatus: {
      ShowDlgItem(dialog, Status(n), TRUE);
      ShowDlgItem(dialog, Bar(n), FALSE);
      ShowDlgItem(dialog, Percent(n), FALSE);
      WCHAR text[kDlgTextCapacity] = {};
      StatusText(item.nValue, text, kDlgTextCapacity);
      SetDlgItemTextW(dialog, Status(n), text);
      return;
    }
    case kSupplyNotAvailable:
      for (LONG control : {Label(n), Status(n), Bar(n), Percent(n)}) ShowDlgItem(dialog, control, FALSE);
      return;
    default:
      return;
  }
}

// Called when the dialog opens and again for Refresh. Without page work, without an address or
// after a failed request it returns early, and the controls keep what they showed before.
void QuerySupplies(HWND dialog) {
  const PageContext* page = GetPageContext(dialog);
  const PageWork* work = GetPageWork(page);
  if (work == nullptr) return;
  CHAR address[kDeviceAddressCapacity + 1] = {};
  std::memcpy(address, work->szDeviceAddress, kDeviceAddressCapacity);
  if (address[0] == 0) return;
  auto model_ok = DeviceEntry<IsModelOkFn>(kMIB_IsModelOK);
  // A missing entry point counts the same as a model that the check turns down.
  if (model_ok == nullptr || !model_ok(address)) {
    WCHAR printer[kDriverNameCapacity] = {};
    GetPrinterNameByHandle(GetPageHPrinter(page), printer, kDriverNameCapacity);
    MessageBoxW(dialog, u"Printer is not support.", printer, MB_OK | MB_ICONWARNING);
    return;
  }
  SupplyQueryItem items[kItems] = {};
  // The request identifies each supply by name, from "Consumable1" to "Consumable12", so items[0]
  // belongs to control group 1.
  for (int i = 0; i < kItems; ++i) _snprintf(items[i].szName, sizeof items[i].szName, "Consumable%d", i + 1);
  auto request = DeviceEntry<MrkSupRequestFn>(kMIB_MrkSupRequest);
  if (request == nullptr || !request(address, kItems, items)) return;
  for (int i = 0; i < kItems; ++i) ShowItem(dialog, i + 1, items[i]);
}

// The data file's address when it is a web address, else the built-in one,
// so that a text of the file never starts a program.
bool StartsWithNoCase(LPCSTR text, LPCSTR prefix) {
  CHAR head[16] = {};
  const size_t length = std::strlen(prefix);
  // The prefix must leave room for a terminator in the 16 bytes of head; a text shorter than the
  // prefix cannot match.
  if (length >= sizeof head || std::strlen(text) < length) return false;
  std::memcpy(head, text, length);
  return lstrcmpiA(head, prefix) == 0;
}

void OrderOnline(HWND dialog) {
  CHAR text[sizeof ModuleDeviceSettings().consumablesUrl] = {};
  // The last byte is left out of the copy and stays zero, so the text ends even if the setting
  // fills its whole field.
  std::memcpy(text, ModuleDeviceSettings().consumablesUrl, sizeof text - 1);
  const bool web = StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
  WCHAR address[sizeof text] = {};
  if (!web || MultiByteToWideChar(CP_ACP, 0, text, -1, address, int(std::size(address))) == 0)
    lstrcpyW(address, kDefaultOrderAddress);
  OpenUrl(dialog, address);
}

void OnInit(HWND dialog) {
  // Labels come before the query, because ShowItem may hide some of them again.
  ShowLabels(dialog);
  QuerySupplies(dialog);
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, GetPageContext(dialog), kConsumablesDialogId);
  if (ModuleDeviceSettings().xmartButton == 0) {
    HWND order = GetDlgItem(dialog, kOrderButton);
    // The button is shrunk to nothing and also disabled, so the keyboard cannot reach it either.
    SetWindowPos(order, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    EnableWindow(order, FALSE);
  }
}

}  // namespace

INT_PTR CALLBACK ConsumablesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // No string set is passed to the shared step; ShowLabels writes the texts itself because of the
  // indents.
  if (SubDialogPreProc(kConsumablesDialogId, nullptr, dialog, message, wparam, lparam, &result)) return result;
  const auto help = reinterpret_cast<DWORD_PTR>(kHelp);
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kRefreshButton: QuerySupplies(dialog); return TRUE;
        case kOrderButton: OrderOnline(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item != nullptr && item->CtlID == UINT(kHintIconControl)) DrawStopIconItem(dialog, item);
      return TRUE;
    }
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
