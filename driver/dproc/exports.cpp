// Exports of VORMEX_U for the other modules of the driver.
#include <vx/credential_keys.h>
#include <vx/export.h>

#include <dproc/default_paper.h>
#include <dproc/device_vpd.h>

// Page titles and single texts of the device description for the printer
// interface module; `capacity` is the size of `output` in UTF-16 units.
VX_EXPORT BOOL SetDispStringSingle(HINSTANCE module, LPCSTR section, LPCSTR key, LPWSTR output, DWORD capacity) {
  return vx::dproc::SetDispStringSingle(module, section, key, output, capacity);
}

// Printer set-up: the printer's own credential key material when the model asks for it.
VX_EXPORT BOOL SetUIAesKeyInfo(HANDLE printer) { return vx::SetUIAesKeyInfo(printer); }

// The locale's default input paper keyword for the rendering core: its length
// plus 1; copied, NUL-ended at capacity - 1, when a buffer is given.
VX_EXPORT DWORD Prc_GetDefaultInPaperKey(LPSTR buffer, DWORD capacity) {
  return vx::dproc::GetDefaultInPaperKey(buffer, capacity);
}

// The vendor name of the registry keys, cut at capacity - 1 characters.
VX_EXPORT void GetCompanyName(LPWSTR buffer, DWORD capacity) { vx::dproc::GetCompanyName(buffer, capacity); }
