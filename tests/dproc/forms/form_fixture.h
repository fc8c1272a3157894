// A test root with form files on its drive C: and the registry vendor word
// "ORVANTA"; the form lists of printer "Form Printer" of driver
// "VORMEX Form Test".
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/registry.h>
#include <plat/text.h>
#include <vx/colour_lists.h>
#include <vx/form_file.h>
#include <vx/user_hive.h>

#include <dproc/form_lists.h>

#include "../../platform/store/temp_root.h"

namespace formtest {

inline constexpr char16_t kPrinter[] = u"Form Printer";
inline constexpr char16_t kDriver[] = u"VORMEX Form Test";
inline constexpr char16_t kListKey[] = u"Software\\ORVANTA\\VORMEX Form Test\\Form Printer";

// A header of `version` with `header_size` in its size field and the ANSI
// name `name`, cut or padded to `bytes` bytes of file.
inline std::vector<BYTE> FormBytes(WORD version, size_t bytes, const char* name = "Form",
                                   WORD header_size = 224) {
  std::vector<BYTE> data(std::max<size_t>(bytes, 224), 0);
  std::memcpy(data.data(), kFormFileMagic, 4);
  data[4] = BYTE(version);
  data[6] = BYTE(header_size);
  std::memcpy(data.data() + 16, name, std::strlen(name));
  for (size_t i = 224; i < data.size(); ++i) data[i] = BYTE(i);
  data.resize(bytes);
  return data;
}

class FormRoot : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    auto& vendor = vx::ModuleDeviceSettings().vendorName;
    std::memset(vendor, 0, sizeof vendor);
    std::memcpy(vendor, u"ORVANTA", 8 * sizeof(WCHAR));
    std::filesystem::create_directories(root_ / "drive_c" / "forms");
  }
  // Writes C:\forms\<name> and returns its platform path.
  std::u16string WriteForm(const std::string& name, const std::vector<BYTE>& bytes) {
    std::ofstream(root_ / "drive_c" / "forms" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return Path(name);
  }
  std::u16string MakeFifo(const std::string& name) {
    EXPECT_EQ(mkfifo((root_ / "drive_c" / "forms" / name).c_str(), 0600), 0);
    return Path(name);
  }
  static std::u16string Path(const std::string& name) { return u"C:\\forms\\" + plat::FromUtf8(name); }

  HKEY ListKey() {
    HKEY key = nullptr;
    EXPECT_EQ(OpenUserRegKey(nullptr, TRUE, kListKey, &key), ERROR_SUCCESS);
    return key;
  }
  // Stores the values "Form1" ... from `values` (with their terminators
  // unless `terminated` is false) and "FormCount" = `count`.
  void StoreList(const std::vector<std::u16string>& values, DWORD count, bool terminated = true) {
    HKEY key = ListKey();
    for (size_t i = 0; i < values.size(); ++i) {
      const std::u16string name = u"Form" + plat::FromUtf8(std::to_string(i + 1));
      const DWORD bytes = DWORD((values[i].size() + (terminated ? 1 : 0)) * sizeof(char16_t));
      ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(values[i].c_str()), bytes),
                ERROR_SUCCESS);
    }
    ASSERT_EQ(RegSetValueExW(key, u"FormCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // "FormCount" and the values from "Form1" up to the first missing one.
  std::pair<DWORD, std::vector<std::u16string>> StoredList() {
    HKEY key = ListKey();
    DWORD count = 0, type = 0, size = 4;
    RegQueryValueExW(key, u"FormCount", nullptr, &type, reinterpret_cast<LPBYTE>(&count), &size);
    std::vector<std::u16string> values;
    for (int n = 1;; ++n) {
      WCHAR text[600] = {};
      size = sizeof text - 2;
      const std::u16string name = u"Form" + plat::FromUtf8(std::to_string(n));
      if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(text), &size) != ERROR_SUCCESS)
        break;
      EXPECT_EQ(type, DWORD(REG_SZ));
      EXPECT_EQ(text[size / 2 - 1], 0) << "stored with its terminator";
      values.emplace_back(text);
    }
    RegCloseKey(key);
    return {count, values};
  }
};

}  // namespace formtest
