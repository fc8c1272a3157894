// The presets the driver ships: the settings files listed in the data
// file's section "EasySet", installed once per printer as its shared
// presets; the item the section marks as default also becomes the printer's
// reset settings ("EasySetFirstOEMDev").
#include <algorithm>
#include <cstring>
#include <string>

#include <plat/memory.h>
#include <plat/winspool.h>
#include <vx/colour_lists.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/page_services.h>
#include <vx/vpd_reader.h>
#include <vx/vpd_version.h>

#include <dproc/common_helpers.h>
#include <dproc/easy_set.h>
#include <dproc/user_registry.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// Installs the listed preset files into a printer's shared store and marks the printer so that
// later calls return at once. SetEasySetPresetByHandle loads the name table, lets InstallItems
// collect the fitting files in a list, writes that list out and sets the flag last.
// LoadShippedPresetFile turns one file into a list node, with watermark and font texts taken from
// the module's own tables where the header transfer reports a name. The default item's settings
// are stored during the walk, before the list itself is written.
constexpr char16_t kInstalledFlag[] = u"SetEasySetPreset";
// LoadShippedPresetFile transfers settings under these flags, whereas StoreFirstPresetOemDev goes
// by the byRestore of the node it is given.
constexpr BYTE kAllRestoreFlags[kRestoreFlagCount] = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr DWORD kKeyChars = 259;
constexpr DWORD kPresetRecordBytes = 12;

LPCWSTR LanguageTag() {
  const DeviceModel* model = ModuleDeviceModel();
  return GetLangTagString(model != nullptr ? model->nCountry : 0);
}

// Returns a pointer into the table, so it is valid until the table is freed. A null table or an
// unlisted key gives nullptr, and of two equal keys the first wins.
const ShippedPresetName* FindName(const ShippedPresetNames* names, LPCSTR key) {
  for (LONG i = 0; names != nullptr && i < names->nCount; ++i)
    if (SameTextNoCase(names->pEntries[i].szKey, key, kKeyChars)) return &names->pEntries[i];
  return nullptr;
}

// A flag that is absent, shorter than a DWORD or zero counts as not installed.
bool AlreadyInstalled(HANDLE printer) {
  DWORD type = 0, value = 0, read = 0;
  return GetPrinterDataW(printer, const_cast<LPWSTR>(kInstalledFlag), &type, reinterpret_cast<BYTE*>(&value),
                         sizeof value, &read) == ERROR_SUCCESS &&
         read == sizeof value && value != 0;
}

// The header a listed file must carry to be installed for this printer.
bool Installable(LPCWSTR path, LPCWSTR driver_name, LPCWSTR language) {
  EasySetHeader header{};
  if (!EasySet_ReadFileHeader(path, &header) || header.dwVersion != kEasySetVersion) return false;
  WCHAR tag[kEasySetLanguageUnits] = {};
  CopyText(tag, language, kEasySetLanguageUnits);
  // A header with no language fits every language; one that names a language must match the
  // module's tag, ignoring case.
  if (header.szLanguage[0] != 0 && !SameTextNoCase(header.szLanguage, tag, kEasySetLanguageUnits)) return false;
  // A driver name longer than the field can never equal it.
  if (std::char_traits<char16_t>::length(driver_name) >= DWORD(kEasySetModelUnits)) return false;
  return SameText(header.szModel, driver_name, kEasySetModelUnits);
}

struct PresetItem {
  CHAR key[kKeyChars + 1];
  WCHAR path[MAX_PATH];
};

// The record holds offsets: the first leads to the item's key, the third to the file name, which
// is then made into a full path. A name that can't be read or turned into a path rejects the item.
bool ReadItem(VpdFile* file, DWORD offset, PresetItem* item) {
  DWORD record[3] = {};
  if (!VpdReadBytes(file, offset, kPresetRecordBytes, record)) return false;
  VpdReadKeyText(file, record[0], item->key, sizeof item->key);
  WCHAR name[kVpdTextCapacity] = {};
  if (!VpdReadWideString(file, record[2], name)) return false;
  return VpdDataFilePath(ThisModuleInstance(), name, item->path, MAX_PATH);
}

// Each listed preset that passes into the list; the default one's settings
// become the printer's reset settings.
void InstallItems(VpdFile* file, HANDLE printer, const ShippedPresetNames* names, LPCWSTR driver_name,
                  EasySetList* list) {
  const DWORD entry_offset = VpdFindSection(file, "EasySet");
  if (entry_offset == 0) return;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  const LPCWSTR language = LanguageTag();
  // Returning from the callback skips one item; the walk goes on with the next.
  VpdWalkIndex(file, descriptor, [&](DWORD item_offset) {
    PresetItem item{};
    if (!ReadItem(file, item_offset, &item) || !Installable(item.path, driver_name, language)) return;
    EasySetNode* node = LoadShippedPresetFile(item.path, names, item.key);
    if (node == nullptr) return;
    node->bDefault = 0;
    // Loaded presets start from the driver's own flags, which StoreFirstPresetOemDev below then
    // reads from the node.
    std::memcpy(node->Header.byRestore, DefaultRestoreFlags, kRestoreFlagCount);
    node->Header.wBuiltIn = 1;
    WCHAR name[kEasySetNameUnits];
    CopyText(name, node->Header.szName, kEasySetNameUnits);
    // The first preset of a given name stays and later ones are dropped. An appended node belongs
    // to the list; a node that didn't get in is still owned here and must be freed.
    if (EasySet_Find(list, name, 0) != nullptr || !EasySet_Append(list, node, 0)) {
      GlobalFree(node);
      return;
    }
    // The section marks its default by item offset, not by position. A default item that was
    // rejected above never gets here, so no reset settings are stored for it.
    if (item_offset == descriptor.dwDefaultItem) StoreFirstPresetOemDev(printer, node);
  });
}

}  // namespace

