// The controls: what a person's actions send, in order, and the silence of
// programmatic changes. Each case names the action and the notifications the
// parent must see.
#include "ui_fixture.h"

#include <plat/gdi_test.h>

namespace vxtest {
namespace {

// Cmd and Ntf fill an event in the order message, control id, notification code. Tests compare
// whole vectors of these, so a missing, extra or reordered notification fails the comparison just
// as a wrong code does.
Event Cmd(int id, UINT code) { return {WM_COMMAND, id, code}; }
Event Ntf(int id, UINT code) { return {WM_NOTIFY, id, code}; }

// Build must run before Item, because Item looks the id up in the dialog that Build stores. A
// second Build overwrites the handle without destroying the former dialog, which is why a test
// that builds in a loop destroys its dialog itself.
class Controls : public UiTest {
 protected:
  HWND dialog = nullptr;
  HWND Item(int id) { return GetDlgItem(dialog, id); }
  void Build(const TemplateBuilder& t) {
    dialog = Open(t);
    // Whatever was recorded while the dialog opened is dropped here, so expected sequences start
    // with the test's own actions.
    Clear();
  }
};

// ---- Buttons ------------------------------------------------------------------

TEST_F(Controls, ButtonClicks) {
  TemplateBuilder t;
  // WS_GROUP on 1 and on 4 bounds the first radio group to the buttons 1 to 3. A click on 2 must
  // therefore clear 1 and leave 4 checked.
  t.Item(TemplateBuilder::kButton, 1, BS_AUTORADIOBUTTON | WS_GROUP)
      .Item(TemplateBuilder::kButton, 2, BS_AUTORADIOBUTTON)
      .Item(TemplateBuilder::kButton, 3, BS_AUTORADIOBUTTON)
      .Item(TemplateBuilder::kButton, 4, BS_AUTORADIOBUTTON | WS_GROUP)  // another group
      .Item(TemplateBuilder::kButton, 5, BS_AUTOCHECKBOX)
      .Item(TemplateBuilder::kButton, 6, BS_CHECKBOX)
      .Item(TemplateBuilder::kButton, 7, BS_RADIOBUTTON);
  Build(t);
  CheckDlgButton(dialog, 1, BST_CHECKED);
  CheckDlgButton(dialog, 4, BST_CHECKED);
  EXPECT_TRUE(Commands().empty()) << "BM_SETCHECK is silent";
  // The cases share one dialog and build on each other. From {1, 4}, clicking 2 gives {2, 4},
  // clicking 3 gives {3, 4}, the first click on 5 adds it and the second removes it. Reordering
  // the rows changes the expected sets.
  struct Case {
    int click;
    std::vector<int> checked;  // ids checked afterwards
  } cases[] = {
      {2, {2, 4}},     // the radio clears its own group only
      {3, {3, 4}},
      {5, {3, 4, 5}},  // an auto check box toggles
      {5, {3, 4}},
      {6, {3, 4}},     // plain check box and radio button only notify
      {7, {3, 4}},
  };
  for (const Case& c : cases) {
    Clear();
    ASSERT_TRUE(plat::ui::Click(Item(c.click)));
    EXPECT_EQ(Commands(), (std::vector<Event>{Cmd(c.click, BN_CLICKED)})) << "click " << c.click;
    std::vector<int> checked;
    // The ids are gathered in ascending order, so the expected lists must be written in ascending
    // order too.
    for (int id = 1; id <= 7; ++id)
      if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) checked.push_back(id);
    EXPECT_EQ(checked, c.checked) << "click " << c.click;
  }
}

TEST_F(Controls, ClicksOnHiddenOrDisabledControlsAreRefused) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kButton, 1, BS_AUTOCHECKBOX).Item(TemplateBuilder::kButton, 2, BS_AUTOCHECKBOX);
  Build(t);
  EnableWindow(Item(1), FALSE);
  ShowWindow(Item(2), SW_HIDE);
  // A refused click returns false and also reports a failure. The wrapper collects those reports,
  // and the count of 2 below shows that each of the two clicks made one.
  auto failures = ExpectingFailures([&] {
    EXPECT_FALSE(plat::ui::Click(Item(1)));
    EXPECT_FALSE(plat::ui::Click(Item(2)));
  });
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1), 0u);
}

TEST_F(Controls, OwnerDrawnButtonsPaintThroughDrawItem) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kButton, 9, BS_OWNERDRAW).Item(TemplateBuilder::kStatic, 8, SS_OWNERDRAW);
  Build(t);
  plat::ui::Paint(dialog);
  // The draws come in template order, 9 before 8, and not in the order of the ids. The last member
  // is the item id, 0 for both controls.
  EXPECT_EQ(rec.events, (std::vector<Event>{{WM_DRAWITEM, 9, 0}, {WM_DRAWITEM, 8, 0}}));
}

// ---- Edit ---------------------------------------------------------------------

TEST_F(Controls, EditNotifications) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kEdit, 1, ES_AUTOHSCROLL).Item(TemplateBuilder::kEdit, 2, ES_NUMBER)
      .Item(TemplateBuilder::kEdit, 3, ES_READONLY);
  Build(t);
  HWND edit = Item(1);
  // The limit of 4 stays in force for the cases below. It binds typing and pasting but not
  // WM_SETTEXT, which stores six characters in the first case.
  SendMessageW(edit, EM_LIMITTEXT, 4, 0);
  const std::vector<Event> change{Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE)};
  // The cases run in order on one edit control, each starting from the text the last one left. The
  // backspace case needs the "xyzw" of the paste before it.
  struct Case {
    const char* name;
    std::function<void()> act;
    std::u16string text;
    std::vector<Event> events;
  } cases[] = {
      {"WM_SETTEXT ignores the limit, one change", [&] { SetWindowTextW(edit, u"123456"); }, u"123456", change},
      {"same text again still notifies", [&] { SetWindowTextW(edit, u"123456"); }, u"123456", change},
      {"typing stops at the limit", [&] { SetWindowTextW(edit, u"");
                                          // Emptying the text is itself a change that notifies, so
                                          // the log is cleared again inside the action and holds
                                          // just the typing.
                                          Clear();
                                          // Typing gives the edit the focus first, hence the
                                          // leading EN_SETFOCUS; the later cases find it focused
                                          // already. The characters a to d each send an update and
                                          // a change, while e and f meet the limit and send one
                                          // EN_MAXTEXT each.
                                          plat::ui::Type(edit, u"abcdef"); },
       u"abcd",
       {Cmd(1, EN_SETFOCUS), Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE), Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE),
        Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE), Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE), Cmd(1, EN_MAXTEXT),
        Cmd(1, EN_MAXTEXT)}},
      {"a paste is one change, cut to the limit", [&] { SetWindowTextW(edit, u"x");
                                                      // The caret goes behind the "x" so that the paste
                                                      // appends to it; at position 0 the pasted text would
                                                      // stand in front.
                                                      SendMessageW(edit, EM_SETSEL, 1, 1);
                                                      Clear();
                                                      // One of the four places is taken, so three of the
                                                      // four pasted characters fit: "x" and "yzw".
                                                      // EN_MAXTEXT comes before the single update and
                                                      // change pair, not after it.
                                                      plat::ui::Paste(edit, u"yzwv"); },
       u"xyzw", {Cmd(1, EN_MAXTEXT), Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE)}},
      {"backspace is a change", [&] { SendMessageW(edit, EM_SETSEL, 4, 4);
                                      // Deleting the last of "xyzw" sends the same pair as setting
                                      // the text, and no EN_MAXTEXT although the text was at its
                                      // limit.
                                      plat::ui::Type(edit, u"\b"); },
       u"xyz", change},
  };
  for (auto& c : cases) {
    Clear();
    c.act();
    EXPECT_EQ(plat::ui::Text(edit), c.text) << c.name;
    EXPECT_EQ(Commands(), c.events) << c.name;
  }
  Clear();
  // ES_NUMBER drops the letter and keeps the digits around it, so "1a2" becomes "12". The
  // read-only edit takes no typed text at all.
  plat::ui::Type(Item(2), u"1a2");
  EXPECT_EQ(plat::ui::Text(Item(2)), u"12");
  plat::ui::Type(Item(3), u"no");
  EXPECT_EQ(plat::ui::Text(Item(3)), u"");
}

