// The Custom Paper Setting dialog: the size rules of its four display
// formats as a table, then the dialog opened from the Settings page and
// driven as a person does (clicks, typing, OK), checked against the printer
// data and the spooler's forms.
#include <cstring>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/winspool.h>

#include <dproc/edit_fields.h>
#include <dproc/printer_pages.h>

#include "printer_sheet_fixture.h"

namespace printertest {
namespace {

using namespace vx::dproc;

// Checks the custom paper code at two levels. The first test calls the conversion, formatting and
// code-picking functions directly with tables of values. The others store papers if they need
// them, queue steps for dialog 115 and click the button on the open Settings page, which runs
// those steps inside the dialog. Afterwards they compare the stored paper data, the spooler's
// forms or the message boxes with what the steps should have caused. Steps and message box answers
// have to be queued before the click that needs them. Sizes are stored in thousandths of a
// millimetre.
constexpr int kList = 1547, kFullIcon = 1548, kAdd = 1549, kDelete = 1550, kName = 1553, kWidth = 1555,
              kLength = 1559, kMm = 1240, kInch = 1241;

// ---- The size rules -----------------------------------------------------------------
TEST(CustomPaperSizes, TypedTextShownValuesAndRowTexts) {
  // Limits are in tenths of a millimetre, stored sizes in thousandths: 900 stands for 90.0 mm or
  // 90000 stored, and 3048 for 304.8 mm, exactly 12 inches. The odd pair has limits that are not
  // whole millimetres, so a typed whole number can fall just outside them.
  const PaperSizeLimits width{900, 3048}, odd{1004, 4325};
  struct Typed {
    const char16_t* text;
    LONG format;
    PaperSizeLimits limits;
    LONG stored;
  } typed[] = {
      {u"210", kUnitMillimetre, width, 210000},       {u"210.47", kUnitTenthMm, width, 210400},
      {u"8.27", kUnitHundredthInch, width, 210100},   {u"8.268", kUnitThousandthInch, width, 210000},
      {u"", kUnitMillimetre, width, 0},               {u"100", kUnitMillimetre, odd, 100400},  // the rounded minimum
      {u"433", kUnitMillimetre, odd, 432500},         {u"101", kUnitMillimetre, odd, 101000},
  };
  // Digits beyond the format's step are cut, so 210.47 gives 210400. Inches are rounded to a tenth
  // of a millimetre: 8.27 x 25.4 is 210.058 mm, stored as 210100. Values outside the limits are
  // pulled to them, 433 mm becoming 432500, but empty text stays 0 and is not raised to the
  // minimum.
  for (const Typed& t : typed)
    EXPECT_EQ(CustomPaperTypedToStored(t.text, t.format, t.limits), t.stored) << dproctest::Narrow(t.text);

  // Inch values at or beyond a limit show the limit rounded inward; millimetres are not clamped.
  struct Shown {
    // The edit value is an integer counted in the format's smallest step, so 355 in hundredths of
    // an inch is shown as 3.55 and 2104 in tenths of a millimetre as 210.4.
    LONG stored, format, edit;
    const char16_t* text;
  } shown[] = {
      {90000, kUnitHundredthInch, 355, u"3.55"},     {80000, kUnitHundredthInch, 355, u"3.55"},
      {304800, kUnitHundredthInch, 1200, u"12.00"},  {90000, kUnitThousandthInch, 3544, u"3.544"},
      {400000, kUnitThousandthInch, 12000, u"12.000"}, {80000, kUnitMillimetre, 80, u"80"},
      {210400, kUnitTenthMm, 2104, u"210.4"},        {210000, kUnitHundredthInch, 827, u"8.27"},
  };
  // The minimum of 90000 is 3.5433 inches. Rounding to the nearest hundredth would show 3.54,
  // which is 89.916 mm and below the limit, so 3.55 is expected. A value away from the limits
  // rounds to the nearest step: 210000 is 8.2677 inches and shows 8.27.
  for (const Shown& s : shown) {
    const LONG value = CustomPaperEditValue(s.stored, s.format, width);
    EXPECT_EQ(value, s.edit) << s.stored << " in format " << s.format;
    WCHAR text[32] = {};
    FormatCustomPaperValue(value, s.format, text, 32);
    EXPECT_EQ(std::u16string(text), s.text);
  }
  // What a limit reads back as stays inside the range.
  EXPECT_GE(CustomPaperTypedToStored(u"3.55", kUnitHundredthInch, width), 90000);
  // 12.00 inches is exactly the maximum of 304800, so the conversion back must not round up here.
  EXPECT_LE(CustomPaperTypedToStored(u"12.00", kUnitHundredthInch, width), 304800);

  // The unit word selects millimetres (0) or inches (1), and the fine flag adds one decimal to
  // either. A tab parts the name from the size.
  struct Row {
    WORD unit;
    BOOL fine;
    const char16_t* text;
  } rows[] = {{0, FALSE, u"Label\t(80 x 150mm)"}, {0, TRUE, u"Label\t(80.0 x 150.0mm)"},
              {1, FALSE, u"Label\t(3.15 x 5.91inch)"}, {1, TRUE, u"Label\t(3.150 x 5.906inch)"}};
  // All four rows describe the same stored size. 80 mm is 3.1496 inches, hence 3.15 or 3.150, and
  // 150 mm is 5.9055 inches, hence 5.91 or 5.906.
  for (const Row& r : rows) {
    const CustomPaperEntry entry = Paper(u"Label", 512, 80000, 150000, r.unit);
    WCHAR text[96] = {};
    CustomPaperRowText(entry, r.fine, text, 96);
    EXPECT_EQ(std::u16string(text), r.text);
  }
  // The lowest gap wins, not the number after the highest code: 513 is free between 512 and 514,
  // so 516 is not given.
  const SHORT used[] = {512, 514, 515};
  EXPECT_EQ(FirstFreePaperCode(used, 3), 513);
  // With 512 to 522 all taken the result is 0, which means no code is free; the search does not go
  // on to 523.
  const SHORT full[] = {512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522};
  EXPECT_EQ(FirstFreePaperCode(full, 11), 0);
}

// ---- The dialog ---------------------------------------------------------------------
class CustomPaperDialog : public PrinterSheetTest {
 protected:
  // The page is opened before a test stores its papers, so the tests rely on the dialog reading
  // the printer data when it opens. A fatal failure here keeps the test body from running.
  void SetUp() override {
    PrinterSheetTest::SetUp();
    ASSERT_TRUE(Start());
    page_ = OpenSettings(107);
    ASSERT_NE(page_, nullptr);
  }
  // Opens the dialog with the page's button; the steps run in it.
  void Run(std::vector<plat::ui::Step> steps) {
    // The steps are registered first because the click itself opens the dialog and they have to be
    // waiting by then.
    plat::ui::OnDialog(115, std::move(steps));
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(page_, 1232)));
  }
  static HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
  // The old text is cleared first so that the typed characters replace it instead of joining it.
  // The typing goes through the focused control, as a person's would. A failed assertion leaves
  // this helper but not the calling step.
  static void Retype(HWND dialog, int id, const char16_t* text) {
    SetDlgItemTextW(dialog, id, u"");
    ASSERT_TRUE(plat::ui::Focus(Item(dialog, id)));
    ASSERT_TRUE(plat::ui::Type(Item(dialog, id), text));
  }
  // Add, then the name, width and length typed.
  static void AddPaper(HWND dialog, const char16_t* name, const char16_t* width, const char16_t* length) {
    // Add comes first because the name field is disabled while the list is empty. Millimetres are
    // chosen before typing so that the digits are read in that unit. OK is left to the caller, so
    // the paper exists just in the dialog until then.
    ASSERT_TRUE(plat::ui::Click(Item(dialog, kAdd)));
    ASSERT_TRUE(plat::ui::Click(Item(dialog, kMm)));
    Retype(dialog, kName, name);
    Retype(dialog, kWidth, width);
    Retype(dialog, kLength, length);
  }
  // The first call asks for the size needed, the second fills the buffer. The returned records
  // hold name pointers into that buffer, so the caller must keep it alive and unchanged for as
  // long as it reads names.
  std::vector<FORM_INFO_1W> Forms(std::vector<BYTE>& buffer) const {
    DWORD needed = 0, returned = 0;
    EnumFormsW(Printer(), 1, nullptr, 0, &needed, &returned);
    buffer.resize(needed);
    EXPECT_TRUE(EnumFormsW(Printer(), 1, buffer.data(), needed, &needed, &returned));
    const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    return std::vector<FORM_INFO_1W>(forms, forms + returned);
  }
  // The result points into the caller's vector and is null when no form has the name. The
  // comparison is exact, including case.
  const FORM_INFO_1W* FindForm(const std::vector<FORM_INFO_1W>& forms, const char16_t* name) const {
    for (const FORM_INFO_1W& form : forms)
      if (std::u16string(form.pName) == name) return &form;
    return nullptr;
  }
  // Writes printer data without registering forms; a test that needs the forms as well has to
  // press OK in the dialog once. The codes 512 to 514 run without a gap, so a test can open one by
  // deleting a paper.
  void StoreThree() {
    CustomPaperData data{};
    data.wCount = 3;
    data.Entry[0] = Paper(u"Card", 512, 100000, 148000);
    data.Entry[1] = Paper(u"Label", 513, 80000, 150000);
    data.Entry[2] = Paper(u"Banner", 514, 210000, 450000);
    StorePapers(data);
  }

