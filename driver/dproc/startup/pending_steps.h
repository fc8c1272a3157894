// Start-up and shut-down steps whose work belongs to parts of the module that
// are not built yet (hint table, feature table, constraint rules,
// lists of the device description ...). Each is
// called at its place in the sequence and does nothing but note that it ran;
// the code that builds such a part fills in its step here.
#pragma once

#include <vx/vpd_file.h>

namespace vx::dproc::pending {

// Attach.
void AllocateHintRowBlocks();       // two blocks per hint-table row
void ResetFeatureRowNumbers();      // binding-edge row and the engine's row numbers
void LoadConstraintVpd(HINSTANCE instance);
void BuildFeatureRecords();
void SelectBindingEdgeFeatureList();
void BuildRuleFeatureIndex();
void ReadConstraintFileVersion();   // the version record of the constraint file

// Inside LoadDeviceVpd.
void LoadEditFieldDefs(VpdFile* file);
void LoadSettingsTransferErrorTexts(VpdFile* file);

// Page paper lists: the "PaperSize" and "OutPaperSize" feature records show
// a page's lists while it is open and the model's lists again when it closes.
void HangPagePaperLists(const void* input_list, const void* output_list);
void HangModelPaperLists();

// Detach.
void FreeHintRowBlocks();
void DestroyStopIconTooltips();
void FreeConstraintTables();
void FreeRuleFeatureIndex();
void FreeEditFieldDefs();
void FreeFeatureRecords();
void FreeSettingsTransferErrorTexts();

}  // namespace vx::dproc::pending
