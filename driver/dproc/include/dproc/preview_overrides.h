// The preview overrides of the page work area: while a change waits for the
// constraint engine's answer, the previews draw the value a field had before
// the change. A change handler keeps the old value in its field's entry and
// clears the entry on every way out, which PreviewOverrideScope does for it.
#pragma once

#include <plat/types.h>
#include <vx/oemdev.h>
#include <vx/sheet_state.h>

#include <vx/page_context.h>

namespace vx::dproc {

// Entries of PrnViewOverride, read by the printer view (values as int32).
enum PrnViewSlot : int {
  kPrnViewDefaultSource = 0,
  kPrnViewOutBin = 1,
  kPrnViewCenterStapleFold = 2,
  // 3 to 6 are kept by the pages but read by no view.
  kPrnViewFolding = 7,
  kPrnViewFoldingMode = 8,
};

// Entries of PaperViewOverride, read by the paper view; slot n of the page
// descriptions is entry n - 1.
enum PaperViewSlot : int {
  kPaperViewOrientation,        // nOrientation, 1 byte
  kPaperViewPaperSize,          // nPaperSize, 2 bytes
  kPaperViewOutPaperSize,       // nOutPaperSize, 2 bytes
  kPaperViewNup,                // bNup, 1 byte
  kPaperViewNupKind,            // nNup, 1 byte
  kPaperViewLayout,             // bLayout, 1 byte
  kPaperViewLayoutMode,         // nLayoutMode, 1 byte
  kPaperViewDuplex,             // nDuplex, 1 byte
  kPaperViewBinding,            // nBinding, 1 byte
  kPaperViewStaple,             // bStaple, 1 byte
  kPaperViewStapleMode,         // nStapleMode, 1 byte
  kPaperViewPunch,              // bPunch, 1 byte
  kPaperViewPunchNum,           // nPunchNum, 1 byte
  kPaperViewInUserPaperMM,      // sizInUserDefPaperMM, both halves, 4 bytes
  kPaperViewInUserPaperIN,      // sizInUserDefPaperIN, both halves, 8 bytes
  kPaperViewOutUserPaperMM,     // sizOutUserDefPaperMM, 4 bytes
  kPaperViewOutUserPaperIN,     // sizOutUserDefPaperIN, 8 bytes
  kPaperViewPageLayout,         // nPageLayout, 1 byte (the low byte of the value kept)
};

// The bytes of the value each paper-view entry copies.
DWORD PaperViewSlotWidth(PaperViewSlot slot);

// Sets an entry (bSet 1 and the value); the paper view's takes the slot's
// width from `value`, the rest of its 8 bytes zero.
void SetPrnViewOverride(PageWork* work, PrnViewSlot slot, LONG value);
void SetPaperViewOverride(PageWork* work, PaperViewSlot slot, const void* value);
// The value an entry holds when set; FALSE (and nothing written) when clear.
BOOL GetPrnViewOverride(const PageWork* work, PrnViewSlot slot, LONG* value);
BOOL GetPaperViewOverride(const PageWork* work, PaperViewSlot slot, void* value);
// Writes every set paper-view entry into its field of `settings`, in slot order.
void ApplyPaperViewOverrides(const PageWork* work, OEMDEV* settings);
// Clears bSet and the value of every entry of both arrays.
void ClearPreviewOverrides(PageWork* work);

// The entries a change handler set, cleared when the scope ends, whichever
// way the handler leaves.
class PreviewOverrideScope {
 public:
  explicit PreviewOverrideScope(const PageContext* page);
  ~PreviewOverrideScope();
  PreviewOverrideScope(const PreviewOverrideScope&) = delete;
  PreviewOverrideScope& operator=(const PreviewOverrideScope&) = delete;

  void Printer(PrnViewSlot slot, LONG old_value);
  void Paper(PaperViewSlot slot, const void* old_value);
  // Clears the entries now (a handler's step 5); the scope's end does it again.
  void Clear();

 private:
  PageWork* work_;
  DWORD printer_ = 0;  // bit n: PrnViewOverride[n] was set here
  DWORD paper_ = 0;
};

}  // namespace vx::dproc