  HWND page_ = nullptr;
};

TEST_F(CustomPaperDialog, AddingAPaperStoresItAndRegistersItsForm) {
  // Set inside the first step and checked after the run, so the test also fails if that step was
  // never reached.
  bool shown_empty = false;
  Run({[&](HWND d) {
         shown_empty = SendDlgItemMessageW(d, kList, LB_GETCOUNT, 0, 0) == 0 && !IsWindowEnabled(Item(d, kDelete)) &&
                       !IsWindowEnabled(Item(d, kName));
         vxtest::KeepPicture(d, "custom_paper_empty");
       },
       [](HWND d) {
         AddPaper(d, u"Label 80", u"80", u"150");
       },
       [](HWND d) {
         EXPECT_EQ(plat::ui::Items(Item(d, kList)), std::vector<std::u16string>{u"Label 80\t(80.0 x 150.0mm)"});
         EXPECT_TRUE(IsWindowEnabled(Item(d, IDOK)));
       },
       plat::ui::ClickStep(IDOK)});
  EXPECT_TRUE(shown_empty);
  const CustomPaperData stored = StoredPapers();
  // The unary plus makes an int temporary, so the macro binds its reference to that and not to the
  // field of the structure.
  ASSERT_EQ(+stored.wCount, 1);
  const CustomPaperEntry& entry = stored.Entry[0];
  EXPECT_EQ(std::u16string(entry.szName), u"Label 80");
  EXPECT_EQ(+entry.nPaperCode, 512);
  EXPECT_EQ(+entry.nWidth, 80000);
  EXPECT_EQ(+entry.nLength, 150000);
  std::vector<BYTE> buffer;
  const std::vector<FORM_INFO_1W> forms = Forms(buffer);
  const FORM_INFO_1W* form = FindForm(forms, u"Label 80");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Size.cx, 80000);
  EXPECT_EQ(form->Size.cy, 150000);
  // The form's printable area must be the rectangle stored with the paper, so that both records
  // describe the same sheet.
  EXPECT_EQ(form->ImageableArea.right, +entry.nRight);
  EXPECT_EQ(form->ImageableArea.bottom, +entry.nBottom);
  EXPECT_EQ(form->Flags, DWORD(FORM_USER));
}

