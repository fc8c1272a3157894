// The PJL job header and trailer of a job. WritePjlJobHeader walks the items
// of the "PJL_StartCommand" templates in file order; for each item it knows
// it chooses variants from the job's settings and writes their lines through
// WritePjlTemplateLine. The items this area knows itself (the identity lines,
// output method, collation, stapling, chapters, colour commands, user
// authentication and accounting, the language lines) are the special rules;
// the rules of the other settings items are further tables that the composer
// consults after them. The trailer writes the "EndJob" variant of every
// "PJL_EndCommand" item named "Trailer".
#pragma once

#include <span>

#include <plat/types.h>

#include "model/job_vpd_tables.h"
#include "pjl/pjl_templates.h"

struct PDEV;

// What a rule is given: the PDEV, the item being written with its index, and
// the colour command pairs of the job's colour mode (null when none).
struct PjlHeaderWalk {
  PDEV* pdev;
  const PjlTemplateItem* item;
  int index;
  const ColorSettingCommandPair* color_pairs;
};

using PjlItemRule = void (*)(PjlHeaderWalk& walk);

struct PjlItemRuleEntry {
  LPCSTR name;
  PjlItemRule rule;
};

// The items the composer writes itself.
std::span<const PjlItemRuleEntry> PjlSpecialItemRules();
// The rules of the settings items (one variant chosen per setting): job,
// colour and paper items, and layout, finishing and stamp items.
std::span<const PjlItemRuleEntry> PjlSettingItemRules();
std::span<const PjlItemRuleEntry> PjlFinishingItemRules();
// The rules the colour items take with custom colour (nColorMatch 8).
std::span<const PjlItemRuleEntry> PjlCustomColourRules();
// The rule of the header item `name` (the composer's own first, then the
// settings' and the finishing's); null for none, and for an "Embeded_<n>"
// item, which calls its hook instead.
const PjlItemRuleEntry* FindPjlItemRule(LPCSTR name);
// An "Embeded_<n>" item.
bool IsEmbeddedPjlItem(LPCSTR name);

// Writes the variant of that name of the walk's item; an absent variant
// writes nothing. The line's result is not looked at.
void WritePjlVariant(const PjlHeaderWalk& walk, LPCSTR variant);

// The job header; nothing without "PJL_StartCommand" templates.
void WritePjlJobHeader(PDEV* pdev);
// The trailer, after the PCL XL EndSession.
void WritePjlTrailer(PDEV* pdev);
// The PCL XL stream header line with the model's protocol class and revision.
void WriteXLStreamHeader(PDEV* pdev);

// Index of the first pair whose item name equals `item` exactly, or of the
// empty end entry.
DWORD FindColorPairValue(const ColorSettingCommandPair* pairs, LPCSTR item);

// The ten embedded-command hooks called for items "Embeded_<n>", n 1 to 10.
using PjlEmbeddedHook = void (*)(PDEV* pdev, int item_index);
void SetPjlEmbeddedHookForTesting(int number, PjlEmbeddedHook hook);
