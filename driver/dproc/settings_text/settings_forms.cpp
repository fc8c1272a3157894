// The two forms in which the sections are put together: the preset form of
// easy-set presets, read under the preset's own restore flags, and the full
// form of exported settings, with every flag set and the printer's device
// block and custom papers besides. Each step runs even after a failed one.
#include <cstring>

#include <plat/error.h>

#include "field_xfer.h"

namespace vx::dproc {
namespace {

// The sections both forms share, in their order.
void XferPresetSections(XferRun& run, BOOL write, SettingFile* document, SettingsBundle* bundle,
                        BOOL include_output_method, const BYTE* restore) {
  run.Take(SettingFile_XferHeader(write, document, nullptr, &bundle->Header, nullptr));
  if (bundle->pOemDev != nullptr)
    run.Take(SettingFile_XferOemDev(write, document, include_output_method, bundle->pOemDev, restore));
  else
    run.Fail(ERROR_INVALID_PARAMETER);
  run.Take(SettingFile_XferInterSheets(write, document, bundle, restore));
  run.Take(SettingFile_XferOverlay(write, document, bundle, restore));
  run.Take(SettingFile_XferWatermarks(0, write, document, bundle, restore));
  run.Take(SettingFile_XferWatermarks(1, write, document, bundle, restore));
  run.Take(SettingFile_XferWatermarkOrder(write, document, bundle, restore));
}

}  // namespace

BOOL SettingFile_XferPreset(BOOL write, SettingFile* document, SettingsBundle* bundle) {
  XferRun run;
  if (document == nullptr || bundle == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  BYTE restore[kRestoreFlagCount];
  std::memcpy(restore, bundle->Header.byRestore, sizeof restore);
  XferPresetSections(run, write, document, bundle, FALSE, restore);
  return run.Finish();
}

BOOL SettingFile_XferAll(BOOL write, SettingFile* document, SettingsBundle* bundle) {
  XferRun run;
  if (document == nullptr || bundle == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  BYTE restore[kRestoreFlagCount];
  std::memset(restore, 1, sizeof restore);
  XferPresetSections(run, write, document, bundle, TRUE, restore);
  run.Take(SettingFile_XferDeviceOptions(write, document, bundle));
  run.Take(SettingFile_XferSourceTrays(write, document, bundle));
  run.Take(SettingFile_XferAcquisition(write, document, bundle));
  run.Take(SettingFile_XferInitialSetting(write, document, bundle));
  run.Take(SettingFile_XferOrvanta(write, document, bundle));
  run.Take(SettingFile_XferCustomPaper(write, document, bundle));
  return run.Finish();
}

}  // namespace vx::dproc
