// The device's encryption passphrase: asked through VORMEX_U and kept only
// enciphered in the DevOption block.
#include <algorithm>
#include <cstring>

#include <vx/credential_text.h>
#include <vx/login_helpers.h>

#include <duicore/device_options.h>
#include <duicore/module.h>

namespace vx::duicore {
namespace {

constexpr int kCipherCapacity = DEVOPTION_ENCRYPTION_PASS_MAX;

}  // namespace

::DlapiGetEncryptionFn BindGetEncryption() {
  return BoundExport<::DlapiGetEncryptionFn>(LoadUiProcLibrary(), "DLAPI_GetEncryption");
}

BOOL GetDeviceEncryption(HANDLE printer, DevOption* devoption, OEMDEV* oemdev, CHAR* text, SHORT* length,
                         SHORT* kind, ::DlapiGetEncryptionFn get_encryption) {
  if (get_encryption == nullptr || text == nullptr || length == nullptr || kind == nullptr) return FALSE;
  CHAR host[kLoginHostBytes] = {};
  GetPrinterPortHostA(printer, devoption, host, sizeof host);
  if (host[0] == 0) return FALSE;
  BOOL ok = FALSE;
  EncryptionSettingRecord reply{};
  get_encryption(nullptr, printer, host, devoption, oemdev, &ok, &reply);
  if (!ok) {
    std::memset(&reply, 0, sizeof reply);
    return FALSE;
  }
  // The reply is read within its fields: the kind in its 32 bytes, the
  // passphrase in at most 20 of its 32.
  CHAR kind_text[sizeof reply.szKind + 1] = {};
  std::memcpy(kind_text, reply.szKind, sizeof reply.szKind);
  *kind = SHORT(GetEncryptionSettingKind(kind_text));
  const size_t size = strnlen(reply.szPassphrase, kDevicePassphraseBytes);
  std::memset(text, 0, kDevicePassphraseBytes + 1);
  std::memcpy(text, reply.szPassphrase, size);
  *length = SHORT(size);
  std::memset(&reply, 0, sizeof reply);
  return TRUE;
}

void EncryptDevicePassphrase(HANDLE printer, const CHAR* text, SHORT length, SHORT kind, DevOption* devoption) {
  if (devoption == nullptr) return;
  CHAR buffer[kCipherCapacity] = {};
  const size_t size = text == nullptr || length <= 0 ? 0 : strnlen(text, std::min<size_t>(length, kDevicePassphraseBytes));
  std::memcpy(buffer, text, size);
  // Never kept in the clear: in every mode the wrappers encipher it (without
  // a configured mode, with AES and the default key text).
  const int enciphered = EncryptUserString(printer, buffer, kCipherCapacity);
  if (enciphered > 0 && enciphered < kCipherCapacity) {
    std::memset(devoption->EncryptionPass, 0, sizeof devoption->EncryptionPass);
    std::memcpy(devoption->EncryptionPass, buffer, size_t(enciphered) + 1);
    devoption->nEncryptionPassLen = SHORT(enciphered);
  }
  devoption->nEncryptionKey = kind == kPassphraseUser && enciphered > 0 ? 1 : 0;
  std::memset(buffer, 0, sizeof buffer);
}

void RefreshDevicePassphrase(SheetState* state) {
  if (state == nullptr || state->pWorkDevMode == nullptr) return;
  DriverDevModeCopy* work = state->pWorkDevMode;
  CHAR text[kDevicePassphraseBytes + 1] = {};
  SHORT length = 0, kind = 0;
  if (GetDeviceEncryption(state->hPrinter, &work->DevDMode.DevOption, &work->devmode.oem, text, &length, &kind,
                          BindGetEncryption()))
    EncryptDevicePassphrase(state->hPrinter, text, length, kind, &work->DevDMode.DevOption);
  std::memset(text, 0, sizeof text);
}

}  // namespace vx::duicore
