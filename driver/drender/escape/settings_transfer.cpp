// The settings transfer a settings tool runs through the printer's device
// context (codes 10000 to 10004): VORMEX_U is loaded by its full path in
// the renderer's folder for each call, its export called and the module
// freed again.
#include <cstring>
#include <memory>

#include <plat/kernel.h>
#include <plat/modules.h>
#include <vx/bound_export.h>
#include <vx/private_escapes.h>
#include <vx/vpd_version.h>

#include "escape/escapes.h"
#include "model/renderer_model.h"

namespace {

namespace esc = vx::escape;

// VORMEX_U beside the renderer, loaded for one call.
class SettingsModule {
 public:
  SettingsModule() {
    WCHAR path[MAX_PATH] = {};
    if (VpdDataFilePath(RendererModel().hModule, u"VORMEX_U.DLL", path, MAX_PATH)) module_ = LoadLibraryW(path);
  }
  ~SettingsModule() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  SettingsModule(const SettingsModule&) = delete;
  SettingsModule& operator=(const SettingsModule&) = delete;
  // Null when the module is not there; its exports are bound with BoundExport.
  HMODULE handle() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

const char* ExportOf(ULONG code) {
  if (code >= ULONG(esc::kSprinstExport) && code <= ULONG(esc::kSprinstDefault))
    return kSprinstExportNames[code - esc::kSprinstExport];
  return code == ULONG(esc::kSprinstErrorMsg) ? kSprinstErrorMsgName : nullptr;
}

// Export, import, personal-information import and default settings: the
// names as given, each ended within its field.
LONG Transfer(const EscapeCall& call) {
  if (!call.In(sizeof(SprinstEscIn)) || !call.Out(4)) return 0;
  auto input = std::make_unique<SprinstEscIn>();
  std::memcpy(input.get(), call.in, sizeof(SprinstEscIn));
  input->szFileName[sizeof input->szFileName - 1] = 0;
  input->szPrinterName[sizeof input->szPrinterName - 1] = 0;
  const SettingsModule module;
  const auto transfer = vx::BoundExport<SprinstTransferFn>(module.handle(), ExportOf(call.code));
  if (transfer == nullptr) return 0;
  const DWORD result = transfer(input->szPrinterName, input->szFileName);
  std::memcpy(call.out, &result, sizeof result);
  return 1;
}

// The text of a result code, at most n - 1 characters into n zeroed bytes.
LONG ErrorMessage(const EscapeCall& call) {
  if (!call.In(4) || !call.Out(1)) return 0;
  const SettingsModule module;
  const auto message = vx::BoundExport<SprinstErrorMsgFn>(module.handle(), kSprinstErrorMsgName);
  if (message == nullptr) return 0;
  DWORD code = 0;
  std::memcpy(&code, call.in, sizeof code);
  const LPCSTR text = message(code);
  std::memset(call.out, 0, call.out_size);
  if (text != nullptr) std::memcpy(call.out, text, strnlen(text, call.out_size - 1));
  return 1;
}

}  // namespace

bool SettingsTransferSupported(ULONG code) {
  const char* name = ExportOf(code);
  if (name == nullptr) return false;
  const SettingsModule module;
  return vx::BoundExport<void (*)()>(module.handle(), name) != nullptr;
}

LONG SettingsTransferEscape(const EscapeCall& call) {
  if (call.code == ULONG(esc::kSprinstErrorMsg)) return ErrorMessage(call);
  if (ExportOf(call.code) != nullptr) return Transfer(call);
  return -1;
}