TEST_F(Controls, FocusMovesSendSetAndKillFocus) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kEdit, 1, 0).Item(TemplateBuilder::kComboBox, 2, CBS_DROPDOWNLIST);
  Build(t);
  plat::ui::Focus(Item(1));
  plat::ui::Focus(Item(2));
  // TRUE as the last argument makes WM_NEXTDLGCTL read its first as the window to focus. With
  // FALSE that argument would mean a direction, next or previous.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(1)), TRUE);
  // At each move the control that loses the focus reports it before the one that gains it. The
  // combo box uses its own codes, CBN_ and not EN_.
  EXPECT_EQ(Commands(), (std::vector<Event>{Cmd(1, EN_SETFOCUS), Cmd(1, EN_KILLFOCUS), Cmd(2, CBN_SETFOCUS),
                                             Cmd(2, CBN_KILLFOCUS), Cmd(1, EN_SETFOCUS)}));
}

// ---- Combo box ----------------------------------------------------------------

TEST_F(Controls, ComboSelection) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kComboBox, 1, CBS_DROPDOWNLIST | CBS_SORT);
  Build(t);
  HWND combo = Item(1);
  for (const char16_t* s : {u"Letter", u"A4", u"Legal"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // CBS_SORT orders the strings whatever the order of adding, and the indices below rest on that:
  // A4 is 0, Legal is 1, Letter is 2.
  EXPECT_EQ(plat::ui::Items(combo), (std::vector<std::u16string>{u"A4", u"Legal", u"Letter"}));
  // A start of -1 searches from the first item. The exact search ignores case but needs the whole
  // string, so "legal" finds 1 and "Leg" finds nothing. The plain search takes a prefix: "le" fits
  // both Legal and Letter, and the lower index wins.
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"legal")), 1);
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Leg")), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"le")), 1);
  SendMessageW(combo, CB_SETCURSEL, 2, 0);
  EXPECT_TRUE(Commands().empty()) << "CB_SETCURSEL is silent";
  EXPECT_EQ(plat::ui::Text(combo), u"Letter");
  // Unlike CB_SETCURSEL, this goes the way a person would: focus, open, choose, accept, close. The
  // choice is confirmed by CBN_SELENDOK before the list closes.
  plat::ui::SelectComboIndex(combo, 0);
  EXPECT_EQ(Commands(), (std::vector<Event>{Cmd(1, CBN_SETFOCUS), Cmd(1, CBN_DROPDOWN), Cmd(1, CBN_SELCHANGE),
                                             Cmd(1, CBN_SELENDOK), Cmd(1, CBN_CLOSEUP)}));
  EXPECT_EQ(plat::ui::Selection(combo), 0);
  Clear();
  // The list is closed here, so the key moves the selection from 0 to 1 at once, with no drop-down
  // or close-up around it. The focus was taken above, so it is not reported again.
  plat::ui::PressKey(combo, VK_DOWN);
  EXPECT_EQ(Commands(), (std::vector<Event>{Cmd(1, CBN_SELCHANGE), Cmd(1, CBN_SELENDOK)}));
  EXPECT_EQ(plat::ui::Text(combo), u"Legal");
}

// A drop-down list with five items, the selection on "b".
class ComboList : public Controls {
 protected:
  // The base SetUp runs first because the dialog is opened on what it prepares. The second combo
  // box gives the tests somewhere to move the focus and a rival list window.
  void SetUp() override {
    Controls::SetUp();
    TemplateBuilder t;
    t.Item(TemplateBuilder::kComboBox, 1, CBS_DROPDOWNLIST, u"", 10, 10, 80, 60)
        .Item(TemplateBuilder::kComboBox, 2, CBS_DROPDOWNLIST, u"", 10, 40, 80, 60);
    Build(t);
    combo = Item(1);
    for (const char16_t* s : {u"a", u"b", u"c", u"d", u"e"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    // The focus is taken before the log is cleared, so the tests in this class start on a focused
    // combo box and do not expect a CBN_SETFOCUS for it.
    plat::ui::Focus(combo);
    Clear();
  }
  // With a null parent the search runs over top-level windows, where the drop-down lists live. It
  // returns the first list in z-order whether or not it is visible, so a caller that wants to know
  // if a list is open must also check its visibility.
  HWND OpenList() { return FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr); }
  HWND combo = nullptr;
};

TEST_F(ComboList, KeyboardOpensMovesAndClosesTheList) {
  struct Case {
    const char* name;
    bool extended;
    std::vector<UINT> keys;
    std::vector<Event> events;
    int selection;
    bool open;
  };
  // With the extended interface the first down arrow just opens the list. In the Enter case the
  // remaining keys then go from row 1 to 2, 3 and back to 2: three CBN_SELCHANGE and a final
  // selection of 2. Without it, F4 opens the list and an arrow moves the selection either way.
  const Case cases[] = {
      {"arrows of a closed list select", false, {VK_DOWN}, {Cmd(1, CBN_SELCHANGE), Cmd(1, CBN_SELENDOK)}, 2, false},
      {"extended: arrows leave a closed list alone", true, {VK_UP, VK_LEFT, VK_RIGHT}, {}, 1, false},
      {"extended: the down arrow opens", true, {VK_DOWN}, {Cmd(1, CBN_DROPDOWN)}, 1, true},
      {"F4 opens and closes with the choice", false, {VK_F4, VK_DOWN, VK_F4},
       {Cmd(1, CBN_DROPDOWN), Cmd(1, CBN_SELCHANGE), Cmd(1, CBN_SELENDOK), Cmd(1, CBN_CLOSEUP)}, 2, false},
      {"open: arrows select, Enter takes the choice", true, {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RETURN},
       {Cmd(1, CBN_DROPDOWN), Cmd(1, CBN_SELCHANGE), Cmd(1, CBN_SELCHANGE), Cmd(1, CBN_SELCHANGE),
        Cmd(1, CBN_SELENDOK), Cmd(1, CBN_CLOSEUP)},
       2, false},
      // The list does not put the selection back itself: its parent may.
      {"open: Escape cancels", true, {VK_DOWN, VK_DOWN, VK_ESCAPE},
       {Cmd(1, CBN_DROPDOWN), Cmd(1, CBN_SELCHANGE), Cmd(1, CBN_SELENDCANCEL), Cmd(1, CBN_CLOSEUP)}, 2, false},
  };
  for (const Case& c : cases) {
    // Selection and interface mode are set afresh for each case, because the combo box is shared
    // and the expected rows count from selection 1.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SendMessageW(combo, CB_SETEXTENDEDUI, c.extended, 0);
    Clear();
    for (UINT key : c.keys) plat::ui::PressKey(combo, key);
    EXPECT_EQ(Commands(), c.events) << c.name;
    EXPECT_EQ(plat::ui::Selection(combo), c.selection) << c.name;
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, c.open) << c.name;
    // The state the combo box reports and the visibility of the list window are checked apart, so
    // that one cannot change without the other.
    EXPECT_EQ(OpenList() != nullptr && IsWindowVisible(OpenList()), c.open) << c.name;
    // A case that ends with an open list would make the next one start open. Escape closes it, and
    // the Clear of the next pass drops the notifications this causes.
    if (c.open) plat::ui::PressKey(combo, VK_ESCAPE);
  }
}

