// The Configure page's device queries: whether the device may be asked, the
// installed options, the paper in the input trays, and the authentication
// and encryption settings. Each goes through VORMEX_D (over the network, or
// through the page's USB status block) or through a device-access session.
#include <cstring>
#include <vector>

#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/default_settings.h>
#include <vx/device_query.h>
#include <vx/login_helpers.h>
#include <vx/printer_connection.h>
#include <vx/printer_names.h>
#include <vx/text_field.h>

#include <dproc/common_helpers.h>
#include <dproc/configure_page.h>
#include <dproc/configure_state.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_access.h>
#include <dproc/device_procedures.h>
#include <dproc/media_type_list.h>
#include <dproc/middle_server_cache.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

using IsEnableBdcLibFn = BOOL (*)();
using IsCommunicateDeviceFn = BOOL (*)(LPCSTR, INT*);
using GetStatusUsbFn = PrinterStatusBlock* (*)(HANDLE);
using DeleteStatusUsbFn = void (*)(PrinterStatusBlock*);
using IsSupportModelUsbFn = BOOL (*)(HANDLE, const PrinterStatusBlock*);
using OptionRequestFn = BOOL (*)(LPCSTR, DWORD, OptionQueryItem*);
using OptionRequestUsbFn = BOOL (*)(HANDLE, const PrinterStatusBlock*, DWORD, OptionQueryItem*);
using TrayStatusFn = BOOL (*)(LPCSTR, DWORD, TrayStatusRecord*);
using TrayStatusUsbFn = BOOL (*)(HANDLE, const PrinterStatusBlock*, DWORD, TrayStatusRecord*);

constexpr DWORD kWarningCaption = 7;
constexpr DWORD kCannotQuery = 152, kUnsupportedModel = 153, kNoAnswer = 154;
constexpr DWORD kMachineChangedText = 438, kQuestionCaption = 8;

// Returns FALSE so that a caller can report and leave in one statement. With `messages` off the
// failure stays silent, as the automatic query in AcquireAll needs.
BOOL Fail(HWND page, BOOL messages, DWORD text) {
  if (messages) MsgBoxFmtInt(page, kWarningCaption, text, 0, MB_ICONWARNING, 0, 0);
  return FALSE;
}

// Statuses 5 to 8 have texts of their own, 290 to 293, so status 6 shows 291. Any other failure
// falls back to the general no-answer text.
DWORD ConnectionMessage(PrnConnectStatus status) {
  switch (status) {
    case 5: return 290;
    case 6: return 291;
    case 7: return 292;
    case 8: return 293;
    default: return kNoAnswer;
  }
}

void CopyKey(CHAR (&out)[kOptionKeywordSize], LPCSTR key) {
  CopyTextField(out, sizeof out, key);
}

// Keyword comparison on the first 31 characters, case ignored.
bool SameKey(LPCSTR a, LPCSTR b) {
  CHAR left[kOptionKeywordSize], right[kOptionKeywordSize];
  CopyKey(left, a);
  CopyKey(right, b);
  return lstrcmpiA(left, right) == 0;
}

LONG ChoiceByKeyword(const DeviceOptionRow& row, LPCSTR key) {
  // An item the device left empty gives -1, which makes the caller keep the stored choice.
  if (key == nullptr || key[0] == 0) return -1;
  const DWORD count = DeviceOptionChoiceCount(row);
  for (DWORD i = 0; i < count; ++i)
    if (SameKey(row.pValues[i].head.szKeyword, key)) return LONG(i);
  return -1;
}

// The fields a different machine takes from the module defaults.
void ResetForOtherMachine(DevOption* options) {
  const DevOption& defaults = ModuleDefaults().devoption;
  std::memcpy(options->TrayMedia, defaults.TrayMedia, sizeof options->TrayMedia);
  options->nEncryptionKey = defaults.nEncryptionKey;
  std::memcpy(options->EncryptionPass, defaults.EncryptionPass, sizeof options->EncryptionPass);
  options->nEncryptionPassLen = defaults.nEncryptionPassLen;
  options->OptionCount = defaults.OptionCount;
  std::memcpy(options->Option, defaults.Option, sizeof options->Option);
}

