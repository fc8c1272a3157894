// Preset records: the header of this driver, nodes made from a settings
// document, a record built from settings and the sheet's lists, the Default
// preset stored with the printer, preset files and the number of preset
// icons.
#include <algorithm>
#include <cstring>

#include <plat/error.h>
#include <plat/memory.h>
#include <plat/wingdi.h>
#include <plat/winspool.h>
#include <vx/colour_lists.h>
#include <vx/device_model.h>
#include <vx/per_page_lists.h>
#include <vx/sheet_state.h>
#include <vx/text_field.h>

#include <dproc/common_helpers.h>
#include <dproc/easy_set.h>
#include <dproc/user_registry.h>
#include <dproc/form_lists.h>
#include <dproc/module_state.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// Presets are turned into nodes here, each a binary header plus the settings document as text in
// one global memory block. Whether the source is live settings, a file, a parsed document or
// printer data, the work ends in EasySet_NodeFromDocument, which serialises the document behind a
// header. The header's fields exist in both places, so a route that changes names or other text
// fields first writes the header back into the document with XferHeader(TRUE) and only then makes
// the node. Returned nodes are unlinked and belong to the caller, who frees them with one
// GlobalFree.
constexpr char16_t kDriverVersionText[] = u"1.2.6";
constexpr char16_t kSystemText[] = u"Windows NT x64";
constexpr WORD kPresetIconStrip = 480;
constexpr LONG kPresetIconSide = 16;

// A count of the packed work area, taken by value.
DWORD Count(LONG count) { return count > 0 ? DWORD(count) : 0; }

// The lists of the sheet, borrowed by the bundle (nothing here is freed but
// the form slots).
void BorrowSheetLists(const PageWork& work, SettingsBundle* bundle) {
  for (int i = 0; i < kPerPageLists; ++i) bundle->pInterSheet[i] = work.pPerPageLists[i];
  bundle->pForms = OverlayFormSlots(work.pFormList, &bundle->nForms);
  bundle->pPublicWmk = work.pSharedWmkList;
  // A null list forces the count to 0, so that a count left in the work area cannot lead a reader
  // through a null pointer. Negative counts become 0 as well.
  bundle->nPublicWmk = work.pSharedWmkList != nullptr ? Count(work.nSharedWmkCount) : 0;
  bundle->pPrivateWmk = work.pUserWmkList;
  bundle->nPrivateWmk = work.pUserWmkList != nullptr ? Count(work.nUserWmkCount) : 0;
  bundle->pWmkOrder = work.pWmkDisplayList;
  bundle->nWmkOrder = work.pWmkDisplayList != nullptr ? Count(work.nWmkDisplayCount) : 0;
  bundle->pRgbSourceProfiles = work.pRgbSourceProfiles;
  bundle->nRgbSourceProfiles = work.nRgbSourceProfiles;
  bundle->pSimulationProfiles = work.pSimulationProfiles;
  bundle->nSimulationProfiles = work.nSimulationProfiles;
  bundle->pDestinationProfiles = work.pDestinationProfiles;
  bundle->nDestinationProfiles = work.nDestinationProfiles;
}

// The defaults of a record built without a sheet: the built-in watermarks
// as the shared list and ten fresh per-page lists (owned by `lists`).
void DefaultLists(SettingsBundle* bundle, InterSheetListRecord* lists) {
  // The table ends at its first empty title or at kDefaultWatermarks, whichever comes first.
  // Private watermarks, order, forms and profiles are not set here and stay empty because the
  // bundle was allocated zeroed.
  const WmkInfo* builtin = ModuleColourLists().defaultWatermarks;
  DWORD count = 0;
  while (count < DWORD(kDefaultWatermarks) && builtin[count].szWmkTitle[0] != 0) ++count;
  bundle->pPublicWmk = const_cast<WmkInfo*>(builtin);
  bundle->nPublicWmk = count;
  for (int i = 0; i < kPerPageLists; ++i) {
    std::memset(&lists[i], 0, sizeof lists[i]);
    PerPageList_InitDefault(&lists[i], i + 1);
    bundle->pInterSheet[i] = &lists[i];
  }
}

// On success the caller owns the returned document; on failure it has been freed here and null
// comes back. The key test runs before the transfer, so a file lacking a header key is refused
// whatever the transfer makes of it.
SettingFile* LoadedHeader(LPCWSTR path, EasySetHeader* header) {
  SettingFile* document = SettingFile_Load(path);
  if (document == nullptr) return nullptr;
  std::memset(header, 0, sizeof *header);
  header->dwMagic = kEasySetMagic;
  if (!EasySet_HasHeaderKeys(document) || !SettingFile_XferHeader(FALSE, document, nullptr, header, nullptr)) {
    SettingFile_Free(document);
    return nullptr;
  }
  return document;
}

}  // namespace