TEST_F(ComboList, LosingTheFocusCancelsAnOpenList) {
  plat::ui::PressKey(combo, VK_F4);
  plat::ui::Focus(Item(2));
  // The open list is cancelled and closed before the combo box reports the loss of the focus. A
  // parent that acts on CBN_KILLFOCUS therefore finds the list already closed.
  EXPECT_EQ(Commands(), (std::vector<Event>{Cmd(1, CBN_DROPDOWN), Cmd(1, CBN_SELENDCANCEL), Cmd(1, CBN_CLOSEUP),
                                             Cmd(1, CBN_KILLFOCUS), Cmd(2, CBN_SETFOCUS)}));
}

TEST_F(ComboList, TheOpenListLiesBelowTheFieldOnTopOfTheOtherWindows) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  RECT field{};
  GetWindowRect(combo, &field);
  // An index of -1 asks for the height of the selection field, while 0 asks for that of a list
  // item. The 6 pixels are what the window adds around the field.
  EXPECT_EQ(field.bottom - field.top, static_cast<LONG>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6)
      << "the window is the selection field; the template's height includes the list";

  // The other list is shown and hidden first, so its window has been on top before. This list must
  // then be raised on opening, or the search by class would find the wrong one.
  SendMessageW(Item(2), CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageW(Item(2), CB_SHOWDROPDOWN, FALSE, 0);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_EQ(OpenList(), info.hwndList) << "the open list is found first, before the other combo box's";
  EXPECT_EQ(FindWindowW(u"ComboL", nullptr), nullptr) << "a class name is never a prefix";
  RECT list{};
  GetWindowRect(info.hwndList, &list);
  EXPECT_EQ(list.left, field.left);
  EXPECT_EQ(list.top, field.bottom);
  EXPECT_EQ(list.right, field.right);
  // The template gives 60 dialog units for field and list together. A vertical unit is an eighth
  // of the base unit, so the list gets 60 times the base unit over 8, less the height of the
  // field.
  EXPECT_EQ(list.bottom - list.top, 60 * plat::kDialogBaseUnitY / 8 - (field.bottom - field.top));
  RECT dropped{};
  SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom, list.bottom);
  EXPECT_EQ(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0), SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));

  // Moving past the last visible row scrolls the list.
  const int rows = static_cast<int>((list.bottom - list.top) / SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  // The scrolling check needs a list too short for its five items; if all of them fitted, the top
  // index would stay 0.
  ASSERT_LT(rows, 5);
  SendMessageW(combo, CB_SETEXTENDEDUI, TRUE, 0);
  // The list is open already, so each of the three keys moves the selection: from 1 to 2, 3 and 4.
  // Row 4 then sits last in view, which puts the top at 4 - rows + 1; with three whole rows that
  // would be 2.
  for (int i = 0; i < 3; ++i) plat::ui::PressKey(combo, VK_DOWN);
  EXPECT_EQ(SendMessageW(combo, CB_GETTOPINDEX, 0, 0), 4 - rows + 1);

  DestroyWindow(dialog);
  EXPECT_FALSE(IsWindow(info.hwndList)) << "the list goes with its combo box";
}

TEST_F(ComboList, TheListPaintsThroughTheComboBoxToItsParent) {
  std::vector<HWND> colours;  // the lists the dialog was asked to colour
  // The hook sees the messages the dialog receives. Returning FALSE tells the caller that the
  // message was not handled, so the colour request goes on to its default answer.
  rec.extra = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
    if (message == WM_CTLCOLORLISTBOX) colours.push_back(reinterpret_cast<HWND>(lparam));
    return FALSE;
  };
  plat::ui::PressKey(combo, VK_F4);
  HWND list = OpenList();
  ASSERT_NE(list, nullptr);
  // The open list is a top-level window, so painting the dialog does not reach it and it must be
  // painted by its own handle. Its colour request then arrives at the dialog through the combo box
  // and still names the list.
  plat::ui::Paint(dialog);
  EXPECT_TRUE(colours.empty()) << "the open list is not the dialog's child";
  plat::ui::Paint(list);
  EXPECT_EQ(colours, std::vector<HWND>{list});
}

TEST_F(Controls, OwnerDrawnComboListItemsAreDrawnByTheComboBoxsParent) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kComboBox, 3, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, u"", 4, 4, 60, 50);
  Build(t);
  HWND combo = Item(3);
  // Without CBS_HASSTRINGS the last argument is stored as the item's data and not read as a
  // string, so 0x10 and 0x20 are plain values that come back in itemData.
  for (LPARAM data : {0x10, 0x20}) SendMessageW(combo, CB_ADDSTRING, 0, data);
  std::vector<DRAWITEMSTRUCT> drawn;
  rec.extra = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
    // The structure is copied because the pointer is good only while the message is being handled.
    // The device context in the copy must not be used afterwards.
    if (message == WM_DRAWITEM) drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lparam));
    return FALSE;
  };
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  plat::ui::Paint(FindWindowW(u"ComboLBox", nullptr));
  ASSERT_EQ(drawn.size(), 2u);
  // The items are painted in the list window, but the draw request names the combo box: its type,
  // its id and its handle. A parent can thus treat the field and the list alike.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(drawn[i].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(drawn[i].CtlID, 3u);
    EXPECT_EQ(drawn[i].hwndItem, combo);
    EXPECT_EQ(drawn[i].itemData, i == 0 ? 0x10u : 0x20u);
  }
}

