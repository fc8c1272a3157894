// The printer's host address from its port, over printers and ports
// installed in the platform spooler: the transceive answer, the WSD device's
// location (through "wininet.dll" and by hand), the monitors' registry
// values in their order, network ports named by URL or share, and the
// result convention for a buffer too small.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/registry.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/text.h>
#include <plat/winspool.h>
#include <vx/printer_host_address.h>

namespace {

// Resolves printers to host addresses against a spooler and registry built from nothing for the
// running test. Data goes in by two routes, port and printer installs through plat::spool and
// direct registry writes, and comes out through vx::GetPrinterHostAddress or one of the narrower
// lookups. Where two sources could answer, the tests give them different hosts, so the text that
// comes back tells which one was used. The platform root and the withheld "wininet.dll" are
// process-wide, so SetUp and TearDown frame the tests.
constexpr char16_t kMonitors[] = u"System\\CurrentControlSet\\Control\\Print\\Monitors\\";

class HostAddress : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vx-address-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
  }
  void TearDown() override {
    // Two tests end with the module withheld; without this the next test would start on the hand
    // parser.
    plat::WithholdSystemModule("wininet.dll", false);
    std::error_code error;
    // The error_code overload does not throw, so a failed removal cannot end the test run.
    std::filesystem::remove_all(root_, error);
  }
  // Zero attributes leave the default of PrinterSetup in place, so a caller cannot ask for a
  // printer with no attributes through this helper. A URL or share can be given as the port
  // without a Port call before it.
  static void Printer(const std::u16string& name, const std::u16string& port, DWORD attributes = 0) {
    plat::spool::PrinterSetup setup;
    setup.name = name;
    setup.driver = u"VORMEX Address";
    setup.port = port;
    if (attributes != 0) setup.attributes = attributes;
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  }
  static void Port(const std::u16string& name, const std::u16string& monitor, const std::u16string& host) {
    ASSERT_EQ(plat::spool::InstallPort({name, monitor, host}), DWORD(ERROR_SUCCESS)) << plat::ToUtf8(name);
  }
  // The device id and uuid are derived from the port name: "WSD-B" gives WSDPRINT\WSD-B and
  // uuid:WSD-B. The device key test spells its registry paths from these two, so a change here
  // must be made there too.
  static void WsdPort(const std::u16string& name, const std::u16string& location) {
    plat::spool::PortSetup setup{name, u"WSD Port"};
    setup.device_id = u"WSDPRINT\\" + name;
    setup.uuid = u"uuid:" + name;
    setup.location = location;
    ASSERT_EQ(plat::spool::InstallPort(setup), DWORD(ERROR_SUCCESS));
  }
  // Sets a monitor's value for a port, making the key when needed.
  static void MonitorValue(const std::u16string& monitor_key, const std::u16string& port, LPCWSTR value,
                           const std::u16string& text) {
    HKEY key = nullptr;
    // Opens the key when it exists and creates it otherwise. A failed ASSERT leaves this helper
    // and not the calling test.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kMonitors + monitor_key + u"\\Ports\\" + port).c_str(), 0, nullptr,
                              0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             DWORD((text.size() + 1) * 2)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // The printer's address, or "<none>" when there is none; `size` gets the
  // size the lookup reported.
  static std::string Address(const std::u16string& printer, DWORD* size = nullptr) {
    // Zeroed because a lookup whose answer does not fit returns TRUE without touching the buffer;
    // such a printer would read here as an empty string. The test for small buffers calls the
    // lookup itself for that reason.
    CHAR out[64] = {};
    DWORD reported = 0;
    if (!vx::GetPrinterHostAddress(printer.c_str(), out, sizeof out, &reported)) return "<none>";
    if (size != nullptr) *size = reported;
    return out;
  }
  // Asks the monitors' values alone, by port name and without a printer, so a port that has just a
  // registry value can be looked up too.
  static std::string MonitorAddress(const std::u16string& port) {
    CHAR out[64] = {};
    DWORD size = 0;
    return vx::GetMonitorPortAddress(nullptr, port.c_str(), out, sizeof out, &size) ? out : "<none>";
  }

  std::filesystem::path root_;
};

