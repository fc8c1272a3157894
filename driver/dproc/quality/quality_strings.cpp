// The string set "Property_6" of the Quality pages.
#include <dproc/quality_pages.h>

namespace vx::dproc {
namespace {

constexpr LONG kNone = kNoControl;

// Ties the ids of controls to the key of their text; one key can serve several controls, as
// "ColorMode" does for the group and its label. The first entry names no control. New entries
// belong above the empty last one.
DlgDispString g_quality[] = {
    {{kNone}, {}, "Prop_Quality"},
    {{kQcColorGroup, kQcColorModeLabel}, {}, "ColorMode"},
    {{kQcColor}, {}, "ColorMode_Color"},
    {{kQcGrayscale}, {}, "ColorMode_Grayscale"},
    {{kQcTwoColorsLabel}, {}, "TwoColorsLabel"},
    {{kQcMatchLabel}, {}, "ColorSettingLabel"},
    {{kQcSettingButton}, {}, "ColorSettingDetail"},
    {{kQcColorAdjustButton}, {}, "ColorAdjustmentBT"},
    {{kQcResolutionLabel}, {}, "ResolutionLabel"},
    {{kQcPatternLabel}, {}, "PatternLabel"},
    {{kQcCompressionLabel}, {}, "CompressionLabel"},
    {{kQcLuster}, {}, "GlossyMode"},
    {{kQcSeparation}, {}, "ColorSeparation"},
    {{kQcTonerSave}, {}, "TonerSave"},
    {{kQcPoint4Char}, {}, "Point4Character"},
    {{kQcDiminBarcode}, {}, "DiminBarcode"},
    {{kQcEdge}, {}, "EdgeType"},
    {{kQcFontButton}, {}, "FontSettingBT"},
    {},
};

}  // namespace

// Hands out the table itself, not a copy, and without a count.
DlgDispString* QualityPageStrings() { return g_quality; }

}  // namespace vx::dproc
