// The forms a printer stores, as a person manages them: the Overlay
// Information dialog of a model without form files (template 195) and its
// form file management dialog (127, or 194 without the printer's other
// forms), against a real snmpd that serves the sample printer's stored
// forms at the address of the sheet printer's port.
#include "overlay_dialog_fixture.h"
#include "png_pixels.h"

namespace {

using namespace ovltest;
using plat::ui::Step;

constexpr int kAvailable = 1563, kDriver = 1568, kAddAll = 1565, kRemove = 1566, kNew = 1569, kFileEdit = 1572,
              kFormEdit = 1574, kLocation = 1619, kHint = 1016;
constexpr LONG kHdd = 0, kMemoryCard = 1;

class FormManagement : public OverlayDialogTest {
 protected:
  // The driver's list holds LETTER on the hard disk (which the printer
  // holds as "Letter") and a form the printer does not report.
  void Prepare(Mode mode) {
    ASSERT_TRUE(Open(mode));
    StoreValues({u"LETTER,Company letter,0", u"Local,Hand made,1"});
    LoadSheetList();
    State()->Work.pCurrentOverlay = DevForms()->pFirst;
    Live().bOverlay = 1;
    Live().dwOvlSrcType = kMemoryCard;
  }
  INT_PTR RunManager(WORD id, std::vector<Step> steps) {
    plat::ui::OnDialog(id, std::move(steps));
    return MyDialogBox(Module().hDialogResources, page_, id, FormFileMgrDlgProc, GetWindowLongPtrW(page_, DWLP_USER));
  }
  // The hint as shown: nothing while the hint area is shrunk away.
  static std::string Hint(HWND dialog) {
    RECT area{};
    GetWindowRect(Item(dialog, kHint), &area);
    if (!IsWindowVisible(Item(dialog, kHint)) || area.right <= area.left) return "";
    return plat::ToUtf8(plat::ui::Text(Item(dialog, kHint)));
  }
};

// The driver list's row 0 as a person sees it: the device icon at its left
// edge when the printer holds the form.
bool RowShowsIcon(HWND list) {
  const auto file = std::filesystem::temp_directory_path() / ("vx-form-rows-" + std::to_string(::getpid()) + ".png");
  plat::ui::Paint(list);
  if (!plat::WriteWindowPng(list, file)) return false;
  const vxtest::PngPixels pixels = vxtest::ReadPngPixels(file);
  std::filesystem::remove(file);
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const COLORREF background = pixels.At(row.left + 20, row.top + 1);
  int ink = 0;
  for (int y = row.top; y < row.bottom; ++y)
    for (int x = row.left; x < row.left + 16; ++x) ink += pixels.At(x, y) != background;
  return ink > 8;
}

// Whether `list` shows a bar to scroll its columns across.
bool ScrollsAcross(HWND list) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(list, SB_HORZ, &info);
  return info.nMax > info.nMin && info.nMax - info.nMin + 1 > int(info.nPage);
}

