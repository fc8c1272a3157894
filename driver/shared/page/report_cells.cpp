// Cells of owner-drawn report lists: a text kept a gap inside its column
// and ended with an ellipsis when cut, and columns as wide as what they hold.
#include <algorithm>
#include <vector>

#include <plat/commctrl.h>
#include <plat/wingdi.h>
#include <plat/winuser.h>

#include <vx/page_services.h>

namespace vx {
namespace {

constexpr int kCellUnits = 260;
constexpr WCHAR kEllipsis[] = u"...";
constexpr int kEllipsisLength = 3;

int TextWidth(HDC dc, LPCWSTR text, int length) {
  SIZE extent{};
  return length > 0 && GetTextExtentPoint32W(dc, text, length, &extent) ? extent.cx : 0;
}

// Cuts `text` so that it and the ellipsis after it fit `room`; returns the
// new length.
int CutWithEllipsis(HDC dc, LPWSTR text, int length, int room) {
  const int ellipsis = TextWidth(dc, kEllipsis, kEllipsisLength);
  int kept = std::min(length, kCellUnits - 1 - kEllipsisLength);
  while (kept > 0 && TextWidth(dc, text, kept) + ellipsis > room) --kept;
  for (int i = 0; i <= kEllipsisLength; ++i) text[kept + i] = kEllipsis[i];
  return kept + kEllipsisLength;
}

// A device context of the list holding the list's font: texts measured
// there are as wide as the cells draw them.
class ListFontDc {
 public:
  explicit ListFontDc(HWND list) : list_(list), dc_(GetDC(list)) {
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0));
    if (dc_ != nullptr && font != nullptr) old_ = SelectObject(dc_, font);
  }
  ~ListFontDc() {
    if (dc_ == nullptr) return;
    if (old_ != nullptr) SelectObject(dc_, old_);
    ReleaseDC(list_, dc_);
  }
  ListFontDc(const ListFontDc&) = delete;
  ListFontDc& operator=(const ListFontDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND list_;
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// The width a column needs: its title within the header's margins, and its
// widest cell within the gaps with `extra` pixels (an icon) before it.
int ColumnNeed(HWND list, HDC dc, int column, int extra) {
  WCHAR text[kCellUnits] = {};
  LVCOLUMNW title{};
  title.mask = LVCF_TEXT;
  title.pszText = text;
  title.cchTextMax = kCellUnits;
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int margin = header != nullptr ? int(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0)) : kReportCellGap;
  int need = SendMessageW(list, LVM_GETCOLUMNW, WPARAM(column), reinterpret_cast<LPARAM>(&title))
                 ? TextWidth(dc, text, lstrlenW(text)) + 2 * margin
                 : 0;
  const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    ReportCellText(list, row, column, text, kCellUnits);
    need = std::max(need, TextWidth(dc, text, lstrlenW(text)) + 2 * kReportCellGap + extra);
  }
  return need;
}

// The columns that narrow first: one widened while another still holds its
// room would make the list scroll across for a moment, and the bar that
// brings takes a row and may bring the other bar with it.
void SetColumnWidths(HWND list, const std::vector<int>& widths) {
  for (const bool narrowing : {true, false}) {
    for (size_t k = 0; k < widths.size(); ++k) {
      if ((widths[k] < int(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(k), 0))) == narrowing)
        SendMessageW(list, LVM_SETCOLUMNWIDTH, WPARAM(k), MAKELPARAM(widths[k], 0));
    }
  }
}

}  // namespace

void ReportCellText(HWND list, int row, int column, LPWSTR text, int units) {
  if (text == nullptr || units <= 0) return;
  text[0] = 0;
  LVITEMW cell{};
  cell.iSubItem = column;
  cell.pszText = text;
  cell.cchTextMax = units;
  SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&cell));
  text[units - 1] = 0;
}

void DrawReportCellText(HDC dc, const RECT& cell, LPCWSTR text) {
  if (dc == nullptr || text == nullptr) return;
  WCHAR shown[kCellUnits];
  lstrcpynW(shown, text, kCellUnits);
  int length = lstrlenW(shown);
  const RECT clip{cell.left + kReportCellGap, cell.top, cell.right - kReportCellGap, cell.bottom};
  if (clip.right <= clip.left) return;
  if (TextWidth(dc, shown, length) > clip.right - clip.left) length = CutWithEllipsis(dc, shown, length, clip.right - clip.left);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int y = (cell.top + cell.bottom - std::abs(int(metrics.tmHeight))) / 2;
  ExtTextOutW(dc, clip.left, y, ETO_CLIPPED, &clip, shown, UINT(length), nullptr);
}

void FitReportColumns(HWND list, int columns, const int* extra) {
  if (list == nullptr || columns <= 0) return;
  std::vector<int> widths(size_t(columns), 0);
  int total = 0;
  const ListFontDc measure(list);
  for (int k = 0; k < columns; ++k) {
    widths[size_t(k)] = ColumnNeed(list, measure.dc(), k, extra != nullptr ? extra[k] : 0);
    total += widths[size_t(k)];
  }
  RECT client{};
  GetClientRect(list, &client);
  const int room = client.right - client.left;
  // Wider than the list, the columns keep their width and the list scrolls
  // across; narrower, the last column takes the rest.
  if (room > total) widths.back() += room - total;
  SetColumnWidths(list, widths);
}

LRESULT PaintWholeRows(WNDPROC previous, HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(list, &paint);
    RECT client{}, clip{};
    GetClientRect(list, &client);
    GetClipBox(dc, &clip);
    clip.left = client.left;
    clip.right = client.right;
    InvalidateRect(list, &clip, FALSE);
    EndPaint(list, &paint);
  }
  if (previous == nullptr) return DefWindowProcW(list, message, wparam, lparam);
  return CallWindowProcW(previous, list, message, wparam, lparam);
}

}  // namespace vx
