// A stand-in VORMEX_D whose device queries answer from the scenario a test
// sets (test_d_scenario.h), so that every failure of an acquisition can be
// reached.
#include <cstring>

#include <plat/types.h>
#include <vx/device_query.h>
#include <vx/devoption.h>
#include <vx/export.h>

#include "test_d_scenario.h"

using duicoretest::DeviceScenario;

namespace {

// Answers device queries from one scenario object that a test obtains through
// StandinDeviceScenario and edits in place. The network and USB forms of a query end in the same
// helper, Options or Trays, and the USB ones also leave a mark in usb_queries. What was asked is
// written back into the scenario, so the test sets answers before the call and reads the traces
// afterwards.
DeviceScenario g_scenario;
PrinterStatusBlock g_block{};

// The first matching entry wins. At most 32 characters are compared, so a key of that length needs
// no terminator.
const duicoretest::ScriptedAnswer* Find(const char* key) {
  for (int i = 0; i < g_scenario.answer_count; ++i)
    if (std::strncmp(g_scenario.answers[i].key, key, 32) == 0) return &g_scenario.answers[i];
  return nullptr;
}

BOOL Options(DWORD count, OptionQueryItem* items) {
  g_scenario.options_asked = count;
  if (!g_scenario.option_ok) return FALSE;
  // An option without a scripted answer keeps the caller's szResult, and the request still
  // succeeds.
  for (DWORD i = 0; i < count; ++i)
    if (const auto* a = Find(items[i].szOption)) std::memcpy(items[i].szResult, a->answer[0], 32);
  return TRUE;
}

BOOL Trays(DWORD count, TrayStatusRecord* records) {
  g_scenario.trays_asked = count;
  // Recorded before tray_ok is checked, so a refused request leaves its trace too. With a count of
  // 0 the names of an earlier request remain.
  if (count > 0) {
    std::memcpy(g_scenario.first_tray_asked, records[0].szTray, 32);
    std::memcpy(g_scenario.last_tray_asked, records[count - 1].szTray, 32);
  }
  if (!g_scenario.tray_ok) return FALSE;
  for (DWORD i = 0; i < count; ++i) {
    const auto* a = Find(records[i].szTray);
    if (a == nullptr) continue;
    // This order fixes the meaning of a tray's scripted answers: answer[0] is the paper size,
    // answer[5] the hole field.
    CHAR* fields[6] = {records[i].szPaperSize, records[i].szOrientation, records[i].szMediaType,
                       records[i].szMediaWeight, records[i].szMediaColor, records[i].szHole};
    for (int f = 0; f < 6; ++f) std::memcpy(fields[f], a->answer[f], 32);
    records[i].nFilled = 1;
  }
  return TRUE;
}

}  // namespace

VX_EXPORT DeviceScenario* StandinDeviceScenario() { return &g_scenario; }

VX_EXPORT BOOL DDProc_GetPrinterIPAddress(LPCWSTR, const DevOption*, LPSTR out, DWORD capacity, DWORD* needed) {
  // The size includes the terminator, so 1 means an empty address, which fails without setting
  // needed. A nine-character address needs 10: a capacity of 9 fails and reports 10.
  const size_t size = std::strlen(g_scenario.address) + 1;
  if (size == 1) return FALSE;
  if (out == nullptr || capacity < size) {
    if (needed != nullptr) *needed = DWORD(size);
    return FALSE;
  }
  std::memcpy(out, g_scenario.address, size);
  return TRUE;
}

VX_EXPORT PrinterStatusBlock* DDProc_GetPrinterStatus_USB(HANDLE) {
  if (!g_scenario.usb_status) return nullptr;
  // Counts the blocks handed out and not yet given back. Balanced calls bring it back to its
  // starting value, although each caller gets the same static block.
  ++g_scenario.status_blocks;
  return &g_block;
}
VX_EXPORT void DDProc_DeletePrinterStatus_USB(PrinterStatusBlock* block) {
  if (block == &g_block) --g_scenario.status_blocks;
}
VX_EXPORT BOOL DDProc_IsSupportModel_USB(HANDLE, const PrinterStatusBlock*) { return g_scenario.support_model; }
VX_EXPORT BOOL DDProc_IsEnableBdcLib() { return g_scenario.enable_bdc; }
VX_EXPORT BOOL DDProc_IsCommunicateDevice(LPCSTR, INT* model_ok) {
  *model_ok = g_scenario.model_ok;
  return g_scenario.communicate;
}
VX_EXPORT BOOL DDProc_OptionRequest(LPCSTR, DWORD count, OptionQueryItem* items) { return Options(count, items); }
VX_EXPORT BOOL DDProc_OptionRequest_USB(HANDLE, const PrinterStatusBlock*, DWORD count, OptionQueryItem* items) {
  g_scenario.usb_queries = true;
  return Options(count, items);
}
VX_EXPORT BOOL DDProc_InputTrayStatus(LPCSTR, DWORD count, TrayStatusRecord* records) { return Trays(count, records); }
VX_EXPORT BOOL DDProc_InputTrayStatus_USB(HANDLE, const PrinterStatusBlock*, DWORD count, TrayStatusRecord* records) {
  g_scenario.usb_queries = true;
  return Trays(count, records);
}
