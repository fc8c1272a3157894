// The colour-setting templates as the engine runs them: one constant
// ColourDialogTemplate per template and procedure (ddproc/colour_dialog.h).
// The procedures of the hook hand every message to RunColourDialog with one
// of these.
#pragma once

#include <ddproc/colour_dialog.h>

namespace vx::ddproc {

// Template 123, for models of colour-setting type 1 (and every type but 3):
// Image and Text with RGB source (two rows, value alone), intent, gray
// treatment and halftone; Graphics follow one of them (with the RGB value).
extern const ColourDialogTemplate kColourSetting123;
// Template 123 for type 3: its own Help topic, and without change permission
// only the combos, the radio pair and Default are disabled.
extern const ColourDialogTemplate kColourSetting123Type3;
// Template 125: one RGB source for the page; Image intent and halftone, Text
// intent, gray treatment and halftone; Graphics follow the objects only.
extern const ColourDialogTemplate kColourSetting125;
// Template 2506: Image, Text and Graphics each with RGB source, colour
// matching, gray treatment, halftone and edge; no refresh on activation.
extern const ColourDialogTemplate kColourSetting2506;
// Template 2508: 125 with the Image gray treatment, plain combos.
extern const ColourDialogTemplate kColourSetting2508;
// Templates 2529 and 2530: the halftone of each object only.
extern const ColourDialogTemplate kColourSetting2529;
extern const ColourDialogTemplate kColourSetting2530;

// The profile-aware templates outside the printer interface's sheet: RGB
// source lists with the printer's profiles (value and reference), a
// Simulation group, the Manage Profiles and Download Manager buttons, and
// message 1124 answered by refilling every list.
// Template 122: 123's controls, owner-drawn, with the Simulation group and a
// page Destination profile; activation refills; Graphics follow one object
// with the RGB value and reference.
extern const ColourDialogTemplate kColourSetting122;
// Template 124: 122 without the Image gray treatment and the Destination.
extern const ColourDialogTemplate kColourSetting124;
// Template 128: Image, Text and Graphics each with RGB source, intent, gray
// treatment, destination profile and halftone; owner-drawn; nColorGraphics
// left alone.
extern const ColourDialogTemplate kColourSetting128;
// Template 2505: 128's controls with edge boxes, plain combos; no refresh on
// activation.
extern const ColourDialogTemplate kColourSetting2505;
// Template 2507: 124's controls with plain combos.
extern const ColourDialogTemplate kColourSetting2507;

}  // namespace vx::ddproc
