// The overlay form list between the three modules: forms captured through
// printer DCs of a sample printer (build/dist's VORMEX_C and VORMEX_X; the
// test VORMEX_U, which adds the form file dialog VORMEX_U does not export
// yet) are listed where the form lists' reader finds them, and a list the
// form lists save is the one the renderer prints overlays from.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/form_file.h>

#include <dproc/form_lists.h>

#include "compose_fixture.h"
#include "form_file_fixture.h"

namespace {

constexpr char16_t kFormPrinter[] = u"VORMEX Form List MFP";
const std::string kStreamHeader = ") HP-PCL XL;2;1\n";

class OverlayFormListTest : public ComposeJobTest {
 protected:
  void SetUp() override {
    ComposeJobTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path folder = root_ / "form_driver";
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(VX_DIST_DIR))
      fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    fs::copy_file(VX_TEST_UI_MODULE, folder / "VORMEX_U.DLL", fs::copy_options::overwrite_existing);
    plat::spool::PrinterSetup setup;
    setup.name = kFormPrinter;
    setup.driver = vxtest::kSampleDriverName;
    setup.driver_dir = plat::PlatformPath(folder);
    setup.port = u"IP_127.0.0.1";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    fs::create_directories(root_ / "drive_c" / "forms");
    // The form lists' key names the vendor word of the sample's data file.
    auto& vendor = vx::ModuleDeviceSettings().vendorName;
    std::memset(vendor, 0, sizeof vendor);
    std::memcpy(vendor, u"TARVEL QUIMBRA", 15 * sizeof(WCHAR));
  }

  // A form job whose first page `draw` draws, saved through the file
  // dialog as C:\forms\<name>; the file's bytes.
  std::vector<BYTE> CaptureForm(const std::string& name, const std::function<void(HDC)>& draw) {
    plat::ui::AnswerFileDialog(u"C:\\forms\\" + plat::FromUtf8(name));
    on_page_ = [&](HDC dc, int page) {
      if (page == 1) draw(dc);
    };
    PrintDocument(
        kFormPrinter, [](std::vector<BYTE>& devmode) { Record(devmode).oem.bCreateForm = 1; },
        {PageSpec{0, false, 0}, PageSpec{0, true, 0}});
    on_page_ = nullptr;
    return ReadHostFile(root_ / "drive_c" / "forms" / name);
  }

  static std::vector<std::u16string> Paths(const vx::dproc::FormFileList* list) {
    std::vector<std::u16string> paths;
    for (const vx::dproc::FormFileNode* node = list->pFirst; node != nullptr; node = node->pNext)
      paths.emplace_back(node->pszPath);
    return paths;
  }
};

void DrawFrame(HDC dc) {
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 300, 1500, 2600, 3300);
  SelectObject(dc, old_brush);
}

TEST_F(OverlayFormListTest, CapturedFormsAreListedAndASavedListIsWhatTheRendererPrints) {
  const std::vector<BYTE> band = CaptureForm("band.VFO", DrawFormBand);
  const std::vector<BYTE> frame = CaptureForm("frame.VFO", DrawFrame);
  ASSERT_GT(band.size(), size_t(kFormFileHeaderSize));
  ASSERT_GT(frame.size(), size_t(kFormFileHeaderSize));
  const std::string band_body(band.begin() + kFormFileHeaderSize, band.end());
  const std::string frame_body(frame.begin() + kFormFileHeaderSize, frame.end());
  ASSERT_NE(band_body, frame_body);

  // The printer interface's list, read by the form lists: both files in the
  // order captured, each with the header the printer interface wrote.
  vx::dproc::FormFileList* list = vx::dproc::OpenFormFileList(kFormPrinter, vxtest::kSampleDriverName);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(Paths(list), (std::vector<std::u16string>{u"C:\\forms\\band.VFO", u"C:\\forms\\frame.VFO"}));
  EXPECT_EQ(std::memcmp(list->pFirst->Header, band.data(), kFormFileHeaderSize), 0);
  EXPECT_EQ(std::memcmp(list->pLast->Header, frame.data(), kFormFileHeaderSize), 0);

  // Saved in the other order: the frame becomes form 0 and the band form 1.
  ASSERT_TRUE(vx::dproc::RemoveFormFile(list, list->pFirst));
  ASSERT_NE(vx::dproc::AddFormFile(u"C:\\forms\\band.VFO", list), nullptr);
  ASSERT_TRUE(vx::dproc::SaveFormFileList(list));
  vx::dproc::CloseFormFileList(list);

  struct Row {
    const char* name;
    SHORT position;
    std::string stream;
    const std::string& body;
    const std::string& other;
  };
  const Row rows[] = {
      {"form_0_is_the_frame", 0, "\"O0\"", frame_body, band_body},
      {"form_1_is_the_band", 1, "\"O1\"", band_body, frame_body},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string job = PrintDocument(
        kFormPrinter,
        [&](std::vector<BYTE>& devmode) {
          OEMDEV& oem = Record(devmode).oem;
          oem.bOverlay = 1;
          oem.nFormListPos = row.position;
          oem.nOverlay = 2;  // every page
          oem.nFormLaying = 0;
        },
        Pages(2));
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    // Defined once before the first page, executed on both.
    std::vector<std::string> defined, executed;
    std::istringstream in(dump.text);
    for (std::string line; std::getline(in, line);) {
      if (line.find(" BeginStream ") != std::string::npos) defined.push_back(ValueOf(line, "StreamName"));
      if (line.find(" ExecStream ") != std::string::npos) executed.push_back(ValueOf(line, "StreamName"));
    }
    EXPECT_EQ(defined, std::vector<std::string>{row.stream}) << dump.text;
    EXPECT_EQ(executed, (std::vector<std::string>{row.stream, row.stream})) << dump.text;
    EXPECT_LT(dump.text.find(" BeginStream "), dump.text.find(" BeginPage "));
    EXPECT_NE(job.find(kStreamHeader + row.body), std::string::npos) << "the listed form's body";
    EXPECT_EQ(job.find(row.other), std::string::npos) << "and not the other form's";
    vx_test::ExpectRendersPages(job, 2, row.name);
  }
}

}  // namespace