// FALSE: the user kept the stored machine (the whole query ends).
bool CheckMachine(HWND page, DevOption* options, const std::vector<OptionQueryItem>& items, LPCSTR machine,
                  BOOL interactive) {
  for (const OptionQueryItem& item : items) {
    // Passes over the items for other options, and over the machine item when the answer matches
    // the stored keyword. In that case the loop ends without a reset.
    if (!SameKey(item.szOption, "OpMachine") || SameKey(item.szResult, machine)) continue;
    // Automatic acquisition accepts the new machine without asking. With it off, the user decides
    // if the call is interactive, and a call that is not goes on without a reset.
    if (options->AutoAcquisition != 0) ResetForOtherMachine(options);
    else if (interactive) {
      if (MsgBoxFmtInt(page, kQuestionCaption, kMachineChangedText, 0, MB_ICONQUESTION | MB_YESNO, 0, 0) != IDYES)
        return false;
      ResetForOtherMachine(options);
    }
    return true;
  }
  return true;
}

// Sends one request for all options and has the results written into `items` in place. The caller
// must already have made sure that the page work exists, because it is used here unchecked.
bool QueryOptions(const PageContext* context, LPCSTR address, std::vector<OptionQueryItem>& items) {
  const PageWork* work = GetPageWork(context);
  if (work->bUsbConnection != 0) {
    auto request = DeviceEntry<OptionRequestUsbFn>(kDDProc_OptionRequest_USB);
    // A library without this entry point counts as a failed query, just like a device that does
    // not answer.
    return request != nullptr &&
           request(GetPageHPrinter(context), work->pUsbStatus, DWORD(items.size()), items.data()) != FALSE;
  }
  auto request = DeviceEntry<OptionRequestFn>(kDDProc_OptionRequest);
  return request != nullptr && address != nullptr && request(address, DWORD(items.size()), items.data()) != FALSE;
}

}  // namespace

// The block was made by the device library, so it is handed back to that library's own delete
// function. Clearing the pointer makes a second call do nothing.
void FreeUsbStatus(const PageContext* context) {
  PageWork* work = GetPageWork(context);
  if (work == nullptr || work->pUsbStatus == nullptr) return;
  if (auto remove = DeviceEntry<DeleteStatusUsbFn>(kDDProc_DeletePrinterStatus_USB)) remove(work->pUsbStatus);
  work->pUsbStatus = nullptr;
}

// Works from the outside in: the connection, then the library for network devices, then the device
// itself and its model. Without `query` it stops after the first two and returns TRUE, so the
// result alone does not say that the device answered; bDeviceReady does.
BOOL CheckDeviceReady(HWND page, const PageContext* context, BOOL query, BOOL messages) {
  PageWork* work = GetPageWork(context);
  DevOption* options = GetPageDevOption(context);
  if (work == nullptr || options == nullptr) return FALSE;
  WCHAR name[MAX_PATH] = {};
  GetPrinterNameByHandle(GetPageHPrinter(context), name, MAX_PATH);
  // Cleared before the first check that can fail, so every early return leaves the device marked
  // as not ready.
  work->bDeviceReady = 0;
  BOOL usb = FALSE;
  // Also fills in the device address and tells whether the printer is on USB, which decides the
  // path for all later queries.
  const PrnConnectStatus status = CheckPrinterConnection(TRUE, DeviceProcedures().hModule, name, options, &usb,
                                                         work->szDeviceAddress, sizeof work->szDeviceAddress);
  if (status != 0) return Fail(page, messages, ConnectionMessage(status));
  work->bUsbConnection = usb;
  auto bdc = DeviceEntry<IsEnableBdcLibFn>(kDDProc_IsEnableBdcLib);
  // This check of the library applies to network devices only; a USB printer goes on without it.
  if (!usb && (bdc == nullptr || bdc() == FALSE)) return Fail(page, messages, kCannotQuery);
  if (!query) return TRUE;
  if (usb) {
    // The block of an earlier query is released before its pointer is overwritten. The new one
    // stays in the page work, where the option and tray queries use it.
    FreeUsbStatus(context);
    auto get = DeviceEntry<GetStatusUsbFn>(kDDProc_GetPrinterStatus_USB);
    work->pUsbStatus = get != nullptr ? get(GetPageHPrinter(context)) : nullptr;
    if (work->pUsbStatus == nullptr) return Fail(page, messages, kNoAnswer);
    auto supported = DeviceEntry<IsSupportModelUsbFn>(kDDProc_IsSupportModel_USB);
    if (supported == nullptr || !supported(GetPageHPrinter(context), work->pUsbStatus))
      return Fail(page, messages, kUnsupportedModel);
  } else {
    auto communicate = DeviceEntry<IsCommunicateDeviceFn>(kDDProc_IsCommunicateDevice);
    // The call's result says whether the device answered, and model_ok whether the model is
    // supported, so the two failures get different messages.
    INT model_ok = 0;
    if (communicate == nullptr || !communicate(work->szDeviceAddress, &model_ok)) return Fail(page, messages, kNoAnswer);
    if (model_ok == 0) return Fail(page, messages, kUnsupportedModel);
  }
  work->bDeviceReady = 1;
  return TRUE;
}

