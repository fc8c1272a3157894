// AcquireDeviceOptions: installed options and tray media from the device.
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <plat/winspool.h>
#include <vx/device_model.h>
#include <vx/device_query.h>
#include <vx/model_lists.h>
#include <vx/printer_connection.h>

#include <vx/device_lists.h>
#include <duicore/device_options.h>
#include <duicore/module.h>

namespace vx::duicore {
namespace {

// Asks the printer which options are installed and which media its trays hold, and turns the
// answers into values of the DevOption block. AcquireDeviceOptions binds the queries, opens the
// printer and finds the connection, then runs CheckDevice, QueryOptions and QueryTrays, each only
// if the step before returned kAcquireDone. They share one Acquisition, whose copy of the block
// takes their edits; the copy and the change flags go back to the caller only after the last step
// succeeds. CheckDevice must come first, as the USB queries pass the status block it fetches.
constexpr DWORD kHostBytes = 64;
constexpr DWORD kAnswerBytes = 32;

// The nine exports of VORMEX_D the acquisition needs.
struct DeviceQueries {
  PrinterStatusBlock* (*get_status)(HANDLE printer);
  // Releases the block that get_status returned; the Acquisition destructor calls it.
  void (*delete_status)(PrinterStatusBlock* block);
  BOOL (*is_support_model)(HANDLE printer, const PrinterStatusBlock* block);
  BOOL (*is_enable_bdc)();
  // CheckDevice reads the return value as "the device answered" and model_ok as "its model is
  // supported".
  BOOL (*is_communicate)(LPCSTR host, INT* model_ok);
  BOOL (*option_request)(LPCSTR host, DWORD count, OptionQueryItem* items);
  BOOL (*option_request_usb)(HANDLE printer, const PrinterStatusBlock* block, DWORD count, OptionQueryItem* items);
  BOOL (*tray_status)(LPCSTR host, DWORD count, TrayStatusRecord* records);
  BOOL (*tray_status_usb)(HANDLE printer, const PrinterStatusBlock* block, DWORD count, TrayStatusRecord* records);
};

// All nine must be present, whichever connection is in use: one missing name ends the acquisition
// before the printer is opened.
bool BindQueries(HMODULE module, DeviceQueries* q) {
  q->get_status = BoundExport<decltype(q->get_status)>(module, "DDProc_GetPrinterStatus_USB");
  q->delete_status = BoundExport<decltype(q->delete_status)>(module, "DDProc_DeletePrinterStatus_USB");
  q->is_support_model = BoundExport<decltype(q->is_support_model)>(module, "DDProc_IsSupportModel_USB");
  q->is_enable_bdc = BoundExport<decltype(q->is_enable_bdc)>(module, "DDProc_IsEnableBdcLib");
  q->is_communicate = BoundExport<decltype(q->is_communicate)>(module, "DDProc_IsCommunicateDevice");
  q->option_request = BoundExport<decltype(q->option_request)>(module, "DDProc_OptionRequest");
  q->option_request_usb = BoundExport<decltype(q->option_request_usb)>(module, "DDProc_OptionRequest_USB");
  q->tray_status = BoundExport<decltype(q->tray_status)>(module, "DDProc_InputTrayStatus");
  q->tray_status_usb = BoundExport<decltype(q->tray_status_usb)>(module, "DDProc_InputTrayStatus_USB");
  return q->get_status && q->delete_status && q->is_support_model && q->is_enable_bdc && q->is_communicate &&
         q->option_request && q->option_request_usb && q->tray_status && q->tray_status_usb;
}

// An answer of the device, read within its 32-byte field.
struct Answer {
  explicit Answer(const CHAR* field) { std::memcpy(text, field, kAnswerBytes); }
  // Zeroed before the constructor body copies 32 bytes, so the extra byte ends the text even when
  // the device filled the whole field.
  CHAR text[kAnswerBytes + 1] = {};
};

// Everything one acquisition holds, released on every path.
struct Acquisition {
  DeviceQueries q{};
  HANDLE printer = nullptr;
  bool usb = false;
  // The network queries address the device by this name, the USB ones by the printer handle and
  // the status block.
  CHAR host[kHostBytes] = {};
  PrinterStatusBlock* status = nullptr;
  DevOption copy{};
  BOOL options_changed = FALSE;
  BOOL trays_changed = FALSE;

  // The status block is freed by an export of the device module, so the caller must keep that
  // module loaded until the acquisition ends.
  ~Acquisition() {
    if (printer != nullptr) ClosePrinter(printer);
    if (status != nullptr) q.delete_status(status);
  }

