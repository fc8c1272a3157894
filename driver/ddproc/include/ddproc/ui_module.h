// VORMEX_U as the dialogs of VORMEX_D reach it: loaded again by path beside
// this module and bound by name. One colour or media-type dialog is open at a
// time; each WM_INITDIALOG loads VORMEX_U into the binding and overwrites it,
// and the dialog's WM_DESTROY gives that reference back. The media-type
// button holds a reference of its own while its dialog runs.
#pragma once

#include <plat/winuser.h>

#include <vx/bound_export.h>
#include <vx/dlg_disp_string.h>

namespace vx::ddproc {

// Page-framework exports of VORMEX_U the dialogs call.
using DoConstraintsFn = LONG (*)(LONG no_ui, HWND dialog, HWND tooltip, WORD control, LONG feature);
using DispHintControlFn = void (*)(HWND dialog, LPARAM page_context, WORD dialog_id);
using MyDialogBoxFn = INT_PTR (*)(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter);
using ReplaceDlgDispStringFn = LONG (*)(HWND dialog, vx::DlgDispString* set);
using CreateToolWndFn = HWND (*)(HWND dialog);
using StoreStopIconRectExpFn = void (*)(HWND dialog);
using ReqDrawStopInfoIconExpFn = BOOL (*)(HWND dialog, int control, const DRAWITEMSTRUCT* item);
using IsInstalledDLManagerFn = BOOL (*)();

struct ColorDialogBinding {
  HMODULE hUiModule = nullptr;  // VORMEX_U, null when not loaded
  DoConstraintsFn doConstraints = nullptr;
  DispHintControlFn dispHintControl = nullptr;
  HWND hTooltip = nullptr;
  WORD wDialogId = 0;  // the id DispHintControl collects the hints under
};
ColorDialogBinding& DialogBinding();

inline constexpr DWORD kUiPathCapacity = 260;
// The full path of VORMEX_U: this module's path with its last 12 characters
// (the length of "VORMEX_D.DLL") replaced by "VORMEX_U.DLL". `path` holds
// kUiPathCapacity characters and is zeroed by the caller.
void DDProc_GetUiDllPath(LPWSTR path);
// Loads VORMEX_U into the binding (the handle a previous load left there is
// freed first); null when it cannot be loaded.
HMODULE LoadUiModule();
// A reference to VORMEX_U of the caller's own, outside the binding, which
// the caller gives back with FreeLibrary; null when it cannot be loaded.
HMODULE LoadUiModuleReference();
// Frees the binding's VORMEX_U and clears its handle and entries.
void FreeUiModule();
// Its exports are bound with BoundExport (vx/bound_export.h) from
// DialogBinding().hUiModule or the handle a load gave.

}  // namespace vx::ddproc
