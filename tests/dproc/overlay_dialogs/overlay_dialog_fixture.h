// The Overlay Information and form file management dialogs on a stand-in
// sheet state: VORMEX_U's code attached beside build/dist's modules and the
// sample description (form files), or a variant of it that keeps its forms
// in the printer. The sheet's printer sits on a Standard TCP/IP port at
// 127.0.0.1, where a test may start an snmpd that serves the sample
// printer's stored forms.
#pragma once

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/gdi_test.h>
#include <plat/sheet_driver.h>
#include <plat/snmp_setup.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <vx/form_file.h>
#include <vx/user_hive.h>

#include <dproc/dialog_services.h>
#include <dproc/form_lists.h>
#include <dproc/module_answers.h>
#include <dproc/module_state.h>
#include <dproc/overlay_dialogs.h>

#include "keep_picture.h"
#include "list_cells.h"
#include "printer_sheet_fixture.h"
#include "printer_variant.h"
#include "snmp_agent.h"
#include "../../support/gcc_false_warnings.h"

namespace ovltest {

using namespace vx::dproc;

// A version-2 form file's bytes: the header with these fields, then a few
// bytes of form data.
struct FormSpec {
  const char* name = "Form";
  LONG width = 2100, length = 2970;
  WORD colour = 2, orientation = 1, resolution = 600;
};
inline std::vector<BYTE> FormBytes(const FormSpec& spec) {
  FormFileHeader header{};
  std::memcpy(header.szMagic, kFormFileMagic, 4);
  header.wVersion = 2;
  header.wHeaderSize = kFormFileHeaderSize;
  std::strncpy(header.szFormName, spec.name, sizeof header.szFormName - 1);
  header.lPaperWidth = spec.width;
  header.lPaperLength = spec.length;
  header.wColorKind = spec.colour;
  header.wOrientation = spec.orientation;
  header.wResolution = spec.resolution;
  std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(&header), reinterpret_cast<const BYTE*>(&header + 1));
  bytes.insert(bytes.end(), {1, 2, 3, 4});
  return bytes;
}

// Rows of the sample agent's stored-forms table {kind, place, text}: kind 2
// rows are the forms a driver asks for.
inline std::vector<vx_test::SampleValue> StoredFormValues() {
  static std::deque<std::string> oids;
  const char* rows[][3] = {{"2", "CF/Invoice", "Invoice form"}, {"2", "HD/Letter", "Letter head"},
                           {"1", "USB0/Memo", ""}};
  std::vector<vx_test::SampleValue> values;
  for (int row = 0; row < 3; ++row)
    for (int column = 2; column <= 4; ++column) {
      oids.push_back(".1.3.6.1.4.1.51862.1.1.1.1.6.12.1.1." + std::to_string(column) + ".1." +
                     std::to_string(row + 1));
      values.push_back({oids.back().c_str(), column == 2 ? "integer" : "string", rows[row][column - 2]});
    }
  return values;
}

class OverlayDialogTest : public printertest::PrinterSheetTest {
 protected:
  // Which sheet: the sample (form files) or a variant whose forms are kept
  // in the printer, managed with template 127 or, with `no_available`, 194.
  enum class Mode { kFormFiles, kDeviceForms, kDeviceFormsNoAvailable };

  void TearDown() override {
    if (sheet_ != nullptr && State() != nullptr && State()->Work.pFormList != nullptr) {
      if (mode_ == Mode::kFormFiles) CloseFormFileList(FormFiles());
      else CloseDevFormList(DevForms());
      State()->Work.pFormList = nullptr;
    }
    if (page_ != nullptr) {
      EXPECT_EQ(plat::ui::FindWindows(nullptr, u"#32770").size(), windows_before_) << "a dialog is left";
    }
    if (gdi_before_ != 0) {
      EXPECT_EQ(plat::LiveGdiObjects(), gdi_before_);
    }
    agent_.reset();
    PrinterSheetTest::TearDown();
  }

  // The sheet and its page (template 104) with the module attached.
  bool Open(Mode mode) {
    mode_ = mode;
    Setup setup;
    setup.sheet.port = u"IP_127.0.0.1";
    setup.before_attach = [&] {
      ASSERT_EQ(plat::spool::InstallPort({u"IP_127.0.0.1", u"Standard TCP/IP Port", u"127.0.0.1"}),
                DWORD(ERROR_SUCCESS));
      ASSERT_TRUE(plat::net::InstallSnmpManager());
      std::filesystem::create_directories(sheet_->root() / "drive_c" / "forms");
    };
    if (mode != Mode::kFormFiles)
      setup.edit_description = [mode](std::string& source) {
        const std::string soft = "  record \"Overlay_DlgType\" \"SoftOverlay\"\n";
        source.replace(source.find(soft), soft.size(), "  record \"Overlay_DlgType\" \"PrinterOverlay\"\n");
        if (mode == Mode::kDeviceFormsNoAvailable) {
          const std::string type = "\"PrinterOverlay_MgrType\" \"TYPE1\"";
          source.replace(source.find(type), type.size(), "\"PrinterOverlay_MgrType\" \"TYPE2\"");
        }
      };
    if (!Start(setup)) return false;
    sheet_->printer_name().copy(State()->szPrinterName, 259);
    page_ = sheet_->OpenPage(Module().hDialogResources, 104);
    gdi_before_ = plat::LiveGdiObjects();
    windows_before_ = plat::ui::FindWindows(nullptr, u"#32770").size();
    return page_ != nullptr;
  }

