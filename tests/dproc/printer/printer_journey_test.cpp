// (The switches lie in the second chunk of the stored settings area,
// "Private DevMode02", as DevOption starts at byte 132 of the area.)
// Journeys through the shipped printer sheet of a variant of the sample
// printer with the security switches on and custom papers from 70 mm wide: the
// Settings page's switches stored by OK (and not by Cancel) as another
// process reads them, the page on a handle without administer access, and a
// custom paper added in the Custom Paper Setting dialog that another process
// finds among the spooler's forms and a document prints on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/winspool.h>
#include <vx/custom_paper.h>
#include <vx/devdmode.h>

#include "page_journey.h"

namespace {

using vxtest::PageJourney;

// Drives the printer sheet in the test process and reads the outcome in forked child processes, so
// a value counts as stored when it can be read outside the process that set it. Setup installs a
// printer variant, and the tests then queue clicks for the page, close the sheet with OK or Cancel
// and compare the stored settings area, the custom paper data and the spooler's forms. The last
// test goes on to print with the paper it added and searches the output. The steps must be queued
// before the sheet opens, since it runs them while it is up.
constexpr int kSettingsPage = 1;
constexpr const char16_t* kPrinter = u"VORMEX Secure Color MFP";

// Runs `work` in a child process and gives back what it wrote.
std::vector<BYTE> InChild(const std::function<std::vector<BYTE>()>& work) {
  // The pipe carries the bytes back because the child's memory is its own after the fork. An
  // expectation that fails inside the work is not counted by the parent, so the work should return
  // data for the parent to check.
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    const std::vector<BYTE> out = work();
    // A short write becomes exit code 1, which fails the parent's expectation below. Leaving with
    // _exit skips the exit handlers and buffers copied from the test process.
    const ssize_t written = write(pipe_ends[1], out.data(), out.size());
    _exit(written == ssize_t(out.size()) ? 0 : 1);
  }
  // The parent gives up its write end before reading; otherwise the read loop would never see the
  // end of the data.
  close(pipe_ends[1]);
  std::vector<BYTE> in;
  BYTE chunk[4096];
  // Reading comes before waiting for the child, because a child with more output than the pipe
  // holds would block in write and never exit.
  for (ssize_t n; (n = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) in.insert(in.end(), chunk, chunk + n);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return in;
}

// A printer data value as another process reads it.
std::vector<BYTE> ReadData(const std::u16string& printer, const char16_t* name) {
  return InChild([&] {
    // OpenPrinterW takes a writable string, hence the copy.
    std::u16string copy = printer;
    HANDLE handle = nullptr;
    std::vector<BYTE> value;
    if (!OpenPrinterW(copy.data(), &handle, nullptr)) return value;
    DWORD type = 0, needed = 0;
    // The call without a buffer reports the size. If the value cannot be opened or read the result
    // is empty, so callers see a missing value and a failed read alike.
    GetPrinterDataW(handle, name, &type, nullptr, 0, &needed);
    value.resize(needed);
    if (GetPrinterDataW(handle, name, &type, value.data(), needed, &needed) != ERROR_SUCCESS) value.clear();
    ClosePrinter(handle);
    return value;
  });
}

// The stored printer settings area: its two chunks joined.
std::vector<BYTE> StoredDevDMode(const std::u16string& printer) {
  // The order matters: offsets into the area count from the start of the first chunk. A missing
  // chunk makes the result shorter, which callers detect by its size.
  std::vector<BYTE> area = ReadData(printer, u"Private DevMode01");
  const std::vector<BYTE> second = ReadData(printer, u"Private DevMode02");
  area.insert(area.end(), second.begin(), second.end());
  return area;
}

// Gives -1 when the area is too short, which matches neither 0 nor 1 of a switch. At offset 0 the
// area needs at least 134 bytes. The copy avoids reading a SHORT through a possibly misaligned
// pointer.
SHORT DevOptionField(const std::vector<BYTE>& area, size_t offset) {
  SHORT value = -1;
  if (area.size() >= 132 + offset + 2) std::memcpy(&value, area.data() + 132 + offset, 2);
  return value;
}

class PrinterJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    // Problems met by the driver, outside the test's own expectations, are turned into test
    // failures.
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    ASSERT_TRUE(journey_.ok());
    journey_.InstallVariant(kPrinter, [](std::string& source) {
      vxtest::AddFeatureSettings(source, "  record \"FirstSheetAll\" \"Enable\"\n  record \"HardSecurityMode\" \"Enable\"\n");
      // The minimum width drops from 90 to 70 mm so that the 80 mm label of the last test is
      // within range. The replaced text is 22 characters long; if it is not found, the assertion
      // ends the edit before it can touch the source.
      const size_t range = source.find("range min=900 max=3048");
      ASSERT_NE(range, std::string::npos);
      source.replace(range, 22, "range min=700 max=3048");
    });
  }
  // Drops queued steps and the handler so that neither reaches the next test.
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
  // The Cancel run and the OK run share these clicks, so the closing button is the one thing that
  // differs between them. The picture is taken in a separate step after the clicks.
  static std::vector<plat::ui::Step> SwitchClicks() {
    return {[](HWND page) {
              EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 1106), false));
              EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 1863), true));
              EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 1863)));
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, 1863)));
            },
            [](HWND page) { vxtest::KeepPicture(page, "settings_page"); }};
  }
  PageJourney journey_;
};

