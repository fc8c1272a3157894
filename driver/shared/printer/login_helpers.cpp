// The address of a login and the silent login with stored credentials.
#include <cstring>
#include <vector>

#include <plat/codepage.h>
#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/text.h>
#include <plat/winspool.h>
#include <vx/bound_export.h>
#include <vx/device_access_session.h>
#include <vx/login_helpers.h>
#include <vx/printer_host_address.h>
#include <vx/printer_names.h>

namespace vx {
namespace {

constexpr BYTE kAddressFromPort = 0;
constexpr BYTE kAddressTyped = 2;

// Writes to the output only on success and adds no terminator of its own: it relies on the caller
// having zeroed the whole buffer.
void PortAddress(HANDLE printer, LPSTR out, DWORD capacity) {
  const std::vector<BYTE> buffer = GetPrinterInfoBlock(printer, 2);
  if (buffer.size() < sizeof(PRINTER_INFO_2W)) return;
  DWORD needed = 0;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  if (info->pPrinterName == nullptr) return;
  std::vector<CHAR> found(capacity, 0);
  // Cleared first because a lookup that succeeds but leaves ERROR_INSUFFICIENT_BUFFER is treated
  // as no address; a stale error from an earlier call would otherwise discard a good one.
  SetLastError(ERROR_SUCCESS);
  if (!GetPrinterHostAddress(info->pPrinterName, found.data(), capacity, &needed) ||
      GetLastError() == ERROR_INSUFFICIENT_BUFFER)
    return;
  std::memcpy(out, found.data(), strnlen(found.data(), capacity - 1));
}

void TypedAddress(const DevOption* devoption, LPSTR out, DWORD capacity) {
  constexpr int kUnits = sizeof(DevOption::IPAddress) / sizeof(WCHAR);
  WCHAR text[kUnits];
  // Copied as bytes, so the field needs no alignment. It may fill all its units without a NUL,
  // which is why the length is counted against kUnits.
  std::memcpy(text, reinterpret_cast<const BYTE*>(devoption) + offsetof(DevOption, IPAddress), sizeof text);
  int length = 0;
  while (length < kUnits && text[length] != 0) ++length;
  if (length == 0) return;
  std::vector<CHAR> ansi(capacity, 0);
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, ansi.data(), int(capacity - 1), nullptr, nullptr);
  if (bytes > 0) std::memcpy(out, ansi.data(), size_t(bytes));
}

}  // namespace

// The output is emptied before anything else is checked, so a null option block or another
// acquisition kind yields an empty string.
void GetPrinterPortHostA(HANDLE printer, const DevOption* devoption, LPSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  std::memset(out, 0, capacity);
  if (devoption == nullptr) return;
  if (devoption->CustomAcquisition == kAddressFromPort)
    PortAddress(printer, out, capacity);
  else if (devoption->CustomAcquisition == kAddressTyped)
    TypedAddress(devoption, out, capacity);
}

// Returns 1 when no session could be started, else the session's own last result, where 0 means no
// error. The error buffer, if given, must hold kLoginErrorBytes.
DWORD CheckHiddenLogin(HMODULE ui_module, HANDLE printer, LPCSTR host, const OEMDEV* oemdev, LPSTR error) {
  if (error != nullptr) std::memset(error, 0, kLoginErrorBytes);
  if (host == nullptr || host[0] == '\0' || ui_module == nullptr) return 1;
  auto startup = BoundExport<DlapiHiddenStartupAndConnectFn>(ui_module, "DLAPI_Hidden_StartupAndConnect");
  auto cleanup = BoundExport<DlapiCleanupFn>(ui_module, "DLAPI_Cleanup");
  // Both exports are needed before the start: without the cleanup a started session could not be
  // released.
  if (startup == nullptr || cleanup == nullptr) return 1;
  DeviceAccessSession* session = startup(printer, oemdev, host, FALSE);
  if (session == nullptr) return 1;
  // The result and the error text are taken out before the cleanup, as the session must not be
  // read after it.
  const DWORD result = session->dwLastResult;
  if (result != 0 && error != nullptr && session->pszErrorText != nullptr)
    std::memcpy(error, session->pszErrorText, strnlen(session->pszErrorText, kLoginErrorBytes - 1));
  cleanup(session);
  return result;
}

// Case is ignored. Null and unknown texts give 0, which stays distinct from the 3 of a literal
// "Unidentified".
WORD GetEncryptionSettingKind(LPCSTR text) {
  if (text == nullptr) return 0;
  if (lstrcmpiA(text, "FactoryDefault") == 0) return 1;
  if (lstrcmpiA(text, "UserDefined") == 0) return 2;
  if (lstrcmpiA(text, "Unidentified") == 0) return 3;
  return 0;
}

}  // namespace vx
