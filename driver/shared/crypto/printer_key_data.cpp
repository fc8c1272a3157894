// The printer data "InitDataBackup": written at printer set-up, read whenever
// a value of that printer is enciphered with the per-printer key.
#include <vx/credential_keys.h>

#include <vector>

#include <plat/error.h>
#include <plat/registry.h>
#include <plat/winspool.h>

namespace vx {
namespace {

// "InitDataBackup" holds 64 bytes; a value far larger is not one of ours.
constexpr DWORD kLargestBackup = 4096;

}  // namespace

std::optional<CredentialKeyText> GetPrinterKeyString(HANDLE printer) {
  if (GetCredentialSettings().key_id != 0) return std::nullopt;
  DWORD type = 0;
  DWORD needed = 0;
  const DWORD status = GetPrinterDataW(printer, kInitDataBackupValue, &type, nullptr, 0, &needed);
  if ((status != ERROR_MORE_DATA && status != ERROR_SUCCESS) || needed == 0 || needed > kLargestBackup) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(needed);
  if (GetPrinterDataW(printer, kInitDataBackupValue, &type, bytes.data(), needed, &needed) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  bytes.resize(needed);
  return PrinterKeyTextFromBackup(bytes);
}

BOOL SetUIAesKeyInfo(HANDLE printer) {
  if (GetCredentialSettings().key_id != 0) return TRUE;
  std::uint8_t backup[kInitDataBackupSize];
  if (!MakeInitDataBackup(backup)) {
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
  }
  const DWORD status = SetPrinterDataW(printer, kInitDataBackupValue, REG_BINARY, backup, sizeof backup);
  if (status != ERROR_SUCCESS) {
    SetLastError(status);
    return FALSE;
  }
  return TRUE;
}

}  // namespace vx
