// The Configure page of a printer on a USB port tied to a device file: the
// page asks with a status job when it becomes active and fills the media-type
// list of template 156 from the device's "PrinterStatus" (a tray without a
// size shows the not-reported entry), with the columns of the model's media
// dialog type, a marked tray's warning image and the last visible row kept
// on a new fill; the status block stays with the page until it goes.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/outside.h>
#include <plat/winspool.h>
#include <vx/device_lists.h>

#include <dproc/configure_page.h>
#include <dproc/media_type_list.h>
#include <dproc/module_state.h>

#include "list_cells.h"
#include "printer_sheet_fixture.h"

namespace printertest {
namespace {

using namespace vx;
using namespace vx::dproc;

struct UsbCase {
  const char* type;
  int columns;
};

class ConfigureUsbTrays : public PrinterSheetTest, public ::testing::WithParamInterface<UsbCase> {
 protected:
  void TearDown() override {
    PrinterSheetTest::TearDown();
    plat::outside::FinishStatusReplies();
  }
  HWND Open(const char* type) {
    Setup setup;
    setup.sheet.port = u"USB001";
    setup.before_attach = [this] {
      const auto file = sheet_->root() / "device.ini";
      std::ofstream(file, std::ios::binary)
          << "[Device]\nStatusReplyDelay=0\n[PrinterStatus]\nMODEL=rk3918\n"
          << "TRAY1PAPERSIZE=A4\nTRAY1PAPERDIRECTION=LEF\nTRAY1PAPERTYPE=PAPER\nTRAY2PAPERDIRECTION=SEF\n";
      ASSERT_TRUE(plat::outside::SetPortDeviceFile(u"USB001", file));
    };
    setup.edit_description = [type](std::string& text) {
      const size_t at = text.find("record \"Dlg_MediaType\" \"TYPE1\"");
      ASSERT_NE(at, std::string::npos);
      text.replace(at, 30, std::string("record \"Dlg_MediaType\" \"") + type + "\"");
    };
    if (!Start(setup)) return nullptr;
    Options().AutoAcquisition = 1;
    Options().CustomAcquisition = 0;  // the printer's port
    return OpenConfigure(156);
  }
  static std::u16string Cell(HWND page, int item, int sub) {
    return vxtest::ListCellText(GetDlgItem(page, kMediaTypeListControl), item, sub);
  }
  static int Columns(HWND page) {
    HWND header = HWND(SendDlgItemMessageW(page, kMediaTypeListControl, LVM_GETHEADER, 0, 0));
    return int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  }
};

TEST_P(ConfigureUsbTrays, TheStatusJobsTraysFillTheList) {
  const UsbCase& c = GetParam();
  HWND page = Open(c.type);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(LONG{State()->Work.bUsbConnection}, 1);
  EXPECT_EQ(LONG{State()->Work.bDeviceReady}, 1);
  EXPECT_NE(static_cast<void*>(State()->Work.pUsbStatus), nullptr);
  EXPECT_EQ(Columns(page), c.columns);
  ASSERT_EQ(SendDlgItemMessageW(page, kMediaTypeListControl, LVM_GETITEMCOUNT, 0, 0), 5);
  EXPECT_EQ(Cell(page, 0, 0), u"Tray 1");
  EXPECT_EQ(Cell(page, 0, 1), u"A4");
  EXPECT_EQ(Cell(page, 0, 2), u"Portrait");
  EXPECT_EQ(Cell(page, 1, 0), u"Tray 2");
  EXPECT_EQ(Cell(page, 1, 1), u"Unknown size") << "a tray without a size";
  EXPECT_EQ(Cell(page, 1, 2), u"Landscape");
  EXPECT_EQ(Options().TrayMedia[1].PaperSize, -1);

  // A tray the constraint engine marked (as its rules mark choices in the
  // model's lists) carries the warning image when the rows are drawn.
  for (const InTrayEntry* tray = ModuleDeviceModel()->pInTray; OptionIsRow(&tray->head); ++tray)
    if (std::string(tray->head.szKeyword) == "InTray2") const_cast<InTrayEntry*>(tray)->head.nMark = 1;
  // The device's answer rules the list: its button is off.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kMediaTypeButton)));
  EXPECT_EQ(MediaTypeList_Fill(page, Context(page)), c.columns);
  HWND list = GetDlgItem(page, kMediaTypeListControl);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  vxtest::KeepPicture(page, std::string("configure_156_usb_") + c.type);
  RECT tray2{LVIR_BOUNDS};
  SendMessageW(list, LVM_GETITEMRECT, 1, LPARAM(&tray2));
  int warnings = 0;
  for (const plat::ui::ImageDraw& draw : plat::ui::ImageListDraws())
    if (draw.index == 2) {
      ++warnings;
      EXPECT_EQ(draw.y, tray2.top);
    }
  EXPECT_GE(warnings, 1);
  for (const InTrayEntry* tray = ModuleDeviceModel()->pInTray; OptionIsRow(&tray->head); ++tray)
    const_cast<InTrayEntry*>(tray)->head.nMark = 0;

  // Filling again keeps the last visible row in view, in a list cut short
  // below its second row.
  RECT frame{};
  GetWindowRect(list, &frame);
  SetWindowPos(list, nullptr, 0, 0, frame.right - frame.left, tray2.bottom + 2, SWP_NOMOVE | SWP_NOZORDER);
  SendMessageW(list, LVM_ENSUREVISIBLE, 4, FALSE);
  const LRESULT top = SendMessageW(list, LVM_GETTOPINDEX, 0, 0);
  ASSERT_GT(top, 0) << "the list shows fewer rows than it has";
  MediaTypeList_Fill(page, Context(page));
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), top);

