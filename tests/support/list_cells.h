// The text of one cell of a report-style list view, as the tests read it.
#pragma once

#include <string>

#include <plat/commctrl.h>
#include <plat/win.h>

namespace vxtest {

inline std::u16string ListCellText(HWND list, int row, int column) {
  WCHAR text[260] = {};
  LVITEMW cell{};
  cell.iSubItem = column;
  cell.pszText = text;
  cell.cchTextMax = 260;
  SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&cell));
  return text;
}

}  // namespace vxtest
