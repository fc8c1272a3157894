// Duplicate-name checks of the form and profile management dialogs over
// list views built through the platform's controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/winuser.h>

#include <dproc/common_helpers.h>

namespace {

using Rows = std::vector<std::pair<std::u16string, std::u16string>>;  // name, location

// The two dialogs differ only in control ids and in the function under test. With both kept as
// data, one set of cases can run against each.
struct DialogIds {
  int edit;
  int driver_list;
  int available_list;
  BOOL (*check)(HWND);
};

// A plain popup window stands in for the dialog. That is enough because the checks get only a
// window handle and can find the controls by child id.
class NameDialog {
 public:
  explicit NameDialog(const DialogIds& ids) : ids_(ids) {
    dialog_ = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    Child(u"Edit", ids.edit);
    Child(WC_LISTVIEWW, ids.driver_list, LVS_REPORT);
    Child(WC_LISTVIEWW, ids.available_list, LVS_REPORT);
  }
  ~NameDialog() { DestroyWindow(dialog_); }
  // The name goes into column 0 and the location into column 2, so three columns are inserted
  // although the middle one stays empty. A row has to be inserted before the text of its subitem
  // can be set.
  void Fill(int id, const Rows& rows) {
    HWND list = GetDlgItem(dialog_, id);
    for (int column = 0; column < 3; ++column) {
      LVCOLUMNW c{};
      c.mask = LVCF_WIDTH;
      c.cx = 50;
      SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
    }
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      // Local copies, because LVITEMW takes a pointer to writable text.
      std::u16string name = rows[row].first, location = rows[row].second;
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = name.data();
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      item.iSubItem = 2;
      item.pszText = location.data();
      SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
  }
  // Selection exists only in the driver list. Setting the same bit in state and stateMask switches
  // it on and leaves the other state bits alone.
  void Select(int row) {
    LVITEMW item{};
    item.state = item.stateMask = LVIS_SELECTED;
    SendMessageW(GetDlgItem(dialog_, ids_.driver_list), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
  }
  void Type(const char16_t* name) { SetDlgItemTextW(dialog_, ids_.edit, name); }
  BOOL Check() const { return ids_.check(dialog_); }

 private:
  // A function of its own because the ASSERT macros return from the function they stand in, which
  // a constructor does not allow. A failure here ends this call only.
  void Child(LPCWSTR cls, int id, DWORD style = 0) {
    ASSERT_NE(CreateWindowExW(0, cls, u"", WS_CHILD | style, 0, 0, 50, 50, dialog_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr),
              nullptr);
  }
  DialogIds ids_;
  HWND dialog_ = nullptr;
};

// The order is edit field, driver list, available list, check, as in DialogIds. Two lists the
// wrong way round would still compile.
const DialogIds kDialogs[] = {
    {1572, 1568, 1563, vx::dproc::FormFileMgr_IsNameUnique},
    {1543, 1538, 1533, vx::dproc::ProfileMgr_IsNameUnique},
};

// The selected driver row supplies the location to compare and is itself left out. With row 2
// selected the location is Printer, so Letter.frm at Host does not clash, but Logo.frm in the
// available list does. With no selection there is no location to compare, so even Memo.frm passes.
TEST(NameUnique, TypedNameAgainstBothListsByNameAndLocation) {
  const Rows driver = {{u"Letter.frm", u"Host"}, {u"Memo.frm", u"Host"}, {u"Memo.frm", u"Printer"}};
  const Rows available = {{u"Invoice.frm", u"Host"}, {u"Logo.frm", u"Printer"}};
  const struct {
    int selected;
    const char16_t* typed;
    BOOL unique;
  } cases[] = {
      {0, u"Letter.frm", TRUE},   // its own row does not count
      {0, u"MEMO.FRM", FALSE},    // another driver row, same location, case ignored
      {2, u"Letter.frm", TRUE},   // same name at another location
      {0, u"invoice.FRM", FALSE}, // an available row at the same location
      {0, u"Logo.frm", TRUE},     // available, but at another location
      {2, u"Logo.frm", FALSE},
      {-1, u"Memo.frm", TRUE},    // nothing selected
      {1, u"New.frm", TRUE},
  };
  for (const DialogIds& ids : kDialogs) {
    for (const auto& c : cases) {
      // Each case gets new windows, so neither the selection nor the typed name carries over from
      // the case before.
      NameDialog dialog(ids);
      dialog.Fill(ids.driver_list, driver);
      dialog.Fill(ids.available_list, available);
      if (c.selected >= 0) dialog.Select(c.selected);
      dialog.Type(c.typed);
      EXPECT_EQ(dialog.Check(), c.unique) << ids.edit << " row " << c.selected;
    }
  }
}

}  // namespace