// The printer's forms move into the driver's list; the available list,
// emptied by Add All, fits its columns again and keeps no bar across.
TEST_F(FormManagement, ThePrintersFormsMoveIntoTheDriversList) {
  Prepare(Mode::kDeviceForms);
  StartAgent();
  std::vector<std::string> available, driver, moved;
  bool letter_file_editable = true, local_file_editable = false, letter_icon = false, emptied_across = true;
  std::vector<std::string> hints;
  std::vector<bool> ok_enabled;
  auto note = [&](HWND dialog) {
    hints.push_back(Hint(dialog));
    ok_enabled.push_back(IsWindowEnabled(Item(dialog, IDOK)) != FALSE);
  };
  const INT_PTR result = RunManager(
      127,
      {[&](HWND dialog) {
         available = ListRows(Item(dialog, kAvailable));
         driver = ListRows(Item(dialog, kDriver));
         vxtest::KeepPicture(dialog, "form-management-127-opened");
         EXPECT_TRUE(plat::ui::SelectRow(Item(dialog, kDriver), 0));
         letter_file_editable = IsWindowEnabled(Item(dialog, kFileEdit));
         letter_icon = RowShowsIcon(Item(dialog, kDriver));
         EXPECT_TRUE(plat::ui::SelectRow(Item(dialog, kDriver), 1));
         local_file_editable = IsWindowEnabled(Item(dialog, kFileEdit));
       },
       plat::ui::ClickStep(kAddAll),
       [&](HWND dialog) {
         moved = ListRows(Item(dialog, kDriver));
         EXPECT_FALSE(IsWindowEnabled(Item(dialog, kAddAll)));
         emptied_across = ScrollsAcross(Item(dialog, kAvailable));
       },
       // A new row is invalid until its file name is unique at its location.
       plat::ui::ClickStep(kNew), note,
       [&](HWND dialog) {
         EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, kLocation), u"Hard Disk"));
         EXPECT_TRUE(plat::ui::Type(Item(dialog, kFileEdit), u"letter"));
       },
       note,
       [&](HWND dialog) {
         EXPECT_TRUE(plat::ui::Type(Item(dialog, kFileEdit), u"2"));
         EXPECT_TRUE(plat::ui::Type(Item(dialog, kFormEdit), u"Second letter"));
       },
       note,
       [&](HWND dialog) { vxtest::KeepPicture(dialog, "form-management-127-filled"); },
       plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(available, (std::vector<std::string>{"Invoice|Invoice form|Memory Card"}));
  EXPECT_EQ(driver, (std::vector<std::string>{"LETTER|Company letter|Hard Disk", "Local|Hand made|Memory Card"}));
  EXPECT_FALSE(letter_file_editable);
  EXPECT_TRUE(local_file_editable);
  EXPECT_TRUE(letter_icon);
  EXPECT_EQ(moved, (std::vector<std::string>{"LETTER|Company letter|Hard Disk", "Local|Hand made|Memory Card",
                                             "Invoice|Invoice form|Memory Card"}));
  EXPECT_FALSE(emptied_across);
  EXPECT_EQ(hints, (std::vector<std::string>{"Enter a file name.", "This name is already used.", ""}));
  EXPECT_EQ(ok_enabled, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(DevFormRows(), (std::vector<std::string>{"LETTER,Company letter,0,1,1", "Local,Hand made,1,0,1",
                                                     "Invoice,Invoice form,1,1,1", "letter2,Second letter,0,0,1"}));
  EXPECT_EQ(Live().dwOvlSrcType, kHdd) << "the default location";

  // Stored, another process reads the same list.
  ASSERT_TRUE(SaveDevFormList(DevForms()));
  EXPECT_EQ(StoredValues(), (std::vector<std::u16string>{u"LETTER,Company letter,0", u"Local,Hand made,1",
                                                         u"Invoice,Invoice form,1", u"letter2,Second letter,0"}));
  CloseDevFormList(DevForms());
  LoadSheetList();
  EXPECT_EQ(DevFormRows(), (std::vector<std::string>{"LETTER,Company letter,0,0,1", "Local,Hand made,1,0,1",
                                                     "Invoice,Invoice form,1,0,1", "letter2,Second letter,0,0,1"}));
}

