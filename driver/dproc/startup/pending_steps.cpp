// The steps that do nothing yet; see pending_steps.h.
#include "pending_steps.h"

#include <dproc/module_state.h>

namespace vx::dproc::pending {
void AllocateHintRowBlocks() { TraceStep("AllocateHintRowBlocks (pending)"); }
void ResetFeatureRowNumbers() { TraceStep("ResetFeatureRowNumbers (pending)"); }
void LoadConstraintVpd(HINSTANCE) { TraceStep("LoadConstraintVpd (pending)"); }
void BuildFeatureRecords() { TraceStep("BuildFeatureRecords (pending)"); }
void SelectBindingEdgeFeatureList() { TraceStep("SelectBindingEdgeFeatureList (pending)"); }
void BuildRuleFeatureIndex() { TraceStep("BuildRuleFeatureIndex (pending)"); }
void ReadConstraintFileVersion() { TraceStep("ReadConstraintFileVersion (pending)"); }
void LoadEditFieldDefs(VpdFile*) { TraceStep("LoadEditFieldDefs (pending)"); }
void LoadSettingsTransferErrorTexts(VpdFile*) { TraceStep("LoadSettingsTransferErrorTexts (pending)"); }
void HangPagePaperLists(const void*, const void*) { TraceStep("HangPagePaperLists (pending)"); }
void HangModelPaperLists() { TraceStep("HangModelPaperLists (pending)"); }
void FreeHintRowBlocks() { TraceStep("FreeHintRowBlocks (pending)"); }
void DestroyStopIconTooltips() { TraceStep("DestroyStopIconTooltips (pending)"); }
void FreeConstraintTables() { TraceStep("FreeConstraintTables (pending)"); }
void FreeRuleFeatureIndex() { TraceStep("FreeRuleFeatureIndex (pending)"); }
void FreeEditFieldDefs() { TraceStep("FreeEditFieldDefs (pending)"); }
void FreeFeatureRecords() { TraceStep("FreeFeatureRecords (pending)"); }
void FreeSettingsTransferErrorTexts() { TraceStep("FreeSettingsTransferErrorTexts (pending)"); }

}  // namespace vx::dproc::pending
