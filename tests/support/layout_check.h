// What a person sees of a page or dialog: no two visible controls lie over
// each other (group boxes and etched lines, which frame others, aside) nor
// on a group box's frame or caption, every visible label, check box, radio
// button and push button shows its whole text in its window's font, and an
// owner-drawn report list cuts no cell, a settings preview shows its whole
// sheet inside its view, its marks on the sheet and its copies badge clear
// of the sheet, and a combo box's text stops short of its drop arrow.
// `LayoutFaults` lists each fault in words.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/gdi_test.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <plat/win.h>

#include "gcc_false_warnings.h"
#include "list_cells.h"
// The driver's tests see where a preview drew its sheet; tests of the
// platform alone have no previews.
#if __has_include(<vx/view_sheet_record.h>)
#include <vx/view_sheet_record.h>
#define VX_LAYOUT_CHECKS_VIEW_SHEETS 1
#endif

namespace vxtest {

namespace layout_detail {

inline std::u16string ClassOf(HWND window) {
  WCHAR name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

inline std::string Describe(HWND window) { return "control " + std::to_string(GetDlgCtrlID(window)); }

// Group boxes and lines frame other controls; owner-drawn statics are
// pictures placed by their page.
inline bool Frames(HWND window) {
  const LONG style = static_cast<LONG>(GetWindowLongPtrW(window, GWL_STYLE));
  const std::u16string cls = ClassOf(window);
  if (cls == u"Button") return (style & BS_TYPEMASK) == BS_GROUPBOX;
  if (cls == u"Static") return (style & SS_TYPEMASK) >= SS_ETCHEDHORZ;
  return cls == u"SysTabControl32" || cls == u"#32770";  // a sheet's tab holds its page
}

// A combo box's window is its selection field, so a closed list covers nothing.
inline RECT Place(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

inline bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The room a control's text has: its width less the check box or the
// button's edges; 0 when the control shows no text of its own.
inline LONG TextRoom(HWND window, const RECT& r) {
  const LONG style = static_cast<LONG>(GetWindowLongPtrW(window, GWL_STYLE));
  const std::u16string cls = ClassOf(window);
  const LONG width = r.right - r.left;
  if (cls == u"Button") {
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON: return width - 4;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return width - 16;
      default: return 0;
    }
  }
  if (cls == u"Static" && (style & SS_TYPEMASK) <= SS_RIGHT) return width;
  return 0;
}

inline std::u16string ShownText(HWND window) {
  WCHAR text[512] = {};
  GetWindowTextW(window, text, 512);
  std::u16string shown;
  for (const WCHAR* p = text; *p; ++p) {
    if (*p == u'&' && p[1] != 0) ++p;  // a mnemonic's marker is not drawn
    shown += *p;
  }
  return shown;
}

// The text's width in the control's font; a label that wraps over several
// lines (its window is taller than two lines) fits when its text does.
inline bool TextFits(HWND window, const RECT& r, LONG room) {
  const std::u16string text = ShownText(window);
  if (text.empty() || room <= 0) return true;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  RECT wrapped{0, 0, room, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &wrapped, DT_CALCRECT | DT_WORDBREAK);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  if (size.cx <= room) return true;
  const bool several_lines = (r.bottom - r.top) >= 2 * size.cy;
  return several_lines && wrapped.bottom <= (r.bottom - r.top) && wrapped.right <= room;
}

// The gap the report cells keep inside their column on either side.
inline constexpr int kCellGap = 3;

inline bool IsOwnerDrawnReport(HWND window) {
  const LONG style = static_cast<LONG>(GetWindowLongPtrW(window, GWL_STYLE));
  return ClassOf(window) == u"SysListView32" && (style & LVS_TYPEMASK) == LVS_REPORT &&
         (style & LVS_OWNERDRAWFIXED) != 0;
}

// The text's width on `dc`, which holds the list's font.
inline int StringWidth(HDC dc, const std::u16string& text) {
  SIZE size{};
  if (text.empty() || !GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size)) return 0;
  return size.cx;
}

inline std::u16string CellText(HWND list, int row, int column) { return ListCellText(list, row, column); }

inline std::u16string ColumnTitle(HWND list, int column, bool* exists) {
  WCHAR text[260] = {};
  LVCOLUMNW title{};
  title.mask = LVCF_TEXT;
  title.pszText = text;
  title.cchTextMax = 260;
  *exists = SendMessageW(list, LVM_GETCOLUMNW, WPARAM(column), reinterpret_cast<LPARAM>(&title)) != 0;
  return text;
}

// The cells of an owner-drawn report list cut within their column. The list
// scrolls across, so a column can always be as wide as its widest text.
inline std::vector<std::string> CutCells(HWND list) {
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::vector<int>> widths;  // of each column's texts, by row
  for (int column = 0;; ++column) {
    bool exists = false;
    ColumnTitle(list, column, &exists);
    if (!exists) break;
    widths.emplace_back();
    for (int row = 0; row < rows; ++row) widths.back().push_back(StringWidth(dc, CellText(list, row, column)));
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  std::vector<std::string> faults;
  for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0));
    for (int row = 0; row < rows; ++row) {
      if (widths[size_t(column)][size_t(row)] + 2 * kCellGap > width)
        faults.push_back(Describe(list) + " cuts the cell of row " + std::to_string(row) + ", column " +
                         std::to_string(column) + " \"" + plat::ToUtf8(CellText(list, row, column)) + "\"");
    }
  }
  return faults;
}