// Asks the device for each option's installed choice and stores those that differ. `cancelled` is
// set only when the user keeps the stored machine; a failed query leaves it FALSE and the options
// unchanged.
void AcquireDeviceOptionChoices(HWND page, const PageContext* context, LPCSTR address, BOOL interactive,
                                BOOL* cancelled) {
  if (cancelled != nullptr) *cancelled = FALSE;
  DevOption* options = GetPageDevOption(context);
  const DeviceOptionRow* rows = ModuleDeviceOptionList();
  const DWORD count = DeviceOptionRowCount(rows);
  if (options == nullptr || GetPageWork(context) == nullptr || count == 0) return;
  const LONG machine_row = FindDeviceOption(rows, "OpMachine");
  CHAR machine[kOptionKeywordSize] = {};
  // The keyword of the stored machine is copied before the query, as CheckMachine compares the
  // device's answer with it.
  if (machine_row >= 0)
    if (LPCSTR key = SelectedOptionKeywordAt(options, rows, DWORD(machine_row))) CopyKey(machine, key);
  std::vector<OptionQueryItem> items(count);
  // strncpy adds no terminator when it fills its limit, so the copy stops one short and relies on
  // the item having started zeroed.
  for (DWORD i = 0; i < count; ++i) std::strncpy(items[i].szOption, rows[i].szKeyword, kOptionKeywordSize - 1);
  if (!QueryOptions(context, address, items)) return;
  // Must come before the loop below: a reset to the defaults replaces all stored choices, and the
  // device's answers then have to go on top of them.
  if (machine_row >= 0 && !CheckMachine(page, options, items, machine, interactive)) {
    if (cancelled != nullptr) *cancelled = TRUE;
    return;
  }
  bool changed = false;
  for (DWORD i = 0; i < count; ++i) {
    // Items and rows share their index, since the request was built in row order. An answer that
    // matches none of the row's choices gives -1 and is passed over.
    const LONG choice = ChoiceByKeyword(rows[i], items[i].szResult);
    // If position 2 is stored and the device reports position 2, nothing is written and the sheet
    // is not marked as changed.
    if (choice < 0 || DWORD(choice) == options->Option[i]) continue;
    options->Option[i] = DWORD(choice);
    changed = true;
  }
  if (changed) SendMessageW(GetParent(page), PSM_CHANGED, WPARAM(page), 0);
  RefreshOptionControls(page, context, 0);
  ApplyConfigureEnableRules(page, context);
}

void AcquireTrayMedia(HWND page, const PageContext* context, LPCSTR address) {
  (void)page;
  DevOption* options = GetPageDevOption(context);
  const PageWork* work = GetPageWork(context);
  if (options == nullptr || work == nullptr) return;
  // The number of trays sets the size of the request, and without trays the device is not asked.
  const DWORD trays = TakeTrayKeys(options);
  if (trays == 0) return;
  std::vector<TrayStatusRecord> records(trays);
  for (DWORD i = 0; i < trays; ++i) std::strncpy(records[i].szTray, options->TrayMedia[i].szTrayKey, 31);
  BOOL ok = FALSE;
  if (work->bUsbConnection != 0) {
    if (auto query = DeviceEntry<TrayStatusUsbFn>(kDDProc_InputTrayStatus_USB))
      ok = query(GetPageHPrinter(context), work->pUsbStatus, trays, records.data());
  } else if (auto query = DeviceEntry<TrayStatusFn>(kDDProc_InputTrayStatus); query != nullptr && address != nullptr) {
    ok = query(address, trays, records.data());
  }
  // A failed query returns before the first tray is touched, so the stored media never mixes old
  // and new values.
  if (!ok) return;
  for (DWORD i = 0; i < trays; ++i) ApplyTrayStatus(options, i, records[i]);
}