// Removing a form the printer holds puts it back among the available ones;
// a hand-made entry goes. Cancel leaves the sheet's list, but the forms only
// the printer reported leave it with the dialog.
TEST_F(FormManagement, RemoveReturnsPrinterFormsAndCancelKeepsTheList) {
  Prepare(Mode::kDeviceForms);
  StartAgent();
  plat::ui::AnswerMessageBox(IDYES);
  plat::ui::AnswerMessageBox(IDYES);
  std::vector<std::string> available, driver;
  const INT_PTR result = RunManager(127, {[&](HWND dialog) { EXPECT_TRUE(plat::ui::SelectRow(Item(dialog, kDriver), 1)); },
                                          plat::ui::ClickStep(kRemove),
                                          [&](HWND dialog) { EXPECT_TRUE(plat::ui::SelectRow(Item(dialog, kDriver), 0)); },
                                          plat::ui::ClickStep(kRemove),
                                          [&](HWND dialog) {
                                            available = ListRows(Item(dialog, kAvailable));
                                            driver = ListRows(Item(dialog, kDriver));
                                          },
                                          plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(available, (std::vector<std::string>{"Invoice|Invoice form|Memory Card", "LETTER|Company letter|Hard Disk"}));
  EXPECT_TRUE(driver.empty());
  const auto& boxes = plat::ui::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"Do you want to delete the following item? \nLocal (Hand made)");
  EXPECT_EQ(DevFormRows(), (std::vector<std::string>{"LETTER,Company letter,0,1,1", "Local,Hand made,1,0,1"}));
}

// Template 194 shows no available list; the printer's other forms are gone
// from the sheet's list when it closes, while its known forms stay marked.
TEST_F(FormManagement, WithoutTheAvailableListThePrintersOtherFormsVanish) {
  Prepare(Mode::kDeviceFormsNoAvailable);
  StartAgent();
  std::vector<std::string> driver;
  bool has_available = true;
  plat::ui::OnDialog(194, {[&](HWND dialog) {
                             has_available = Item(dialog, kAvailable) != nullptr;
                             driver = ListRows(Item(dialog, kDriver));
                             vxtest::KeepPicture(dialog, "form-management-194");
                           },
                           plat::ui::ClickStep(IDOK)});
  const INT_PTR result = RunInfo({[](HWND dialog) { vxtest::KeepPicture(dialog, "overlay-information-195"); },
                                  plat::ui::ClickStep(1143), plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDOK) << "the management dialog changed the list";
  EXPECT_FALSE(has_available);
  EXPECT_EQ(driver, (std::vector<std::string>{"LETTER|Company letter|Hard Disk", "Local|Hand made|Memory Card"}));
  EXPECT_EQ(DevFormRows(), (std::vector<std::string>{"LETTER,Company letter,0,1,1", "Local,Hand made,1,0,1"}));
  EXPECT_EQ(Current(), DevForms()->pFirst) << "the current form found again";
}

TEST_F(FormManagement, APrinterThatCannotBeAskedLeavesNothingAvailable) {
  Prepare(Mode::kDeviceForms);
  std::vector<std::string> available;
  std::string hint;
  RunManager(127, {[&](HWND dialog) {
                     available = ListRows(Item(dialog, kAvailable));
                     hint = Hint(dialog);
                   },
                   plat::ui::ClickStep(IDCANCEL)});
  EXPECT_TRUE(available.empty());
  EXPECT_EQ(hint, "No overlay form is stored in the printer.");
}

// The information dialog of a printer's forms: rows with their location,
// and deleting the last form clears the form setting.
TEST_F(FormManagement, DeletingTheLastDeviceFormClearsTheFormSetting) {
  Prepare(Mode::kDeviceForms);
  std::memcpy(Live().szOvlFname_PS, "LETTER", 7);
  Live().dwOvlSrcType = 7;
  plat::ui::AnswerMessageBox(IDYES);
  plat::ui::AnswerMessageBox(IDYES);
  std::vector<std::u16string> rows;
  RunInfo({[&](HWND dialog) { rows = plat::ui::Items(Item(dialog, 1326)); }, plat::ui::ClickStep(1278),
           plat::ui::ClickStep(1278), plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"LETTER (Company letter) Hard Disk", u"Local (Hand made) Memory Card"}));
  EXPECT_EQ(Live().szOvlFname_PS[0], 0);
  const OEMDEV defaults = *vx::GetDefaultSettings(vxtest::SheetStateFixture::PageContext(page_));
  EXPECT_EQ(Live().dwOvlSrcType, defaults.dwOvlSrcType);
  EXPECT_EQ(Live().nFormListPos, -1);
  EXPECT_TRUE(StoredValues().empty());
}

}  // namespace