// The real type behind form_list depends on the model's nSoftOverlayDlg, so the list must have
// been opened under the same setting. One pass counts, a second fills. Null with a count of 0
// means no list, no usable entry or no memory; otherwise the caller frees the array with
// GlobalFree.
OverlayFormSlot* OverlayFormSlots(const void* form_list, DWORD* count) {
  *count = 0;
  if (form_list == nullptr) return nullptr;
  const DeviceModel* model = ModuleDeviceModel();
  const bool form_files = model != nullptr && model->nSoftOverlayDlg != 0;
  DWORD total = 0;
  if (form_files) {
    for (auto* n = static_cast<const FormFileList*>(form_list)->pFirst; n != nullptr; n = n->pNext) ++total;
  } else {
    for (auto* e = static_cast<const DevFormList*>(form_list)->pFirst; e != nullptr; e = e->pNext)
      if (e->bInList) ++total;
  }
  if (total == 0) return nullptr;
  auto* slots = static_cast<OverlayFormSlot*>(GlobalAlloc(GPTR, SIZE_T(total) * sizeof(OverlayFormSlot)));
  if (slots == nullptr) return nullptr;
  DWORD i = 0;
  if (form_files) {
    for (auto* n = static_cast<const FormFileList*>(form_list)->pFirst; n != nullptr; n = n->pNext, ++i)
      CopyText(slots[i].szPath, n->pszPath, kOverlayFormPathUnits);
  } else {
    for (auto* e = static_cast<const DevFormList*>(form_list)->pFirst; e != nullptr; e = e->pNext) {
      // This must be the same test as in the counting pass, or i would run past the end of the
      // slots.
      if (!e->bInList) continue;
      CopyTextField(slots[i].device.szFname, 16, e->szFname);
      CopyTextField(slots[i].device.szFormName, 64, e->szFormName);
      slots[i].device.nLocation = e->nLocation;
      ++i;
    }
  }
  *count = total;
  return slots;
}

BOOL EasySet_HasHeaderKeys(SettingFile* document) {
  static constexpr struct {
    LPCWSTR section;
    LPCWSTR key;
  } kKeys[] = {{u"DriverInfo", u"model"},  {u"DriverInfo", u"version"}, {u"DriverInfo", u"versionnum"},
               {u"DriverInfo", u"system"}, {u"DriverInfo", u"language"}, {u"EasySetName", u"name"},
               {u"EasySetName", u"comment"}};
  // A value no writer makes stands for a missing key.
  constexpr char16_t kMissing[] = u"\x01";
  // Only the first character is looked at, so a short buffer will do. A key that is present but
  // empty passes; a single absent key fails the whole document.
  for (const auto& k : kKeys) {
    WCHAR value[4] = {};
    if (!SettingFile_GetRaw(document, k.section, k.key, kMissing, value, 4) || value[0] == kMissing[0]) return FALSE;
  }
  return TRUE;
}

// The restore flags, the built-in mark and the icon fields are left at zero, and callers that need
// other values set them afterwards.
void EasySet_InitHeader(EasySetHeader* header, LPCWSTR name, LPCWSTR comment, LPCWSTR driver_name) {
  std::memset(header, 0, sizeof *header);
  header->dwMagic = kEasySetMagic;
  header->dwVersion = kEasySetVersion;
  CopyText(header->szName, name, kEasySetNameUnits);
  CopyText(header->szComment, comment, kEasySetCommentUnits);
  CopyText(header->szModel, driver_name, kEasySetModelUnits);
  CopyText(header->szVersion, kDriverVersionText, kEasySetVersionUnits);
  CopyText(header->szSystem, kSystemText, kEasySetSystemUnits);
  const DeviceModel* model = ModuleDeviceModel();
  // Without a device model the language falls back to the tag for country 0.
  CopyText(header->szLanguage, GetLangTagString(model != nullptr ? model->nCountry : 0), kEasySetLanguageUnits);
}

// The text size is rounded down to whole characters: 7 bytes give 3 units and a dwTextSize of 6.
// The one extra unit is never written and stays zero from the allocation, which terminates the
// text.
EasySetNode* EasySet_NewNode(const EasySetHeader& header, const void* text, DWORD bytes) {
  const DWORD units = bytes / sizeof(WCHAR);
  auto* node = static_cast<EasySetNode*>(
      GlobalAlloc(GPTR, sizeof(EasySetNode) + (SIZE_T(units) + 1) * sizeof(WCHAR)));
  if (node == nullptr) return nullptr;
  std::memcpy(&node->Header, &header, sizeof header);
  node->Header.dwTextSize = units * DWORD(sizeof(WCHAR));
  // The text lies directly behind the node in the same block, so pText must never be freed by
  // itself and a copied node would still point into the old block.
  node->pText = reinterpret_cast<LPWSTR>(node + 1);
  if (units != 0) std::memcpy(node->pText, text, SIZE_T(units) * sizeof(WCHAR));
  return node;
}