TEST_F(CustomPaperDialog, CancelChangesNeitherPrinterDataNorForms) {
  StoreThree();
  const CustomPaperData before = StoredPapers();
  std::vector<BYTE> buffer;
  const size_t forms = Forms(buffer).size();
  // Both kinds of change are made before Cancel, an added paper and a confirmed deletion, so that
  // either one leaking out would show.
  Run({[](HWND d) { AddPaper(d, u"Envelope", u"110", u"220"); },
       [](HWND d) { plat::ui::AnswerMessageBox(IDYES); plat::ui::Click(Item(d, kDelete)); },
       plat::ui::ClickStep(IDCANCEL)});
  const CustomPaperData after = StoredPapers();
  // The whole structure is compared, so a change in an unused entry would be noticed as well as
  // one in the three papers.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(Forms(buffer).size(), forms);
  const void* at_open = State()->Work.pCustomPaperAtOpen;  // a packed field, read by value
  EXPECT_EQ(at_open, nullptr);
}

TEST_F(CustomPaperDialog, NamesInUseAreRefusedWithTheNameInTheMessage) {
  StoreThree();
  FORM_INFO_1W foreign{FORM_USER, const_cast<LPWSTR>(u"Foreign"), SIZEL{100000, 200000}, RECTL{0, 0, 100000, 200000}};
  ASSERT_TRUE(AddFormW(Printer(), 1, reinterpret_cast<LPBYTE>(&foreign)));
  // The three names clash with different things: a standard paper name, a stored custom paper and
  // a form added straight to the spooler. Each is typed in another case than usual, so the
  // comparison has to ignore case.
  for (const char16_t* name : {u"a4", u"LABEL", u"foreign"}) {
    plat::ui::Reset();
    page_ = OpenSettings(107);
    bool focus_on_name = false, stayed = false;
    Run({[&](HWND d) {
           plat::ui::SelectListIndex(Item(d, kList), 0);
           Retype(d, kName, name);
           plat::ui::AnswerMessageBox(IDOK);
           plat::ui::Click(Item(d, IDOK));
           // Read within the step, while the refused dialog is still open; the next step closes it
           // with Cancel.
           focus_on_name = GetFocus() == Item(d, kName);
           stayed = IsWindow(d) != FALSE;
         },
         plat::ui::ClickStep(IDCANCEL)});
    ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u) << dproctest::Narrow(name);
    EXPECT_EQ(plat::ui::MessageBoxes()[0].text,
              u"The name \"" + std::u16string(name) + u"\" cannot be used. \nEnter another name.");
    // The mask keeps the icon bits of the style and drops the button bits.
    EXPECT_EQ(plat::ui::MessageBoxes()[0].style & 0xF0u, UINT(MB_ICONWARNING));
    EXPECT_TRUE(focus_on_name);
    EXPECT_TRUE(stayed);
  }
}

