// The parts of the Edit Easy Set dialog that its files share: the rows and
// their items, the current row, the states shown for it, the commit of a
// row and the preset file buttons.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

#include <dproc/easy_set_edit.h>

namespace vx::dproc::edit_easy_set {

inline constexpr WORD kDialogId = 168;
inline constexpr int kNameChars = 30, kStoredNameChars = 31, kCommentChars = 255;

struct Counts {
  LONG shared = 0, own = 0;  // the Default and the shipped presets count as shared
};

// ---- Rows (edit_rows.cpp) ----------------------------------------------------------
// The current row: the built-in constraints' selected preset, -1 for none.
LONG Current();
void SetCurrent(LONG index);
EasySetEditItem* ItemAt(HWND dialog, LONG index);
EasySetEditItem* CurrentItem(HWND dialog);
LONG RowCount(HWND dialog);
Counts CountRows(HWND dialog);
// An item that takes `node` (freed with the item), a copy of the sheet's
// settings and the setting list's bundle read over it; null when out of
// memory, the node then not taken. `need_bundle`: a preset that cannot be
// expanded is refused too.
EasySetEditItem* MakeItem(const PageContext* page, EasySetNode* node, bool was_current, bool need_bundle);
// The item's bundle read again over a fresh copy of the sheet's settings,
// once its preset's restore flags changed.
void RebuildBundle(const PageContext* page, EasySetEditItem* item);
void FreeItem(EasySetEditItem* item);
// A row at `index` (-1: the end) with `text`, or the item's preset name
// without one; its index, or -1 when the list refused it (the item is then
// not taken).
LONG InsertRow(HWND dialog, LONG index, EasySetEditItem* item, LPCWSTR text = nullptr);
// The sheet's presets as rows; FALSE when an item could not be made.
BOOL FillRows(HWND dialog, const PageContext* page);

// ---- What the dialog shows (edit_state.cpp) -------------------------------------------
// The user may administer the page's printer; taken when the dialog starts.
void TakeAdminAccess(const PageContext* page);
bool IsAdmin();
HWND& Tooltip();
void LoadFields(HWND dialog);
void UpdateUpDown(HWND dialog);
void UpdateEnableStates(HWND dialog);
void UpdateCountText(HWND dialog);
// The sheet's settings with the current row's preset read over them, and the
// summary redrawn.
void UpdateSummary(HWND dialog);
void DrawSummary(HWND dialog, const DRAWITEMSTRUCT* item);
void SetPanelShown(HWND dialog, bool shown);
bool PanelShown(HWND dialog);
// The captions and texts of the set's entries that name no control.
void EntryText(LPCSTR key, LPWSTR out, DWORD capacity);
void RedrawList(HWND dialog);
// The constraint pass with `control` as the changed control.
void RunConstraints(HWND dialog, WORD control);
void ShowHint(HWND dialog);
// The setting list for the current row and the selected tab.
void FillSettingList(HWND dialog);

// ---- Rows changing (edit_row_changes.cpp) ----------------------------------------------------
// The fields, buttons, summary and hint of the current row.
void ShowRow(HWND dialog);
// The current row's fields into its header; FALSE when refused (the row is
// selected again with the focus on its name).
bool CommitRow(HWND dialog);
// The list's selection becomes the current row.
void SelectRow(HWND dialog);
// The selected row deleted after the person's Yes.
void DeleteRow(HWND dialog);
// The selected row moved `step` places with its item, staying current.
void MoveRow(HWND dialog, LONG step);

// ---- Preset files (edit_preset_files.cpp) ----------------------------------------------------
void ImportPreset(HWND dialog);
void ExportPreset(HWND dialog);

}  // namespace vx::dproc::edit_easy_set
