// The four combos of the Layout page filled and selected: the N-up kinds,
// the combination modes the sheet's orientation allows, one- and two-sided
// and booklet, and the binding edges of the model and the sheet.
#include <cstring>

#include <plat/text.h>
#include <vx/sheet_geometry.h>
#include <vx/static_choice_lists.h>

#include <dproc/choice_table.h>
#include <dproc/feature_table.h>
#include <dproc/page_helpers.h>
#include <dproc/layout_page.h>
#include <dproc/ui_helpers.h>

#include <dproc/choice_row_combo.h>
#include <dproc/layout_parts.h>

namespace vx::dproc {
namespace {

constexpr int kItemHeight = 32;
constexpr DWORD kModelNameUnits = 47;

// The combination modes each orientation allows (48-byte keyword rows).
constexpr char kPortraitModes[][kOptionKeywordSize] = {"TwoInOne", "TwoRepeat", "TwoRepeatR_U", "TwoRepeatR_D"};
// The landscape list differs from the portrait one in its last two keywords: R_L and R_R take the
// place of R_U and R_D.
constexpr char kLandscapeModes[][kOptionKeywordSize] = {"TwoInOne", "TwoRepeat", "TwoRepeatR_L", "TwoRepeatR_R"};

// Reads the name at a fixed byte offset from the head, so one routine serves N-up, combination and
// static rows alike. A row passed here must therefore have its name text at kOptionNameOffset.
LPCWSTR RowName(const OptionHead* row) {
  return reinterpret_cast<LPCWSTR>(reinterpret_cast<const BYTE*>(row) + kOptionNameOffset);
}

// Empties the combo before a refill, so filling it again at a later activation adds no duplicates.
// Returns null when the page lacks the control, which the fill routines test before adding rows.
HWND ClearedCombo(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  if (combo == nullptr) return nullptr;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // Index -1 addresses the closed selection field; AddRow sets the same height for the list items.
  SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), kItemHeight);
  return combo;
}

// Stores the row's address, not a copy, as the item data. Layout_SelectedRow and
// Layout_SelectBindingEdge cast it back and read it, so a row has to live as long as the combo's
// contents.
void AddRow(HWND combo, const OptionHead* row) {
  const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowName(row)));
  // A negative index covers both CB_ERR and CB_ERRSPACE; without an item there is nothing to
  // attach the row to.
  if (index < 0) return;
  SendMessageW(combo, CB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(row));
  SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(index), kItemHeight);
}

bool IsPosterKind(LONG value) { return value >= 7 && value <= 9; }

// The static row of "BindingEdge" with the model row's keyword, named as
// the model names it.
const OptionHead* StaticEdgeFor(const OptionHead* model_row) {
  for (OptionEntry* row = FindStaticChoiceList(u"BindingEdge"); row != nullptr && OptionIsRow(&row->head); ++row) {
    // Keywords are compared without regard to case. A model row with no static counterpart ends in
    // null, and Layout_FillBindingEdges leaves it out.
    if (lstrcmpiA(row->head.szKeyword, model_row->szKeyword) != 0) continue;
    // The name is written into the shared static row itself, so it stays there for later readers
    // of the "BindingEdge" list. Clearing the whole field first removes the tail of a longer
    // earlier name.
    std::memset(row->szDisplay, 0, sizeof(row->szDisplay));
    const LPCWSTR name = RowName(model_row);
    for (DWORD i = 0; i < kModelNameUnits && name[i] != 0; ++i) row->szDisplay[i] = name[i];
    return &row->head;
  }
  return nullptr;
}

}  // namespace

// The match is exact and case-sensitive: "TwoRepeatR_U" gives TRUE for portrait and FALSE for
// landscape, while "TwoInOne" passes for both. A null keyword is not allowed.
BOOL IsCombinationModeAllowed(LPCSTR keyword, BOOL portrait) {
  if (keyword == nullptr) return FALSE;
  for (const auto& mode : portrait ? kPortraitModes : kLandscapeModes)
    if (std::strcmp(mode, keyword) == 0) return TRUE;
  return FALSE;
}

void Layout_FillNup(HWND page, const PageContext* context) {
  HWND combo = ClearedCombo(page, kNupCombo);
  // Without the model's poster switch, the rows with values 7 to 9 are left out of the list.
  const bool posters = LayoutModelSwitches().poster;
  for (const NupEntry* row = GetNupOptionList(context); combo != nullptr && row != nullptr && OptionIsRow(&row->entry.head);
       ++row)
    if (posters || !IsPosterKind(row->entry.head.nValue)) AddRow(combo, &row->entry.head);
}

