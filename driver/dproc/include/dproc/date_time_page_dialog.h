// The Date / Time / Page Edit dialog of the stamp page: on which pages the
// date and time are printed, in which colour and where, and from which page
// and number the pages are numbered. The model's "DateTimePage_DlgType"
// picks the template: TYPE1 the full one (2055, with the date format,
// colours and places), any other type the reduced one (191).
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/option_entry.h>

namespace vx::dproc {

inline constexpr WORD kDateTimePageFullTemplate = 2055;
inline constexpr WORD kDateTimePageReducedTemplate = 191;

// The choice rows of the dialog's six combos, in list order up to an end row
// with an empty keyword; their names come from the sections of the same
// names. The pages and the colours are the constraint engine's own rows of
// those features, so that its marks show in the lists.
OptionEntry* DateTimePagetoPrintRows();  // "DPE_DateTimePagetoPrint"
OptionEntry* DateTimeColorRows();        // "DPE_DateTimeColor"
OptionEntry* DateTimePositionRows();     // "DPE_DateTimePosition"
OptionEntry* PageNumPrintCoverRows();    // "DPE_PageNumPrintCover"
OptionEntry* PageNumColorRows();         // "DPE_PageNumColor"
OptionEntry* PageNumPositionRows();      // "DPE_PageNumPosition"

// The texts of the dialog ("Dlg_DateTimePageEdit").
DlgDispString* DateTimePageEditStrings();

// The template the model opens.
WORD DateTimePageTemplate();

// Run by the stamp page with the page context; IDOK or IDCANCEL. Cancel
// gives back the settings as they were when the dialog opened, the date and
// time formats changed through "Date Edit" included.
INT_PTR CALLBACK DateTimePageEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
