// Tooltips on the tabs of the property sheet: a table of the document pages'
// tab titles and their tooltip texts, read once from the device description
// at module load, and the tooltip window each sheet's tab control gets when
// its first page opens. A tab whose title is in no row gets no tool.
#pragma once

#include <plat/winuser.h>
#include <vx/vpd_file.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr DWORD kTabTipRows = 8;
inline constexpr DWORD kTabTitleUnits = 48;
inline constexpr DWORD kTabTipUnits = 512;

struct TabTipRow {
  CHAR szTitleSection[32];
  CHAR szTitleKey[32];
  WCHAR szTitle[kTabTitleUnits];  // filled at load
  CHAR szTipSection[32];
  WCHAR szTip[kTabTipUnits];      // filled at load; lines joined by CR LF
};

// The module's table with its built-in sections and keys.
TabTipRow* ModuleTabTips();
// Fills the titles and tooltip texts from the open device description; a
// missing section leaves its title or text empty.
void PropSheet_LoadTabTipTexts(VpdFile* file);
// The first step of every page's WM_INITDIALOG: gives the sheet's tab
// control its tooltip window unless it has one.
void PropSheet_InitTabTips(HWND page);

}  // namespace vx::dproc