VX_GCC_FALSE_WARNINGS_OFF
inline std::string Corners(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}
VX_GCC_FALSE_WARNINGS_ON

// A preview whose sheet picture, as it last drew it, leaves the inside of
// its view: part of the sheet or its shadow is cut.
inline std::vector<std::string> SheetOutsideView([[maybe_unused]] HWND window) {
  std::vector<std::string> faults;
#ifdef VX_LAYOUT_CHECKS_VIEW_SHEETS
  RECT sheet{}, inside{};
  if (!vx::ViewSheet(window, &sheet, &inside)) return faults;
  if (sheet.left < inside.left || sheet.top < inside.top || sheet.right > inside.right || sheet.bottom > inside.bottom)
    faults.push_back(Describe(window) + " shows its sheet at " + Corners(sheet) + ", outside its view " +
                     Corners(inside));
#endif
  return faults;
}

inline bool IsGroupBox(HWND window) {
  const LONG style = static_cast<LONG>(GetWindowLongPtrW(window, GWL_STYLE));
  return ClassOf(window) == u"Button" && (style & BS_TYPEMASK) == BS_GROUPBOX;
}

// What a group box draws of itself (screen pixels): its etched frame two
// pixels wide, whose top runs through the middle of its caption's line, and
// its caption. Its inside is left to the controls it frames.
inline std::vector<RECT> GroupFrame(HWND group) {
  const RECT r = Place(group);
  HDC dc = GetDC(group);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(group, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const LONG half = metrics.tmHeight / 2, top = r.top + half;
  std::vector<RECT> frame = {RECT{r.left, top, r.right, top + 2}, RECT{r.left, r.bottom - 2, r.right, r.bottom},
                             RECT{r.left, top, r.left + 2, r.bottom}, RECT{r.right - 2, top, r.right, r.bottom}};
  const std::u16string text = ShownText(group);
  if (!text.empty()) {
    RECT caption{8, 0, r.right - r.left - 8, 2 * half + 1};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption, DT_SINGLELINE | DT_CALCRECT);
    frame.push_back(RECT{r.left + caption.left, r.top + caption.top, r.left + caption.right, r.top + caption.bottom});
  }
  SelectObject(dc, old);
  ReleaseDC(group, dc);
  return frame;
}

// Each control among `shown` that lies on a group box's frame or caption,
// which would hide its edge under the line or the line under it.
inline std::vector<std::string> OnGroupFrames(const std::vector<HWND>& shown) {
  std::vector<std::string> faults;
  for (HWND group : shown) {
    if (!IsGroupBox(group)) continue;
    const std::vector<RECT> frame = GroupFrame(group);
    for (HWND control : shown) {
      if (Frames(control)) continue;
      const RECT place = Place(control);
      if (std::any_of(frame.begin(), frame.end(), [&](const RECT& edge) { return Overlap(edge, place); }))
        faults.push_back(Describe(control) + " at " + Corners(place) + " lies on the frame of group box " +
                         std::to_string(GetDlgCtrlID(group)) + " at " + Corners(Place(group)));
    }
  }
  return faults;
}

