// A preset against the live settings: reading its [OEMDEV], matching,
// selecting the sheet's current preset, applying one, and the clamping of
// the list positions a preset's settings carry.
#include <algorithm>
#include <cstring>

#include <plat/memory.h>
#include <vx/device_model.h>
#include <vx/sheet_state.h>

#include <dproc/common_helpers.h>
#include <dproc/consistency_rules.h>
#include <dproc/devmode_procedures.h>
#include <dproc/easy_set.h>
#include <dproc/form_lists.h>
#include <dproc/user_registry.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// Reads presets into settings, compares them with the live ones and applies them. Settings pass
// through this function after a preset is read and on both sides of a comparison, so corrected
// values do not count as differences. EasySet_SelectCurrent finds the preset named in the live
// settings, and on request keeps it only if it matches and then applies it. List positions are
// clamped to the counts in the page work, so EasySet_Apply must replace the lists before it
// normalises the settings.
void Normalise(const PageContext* page, OEMDEV* settings) {
  CheckDModeConsistency(page, settings);
  FindWaterMarkRecord(page, settings);
  ClampPageListPositions(page, settings);
}

// The same pointer holds one of two list types, and the model's nSoftOverlayDlg tells which; the
// list must have been built under the same rule, or the walk reads the wrong layout.
LONG FormCount(const PageWork& work) {
  if (work.pFormList == nullptr) return 0;
  const DeviceModel* model = ModuleDeviceModel();
  LONG count = 0;
  if (model != nullptr && model->nSoftOverlayDlg != 0) {
    for (auto* n = static_cast<FormFileList*>(work.pFormList)->pFirst; n != nullptr; n = n->pNext) ++count;
  } else {
    for (auto* e = static_cast<DevFormList*>(work.pFormList)->pFirst; e != nullptr; e = e->pNext) ++count;
  }
  return count;
}

// The bundle's watermarks (at most `capacity`) into a loaded sheet list;
// the new count.
LONG ReplaceWatermarks(const WmkInfo* records, DWORD count, WmkInfo* sheet, DWORD capacity) {
  // Missing records count as none, so the caller's count drops to 0. Sheet entries past the new
  // count are left as they are and no longer counted.
  const DWORD taken = records != nullptr ? std::min(count, capacity) : 0;
  for (DWORD i = 0; i < taken; ++i) {
    sheet[i] = records[i];
    CheckWaterMarkFont(&sheet[i]);
  }
  return LONG(taken);
}

}  // namespace

// Returns 1 only when the watermark position was reset; a corrected form position is not reported.
LONG ClampListPositions(LONG form_count, LONG shared_wmk_count, LONG private_wmk_count, OEMDEV* settings) {
  if (settings == nullptr) return 0;
  // With four forms the positions 0 to 3 stand and 4 becomes 0. With no forms there is nothing to
  // overlay, so the position is -1 and overlay goes off.
  if (form_count != 0) {
    if (settings->nFormListPos < 0 || settings->nFormListPos >= form_count) settings->nFormListPos = 0;
  } else {
    settings->nFormListPos = -1;
    settings->bOverlay = 0;
  }
  // Shared and private watermarks share one numbering: three and two allow 0 to 4. With none at
  // all, even position 0 takes the reset path and returns 1.
  if (LONG(settings->wWmkListPos) < shared_wmk_count + private_wmk_count) return 0;
  settings->wWmkListPos = 0;
  return 1;
}

LONG ClampPageListPositions(const PageContext* page, OEMDEV* settings) {
  const PageWork* work = GetPageWork(page);
  // Without page work the lists count as empty, so overlay is switched off here too.
  if (work == nullptr) return ClampListPositions(0, 0, 0, settings);
  return ClampListPositions(FormCount(*work), work->nSharedWmkCount, work->nUserWmkCount, settings);
}

BOOL EasySet_ReadOemDev(const PageContext* page, const EasySetNode* node, OEMDEV* settings) {
  // The size is in bytes and the parser takes characters, so less than one whole character is
  // refused.
  if (node == nullptr || settings == nullptr || node->Header.dwTextSize < sizeof(WCHAR)) return FALSE;
  SettingFile* document = SettingFile_Parse(node->pText, node->Header.dwTextSize / sizeof(WCHAR));
  if (document == nullptr) return FALSE;
  const BOOL read = SettingFile_XferOemDev(FALSE, document, FALSE, settings, node->Header.byRestore);
  SettingFile_Free(document);
  if (read) Normalise(page, settings);
  return read;
}

// Takes the settings from a full expansion of the preset and throws its lists away; the sheet's
// own lists stay as they are.
BOOL EasySet_ReadApplied(const PageContext* page, const EasySetNode* node, OEMDEV* settings) {
  if (node == nullptr || settings == nullptr) return FALSE;
  SettingsBundle* bundle = EasySet_Expand(GetPageHPrinter(page), node->Header, node->pText, settings);
  if (bundle == nullptr) return FALSE;
  SettingsBundle_FreeLists(bundle);
  GlobalFree(bundle);
  Normalise(page, settings);
  return TRUE;
}

