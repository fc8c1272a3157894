// The form file management dialog's question to the printer: the forms it
// stores, over SNMP at the host address of the printer's port. The records
// come from the network, so their texts are read within their fields
// whether they end there or not.
#include <cstring>

#include <vx/device_model.h>
#include <vx/device_query.h>
#include <vx/printer_host_address.h>
#include <vx/printer_names.h>

#include <dproc/device_procedures.h>
#include <dproc/module_state.h>

#include "form_file_mgr_internal.h"
#include "overlay_dialog_support.h"

namespace vx::dproc {
namespace {

using IsModelOkFn = BOOL (*)(LPCSTR host);
using OverlayRequestFn = OverlayInfoList* (*)(LPCSTR host, INT kind);
using FreeOverlayInfoFn = void (*)(LPVOID block);

constexpr DWORD kHostCapacity = 64;
constexpr int kFormNameChars = 63;
constexpr INT kStoredForms = 1;

// The field's text up to its NUL or its end.
template <size_t N>
void FieldText(const CHAR (&field)[N], CHAR (&text)[N + 1]) {
  const size_t length = strnlen(field, N);
  std::memcpy(text, field, length);
  text[length] = 0;
}

// The value of the model location whose keyword is the record's location
// key; the default location for a key the model does not list.
LONG LocationOf(const OverlayRecord& record, LONG fallback) {
  CHAR key[sizeof record.szLocation + 1];
  FieldText(record.szLocation, key);
  const DeviceModel* model = ModuleDeviceModel();
  for (const OptionWideTextEntry* row = model != nullptr ? model->pOvlFormLocation : nullptr;
       row != nullptr && OptionIsRow(&row->head); ++row)
    if (strncmp(row->head.szKeyword, key, kOptionKeywordSize) == 0 && std::strlen(key) < kOptionKeywordSize)
      return row->head.nValue;
  return fallback;
}

void MarkRecord(const OverlayRecord& record, DevFormList* list, LONG fallback) {
  CHAR name[sizeof record.szFormName + 1], text[sizeof record.szText + 1];
  FieldText(record.szFormName, name);
  FieldText(record.szText, text);
  const LONG location = LocationOf(record, fallback);
  if (DevFormEntry* known = FindDevForm(list, name, location)) {
    known->bOnDevice = 1;
    return;
  }
  DevFormEntry* added = AddDevForm(list, name, location);
  if (added == nullptr) return;
  added->bOnDevice = 1;
  std::memset(added->szFormName, 0, sizeof added->szFormName);
  std::memcpy(added->szFormName, text, strnlen(text, kFormNameChars));
}

}  // namespace

void FormMgr_QueryPrinter(const PageContext* page, DevFormList* list) {
  if (list == nullptr) return;
  WCHAR printer[kOverlayNameUnits] = {};
  if (!GetPrinterNameByHandle(GetPageHPrinter(page), printer, kOverlayNameUnits)) return;
  CHAR host[kHostCapacity] = {};
  DWORD size = 0;
  if (!GetPrinterHostAddress(printer, host, kHostCapacity, &size) || host[0] == 0) return;
  host[kHostCapacity - 1] = 0;
  const auto model_ok = DeviceEntry<IsModelOkFn>(kMIB_IsModelOK);
  const auto request = DeviceEntry<OverlayRequestFn>(kMIB_OverlayRequest);
  const auto release = DeviceEntry<FreeOverlayInfoFn>(kMIB_FreeOverlayInfo);
  if (model_ok == nullptr || request == nullptr || !model_ok(host)) return;
  OverlayInfoList* answer = request(host, kStoredForms);
  if (answer == nullptr) return;
  const LONG fallback = DefaultOverlayLocation(page);
  for (DWORD i = 0; i < answer->dwCount && answer->pRecords != nullptr; ++i)
    MarkRecord(answer->pRecords[i], list, fallback);
  if (release != nullptr) release(answer);
}

}  // namespace vx::dproc