BOOL SetEasySetPreset(LPCWSTR printer_name) {
  // Administer access is requested because the installation writes printer data through this
  // handle.
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
  HANDLE printer = nullptr;
  if (printer_name == nullptr || !OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, &access)) return FALSE;
  const BOOL installed = SetEasySetPresetByHandle(printer);
  ClosePrinter(printer);
  return installed;
}

// The handle stays open and remains the caller's. TRUE means that the presets are in place,
// whether from this call or an earlier one.
BOOL SetEasySetPresetByHandle(HANDLE printer) {
  if (AlreadyInstalled(printer)) return TRUE;
  WCHAR driver_name[kPrinterNameUnits] = {};
  CopyText(driver_name, GetDriverNameW(printer), kPrinterNameUnits);
  EasySetList* list = EasySet_NewList();
  if (list == nullptr) return FALSE;
  WCHAR path[MAX_PATH] = {};
  VpdFile* file =
      VpdDataFilePath(ThisModuleInstance(), u"VORMEX_D.VPD", path, MAX_PATH) ? VpdOpen(path) : nullptr;
  ShippedPresetNames* names = file != nullptr ? LoadShippedPresetNames(file) : nullptr;
  BOOL installed = FALSE;
  // Without a data file or a name table nothing is written and the flag stays unset, so a later
  // call tries again. A table with no entries still goes on, and even an empty list is written and
  // flagged.
  if (names != nullptr) {
    InstallItems(file, printer, names, driver_name, list);
    // The flag must follow a successful write: set earlier, it would make AlreadyInstalled block
    // every later attempt after a failure.
    if (EasySet_WriteSharedStore(list, printer)) {
      DWORD one = 1;
      SetPrinterDataW(printer, const_cast<LPWSTR>(kInstalledFlag), REG_DWORD, reinterpret_cast<BYTE*>(&one),
                      sizeof one);
      installed = TRUE;
    }
  }
  FreeShippedPresetNames(names);
  EasySet_FreeList(list);
  if (file != nullptr) VpdClose(file);
  return installed;
}

// Reads the file into a header and settings, adjusts both, writes them into a new document and
// makes the node from that. The caller owns the node. A null key skips the name lookup, and a
// failure at any step gives nullptr.
EasySetNode* LoadShippedPresetFile(LPCWSTR path, const ShippedPresetNames* names, LPCSTR key) {
  SettingFile* file = SettingFile_Load(path);
  if (file == nullptr) return nullptr;
  const ShippedPresetName* entry = key != nullptr ? FindName(names, key) : nullptr;
  EasySetHeader header{};
  header.dwMagic = kEasySetMagic;
  BOOL named = FALSE;
  auto* settings = static_cast<OEMDEV*>(GlobalAlloc(GPTR, sizeof(OEMDEV)));
  SettingFile* document = SettingFile_Create();
  EasySetNode* node = nullptr;
  if (settings != nullptr && document != nullptr && EasySet_HasHeaderKeys(file) &&
      SettingFile_XferHeader(FALSE, file, entry, &header, &named)) {
    header.wBuiltIn = header.wShowIcon = header.wIconIndex = 0;
    std::memcpy(header.byRestore, DefaultRestoreFlags, kRestoreFlagCount);
    *settings = ModuleDefaults().oemdev;
    // The settings already hold the module defaults, so a field that this transfer doesn't write
    // keeps its default.
    if (SettingFile_XferOemDev(FALSE, file, FALSE, settings, kAllRestoreFlags)) {
      if (named) {
        CopyText(header.szLanguage, LanguageTag(), kEasySetLanguageUnits);
        ResolvePresetWatermark(settings);
        ResolvePresetFontSubstitution(settings);
      }
      // TRUE turns the transfer round, from the structures into the empty document. It has to come
      // after the adjustments above, or the node would carry the values as they were read.
      if (SettingFile_XferHeader(TRUE, document, nullptr, &header, nullptr) &&
          SettingFile_XferOemDev(TRUE, document, FALSE, settings, kAllRestoreFlags))
        node = EasySet_RecordFromDocument(document);
    }
  }
  SettingFile_Free(document);
  if (settings != nullptr) GlobalFree(settings);
  SettingFile_Free(file);
  return node;
}

