// Pictures of dialogs: every standard control draws itself as a person sees
// it, and a dialog's PNG holds its children at their places. The pictures are
// read back with libpng and checked at chosen points.
#include <filesystem>
#include <map>
#include <vector>

#include <plat/gdi_test.h>

#include "png_pixels.h"
#include "ui_fixture.h"

namespace vxtest {
namespace {

// The radio buttons need neighbouring ids, because CheckRadioButton clears the whole range from
// the first to the last. Ids from 40 up belong to controls that single tests add, such as the 41
// of the editable combo box.
enum Id {
  kName = 10, kMiddle, kEnd, kEdit, kGroup, kChecked, kUnchecked, kEtched, kRadioOne, kRadioTwo, kCombo,
  kDisabledLabel, kDisabledCombo, kList, kReport, kPush, kStop = 40,
};

// One of each standard control, in a 200 x 120 dialog-unit dialog.
TemplateBuilder EveryControl() {
  using T = TemplateBuilder;
  T t(WS_POPUP | WS_CAPTION, u"Every control");
  // Places and sizes are in dialog units, not pixels, so the tests ask Place for a control's
  // pixels. A combo box's height of 60 includes its dropped list. WS_GROUP on the first radio
  // button starts the group in which the two exclude each other.
  t.Item(T::kStatic, kName, SS_LEFT, u"&Name:", 4, 4, 40, 8)
      .Item(T::kStatic, kMiddle, SS_CENTER, u"Mid", 48, 4, 20, 8)
      .Item(T::kStatic, kEnd, SS_RIGHT, u"End", 70, 4, 26, 8)
      .Item(T::kEdit, kEdit, WS_BORDER | ES_AUTOHSCROLL, u"typed", 4, 14, 92, 12)
      .Item(T::kButton, kGroup, BS_GROUPBOX, u"&Options", 4, 28, 92, 38)
      .Item(T::kButton, kChecked, BS_AUTOCHECKBOX, u"Checked", 10, 38, 80, 10)
      .Item(T::kButton, kUnchecked, BS_AUTOCHECKBOX, u"Unchecked", 10, 50, 80, 10)
      .Item(T::kStatic, kEtched, SS_ETCHEDHORZ, u"", 4, 68, 92, 1)
      .Item(T::kButton, kRadioOne, BS_AUTORADIOBUTTON | WS_GROUP, u"One", 4, 72, 44, 10)
      .Item(T::kButton, kRadioTwo, BS_AUTORADIOBUTTON, u"Two", 50, 72, 44, 10)
      .Item(T::kComboBox, kCombo, CBS_DROPDOWNLIST, u"", 4, 84, 92, 60)
      .Item(T::kStatic, kDisabledLabel, SS_LEFT | WS_DISABLED, u"&Disabled", 4, 102, 44, 8)
      .Item(T::kComboBox, kDisabledCombo, CBS_DROPDOWNLIST | WS_DISABLED, u"", 50, 100, 46, 60)
      .Item(T::kListBox, kList, WS_BORDER | LBS_NOTIFY, u"", 104, 4, 92, 30)
      .Control(u"SysListView32", kReport, WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, u"", 104, 38, 92, 50)
      .Item(T::kButton, kPush, BS_PUSHBUTTON, u"Push", 104, 100, 44, 14)
      .Item(T::kButton, IDOK, BS_DEFPUSHBUTTON, u"OK", 152, 100, 44, 14);
  return t;
}

// The strings are taken by value because LVITEMW wants a writable pointer, which data() of an own
// copy gives. The row must be inserted with its first cell before the second cell can be set.
void AddRow(HWND list, int row, std::u16string first, std::u16string second) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = first.data();
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // The same structure is used again: LVM_SETITEMTEXTW takes the row from wParam and only the
  // column and text from the item.
  item.iSubItem = 1;
  item.pszText = second.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

class ControlPictures : public UiTest {
 protected:
  // The dialog of EveryControl with items, selections and checks set.
  HWND OpenEveryControl() {
    HWND dialog = Open(EveryControl());
    // Neither list sorts, so indexes follow this order: 0 is Letter, 1 is A4, 2 is Legal. The
    // selections below therefore choose A4 in the combo box and Legal in the list box, and later
    // tests look for those texts.
    for (const char16_t* text : {u"Letter", u"A4", u"Legal"}) {
      SendDlgItemMessageW(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessageW(dialog, kDisabledCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Off"));
    SendDlgItemMessageW(dialog, kCombo, CB_SETCURSEL, 1, 0);
    SendDlgItemMessageW(dialog, kDisabledCombo, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, 2, 0);
    CheckDlgButton(dialog, kChecked, BST_CHECKED);
    CheckRadioButton(dialog, kRadioOne, kRadioTwo, kRadioOne);
    HWND report = GetDlgItem(dialog, kReport);
    AddColumn(report, 0, u"Form", 70);
    AddColumn(report, 1, u"Size", 60);
    AddRow(report, 0, u"Plain", u"A4");
    AddRow(report, 1, u"Thick", u"A3");
    LVITEMW state{};
    // Only the bits in stateMask change, so this selects row 1, Thick, and touches no other state.
    // LVS_SHOWSELALWAYS in the template keeps the selection visible although the report does not
    // have the focus.
    state.stateMask = state.state = LVIS_SELECTED;
    SendMessageW(report, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    return dialog;
  }
};

TEST_F(ControlPictures, EveryStandardControlDrawsItselfInTheDialogsPicture) {
  HWND dialog = OpenEveryControl();
  const PngPixels png = Picture(dialog, "user_every_control.png");
  ASSERT_FALSE(png.Empty());
  RECT client{};
  GetClientRect(dialog, &client);
  // The picture covers the client area without the caption, so a point in the dialog's client
  // coordinates is also a pixel of the picture. Every check by Place or MapWindowPoints builds on
  // this.
  EXPECT_EQ(png.width, client.right);
  EXPECT_EQ(png.height, client.bottom);
  EXPECT_EQ(png.At(client.right / 2, client.bottom - 2), GetSysColor(COLOR_BTNFACE)) << "the dialog's background";

  const RECT ok = Place(dialog, IDOK), push = Place(dialog, kPush);
  const COLORREF outline = GetSysColor(COLOR_WINDOWFRAME);
  // The outline is sampled at the middle of the left edge and of the bottom edge. A RECT's right
  // and bottom lie just outside it, hence the bottom - 1.
  EXPECT_EQ(png.At(ok.left, (ok.top + ok.bottom) / 2), outline) << "the default button's outline";
  EXPECT_EQ(png.At((ok.left + ok.right) / 2, ok.bottom - 1), outline);
  EXPECT_NE(png.At(push.left, (push.top + push.bottom) / 2), outline) << "a plain push button has none";

  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  HWND report = GetDlgItem(dialog, kReport);
  RECT row{};
  SendMessageW(report, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  // The row comes back in the report's own coordinates; mapping the RECT as two points moves both
  // corners into the dialog's, where the picture is read.
  MapWindowPoints(report, dialog, reinterpret_cast<POINT*>(&row), 2);
  EXPECT_EQ(png.At(row.left + 2, (row.top + row.bottom) / 2), highlight) << "the selected row";
  SendMessageW(report, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  MapWindowPoints(report, dialog, reinterpret_cast<POINT*>(&row), 2);
  EXPECT_EQ(png.At(row.left + 2, (row.top + row.bottom) / 2), GetSysColor(COLOR_WINDOW)) << "a row not selected";
  const RECT list = Place(dialog, kList);
  const LONG item = static_cast<LONG>(SendDlgItemMessageW(dialog, kList, LB_GETITEMHEIGHT, 0, 0));
  // The selection made by code was scrolled wholly into view.
  const LONG shown_row = 2 - static_cast<LONG>(SendDlgItemMessageW(dialog, kList, LB_GETTOPINDEX, 0, 0));
  // The point is the middle of the selected row near the right end, clear of the text, with 1
  // added for the border. With items 13 pixels high and a top index of 1, Legal is shown row 1 and
  // y is list.top + 1 + 13 + 6.
  EXPECT_EQ(png.At(list.right - 4, list.top + 1 + shown_row * item + item / 2), highlight) << "the list box's selection";

  // The text is smoothed; its mnemonic's underline is in the text colour itself.
  EXPECT_GT(png.Count(Place(dialog, kDisabledLabel), GetSysColor(COLOR_GRAYTEXT)), 4) << "the disabled label";

  // The mark's dark pixels lie inside the checked box only.
  auto inside_box = [&](int id) {
    // The box is 13 pixels square, at the control's left and centred in its height: in a control
    // 16 pixels high it starts 1 pixel down. Leaving out a frame of 2 pixels on each side gives
    // the 9 x 9 inside, whose 81 pixels are all white when unchecked.
    const RECT r = Place(dialog, id);
    const LONG top = r.top + (r.bottom - r.top - 13) / 2;
    return RECT{r.left + 2, top + 2, r.left + 11, top + 11};
  };
  EXPECT_GT(png.Count(inside_box(kChecked), GetSysColor(COLOR_WINDOWTEXT)), 4);
  EXPECT_EQ(png.Count(inside_box(kUnchecked), GetSysColor(COLOR_WINDOWTEXT)), 0);
  EXPECT_EQ(png.Count(inside_box(kUnchecked), GetSysColor(COLOR_WINDOW)), 81) << "an empty white box";
}

TEST_F(ControlPictures, EachControlNamesItsTextInTheLiberationSansFace) {
  HWND dialog = OpenEveryControl();
  // The drawing logs are read without taking a picture, so the dialog must be painted first to
  // have its texts in them.
  plat::ui::Paint(dialog);
  // The column titles are drawn by the report's header, a window of its own, so Size is looked for
  // in that window's log and not in the report's.
  HWND header = reinterpret_cast<HWND>(SendDlgItemMessageW(dialog, kReport, LVM_GETHEADER, 0, 0));
  const struct {
    HWND window;
    std::u16string text;
  } cases[] = {
      {GetDlgItem(dialog, kName), u"Name:"},         {GetDlgItem(dialog, kMiddle), u"Mid"},
      {GetDlgItem(dialog, kEnd), u"End"},             {GetDlgItem(dialog, kEdit), u"typed"},
      {GetDlgItem(dialog, kGroup), u"Options"},       {GetDlgItem(dialog, kChecked), u"Checked"},
      {GetDlgItem(dialog, kRadioTwo), u"Two"},        {GetDlgItem(dialog, kCombo), u"A4"},
      {GetDlgItem(dialog, kDisabledLabel), u"Disabled"}, {GetDlgItem(dialog, kDisabledCombo), u"Off"},
      {GetDlgItem(dialog, kList), u"Legal"},          {GetDlgItem(dialog, kReport), u"Thick"},
      {GetDlgItem(dialog, kReport), u"A3"},           {header, u"Size"},
      {GetDlgItem(dialog, kPush), u"Push"},           {GetDlgItem(dialog, IDOK), u"OK"},
  };
  // A window may draw several texts, so records of other texts are passed over and each matching
  // one must have the right face. The found flag makes a text that was never drawn fail, where the
  // loop alone would pass with nothing compared. The expected texts have no ampersand, since the
  // mnemonic mark is not drawn.
  for (const auto& c : cases) {
    bool found = false;
    for (const plat::DrawRecord& r : plat::WindowDrawingLog(c.window)) {
      if (r.text != c.text) continue;
      found = true;
      EXPECT_EQ(r.face, u"Liberation Sans") << plat::ToUtf8(c.text);
    }
    EXPECT_TRUE(found) << "no text " << plat::ToUtf8(c.text);
  }
  for (const plat::DrawRecord& r : plat::WindowDrawingLog(GetDlgItem(dialog, kDisabledLabel)))
    if (!r.text.empty()) {
      EXPECT_EQ(r.colour, GetSysColor(COLOR_GRAYTEXT));
    }
}

// EnableWindow alone repaints a control in its new state: after a first
// picture, disabling the push button, the check box and the label draws their
// text in COLOR_GRAYTEXT in the next picture (no dark pixel of the smoothed
// black text is left), and enabling them again draws it in the normal colour;
// each control heard WM_ENABLE. A drop-down combo box takes its edit field
// along.
TEST_F(ControlPictures, EnableWindowAloneRepaintsTheControlInItsNewState) {
  HWND dialog = OpenEveryControl();
  constexpr int kEditCombo = 41;
  const RECT report = Place(dialog, kReport);
  // The editable combo box takes over the report's place, so the report is hidden to keep the two
  // from drawing over each other. CreateWindowExW takes pixels, which is what Place returned.
  ShowWindow(GetDlgItem(dialog, kReport), SW_HIDE);
  CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, report.left, report.top,
                  report.right - report.left, 120, dialog, reinterpret_cast<HMENU>(kEditCombo), nullptr, nullptr);
  SetDlgItemTextW(dialog, kEditCombo, u"Typed");
  // Insets are added to all four sides, so those for right and bottom are zero or negative. The
  // check box skips 14 pixels to clear its box, and the group box looks only at its top 10, as its
  // rectangle also encloses other controls. The list box is checked by A4 because Legal is
  // selected and has the selection's colours.
  const struct {
    int id;
    std::u16string text;
    int enabled_colour;
    RECT inset;   // the text's part of the control: inside frames, beside the box, left of the arrow
    LONG height;  // of that part when not the control's (a group box's caption)
  } cases[] = {{kPush, u"Push", COLOR_BTNTEXT, {3, 3, -3, -3}, 0},
               {kChecked, u"Checked", COLOR_WINDOWTEXT, {14, 0, 0, 0}, 0},
               {kName, u"Name:", COLOR_WINDOWTEXT, {0, 0, 0, 0}, 0},
               {kGroup, u"Options", COLOR_WINDOWTEXT, {0, 0, 0, 0}, 10},
               {kEdit, u"typed", COLOR_WINDOWTEXT, {2, 2, -2, -2}, 0},
               {kCombo, u"A4", COLOR_WINDOWTEXT, {2, 2, -20, -2}, 0},
               {kList, u"A4", COLOR_WINDOWTEXT, {2, 2, -2, -2}, 0},
               {kEditCombo, u"Typed", COLOR_WINDOWTEXT, {2, 2, -20, -2}, 0}};
  // For the drop-down list's insets of 2, 2, -20, -2 a control at 10, 100, 150, 120 gives the area
  // 12, 102, 130, 118. A height other than zero replaces the bottom edge, counted from the inset
  // top.
  auto text_area = [&](const auto& c) {
    const RECT r = Place(dialog, c.id);
    const LONG top = r.top + c.inset.top;
    return RECT{r.left + c.inset.left, top, r.right + c.inset.right, c.height ? top + c.height : r.bottom + c.inset.bottom};
  };
  // Pixels darker than any grey text can draw.
  auto dark = [](const PngPixels& png, const RECT& r) {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) {
        // All three channels must be below 0x50, so a strongly coloured pixel with even one
        // brighter channel is not counted as text.
        const COLORREF p = png.At(x, y);
        n += GetRValue(p) < 0x50 && GetGValue(p) < 0x50 && GetBValue(p) < 0x50;
      }
    return n;
  };
  // The windows keep pointers to these vectors. A std::map does not move its elements when others
  // are added, so a pointer taken for the first control still holds after the last; a container
  // that moves its elements would break this.
  std::map<HWND, std::vector<BOOL>> heard;
  for (const auto& c : cases) {
    HWND control = GetDlgItem(dialog, c.id);
    // The old procedure is stored before the new one is installed, because the new one needs it
    // for the very first message. The lambda must turn into a plain function pointer and so cannot
    // capture; window properties carry its data instead.
    SetPropW(control, u"vx.test.proc", reinterpret_cast<HANDLE>(GetWindowLongPtrW(control, GWLP_WNDPROC)));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      if (m == WM_ENABLE) {
        // The log's property is set after the procedure is in place, so a message arriving in
        // between finds none and is only passed on.
        auto* log = reinterpret_cast<std::vector<BOOL>*>(GetPropW(w, u"vx.test.heard"));
        if (log) log->push_back(BOOL(wp));
      }
      return CallWindowProcW(reinterpret_cast<WNDPROC>(GetPropW(w, u"vx.test.proc")), w, m, wp, lp);
    }));
    SetPropW(control, u"vx.test.heard", reinterpret_cast<HANDLE>(&heard[control]));
  }
  // The colour of the last text each control drew (a drop-down combo box's
  // edit field draws its text).
  auto last_text_colour = [&](int id, const std::u16string& text) {
    // CLR_INVALID stays when the text was not drawn at all and then matches no system colour.
    // Later records overwrite earlier ones, so the answer is the newest drawing even when the log
    // still holds those of earlier pictures.
    COLORREF colour = CLR_INVALID;
    COMBOBOXINFO info{sizeof(COMBOBOXINFO)};
    HWND drawer = id == kEditCombo && GetComboBoxInfo(GetDlgItem(dialog, id), &info) ? info.hwndItem : GetDlgItem(dialog, id);
    for (const plat::DrawRecord& r : plat::WindowDrawingLog(drawer))
      if (r.text == text) colour = r.colour;
    return colour;
  };
  // This first picture also proves that each text area really holds dark text. Without it, the
  // later count of zero dark pixels could pass on an area that misses the text.
  const PngPixels before = Picture(dialog, "user_enable_before.png");
  for (const auto& c : cases) {
    EXPECT_EQ(last_text_colour(c.id, c.text), GetSysColor(c.enabled_colour)) << plat::ToUtf8(c.text);
    EXPECT_GT(dark(before, text_area(c)), 4) << plat::ToUtf8(c.text);
  }
  // No InvalidateRect follows here or at the enabling below: the change of state itself has to
  // cause the repaint.
  for (const auto& c : cases) EnableWindow(GetDlgItem(dialog, c.id), FALSE);
  const PngPixels png = Picture(dialog, "user_enable_disabled.png");
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.text));
    EXPECT_EQ(last_text_colour(c.id, c.text), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(dark(png, text_area(c)), 0);
    // Comparing the whole vector demands exactly one WM_ENABLE for each change, so a missing or a
    // repeated message fails. After enabling again, the same vector must read FALSE, TRUE.
    EXPECT_EQ(heard[GetDlgItem(dialog, c.id)], std::vector<BOOL>{FALSE});
  }
  for (const auto& c : cases) EnableWindow(GetDlgItem(dialog, c.id), TRUE);
  Picture(dialog, "user_enable_again.png");
  for (const auto& c : cases) {
    EXPECT_EQ(last_text_colour(c.id, c.text), GetSysColor(c.enabled_colour)) << plat::ToUtf8(c.text);
    EXPECT_EQ(heard[GetDlgItem(dialog, c.id)], (std::vector<BOOL>{FALSE, TRUE}));
  }
}

TEST_F(ControlPictures, AMovedChildShowsAtItsNewPlaceAndAHiddenOneNotAtAll) {
  const COLORREF red = RGB(220, 0, 0);
  rec.extra = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
    if (message != WM_DRAWITEM) return FALSE;
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    HBRUSH brush = CreateSolidBrush(red);
    FillRect(dis->hDC, &dis->rcItem, brush);
    DeleteObject(brush);
    return TRUE;
  };
  TemplateBuilder t(WS_POPUP, u"Moves");
  t.Item(TemplateBuilder::kStatic, kStop, SS_OWNERDRAW, u"", 10, 10, 20, 20);
  HWND dialog = Open(t);
  HWND spot = GetDlgItem(dialog, kStop);
  const RECT before = Place(dialog, kStop);
  PngPixels png = Picture(dialog, "user_moves_1.png");
  EXPECT_EQ(png.At(before.left + 5, before.top + 5), red);

