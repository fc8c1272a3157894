// Tabs in the text of each control kind that draws item or field text: the
// pieces between tabs stand at the control's tab stops, read back from its
// picture, with no glyph drawn for the tab itself.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <plat/gdi_test.h>

#include "png_pixels.h"
#include "ui_fixture.h"

namespace vxtest {
namespace {

enum Id { kStatic = 10, kList, kReport, kCombo, kEdit, kTwoStops, kEditDefault };

// Starts of the runs of dark columns in `band` (dark: every channel below
// 0x80), relative to the first.
std::vector<LONG> InkRuns(const PngPixels& png, const RECT& band) {
  std::vector<LONG> starts;
  bool before = false;
  for (LONG x = band.left; x < band.right; ++x) {
    bool dark = false;
    for (LONG y = band.top; y < band.bottom && !dark; ++y) {
      const COLORREF p = png.At(x, y);
      dark = GetRValue(p) < 0x80 && GetGValue(p) < 0x80 && GetBValue(p) < 0x80;
    }
    if (dark && !before) starts.push_back(x);
    before = dark;
  }
  for (size_t i = starts.size(); i-- > 0;) starts[i] -= starts[0];
  return starts;
}

// The average character of the control's font.
LONG AverageCharacter(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return tm.tmAveCharWidth;
}

LONG EightCharacters(HWND control) { return 8 * AverageCharacter(control); }

RECT Inset(RECT r, LONG by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

RECT ListItem(HWND list) {
  RECT r{};
  SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

class ControlTabStops : public UiTest {
 protected:
  ~ControlTabStops() override { DeleteObject(edit_font_); }

  HWND OpenKinds() {
    using T = TemplateBuilder;
    T t(WS_POPUP, u"Tabs");
    t.Item(T::kStatic, kStatic, SS_LEFT, u"I\tI", 4, 4, 180, 10)
        .Item(T::kListBox, kList, WS_BORDER | LBS_USETABSTOPS, u"", 4, 16, 180, 20)
        .Control(u"SysListView32", kReport, WS_BORDER | LVS_REPORT, u"", 4, 40, 180, 30)
        .Item(T::kComboBox, kCombo, CBS_DROPDOWNLIST, u"", 4, 74, 180, 60)
        .Item(T::kEdit, kEdit, WS_BORDER | ES_MULTILINE, u"", 4, 90, 180, 14)
        .Item(T::kListBox, kTwoStops, WS_BORDER | LBS_USETABSTOPS, u"", 4, 106, 180, 12)
        .Item(T::kEdit, kEditDefault, WS_BORDER | ES_MULTILINE, u"", 4, 120, 180, 14);
    HWND dialog = Open(t);
    SetFocus(nullptr);
    const INT list_stop[] = {40};
    SendDlgItemMessageW(dialog, kList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(list_stop));
    SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"I\tI"));
    const INT two_stops[] = {20, 50};
    SendDlgItemMessageW(dialog, kTwoStops, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(two_stops));
    SendDlgItemMessageW(dialog, kTwoStops, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"I\tI\tI\tI"));
    HWND report = GetDlgItem(dialog, kReport);
    AddColumn(report, 0, u"Name", 250);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<LPWSTR>(u"I\tI");
    SendMessageW(report, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SendDlgItemMessageW(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"I\tI"));
    SendDlgItemMessageW(dialog, kCombo, CB_SHOWDROPDOWN, TRUE, 0);
    const INT edit_stop[] = {24};
    SendDlgItemMessageW(dialog, kEdit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(edit_stop));
    SetDlgItemTextW(dialog, kEdit, u"I\tI");
    SetDlgItemTextW(dialog, kEditDefault, u"I\tI");
    // The edits in a larger font than the dialog's, whose stops follow it.
    LOGFONTW font{};
    font.lfHeight = -16;
    lstrcpyW(font.lfFaceName, u"MS Shell Dlg");
    edit_font_ = CreateFontIndirectW(&font);
    for (int id : {kEdit, kEditDefault}) SendDlgItemMessageW(dialog, id, WM_SETFONT, WPARAM(edit_font_), FALSE);
    return dialog;
  }