TEST_F(HostAddress, EachKindOfPortAnswersItsWay) {
  Port(u"IP_10.1.2.3", u"Standard TCP/IP Port", u"10.1.2.3");
  MonitorValue(u"Standard TCP/IP Port", u"IP_10.1.2.3", u"IPAddress", u"10.9.9.9");
  WsdPort(u"WSD-1", u"http://192.168.5.7:5357/6a1c");
  Port(u"LPR1", u"LPR Port", u"lpr-server");
  Printer(u"TCP", u"IP_10.1.2.3");
  Printer(u"WSD", u"WSD-1");
  Printer(u"LPR", u"LPR1");
  Printer(u"IPP", u"http://host:631/ipp/x", PRINTER_ATTRIBUTE_NETWORK);
  Printer(u"IPPS", u"HTTPS://secure.example/IPP", PRINTER_ATTRIBUTE_NETWORK);
  Printer(u"Web", u"http://host/other", PRINTER_ATTRIBUTE_NETWORK);
  Printer(u"Share", u"\\\\server\\share", PRINTER_ATTRIBUTE_NETWORK);
  // The same port as "IPP"; the missing network attribute is the one difference, and it is what
  // turns the answer into none.
  Printer(u"Local http", u"http://host:631/ipp/x");
  Printer(u"Local", u"LPT1:");
  struct Case {
    const char16_t* printer;
    const char* address;
    DWORD nul;  // the reported size counts the NUL (the monitors' answers) or not (port names)
  };
  const Case cases[] = {
      {u"TCP", "10.1.2.3", 1},          // the transceive answer wins over the registry
      {u"WSD", "192.168.5.7", 1},       // the location's host without its port
      {u"LPR", "lpr-server", 1},        // the monitor's registry value
      {u"IPP", "host:631", 0},          // an http port keeps its port number
      {u"IPPS", "secure.example", 0},
      {u"Web", "<none>"},               // a path other than /ipp
      {u"Share", "server", 0},
      {u"Local http", "<none>"},        // not a network printer
      {u"Local", "<none>"},
      {u"No such printer", "<none>"},
  };
  for (const Case& c : cases) {
    DWORD size = 0;
    EXPECT_EQ(Address(c.printer, &size), c.address) << plat::ToUtf8(c.printer);
    if (std::strcmp(c.address, "<none>") != 0) {
      EXPECT_EQ(size, std::strlen(c.address) + c.nul) << c.address;
    }
  }

  // The same printer is asked again with the system parser gone; the answer must not depend on
  // which parser ran.
  plat::WithholdSystemModule("wininet.dll", true);
  EXPECT_EQ(Address(u"WSD"), "192.168.5.7") << "the hand parser's answer";
}

// The WSD device's key: subkeys without "uuid:" are passed over, a device of
// another class gives no host, and neither does a device key with no location.
TEST_F(HostAddress, WsdDeviceKeysAreReadWithinTheirRules) {
  WsdPort(u"WSD-A", u"http://10.3.3.3/");
  WsdPort(u"WSD-B", u"http://10.4.4.4/");
  Printer(u"A", u"WSD-A");
  Printer(u"B", u"WSD-B");
  // Takes the whole key path, unlike MonitorValue. Writing a value a second time replaces it,
  // which the steps below use to change one property of the device at a time.
  const auto set = [](const std::u16string& key_path, LPCWSTR name, const std::u16string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD((text.size() + 1) * 2));
    RegCloseKey(key);
  };
  const std::u16string enum_key = u"SYSTEM\\CurrentControlSet\\Enum\\WSDPRINT\\";
  set(enum_key + u"WSD-A\\UMB\\000-no-id", u"LocationInformation", u"http://10.9.9.9/");
  EXPECT_EQ(Address(u"A"), "10.3.3.3");
  set(enum_key + u"WSD-B\\UMB\\uuid:WSD-B", u"Class", u"Printer");
  EXPECT_EQ(Address(u"B"), "<none>") << "not a WSD print device";
  set(enum_key + u"WSD-B\\UMB\\uuid:WSD-B", u"Class", u"wsdprintdevice");
  // Also puts the device back in working order, so the next failure can come from the location's
  // size alone.
  EXPECT_EQ(Address(u"B"), "10.4.4.4") << "the class compares without case";
  set(enum_key + u"WSD-B\\UMB\\uuid:WSD-B", u"LocationInformation", std::u16string(3000, u'x'));
  // 3,000 characters and the NUL take 6,002 bytes.
  EXPECT_EQ(Address(u"B"), "<none>") << "a value above 4 KiB is no address";
}