// A window procedure has no argument for test state, so these globals carry it. The vector belongs
// to the test that sets the pointer, so no LB_ADDSTRING may reach the procedure once that test's
// body has ended; other messages need just the previous procedure.
WNDPROC g_list_previous = nullptr;
std::vector<UINT>* g_list_seen = nullptr;
LRESULT CALLBACK ListSubclass(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == LB_ADDSTRING) g_list_seen->push_back(message);
  // The message must be passed on, or the list would never store the string and the count of 1
  // checked in the test would be 0.
  return CallWindowProcW(g_list_previous, list, message, wparam, lparam);
}

TEST_F(Controls, ComboListWindowCanBeSubclassed) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kComboBox, 1, CBS_DROPDOWNLIST);
  Build(t);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(Item(1), &info));
  std::vector<UINT> seen;
  // The vector is set before the procedure is installed, so the procedure cannot run with a null
  // pointer to it.
  g_list_seen = &seen;
  g_list_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(info.hwndList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListSubclass)));
  // The string is sent to the combo box, yet the subclassed list sees it as LB_ADDSTRING: the
  // combo box hands its items on by message, where a subclass can watch them.
  SendMessageW(Item(1), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
  EXPECT_EQ(seen, std::vector<UINT>{LB_ADDSTRING});
  EXPECT_EQ(SendMessageW(Item(1), CB_GETCOUNT, 0, 0), 1);
}

TEST_F(Controls, OwnerDrawnComboPaintsItsSelectionField) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kComboBox, 1, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
  Build(t);
  HWND combo = Item(1);
  std::vector<UINT> states;
  rec.extra = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
    if (message == WM_DRAWITEM) states.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lparam)->itemState);
    return FALSE;
  };
  SendMessageW(combo, CB_ADDSTRING, 0, 0x55);  // without strings the item is its data
  plat::ui::Paint(combo);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  plat::ui::Paint(combo);
  // The field is drawn even with nothing selected, as item -1, which owners must expect before
  // they use the id as an index. After CB_SETCURSEL the same field is drawn as item 0.
  EXPECT_EQ(rec.events, (std::vector<Event>{{WM_DRAWITEM, 1, static_cast<UINT>(-1)}, {WM_DRAWITEM, 1, 0}}));
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0] & ODS_COMBOBOXEDIT);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 0, 0), 0x55);
}

// The owner draws the field and the open list's items on a DC that holds
// the combo box's font (the dialog's), as a real system hands it over.
TEST_F(Controls, OwnerDrawnComboItemsAreDrawnInTheComboBoxsFont) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kComboBox, 1, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, u"", 4, 4, 60, 50);
  Build(t);
  HWND combo = Item(1);
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  SendMessageW(combo, CB_ADDSTRING, 0, 0x10);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  std::vector<std::pair<UINT, HGDIOBJ>> fonts;  // item id, the DC's font
  rec.extra = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    // The cast above is made for any message, but the pointer is followed just for WM_DRAWITEM,
    // where it is that structure. The font is read inside the handler, while the device context is
    // still the one handed over for this item.
    if (message == WM_DRAWITEM) fonts.emplace_back(dis->itemID, GetCurrentObject(dis->hDC, OBJ_FONT));
    return FALSE;
  };
  plat::ui::Paint(combo);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  plat::ui::Paint(FindWindowW(u"ComboLBox", nullptr));
  // One record comes from the field and one from the single item of the open list. Both carry item
  // id 0, so the count is what shows that both were painted.
  ASSERT_EQ(fonts.size(), 2u);
  for (const auto& [item, selected] : fonts) EXPECT_EQ(selected, font) << item;
}

// ---- List box -----------------------------------------------------------------

TEST_F(Controls, ListBoxSelection) {
  TemplateBuilder t;
  // LBS_NOTIFY is needed for the selection notifications. LBS_HASSTRINGS makes the owner-drawn
  // list keep its strings, without which the choice by text at the end would have nothing to
  // compare.
  t.Item(TemplateBuilder::kListBox, 1, LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  Build(t);
  HWND list = Item(1);
  for (const char16_t* s : {u"a", u"b", u"c"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  EXPECT_TRUE(Commands().empty()) << "LB_SETCURSEL is silent";
  EXPECT_FALSE(plat::ui::Invalidations(list).empty()) << "but redraws";
  plat::ui::SelectListIndex(list, 2);
  // Moving from row 0 to row 2 redraws the row that loses the selection, then the one that gains
  // it, and both draws come before LBN_SELCHANGE.
  EXPECT_EQ(rec.events, (std::vector<Event>{Cmd(1, LBN_SETFOCUS), {WM_DRAWITEM, 1, 0}, {WM_DRAWITEM, 1, 2},
                                             Cmd(1, LBN_SELCHANGE)}));
  EXPECT_EQ(plat::ui::Selection(list), 2);
  // The text is matched without regard to case: "B" selects the item "b" at index 1.
  plat::ui::SelectListText(list, u"B");
  EXPECT_EQ(plat::ui::Selection(list), 1);
}

// ---- Up-down ------------------------------------------------------------------

TEST_F(Controls, UpDownSteps) {
  TemplateBuilder t;
  // UDS_AUTOBUDDY takes the control just before the up-down as its buddy, so the edit has to come
  // first in the template. UDS_SETBUDDYINT then writes each new position into it.
  t.Item(TemplateBuilder::kEdit, 1, ES_NUMBER)
      .Control(u"msctls_updown32", 2, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS);
  Build(t);
  HWND spin = Item(2);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), Item(1));
  // The range is set before the position, because a position outside the current range is moved to
  // its nearest end.
  SendMessageW(spin, UDM_SETRANGE32, 0, 10);
  SendMessageW(spin, UDM_SETPOS32, 0, 9);
  EXPECT_EQ(plat::ui::Text(Item(1)), u"9");
  EXPECT_EQ(Commands(), (std::vector<Event>{Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE)})) << "the buddy's text changed";

  Clear();
  // A nonzero answer to UDN_DELTAPOS refuses the step. Position and text stay at 9, and neither an
  // edit change nor a scroll message follows.
  rec.notifyAnswers[UDN_DELTAPOS] = 1;
  plat::ui::Spin(spin, 1);
  EXPECT_EQ(rec.events, (std::vector<Event>{Ntf(2, UDN_DELTAPOS)})) << "refused: no move, no scroll";
  EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 9);

  Clear();
  rec.notifyAnswers.clear();
  // The first step goes from 9 to 10. The second stays at 10 but still runs through the whole
  // sequence, so the same five events are expected twice, both times with position 10.
  plat::ui::Spin(spin, 2);  // the second step meets the upper end
  const std::vector<Event> step{Ntf(2, UDN_DELTAPOS), Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE),
                                {WM_VSCROLL, SB_THUMBPOSITION, 10}, {WM_VSCROLL, SB_ENDSCROLL, 10}};
  std::vector<Event> twice = step;
  twice.insert(twice.end(), step.begin(), step.end());
  EXPECT_EQ(rec.events, twice);
  EXPECT_EQ(plat::ui::Text(Item(1)), u"10");

  SetWindowTextW(Item(1), u"4");
  // UDM_GETPOS returns the position in its low word and an error flag in its high word. The edit's
  // text was changed directly here, with no message to the up-down, so the 4 can come only from
  // reading the buddy.
  EXPECT_EQ(LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0)), 4) << "the position is read from the buddy";
  SetWindowTextW(Item(1), u"x");
  EXPECT_NE(HIWORD(SendMessageW(spin, UDM_GETPOS, 0, 0)), 0) << "an unreadable buddy is an error";
}