// Rebuilds full settings from the node's text on top of the module defaults and stores them as one
// binary value. The text size is in bytes and the parser gets units, so 200 bytes are passed as
// 100.
BOOL StoreFirstPresetOemDev(HANDLE printer, const EasySetNode* node) {
  if (node == nullptr || node->Header.dwTextSize < sizeof(WCHAR)) return FALSE;
  auto* settings = static_cast<OEMDEV*>(GlobalAlloc(GPTR, sizeof(OEMDEV)));
  if (settings == nullptr) return FALSE;
  *settings = ModuleDefaults().oemdev;
  BOOL stored = FALSE;
  if (SettingFile* document = SettingFile_Parse(node->pText, node->Header.dwTextSize / sizeof(WCHAR))) {
    SettingFile_XferOemDev(FALSE, document, FALSE, settings, node->Header.byRestore);
    SettingFile_Free(document);
    // Set after the transfer, so nothing in the document can overwrite the state or the preset
    // name.
    settings->EasySetState = 1;
    CopyText(settings->EasySetPresetName, node->Header.szName, kEasySetNameUnits);
    stored = SetPrinterDataW(printer, const_cast<LPWSTR>(u"EasySetFirstOEMDev"), REG_BINARY,
                             reinterpret_cast<BYTE*>(settings), sizeof(OEMDEV)) == ERROR_SUCCESS;
  }
  GlobalFree(settings);
  return stored;
}

// Finds the watermark by key and copies its title, text and font name from the module's list; the
// other settings stay as they are. An unknown key changes nothing.
void ResolvePresetWatermark(OEMDEV* settings) {
  if (settings == nullptr || settings->WmkInfo.szKey[0] == 0) return;
  const WmkInfo* table = ModuleColourLists().defaultWatermarks;
  // The list ends at its first empty key, or at the table limits if it is full.
  for (int i = 0; i < int(kDefaultWatermarks) && i < 20 && table[i].szKey[0] != 0; ++i) {
    if (!SameTextNoCase(table[i].szKey, settings->WmkInfo.szKey, 31)) continue;
    CopyText(settings->WmkInfo.szWmkTitle, table[i].szWmkTitle, 32);
    CopyText(settings->WmkInfo.szWmkStr, table[i].szWmkStr, 129);
    CopyText(settings->WmkInfo.szFontName, table[i].szFontName, 32);
    return;
  }
}

// Rebuilds the substitution table from the fonts that the defaults also know, in the preset's
// order but with the defaults' values. If the preset lists A, X, B and the defaults know B and A,
// the result is A, B with a count of 2, and X is gone.
void ResolvePresetFontSubstitution(OEMDEV* settings) {
  if (settings == nullptr) return;
  const OEMDEV& defaults = ModuleDefaults().oemdev;
  constexpr int kEntries = 27;
  struct Entry {
    CHAR tt[32];
    BYTE index;
    CHAR printer[32];
    LONG number;
  } kept[kEntries] = {};
  int count = 0;
  // Both counts are cut to the array size, since the preset's count comes from loaded settings and
  // is used as an index bound.
  const int own = std::min(int(settings->SubFontEntryNum), kEntries);
  const int known = std::min(int(defaults.SubFontEntryNum), kEntries);
  for (int j = 0; j < own; ++j) {
    for (int k = 0; k < known; ++k) {
      if (!SameTextNoCase(settings->SubTTFontName[j], defaults.SubTTFontName[k], 31)) continue;
      Entry& e = kept[count++];
      std::memcpy(e.tt, defaults.SubTTFontName[k], sizeof e.tt);
      e.index = defaults.bySubPrnFontIndex[k];
      std::memcpy(e.printer, defaults.SubPrnFontName[k], sizeof e.printer);
      std::memcpy(&e.number, &defaults.SubTTFontNameNumber[k], sizeof e.number);
      // One match per preset row keeps count at or below own, and so inside kept.
      break;
    }
  }
  // Clearing whole arrays first leaves no old rows behind the new, possibly shorter, table.
  std::memset(settings->SubTTFontName, 0, sizeof settings->SubTTFontName);
  std::memset(settings->bySubPrnFontIndex, 0, sizeof settings->bySubPrnFontIndex);
  std::memset(settings->SubPrnFontName, 0, sizeof settings->SubPrnFontName);
  std::memset(settings->SubTTFontNameNumber, 0, sizeof settings->SubTTFontNameNumber);
  for (int i = 0; i < count; ++i) {
    std::memcpy(settings->SubTTFontName[i], kept[i].tt, sizeof kept[i].tt);
    settings->bySubPrnFontIndex[i] = kept[i].index;
    std::memcpy(settings->SubPrnFontName[i], kept[i].printer, sizeof kept[i].printer);
    std::memcpy(&settings->SubTTFontNameNumber[i], &kept[i].number, sizeof kept[i].number);
  }
  settings->SubFontEntryNum = WORD(count);
}

}  // namespace vx::dproc
