// DocumentPropertiesW and AdvancedDocumentPropertiesW: the spooler hands the
// request to the printer's configuration module, loaded for the one call.
#include <plat/kernel.h>
#include <plat/winspool.h>

#include <string>
#include <vector>

#include "config_module.h"

namespace {

// The printer to ask: the caller's handle, or one opened by name.
class Printer {
 public:
  Printer(HANDLE given, LPCWSTR name) : handle_(given) {
    // A caller's handle wins over the name, which is opened just when the handle is null and the
    // name is not empty. owned_ is set on a successful open alone, so the destructor never closes
    // a handle that belongs to the caller.
    if (handle_ == nullptr && name != nullptr && *name != 0 && OpenPrinterW(name, &handle_, nullptr)) owned_ = true;
  }
  ~Printer() {
    if (owned_) ClosePrinter(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
  bool owned_ = false;
};

std::vector<WCHAR> NameCopy(LPCWSTR name) {
  // A null name becomes a buffer holding just the terminator, so data() still gives the module a
  // writable, empty string.
  if (name == nullptr) return {0};
  return std::vector<WCHAR>(name, name + std::char_traits<char16_t>::length(name) + 1);
}

}  // namespace

extern "C" LONG DocumentPropertiesW(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output,
                                    DEVMODEW* input, DWORD mode) {
  // Without DM_IN_BUFFER the input pointer carries no meaning: it is neither checked here nor
  // passed on in the call below. Both tests of the flag must stay alike.
  if (plat::spool::RefusedDevMode((mode & DM_IN_BUFFER) != 0 ? input : nullptr)) return -1;
  const Printer target(printer, device);
  if (target.get() == nullptr) return -1;
  // Declared after target so that it is destroyed first, while the printer handle it was built
  // from is still open.
  const plat::spool::ConfigModule module(target.get());
  auto call = plat::BoundExport<PFN_DrvDocumentProperties>(module.handle(), "DrvDocumentProperties");
  if (!call) return -1;
  std::vector<WCHAR> name = NameCopy(device);
  return call(window, target.get(), name.data(), output, (mode & DM_IN_BUFFER) != 0 ? input : nullptr, mode);
}

extern "C" LONG AdvancedDocumentPropertiesW(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output,
                                            DEVMODEW* input) {
  if (plat::spool::RefusedDevMode(input)) return -1;
  const Printer target(printer, device);
  if (target.get() == nullptr) return -1;
  const plat::spool::ConfigModule module(target.get());
  auto call = plat::BoundExport<PFN_DrvAdvancedDocumentProperties>(module.handle(), "DrvAdvancedDocumentProperties");
  if (!call) return -1;
  std::vector<WCHAR> name = NameCopy(device);
  return call(window, target.get(), name.data(), output, input);
}