// ---- Trackbar -----------------------------------------------------------------

TEST_F(Controls, TrackbarMoves) {
  for (DWORD style : {static_cast<DWORD>(TBS_HORZ), static_cast<DWORD>(TBS_VERT)}) {
    TemplateBuilder t;
    t.Control(u"msctls_trackbar32", 1, style);
    Build(t);
    HWND bar = Item(1);
    SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
    SendMessageW(bar, TBM_SETPOS, TRUE, 10);
    EXPECT_TRUE(rec.events.empty()) << "TBM_SETPOS is silent";
    // The target of 70 lies past the range of 0 to 50, so the thumb stops at 50. The tracking
    // message carries that position, and the closing TB_ENDTRACK carries 0.
    plat::ui::Slide(bar, 70);
    const UINT scroll = style == TBS_VERT ? WM_VSCROLL : WM_HSCROLL;
    EXPECT_EQ(rec.events, (std::vector<Event>{{scroll, TB_THUMBTRACK, 50}, {scroll, TB_ENDTRACK, 0}}));
    EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 50);
    // The next pass builds a new dialog and overwrites the handle, so this one is destroyed first.
    DestroyWindow(dialog);
  }
}

// ---- List view ----------------------------------------------------------------

class ListView : public Controls {
 protected:
  HWND lv = nullptr;
  // Gives a list with one 80 pixel column and the rows "row0" to "row2", whose item data is 100 to
  // 102 so that a row can be recognised after its index has changed. The notifications of the
  // set-up are cleared at the end.
  void Make(DWORD style) {
    TemplateBuilder t;
    t.Control(u"SysListView32", 1, LVS_REPORT | style);
    Build(t);
    lv = Item(1);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<LPWSTR>(u"Name");
    column.cx = 80;
    SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 3; ++i) {
      std::u16string text = u"row" + std::u16string(1, static_cast<char16_t>(u'0' + i));
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = i;
      item.pszText = text.data();
      item.lParam = 100 + i;
      SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    Clear();
  }
  // The mask names the bits to change and the state gives their new values. A bit in the mask but
  // not in the state is cleared, and bits outside the mask stay as they are.
  void SetState(int index, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(lv, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  std::vector<std::pair<int, UINT>> changes;  // row and new state of each LVN_ITEMCHANGED
  // This replaces any hook set before. The message is read as NMLISTVIEW only once its code is
  // known to be LVN_ITEMCHANGED, since other notifications may carry other structures. Call it
  // after the set-up steps, or their changes are recorded too.
  void TrackChanges() {
    rec.extra = [this](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
      if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lparam)->code == LVN_ITEMCHANGED) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(lparam);
        changes.emplace_back(nm->iItem, nm->uNewState);
      }
      return FALSE;
    };
  }
};

TEST_F(ListView, ProgrammaticStateChangesNotify) {
  Make(LVS_SINGLESEL);
  TrackChanges();
  SetState(0, LVIS_SELECTED, LVIS_SELECTED);
  SetState(2, LVIS_SELECTED, LVIS_SELECTED);
  // Single selection makes the second call touch two rows: row 0 is reported with an empty state
  // and then row 2 as selected.
  EXPECT_EQ(changes, (std::vector<std::pair<int, UINT>>{{0, LVIS_SELECTED}, {0, 0}, {2, LVIS_SELECTED}}))
      << "the old row's deselection comes before the new row's selection";
  EXPECT_EQ(Commands().front(), Ntf(1, LVN_ITEMCHANGING));
}

TEST_F(ListView, RefusedItemChangingKeepsTheState) {
  Make(LVS_SINGLESEL);
  // A TRUE answer to LVN_ITEMCHANGING vetoes the change. The state then reads 0, and the log ends
  // there with no LVN_ITEMCHANGED.
  rec.notifyAnswers[LVN_ITEMCHANGING] = TRUE;
  SetState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(SendMessageW(lv, LVM_GETITEMSTATE, 1, LVIS_SELECTED), 0);
  EXPECT_EQ(Commands(), (std::vector<Event>{Ntf(1, LVN_ITEMCHANGING)}));
}

TEST_F(ListView, KeyDownComesBeforeTheSelectionMoves) {
  Make(LVS_SINGLESEL);
  // Row 0 is selected before the log is cleared and the tracking starts, so just the effects of
  // the key are seen.
  plat::ui::SelectRow(lv, 0);
  Clear();
  TrackChanges();
  plat::ui::PressKey(lv, VK_DOWN);
  const auto events = Commands();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), Ntf(1, LVN_KEYDOWN));
  EXPECT_EQ(plat::ui::Selection(lv), 1);
  // Row 0 is reported twice: first it loses the selection and keeps the focus, then it loses the
  // focus too. Row 1 gains both in a single change.
  EXPECT_EQ(changes, (std::vector<std::pair<int, UINT>>{{0, LVIS_FOCUSED}, {0, 0}, {1, LVIS_SELECTED | LVIS_FOCUSED}}));
}

TEST_F(ListView, DeletedRowsNotifyOnDeleteAllAndOnDestruction) {
  Make(0);
  std::vector<LPARAM> deleted;
  rec.extra = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lparam)->code == LVN_DELETEITEM)
      deleted.push_back(reinterpret_cast<NMLISTVIEW*>(lparam)->lParam);
    return FALSE;
  };
  SendMessageW(lv, LVM_DELETEITEM, 1, 0);
  EXPECT_EQ(deleted, (std::vector<LPARAM>{101}));
  SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0);
  // Row 1, with data 101, was deleted before, so deleting the rest reports 100 and then 102.
  EXPECT_EQ(deleted, (std::vector<LPARAM>{101, 100, 102}));
  // Entry 0 is the LVN_DELETEITEM of the single deletion. LVN_DELETEALLITEMS follows as entry 1,
  // ahead of the notifications for the remaining rows.
  EXPECT_EQ(Commands()[1], Ntf(1, LVN_DELETEALLITEMS));
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.lParam = 7;
  SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // Destroying the dialog with a row still in the list reports that row as well, so a parent that
  // frees its data on LVN_DELETEITEM also gets the last ones.
  DestroyWindow(dialog);
  EXPECT_EQ(deleted.back(), 7);
}