  // Whether the page was marked changed since the last call.
  bool TakePageChanged() {
    const size_t marks = plat::ui::ChangedPages(sheet_->sheet()).size();
    const bool changed = marks > page_marks_;
    page_marks_ = marks;
    return changed;
  }

  // The per-user key of the sheet's printer that holds its form list.
  std::u16string ListKey() const {
    WCHAR vendor[260] = {};
    GetCompanyName(vendor, 260);
    return u"Software\\" + std::u16string(vendor) + u"\\" + vxtest::SheetStateFixture::Options{}.driver + u"\\" +
           sheet_->printer_name();
  }
  void StoreValues(const std::vector<std::u16string>& values) {
    HKEY key = nullptr;
    ASSERT_EQ(OpenUserRegKey(nullptr, TRUE, ListKey().c_str(), &key), ERROR_SUCCESS);
    for (size_t i = 0; i < values.size(); ++i) {
      const std::u16string name = u"Form" + plat::FromUtf8(std::to_string(i + 1));
      ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(values[i].c_str()),
                               DWORD((values[i].size() + 1) * sizeof(char16_t))),
                ERROR_SUCCESS);
    }
    const DWORD count = DWORD(values.size());
    ASSERT_EQ(RegSetValueExW(key, u"FormCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // "Form1" ... up to "FormCount" as stored.
  std::vector<std::u16string> StoredValues() const {
    std::vector<std::u16string> values;
    HKEY key = nullptr;
    if (OpenUserRegKey(nullptr, FALSE, ListKey().c_str(), &key) != ERROR_SUCCESS) return values;
    DWORD count = 0, size = 4;
    RegQueryValueExW(key, u"FormCount", nullptr, nullptr, reinterpret_cast<LPBYTE>(&count), &size);
    for (DWORD n = 1; n <= count; ++n) {
      WCHAR text[600] = {};
      size = sizeof text - 2;
      const std::u16string name = u"Form" + plat::FromUtf8(std::to_string(n));
      RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size);
      values.emplace_back(text);
    }
    RegCloseKey(key);
    return values;
  }

  // Writes C:\forms\<name> and answers its path.
  std::u16string WriteForm(const std::string& name, const FormSpec& spec) {
    const std::vector<BYTE> bytes = FormBytes(spec);
    std::ofstream(sheet_->root() / "drive_c" / "forms" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return u"C:\\forms\\" + plat::FromUtf8(name);
  }

  // The sheet's list as the shared-list loader opens it.
  void LoadSheetList() {
    const std::u16string& printer = sheet_->printer_name();
    const std::u16string driver = vxtest::SheetStateFixture::Options{}.driver;
    if (mode_ == Mode::kFormFiles) State()->Work.pFormList = OpenFormFileList(printer.c_str(), driver.c_str());
    else State()->Work.pFormList = OpenDevFormList(printer.c_str(), driver.c_str());
    const void* list = State()->Work.pFormList;
    ASSERT_NE(list, nullptr);
  }
  FormFileList* FormFiles() const { return static_cast<FormFileList*>(State()->Work.pFormList); }
  DevFormList* DevForms() const { return static_cast<DevFormList*>(State()->Work.pFormList); }
  void* Current() const { return State()->Work.pCurrentOverlay; }

  // The device forms of the sheet's list as "name,form,location,on device,in list".
  std::vector<std::string> DevFormRows() const {
    std::vector<std::string> rows;
    for (const DevFormEntry* e = DevForms()->pFirst; e != nullptr; e = e->pNext)
      rows.push_back(std::string(e->szFname) + "," + e->szFormName + "," + std::to_string(e->nLocation) + "," +
                     std::to_string(e->bOnDevice) + "," + std::to_string(e->bInList));
    return rows;
  }

  void StartAgent() {
    vx_test::Snmpd::Options options;
    options.system_config = "sysDescr TARVEL QUIMBRA Vistrel 9Q58\nsysObjectID .1.3.6.1.4.1.51862.1.1\n";
    options.values = StoredFormValues();
    options.value_roots = {".1.3.6.1.4.1.51862.1"};
    agent_ = std::make_unique<vx_test::Snmpd>(sheet_->root() / "agent", options);
    ASSERT_TRUE(agent_->running()) << agent_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(agent_->port())));
  }

  OEMDEV& Live() const { return sheet_->working()->devmode.oem; }
  WORD InfoTemplate() const { return mode_ == Mode::kFormFiles ? 119 : 195; }

  // The Overlay Information dialog, run from the page with `steps`.
  INT_PTR RunInfo(std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(InfoTemplate(), std::move(steps));
    return MyDialogBox(Module().hDialogResources, page_, InfoTemplate(), OverlayInfoDlgProc,
                       GetWindowLongPtrW(page_, DWLP_USER));
  }

  Mode mode_ = Mode::kFormFiles;
  HWND page_ = nullptr;
  size_t gdi_before_ = 0, windows_before_ = 0, page_marks_ = 0;
  std::unique_ptr<vx_test::Snmpd> agent_;
};

inline HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

VX_GCC_FALSE_WARNINGS_OFF
// The texts of a list view's rows, each "file|form|location".
inline std::vector<std::string> ListRows(HWND list) {
  std::vector<std::string> rows;
  const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    std::string text;
    for (int column = 0; column < 3; ++column)
      text += (column ? "|" : "") + plat::ToUtf8(vxtest::ListCellText(list, int(row), column));
    rows.push_back(text);
  }
VX_GCC_FALSE_WARNINGS_ON
  return rows;
}

}  // namespace ovltest