inline bool Covers(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline bool HasArea(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

// A preview whose marks (binding bar, punch holes, staples, lifting corner,
// folded booklet page), as it last drew them, reach off its sheet, or whose
// sheet lies under its copies badge.
inline std::vector<std::string> MarksOffSheet([[maybe_unused]] HWND window) {
  std::vector<std::string> faults;
#ifdef VX_LAYOUT_CHECKS_VIEW_SHEETS
  RECT sheet{}, inside{}, marks{}, badge{};
  if (!vx::ViewSheet(window, &sheet, &inside)) return faults;
  vx::ViewMarks(window, &marks, &badge);
  if (HasArea(marks) && !Covers(sheet, marks))
    faults.push_back(Describe(window) + " draws marks at " + Corners(marks) + ", off its sheet " + Corners(sheet));
  if (HasArea(badge) && Overlap(badge, sheet))
    faults.push_back(Describe(window) + " shows its copies badge " + Corners(badge) + " over its sheet " +
                     Corners(sheet));
#endif
  return faults;
}

// The pixels a text drawn freely in a combo box's field keeps clear before
// the column that parts the field from its drop arrow; less, and a person
// sees the text run into the arrow. A text clipped to the field may end at
// that column, as the combo box's own texts do.
inline constexpr LONG kArrowGap = 2;

// Where a text drawn on `dc` (holding the font it was drawn in) may end
// before `arrow`, the left edge of a combo box's button, from its record: a
// rectangle given with it (DrawTextW's, or ExtTextOutW's clipping one)
// clips it.
inline bool TextClearsArrow(HDC dc, const plat::DrawRecord& r, LONG arrow) {
  const LONG end = r.device[0].x + StringWidth(dc, r.text);
  if (r.device.size() >= 2) return std::min(end, r.device.back().x) <= arrow;
  return end <= arrow - kArrowGap;
}

// A combo box whose selection field shows a text running into its drop
// arrow, as the field was drawn by a fresh paint (an owner-drawn field is
// drawn by the combo box's owner).
inline std::vector<std::string> TextOnComboArrow(HWND combo) {
  std::vector<std::string> faults;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (ClassOf(combo) != u"ComboBox" || !GetComboBoxInfo(combo, &info)) return faults;
  const size_t before = plat::WindowDrawingLog(combo).size();
  plat::ui::Paint(combo);
  std::vector<plat::DrawRecord> log = plat::WindowDrawingLog(combo);
  if (log.size() >= before) log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(before));
  HDC dc = GetDC(combo);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0)));
  for (const plat::DrawRecord& r : log) {
    const bool text = r.op == "TextOutW" || r.op == "ExtTextOutW" || r.op == "DrawTextW";
    if (text && !r.text.empty() && !r.device.empty() && !TextClearsArrow(dc, r, info.rcButton.left))
      faults.push_back(Describe(combo) + " runs its text \"" + plat::ToUtf8(r.text) + "\" into its arrow");
  }
  SelectObject(dc, old);
  ReleaseDC(combo, dc);
  return faults;
}

}  // namespace layout_detail

// The faults of `dialog`'s controls and of the dialogs inside it (a
// property sheet's pages).
inline std::vector<std::string> LayoutFaults(HWND dialog) {
  using namespace layout_detail;
  std::vector<HWND> shown;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c)) shown.push_back(c);
  std::vector<std::string> faults;
  for (size_t i = 0; i < shown.size(); ++i) {
    const RECT a = Place(shown[i]);
    if (!TextFits(shown[i], a, TextRoom(shown[i], a)))
      faults.push_back(Describe(shown[i]) + " cuts its text \"" + plat::ToUtf8(ShownText(shown[i])) + "\"");
    if (ClassOf(shown[i]) == u"#32770")
      for (const std::string& fault : LayoutFaults(shown[i])) faults.push_back(fault);
    if (IsOwnerDrawnReport(shown[i]))
      for (const std::string& fault : CutCells(shown[i])) faults.push_back(fault);
    for (const std::string& fault : SheetOutsideView(shown[i])) faults.push_back(fault);
    for (const std::string& fault : MarksOffSheet(shown[i])) faults.push_back(fault);
    for (const std::string& fault : TextOnComboArrow(shown[i])) faults.push_back(fault);
    if (Frames(shown[i])) continue;
    for (size_t j = i + 1; j < shown.size(); ++j) {
      if (!Frames(shown[j]) && Overlap(a, Place(shown[j])))
        faults.push_back(Describe(shown[i]) + " lies over " + Describe(shown[j]));
    }
  }
  for (const std::string& fault : OnGroupFrames(shown)) faults.push_back(fault);
  return faults;
}

}  // namespace vxtest
