// The controls of the colour-setting dialogs. A control has the same id, the
// same OEMDEV field and the same fill, select, store and draw steps in every
// template that holds it; a template only chooses among the variants below.
// Every step reads the page context from the dialog's DWLP_USER slot and
// edits the page's live record; a step for an id that is not a colour
// control, or without a live record, does nothing.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

#include <vx/page_context.h>

namespace vx::ddproc {

enum class ColourVariant : BYTE {
  kStandard = 0,
  // RGB source combos (1504, 1509, 1513): the fill without the printer's
  // profiles; the select with fallback to, and the store of, the value alone
  // (kStandard is the value variant too) or the value with its reference.
  kTableOnly,
  kRgbValue,
  kRgbReference,
  // The same-as store of 1475 and 1477: the graphics objects only; with the
  // graphics RGB value; with the RGB value and its reference.
  kSameAsObjects,
  kSameAsRgbValue,
  kSameAsRgbReference,
};

// Item data of the printer's profiles in the combos.
inline constexpr LONG kRgbSourceProfileBase = 256;
inline constexpr LONG kResidentProfileBase = 128;

// The RGB source table of an object for the page: the first two choices of
// its section under the printer interface's sheet, every choice otherwise
// (also without a page context).
const OptionEntry* GetImgRgbSourceTable(const vx::PageContext* page);
const OptionEntry* GetTextRgbSourceTable(const vx::PageContext* page);
const OptionEntry* GetGraphRgbSourceTable(const vx::PageContext* page);
// Outside the printer interface's sheet: appends each RGB source profile i of
// the page's work area with its display text and item data 256 + i.
void AppendDeviceRgbProfiles(HWND dialog, int combo);

bool IsColourCombo(int id);
void FillColourControl(HWND dialog, int id, ColourVariant variant);
void SelectColourControl(HWND dialog, int id, ColourVariant variant);
void StoreColourControl(HWND dialog, int id, ColourVariant variant);
// What a refused change puts back: the control's field (the value or mode
// field of a profile control, the byte of a check box, nColorGraphics for
// 1475 and 1477) and, where the store rewrites it, the profile reference with
// it (destinations, the simulation, RGB sources in their reference variant).
struct ColourControlMemory {
  LONG value = 0;
  bool hasReference = false;
  ColorProfileRef reference{};
};
ColourControlMemory RememberColourControl(const OEMDEV& record, int id, ColourVariant variant);
void PutColourControlBack(OEMDEV* record, int id, const ColourControlMemory& memory);
// Whether the change step of the control answers 0 rather than TRUE.
bool ChangeStepAnswersZero(int id);
// An item of an owner-drawn colour combo: the row (or printer profile) whose
// value is the item data, its icon only when the row is marked.
void DrawColourComboItem(HWND dialog, const DRAWITEMSTRUCT* item);

}  // namespace vx::ddproc
