// The stamp page's header/footer detail dialog (template 185) and numbering
// dialog (template 193), run with the page context and the page's backup for
// Cancel; the texts of the header/footer detail list and the numbering's
// choice rows.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/option_entry.h>

#include <dproc/dev_header_footer.h>

namespace vx::dproc {

inline constexpr WORD kHeaderFooterDetailTemplate = 185;
inline constexpr WORD kNumberingTemplate = 193;
inline constexpr int kHeaderFooterDetailRows = 5;  // text, date/time, serial number, job number, user name

// String sets "Dlg_HeaderFooterEdit" (with the detail list's texts, keys
// "HFE_Detail_*") and "Dlg_NumberingEdit" (the entry of control 1716 holds
// the range format).
DlgDispString* HeaderFooterEditStrings();
DlgDispString* NumberingEditStrings();

// The text of `key` in "Dlg_HeaderFooterEdit"; empty when no entry has it.
LPCWSTR HeaderFooterEditText(LPCSTR key);
// The key of the label of detail row `row` ("HFE_Detail_String" ...).
LPCSTR HeaderFooterDetailRowKey(int row);

// The numbering's rows "NME_Type", "NME_PagetoPrint" and "NME_Color", in
// list order up to an end row with an empty keyword.
OptionEntry* NumberingTypeRows();
OptionEntry* NumberingPagesRows();
OptionEntry* NumberingColourRows();

// The header and footer cells of one row of the detail list (row 0 the
// text, then date/time, serial number, job number, user name) for `record`
// under the device flags: every cell "HFE_Detail_Unknown" when the list was
// not read, empty when the device has no setting, OFF when the record is
// not in use. `record` may be null (taken as not in use).
struct HeaderFooterCells {
  WCHAR header[kDevHeaderFooterTextChars];
  WCHAR footer[kDevHeaderFooterTextChars];
};
HeaderFooterCells HeaderFooterDetailCells(int row, const DevHeaderFooterRecord* record,
                                          const DevHeaderFooterFlags& flags);

// The range text of the numbering's start number: `format` with its first
// two integer conversions ("%d", "%ld", "%u") replaced by `low` and `high`
// and "%%" by "%"; every other character, a lone "%" included, is copied.
// At most 47 characters.
void FormatStartNumberRange(LPCWSTR format, LONG low, LONG high, WCHAR (&out)[kDlgTextCapacity]);

INT_PTR CALLBACK HeaderFooterDetailDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK NumberingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
