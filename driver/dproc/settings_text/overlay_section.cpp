// [Overlay]: the overlay form list. On a model whose overlays are form files
// each form is its path; otherwise a form stored in the device is its file
// name and its location number, which is written under the form name's key
// and so takes the form name's place: reading fills the form name with the
// number's text and the number from that one key.
#include <iterator>

#include <plat/error.h>
#include <vx/device_model.h>

#include "list_blocks.h"

namespace vx::dproc {
namespace {

constexpr SettingKeyRow kFileFormKeys[] = {
    VX_SETTING_ROW(OverlayFormSlot, "Form%u.szPath", kWidthWide, kOverlayFormPathUnits, kGateNone, szPath),
};
constexpr SettingKeyRow kDeviceFormKeys[] = {
    VX_SETTING_ROW(OverlayFormSlot, "Form%u.szFname", kWidthAnsi, 16, kGateNone, device.szFname),
    VX_SETTING_ROW(OverlayFormSlot, "Form%u.szFormName", kWidthAnsi, 64, kGateNone, device.szFormName),
    VX_SETTING_ROW(OverlayFormSlot, "Form%u.szFormName", kWidthS4, 0, kGateNone, device.nLocation),
};
static_assert(SettingRowsFit(kFileFormKeys, std::size(kFileFormKeys), false));
static_assert(SettingRowsFit(kDeviceFormKeys, std::size(kDeviceFormKeys), false));

bool FormsAreFiles() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nSoftOverlayDlg != 0;
}

}  // namespace

BOOL SettingFile_XferOverlay(BOOL write, SettingFile* document, SettingsBundle* bundle, const BYTE* restore) {
  XferRun run;
  if (document == nullptr || bundle == nullptr || restore == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  if (!write && restore[kRestoreOverlay] == 0) return TRUE;
  const bool files = FormsAreFiles();
  const SettingList forms{u"Overlay", u"FormListNum", sizeof(OverlayFormSlot),
                          files ? kFileFormKeys : kDeviceFormKeys,
                          files ? std::size(kFileFormKeys) : std::size(kDeviceFormKeys)};
  if (write) {
    WriteSettingList(run, document, forms, LONG(bundle->nForms), reinterpret_cast<BYTE*>(bundle->pForms));
    return run.Finish();
  }
  BYTE* block = nullptr;
  DWORD count = 0;
  if (ReadSettingList(run, document, forms, &block, &count)) {
    bundle->pForms = reinterpret_cast<OverlayFormSlot*>(block);
    bundle->nForms = count;
  }
  return run.Finish();
}

}  // namespace vx::dproc
