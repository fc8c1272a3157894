// SendStoredCredentials and SendDevicePassphrase: what the user and the
// device keep, handed to the renderer at the start of a document.
#include <cstring>

#include <vx/device_model.h>
#include <vx/private_escapes.h>
#include <vx/stored_credentials.h>

#include <duicore/device_options.h>
#include <duicore/document_events.h>
#include <duicore/module.h>
#include <duicore/print_authentication.h>

namespace vx::duicore {
namespace {

using GetCompanyNameFn = void (*)(LPWSTR buffer, DWORD capacity);
constexpr DWORD kVendorChars = 260;

}  // namespace

// Loads the user's stored authentication and hands it to the renderer. SaveDC and RestoreDC
// bracket the work, so the device context's state is put back on both paths.
void SendStoredCredentials(HANDLE printer, HDC dc) {
  const int saved = SaveDC(dc);
  WCHAR vendor[kVendorChars] = {};
  // If the function cannot be bound, vendor stays empty and the load goes on with that.
  if (auto company = BoundExport<GetCompanyNameFn>(LoadUiProcLibrary(), "GetCompanyName"))
    company(vendor, kVendorChars);
  vendor[kVendorChars - 1] = 0;
  if (FetchPdev(dc)) {
    UserAuthInfo info{};
    LoadUserAuthInfo(printer, vendor, &info);
    ExtEscape(dc, escape::kSetUserAuth, sizeof info, reinterpret_cast<LPCSTR>(&info), 0, nullptr);
    // The renderer has been handed the values by now, so the local copy is wiped.
    std::memset(&info, 0, sizeof info);
  }
  RestoreDC(dc, saved);
}

// Sends the device options whenever a PDEV copy exists, whether or not a passphrase was obtained.
void SendDevicePassphrase(HANDLE printer, HDC dc) {
  auto pdev = FetchPdev(dc);
  if (!pdev) return;
  DevOption& devoption = pdev->DevMode.DevDMode.DevOption;
  const DeviceModel* model = ModuleDeviceModel();
  if (LoadUiProcLibrary() != nullptr && model != nullptr && model->nEncryptionKey != 0 &&
      devoption.AutoAcquisition != 0) {
    // The extra zeroed byte leaves room for a terminator after a passphrase of full length.
    CHAR text[kDevicePassphraseBytes + 1] = {};
    SHORT length = 0, kind = 0;
    // Encryption follows only a successful query. It is given devoption, so it has to come before
    // the escape that sends those options.
    if (GetDeviceEncryption(printer, &devoption, &pdev->DevMode.devmode.oem, text, &length, &kind,
                            BindGetEncryption()))
      EncryptDevicePassphrase(printer, text, length, kind, &devoption);
    std::memset(text, 0, sizeof text);
  }
  ExtEscape(dc, escape::kSetDeviceOptions, sizeof devoption, reinterpret_cast<LPCSTR>(&devoption), 0, nullptr);
}

}  // namespace vx::duicore
