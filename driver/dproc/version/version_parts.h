// The steps the Version page and the Version dialog share.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

namespace vx::dproc {

// "label version" in 260 units: the label up to 259, the blank when it
// fits, the version in what remains.
void VersionLine(LPCWSTR label, LPCWSTR version, LPWSTR out);
// The component block (290 units) from the labels "Version_Core",
// "Version_Sub" and "Version_VPD" of `set`, and its tab stop in dialog units.
void VersionBlock(const DlgDispString* set, LPWSTR block, int* tab_units);
// Driver name, version line and block from the context in DWLP_USER; the
// block's edit no wider than the block.
void SetVersionTexts(HWND window, const DlgDispString* set);
// The paint step: logo 1224 hidden, the device's version logo drawn, the
// three texts centred.
void PaintVersion(HWND window);

}  // namespace vx::dproc
