// Device lists: every port tied to a device file is a USB printer device
// whose device key names its port; lists are snapshots.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <plat/error.h>
#include <plat/outside.h>
#include <plat/setupapi.h>
#include <plat/text.h>

#include "../store/temp_root.h"

namespace {

class DeviceInfoSetTest : public TempRootTest {
 protected:
  // Every port is tied to the same file, which is simply rewritten. A failed ASSERT here returns
  // from Tie only, and the calling test goes on.
  void Tie(std::u16string_view port) {
    const auto file = root_ / "device.ini";
    std::ofstream(file) << "[Device]\n";
    ASSERT_TRUE(plat::outside::SetPortDeviceFile(port, file));
  }
  // Each device's enumerator and "PortName".
  static std::vector<std::u16string> Devices(HDEVINFO set) {
    std::vector<std::u16string> out;
    SP_DEVINFO_DATA data{};
    data.cbSize = sizeof data;
    // The failing call that ends the loop sets the last error checked below, which tells the end
    // of the list from a real failure.
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &data); ++i) {
      DWORD required = 0;
      // The first call passes no buffer and must fail, yet still report the size needed.
      EXPECT_FALSE(SetupDiGetDeviceRegistryPropertyW(set, &data, SPDRP_ENUMERATOR_NAME, nullptr, nullptr, 0, &required));
      EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
      // The size is in bytes and a WCHAR takes two, hence the halving.
      std::u16string enumerator(required / 2, u'\0');
      EXPECT_TRUE(SetupDiGetDeviceRegistryPropertyW(set, &data, SPDRP_ENUMERATOR_NAME, nullptr,
                                                    reinterpret_cast<PBYTE>(enumerator.data()), required, &required));
      HKEY key = SetupDiOpenDevRegKey(set, &data, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
      // Failure is INVALID_HANDLE_VALUE here, not a null key.
      EXPECT_NE(key, reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE));
      WCHAR port[64] = {};
      DWORD size = sizeof port, type = 0;
      EXPECT_EQ(RegQueryValueExW(key, u"PortName", nullptr, &type, reinterpret_cast<LPBYTE>(port), &size),
                ERROR_SUCCESS);
      EXPECT_EQ(type, DWORD(REG_SZ));
      RegCloseKey(key);
      // Going through c_str() cuts the enumerator at its first NUL; a terminator counted in the
      // size would otherwise stay in the string and break the comparison.
      out.push_back(std::u16string(enumerator.c_str()) + u":" + port);
    }
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_ITEMS));
    return out;
  }
};

TEST_F(DeviceInfoSetTest, PortsWithDeviceFilesAreUsbPrinters) {
  HDEVINFO empty = SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
  ASSERT_NE(empty, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(Devices(empty).empty());
  // Tied in reverse order and partly in lower case, yet the list must come back sorted and in
  // upper case.
  Tie(u"usb002");
  Tie(u"USB001");
  HDEVINFO set = SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
  EXPECT_EQ(Devices(set), (std::vector<std::u16string>{u"USBPRINT:USB001", u"USBPRINT:USB002"}));
  // A list is a snapshot: the earlier one stays empty.
  EXPECT_TRUE(Devices(empty).empty());
  ASSERT_TRUE(plat::outside::ClearPortDeviceFile(u"USB002"));
  // The enumerator filter ignores case, and the cleared port is gone from this new list.
  HDEVINFO later = SetupDiGetClassDevsW(nullptr, u"usbprint", nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
  EXPECT_EQ(Devices(later), (std::vector<std::u16string>{u"USBPRINT:USB001"}));
  // A filter that matches nothing still gives a valid, empty list, which has to be destroyed like
  // the others.
  HDEVINFO other = SetupDiGetClassDevsW(nullptr, u"PCI", nullptr, DIGCF_ALLCLASSES);
  EXPECT_TRUE(Devices(other).empty());
  for (HDEVINFO s : {empty, set, later, other}) EXPECT_TRUE(SetupDiDestroyDeviceInfoList(s));
  // The loop has already destroyed this list, so its handle must now be refused.
  EXPECT_FALSE(SetupDiDestroyDeviceInfoList(set));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(DeviceInfoSetTest, RefusesWhatItCannotList) {
  // With no class given, DIGCF_ALLCLASSES is required; adding DIGCF_DEVICEINTERFACE to it is
  // refused as well.
  EXPECT_EQ(SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_PRESENT), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES | DIGCF_DEVICEINTERFACE),
            INVALID_HANDLE_VALUE);
  Tie(u"USB001");
  HDEVINFO set = SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
  SP_DEVINFO_DATA data{};
  // Index 0 exists because a port is tied, so this failure comes from cbSize still being 0, not
  // from the end of the list.
  EXPECT_FALSE(SetupDiEnumDeviceInfo(set, 0, &data));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_USER_BUFFER));
  data.cbSize = sizeof data;
  ASSERT_TRUE(SetupDiEnumDeviceInfo(set, 0, &data));
  // The device is valid but has no value for this property, which gives a different error from the
  // short buffer in Devices.
  EXPECT_FALSE(SetupDiGetDeviceRegistryPropertyW(set, &data, SPDRP_HARDWAREID, nullptr, nullptr, 0, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  EXPECT_EQ(SetupDiOpenDevRegKey(set, &data, DICS_FLAG_GLOBAL, 0, DIREG_DRV, KEY_READ),
            reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE));
  SetupDiDestroyDeviceInfoList(set);
}

}  // namespace