  LONG CheckDevice();
  LONG QueryOptions(const vx::DeviceOptionRow* rows);
  LONG QueryTrays(const DeviceModel& model, const vx::MediaTypeLists& media);
};

// Over USB the status block stays in the Acquisition even when the model is unsupported, and the
// destructor releases it. A network device is asked only when is_enable_bdc returns non-zero.
LONG Acquisition::CheckDevice() {
  if (usb) {
    status = q.get_status(printer);
    if (status == nullptr) return kAcquireNoAnswer;
    return q.is_support_model(printer, status) ? kAcquireDone : kAcquireUnsupported;
  }
  if (q.is_enable_bdc() == 0) return kAcquireDisabled;
  INT model_ok = 0;
  if (!q.is_communicate(host, &model_ok)) return kAcquireNoAnswer;
  return model_ok != 0 ? kAcquireDone : kAcquireUnsupported;
}

// The position of the choice named `answer` in an option's choices, or -1.
LONG ChoiceIndex(const OptionEntry* choices, LPCSTR answer) {
  // The result is the row's position, not its nValue: a match on the third row gives 2. Case is
  // ignored.
  LONG index = 0;
  for (auto* row = reinterpret_cast<const OptionHead*>(choices); OptionIsRow(row); row = OptionNext(row), ++index)
    if (lstrcmpiA(row->szKeyword, answer) == 0) return index;
  return -1;
}

LONG Acquisition::QueryOptions(const vx::DeviceOptionRow* rows) {
  DWORD count = 0;
  while (rows != nullptr && rows[count].szKeyword[0] != 0) ++count;
  // A null or empty list is no failure, so the trays are still queried; the authentication step
  // below is passed over too.
  if (count == 0) return kAcquireDone;
  std::unique_ptr<OptionQueryItem[]> items(new (std::nothrow) OptionQueryItem[count]());
  if (!items) return kAcquireNoMemory;
  // Copies one byte less than the field holds; the zero-initialised array supplies the terminator.
  for (DWORD i = 0; i < count; ++i) std::memcpy(items[i].szOption, rows[i].szKeyword, sizeof items[i].szOption - 1);
  const BOOL asked = usb ? q.option_request_usb(printer, status, count, items.get())
                         : q.option_request(host, count, items.get());
  if (!asked) return kAcquireOptionsFailed;
  // Only the rows the block has room for get a choice.
  for (DWORD i = 0; i < count && i < DEVOPTION_MAX_OPTIONS; ++i) {
    const Answer answer(items[i].szResult);
    if (answer.text[0] == 0) continue;
    const LONG index = ChoiceIndex(rows[i].pValues, answer.text);
    // An unknown answer keeps the stored choice. With 1 stored, an answer at position 1 changes
    // nothing, while one at position 2 stores 2 and raises the flag.
    if (index < 0 || copy.Option[i] == DWORD(index)) continue;
    copy.Option[i] = DWORD(index);
    options_changed = TRUE;
  }
  // The authentication call takes the host name, so USB ends here. Over the network, a missing
  // export for it is no failure either.
  if (usb) return kAcquireDone;
  // The device's authentication and account-track settings; their changes
  // count as changed options too.
  if (auto auth = BoundExport<DlapiGetAuthDevOptionFn>(LoadUiProcLibrary(), "DLAPI_GetAuthDevOption")) {
    BOOL auth_changed = FALSE;
    auth(printer, host, &copy, &auth_changed);
    if (auth_changed) options_changed = TRUE;
  }
  return kAcquireDone;
}

// Stores the value of `answer` in `list` through `store` when one is found.
template <typename Store>
void StoreMediaValue(const OptionEntry* list, const CHAR* field, bool* found, Store store) {
  const Answer answer(field);
  LONG value = 0;
  // An answer that is empty or not in the list leaves both the entry and the found flag as they
  // were.
  if (!FindOptionValue(list, answer.text, &value)) return;
  store(value);
  *found = true;
}

LONG Acquisition::QueryTrays(const DeviceModel& model, const vx::MediaTypeLists& media) {
  // Rows with this value are left out, so tray indexes count only the others: if it stands first
  // in the list, the second row becomes trays[0].
  const LONG automatic = InTrayTable()[0].sCode;
  std::vector<const OptionHead*> trays;
  for (auto* row = reinterpret_cast<const OptionHead*>(model.pInTray); OptionIsRow(row); row = OptionNext(row))
    if (row->nValue != automatic) trays.push_back(row);
  if (trays.empty()) return kAcquireDone;
  std::unique_ptr<TrayStatusRecord[]> records(new (std::nothrow) TrayStatusRecord[trays.size()]());
  if (!records) return kAcquireNoMemory;
  // The index i ties trays, records and copy.TrayMedia together, so all three must keep the same
  // order.
  for (size_t i = 0; i < trays.size(); ++i) {
    std::memcpy(records[i].szTray, trays[i]->szKeyword, sizeof records[i].szTray - 1);
    // Trays beyond the block's entries stay in the query, but nothing is kept for them.
    if (i >= DEVOPTION_TRAYS) continue;
    TrayMediaEntry& entry = copy.TrayMedia[i];
    // Key and value are rewritten on each run so that an entry names the tray its media belong to;
    // this alone does not raise trays_changed.
    std::memset(entry.szTrayKey, 0, sizeof entry.szTrayKey);
    std::memcpy(entry.szTrayKey, trays[i]->szKeyword, sizeof entry.szTrayKey - 1);
    entry.nTrayValue = trays[i]->nValue;
  }
  const DWORD count = DWORD(trays.size());
  const BOOL asked = usb ? q.tray_status_usb(printer, status, count, records.get())
                         : q.tray_status(host, count, records.get());
  if (!asked) return kAcquireTraysFailed;
  bool found = false;
  for (size_t i = 0; i < trays.size() && i < DEVOPTION_TRAYS; ++i) {
    const TrayStatusRecord& r = records[i];
    TrayMediaEntry& e = copy.TrayMedia[i];
    // Each property is looked up in its own list and stored separately, so an unrecognised one
    // keeps its old value beside newly stored neighbours.
    StoreMediaValue(media.lists[vx::kMediaSize], r.szPaperSize, &found, [&](LONG v) { e.PaperSize = SHORT(v); });
    StoreMediaValue(media.lists[vx::kMediaOrientation], r.szOrientation, &found,
                    [&](LONG v) { e.PaperDir = SHORT(v); });
    StoreMediaValue(media.lists[vx::kMediaType], r.szMediaType, &found, [&](LONG v) { e.PaperType = SHORT(v); });
    StoreMediaValue(media.lists[vx::kMediaWeight], r.szMediaWeight, &found,
                    [&](LONG v) { e.PaperWeight = SHORT(v); });
    StoreMediaValue(media.lists[vx::kMediaColor], r.szMediaColor, &found, [&](LONG v) { e.PaperColor = SHORT(v); });
    StoreMediaValue(media.lists[vx::kMediaHole], r.szHole, &found, [&](LONG v) { e.PaperPrePunched = BYTE(v); });
  }
  // One recognised answer is enough, even if it equals the stored value; options_changed, in
  // contrast, needs a difference.
  if (found) trays_changed = TRUE;
  return kAcquireDone;
}

}  // namespace

// Yields the nValue of the first row whose keyword matches, ignoring case. On FALSE the caller's
// value is untouched.
BOOL FindOptionValue(const OptionEntry* list, LPCSTR keyword, LONG* value) {
  if (keyword == nullptr || keyword[0] == 0 || value == nullptr) return FALSE;
  for (auto* row = reinterpret_cast<const OptionHead*>(list); OptionIsRow(row); row = OptionNext(row)) {
    if (lstrcmpiA(row->szKeyword, keyword) == 0) {
      *value = row->nValue;
      return TRUE;
    }
  }
  return FALSE;
}

LONG AcquireDeviceOptions(BOOL usb_detection, HMODULE device_module, LPCWSTR printer_name, DevOption* devoption,
                          BOOL* options_changed, BOOL* trays_changed) {
  const DeviceModel* model = ModuleDeviceModel();
  const vx::MediaTypeLists* media = vx::ModuleMediaTypeLists();
  if (device_module == nullptr || printer_name == nullptr || devoption == nullptr || model == nullptr ||
      media == nullptr)
    return kAcquireMissingArgument;
  Acquisition a;
  if (!BindQueries(device_module, &a.q)) return kAcquireMissingExport;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer_name), &a.printer, nullptr)) {
    // Keeps the destructor from closing a handle that was never opened.
    a.printer = nullptr;
    return kAcquireNotOpened;
  }
  BOOL is_usb = FALSE;
  const PrnConnectStatus connection =
      CheckPrinterConnection(usb_detection, device_module, printer_name, devoption, &is_usb, a.host, kHostBytes);
  // A connection failure is passed on as its own status number, next to the kAcquire codes.
  if (connection != kConnectOk) return LONG(connection);
  a.usb = is_usb != FALSE;
  // Taken after the connection check, which receives the caller's own block, so the copy starts
  // from whatever that call left there.
  std::memcpy(&a.copy, devoption, sizeof a.copy);
  LONG result = a.CheckDevice();
  if (result == kAcquireDone) result = a.QueryOptions(vx::ModuleDeviceOptionList());
  if (result == kAcquireDone) result = a.QueryTrays(*model, *media);
  if (result != kAcquireDone) return result;
  if (options_changed != nullptr) *options_changed = a.options_changed;
  if (trays_changed != nullptr) *trays_changed = a.trays_changed;
  std::memcpy(devoption, &a.copy, sizeof a.copy);
  return kAcquireDone;
}

}  // namespace vx::duicore
