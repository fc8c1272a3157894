// Report list views as a person sees them: the header (its own child
// window) draws each column title on a raised button as wide as the column;
// the list draws its rows below it from its top row, each sub-item in its
// column, the row's small image before the first column's text (both moved
// right by the row's indent, one small image's width a level), and the
// selected rows in the selection colours (the whole row with
// LVS_EX_FULLROWSELECT, else the first column; a disabled list's in the
// disabled ones), a cell's tabs every 8 average characters. A disabled list
// lies on the button face. Owner-drawn list views draw their rows through
// WM_DRAWITEM.
#include <algorithm>

#include "control_paint.h"
#include "scroll_bar.h"

namespace plat::user {
namespace {

constexpr int kTextCapacity = 260;
constexpr LONG kSmallImage = 16;

struct Column {
  std::u16string title;
  LONG width = 0;
};

std::vector<Column> Columns(HWND header) {
  std::vector<Column> columns;
  const int count = static_cast<int>(AskControl(header, HDM_GETITEMCOUNT));
  for (int i = 0; i < count; ++i) {
    WCHAR text[kTextCapacity] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = text;
    item.cchTextMax = kTextCapacity;
    AskControl(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    columns.push_back(Column{text, item.cxy});
  }
  return columns;
}

std::u16string CellText(HWND list, int row, int column) {
  WCHAR text[kTextCapacity] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = kTextCapacity;
  AskControl(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

void PaintRow(PaintScope& p, int row, const std::vector<Column>& columns, HIMAGELIST images, bool full_row) {
  RECT bounds{};
  AskControl(p.window, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
  LVITEMW item{};
  item.mask = LVIF_STATE | LVIF_IMAGE | LVIF_INDENT;
  item.iItem = row;
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  AskControl(p.window, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  const bool selected = (item.state & LVIS_SELECTED) != 0;
  LONG x = bounds.left;
  for (size_t c = 0; c < columns.size(); ++c) {
    RECT cell{x, bounds.top, x + columns[c].width, bounds.bottom};
    x = cell.right;
    if (c == 0) cell.left = std::min(cell.right, cell.left + item.iIndent * kSmallImage);
    if (c == 0 && images) {
      ImageList_Draw(images, item.iImage, p.dc, cell.left + 2, cell.top + (cell.bottom - cell.top - kSmallImage) / 2,
                     ILD_NORMAL);
      cell.left += kSmallImage + 2;
    }
    const bool lit = selected && (full_row || c == 0);
    if (lit) FillSelection(p.dc, cell, p.enabled);
    else SetTextColor(p.dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT text{cell.left + 4, cell.top, cell.right - 2, cell.bottom};
    DrawLabel(p.dc, CellText(p.window, row, static_cast<int>(c)), text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS, p.enabled);
  }
  if (p.focused && (item.state & LVIS_FOCUSED)) {
    RECT focus{bounds.left, bounds.top, full_row ? x : bounds.left + (columns.empty() ? 0 : columns[0].width),
               bounds.bottom};
    DrawFocusRect(p.dc, &focus);
  }
}

}  // namespace

HBRUSH ListViewBackground(HWND list) {
  return GetSysColorBrush(IsWindowEnabled(list) ? COLOR_WINDOW : COLOR_BTNFACE);
}

void PaintListView(HWND list) {
  PaintScope p(list);
  FillRect(p.dc, &p.client, ListViewBackground(list));
  HWND header = reinterpret_cast<HWND>(AskControl(list, LVM_GETHEADER));
  const auto columns = Columns(header);
  auto images = reinterpret_cast<HIMAGELIST>(AskControl(list, LVM_GETIMAGELIST, LVSIL_SMALL));
  const bool full_row = (AskControl(list, LVM_GETEXTENDEDLISTVIEWSTYLE) & LVS_EX_FULLROWSELECT) != 0;
  const int rows = static_cast<int>(AskControl(list, LVM_GETITEMCOUNT));
  const int per_page = static_cast<int>(AskControl(list, LVM_GETCOUNTPERPAGE));
  const int top = static_cast<int>(AskControl(list, LVM_GETTOPINDEX));
  for (int i = top; i < rows && i <= top + per_page; ++i) PaintRow(p, i, columns, images, full_row);
  if (GetWindowLongPtrW(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
    DrawEdge3D(p.dc, p.client, Edge::Sunken);
  else if (p.style & WS_BORDER)
    FrameRect(p.dc, &p.client, GetSysColorBrush(COLOR_WINDOWFRAME));
}

void PaintHeader(HWND header) {
  PaintScope p(header);
  FillColour(p.dc, p.client, COLOR_BTNFACE);
  SetTextColor(p.dc, GetSysColor(COLOR_BTNTEXT));
  LONG x = 0;
  for (const Column& column : Columns(header)) {
    const RECT button{x, 0, x + column.width, p.client.bottom};
    x = button.right;
    DrawEdge3D(p.dc, button, Edge::Raised);
    RECT text{button.left + 6, button.top, button.right - 4, button.bottom};
    DrawLabel(p.dc, column.title, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, p.enabled);
  }
}

}  // namespace plat::user