TEST_F(ListView, ColumnsHeaderAndWidths) {
  Make(0);
  // A Latin character counts 6 pixels, so "abc" is 3 * 6 = 18. The two ideographs below count 12
  // each, which gives 24.
  EXPECT_EQ(SendMessageW(lv, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(u"abc")), 18);
  EXPECT_EQ(SendMessageW(lv, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(u"\u65e5\u672c")), 24);
  HWND header = reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0));
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_TRUE(GetWindowLongW(header, GWL_STYLE) & HDS_BUTTONS);
  SendMessageW(header, HDM_SETBITMAPMARGIN, 2, 0);
  EXPECT_EQ(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0), 2);
  SendMessageW(lv, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0));
  // The column fits its widest text, "row0" with four characters of 6 pixels, plus 12 pixels of
  // padding: 36.
  EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 0, 0), 4 * 6 + 12);
  EXPECT_EQ(plat::ui::Items(lv), (std::vector<std::u16string>{u"row0", u"row1", u"row2"}));
}

TEST_F(ListView, TextBackgroundColourIsKept) {
  Make(0);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(lv, LVM_GETTEXTBKCOLOR, 0, 0)), static_cast<COLORREF>(CLR_DEFAULT));
  // CLR_NONE is a marker and not a real colour, so it must come back unchanged like any other
  // value. The result is cast to COLORREF because the message returns a wider type.
  for (COLORREF colour : {RGB(1, 2, 3), static_cast<COLORREF>(CLR_NONE)}) {
    EXPECT_TRUE(SendMessageW(lv, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(colour)));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(lv, LVM_GETTEXTBKCOLOR, 0, 0)), colour);
  }
}

TEST_F(ListView, ItemRectanglesSplitTheFirstColumnIntoIconAndLabel) {
  Make(0);
  RECT client{};
  GetClientRect(lv, &client);
  // LVM_GETITEMRECT reads the wanted part from the left member and then overwrites the whole
  // rectangle, so it has to be set before each call. The result is returned as a vector because
  // RECT has no equality operator.
  const auto part = [this](int row, LONG which) {
    RECT rect{which, 0, 0, 0};
    EXPECT_TRUE(SendMessageW(lv, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)));
    return std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom};
  };
  const std::vector<LONG> bounds = part(1, LVIR_BOUNDS);
  ASSERT_EQ(bounds.size(), 4u);
  const LONG top = bounds[1], bottom = bounds[3];
  // The rows do not all fit: the row ends at the vertical scroll bar, where
  // the client area ends.
  ASSERT_GT(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0));
  RECT whole{};
  GetWindowRect(lv, &whole);
  EXPECT_EQ(client.right, whole.right - whole.left - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(bounds, (std::vector<LONG>{0, top, client.right, bottom})) << "the whole row";
  EXPECT_EQ(part(0, LVIR_BOUNDS)[3], top) << "row 0 ends where row 1 begins";
  struct Case {
    bool images;
    LONG which;
    LONG left, right;
  } cases[] = {
      {false, LVIR_ICON, 0, 0},   {false, LVIR_LABEL, 0, 80},   {false, LVIR_SELECTBOUNDS, 0, 80},
      {true, LVIR_ICON, 0, 16},   {true, LVIR_LABEL, 16, 80},   {true, LVIR_SELECTBOUNDS, 0, 80},
  };
  for (const Case& c : cases) {
    // The image list is attached at the first case that wants images and stays from then on, so
    // the cases without images must come first. With 16 pixel images the icon takes 0 to 16 and
    // the label 16 to 80, while the selection bounds still span 0 to 80.
    if (c.images && SendMessageW(lv, LVM_GETIMAGELIST, LVSIL_SMALL, 0) == 0)
      SendMessageW(lv, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(ImageList_Create(16, 16, ILC_MASK, 1, 0)));
    EXPECT_EQ(part(1, c.which), (std::vector<LONG>{c.left, top, c.right, bottom})) << c.images << " " << c.which;
  }
  // A first column narrower than the icon leaves the label empty at the icon's edge.
  SendMessageW(lv, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(10, 0));
  EXPECT_EQ(part(1, LVIR_LABEL), (std::vector<LONG>{16, top, 16, bottom}));
  RECT none{LVIR_LABEL, 0, 0, 0};
  EXPECT_FALSE(SendMessageW(lv, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&none))) << "no row 3";
  ImageList_Destroy(reinterpret_cast<HIMAGELIST>(SendMessageW(lv, LVM_GETIMAGELIST, LVSIL_SMALL, 0)));
}

// An owner-drawn list 60 pixels high: the header, two whole rows and a part
// of a third; five rows.
class ScrolledListView : public ListView {
 protected:
  std::vector<std::pair<UINT, UINT>> drawn;  // item and state of each WM_DRAWITEM
  std::vector<LONG> tops;                    // and its rectangle's top
  // This builds its own dialog and does not call Make, since it needs an owner-drawn list of a set
  // height. The hook is installed after the rows are in and answers TRUE for the draws it has
  // handled.
  void SetUp() override {
    ListView::SetUp();
    TemplateBuilder t;
    t.Control(u"SysListView32", 1, LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED, u"", 4, 4, 60, 37);
    Build(t);
    lv = Item(1);
    for (int i = 0; i < 5; ++i) {
      LVITEMW item{};
      item.mask = LVIF_PARAM;
      item.iItem = i;
      SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    rec.extra = [this](HWND, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
      if (message != WM_DRAWITEM) return FALSE;
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      drawn.emplace_back(item->itemID, item->itemState);
      tops.push_back(item->rcItem.top);
      return TRUE;
    };
  }
  int Top() { return static_cast<int>(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0)); }
  // Empties both records, paints, and returns the item ids in drawing order. The records remain
  // afterwards, so a test can go on to check the states or the tops of the same painting.
  std::vector<UINT> DrawnRows() {
    drawn.clear();
    tops.clear();
    plat::ui::Paint(lv);
    std::vector<UINT> rows;
    for (const auto& d : drawn) rows.push_back(d.first);
    return rows;
  }
};

