// The page thunks: every message of a page goes to its VORMEX_U procedure,
// looked up by name each time, and the thunk adds the sheet's own steps
// around it (the page context kept at WM_INITDIALOG, the sheet's result on
// PSN_APPLY, the public fields refreshed on PSN_KILLACTIVE).
#include <array>
#include <cstring>
#include <utility>

#include <plat/winuser.h>

#include <duicore/devmode.h>
#include <duicore/module.h>
#include <duicore/sheets.h>

#include "page_procedures.h"

namespace vx::duicore {
namespace {

SheetState* PageState(HWND page) {
  const auto* context = reinterpret_cast<const PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
  if (context == nullptr) return nullptr;
  auto* state = reinterpret_cast<SheetState*>(context->lParam);
  return IsValidSheetState(state) ? state : nullptr;
}

void AfterNotify(HWND page, UINT code) {
  SheetState* state = PageState(page);
  if (state == nullptr) return;
  if (code == PSN_APPLY) {
    // Any page's apply sets the result of the whole sheet, through the first page.
    if (state->nPages > 0 && state->pfnComPropSheet != nullptr)
      state->pfnComPropSheet(state->hComPropSheet, CPSFUNC_SET_RESULT, state->PageRecords[0].hPage, CPSUI_OK);
  } else if (code == PSN_KILLACTIVE) {
    UpdatePublicDevMode(state->pWorkDevMode, state->hPrinter, state->szPrinterName);
  }
}

template <size_t Index>
INT_PTR CALLBACK Thunk(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return ForwardPageMessage(page, message, wparam, lparam, kPageProcedureNames[Index]);
}

template <size_t... Index>
constexpr auto MakeThunks(std::index_sequence<Index...>) {
  return std::array<DLGPROC, sizeof...(Index)>{Thunk<Index>...};
}
constexpr auto kThunks = MakeThunks(std::make_index_sequence<kPageProcedureCount>());

}  // namespace

INT_PTR ForwardPageMessage(HWND page, UINT message, WPARAM wparam, LPARAM lparam, LPCSTR export_name) {
  auto procedure = BoundExport<DLGPROC>(LoadUiProcLibrary(), export_name);
  if (procedure == nullptr) return 1;
  if (message == WM_INITDIALOG) SetWindowLongPtrW(page, DWLP_USER, lparam);
  const INT_PTR result = procedure(page, message, wparam, lparam);
  if (message == WM_NOTIFY && lparam != 0) AfterNotify(page, reinterpret_cast<const NMHDR*>(lparam)->code);
  return result;
}

DLGPROC PageThunk(LPCSTR export_name) {
  for (size_t i = 0; i < kThunks.size(); ++i)
    if (std::strcmp(kPageProcedureNames[i], export_name) == 0) return kThunks[i];
  return nullptr;
}

}  // namespace vx::duicore
