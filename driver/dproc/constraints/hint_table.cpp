// The hint table: per dialog with a hint area, the hint messages the last
// constraint pass collected and the place of the hint controls.
#include <dproc/constraint_engine.h>

#include <plat/memory.h>

namespace vx::dproc {

HintEntry* HintTable() {
  // Basics, Layout, Finish, Cover Page, Overlay, Quality, Initialize,
  // Configure, Settings, User Setting, Authentication, PrintPositionSetting,
  // Overlay Form file Management, Attestation, Department, Email, Custom
  // Paper Setting, Edit Easy Set, Other.
  static HintEntry table[kHintEntries + 1] = {{100}, {101}, {110}, {112}, {104}, {2531}, {161},
                                             {102}, {107}, {131}, {2171}, {163}, {127},  {158},
                                             {160}, {159}, {115}, {168}, {187}, {0}};
  return table;
}

void AllocateHintBlocks() {
  for (HintEntry* entry = HintTable(); entry->nDialogId != 0; ++entry) {
    if (entry->hMessages == nullptr) entry->hMessages = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kHintListBytes);
    if (entry->hLayout == nullptr) entry->hLayout = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kHintLayoutBytes);
  }
}

void FreeHintBlocks() {
  for (HintEntry* entry = HintTable(); entry->nDialogId != 0; ++entry) {
    if (entry->hMessages != nullptr) GlobalFree(entry->hMessages);
    if (entry->hLayout != nullptr) GlobalFree(entry->hLayout);
    entry->hMessages = entry->hLayout = nullptr;
    entry->bFilled = entry->nCount = 0;
  }
}

}  // namespace vx::dproc