TEST_F(PrinterJourney, OkStoresTheSwitchesAndCancelLeavesThemAlone) {
  const std::u16string printer = kPrinter;
  // The sample stores the message switch off: set it first.
  const std::vector<plat::ui::Step> show_messages = {
      [](HWND page) { EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 1106), true)); }};
  EXPECT_TRUE(journey_.Printer(printer, kSettingsPage, show_messages, true));
  const std::vector<BYTE> before = StoredDevDMode(printer);
  // The exact size shows that both chunks were read before any field is taken from them.
  ASSERT_EQ(before.size(), 1244u);
  // Both switches start opposite to what the clicks set, 1 to become 0 and 0 to become 1, so a
  // click that is not stored cannot pass unnoticed.
  ASSERT_EQ(DevOptionField(before, offsetof(DevOption, DisplayConstMsg)), 1);
  ASSERT_EQ(DevOptionField(before, offsetof(DevOption, HardSecurityMode)), 0);
  EXPECT_FALSE(journey_.Printer(printer, kSettingsPage, SwitchClicks(), false));
  // The whole area is compared, so Cancel may not alter any other setting either.
  EXPECT_EQ(StoredDevDMode(printer), before);

  EXPECT_TRUE(journey_.Printer(printer, kSettingsPage, SwitchClicks(), true));
  const std::vector<BYTE> after = StoredDevDMode(printer);
  EXPECT_EQ(DevOptionField(after, offsetof(DevOption, DisplayConstMsg)), 0);
  EXPECT_EQ(DevOptionField(after, offsetof(DevOption, HardSecurityMode)), 1);
}

TEST_F(PrinterJourney, WithoutAdministerAccessTheSecuritySwitchesStillChange) {
  std::u16string name = kPrinter;
  // Shows after the sheet has closed that the step with the expectations ran at all.
  bool checked = false;
  plat::ui::OnPropertySheet({[](HWND sheet) { EXPECT_TRUE(plat::ui::SwitchPage(sheet, kSettingsPage)); },
                             [&](HWND sheet) {
                               HWND page = plat::ui::CurrentPage(sheet);
                               // With use access alone, these three controls are disabled, among
                               // them 1232, the button that opens the custom paper dialog.
                               for (int id : {1106, 1238, 1232}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
                               for (int id : {1864, 1863}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, id))) << id;
                               EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 1863), true));
                               checked = true;
                             },
                             [](HWND sheet) { EXPECT_TRUE(plat::ui::PressCancel(sheet)); }});
  // The sheet works on the handle it is given, so the reduced access is asked for here, when the
  // printer is opened.
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_USE};
  HANDLE handle = nullptr;
  ASSERT_TRUE(OpenPrinterW(name.data(), &handle, &access));
  PrinterProperties(nullptr, handle);
  ClosePrinter(handle);
  EXPECT_TRUE(checked);
}

