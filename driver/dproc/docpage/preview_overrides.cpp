// The preview overrides of the page work area; see dproc/preview_overrides.h.
#include <cstddef>
#include <cstring>
#include <iterator>

#include <dproc/preview_overrides.h>

namespace vx::dproc {
namespace {

// Bytes copied per paper-view entry, in slot order.
constexpr BYTE kPaperSlotWidths[kPaperViewOverrides] = {1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 8, 4, 8, 1};
// The array length comes from kPaperViewOverrides, so a slot added without a width would silently
// get width 0. This check ties the length to the last named slot and stops the build when the two
// drift apart.
static_assert(std::size(kPaperSlotWidths) == kPaperViewPageLayout + 1);

// The record field each paper-view entry stands for, in slot order.
constexpr size_t kPaperSlotFields[kPaperViewOverrides] = {
    offsetof(OEMDEV, nOrientation),         offsetof(OEMDEV, nPaperSize),
    offsetof(OEMDEV, nOutPaperSize),        offsetof(OEMDEV, bNup),
    offsetof(OEMDEV, nNup),                 offsetof(OEMDEV, bLayout),
    offsetof(OEMDEV, nLayoutMode),          offsetof(OEMDEV, nDuplex),
    offsetof(OEMDEV, nBinding),             offsetof(OEMDEV, bStaple),
    offsetof(OEMDEV, nStapleMode),          offsetof(OEMDEV, bPunch),
    offsetof(OEMDEV, nPunchNum),            offsetof(OEMDEV, sizInUserDefPaperMM),
    offsetof(OEMDEV, sizInUserDefPaperIN),  offsetof(OEMDEV, sizOutUserDefPaperMM),
    offsetof(OEMDEV, sizOutUserDefPaperIN), offsetof(OEMDEV, nPageLayout)};
// These spot checks compare widths with the record's real fields: slot 1 copies 2 bytes, slots 13
// and 14 copy 4 and 8, slot 17 copies 1. A field that changes size needs its width changed too, or
// the copies would cut it or run into its neighbour.
static_assert(sizeof(OEMDEV::nPaperSize) == 2 && sizeof(OEMDEV::sizInUserDefPaperMM) == 4);
static_assert(sizeof(OEMDEV::sizInUserDefPaperIN) == 8 && sizeof(OEMDEV::nPageLayout) == 1);

// Slots arrive as enum values, which can hold numbers outside the named ones, so both ends are
// tested before a slot indexes an array or becomes a shift count.
bool IsPrinterSlot(int slot) { return slot >= 0 && slot < kPrnViewOverrides; }
bool IsPaperSlot(int slot) { return slot >= 0 && slot < kPaperViewOverrides; }

}  // namespace

DWORD PaperViewSlotWidth(PaperViewSlot slot) { return IsPaperSlot(slot) ? kPaperSlotWidths[slot] : 0; }

void SetPrnViewOverride(PageWork* work, PrnViewSlot slot, LONG value) {
  if (work == nullptr || !IsPrinterSlot(slot)) return;
  work->PrnViewOverride[slot].bSet = 1;
  work->PrnViewOverride[slot].nValue = value;
}

// The value must point to at least as many readable bytes as PaperViewSlotWidth gives for the
// slot.
void SetPaperViewOverride(PageWork* work, PaperViewSlot slot, const void* value) {
  if (work == nullptr || value == nullptr || !IsPaperSlot(slot)) return;
  PaperPreviewOverride& entry = work->PaperViewOverride[slot];
  // Bytes beyond the slot's width stay zero, so a 1-byte slot never carries leftovers of an
  // earlier content.
  std::memset(entry.value, 0, sizeof(entry.value));
  std::memcpy(entry.value, value, kPaperSlotWidths[slot]);
  entry.bSet = 1;
}

// On FALSE the caller's value is left untouched, which lets Current in the settings view preload
// it. A null value turns the call into a plain test.
BOOL GetPrnViewOverride(const PageWork* work, PrnViewSlot slot, LONG* value) {
  if (work == nullptr || !IsPrinterSlot(slot) || work->PrnViewOverride[slot].bSet == 0) return FALSE;
  if (value != nullptr) *value = work->PrnViewOverride[slot].nValue;
  return TRUE;
}

BOOL GetPaperViewOverride(const PageWork* work, PaperViewSlot slot, void* value) {
  if (work == nullptr || !IsPaperSlot(slot) || work->PaperViewOverride[slot].bSet == 0) return FALSE;
  if (value != nullptr) std::memcpy(value, work->PaperViewOverride[slot].value, kPaperSlotWidths[slot]);
  return TRUE;
}

// Writes into the given record itself, at the field offset of each set slot; fields without an
// override keep their content. Slot 13, for example, puts 4 bytes over sizInUserDefPaperMM.
void ApplyPaperViewOverrides(const PageWork* work, OEMDEV* settings) {
  if (work == nullptr || settings == nullptr) return;
  BYTE* record = reinterpret_cast<BYTE*>(settings);
  for (int slot = 0; slot < kPaperViewOverrides; ++slot)
    if (work->PaperViewOverride[slot].bSet != 0)
      std::memcpy(record + kPaperSlotFields[slot], work->PaperViewOverride[slot].value, kPaperSlotWidths[slot]);
}

void ClearPreviewOverrides(PageWork* work) {
  if (work == nullptr) return;
  std::memset(work->PrnViewOverride, 0, sizeof(work->PrnViewOverride));
  std::memset(work->PaperViewOverride, 0, sizeof(work->PaperViewOverride));
}

PreviewOverrideScope::PreviewOverrideScope(const PageContext* page) : work_(GetPageWork(page)) {}

PreviewOverrideScope::~PreviewOverrideScope() { Clear(); }

// The bit in printer_ records that this scope set the slot, so that Clear resets it and leaves
// other slots alone: slot 3 sets bit value 8.
void PreviewOverrideScope::Printer(PrnViewSlot slot, LONG old_value) {
  if (work_ == nullptr || !IsPrinterSlot(slot)) return;
  SetPrnViewOverride(work_, slot, old_value);
  printer_ |= 1u << slot;
}

void PreviewOverrideScope::Paper(PaperViewSlot slot, const void* old_value) {
  if (work_ == nullptr || !IsPaperSlot(slot)) return;
  SetPaperViewOverride(work_, slot, old_value);
  paper_ |= 1u << slot;
}

// Resets the marked slots to unset; a value that an override replaced does not come back. Zeroing
// both masks at the end makes a second call, such as the destructor's after an explicit Clear, do
// nothing.
void PreviewOverrideScope::Clear() {
  if (work_ == nullptr) return;
  for (int slot = 0; slot < kPrnViewOverrides; ++slot)
    if (printer_ & (1u << slot)) work_->PrnViewOverride[slot] = PreviewOverride{};
  for (int slot = 0; slot < kPaperViewOverrides; ++slot)
    if (paper_ & (1u << slot)) work_->PaperViewOverride[slot] = PaperPreviewOverride{};
  printer_ = paper_ = 0;
}

}  // namespace vx::dproc
