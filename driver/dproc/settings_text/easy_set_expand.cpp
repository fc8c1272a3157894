// A stored preset expanded into a settings bundle: its text parsed, its
// preset form read over the caller's settings under the preset's restore
// flags and its lists allocated into the bundle; and the freeing of a
// bundle's lists.
#include <cstring>

#include <plat/error.h>
#include <plat/memory.h>
#include <vx/page_services.h>

#include "list_blocks.h"

namespace vx::dproc {

SettingsBundle* EasySet_Expand(HANDLE printer, const EasySetHeader& header, LPCWSTR text, OEMDEV* settings) {
  if (settings == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* bundle = static_cast<SettingsBundle*>(GlobalAlloc(GPTR, sizeof(SettingsBundle)));
  if (bundle == nullptr) return nullptr;
  std::memcpy(&bundle->Header, &header, sizeof header);
  bundle->pOemDev = settings;
  SettingFile* document = SettingFile_Parse(text, header.dwTextSize / sizeof(WCHAR));
  if (document == nullptr) {
    const DWORD error = GetLastError();
    GlobalFree(bundle);
    SetLastError(error);
    return nullptr;
  }
  const BOOL read = SettingFile_XferPreset(FALSE, document, bundle);
  const DWORD error = GetLastError();
  if (IsMonoDriverName(printer, nullptr)) settings->nColorMode = 1;
  SettingFile_Free(document);
  if (!read) {
    SettingsBundle_FreeLists(bundle);
    GlobalFree(bundle);
    SetLastError(error);
    return nullptr;
  }
  return bundle;
}

void SettingsBundle_FreeLists(SettingsBundle* bundle) {
  if (bundle == nullptr) return;
  for (InterSheetListRecord* list : bundle->pInterSheet) {
    if (list == nullptr) continue;
    FreeSettingBlock(list->pEntries);
    FreeSettingBlock(list);
  }
  FreeSettingBlock(bundle->pForms);
  FreeSettingBlock(bundle->pPublicWmk);
  FreeSettingBlock(bundle->pPrivateWmk);
  FreeSettingBlock(bundle->pWmkOrder);
  FreeSettingBlock(bundle->pRgbSourceProfiles);
  FreeSettingBlock(bundle->pSimulationProfiles);
  FreeSettingBlock(bundle->pDestinationProfiles);
}

}  // namespace vx::dproc