EasySetNode* EasySet_NodeFromDocument(const EasySetHeader& header, const SettingFile* document) {
  DWORD bytes = 0;
  LPWSTR text = SettingFile_ToText(document, &bytes);
  if (text == nullptr) return nullptr;
  EasySetNode* node = EasySet_NewNode(header, text, bytes);
  GlobalFree(text);
  return node;
}

// The settings are copied into a scratch record and the bundle points at that copy, so the
// transfer never gets the caller's record. With a page the lists come from its sheet, without one
// from the defaults. The unnamed string parameter is ignored.
EasySetNode* EasySet_BuildRecord(LPCWSTR name, LPCWSTR comment, const BYTE* restore, SHORT built_in,
                                 SHORT show_icon, SHORT icon_index, HANDLE printer, LPCWSTR,
                                 const OEMDEV* settings, const PageContext* page) {
  if (settings == nullptr) return nullptr;
  auto* bundle = static_cast<SettingsBundle*>(GlobalAlloc(GPTR, sizeof(SettingsBundle)));
  auto* record = static_cast<OEMDEV*>(GlobalAlloc(GPTR, sizeof(OEMDEV)));
  auto* lists = static_cast<InterSheetListRecord*>(GlobalAlloc(GPTR, kPerPageLists * sizeof(InterSheetListRecord)));
  SettingFile* document = SettingFile_Create();
  EasySetNode* node = nullptr;
  // The four allocations are tested together so that success and failure share the cleanup below.
  if (bundle != nullptr && record != nullptr && lists != nullptr && document != nullptr) {
    WCHAR driver[kPrinterNameUnits] = {};
    CopyText(driver, GetDriverNameW(printer), kPrinterNameUnits);
    EasySet_InitHeader(&bundle->Header, name, comment != nullptr ? comment : u"", driver);
    // Without restore flags from the caller all of them stay 0, unlike the import routes, which
    // take DefaultRestoreFlags.
    if (restore != nullptr) std::memcpy(bundle->Header.byRestore, restore, kRestoreFlagCount);
    bundle->Header.wBuiltIn = built_in;
    bundle->Header.wShowIcon = show_icon;
    bundle->Header.wIconIndex = icon_index;
    *record = *settings;
    bundle->pOemDev = record;
    const PageWork* work = page != nullptr ? GetPageWork(page) : nullptr;
    if (work != nullptr) BorrowSheetLists(*work, bundle);
    else DefaultLists(bundle, lists);
    // The node must be made while the bundle's record and lists still exist. Afterwards it holds
    // only its own header and text, so everything else can be released.
    if (SettingFile_XferPreset(TRUE, document, bundle)) node = EasySet_NodeFromDocument(bundle->Header, document);
    if (work != nullptr) GlobalFree(bundle->pForms);
  }
  SettingFile_Free(document);
  if (lists != nullptr) GlobalFree(lists);
  if (record != nullptr) GlobalFree(record);
  if (bundle != nullptr) GlobalFree(bundle);
  return node;
}

// The document stays with the caller on success and on failure. Its header is only read here, not
// written back.
EasySetNode* EasySet_RecordFromDocument(SettingFile* document) {
  if (document == nullptr) return nullptr;
  EasySetHeader header{};
  header.dwMagic = kEasySetMagic;
  if (!EasySet_HasHeaderKeys(document) || !SettingFile_XferHeader(FALSE, document, nullptr, &header, nullptr))
    return nullptr;
  // These three marks are not taken from the document, so a preset read this way never counts as
  // built in.
  header.wBuiltIn = header.wShowIcon = header.wIconIndex = 0;
  std::memcpy(header.byRestore, DefaultRestoreFlags, kRestoreFlagCount);
  return EasySet_NodeFromDocument(header, document);
}