BOOL EasySet_MatchesSettings(const PageContext* page, const EasySetNode* node) {
  const OEMDEV* live = GetPageSettings(page);
  if (live == nullptr || node == nullptr) return FALSE;
  auto* copies = static_cast<OEMDEV*>(GlobalAlloc(GPTR, 2 * sizeof(OEMDEV)));
  if (copies == nullptr) return FALSE;
  copies[0] = *live;
  // The preset is read over a copy of the live settings, so whatever the read leaves alone
  // compares equal. The live settings themselves are not changed.
  copies[1] = *live;
  BOOL match = EasySet_ReadOemDev(page, node, &copies[1]);
  if (match) {
    Normalise(page, &copies[0]);
    // Compares whole structures byte by byte, the preset name and state included.
    match = std::memcmp(&copies[0], &copies[1], sizeof(OEMDEV)) == 0;
  }
  GlobalFree(copies);
  return match;
}

void EasySet_SelectCurrent(const PageContext* page, EasySetList* list, BOOL apply) {
  OEMDEV* live = GetPageSettings(page);
  if (list == nullptr || live == nullptr) return;
  WCHAR name[kEasySetNameUnits] = {};
  LONG is_private = 0;
  // Mirrors what EasySet_Apply stores: 0 for the Default preset, 1 for a shared and 2 for a
  // private one. Another state leaves the name empty, and no preset is current.
  switch (live->EasySetState) {
    case 0: CopyText(name, kDefaultPresetName, kEasySetNameUnits); break;
    case 1: CopyText(name, live->EasySetPresetName, kEasySetNameUnits); break;
    case 2:
      CopyText(name, live->EasySetPresetName, kEasySetNameUnits);
      is_private = 1;
      break;
    default: break;
  }
  list->pCurrent = name[0] != 0 ? EasySet_Find(list, name, is_private) : nullptr;
  if (!apply || list->pCurrent == nullptr) return;
  // The match covers only the settings structure; applying also brings in the preset's forms,
  // watermarks and per-page lists. Without apply, the preset found by name stays current
  // unchecked.
  if (EasySet_MatchesSettings(page, list->pCurrent)) EasySet_Apply(list->pCurrent, page);
  else list->pCurrent = nullptr;
}

void EasySet_Apply(EasySetNode* node, const PageContext* page) {
  OEMDEV* live = GetPageSettings(page);
  PageWork* work = GetPageWork(page);
  if (node == nullptr || live == nullptr) return;
  HANDLE printer = GetPageHPrinter(page);
  // Comes before any list is replaced, so a failed expansion leaves the sheet's lists alone.
  SettingsBundle* bundle = EasySet_Expand(printer, node->Header, node->pText, live);
  if (bundle == nullptr) return;
  WCHAR printer_name[kPrinterNameUnits] = {}, driver_name[kPrinterNameUnits] = {};
  PropSheet_PrinterNames(page, printer_name, driver_name);
  const BYTE* restore = node->Header.byRestore;
  if (work != nullptr) {
    if (restore[kRestorePerPage] != 0) PropSheet_ReplacePerPageLists(page, bundle->pInterSheet);
    if (restore[kRestoreOverlay] != 0) PropSheet_ReplaceFormList(page, bundle->pForms, bundle->nForms);
    if (restore[kRestoreWatermark] != 0) {
      // Shared watermarks need their own restore flag and administrator access to the printer;
      // private ones need only a loaded list.
      if (restore[kRestoreSharedWatermark] != 0 && work->pSharedWmkList != nullptr &&
          IsPrinterAdminAccess(printer_name))
        work->nSharedWmkCount =
            ReplaceWatermarks(bundle->pPublicWmk, bundle->nPublicWmk, work->pSharedWmkList, kEasySetMaxShared);
      if (work->pUserWmkList != nullptr)
        work->nUserWmkCount =
            ReplaceWatermarks(bundle->pPrivateWmk, bundle->nPrivateWmk, work->pUserWmkList, kEasySetMaxPrivate);
      // Has to follow both replacements, since the order refers to the new lists.
      PropSheet_RebuildWmkOrder(page, bundle->pWmkOrder, bundle->nWmkOrder);
    }
  }
  // Clears the whole field, so the Default preset carries no name and a shorter name leaves no old
  // characters for the byte comparison.
  std::memset(live->EasySetPresetName, 0, sizeof live->EasySetPresetName);
  if (node->bDefault != 0) {
    live->EasySetState = 0;
    if (const OEMDEV* defaults = GetDefaultSettings(page)) live->nOutputMethod = defaults->nOutputMethod;
  } else {
    live->EasySetState = node->bPrivate != 0 ? 2 : 1;
    CopyText(live->EasySetPresetName, node->Header.szName, kEasySetNameUnits);
  }
  // Runs after the lists are replaced, so positions are held to the new counts, and before the
  // DEVMODE is updated, so that it gets the corrected values.
  Normalise(page, live);
  if (DEVMODEW* devmode = GetPageDevMode(page)) UpdateCmnDModeArea(devmode, live, nullptr, 0, printer_name);
  // The page's lists must not point into the bundle after this.
  SettingsBundle_FreeLists(bundle);
  GlobalFree(bundle);
}

}  // namespace vx::dproc