TEST_F(CustomPaperDialog, ADeletedPapersFormStillHoldsItsNameUntilOk) {
  StoreThree();
  Run({plat::ui::ClickStep(IDOK)});  // registers the three forms
  plat::ui::Reset();
  page_ = OpenSettings(107);
  // The deletion is still pending in the dialog, so the spooler's form named Label remains until
  // OK and the new paper of that name is refused.
  Run({[](HWND d) {
         plat::ui::SelectListIndex(Item(d, kList), 1);
         plat::ui::AnswerMessageBox(IDYES);
         plat::ui::Click(Item(d, kDelete));
         AddPaper(d, u"Label", u"90", u"160");
         plat::ui::AnswerMessageBox(IDOK);
         plat::ui::Click(Item(d, IDOK));
         EXPECT_EQ(plat::ui::MessageBoxes().size(), 2u);  // the question and the refusal
       },
       plat::ui::ClickStep(IDCANCEL)});
}

TEST_F(CustomPaperDialog, ALengthShorterThanTheWidthIsRefusedAtOkWithTheFocusOnTheWidth) {
  bool focus_on_width = false;
  Run({[&](HWND d) {
         // Width and length are both accepted while typed; their relation is tested when OK is
         // clicked.
         AddPaper(d, u"Wide", u"300", u"200");
         plat::ui::AnswerMessageBox(IDOK);
         plat::ui::Click(Item(d, IDOK));
         focus_on_width = GetFocus() == Item(d, kWidth);
       },
       plat::ui::ClickStep(IDCANCEL)});
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].text, u"The length of a custom paper cannot be shorter than its width.");
  EXPECT_TRUE(focus_on_width);
  EXPECT_EQ(StoredPapers().wCount, 0);
}

