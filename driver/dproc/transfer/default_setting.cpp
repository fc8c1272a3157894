// Default settings: a settings file becomes the printer's defaults for new
// documents ("DefaultOEMDEV", "DefaultDevOption") and its Default preset
// ("DefaultEasySet").
#include <cstring>

#include <plat/memory.h>
#include <plat/registry.h>
#include <plat/winspool.h>
#include <vx/default_settings.h>
#include <vx/devmode_check.h>
#include <vx/page_services.h>

#include <dproc/module_state.h>
#include <dproc/settings_transfer.h>

#include "transfer_common.h"

namespace vx::dproc {
namespace {

// Loads the printer's current defaults, lets a settings file change a private copy of them and
// writes the outcome back as three printer data values. SprinstDefaultSetting opens the printer
// and owns the buffers, DefaultSetting does the merging, and StoreDefaults writes through Store.
// The copy and the device options are seeded before the file is read, and nothing is written until
// the file has been accepted.
bool Store(HANDLE printer, LPCWSTR name, const void* data, DWORD size) {
  return SetPrinterDataW(printer, const_cast<LPWSTR>(name), REG_BINARY,
                         static_cast<LPBYTE>(const_cast<void*>(data)), size) == ERROR_SUCCESS;
}

// The settings and the document's text as the printer's defaults; 0 or 9.
DWORD StoreDefaults(HANDLE printer, const OEMDEV& settings, const ::DevOption& devoption,
                    const SettingFile* document) {
  // The writes stop at the first failure and the earlier ones stay in place, so a result of 9 does
  // not mean that nothing was stored.
  if (!Store(printer, u"DefaultOEMDEV", &settings, sizeof settings) ||
      !Store(printer, u"DefaultDevOption", &devoption, sizeof devoption))
    return kSprinstDataWrite;
  DWORD bytes = 0;
  const LPWSTR text = SettingFile_ToText(document, &bytes);
  const bool stored = text != nullptr && Store(printer, u"DefaultEasySet", text, bytes);
  if (text != nullptr) GlobalFree(text);
  return stored ? kSprinstOk : kSprinstDataWrite;
}

DWORD DefaultSetting(HANDLE printer, LPWSTR printer_name, LPCWSTR path, SettingsBundle* bundle, OEMDEV* copy) {
  transfer::DefaultDevMode devmode;
  if (const DWORD result = devmode.Load(printer, printer_name); result != kSprinstOk) return result;
  std::memcpy(copy, devmode.settings(), sizeof *copy);
  // The reader gets the caller's copy through the bundle, so the clearing and the checksum below
  // act on the block it filled.
  bundle->pOemDev = copy;
  std::memcpy(&bundle->DevOption, &ModuleDefaults().devoption, sizeof bundle->DevOption);
  SettingFile* read = nullptr;
  if (const DWORD result = transfer::ReadSettingsFile(printer, path, bundle, &read); result != kSprinstOk)
    return result;
  transfer::OwnedDocument document(read);
  copy->EasySetState = 0;
  std::memset(copy->EasySetPresetName, 0, sizeof copy->EasySetPresetName);
  // Every user of the printer reads this copy: what one user typed stays out.
  ClearOemDevCredentials(copy);
  // The checksum must follow the last change to the copy; taken before the preset name or
  // credentials are cleared, it would not match the stored bytes.
  OemDev_StoreChecksum(copy);
  return StoreDefaults(printer, *copy, bundle->DevOption, document.get());
}

}  // namespace

DWORD SprinstDefaultSetting(LPCSTR printer_name, LPCSTR file_name) {
  transfer::TransferNames names(printer_name, file_name);
  // SetPrinterDataW needs administer access, which PRINTER_ALL_ACCESS includes.
  transfer::OpenPrinter printer(names.printer, PRINTER_ALL_ACCESS);
  if (!printer.ok()) return kSprinstOpenFailed;
  transfer::OwnedBundle bundle;
  auto* copy = static_cast<OEMDEV*>(GlobalAlloc(GPTR, sizeof(OEMDEV)));
  DWORD result = kSprinstNoMemory;
  if (bundle.get() != nullptr && copy != nullptr)
    result = DefaultSetting(printer.handle(), names.printer, names.file, bundle.get(), copy);
  if (copy != nullptr) GlobalFree(copy);
  return result;
}

}  // namespace vx::dproc