EasySetNode* EasySet_ImportFile(LPCWSTR path, LPCWSTR new_name, LPCWSTR new_comment, HANDLE printer) {
  EasySetHeader header{};
  SettingFile* document = LoadedHeader(path, &header);
  if (document == nullptr) return nullptr;
  // The whole text is checked before any field is replaced, so a new name cannot rescue a file
  // whose settings do not fit.
  if (!EasySet_CheckPresetText(document, printer)) {
    SettingFile_Free(document);
    // The error is set after the document is freed so that the cleanup cannot overwrite it.
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  header.wBuiltIn = header.wShowIcon = header.wIconIndex = 0;
  std::memcpy(header.byRestore, DefaultRestoreFlags, kRestoreFlagCount);
  if (new_name != nullptr) CopyText(header.szName, new_name, kEasySetNameUnits);
  if (new_comment != nullptr) CopyText(header.szComment, new_comment, kEasySetCommentUnits);
  EasySetNode* node = nullptr;
  // The new name and comment exist only in the header until this call puts them into the document.
  // Without it the node's text would still carry the file's own name.
  if (SettingFile_XferHeader(TRUE, document, nullptr, &header, nullptr))
    node = EasySet_NodeFromDocument(header, document);
  SettingFile_Free(document);
  return node;
}

// The header is read into a local first, so the caller's copy is untouched on failure. Passing
// null merely tests whether the file has a readable header.
BOOL EasySet_ReadFileHeader(LPCWSTR path, EasySetHeader* header) {
  EasySetHeader read{};
  SettingFile* document = LoadedHeader(path, &read);
  if (document == nullptr) return FALSE;
  SettingFile_Free(document);
  if (header != nullptr) *header = read;
  return TRUE;
}

// On success the old node is freed and the result takes its place; on null the old node is intact
// and still the caller's. The new node's links are empty, so a node that sits in a list must be
// unlinked before the call or its neighbours would point at freed memory.
EasySetNode* EasySet_RewriteHeaderText(EasySetNode* node) {
  if (node == nullptr) return nullptr;
  SettingFile* document = SettingFile_Parse(node->pText, node->Header.dwTextSize / sizeof(WCHAR));
  if (document == nullptr) return nullptr;
  EasySetHeader header = node->Header;
  EasySetNode* fresh = nullptr;
  if (SettingFile_XferHeader(TRUE, document, nullptr, &header, nullptr))
    fresh = EasySet_NodeFromDocument(header, document);
  SettingFile_Free(document);
  if (fresh == nullptr) return nullptr;
  // These two flags belong to the node and not to its header, so the header copy does not bring
  // them along.
  fresh->bDefault = node->bDefault;
  fresh->bPrivate = node->bPrivate;
  GlobalFree(node);
  return fresh;
}

EasySetNode* EasySet_LoadDefaultFromPrinter(HANDLE printer) {
  DWORD type = 0, needed = 0;
  // Asking with no buffer yields the size, and ERROR_MORE_DATA is the answer expected for a value
  // that exists. The size is then bounded before anything is allocated.
  if (GetPrinterDataW(printer, u"DefaultEasySet", &type, nullptr, 0, &needed) != ERROR_MORE_DATA) return nullptr;
  if (needed < sizeof(WCHAR) || needed > kDefaultEasySetMaxBytes) return nullptr;
  auto* text = static_cast<BYTE*>(GlobalAlloc(GPTR, needed));
  if (text == nullptr) return nullptr;
  EasySetNode* node = nullptr;
  DWORD read = 0;
  if (GetPrinterDataW(printer, u"DefaultEasySet", &type, text, needed, &read) == ERROR_SUCCESS) {
    // The length comes from the second read, since the value may have become shorter after its
    // size was asked.
    if (SettingFile* document = SettingFile_Parse(reinterpret_cast<LPCWSTR>(text), read / sizeof(WCHAR))) {
      EasySetHeader header;
      WCHAR driver[kPrinterNameUnits] = {};
      CopyText(driver, GetDriverNameW(printer), kPrinterNameUnits);
      // Only the settings of the stored text are kept. Its header is replaced, so the preset
      // carries the fixed default name, an empty comment and this printer's driver name.
      EasySet_InitHeader(&header, kDefaultPresetName, u"", driver);
      std::memcpy(header.byRestore, DefaultRestoreFlags, kRestoreFlagCount);
      header.wBuiltIn = 1;
      if (SettingFile_XferHeader(TRUE, document, nullptr, &header, nullptr))
        node = EasySet_NodeFromDocument(header, document);
      SettingFile_Free(document);
    }
  }
  GlobalFree(text);
  return node;
}

// The longer side is divided by 16, so a strip of 160 by 16 holds 10 icons whether it lies flat or
// stands upright. A missing bitmap gives 0.
LONG EasySet_GetIconCount() {
  HBITMAP strip = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(kPresetIconStrip));
  if (strip == nullptr) return 0;
  BITMAP info{};
  const bool known = GetObjectW(strip, sizeof info, &info) != 0;
  DeleteObject(strip);
  return known ? std::max(info.bmWidth, info.bmHeight) / kPresetIconSide : 0;
}

}  // namespace vx::dproc
