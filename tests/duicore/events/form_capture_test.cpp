// Overlay form capture through a printer DC: the file chosen in the file
// dialog gets the version-2 header (its ANSI name checked against iconv),
// is listed once in the per-user form list, and is handed to the renderer
// positioned after the header; a refused hand-over leaves no open handle.
#include <iconv.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <plat/ui_driver.h>
#include <vx/form_file.h>
#include <vx/user_hive.h>

#include "event_fixture.h"

using namespace duicoretest;

namespace {

constexpr char16_t kListKey[] = u"Software\\TARVEL QUIMBRA\\VORMEX Event Test\\Drucker f\u00fcr Ereignisse";

// `utf8` in code page 1252 through iconv; empty when it has no such form.
std::string Iconv1252(const std::string& utf8) {
  iconv_t cd = iconv_open("CP1252", "UTF-8");
  std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  size_t left = in.size(), room = out.size();
  const size_t result = iconv(cd, &from, &left, &to, &room);
  iconv_close(cd);
  if (result == size_t(-1)) return {};
  out.resize(out.size() - room);
  return out;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The person types the form's name into the file dialog's child panel.
std::vector<plat::ui::Step> TypeName(std::u16string name) {
  return {[name](HWND panel) { EXPECT_TRUE(plat::ui::Type(GetDlgItem(panel, 1281), name)); }};
}

struct FormList {
  DWORD count = 0;
  std::vector<std::u16string> paths;
};

FormList ReadList() {
  FormList list;
  HKEY key = nullptr;
  if (OpenUserRegKey(nullptr, FALSE, kListKey, &key) != ERROR_SUCCESS) return list;
  DWORD size = sizeof list.count;
  RegQueryValueExW(key, u"FormCount", nullptr, nullptr, reinterpret_cast<LPBYTE>(&list.count), &size);
  for (DWORD n = 1;; ++n) {
    WCHAR path[MAX_PATH + 1] = {};
    DWORD bytes = MAX_PATH * sizeof(WCHAR);
    const std::u16string name = u"Form" + plat::FromUtf8(std::to_string(n));
    if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<LPBYTE>(path), &bytes) != ERROR_SUCCESS)
      break;
    list.paths.emplace_back(path, bytes / sizeof(WCHAR));
  }
  RegCloseKey(key);
  return list;
}

class FormCaptureTest : public EventPrintTest {
 protected:
  void SetUp() override {
    EventPrintTest::SetUp();
    OEMDEV& oem = Pdev()->DevMode.devmode.oem;
    oem.bCreateForm = 1;
    oem.sizOutPaper = {2100, -2970};
    oem.nColorMode = 1;
    oem.nOrientation = 2;
    oem.nResoH = 600;
  }
  // The SETFORMFILE escapes recorded: "result=<n> at=<position> handle=<value>".
  std::vector<std::string> HandOvers() const {
    std::vector<std::string> out;
    for (const auto& line : Calls())
      if (line.rfind("Escape 40001", 0) == 0) out.push_back(line.substr(line.find(" result=") + 1));
    return out;
  }
};

}  // namespace

