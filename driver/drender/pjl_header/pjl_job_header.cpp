// The walk over the job header items, the trailer and the stream header.
#include <cstdio>
#include <cstring>

#include <vx/device_model.h>
#include <vx/pdev.h>

#include "output/xl_sink.h"
#include "pjl_header/pjl_job_header.h"
#include "pjl_header/pjl_template_line.h"
#include "pjl_header/user_auth_values.h"
#include "xl/xl_encoder.h"

namespace {

// Raising this needs more initializers in g_hooks: slots without one would be null, and
// CallEmbeddedHook calls them unchecked.
constexpr int kEmbeddedHooks = 10;

void NoEmbeddedCommand(PDEV*, int) {}

PjlEmbeddedHook g_hooks[kEmbeddedHooks] = {NoEmbeddedCommand, NoEmbeddedCommand, NoEmbeddedCommand,
                                           NoEmbeddedCommand, NoEmbeddedCommand, NoEmbeddedCommand,
                                           NoEmbeddedCommand, NoEmbeddedCommand, NoEmbeddedCommand,
                                           NoEmbeddedCommand};

LPCSTR ColorModeName(BYTE color_match) {
  switch (color_match) {
    case 2: return "Color_Photo";
    case 3: return "Color_Presen";
    case 9: return "Color_Disable";
    // Other colour modes share the automatic settings row.
    default: return "Color_Auto";
  }
}

const ColorSettingCommandPair* ColorPairsOf(const PDEV* pdev) {
  const BYTE color_match = pdev->DevMode.devmode.oem.nColorMatch;
  const ColorSettingCommandItem* row = FindColorSettingCommand(pdev, ColorModeName(color_match));
  return row != nullptr ? row->pPairs : nullptr;
}

// "Embeded_<n>": calls hook n (1 to 10) with the item's index.
void CallEmbeddedHook(PDEV* pdev, const PjlTemplateItem& item, int index) {
  const char* underscore = std::strchr(item.szName, '_');
  // A name without an underscore is ignored, as are numbers outside 1 to 10. "Embeded_3" calls
  // g_hooks[2].
  if (underscore == nullptr) return;
  const DWORD number = ParseDigitString(underscore + 1);
  if (number >= 1 && number <= DWORD(kEmbeddedHooks)) g_hooks[number - 1](pdev, index);
}

const PjlItemRuleEntry* FindRule(std::span<const PjlItemRuleEntry> rules, LPCSTR name) {
  for (const PjlItemRuleEntry& entry : rules)
    if (std::strcmp(entry.name, name) == 0) return &entry;
  return nullptr;
}

}  // namespace

// Only the first seven characters count, in exactly this spelling.
bool IsEmbeddedPjlItem(LPCSTR name) { return std::strncmp(name, "Embeded", 7) == 0; }

const PjlItemRuleEntry* FindPjlItemRule(LPCSTR name) {
  if (IsEmbeddedPjlItem(name)) return nullptr;
  // The order decides when a name is in several tables: special rules come before setting rules,
  // and those before finishing rules.
  const PjlItemRuleEntry* rule = FindRule(PjlSpecialItemRules(), name);
  if (rule == nullptr) rule = FindRule(PjlSettingItemRules(), name);
  if (rule == nullptr) rule = FindRule(PjlFinishingItemRules(), name);
  return rule;
}

void WritePjlVariant(const PjlHeaderWalk& walk, LPCSTR variant) {
  if (walk.item == nullptr) return;
  WritePjlTemplateLine(walk.pdev, TemplateVariantText(*walk.item, variant));
}

void WritePjlJobHeader(PDEV* pdev) {
  if (pdev == nullptr || pdev->pPjlStartItems == nullptr) return;
  // The colour pairs are looked up once and shared by all items of the walk; they stay null when
  // no row fits the colour mode.
  const ColorSettingCommandPair* pairs = ColorPairsOf(pdev);
  // The values must be loaded before the loop, since the rules write their lines as soon as they
  // are reached.
  LoadUserAuthValues(pdev);
  // An entry with an empty name ends the list. Lines come out in template order, and items without
  // a rule are skipped.
  for (int i = 0; pdev->pPjlStartItems[i].szName[0] != 0; ++i) {
    const PjlTemplateItem& item = pdev->pPjlStartItems[i];
    if (IsEmbeddedPjlItem(item.szName)) {
      CallEmbeddedHook(pdev, item, i);
      continue;
    }
    const PjlItemRuleEntry* rule = FindPjlItemRule(item.szName);
    if (rule == nullptr) continue;
    PjlHeaderWalk walk{pdev, &item, i, pairs};
    rule->rule(walk);
  }
}

void WritePjlTrailer(PDEV* pdev) {
  if (pdev == nullptr || pdev->pPjlEndItems == nullptr) return;
  for (const PjlTemplateItem* item = pdev->pPjlEndItems; item->szName[0] != 0; ++item) {
    if (std::strcmp(item->szName, "Trailer") == 0) WritePjlTemplateLine(pdev, TemplateVariantText(*item, "EndJob"));
  }
}

void WriteXLStreamHeader(PDEV* pdev) {
  const DeviceModel* model = ModuleDeviceModel();
  char line[64] = {};
  // Two int values of at most 11 characters make 37 characters in all, so the 64-byte buffer
  // cannot truncate and length is the exact count. Without a model the version is 0;0.
  const int length = std::snprintf(line, sizeof line, ") HP-PCL XL;%d;%d;\n", model ? model->sPDLVersionMajor : 0,
                                   model ? model->sPDLVersionMinor : 0);
  WriteXLBytes(pdev, reinterpret_cast<const BYTE*>(line), DWORD(length));
}

DWORD FindColorPairValue(const ColorSettingCommandPair* pairs, LPCSTR item) {
  DWORD i = 0;
  if (pairs == nullptr || item == nullptr) return 0;
  while (pairs[i].szKey[0] != 0 && std::strcmp(pairs[i].szKey, item) != 0) ++i;
  // For an unknown item this is the index of the end entry, so the result can be used as an index
  // without a check. Null pairs also give 0, so callers must test the pointer first, as ColorItem
  // does.
  return i;
}

void SetPjlEmbeddedHookForTesting(int number, PjlEmbeddedHook hook) {
  // Null restores the empty hook, which keeps every slot callable.
  if (number >= 1 && number <= kEmbeddedHooks) g_hooks[number - 1] = hook != nullptr ? hook : NoEmbeddedCommand;
}
