// The installable-option items of an option-item host, set from the device
// options: the memory item takes the memory option's choice index, the other
// items 1 when their option's current choice is an "Ena..." choice, and the
// free-memory item a size for the memory choice.
#include <cstring>
#include <string>

#include <plat/resources.h>
#include <plat/text.h>

#include <vx/device_lists.h>
#include <dproc/module_state.h>
#include <vx/option_item_host.h>

namespace vx {
namespace {

constexpr DWORD kUpdateMode = OEMCUIP_PRNPROP;
constexpr BYTE kInstallableLevel = 2;

struct InstallableItem {
  LPCSTR option;
  UINT name_id;
};
// The memory item comes first.
constexpr InstallableItem kItems[] = {
    {"OpMemory", 9002},  {"OpMemoryCard1", 9062}, {"OpInTray1", 9950}, {"OpInTray2", 9951},
    {"OpInTray3", 9952}, {"OpInTray4", 9953},     {"OpInTray5", 9955}, {"OpDuplex", 9004},
    {"OpManualFeed", 9005}, {"OpHDD", 9006},
};
constexpr DWORD kItemCount = sizeof(kItems) / sizeof(kItems[0]);
constexpr DWORD kChoiceSlots = sizeof(DevOption::Option) / sizeof(DevOption::Option[0]);

// Free memory by memory choice index 0 to 9.
constexpr LONG kFreeMemory[10] = {11534, 12582, 12582, 12582, 12582, 12582, 12582, 12582, 12582, 0};

LONG FindOption(const DeviceOptionRow* list, LPCSTR name) {
  for (DWORD i = 0; list != nullptr && i < kChoiceSlots && list[i].szKeyword[0] != 0; ++i) {
    CHAR key[kOptionKeywordSize + 1] = {};
    std::memcpy(key, list[i].szKeyword, kOptionKeywordSize);
    if (lstrcmpiA(key, name) == 0) return LONG(i);
  }
  return -1;
}

// The keyword of the option's current choice begins with "Ena" (case ignored).
bool IsEnabledChoice(const DeviceOptionRow& option, DWORD choice) {
  if (option.pValues == nullptr) return false;
  for (DWORD row = 0; option.pValues[row].head.szKeyword[0] != 0; ++row) {
    if (row != choice) continue;
    CHAR head[4] = {};
    std::memcpy(head, option.pValues[row].head.szKeyword, 3);
    return lstrcmpiA(head, "Ena") == 0;
  }
  return false;
}

bool StartsWith(LPCWSTR text, LPCWSTR prefix) {
  const size_t length = std::char_traits<char16_t>::length(prefix);
  return length != 0 && std::char_traits<char16_t>::length(text) >= length &&
         std::char_traits<char16_t>::compare(text, prefix, length) == 0;
}

void Report(const OptionItemHost* plugin, OPTITEM* item) {
  if (plugin->pDriverUI != nullptr) plugin->pDriverUI->DrvUpdateUISetting(plugin->pOemUIObject, item, 0, kUpdateMode);
}

// The Settings page's order of the item names: the first prefix that
// matches decides. Every option but the memory takes an "Ena..." or a
// "Dis..." choice from the item's selection.
constexpr InstallableItem kTakeOverItems[] = {
    {"OpInTray1", 9950}, {"OpInTray2", 9951},    {"OpInTray3", 9952}, {"OpInTray4", 9953},
    {"OpInTray5", 9955}, {"OpDuplex", 9004},     {"OpManualFeed", 9005}, {"OpHDD", 9006},
    {"OpMemoryCard1", 9062}, {"OpMemory", 9002},
};

// The index of the option's first choice whose keyword begins with `prefix`
// (case ignored), or -1.
LONG FirstChoiceWithPrefix(const DeviceOptionRow& option, LPCSTR prefix) {
  if (option.pValues == nullptr) return -1;
  for (LONG row = 0; option.pValues[row].head.szKeyword[0] != 0; ++row) {
    CHAR head[4] = {};
    std::memcpy(head, option.pValues[row].head.szKeyword, 3);
    if (lstrcmpiA(head, prefix) == 0) return row;
  }
  return -1;
}

LONG ChoiceCount(const DeviceOptionRow& option) {
  LONG count = 0;
  while (option.pValues != nullptr && option.pValues[count].head.szKeyword[0] != 0) ++count;
  return count;
}

}  // namespace

void TakeOverDeviceOptionItems(const PageContext* page, DevOption* devoption) {
  const OptionItemHost* plugin = PluginHostOf(GetOptionItemHost(page));
  if (plugin == nullptr || plugin->pCuiParam == nullptr || plugin->pCuiParam->pDrvOptItems == nullptr ||
      devoption == nullptr)
    return;
  const DeviceOptionRow* list = ModuleDeviceOptionList();
  constexpr DWORD kCount = sizeof(kTakeOverItems) / sizeof(kTakeOverItems[0]);
  WCHAR names[kCount][64] = {};
  for (DWORD k = 0; k < kCount; ++k) LoadStringW(dproc::Module().hImageResources, kTakeOverItems[k].name_id, names[k], 64);
  const OEMCUIPPARAM* cui = plugin->pCuiParam;
  for (DWORD i = 0; i < cui->cDrvOptItems; ++i) {
    const OPTITEM& item = cui->pDrvOptItems[i];
    if (item.Level != kInstallableLevel || item.pName == nullptr || IS_INTRESOURCE(item.pName) || item.pName[0] == 0)
      continue;
    for (DWORD k = 0; k < kCount; ++k) {
      if (!StartsWith(item.pName, names[k])) continue;
      const LONG position = FindOption(list, kTakeOverItems[k].option);
      if (position < 0) break;
      const bool memory = k == kCount - 1;
      const LONG choice = memory ? item.Sel : FirstChoiceWithPrefix(list[position], item.Sel == 1 ? "Ena" : "Dis");
      if (choice >= 0 && choice < ChoiceCount(list[position])) devoption->Option[position] = DWORD(choice);
      break;
    }
  }
}

void SyncDeviceOptionItems(const PageContext* page, const DevOption* devoption) {
  const OptionItemHost* plugin = PluginHostOf(GetOptionItemHost(page));
  if (plugin == nullptr || plugin->pCuiParam == nullptr || plugin->pCuiParam->pDrvOptItems == nullptr ||
      devoption == nullptr)
    return;
  const DeviceOptionRow* list = ModuleDeviceOptionList();
  LONG positions[kItemCount];
  WCHAR names[kItemCount][64] = {};
  for (DWORD k = 0; k < kItemCount; ++k) {
    positions[k] = FindOption(list, kItems[k].option);
    LoadStringW(dproc::Module().hImageResources, kItems[k].name_id, names[k], 64);
  }
  OEMCUIPPARAM* cui = plugin->pCuiParam;
  for (DWORD i = 0; i < cui->cDrvOptItems; ++i) {
    OPTITEM& item = cui->pDrvOptItems[i];
    if (item.Level != kInstallableLevel || item.pName == nullptr || IS_INTRESOURCE(item.pName)) continue;
    for (DWORD k = 0; k < kItemCount; ++k) {
      if (!StartsWith(item.pName, names[k])) continue;
      if (positions[k] >= 0) {
        const DWORD choice = devoption->Option[positions[k]];
        if (k == 0) {
          item.Sel = LONG(choice);
        } else {
          item.Sel = IsEnabledChoice(list[positions[k]], choice) ? 1 : 0;
          item.Flags &= ~DWORD(OPTIF_HIDE);
        }
        item.Flags |= OPTIF_CHANGED;
        Report(plugin, &item);
        item.Flags |= OPTIF_HIDE;
      }
      break;
    }
  }
  if (positions[0] < 0) return;
  const DWORD memory = devoption->Option[positions[0]];
  if (memory >= sizeof(kFreeMemory) / sizeof(kFreeMemory[0])) return;  // no free-memory size for it
  for (DWORD i = 0; i < cui->cDrvOptItems; ++i) {
    OPTITEM& item = cui->pDrvOptItems[i];
    if (item.pName != MAKEINTRESOURCEW(IDS_OPTITEM_FREE_MEMORY)) continue;
    item.Sel = kFreeMemory[memory];
    item.Flags |= OPTIF_CHANGED;
    Report(plugin, &item);
  }
}

}  // namespace vx