  // MoveWindow takes pixels in the dialog's client area, so the point 155, 95 lies 5 pixels inside
  // the moved control, just as the first check was 5 pixels inside the old place.
  MoveWindow(spot, 150, 90, before.right - before.left, before.bottom - before.top, TRUE);
  png = Picture(dialog, "user_moves_2.png");
  EXPECT_EQ(png.At(155, 95), red) << "at the new place";
  EXPECT_EQ(png.At(before.left + 5, before.top + 5), GetSysColor(COLOR_BTNFACE)) << "gone from the old";

  ShowWindow(spot, SW_HIDE);
  png = Picture(dialog, "user_moves_3.png");
  // The whole picture is counted, so red left at either of the two earlier places would fail.
  EXPECT_EQ(png.Count(RECT{0, 0, png.width, png.height}, red), 0);
}

TEST_F(ControlPictures, AnOpenDropDownListIsDrawnOverItsDialog) {
  HWND dialog = OpenEveryControl();
  HWND combo = GetDlgItem(dialog, kCombo);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  RECT list{};
  // The open list is a window apart from the combo box, and GetWindowRect gives screen
  // coordinates; mapping from nullptr, the screen, brings them into the dialog's.
  GetWindowRect(info.hwndList, &list);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&list), 2);
  const LONG item = static_cast<LONG>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  const PngPixels png = Picture(dialog, "user_open_list.png");
  // A4 has index 1, so its middle is one whole row and a half below the border: with rows of 13
  // pixels, list.top + 1 + 13 + 6. The check after it takes the middle of row 0, which must stay
  // in the window colour.
  EXPECT_EQ(png.At(list.right - 4, list.top + 1 + item + item / 2), GetSysColor(COLOR_HIGHLIGHT))
      << "the selected item of the open list";
  EXPECT_EQ(png.At(list.right - 4, list.top + 1 + item / 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(ControlPictures, PaintingADialogTwiceLeavesNoDrawingObjectBehind) {
  HWND dialog = OpenEveryControl();
  plat::ui::Paint(dialog);  // the first pass makes the stock objects and caches
  // The count is taken after one full paint and compared after two more, so an object lost in each
  // pass shows as a difference. Writing the PNG must also give back whatever it creates.
  const size_t before = plat::LiveGdiObjects();
  plat::ui::Paint(dialog);
  plat::ui::Paint(dialog);
  EXPECT_EQ(plat::LiveGdiObjects(), before);
  ASSERT_TRUE(plat::WriteWindowPng(dialog, std::filesystem::path(VX_BINARY_DIR) / "user_paint_twice.png"));
  EXPECT_EQ(plat::LiveGdiObjects(), before);
}

TEST_F(ControlPictures, TheSelectedTabJoinsTheBodyAndTheThumbFollowsThePosition) {
  TemplateBuilder t(WS_POPUP, u"Ranges");
  t.Control(WC_TABCONTROLW, 50, 0, u"", 4, 4, 120, 40)
      .Item(TemplateBuilder::kEdit, 51, WS_BORDER, u"12", 4, 50, 30, 12)
      .Control(UPDOWN_CLASSW, 52, 0, u"", 34, 50, 10, 12)
      .Control(TRACKBAR_CLASSW, 53, 0, u"", 4, 70, 120, 20);
  HWND dialog = Open(t);
  HWND tab = GetDlgItem(dialog, 50);
  for (const char16_t* title : {u"General", u"Paper", u"Quality"}) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(title);
    // Index 9 is past the end each time, so every tab is appended and the titles keep this order;
    // index 1, selected next, is Paper.
    SendMessageW(tab, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(tab, TCM_SETCURSEL, 1, 0);
  HWND trackbar = GetDlgItem(dialog, 53);
  // MAKELPARAM puts the lowest position, 0, in the low word and the highest, 10, in the high word,
  // so position 10 puts the thumb at the far right.
  SendMessageW(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendMessageW(trackbar, TBM_SETPOS, TRUE, 10);
  PngPixels png = Picture(dialog, "user_ranges_1.png");
  ASSERT_FALSE(png.Empty());

  // Below each tab the body's top edge shows, except below the selected one.
  auto below = [&](int index) {
    // The point is 1 pixel under the tab's rectangle at its middle. There the body's light edge
    // shows under General, while under Paper the face colour runs through.
    RECT r{};
    SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(tab, dialog, reinterpret_cast<POINT*>(&r), 2);
    return png.At((r.left + r.right) / 2, r.bottom + 1);
  };
  EXPECT_EQ(below(0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(below(1), GetSysColor(COLOR_BTNFACE));
  // The selected tab stands out over its neighbours: two pixels higher, and
  // its dark right edge drawn over the next tab.
  RECT selected{};
  SendMessageW(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&selected));
  MapWindowPoints(tab, dialog, reinterpret_cast<POINT*>(&selected), 2);
  // The point lies outside the rectangle the control reports, because the selected tab is drawn
  // larger than that; the check above it is outside in the same way.
  EXPECT_EQ(png.At(selected.right + 1, (selected.top + selected.bottom) / 2), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(png.At((selected.left + selected.right) / 2, selected.top - 2), GetSysColor(COLOR_BTNHIGHLIGHT));

  // The thumb covers the channel's dark edge at its place only.
  const RECT slider = Place(dialog, 53);
  // Both points are 11 pixels in from an end, where the thumb stands at the lowest and the highest
  // position. Moving it from 10 to 0 must swap the two colours, which shows that the channel is
  // drawn again where the thumb has left.
  const LONG y = (slider.top + slider.bottom) / 2 - 1, left = slider.left + 11, right = slider.right - 11;
  EXPECT_EQ(png.At(right, y), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(png.At(left, y), GetSysColor(COLOR_3DDKSHADOW));
  SendMessageW(trackbar, TBM_SETPOS, TRUE, 0);
  png = Picture(dialog, "user_ranges_2.png");
  EXPECT_EQ(png.At(left, y), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(png.At(right, y), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(ControlPictures, AProgressBarKeepsItsRangeAndFillsItsFrameAsFarAsItsPosition) {
  TemplateBuilder t(WS_POPUP, u"Levels");
  t.Control(PROGRESS_CLASSW, 60, 0, u"", 4, 4, 120, 10).Control(PROGRESS_CLASSW, 61, 0, u"", 4, 20, 120, 10);
  HWND dialog = Open(t);
  HWND bar = GetDlgItem(dialog, 60), empty = GetDlgItem(dialog, 61);
  // The messages: previous values back, the position kept inside the range.
  EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(10, 60)), MAKELONG(0, 100));
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 80, 0), 10);  // the old position, moved into the new range
  // The 80 asked for lies above the range of 10 to 60 and is held at 60.
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 60);
  PBRANGE range{};
  // With TRUE the return value is the low limit, with FALSE the high one; the PBRANGE receives
  // both when it is given.
  EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 10);
  EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 60);
  EXPECT_EQ(range.iLow, 10);
  EXPECT_EQ(range.iHigh, 60);
  // In the wider range the position of 60 still fits, so the next call returns it unchanged. The
  // new position 50 of 200 is the quarter that the picture is checked for.
  SendMessageW(bar, PBM_SETRANGE32, 0, 200);
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 50, 0), 60);
  EXPECT_EQ(SendMessageW(bar, PBM_GETBARCOLOR, 0, 0), LRESULT(CLR_DEFAULT));
  const COLORREF red = RGB(200, 0, 0);
  EXPECT_EQ(SendMessageW(bar, PBM_SETBARCOLOR, 0, red), LRESULT(CLR_DEFAULT));
  EXPECT_EQ(SendMessageW(bar, PBM_GETBARCOLOR, 0, 0), LRESULT(red));
  SendMessageW(empty, PBM_SETPOS, 0, 0);

  // A quarter of the inside is red, the rest the face colour; an empty bar is all face.
  const PngPixels png = Picture(dialog, "user_progress.png");
  ASSERT_FALSE(png.Empty());
  const RECT r = Place(dialog, 60), e = Place(dialog, 61);
  // The frame takes 2 pixels on each side. A bar 184 pixels wide has 180 inside and a red part of
  // 45, so the samples at left + 45 and left + 49 fall on either side of its end.
  const LONG inside = r.right - r.left - 4, y = (r.top + r.bottom) / 2;
  EXPECT_EQ(png.At(r.left + 3, y), red);
  EXPECT_EQ(png.At(r.left + 2 + inside / 4 - 2, y), red);
  EXPECT_EQ(png.At(r.left + 2 + inside / 4 + 2, y), GetSysColor(COLOR_BTNFACE));
  // The strip is one pixel high, so the count is the red part's length and must match exactly.
  EXPECT_EQ(png.Count(RECT{r.left + 2, y, r.right - 2, y + 1}, red), inside / 4);
  EXPECT_EQ(png.Count(e, red), 0);
  EXPECT_EQ(png.At(e.left + 3, (e.top + e.bottom) / 2), GetSysColor(COLOR_BTNFACE));
  // Full with the default colour: the highlight reaches the far end.
  SendMessageW(empty, PBM_SETPOS, 100, 0);
  const PngPixels full = Picture(dialog, "user_progress_full.png");
  // The right edge is exclusive and the frame is 2 pixels wide, so right - 3 is the last pixel
  // inside. This bar kept its first range of 0 to 100, which makes 100 full.
  EXPECT_EQ(full.At(e.right - 3, (e.top + e.bottom) / 2), GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
}  // namespace vxtest
