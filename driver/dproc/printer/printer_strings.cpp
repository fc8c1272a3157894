// The string sets of the Settings page and its dialogs; see dproc/printer_pages.h.
#include <dproc/printer_pages.h>

namespace vx::dproc {
namespace {

// Marks rows whose text belongs to no control id; such rows can share the value within one table.
constexpr LONG kNone = kNoControl;

// Each table ends with an empty element and carries no count, so new rows must go before that
// element.
DlgDispString g_settingsPage[] = {
    {{kNone}, {}, "Prop_Settings"},       {{1200}, {}, "PrinterSettings"},  {{2266}, {}, "EMFSpool"},
    {{1106}, {}, "DisplayConstMsg"},      {{1238}, {}, "UseServerForm"},    {{1864}, {}, "FirstSheetAll"},
    {{1863}, {}, "HardSecurityMode"},     {{2189}, {}, "VerifyAuthentic"},  {{2190}, {}, "PopupAuthDialog"},
    {{1232}, {}, "CustomPaperSetting"},   {},
};

// The ids repeat values of CustomPaperControl in custom_paper_state.h, such as 1546 for the list
// label and 1549 for Add, and must change together with them. Rows 1552, 1554 and 1558 sit one
// below the name, width and length edits.
DlgDispString g_customPaper[] = {
    {{kNone}, {}, "Dlg_CustomPaper"},   {{1546}, {}, "CustomPaperList"}, {{1549}, {}, "CustomPaperAdd"},
    {{1550}, {}, "CustomPaperDelete"},  {{1551}, {}, "CustomPaperSetting"}, {{1552}, {}, "CustomPaperName"},
    {{1554}, {}, "CustomPaperWidth"},   {{1558}, {}, "CustomPaperLength"}, {{1409}, {}, "CustomPaperUnit"},
    {{1240}, {}, "CustomPaperMM"},      {{1241}, {}, "CustomPaperInch"}, {},
};

// Item n's label is control 1780 + 4n under the supply's own name.
DlgDispString g_consumables[] = {
    {{kNone}, {}, "Dlg_Consumables"},
    {{1784}, {}, "Consumable1"},  {{1788}, {}, "Consumable2"},  {{1792}, {}, "Consumable3"},
    {{1796}, {}, "Consumable4"},  {{1800}, {}, "Consumable5"},  {{1804}, {}, "Consumable6"},
    {{1808}, {}, "Consumable7"},  {{1812}, {}, "Consumable8"},  {{1816}, {}, "Consumable9"},
    {{1820}, {}, "Consumable10"}, {{1824}, {}, "Consumable11"}, {{1828}, {}, "Consumable12"},
    {{1782}, {}, "ConsumRefresh"}, {{1783}, {}, "ConsumOrder"}, {{IDCANCEL}, {}, "ConsumClose"},
    {{kNone}, {}, "ConsumEmpty"}, {{kNone}, {}, "ConsumNearEmpty"}, {{kNone}, {}, "ConsumNearFull"},
    {{kNone}, {}, "ConsumFull"},  {{kNone}, {}, "ConsumReady"},  {},
};

}  // namespace

// Hands out the table itself, not a copy, so a change made through the pointer is seen by later
// callers.
DlgDispString* SettingsPageStrings() { return g_settingsPage; }
DlgDispString* CustomPaperStrings() { return g_customPaper; }
// Several rows here share kNone, among them the five supply states at the end, so a control id
// can't tell them apart; the key or the position has to.
DlgDispString* ConsumablesStrings() { return g_consumables; }

}  // namespace vx::dproc
