// Ports of port monitors: the values each monitor keeps in the registry, the
// WSD device's key, the transceive channel with its access rule and its
// answers with the size protocol.
#include <string>

#include <plat/registry.h>
#include <plat/winspool.h>

#include "spooler_fixture.h"

namespace {

using plat::spool::InstallPort;
using plat::spool::PortSetup;

// Installs ports with InstallPort and checks them from two sides: the values left under each
// monitor's Ports key, read back by Text, and the answers XcvDataW gives on a handle from OpenXcv.
// Two tests become administrator at once. The access test installs its port and tries the channel
// as a plain user first, so the place of BecomeAdministrator there is part of the check.
class PortsTest : public SpoolerTest {
 protected:
  // A missing key and a missing value come back as two different marker texts, so a failed
  // comparison shows which of them was absent.
  static std::u16string Text(const std::u16string& path, LPCWSTR name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return u"<no key>";
    WCHAR text[128] = {};
    // Two of the 256 bytes are held back. The zero-filled array therefore stays terminated even
    // when the stored value has no NUL of its own.
    DWORD size = sizeof text - 2;
    const LONG status = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? text : u"<no value>";
  }
  // Gives null when the open fails and leaves the last error for the caller to read. A handle it
  // returns is closed with ClosePrinter.
  static HANDLE OpenXcv(const std::u16string& port, PRINTER_DEFAULTSW* defaults) {
    HANDLE xcv = nullptr;
    return OpenPrinterW((u",XcvPort " + port).c_str(), &xcv, defaults) ? xcv : nullptr;
  }
  static constexpr char16_t kMonitors[] = u"System\\CurrentControlSet\\Control\\Print\\Monitors\\";
};

TEST_F(PortsTest, EachMonitorKeepsItsValues) {
  BecomeAdministrator();
  struct Case {
    const char16_t* monitor;
    const char16_t* value;
  };
  // The second column is the value in which the monitor stores the host. Most use IPAddress, but
  // two have a name of their own.
  const Case cases[] = {{u"Standard TCP/IP Port", u"IPAddress"}, {u"ZVT Port", u"IPAddress"},
                        {u"Tavro Port", u"IPAddress"},           {u"LPR Port", u"Server Name"},
                        {u"Tavro Port+", u"IPAddress"},          {u"Digital Network Port", u"TCP/IP Address"},
                        {u"HP Standard TCP/IP Port", u"IPAddress"}};
  int n = 0;
  for (const Case& c : cases) {
    // The rows become P0, P1 and so on in table order, so the LPR row, the fourth, is P3. The
    // check after the loop relies on that, and a single digit is enough for up to ten rows.
    const std::u16string port = u"P" + std::u16string(1, char16_t(u'0' + n++));
    ASSERT_EQ(InstallPort({port, c.monitor, u"10.0.0.9", u"q1"}), DWORD(ERROR_SUCCESS)) << plat::ToUtf8(c.monitor);
    EXPECT_EQ(Text(kMonitors + std::u16string(c.monitor) + u"\\Ports\\" + port, c.value), u"10.0.0.9");
  }
  EXPECT_EQ(Text(kMonitors + std::u16string(u"LPR Port\\Ports\\P3"), u"Printer Name"), u"q1");
  // P0 belongs to the Standard TCP/IP monitor while this asks for the ZVT one, so a port name is
  // unique across monitors and not just within one.
  EXPECT_EQ(InstallPort({u"p0", u"ZVT Port", u"h"}), DWORD(ERROR_ALREADY_EXISTS)) << "names compare without case";
  EXPECT_EQ(InstallPort({u"X", u"No Such Monitor", u"h"}), DWORD(ERROR_UNKNOWN_PORT));
  EXPECT_EQ(InstallPort({u"X", u"LPR Port"}), DWORD(ERROR_INVALID_PARAMETER)) << "a host is needed";
  EXPECT_EQ(InstallPort({u"X,Y", u"LPR Port", u"h"}), DWORD(ERROR_INVALID_PARAMETER));

  // The monitor is named in lower case here and is still found.
  PortSetup wsd{u"WSD-1", u"wsd port"};
  wsd.device_id = u"WSDPRINT\\VX_1";
  wsd.uuid = u"uuid:6a1c";
  wsd.location = u"http://192.168.5.7:5357/6a1c";
  ASSERT_EQ(InstallPort(wsd), DWORD(ERROR_SUCCESS));
  // The device's key is built from the device id, then UMB, then the uuid, all below Enum.
  const std::u16string device = u"SYSTEM\\CurrentControlSet\\Enum\\WSDPRINT\\VX_1\\UMB\\uuid:6a1c";
  EXPECT_EQ(Text(device, u"Class"), u"WSDPrintDevice");
  EXPECT_EQ(Text(device, u"LocationInformation"), wsd.location);
  EXPECT_EQ(Text(kMonitors + std::u16string(u"WSD Port\\Ports\\WSD-1"), u"DeviceID"), wsd.device_id);
  // A fresh port name is needed here, or the refusal could come from the duplicate name instead of
  // the device id.
  wsd.name = u"WSD-2";
  wsd.device_id = u"..\\..\\Control";
  EXPECT_EQ(InstallPort(wsd), DWORD(ERROR_INVALID_PARAMETER)) << "the device id stays below Enum";
}

TEST_F(PortsTest, TransceiveChannelAnswersFromTheInstalledPort) {
  BecomeAdministrator();
  ASSERT_EQ(InstallPort({u"IP_10.0.0.9", u"Standard TCP/IP Port", u"10.0.0.9"}), DWORD(ERROR_SUCCESS));
  PortSetup wsd{u"WSD-1", u"WSD Port"};
  wsd.device_id = u"WSDPRINT\\VX_1", wsd.uuid = u"uuid:1", wsd.location = u"http://h/";
  ASSERT_EQ(InstallPort(wsd), DWORD(ERROR_SUCCESS));
  // Another host in the monitor's registry value does not change the answer.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (kMonitors + std::u16string(u"Standard TCP/IP Port\\Ports\\IP_10.0.0.9")).c_str(),
                          0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  // The size is in bytes with the NUL: 8 characters and the NUL make 9 units of 2 bytes, which is
  // 18.
  ASSERT_EQ(RegSetValueExW(key, u"IPAddress", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"10.9.9.9"), 18), ERROR_SUCCESS);
  RegCloseKey(key);

