// Encrypting a placeholder's value by the model's method and turning the
// result into its hexadecimal text. A marked value is never written in the
// clear: without a method, or when the hexadecimal text would not fit, the
// value fails.
#include <cstdio>
#include <cstring>
#include <vector>

#include <vx/device_model.h>
#include <vx/pdev.h>

#include "model/renderer_model.h"
#include "pjl/pjl_value_encryption.h"
#include "pjl_header/pjl_value_cipher.h"

namespace {

BYTE MethodOf(const DeviceModel* model) {
  if (model == nullptr) return kPjlEncryptionNone;
  if (model->bMachineEncryption == kPjlEncryptionAes || model->bMachineEncryption == kPjlEncryptionDes)
    return model->bMachineEncryption;
  return kPjlEncryptionNone;
}

}  // namespace

BOOL PjlEncryptionAvailable() { return MethodOf(ModuleDeviceModel()) != kPjlEncryptionNone; }

BOOL EncryptPjlPlaceholderValue(PDEV* pdev, LPSTR value, DWORD capacity, DWORD n, LONG maxlen, ULONGLONG* length) {
  const DeviceModel* device = ModuleDeviceModel();
  if (MethodOf(device) == kPjlEncryptionNone || capacity == 0) return FALSE;
  if (value[0] == 0) return TRUE;  // nothing to hide: the value stays empty
  const PjlEncryptionModel model = PjlEncryptionModelOf(*device, SelectedOpMachine(&pdev->DevMode.DevDMode.DevOption));
  std::vector<BYTE> work(capacity + 1, 0);
  std::memcpy(work.data(), value, strnlen(value, capacity));
  const DWORD bytes = EncryptPjlValue(pdev->hPrinter, &pdev->DevMode.DevDMode.DevOption, model, work.data(), n);
  const ULONGLONG hex = ULONGLONG(bytes) * 2;
  if (bytes == 0 || hex >= capacity || (maxlen >= 0 && hex > ULONGLONG(maxlen))) return FALSE;
  for (DWORD i = 0; i < bytes; ++i) std::snprintf(value + 2 * i, 3, "%02X", work[i]);
  value[hex] = 0;
  *length = hex;
  std::memset(work.data(), 0, work.size());
  return TRUE;
}