TEST_F(ScrolledListView, EnsureVisibleScrollsARowWhollyIntoView) {
  // The header takes 20 pixels and a row 16, so two rows end at 52 of the 60 pixels. The 8 that
  // remain show part of a third row, which is painted but not counted in the page.
  ASSERT_EQ(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0), 2);
  EXPECT_EQ(DrawnRows(), (std::vector<UINT>{0, 1, 2})) << "the part of row 2 is drawn too";
  const struct {
    // Each step starts from the top the last one left. Row 3 needs rows 2 and 3 in view, so the
    // top is 2. Row 2 with partial allowed is already partly seen at top 0 and nothing moves;
    // without it the top becomes 1. Row 1 lies wholly above top 3, so partial or not it is
    // scrolled to.
    int row;
    BOOL partial;
    int top;
  } steps[] = {{3, FALSE, 2}, {3, FALSE, 2}, {0, FALSE, 0}, {2, TRUE, 0}, {2, FALSE, 1}, {4, FALSE, 3}, {1, TRUE, 1}};
  for (const auto& step : steps) {
    EXPECT_TRUE(SendMessageW(lv, LVM_ENSUREVISIBLE, static_cast<WPARAM>(step.row), step.partial));
    EXPECT_EQ(Top(), step.top) << step.row;
  }
  // There is no row 5: the call fails and the top stays where it was.
  EXPECT_FALSE(SendMessageW(lv, LVM_ENSUREVISIBLE, 5, FALSE));
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(DrawnRows(), (std::vector<UINT>{1, 2, 3}));
  EXPECT_EQ(tops, (std::vector<LONG>{20, 36, 52})) << "the top row sits under the header";
  RECT rect{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
  // With row 1 on top at 20, row 0 lies one row of 16 pixels higher, at 4. Its rectangle is still
  // given although the row is out of view.
  EXPECT_EQ(rect.top, 4) << "a row above the top lies above the header";
  // Fewer rows than the top needs: the last page shows; no rows: the top is 0.
  SendMessageW(lv, LVM_ENSUREVISIBLE, 4, FALSE);
  // Showing row 4 put the top at 3. Without rows 4 and 3 there are three rows left and two fit a
  // page, so the top falls back to 3 - 2 = 1.
  SendMessageW(lv, LVM_DELETEITEM, 4, 0);
  SendMessageW(lv, LVM_DELETEITEM, 3, 0);
  EXPECT_EQ(Top(), 1);
  SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(Top(), 0);
}

TEST_F(ScrolledListView, TheKeyboardScrollsTheFocusedRowIntoView) {
  plat::ui::SelectRow(lv, 1);
  // Row 1 is in view at top 0. The keys go to rows 2, 3 and 4, and each needs the top one further
  // down to stand whole as the second row of the page.
  for (int top : {1, 2, 3}) {
    plat::ui::PressKey(lv, VK_DOWN);
    EXPECT_EQ(Top(), top);
  }
  plat::ui::PressKey(lv, VK_HOME);
  EXPECT_EQ(Top(), 0);
  plat::ui::PressKey(lv, VK_END);
  EXPECT_EQ(Top(), 3);
  EXPECT_EQ(plat::ui::Selection(lv), 4);
}

TEST_F(ScrolledListView, RowsOfADisabledListAreDrawnDisabled) {
  SetState(0, LVIS_SELECTED, LVIS_SELECTED);
  // Called for the states it records; the returned ids are not needed here.
  DrawnRows();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].second, static_cast<UINT>(ODS_SELECTED));
  EnableWindow(lv, FALSE);
  DrawnRows();
  ASSERT_EQ(drawn.size(), 3u);
  // Disabling the list adds its flag to the state of each row drawn and leaves the selection flag
  // in place.
  EXPECT_EQ(drawn[0].second, static_cast<UINT>(ODS_SELECTED | ODS_DISABLED));
  EXPECT_EQ(drawn[1].second, static_cast<UINT>(ODS_DISABLED));
}

TEST_F(ScrolledListView, RowsAreNotDrawnWhileRedrawIsOff) {
  SendMessageW(lv, WM_SETREDRAW, FALSE, 0);
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = 0;
  SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_TRUE(DrawnRows().empty());
  // The marks made so far are dropped, so what is found below comes from turning redraw back on.
  plat::ui::ClearInvalidations(lv);
  SendMessageW(lv, WM_SETREDRAW, TRUE, 0);
  RECT whole{};
  GetWindowRect(lv, &whole);
  const std::vector<RECT> marked = plat::ui::Invalidations(lv);
  ASSERT_FALSE(marked.empty()) << "turning redraw on repaints the list";
  // The expected size is that of the window and not of the client area, because the scroll bar
  // must be repainted as well: a row was added while redraw was off.
  EXPECT_EQ((std::vector<LONG>{marked.back().left, marked.back().top, marked.back().right, marked.back().bottom}),
            (std::vector<LONG>{0, 0, whole.right - whole.left, whole.bottom - whole.top}))
      << "the whole list, its bar too";
  EXPECT_EQ(DrawnRows(), (std::vector<UINT>{0, 1, 2}));
}

// ---- Tab control --------------------------------------------------------------

TEST_F(Controls, TabSwitches) {
  TemplateBuilder t;
  t.Control(u"SysTabControl32", 1, 0);
  Build(t);
  HWND tab = Item(1);
  for (const char16_t* s : {u"One", u"Two", u"Three"}) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(s);
    // An index past the end appends, so a constant 9 keeps the tabs in the order of the loop. The
    // first tab inserted becomes the selected one.
    SendMessageW(tab, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(plat::ui::Selection(tab), 0);
  SendMessageW(tab, TCM_SETCURSEL, 1, 0);
  EXPECT_TRUE(Commands().empty()) << "TCM_SETCURSEL is silent";
  // TRUE as the answer to TCN_SELCHANGING refuses the switch. The selection stays at 1 and no
  // TCN_SELCHANGE follows.
  rec.notifyAnswers[TCN_SELCHANGING] = TRUE;
  plat::ui::SelectTab(tab, 2);
  EXPECT_EQ(Commands(), (std::vector<Event>{Ntf(1, TCN_SELCHANGING)}));
  EXPECT_EQ(plat::ui::Selection(tab), 1) << "refused: the tab stays";
  Clear();
  rec.notifyAnswers.clear();
  plat::ui::SelectTab(tab, 2);
  EXPECT_EQ(Commands(), (std::vector<Event>{Ntf(1, TCN_SELCHANGING), Ntf(1, TCN_SELCHANGE)}));
  EXPECT_EQ(plat::ui::Selection(tab), 2);
}

// ---- Tooltips and image lists ---------------------------------------------------

TEST_F(Controls, TooltipsKeepTheirTools) {
  Build(TemplateBuilder());
  HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, 0, 0, 0, 0, dialog, nullptr, nullptr, nullptr);
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = dialog;
  info.uId = 5;
  info.lpszText = const_cast<LPWSTR>(u"Hint");
  EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
  info.uId = 6;
  // This value is a marker and not a pointer to text: the tool's text is to be asked for when it
  // is needed, and the tool list shows that as callbackText.
  info.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  // A tool is found by its window and its id together. Setting the id back to 5 aims the update at
  // the first tool and leaves the second with its callback.
  info.uId = 5;
  info.lpszText = const_cast<LPWSTR>(u"New hint");
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(30, 40));
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  const auto tools = plat::ui::Tools(tip);
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(tools[0].text, u"New hint");
  EXPECT_TRUE(tools[1].callbackText);
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  const auto state = plat::ui::TooltipStateOf(tip);
  EXPECT_TRUE(state.tracking);
  const POINT at = state.trackPosition;
  const LONG x = at.x, y = at.y;
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
}