TEST_F(CustomPaperDialog, TenPapersDisableAddAndShowTheIcon) {
  CustomPaperData data{};
  data.wCount = 10;
  // Gives Paper A to Paper J with codes 512 to 521 and widths from 100 to 109 mm, so neither names
  // nor codes repeat.
  for (int i = 0; i < 10; ++i) {
    const std::u16string name = u"Paper " + std::u16string(1, char16_t(u'A' + i));
    data.Entry[i] = Paper(name.c_str(), SHORT(512 + i), 100000 + i * 1000, 200000);
  }
  StorePapers(data);
  Run({[](HWND d) {
         EXPECT_FALSE(IsWindowEnabled(Item(d, kAdd)));
         EXPECT_TRUE(IsWindowVisible(Item(d, kFullIcon)));
         RECT icon{};
         // Visibility alone says nothing about size, and an icon control of zero width would show
         // nothing.
         GetClientRect(Item(d, kFullIcon), &icon);
         EXPECT_GT(icon.right, 0) << "the rules show the icon";
         plat::ui::AnswerMessageBox(IDYES);
         plat::ui::Click(Item(d, kDelete));
         EXPECT_TRUE(IsWindowEnabled(Item(d, kAdd)));
         EXPECT_FALSE(IsWindowVisible(Item(d, kFullIcon)));
       },
       plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(StoredPapers().wCount, 9);
}

TEST_F(CustomPaperDialog, ADeletedPaperCodeIsTheNextOneGiven) {
  StoreThree();
  Run({[](HWND d) {
         plat::ui::SelectListIndex(Item(d, kList), 1);  // code 513
         plat::ui::AnswerMessageBox(IDYES);
         plat::ui::Click(Item(d, kDelete));
         AddPaper(d, u"Post card", u"100", u"148");
       },
       plat::ui::ClickStep(IDOK)});
  // The new paper goes to the end while taking the freed code, so the stored codes read 512, 514,
  // 513. Entries are not sorted by code.
  const CustomPaperData stored = StoredPapers();
  ASSERT_EQ(+stored.wCount, 3);
  EXPECT_EQ(std::u16string(stored.Entry[2].szName), u"Post card");
  EXPECT_EQ(+stored.Entry[2].nPaperCode, 513);
  EXPECT_EQ(+stored.Entry[1].nPaperCode, 514);
}

TEST_F(CustomPaperDialog, ChangingTheUnitReexpressesTheSizeInItsStep) {
  Run({[](HWND d) {
         AddPaper(d, u"Sheet", u"210", u"297");
         plat::ui::Click(Item(d, kInch));  // the sample gives sizes to the finer step
         // 210 / 25.4 is 8.2677 and 297 / 25.4 is 11.6929, each rounded to a thousandth.
         EXPECT_EQ(plat::ui::Text(Item(d, kWidth)), u"8.268");
         EXPECT_EQ(plat::ui::Text(Item(d, kLength)), u"11.693");
       },
       plat::ui::ClickStep(IDOK)});
  const CustomPaperData stored = StoredPapers();
  ASSERT_EQ(+stored.wCount, 1);
  EXPECT_EQ(+stored.Entry[0].wUnit, 1);
  // The switch to inches must not shift the size: 8.268 inches is 210.007 mm, which comes back as
  // 210000 at a tenth of a millimetre.
  EXPECT_EQ(+stored.Entry[0].nWidth, 210000);
  EXPECT_EQ(+stored.Entry[0].nLength, 297000);
}

TEST_F(CustomPaperDialog, PicturesWithThreePapersInMillimetresAndInches) {
  StoreThree();
  Run({[](HWND d) { vxtest::KeepPicture(d, "custom_paper_three_mm"); },
       [](HWND d) {
         plat::ui::Click(Item(d, kInch));
         vxtest::KeepPicture(d, "custom_paper_three_inch");
         // The step selects no row itself, yet the inch button changes Card: 100 mm is 3.937
         // inches and 148 mm is 5.827.
         EXPECT_EQ(plat::ui::Items(Item(d, kList))[0], u"Card\t(3.937 x 5.827inch)");
       },
       plat::ui::ClickStep(IDCANCEL)});
}

}  // namespace
}  // namespace printertest
