// The easy-set selector every document page carries in its top row (label
// 1131, the owner-drawn preset list 1132, Save 1133 and Edit 1134): the
// page's first handler of every message, the untitled mark every change
// handler sets, and the drawing of preset and icon items for the lists of
// the selector and its dialogs.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>

#include <dproc/easy_set.h>

namespace vx::dproc {

inline constexpr int kEasySetLabel = 1131;
inline constexpr int kEasySetCombo = 1132;
inline constexpr int kEasySetSave = 1133;
inline constexpr int kEasySetEdit = 1134;
inline constexpr WORD kSaveEasySetTemplate = 167;
inline constexpr WORD kEditEasySetTemplate = 168;

// Called first with every message of a document page; its answer is not
// used, the page goes on with the same message.
LRESULT EasySet_PageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// The settings match no preset any more: state 3, no name, no current node,
// and the selector shows "Untitled". Nothing without a context or a list.
void EasySet_MarkUntitled(HWND page, OEMDEV* settings);

// Mode 1: the item data is the node; mode 0: it points to a record whose
// first field is the node; other modes: no preset.
void EasySet_DrawPresetItem(HWND owner, const DRAWITEMSTRUCT* item, LONG mode);
// One entry of an icon picker: the preset icon whose row is the item index.
void EasySet_DrawIconItem(HWND owner, const DRAWITEMSTRUCT* item);

// The sheet's preset list, or null.
EasySetList* EasySet_PageList(const PageContext* context);
// The selector's steps, for the page and its dialogs.
void EasySet_Fill(HWND page, EasySetList* list);
void EasySet_SelectItem(HWND page, const EasySetList* list);
void EasySet_EnableButtons(HWND page, const PageContext* context, const EasySetList* list);
// The settings take the current node's kind and name (or Untitled).
void EasySet_Synchronise(HWND page, const PageContext* context, const EasySetList* list);
// An option-item host's items follow the applied settings; nothing under
// the printer interface's sheet.
void EasySet_RefreshHostItems(HWND page, const PageContext* context);

// The module-wide flags of the last page initialised: the sheet edits a
// document's settings, and the printer is a connection.
BOOL EasySet_IsDocumentSheet();
BOOL EasySet_IsConnection();

}  // namespace vx::dproc