TEST_F(HostAddress, UrlHostsByHandAndThroughTheSystem) {
  struct Case {
    const char16_t* url;
    const char16_t* system;  // through "wininet.dll"
    const char16_t* hand;    // the hand parser
  };
  // The parsers differ in two ways: the system keeps the brackets of an IPv6 host and decodes %41
  // to "A", while the hand parser drops the brackets and leaves the escape as it stands. A null
  // column means that no host may be found.
  const Case cases[] = {
      {u"http://192.168.5.7:5357/6a1c", u"192.168.5.7", u"192.168.5.7"},
      {u"http://[fe80::1]:5357/x", u"[fe80::1]", u"fe80::1"},
      {u"http://[fe80::2]", u"[fe80::2]", u"fe80::2"},
      {u"http://[fe80::3", u"fe80::3", u"fe80::3"},  // refused by the system; by hand it runs to the end
      {u"http://host%41/", u"hostA", u"host%41"},
      {u"no url at all", nullptr, nullptr},
      {u"http:///path", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    for (const bool withheld : {false, true}) {
      plat::WithholdSystemModule("wininet.dll", withheld);
      const char16_t* want = withheld ? c.hand : c.system;
      WCHAR out[64] = {};
      const BOOL found = vx::GetHostFromUrl(c.url, out, 64);
      EXPECT_EQ(found != FALSE, want != nullptr) << plat::ToUtf8(c.url) << (withheld ? " by hand" : "");
      // Both are tested because a wrong result above does not stop the test, and a string cannot
      // be built from a null pointer.
      if (found && want) {
        EXPECT_EQ(std::u16string(out), want) << plat::ToUtf8(c.url);
      }
    }
  }
  WCHAR small[5] = {};
  // The loop ended with the module withheld, so this is the hand parser. Five units hold four
  // letters and the NUL, and the cut host still counts as found.
  ASSERT_TRUE(vx::GetHostFromUrl(u"http://printer.example/", small, 5));
  EXPECT_EQ(std::u16string(small), u"prin") << "cut to the capacity with its terminator";
}

TEST_F(HostAddress, MonitorsAnswerInTheirOrderAndAnEmptyValueIsNone) {
  // Listed in the order of the lookup; "row-4" and "row-6" below are places in this list counted
  // from one.
  const char16_t* monitors[] = {u"Standard TCP/IP Port", u"ZVT Port",  u"Tavro Port", u"LPR Port",
                                u"Tavro Port+",          u"Digital Network Port", u"HP Standard TCP/IP Port"};
  for (int i = 0; i < 7; ++i) {
    const std::u16string port = u"M" + std::u16string(1, char16_t(u'1' + i));
    Port(port, monitors[i], u"host-" + port);
    EXPECT_EQ(MonitorAddress(port), "host-" + plat::ToUtf8(port)) << plat::ToUtf8(monitors[i]);
  }
  // The later monitor is written first, so the order of writing cannot explain the answer.
  MonitorValue(u"Digital Network Port", u"BOTH", u"TCP/IP Address", u"row-6");
  MonitorValue(u"LPR Port", u"BOTH", u"Server Name", u"row-4");
  EXPECT_EQ(MonitorAddress(u"BOTH"), "row-4") << "the first monitor with a value wins";
  MonitorValue(u"ZVT Port", u"EMPTY", u"IPAddress", u"");
  EXPECT_EQ(MonitorAddress(u"EMPTY"), "<none>") << "an empty value is no address";
  MonitorValue(u"Tavro Port+", u"EMPTY", u"IPAddress", u"after-empty");
  EXPECT_EQ(MonitorAddress(u"EMPTY"), "after-empty") << "the lookup goes on past an empty value";
  // 300 characters and the NUL take 602 bytes.
  MonitorValue(u"ZVT Port", u"LONG", u"IPAddress", std::u16string(300, u'x'));
  EXPECT_EQ(MonitorAddress(u"LONG"), "<none>") << "a value above 512 bytes is not read";
  // Even under the shortest monitor name the path is 48 + 8 + 7 + 1,000 = 1,063 characters.
  const std::u16string long_port(1000, u'p');
  EXPECT_EQ(MonitorAddress(long_port), "<none>") << "a path past 1,023 characters is not opened";
}

TEST_F(HostAddress, ABufferTooSmallGetsTheSizeAndStaysUntouched) {
  const std::u16string host = u"printer-" + std::u16string(62, u'h') + u".example";  // 78 characters
  Port(u"LONG", u"Standard TCP/IP Port", host);
  Printer(u"Long", u"LONG");
  Printer(u"Long share", u"\\\\" + host + u"\\q", PRINTER_ATTRIBUTE_NETWORK);
  for (const char16_t* printer : {u"Long", u"Long share"}) {
    CHAR out[63];
    // The fill shows any byte written, a lone terminator included.
    std::memset(out, '#', sizeof out);
    DWORD size = 0;
    SetLastError(ERROR_SUCCESS);
    // A short buffer is still a success; a caller learns of it from the last error, which is
    // cleared above so that the code must come from this call.
    EXPECT_TRUE(vx::GetPrinterHostAddress(printer, out, sizeof out, &size)) << plat::ToUtf8(printer);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    // 78 + 1 = 79 for both printers, though a share that fits reports its size without the NUL.
    EXPECT_EQ(size, host.size() + 1) << "the bytes needed with the NUL";
    EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, '#'));
  }
  CHAR fits[80] = {};
  DWORD size = 0;
  // A stale error is planted to show that success clears it; otherwise a caller would take a good
  // answer for a short buffer.
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  // Nothing follows the server name here, so the host runs to the end of the text.
  ASSERT_TRUE(vx::GetHostFromSharePort((u"\\\\" + host).c_str(), fits, sizeof fits, &size));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(size, host.size()) << "a share's size is the text's bytes";
  EXPECT_EQ(std::string(fits), plat::ToUtf8(host));
}

TEST_F(HostAddress, TransceiveNameOfAPort) {
  // The returned owner lives to the end of the full expression, long enough for the string to copy
  // its text.
  EXPECT_EQ(std::u16string(vx::BuildXcvPortName(u"IP_1").get()), u",XcvPort IP_1");
  EXPECT_EQ(std::u16string(vx::BuildXcvPortName(nullptr).get()), u",XcvPort ");
}

}  // namespace