  HFONT edit_font_ = nullptr;
};

TEST_F(ControlTabStops, EachKindDrawsItsTabbedTextAtItsStops) {
  HWND dialog = OpenKinds();
  plat::ui::Paint(dialog);
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  ASSERT_TRUE(GetComboBoxInfo(GetDlgItem(dialog, kCombo), &combo));
  HWND report = GetDlgItem(dialog, kReport);
  RECT row{};
  SendMessageW(report, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  RECT edit{};
  GetClientRect(GetDlgItem(dialog, kEdit), &edit);
  const LONG dialog_unit = plat::kDialogBaseUnitX;  // four dialog units
  // An edit's units are quarters of its font's average character.
  const LONG edit_unit = AverageCharacter(GetDlgItem(dialog, kEdit));
  const struct {
    const char* kind;
    HWND drawer;
    RECT band;  // where the text lies in the drawer's client
    std::vector<LONG> runs;
  } cases[] = {
      {"static", GetDlgItem(dialog, kStatic), RECT{0, 0, 270, 15}, {0, EightCharacters(GetDlgItem(dialog, kStatic))}},
      {"list box", GetDlgItem(dialog, kList), Inset(ListItem(GetDlgItem(dialog, kList)), 1), {0, 40 * dialog_unit / 4}},
      {"list box, two stops", GetDlgItem(dialog, kTwoStops), Inset(ListItem(GetDlgItem(dialog, kTwoStops)), 1),
       {0, 20 * dialog_unit / 4, 50 * dialog_unit / 4, 80 * dialog_unit / 4}},
      {"list view", report, Inset(row, 1), {0, EightCharacters(report)}},
      {"combo list", combo.hwndList, Inset(ListItem(combo.hwndList), 1), {0, 32 * dialog_unit / 4}},
      {"edit", GetDlgItem(dialog, kEdit), Inset(edit, 3), {0, 24 * edit_unit / 4}},
      {"edit, default stops", GetDlgItem(dialog, kEditDefault), Inset(edit, 3), {0, 32 * edit_unit / 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(InkRuns(Picture(c.drawer, std::string("user_tabs_") + c.kind + ".png"), c.band), c.runs);
    bool drew_tab = false;
    for (const plat::DrawRecord& r : plat::WindowDrawingLog(c.drawer))
      drew_tab = drew_tab || r.text.find(u'\t') != std::u16string::npos;
    EXPECT_TRUE(drew_tab) << "the text went to the drawing with its tab";
  }
}

TEST_F(ControlTabStops, TheMessagesKeepStopsOnlyWithTheirArray) {
  HWND dialog = OpenKinds();
  EXPECT_TRUE(SendDlgItemMessageW(dialog, kList, LB_SETTABSTOPS, 0, 0)) << "back to the default";
  EXPECT_FALSE(SendDlgItemMessageW(dialog, kList, LB_SETTABSTOPS, 2, 0));
  EXPECT_FALSE(SendDlgItemMessageW(dialog, kEdit, EM_SETTABSTOPS, 1, 0));
  // The default stops of a list box are every 32 dialog units.
  EXPECT_EQ(InkRuns(Picture(GetDlgItem(dialog, kList), "user_tabs_default.png"), Inset(ListItem(GetDlgItem(dialog, kList)), 1)),
            (std::vector<LONG>{0, 32 * plat::kDialogBaseUnitX / 4}));
}

// A name column as the pages reckon it: a name's width in a window DC as it
// comes (which holds the System font), times 4 over GetDialogBaseUnits'
// horizontal unit. In a dialog of 8 or 9 points those are the dialog units
// the name takes in the dialog's own font, within 15 per cent, so a stop a
// few units past the widest name leaves the names whole and their values in
// view.
TEST_F(ControlTabStops, UnitsReckonedInTheSystemFontMatchTheDialogsFont) {
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(plat::kSystemBaseUnitX, plat::kSystemBaseUnitY));
  for (WORD points : {WORD(8), WORD(9)}) {
    SCOPED_TRACE(points);
    using T = TemplateBuilder;
    T t(WS_POPUP, u"Names");
    t.Points(points).Item(T::kListBox, kList, WS_BORDER | LBS_USETABSTOPS, u"", 4, 4, 110, 40);
    HWND list = GetDlgItem(Open(t), kList);
    HDC dc = GetDC(list);
    TEXTMETRICW system{};
    GetTextMetricsW(dc, &system);
    EXPECT_EQ(system.tmHeight, HIWORD(GetDialogBaseUnits())) << "a fresh DC holds the System font";
    for (const char16_t* name : {u"User authentication", u"Account tracking", u"Printer engine", u"Output tray 1",
                                 u"Hard disk", u"Tray 2"}) {
      const int length = lstrlenW(name);
      SIZE reckoned{}, drawn{};
      GetTextExtentPoint32W(dc, name, length, &reckoned);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
      GetTextExtentPoint32W(dc, name, length, &drawn);
      SelectObject(dc, old);
      const double units = reckoned.cx * 4.0 / LOWORD(GetDialogBaseUnits());
      const double taken = drawn.cx * 4.0 / plat::kDialogBaseUnitX;
      EXPECT_NEAR(units, taken, taken * 0.15) << std::string(name, name + length);
    }
    ReleaseDC(list, dc);
  }
}

}  // namespace
}  // namespace vxtest
