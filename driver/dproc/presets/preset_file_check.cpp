// The check of a preset file before it is imported: the text is read under
// every restore flag into a scratch record, so that each setting a later
// apply may take is checked now, whatever flags the preset gets.
#include <cstring>

#include <plat/memory.h>
#include <vx/default_settings.h>

#include <dproc/devmode_procedures.h>
#include <dproc/easy_set.h>
#include <dproc/settings_transfer.h>

namespace vx::dproc {
namespace {

// A section of the lists: a shipped preset carries none, so a file may lack
// one as a whole.
BOOL IsListSection(LPCWSTR name) {
  for (LPCWSTR fixed : {u"DriverInfo", u"EasySetName", u"OEMDEV"})
    if (std::char_traits<char16_t>::compare(name, fixed, std::char_traits<char16_t>::length(fixed) + 1) == 0)
      return FALSE;
  return TRUE;
}

bool HoldsPresetForm(SettingFile* document, SettingsBundle* bundle) {
  SettingFile* reference = SettingFile_Create();
  const bool whole = reference != nullptr && SettingFile_XferPreset(TRUE, reference, bundle) &&
                     SettingFile_HoldsKeysOf(document, reference, IsListSection);
  SettingFile_Free(reference);
  return whole;
}

}  // namespace

BOOL EasySet_CheckPresetText(SettingFile* document, HANDLE printer) {
  auto* bundle = static_cast<SettingsBundle*>(GlobalAlloc(GPTR, sizeof(SettingsBundle)));
  auto* record = static_cast<OEMDEV*>(GlobalAlloc(GPTR, sizeof(OEMDEV)));
  BOOL ok = FALSE;
  if (bundle != nullptr && record != nullptr) {
    std::memset(bundle->Header.byRestore, 1, kRestoreFlagCount);
    // A field the preset's text leaves out keeps the default, as an apply
    // keeps the live record's value.
    *record = ModuleDefaults().oemdev;
    bundle->pOemDev = record;
    DevOption options{};
    const bool stored_options = printer != nullptr && GetStoredDevOption(printer, &options) == kSprinstOk;
    ok = SettingFile_XferPreset(FALSE, document, bundle) && HoldsPresetForm(document, bundle) &&
         FindSettingOutsideModel(record, printer, stored_options ? &options : nullptr) == nullptr;
    SettingsBundle_FreeLists(bundle);
  }
  if (record != nullptr) GlobalFree(record);
  if (bundle != nullptr) GlobalFree(bundle);
  return ok;
}

}  // namespace vx::dproc