  DestroyWindow(sheet_->sheet());
  plat::ui::PumpMessages();
  EXPECT_EQ(static_cast<void*>(State()->Work.pUsbStatus), nullptr) << "freed with the page";
}

INSTANTIATE_TEST_SUITE_P(Types, ConfigureUsbTrays, ::testing::Values(UsbCase{"TYPE3", 4}, UsbCase{"TYPE2", 6}));

// A queue in which a status job cannot run stops Refresh with the message of
// its state: bidirectional support off, offline, paused, jobs waiting.
class ConfigureUsbQueue : public ConfigureUsbTrays {};

TEST_F(ConfigureUsbQueue, AQueueThatCannotRunAStatusJobNamesItsState) {
  HWND page = Open("TYPE1");
  ASSERT_NE(page, nullptr);
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(sheet_->printer_name().c_str(), &admin, &access));
  const auto set_attributes = [&](DWORD attributes) {
    DWORD needed = 0;
    GetPrinterW(admin, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterW(admin, 2, buffer.data(), needed, &needed));
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    info->Attributes = attributes;
    ASSERT_TRUE(SetPrinterW(admin, 2, buffer.data(), 0));
  };
  const DWORD usual = PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_ENABLE_BIDI;
  const struct Case {
    DWORD attributes;
    bool paused;
    bool job_waiting;
    const char16_t* message;
  } cases[] = {
      {PRINTER_ATTRIBUTE_LOCAL, false, false,
       u"Bidirectional support of the printer is off, so the device cannot be asked."},
      {usual | PRINTER_ATTRIBUTE_WORK_OFFLINE, false, false, u"The printer is offline, so the device cannot be asked."},
      {usual, true, false, u"The printer is paused, so the device cannot be asked."},
      {usual, false, true, u"Jobs are waiting in the printer queue, so the device cannot be asked now."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.message));
    set_attributes(c.attributes);
    ASSERT_TRUE(SetPrinterW(admin, 0, nullptr, c.paused ? PRINTER_CONTROL_PAUSE : PRINTER_CONTROL_RESUME));
    DOC_INFO_1W document{const_cast<LPWSTR>(u"Waiting"), nullptr, const_cast<LPWSTR>(u"RAW")};
    if (c.job_waiting) {
      ASSERT_NE(StartDocPrinterW(admin, 1, reinterpret_cast<LPBYTE>(&document)), 0u);
    }
    const size_t before = plat::ui::MessageBoxes().size();
    plat::ui::AnswerMessageBox(IDYES);  // ask the device again?
    plat::ui::AnswerMessageBox(IDOK);
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, kRefreshButton)));
    const auto& boxes = plat::ui::MessageBoxes();
    ASSERT_EQ(boxes.size(), before + 2);
    EXPECT_EQ(boxes.back().text, c.message);
    EXPECT_EQ(LONG{State()->Work.bDeviceReady}, 0);
    if (c.job_waiting) EndDocPrinter(admin);
  }
  set_attributes(usual);
  ClosePrinter(admin);
}

}  // namespace
}  // namespace printertest