TEST_F(FormCaptureTest, ChosenFileGetsTheHeaderIsListedOnceAndReceivesTheCapture) {
  const std::u16string first = u"C:\\forms\\B\u00fcro.VFO";
  plat::ui::AnswerFileDialog(first, TypeName(u"B\u00fcro"));
  ASSERT_NE(PrintDocument(2), 0u);
  // Handed over once, at the first page, just after the header.
  const auto handovers = HandOvers();
  ASSERT_EQ(handovers.size(), 1u);
  EXPECT_EQ(handovers[0].rfind("result=1 at=224 ", 0), 0u) << handovers[0];

  const std::string bytes = FileBytes(HostC("forms/B\xc3\xbcro.VFO"));
  ASSERT_EQ(bytes.size(), sizeof(FormFileHeader) + 8);
  EXPECT_EQ(bytes.substr(224), "CAPTURED");
  FormFileHeader header;
  std::memcpy(&header, bytes.data(), sizeof header);
  EXPECT_EQ(std::string(header.szMagic, 4), "VFO1");
  EXPECT_EQ(header.wVersion, 2);
  EXPECT_EQ(header.wHeaderSize, 224);
  EXPECT_EQ(std::string(header.szFormName), Iconv1252("B\xc3\xbcro"));
  EXPECT_EQ(header.lPaperWidth, 2100);
  EXPECT_EQ(header.lPaperLength, -2970);  // sign-extended
  EXPECT_EQ(header.wColorKind, 1);
  EXPECT_EQ(header.wOrientation, 2);
  EXPECT_EQ(header.wResolution, 600);
  EXPECT_EQ(header.szFormNameW[0], 0);
  const std::string zero_at_8(bytes.begin() + 8, bytes.begin() + 16), zero_at_94(bytes.begin() + 94, bytes.begin() + 96);
  EXPECT_EQ(zero_at_8 + zero_at_94, std::string(10, '\0'));

  FormList list = ReadList();
  EXPECT_EQ(list.count, 1u);
  EXPECT_EQ(list.paths, std::vector<std::u16string>{first});

  // A name outside the code page goes in UTF-16 at 96.
  const std::u16string second = u"C:\\forms\\\u03a9mega.VFO";
  plat::ui::AnswerFileDialog(second, TypeName(u"\u03a9mega"));
  ClearCalls();
  ASSERT_NE(PrintDocument(1), 0u);
  const std::string omega = FileBytes(HostC("forms/\xce\xa9mega.VFO"));
  ASSERT_EQ(omega.size(), sizeof(FormFileHeader) + 8);
  std::memcpy(&header, omega.data(), sizeof header);
  EXPECT_EQ(header.szFormName[0], 0);
  EXPECT_EQ(std::u16string(header.szFormNameW), u"\u03a9mega");
  list = ReadList();
  EXPECT_EQ(list.count, 2u);
  EXPECT_EQ(list.paths, (std::vector<std::u16string>{first, second}));

  // Choosing the earlier listed path again: the list stays, the capture goes
  // into the chosen file and not into the last listed one.
  std::filesystem::remove(HostC("forms/B\xc3\xbcro.VFO"));
  plat::ui::AnswerFileDialog(first);
  ClearCalls();
  ASSERT_NE(PrintDocument(1), 0u);
  EXPECT_EQ(ReadList().paths, (std::vector<std::u16string>{first, second}));
  EXPECT_EQ(ReadList().count, 2u);
  EXPECT_EQ(FileBytes(HostC("forms/B\xc3\xbcro.VFO")).size(), sizeof(FormFileHeader) + 8);
  EXPECT_EQ(FileBytes(HostC("forms/\xce\xa9mega.VFO")), omega);
}

TEST_F(FormCaptureTest, ACancelledDialogCapturesNothingAndTheJobPrints) {
  plat::ui::AnswerFileDialog(u"");
  ASSERT_NE(PrintDocument(1), 0u);
  EXPECT_TRUE(HandOvers().empty());
  EXPECT_EQ(ReadList().count, 0u);
  ASSERT_EQ(plat::spool::Jobs(kEventPrinter).size(), 1u);
}

TEST_F(FormCaptureTest, AHandleTheRendererRefusesIsClosedAgain) {
  Settings(false, true, 0);
  plat::ui::AnswerFileDialog(u"C:\\forms\\refused.VFO");
  ASSERT_NE(PrintDocument(2), 0u);
  const auto handovers = HandOvers();
  ASSERT_EQ(handovers.size(), 2u);  // each page tries once
  for (const auto& h : handovers) {
    ASSERT_EQ(h.rfind("result=0 at=224 handle=", 0), 0u) << h;
    const auto handle = reinterpret_cast<HANDLE>(std::stoull(h.substr(h.find("handle=") + 7)));
    EXPECT_FALSE(CloseHandle(handle)) << "left open: " << h;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  }
}

// A damaged count does not make the list walk run on: the walk ends at the
// first missing entry and the new path follows the entries there are.
TEST_F(FormCaptureTest, ADamagedCountEndsAtTheFirstMissingEntry) {
  HKEY key = nullptr;
  ASSERT_EQ(OpenUserRegKey(nullptr, TRUE, kListKey, &key), ERROR_SUCCESS);
  const DWORD damaged = 0xFFFFFFF0u;
  const std::u16string listed = u"C:\\forms\\listed.VFO";
  RegSetValueExW(key, u"FormCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&damaged), sizeof damaged);
  RegSetValueExW(key, u"Form1", 0, REG_SZ, reinterpret_cast<const BYTE*>(listed.data()), listed.size() * 2);
  RegCloseKey(key);
  plat::ui::AnswerFileDialog(u"C:\\forms\\new.VFO");
  ASSERT_NE(PrintDocument(1), 0u);
  const FormList list = ReadList();
  EXPECT_EQ(list.count, 2u);
  EXPECT_EQ(list.paths, (std::vector<std::u16string>{listed, u"C:\\forms\\new.VFO"}));
  EXPECT_EQ(HandOvers().size(), 1u);
}