// Reads both settings from the device, then marks the sheet and refreshes the controls once for
// both. The passphrase edit is not filled here; the Refresh and Acquisition Setting handlers do
// that through ShowEncryptionControls when bEncFromDevice is set.
void AcquireAuthAndEncryption(HWND page, const PageContext* context) {
  InitDeviceAddress(page, context);
  PageWork* work = GetPageWork(context);
  DevOption* options = GetPageDevOption(context);
  if (work == nullptr || options == nullptr) return;
  HANDLE printer = GetPageHPrinter(context);
  BOOL changed = FALSE;
  const BOOL auth = GetAuthDevOption(printer, work->szDeviceAddress, options, &changed);
  // Server information kept from before a change of the authentication setting no longer fits, so
  // it is deleted and the reset flag set to 0.
  if (ModelSwitchOn(&DeviceModel::nInterimAuthenticSetting) && changed) {
    DeleteMiddleServerControlInfo(printer);
    SetMiddleServerResetFlag(printer, 0);
  }
  BOOL encryption = FALSE;
  if (ModelSwitchOn(&DeviceModel::nEncryptionKey)) {
    // Cleared before the query, so a failure cannot leave the page showing an earlier answer as
    // the device's current setting.
    work->bEncFromDevice = 0;
    BOOL ok = FALSE;
    EncryptionSettingRecord record{};
    encryption = GetEncryption(page, printer, work->szDeviceAddress, options, GetPageSettings(context), &ok, &record);
    // Both the return value and `ok` must report success before the record is used.
    if (encryption && ok) {
      const WORD kind = GetEncryptionSettingKind(record.szKind);
      work->bEncFromDevice = 1;
      work->nEncKind = SHORT(kind);
      std::memset(work->szDevicePassphrase, 0, sizeof work->szDevicePassphrase);
      std::memcpy(work->szDevicePassphrase, record.szPassphrase, 20);
      // Only kind 2 switches the option on. For any other kind it is stored as off, though the
      // passphrase is still kept.
      const SHORT use = kind == 2 ? 1 : 0;
      if (options->nEncryptionKey != use) {
        options->nEncryptionKey = use;
        // The box is set here because RefreshOptionControls does not update it, while the enable
        // rules below read its state.
        CheckDlgButton(page, kEncryptionKeyBox, use != 0 ? BST_CHECKED : BST_UNCHECKED);
        changed = TRUE;
      }
      CHAR stored[21];
      DecryptStoredPassphrase(context, stored);
      // The lengths are compared as well because lstrcmpiA follows the locale's sorting rules
      // rather than comparing byte by byte.
      if (std::strlen(stored) != std::strlen(work->szDevicePassphrase) ||
          lstrcmpiA(stored, work->szDevicePassphrase) != 0)
        changed = TRUE;
      std::memset(stored, 0, sizeof stored);
    }
    std::memset(&record, 0, sizeof record);
  }
  if (auth || encryption) {
    if (changed) SendMessageW(GetParent(page), PSM_CHANGED, WPARAM(page), 0);
    RefreshOptionControls(page, context, 0);
  } else {
    // With neither setting read there is nothing new to show, so only the constraints run again.
    DoConstraints(0, page, ConfigureState().hTooltip, kRefreshButton, -1);
  }
  ApplyConfigureEnableRules(page, context);
}

// The silent form of Refresh: it shows no messages and asks no question about a different machine.
// It stops at once if the device is not ready, leaving the stored settings alone.
void AcquireAll(HWND page, const PageContext* context) {
  if (!CheckDeviceReady(page, context, TRUE, FALSE)) return;
  PageWork* work = GetPageWork(context);
  AcquireTrayMedia(page, context, work->szDeviceAddress);
  MediaTypeList_Fill(page, context);
  AcquireDeviceOptionChoices(page, context, work->szDeviceAddress, FALSE, nullptr);
  AcquireAuthAndEncryption(page, context);
}

}  // namespace vx::dproc
