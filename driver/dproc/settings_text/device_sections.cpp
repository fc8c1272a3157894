// The sections of exported settings that carry the printer's device block
// (DevOption): [DeviceOption] the chosen value of each device option,
// [SourceTraySetting] the paper of the ten trays, [AcquistionSetting] (so
// spelled in the format), [InitialSetting] five switches of the Settings
// page, [Orvanta] the device-management utility switch.
#include <cstddef>
#include <iterator>

#include <plat/error.h>
#include <vx/oemdev_access.h>

#include "field_xfer.h"

namespace vx::dproc {
namespace {

// Moves parts of the bundle's DevOption to and from the settings text by tables of key rows.
// Sections with fixed keys share XferDeviceRows, while options and trays repeat a table over an
// array, moving the base address and the key number together. Each transfer checks its pointers
// before forming an address in the bundle, and reports through XferRun, so one failed row does not
// stop the rows after it.
constexpr SettingKeyRow kOptionKey[] = {{"Option%u", 0, kWidthS4, 0, kGateNone, 4, false}};

// The offsets are relative to one TrayMediaEntry, not to DevOption, so these rows need a base that
// points at the tray itself.
#define TRAY(key, width, field) VX_SETTING_ROW(TrayMediaEntry, key, width, 0, kGateNone, field)
constexpr SettingKeyRow kTrayKeys[] = {
    TRAY("PaperSize%d", kWidthS2, PaperSize),     TRAY("PaperDir%d", kWidthS2, PaperDir),
    TRAY("PaperType%d", kWidthS2, PaperType),     TRAY("PaperWeight%d", kWidthS2, PaperWeight),
    TRAY("PaperColor%d", kWidthS2, PaperColor),   TRAY("PaperPrePunched%d", kWidthU1, PaperPrePunched),
};

// These offsets count from the start of DevOption, which is the base DeviceBytes returns.
#define DEVICE(key, width, capacity, field) VX_SETTING_ROW(DevOption, key, width, capacity, kGateNone, field)
constexpr SettingKeyRow kAcquisitionKeys[] = {
    DEVICE("AutoAcquisition", kWidthS2, 0, AutoAcquisition),
    DEVICE("CustomAcquisition", kWidthU1, 0, CustomAcquisition),
    DEVICE("IPAddress", kWidthWide, 63, IPAddress),
};
constexpr SettingKeyRow kInitialKeys[] = {
    DEVICE("EMFSpool", kWidthS2, 0, EMFSpool),           DEVICE("DisplayConstMsg", kWidthS2, 0, DisplayConstMsg),
    DEVICE("UseServerForm", kWidthS2, 0, UseServerForm), DEVICE("FirstSheetAll", kWidthS2, 0, FirstSheetAll),
    DEVICE("HardSecurityMode", kWidthS2, 0, HardSecurityMode),
};
constexpr SettingKeyRow kOrvantaKey[] = {DEVICE("Orvanta", kWidthU1, 0, Orvanta)};
static_assert(SettingRowsFit(kTrayKeys, std::size(kTrayKeys), true));
static_assert(SettingRowsFit(kAcquisitionKeys, std::size(kAcquisitionKeys), true));
static_assert(SettingRowsFit(kInitialKeys, std::size(kInitialKeys), true));
static_assert(SettingRowsFit(kOrvantaKey, 1, true));

// Does plain address arithmetic without a null test, so callers check the bundle first.
BYTE* DeviceBytes(SettingsBundle* bundle) {
  return reinterpret_cast<BYTE*>(bundle) + offsetof(SettingsBundle, DevOption);
}

// The rows of one section over the bundle's DevOption.
BOOL XferDeviceRows(BOOL write, SettingFile* document, SettingsBundle* bundle, LPCWSTR section,
                    const SettingKeyRow* rows, size_t count) {
  XferRun run;
  if (document == nullptr || bundle == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  // The number 0 has no effect here, because none of the keys in the tables passed in has a %d or
  // %u to replace.
  XferSettingRows(run, write, document, section, DeviceBytes(bundle), rows, count, 0);
  return run.Finish();
}

}  // namespace

// Each option is one DWORD and its row has offset 0, so the base selects the option: index 5 lies
// 20 bytes into the array and has the key Option6.
BOOL SettingFile_XferDeviceOptions(BOOL write, SettingFile* document, SettingsBundle* bundle) {
  XferRun run;
  if (document == nullptr || bundle == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  constexpr WCHAR kSection[] = u"DeviceOption";
  DevOption& options = bundle->DevOption;
  BYTE* values = DeviceBytes(bundle) + offsetof(DevOption, Option);
  if (write) {
    run.Take(SettingFile_SetInt(document, kSection, u"OptionCount", options.OptionCount));
    // The loop is bounded by DevOptionCount, whereas the OptionCount key takes the stored field as
    // it is.
    for (int i = 0; i < DevOptionCount(options); ++i)
      XferSettingRows(run, TRUE, document, kSection, values + i * sizeof(DWORD), kOptionKey, 1, DWORD(i + 1));
    return run.Finish();
  }
  LONG count = 0;
  run.Take(SettingFile_GetInt(document, kSection, u"OptionCount", &count));
  // A count that could not be read ends the transfer here, before OptionCount or an option value
  // is changed.
  if (!run.ok()) return run.Finish();
  // The block holds 64 options: a damaged count stores nothing.
  if (count < 0 || count > DEVOPTION_MAX_OPTIONS) {
    run.Fail(ERROR_INVALID_DATA);
    return run.Finish();
  }
  // From here on a failed row does not undo anything: the new count and the values already read
  // stay in the bundle though the call returns FALSE. A count of 0 is valid and reads no options.
  options.OptionCount = count;
  for (LONG i = 0; i < count; ++i)
    XferSettingRows(run, FALSE, document, kSection, values + i * sizeof(DWORD), kOptionKey, 1, DWORD(i + 1));
  return run.Finish();
}

// There is no count key, so every tray is visited in both directions; the tray at index 2 uses
// PaperSize3, PaperDir3 and so on. Adding a tray field means adding a row to kTrayKeys, with no
// change here.
BOOL SettingFile_XferSourceTrays(BOOL write, SettingFile* document, SettingsBundle* bundle) {
  XferRun run;
  if (document == nullptr || bundle == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  BYTE* trays = DeviceBytes(bundle) + offsetof(DevOption, TrayMedia);
  for (int t = 0; t < DEVOPTION_TRAYS; ++t)
    XferSettingRows(run, write, document, u"SourceTraySetting", trays + t * sizeof(TrayMediaEntry), kTrayKeys,
                    std::size(kTrayKeys), DWORD(t + 1));
  return run.Finish();
}

BOOL SettingFile_XferAcquisition(BOOL write, SettingFile* document, SettingsBundle* bundle) {
  return XferDeviceRows(write, document, bundle, u"AcquistionSetting", kAcquisitionKeys, std::size(kAcquisitionKeys));
}

BOOL SettingFile_XferInitialSetting(BOOL write, SettingFile* document, SettingsBundle* bundle) {
  return XferDeviceRows(write, document, bundle, u"InitialSetting", kInitialKeys, std::size(kInitialKeys));
}

BOOL SettingFile_XferOrvanta(BOOL write, SettingFile* document, SettingsBundle* bundle) {
  return XferDeviceRows(write, document, bundle, u"Orvanta", kOrvantaKey, std::size(kOrvantaKey));
}

}  // namespace vx::dproc