TEST_F(Controls, TrackingTipShowsItsToolsTextOnLinesWithinTheMaximumWidth) {
  Build(TemplateBuilder());
  HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, dialog, nullptr, nullptr, nullptr);
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  // A tracking tool is shown and hidden by TTM_TRACKACTIVATE and not by the mouse. The same
  // structure, with its window and id unchanged, names the tool in the messages that follow.
  info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  info.hwnd = dialog;
  info.lpszText = const_cast<LPWSTR>(u"Both sides \nof the sheet");
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_FALSE(plat::ui::TooltipStateOf(tip).shown) << "nothing shows before tracking starts";
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  auto state = plat::ui::TooltipStateOf(tip);
  EXPECT_TRUE(state.shown);
  EXPECT_EQ(state.lines, std::vector<std::u16string>{u"Both sides \nof the sheet"}) << "one line without a maximum width";

  // The message returns the width it replaces, and -1 stands for none. Setting a maximum is what
  // makes the line break in the text count; 1024 is wide enough that nothing else wraps.
  EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 1024), -1);
  EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 1024);
  EXPECT_EQ(plat::ui::TooltipStateOf(tip).lines, (std::vector<std::u16string>{u"Both sides ", u"of the sheet"}));
  info.lpszText = const_cast<LPWSTR>(u"a\r\nb c d");
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  // The maximum is exactly the width of "b c". The text breaks after "a" at the line end, "b c"
  // just fits, and "d" goes to the next line without the space before it.
  const int two_words = plat::TextWidthPixels(u"b c", 3);
  SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, two_words);
  EXPECT_EQ(plat::ui::TooltipStateOf(tip).lines, (std::vector<std::u16string>{u"a", u"b c", u"d"}))
      << "the text follows the tool and wraps at spaces";

  SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
  EXPECT_FALSE(plat::ui::TooltipStateOf(tip).shown);
  SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
  EXPECT_FALSE(plat::ui::TooltipStateOf(tip).shown);
}

TEST_F(Controls, TabToolTipShowsWhenTheMouseRestsOnItsTabAfterTheDelay) {
  TemplateBuilder t;
  t.Control(u"SysTabControl32", 1, 0, u"", 4, 4, 150, 60);
  Build(t);
  HWND tab = Item(1);
  for (const char16_t* s : {u"Basic", u"Layout"}) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(s);
    SendMessageW(tab, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(SendMessageW(tab, TCM_GETTOOLTIPS, 0, 0), 0) << "a tab control has no tooltip unless given one";
  HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, dialog, nullptr,
                             nullptr, nullptr);
  SendMessageW(tab, TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tip), 0);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(tab, TCM_GETTOOLTIPS, 0, 0)), tip);
  RECT second{};
  SendMessageW(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  TTTOOLINFOW info{};
  // No flags are set, so the id is a plain number and the rectangle, in the tab control's client
  // coordinates, bounds the tool. The tab control does not add tools here; the test registers the
  // second tab's area itself.
  info.cbSize = sizeof info;
  info.hwnd = tab;
  info.uId = 1;
  info.rect = second;
  info.lpszText = const_cast<LPWSTR>(u"Page layout");
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500) << "the platform's default delays";
  EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
  // The defaults were read above before being changed. With 200 milliseconds set, the tip must
  // still be hidden after 199 and appear with the one that completes the delay.
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 200);
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);

  const POINT on_second{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
  plat::ui::Hover(tab, on_second);
  EXPECT_FALSE(plat::ui::TooltipStateOf(tip).shown);
  // Time moves by this call, so the limits can be tested to the millisecond without waiting.
  plat::ui::AdvanceClock(199);
  EXPECT_FALSE(plat::ui::TooltipStateOf(tip).shown);
  plat::ui::AdvanceClock(1);
  auto state = plat::ui::TooltipStateOf(tip);
  EXPECT_TRUE(state.shown);
  EXPECT_EQ(state.text, u"Page layout");
  plat::ui::AdvanceClock(30000);
  EXPECT_FALSE(plat::ui::TooltipStateOf(tip).shown) << "the tip pops after its visible time";

  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
  // The mouse has to leave the tool first, so that coming back counts as a new arrival. Two pixels
  // left of the second tab lies the first, which has no tool.
  plat::ui::Hover(tab, POINT{second.left - 2, on_second.y});  // the first tab: no tool
  EXPECT_FALSE(plat::ui::TooltipStateOf(tip).shown);
  plat::ui::Hover(tab, on_second);
  EXPECT_TRUE(plat::ui::TooltipStateOf(tip).shown) << "a delay of 0 shows at once";
  DestroyWindow(tip);
  EXPECT_EQ(SendMessageW(tab, TCM_GETTOOLTIPS, 0, 0), 0) << "a destroyed tooltip is not handed out";
}

TEST_F(Controls, ImageListsKeepIconsAndRecordDraws) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 2, 2);
  HICON icon = LoadIconW(nullptr, IDI_WARNING);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
  EXPECT_EQ(ImageList_AddIcon(list, icon), 1);
  // An index of 0 or more overwrites that image and returns the same index, so the count stays at
  // 2.
  EXPECT_EQ(ImageList_ReplaceIcon(list, 0, icon), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  // An invented handle is enough because the draw is recorded and its index read back; no pixels
  // are checked.
  HDC dc = reinterpret_cast<HDC>(0x10);
  EXPECT_TRUE(ImageList_Draw(list, 1, dc, 3, 4, ILD_TRANSPARENT));
  // Index 5 is past the two images, so the draw is refused and leaves no record: the list of draws
  // holds one entry and not two.
  EXPECT_FALSE(ImageList_Draw(list, 5, dc, 3, 4, ILD_NORMAL));
  ASSERT_EQ(plat::ui::ImageListDraws().size(), 1u);
  EXPECT_EQ(plat::ui::ImageListDraws()[0].index, 1);
  EXPECT_TRUE(ImageList_Destroy(list));
  // Destroying the list again fails, and its count reads as 0, so a stale handle gives a defined
  // answer.
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
}


TEST_F(Controls, ImageListsCopyTheirBitmapsAndDeleteTheCopies) {
  // The count is taken before anything is created. It can match at the end only if both the test's
  // bitmap and what the image list made for itself are gone.
  const size_t live = plat::LiveGdiObjects();
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
  // Four bytes for each of 4 by 4 pixels at 32 bits. The bytes not listed are zero, as the
  // language fills the rest of an initialised array.
  const BYTE pixels[4 * 4 * 4] = {0x11, 0x22, 0x33};
  HBITMAP mine = CreateBitmap(4, 4, 1, 32, pixels);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(ImageList_Add(list, mine, nullptr), 0);
  EXPECT_TRUE(DeleteObject(mine));  // the caller's bitmap is its own to delete
  EXPECT_EQ(ImageList_GetImageCount(list), 1);
  EXPECT_EQ(ImageList_Add(list, mine, nullptr), -1);  // a deleted bitmap is refused
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_EQ(plat::LiveGdiObjects(), live);  // the list's copy went with it
}

}  // namespace
}  // namespace vxtest