TEST_F(PrinterJourney, AnAddedCustomPaperIsStoredRegisteredAndPrintedOn) {
  const std::u16string printer = kPrinter;
  // Kept as the baseline for the Cancel run; it is empty if the printer has no such value yet.
  const std::vector<BYTE> papers_before = ReadData(printer, kCustomPaperDataValue);
  auto add_label = [](HWND dialog) {
    plat::ui::Click(GetDlgItem(dialog, 1549));
    plat::ui::Click(GetDlgItem(dialog, 1240));
    // The pairs deduce a plain character pointer for the text, so strings of different lengths
    // still give one pair type for the list.
    for (auto [id, text] : {std::pair{1553, u"Label 80"}, std::pair{1555, u"80"}, std::pair{1559, u"150"}}) {
      SetDlgItemTextW(dialog, id, u"");
      plat::ui::Focus(GetDlgItem(dialog, id));
      plat::ui::Type(GetDlgItem(dialog, id), text);
    }
  };
  // Cancel in the dialog: nothing stored.
  std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(115, {add_label, plat::ui::ClickStep(IDCANCEL)});
    plat::ui::Click(GetDlgItem(page, 1232));
  }};
  // The sheet itself is closed with OK, so it is the dialog's own Cancel that has to keep the
  // paper out of the printer data.
  journey_.Printer(printer, kSettingsPage, steps, true);
  EXPECT_EQ(ReadData(printer, kCustomPaperDataValue), papers_before);

  steps = {[&](HWND page) {
    plat::ui::OnDialog(115, {add_label, plat::ui::ClickStep(IDOK)});
    plat::ui::Click(GetDlgItem(page, 1232));
  }};
  journey_.Printer(printer, kSettingsPage, steps, true);
  const std::vector<BYTE> stored = ReadData(printer, kCustomPaperDataValue);
  // The size is checked before the bytes are copied into the structure.
  ASSERT_EQ(stored.size(), sizeof(CustomPaperData));
  CustomPaperData data{};
  std::memcpy(&data, stored.data(), sizeof data);
  ASSERT_EQ(+data.wCount, 1);
  EXPECT_EQ(std::u16string(data.Entry[0].szName), u"Label 80");
  EXPECT_EQ(+data.Entry[0].nPaperCode, 512);
  EXPECT_EQ(+data.Entry[0].nWidth, 80000);
  EXPECT_EQ(+data.Entry[0].nLength, 150000);

  // The form as another process lists it.
  const std::vector<BYTE> form = InChild([&] {
    std::u16string copy = printer;
    HANDLE handle = nullptr;
    std::vector<BYTE> out;
    if (!OpenPrinterW(copy.data(), &handle, nullptr)) return out;
    DWORD needed = 0, returned = 0;
    EnumFormsW(handle, 1, nullptr, 0, &needed, &returned);
    std::vector<BYTE> buffer(needed);
    if (EnumFormsW(handle, 1, buffer.data(), needed, &needed, &returned)) {
      const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
      for (DWORD i = 0; i < returned; ++i) {
        if (std::u16string(forms[i].pName) != u"Label 80") continue;
        // The form is flattened to six numbers because its name is a pointer into the child's
        // buffer and would mean nothing in the parent. If no form has the name, the result stays
        // empty and the size check after the call fails.
        const LONG values[] = {forms[i].Size.cx, forms[i].Size.cy, forms[i].ImageableArea.left,
                               forms[i].ImageableArea.top, forms[i].ImageableArea.right, forms[i].ImageableArea.bottom};
        out.assign(reinterpret_cast<const BYTE*>(values), reinterpret_cast<const BYTE*>(values) + sizeof values);
      }
    }
    ClosePrinter(handle);
    return out;
  });
  ASSERT_EQ(form.size(), 6 * sizeof(LONG));
  LONG values[6];
  std::memcpy(values, form.data(), sizeof values);
  EXPECT_EQ(values[0], 80000);
  EXPECT_EQ(values[1], 150000);
  EXPECT_EQ(values[2], +data.Entry[0].nLeft);
  EXPECT_EQ(values[3], +data.Entry[0].nTop);
  EXPECT_EQ(values[4], +data.Entry[0].nRight);
  EXPECT_EQ(values[5], +data.Entry[0].nBottom);

  // A document on paper 512 prints on a custom media size of those dimensions.
  std::vector<BYTE> devmode = PageJourney::Defaults(printer);
  // A reference into the devmode bytes, so the changes below go straight into what is printed.
  DriverDevMode& record = PageJourney::Record(devmode);
  // The paper size in a DEVMODE counts only when its bit in dmFields is set. The driver's own
  // record gets the same code for the paper and the output paper, so the public and private parts
  // agree.
  record.dm.dmFields |= DM_PAPERSIZE;
  record.dm.dmPaperSize = 512;
  record.oem.nPaperSize = 512;
  record.oem.nOutPaperSize = 512;
  const std::vector<std::string> lines = PageJourney::Print(printer, devmode);
  // Starts as false so that output without a single BeginPage line fails the last expectation.
  bool custom = false;
  for (const std::string& line : lines)
    if (line.find("BeginPage") != std::string::npos) {
      custom = line.find("CustomMediaSize") != std::string::npos;
      EXPECT_TRUE(custom) << line;
    }
  EXPECT_TRUE(custom);
}

}  // namespace