void Layout_FillLayoutModes(HWND page, const OEMDEV& settings) {
  HWND combo = ClearedCombo(page, kLayoutModeCombo);
  const DeviceModel* model = ModuleDeviceModel();
  if (combo == nullptr || model == nullptr) return;
  const BOOL portrait = IsSheetPortrait(&settings, FALSE);
  // A model without a combination list starts the loop with null, so OptionIsRow has to reject a
  // null row. Rows are stepped with OptionNext here, not by pointer increment as in the other
  // lists.
  for (const OptionHead* row = model->pCombination != nullptr ? &model->pCombination->head : nullptr; OptionIsRow(row);
       row = OptionNext(row))
    if (IsCombinationModeAllowed(row->szKeyword, portrait)) AddRow(combo, row);
}

void Layout_FillDoubleSides(HWND page, const PageContext* context) {
  HWND combo = ClearedCombo(page, kDuplexCombo);
  const bool no_booklet = IsNt4OptionHost(context);
  for (const OptionEntry* row = FindStaticChoiceList(u"DoubleSides"); combo != nullptr && row != nullptr && OptionIsRow(&row->head);
       ++row)
    if (!no_booklet || row->head.nValue != kBooklet) AddRow(combo, &row->head);
}

void Layout_FillBindingEdges(HWND page, const OEMDEV& settings) {
  HWND combo = ClearedCombo(page, kBindingCombo);
  const DeviceModel* model = ModuleDeviceModel();
  if (combo == nullptr || model == nullptr) return;
  // Models with this switch use one of two ready-made lists chosen by the sheet's orientation; the
  // others list their own edges, matched to static rows by keyword.
  if (model->nBindingEdge4 != 0) {
    const int landscape = IsBindingSheetLandscape(model, &settings);
    // A negative answer means neither list applies: the combo stays empty and disabled, and the
    // count test at the end is skipped.
    if (landscape < 0) {
      EnableWindow(combo, FALSE);
      return;
    }
    for (const OptionEntry* row = landscape == 1 ? BindingEdgeLandscapeRows() : BindingEdgePortraitRows();
         OptionIsRow(&row->head); ++row)
      AddRow(combo, &row->head);
  } else {
    // The static row is what gets attached, so the value later read from the selection is the
    // static row's, while the text shown is the model's name.
    for (const OptionEntry* row = model->pBindingEdgeMFP; row != nullptr && OptionIsRow(&row->head); ++row)
      if (const OptionHead* edge = StaticEdgeFor(&row->head)) AddRow(combo, edge);
  }
  EnableVisibleWindow(combo, SendMessageW(combo, CB_GETCOUNT, 0, 0) > 0);
}

void Layout_SelectNup(HWND dialog, const PageContext* context) {
  if (const OEMDEV* settings = GetPageSettings(context)) SelectRowByValue(dialog, kNupCombo, settings->nNup);
}

void Layout_SelectLayoutMode(HWND page, const OEMDEV& settings) {
  SelectRowByValue(page, kLayoutModeCombo, settings.nLayoutMode);
}

void Layout_SelectDuplex(HWND page, const OEMDEV& settings) { SelectRowByValue(page, kDuplexCombo, settings.nDuplex); }

// Selects the row of the stored edge. When the list lacks that edge, it changes the setting to
// match the combo, so the two agree afterwards. It must run after the list is filled; an empty
// list leaves the setting alone.
void Layout_SelectBindingEdge(HWND page, OEMDEV* settings) {
  HWND combo = GetDlgItem(page, kBindingCombo);
  if (combo == nullptr || settings == nullptr) return;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  if (count <= 0) return;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0);
    // Zero and CB_ERR are ruled out first because the item data is then read as a row pointer.
    if (data != 0 && data != CB_ERR && reinterpret_cast<const OptionHead*>(data)->nValue == settings->nBinding) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  // An existing selection is kept, and row 0 is taken only when there is none. With rows of values
  // 1 and 2, a stored 3 and no selection, the first row is selected and nBinding becomes 1.
  if (SendMessageW(combo, CB_GETCURSEL, 0, 0) == CB_ERR) SendMessageW(combo, CB_SETCURSEL, 0, 0);
  if (const OptionHead* row = Layout_SelectedRow(page, kBindingCombo)) settings->nBinding = BYTE(row->nValue);
}

// Gives back the pointer that AddRow attached, or null for a missing combo, no selection or an
// item without data. Callers must test for null.
const OptionHead* Layout_SelectedRow(HWND page, int combo) {
  HWND box = GetDlgItem(page, combo);
  if (box == nullptr) return nullptr;
  const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return nullptr;
  const LRESULT data = SendMessageW(box, CB_GETITEMDATA, WPARAM(index), 0);
  return data == CB_ERR || data == 0 ? nullptr : reinterpret_cast<const OptionHead*>(data);
}

}  // namespace vx::dproc
