// A test root with one installed printer that the test's user administers,
// the registry vendor word "ORVANTA" and the built-in watermark lists.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/registry.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>
#include <vx/colour_lists.h>
#include <vx/user_hive.h>

#include <dproc/watermark_stores.h>

#include "../../platform/store/temp_root.h"
#include "../dproc_test_support.h"

namespace wmktest {

inline constexpr char16_t kPrinter[] = u"Watermark Printer";
inline constexpr char16_t kDriver[] = u"VORMEX Watermark Test";
inline constexpr char16_t kUserKey[] = u"Software\\ORVANTA\\VORMEX Watermark Test\\Watermark Printer";

inline WmkInfo Record(const char16_t* title, SHORT style = 1) {
  WmkInfo record{};
  for (int i = 0; title[i] != 0 && i < 31; ++i) record.szWmkTitle[i] = title[i];
  record.nStyle = style;
  record.wSize = 72;
  return record;
}

// A text field of a packed record (records of 449 bytes sit at odd
// addresses), up to its terminator or its end: Text(r.szWmkTitle, sizeof r.szWmkTitle).
inline std::u16string Text(const void* field, size_t bytes) {
  std::u16string units(bytes / 2, u'\0');
  std::memcpy(units.data(), field, bytes);
  return units.substr(0, units.find(u'\0'));
}

inline std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

class WatermarkRoot : public PrinterRootTest {
 protected:
  void SetUp() override {
    PrinterRootTest::SetUp();
    dproctest::SetText(vx::ModuleDeviceSettings().vendorName, u"ORVANTA");  // the registry vendor word
    vx::ResetColourLists(&vx::ModuleColourLists());
    InstallAndOpen(kPrinter, kDriver, u"LPT1:");
  }

  // A printer data value's bytes; none when it is missing.
  std::optional<std::vector<BYTE>> Data(const std::u16string& name) const {
    DWORD type = 0, size = 0;
    const DWORD status = GetPrinterDataW(printer_, name.c_str(), &type, nullptr, 0, &size);
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) return std::nullopt;
    std::vector<BYTE> value(size);
    if (size != 0 && GetPrinterDataW(printer_, name.c_str(), &type, value.data(), size, &size) != ERROR_SUCCESS)
      return std::nullopt;
    return value;
  }
  void SetData(const std::u16string& name, DWORD type, const void* data, DWORD size) const {
    ASSERT_EQ(SetPrinterDataW(printer_, name.c_str(), type, static_cast<LPBYTE>(const_cast<void*>(data)), size),
              DWORD(ERROR_SUCCESS));
  }
  std::optional<DWORD> SharedCount() const {
    const auto value = Data(u"WMInfoCnt");
    if (!value || value->size() != 4) return std::nullopt;
    DWORD count;
    std::memcpy(&count, value->data(), 4);
    return count;
  }
  // The shared list as GetPrinterWaterMarks reads it; none on failure.
  std::optional<std::vector<WmkInfo>> Shared() const {
    WmkInfo* block = nullptr;
    const LONG count = vx::dproc::GetPrinterWaterMarks(printer_, &block);
    if (block == nullptr) return std::nullopt;
    std::vector<WmkInfo> records(block, block + count);
    WmkInfo zero{};
    EXPECT_EQ(std::memcmp(&block[count], &zero, sizeof zero), 0) << "one zeroed record follows";
    LocalFree(block);
    return records;
  }
};

}  // namespace wmktest
