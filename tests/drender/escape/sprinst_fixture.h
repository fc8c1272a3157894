// The settings transfer of build/dist's VORMEX_U through ExtEscape 10000 to
// 10004 on a printer DC of the sample printer, as a settings tool calls it:
// each transfer's result code, files in a folder of the test's own, stored
// values read back in this process or by a second one (`vxspool data-get`).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <plat/text.h>
#include <plat/winspool.h>
#include <vx/devmode_check.h>
#include <vx/oemdev.h>

#include "../../support/run_tool.h"
#include "escape_fixture.h"

namespace sprinst_test {

namespace esc = vx::escape;
namespace fs = std::filesystem;

constexpr char kPrinterA[] = "VORMEX Sample Color MFP";

// The section `name` of a settings text with its lines, up to the next one.
inline std::string Section(const std::string& text, const std::string& name) {
  const size_t begin = text.find("[" + name + "]");
  if (begin == std::string::npos) return {};
  const size_t end = text.find("\n[", begin);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end + 1 - begin);
}

// `text` with its section `name` replaced by the same section of `from`.
inline std::string WithSection(std::string text, const std::string& from, const std::string& name) {
  const std::string old_section = Section(text, name), new_section = Section(from, name);
  EXPECT_FALSE(old_section.empty() || new_section.empty()) << name;
  if (!old_section.empty() && !new_section.empty()) text.replace(text.find(old_section), old_section.size(), new_section);
  return text;
}

class SprinstTest : public EscapeTest {
 protected:
  void SetUp() override {
    EscapeTest::SetUp();
    static std::atomic<int> counter{0};
    folder_ = fs::temp_directory_path() / ("vx-sprinst-" + std::to_string(getpid()) + "-" +
                                           std::to_string(counter++));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    EscapeTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  static std::string AnsiPath(const fs::path& host) { return plat::ToUtf8(plat::PlatformPath(host)); }
  // The escape's result code; -1 when the escape itself failed.
  long long Transfer(int code, const fs::path& file, const std::string& printer = kPrinterA) {
    SprinstEscIn in{};
    const std::string name = AnsiPath(file);
    std::memcpy(in.szFileName, name.data(), std::min(name.size(), sizeof in.szFileName - 1));
    std::memcpy(in.szPrinterName, printer.data(), std::min(printer.size(), sizeof in.szPrinterName - 1));
    Answer a = Escape(code, &in, sizeof in, 4);
    if (a.result != 1) return -1;
    DWORD result = 0;
    std::memcpy(&result, a.out.data(), 4);
    return result;
  }
  std::string ErrorText(DWORD code, int out_size = 300) {
    Answer a = Escape(esc::kSprinstErrorMsg, Le32(code), out_size);
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.out.back(), 0);
    return std::string(reinterpret_cast<const char*>(a.out.data()));
  }
  // What `vxspool data-get` prints for a value of a printer; none when missing.
  std::optional<std::string> DataGet(const std::string& value, const std::string& printer = kPrinterA) const {
    const std::string tool = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' ";
    const auto run = vx_test::RunTool(tool + "data-get '" + printer + "' " + value + " 2>/dev/null");
    if (run.status != 0) return std::nullopt;
    return run.out;
  }
  static std::vector<BYTE> PrinterData(const char16_t* value, const char16_t* printer_name = kPrinter) {
    HANDLE printer = nullptr;
    std::u16string name = printer_name;
    EXPECT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    DWORD type = 0, needed = 0;
    GetPrinterDataW(printer, const_cast<LPWSTR>(value), &type, nullptr, 0, &needed);
    std::vector<BYTE> data(needed);
    if (needed != 0 &&
        GetPrinterDataW(printer, const_cast<LPWSTR>(value), &type, data.data(), needed, &needed) != ERROR_SUCCESS)
      data.clear();
    ClosePrinter(printer);
    return data;
  }
  // The export of printer A's settings to a new file of the folder.
  fs::path Exported(const std::string& name = "export.txt") {
    const fs::path file = folder_ / name;
    EXPECT_EQ(Transfer(esc::kSprinstExport, file), 0);
    return file;
  }
  // The exported text (UTF-8 without its byte-order mark) with one line
  // replaced: `from` must be a whole line of it.
  fs::path Edited(const fs::path& exported, const std::string& from, const std::string& to,
                  const std::string& name) {
    std::string text = FileBytes(exported);
    const size_t at = text.find("\n" + from + "\r\n") != std::string::npos ? text.find("\n" + from + "\r\n")
                                                                          : text.find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at + 1, from.size(), to);
    return Written(name, text);
  }
  fs::path Written(const std::string& name, const std::string& bytes) {
    const fs::path file = folder_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path folder_;
};

// The settings record of the printer's DEVMODE at `level` (8 global, 9 the
// user's own); empty when there is none.
inline std::vector<BYTE> LevelSettings(DWORD level, const char16_t* printer_name = u"VORMEX Sample Color MFP") {
  HANDLE printer = nullptr;
  std::u16string name = printer_name;
  EXPECT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
  DWORD needed = 0;
  GetPrinterW(printer, level, nullptr, 0, &needed);
  std::vector<BYTE> info(std::max<DWORD>(needed, sizeof(PRINTER_INFO_9W)));
  EXPECT_TRUE(GetPrinterW(printer, level, info.data(), DWORD(info.size()), &needed));
  ClosePrinter(printer);
  DEVMODEW* dm = reinterpret_cast<PRINTER_INFO_9W*>(info.data())->pDevMode;
  if (dm == nullptr) return {};
  const OEMDEV* record = FindOEMDevPtr(dm, SIZE_T(dm->dmSize) + dm->dmDriverExtra);
  if (record == nullptr) return {};
  const auto* bytes = reinterpret_cast<const BYTE*>(record);
  return std::vector<BYTE>(bytes, bytes + sizeof(OEMDEV));
}

}  // namespace sprinst_test