  PRINTER_DEFAULTSW admin{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
  HANDLE xcv = OpenXcv(u"ip_10.0.0.9", &admin);
  ASSERT_NE(xcv, nullptr) << GetLastError();
  DWORD needed = 0, status = 0;
  // The call itself succeeds even without a buffer. The outcome of the request is in status, so
  // both have to be checked.
  ASSERT_TRUE(XcvDataW(xcv, u"IPAddress", nullptr, 0, nullptr, 0, &needed, &status));
  EXPECT_EQ(status, DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(needed, 18u);
  WCHAR text[16] = {};
  // One byte less than the 18 needed.
  ASSERT_TRUE(XcvDataW(xcv, u"IPAddress", nullptr, 0, reinterpret_cast<BYTE*>(text), 17, &needed, &status));
  EXPECT_EQ(status, DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(text[0], 0) << "a short buffer is not written";
  ASSERT_TRUE(XcvDataW(xcv, u"IPAddress", nullptr, 0, reinterpret_cast<BYTE*>(text), sizeof text, &needed, &status));
  EXPECT_EQ(status, DWORD(ERROR_SUCCESS));
  EXPECT_EQ(std::u16string(text), u"10.0.0.9");
  // An unsupported value also sets needed to 0, which replaces the 18 left by the call before.
  ASSERT_TRUE(XcvDataW(xcv, u"DeviceID", nullptr, 0, nullptr, 0, &needed, &status));
  EXPECT_EQ(needed, 0u);
  EXPECT_EQ(status, DWORD(ERROR_NOT_SUPPORTED));
  DWORD size = 0;
  EXPECT_FALSE(GetPrinterW(xcv, 2, nullptr, 0, &size)) << "a transceive handle is no printer";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(ClosePrinter(xcv));

  HANDLE wsd_xcv = OpenXcv(u"WSD-1", nullptr);
  ASSERT_NE(wsd_xcv, nullptr);
  ASSERT_TRUE(XcvDataW(wsd_xcv, u"IPAddress", nullptr, 0, nullptr, 0, &needed, &status));
  EXPECT_EQ(needed, 0u);
  // The id has 13 characters, so with its NUL it takes 28 of the 32 bytes in text.
  ASSERT_TRUE(XcvDataW(wsd_xcv, u"DeviceID", nullptr, 0, reinterpret_cast<BYTE*>(text), sizeof text, &needed, &status));
  EXPECT_EQ(std::u16string(text), u"WSDPRINT\\VX_1");
  ClosePrinter(wsd_xcv);

  // A printer's own port is a local port: it opens and answers nothing.
  HANDLE local = OpenXcv(u"IP_192.0.2.10", nullptr);
  ASSERT_NE(local, nullptr);
  ASSERT_TRUE(XcvDataW(local, u"IPAddress", nullptr, 0, nullptr, 0, &needed, &status));
  EXPECT_EQ(needed, 0u);
  ClosePrinter(local);
  EXPECT_EQ(OpenXcv(u"NOPORT", nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
  HANDLE printer = Open();
  // A printer handle makes the call itself fail with a last error, unlike an unsupported value on
  // a channel, which is reported through status.
  EXPECT_FALSE(XcvDataW(printer, u"IPAddress", nullptr, 0, nullptr, 0, &needed, &status));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  ClosePrinter(printer);
}

TEST_F(PortsTest, AdministerAccessToAChannelIsForAdministrators) {
  ASSERT_EQ(InstallPort({u"LPR1", u"LPR Port", u"server1"}), DWORD(ERROR_SUCCESS));
  PRINTER_DEFAULTSW admin{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
  EXPECT_EQ(OpenXcv(u"LPR1", &admin), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  // The same user gets in when no access is asked for, so the refusal above was for the administer
  // right and not for the port.
  HANDLE xcv = OpenXcv(u"LPR1", nullptr);
  EXPECT_NE(xcv, nullptr);
  ClosePrinter(xcv);
  BecomeAdministrator();
  xcv = OpenXcv(u"LPR1", &admin);
  EXPECT_NE(xcv, nullptr);
  ClosePrinter(xcv);
}

}  // namespace
