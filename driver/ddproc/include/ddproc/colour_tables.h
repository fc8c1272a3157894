// VORMEX_D's colour choice tables: the settings core's colour lists
// (vx/colour_lists.h) with the same capacities and map values, one row of
// each kept empty for its end. Built-in content until the data file is read:
// the full RGB source tables hold every profile keyword, the graphics
// halftone table names its five choices. The colour dialogs only read them.
#pragma once

#include <vx/colour_lists.h>
#include <vx/default_settings.h>

namespace vx::ddproc {

using ColourTables = vx::ColourLists;

// The module's tables.
ColourTables& ModuleColourTables();
void ResetColourTables(ColourTables* tables);
// "RGBProf", the per-object RGB source, colour matching, gray and halftone
// tables, "SimulationProf", "DestinationProf" and "Simu_CMYKGray".
void LoadColourChoiceTables(VpdFile* file, ColourTables* tables);
// "Text_Destination", "Img_Destination" and "Graph_Destination", one choice each.
void LoadDestinationTables(VpdFile* file, ColourTables* tables);
// Where the default OEMDEV builder looks RGB sources and destinations up:
// "RGBProf", the full per-object tables and the destination tables.
vx::ColourLookupTables DefaultLookupTables(const ColourTables& tables);

}  // namespace vx::ddproc
