// Opening printers (with the access rule) and reading and changing them.
#include <plat/registry.h>

#include <cstring>
#include <string>

#include "spooler_fixture.h"

namespace {

// Opens printers with different rights, reads them at several levels and changes them through
// SetPrinterW. The tests of administer access show a refusal on a user's handle, call
// BecomeAdministrator and then open a second handle, because the right is decided when the printer
// is opened. Records are read through Query into a byte vector whose structures point into that
// same vector, so it has to stay alive while they are used. AccessCase is one row of the table
// behind the first test.
struct AccessCase {
  const char* label;
  DWORD access;
  bool needs_admin;
};

// The last three rows ask for the administer right, alone or as part of a wider mask. An access of
// 0 asks for nothing special and is open to users.
const AccessCase kAccessCases[] = {
    {"default", 0, false},
    {"use", PRINTER_ACCESS_USE, false},
    {"read", PRINTER_READ, false},
    {"generic read", GENERIC_READ, false},
    {"administer", PRINTER_ACCESS_ADMINISTER, true},
    {"all access", PRINTER_ALL_ACCESS, true},
    {"generic all", GENERIC_ALL, true},
};

TEST_F(SpoolerTest, AdministerAccessIsOnlyForListedAdministrators) {
  // The user's round has to come first: nothing in the loop takes the administrator's rights back,
  // so in the other order both rounds would run as administrator.
  for (bool admin : {false, true}) {
    if (admin) BecomeAdministrator();
    for (const AccessCase& c : kAccessCases) {
      SCOPED_TRACE(std::string(c.label) + (admin ? " as administrator" : " as user"));
      PRINTER_DEFAULTSW defaults{nullptr, nullptr, c.access};
      HANDLE printer = nullptr;
      bool granted = OpenPrinterW(kPrinter, &printer, &defaults);
      // For a user the "administer" row gives false and the "read" row true; for an administrator
      // every row gives true.
      EXPECT_EQ(granted, admin || !c.needs_admin);
      if (granted) EXPECT_TRUE(ClosePrinter(printer));
      else EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    }
  }
}

TEST_F(SpoolerTest, OpenRejectsUnknownAndOverlongNames) {
  HANDLE printer = nullptr;
  // An unknown name, one of 221 characters and an empty one all end in the same error, so a caller
  // cannot tell them apart.
  for (const std::u16string& name : {std::u16string(u"No Such Printer"), std::u16string(221, u'p'),
                                     std::u16string()}) {
    EXPECT_FALSE(OpenPrinterW(name.c_str(), &printer, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
  }
  HANDLE again = Open(PRINTER_ACCESS_USE, u"TEST PRINTER");  // any case
  // The refused call must leave the handle open, or the ClosePrinter after it would fail.
  EXPECT_FALSE(CloseHandle(again)) << "printers are closed by ClosePrinter";
  EXPECT_TRUE(ClosePrinter(again));
  EXPECT_FALSE(ClosePrinter(again));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(SpoolerTest, GetPrinterGivesEachLevelByTheSizeProtocol) {
  HANDLE printer = Open();
  // The vector returned owns the texts its structure points to, which is why each level is kept in
  // a variable of its own below.
  auto level = [&](DWORD n) {
    return Query([&](LPBYTE b, DWORD s, LPDWORD need) { return GetPrinterW(printer, n, b, s, need); });
  };
  std::vector<BYTE> one = level(1);
  auto* info1 = reinterpret_cast<PRINTER_INFO_1W*>(one.data());
  EXPECT_EQ(std::u16string(info1->pName), kPrinter);
  // The text lies in the caller's buffer, so there is no second block to free.
  EXPECT_TRUE(Inside(one, info1->pName));

  std::vector<BYTE> two = level(2);
  auto* info2 = reinterpret_cast<PRINTER_INFO_2W*>(two.data());
  EXPECT_EQ(std::u16string(info2->pPrinterName), kPrinter);
  EXPECT_EQ(std::u16string(info2->pDriverName), u"VORMEX Test Driver");
  EXPECT_EQ(std::u16string(info2->pPortName), u"IP_192.0.2.10");
  EXPECT_EQ(std::u16string(info2->pPrintProcessor), u"winprint");
  ASSERT_NE(info2->pDevMode, nullptr);
  EXPECT_TRUE(Inside(two, info2->pDevMode));
  EXPECT_EQ(info2->pDevMode->dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(std::u16string(info2->pDevMode->dmDeviceName), kPrinter);
  // Texts of odd lengths may share the buffer with the DEVMODE, so its address is checked for
  // 8-byte alignment.
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(info2->pDevMode) % 8, 0u);

  std::vector<BYTE> five = level(5);
  auto* info5 = reinterpret_cast<PRINTER_INFO_5W*>(five.data());
  EXPECT_EQ(std::u16string(info5->pPortName), u"IP_192.0.2.10");
  EXPECT_EQ(info5->Attributes, info2->Attributes);

  DWORD needed = 0;
  // The level is judged before the size: an unknown one gives ERROR_INVALID_LEVEL even with no
  // buffer.
  EXPECT_FALSE(GetPrinterW(printer, 3, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_LEVEL));
  ClosePrinter(printer);
}

TEST_F(SpoolerTest, SetPrinterNeedsAdministerAccessAndKeepsNamesUnique) {
  plat::spool::PrinterSetup other;
  other.name = u"Other";
  other.driver = u"D";
  ASSERT_EQ(plat::spool::InstallPrinter(other), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(plat::spool::InstallPrinter(other), DWORD(ERROR_PRINTER_ALREADY_EXISTS));
  other.name = std::u16string(221, u'p');
  EXPECT_EQ(plat::spool::InstallPrinter(other), DWORD(ERROR_INVALID_PRINTER_NAME));
  // The comparison includes the order: Other was installed after the fixture's printer and yet
  // comes first. It also shows that the two refused installs left no entry.
  EXPECT_EQ(plat::spool::PrinterNames(), (std::vector<std::u16string>{u"Other", kPrinter}));

  HANDLE user = Open();
  std::vector<BYTE> two = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterW(user, 2, b, s, n); });
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(two.data());
  std::u16string comment = u"Second floor";
  // The record now points to a string outside its buffer, so comment has to live until the last
  // SetPrinterW that uses the record.
  info->pComment = comment.data();
  EXPECT_FALSE(SetPrinterW(user, 2, two.data(), 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

  BecomeAdministrator();
  HANDLE admin = Open(PRINTER_ALL_ACCESS);
  // The record is the one refused above; only the handle differs.
  ASSERT_TRUE(SetPrinterW(admin, 2, two.data(), 0)) << GetLastError();
  // This differs from the existing Other only in case, which is enough to clash.
  std::u16string taken = u"OTHER";
  info->pPrinterName = taken.data();
  EXPECT_FALSE(SetPrinterW(admin, 2, two.data(), 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PRINTER_ALREADY_EXISTS));

  // The user's older handle sees the new comment. The name is still the old one, so the refused
  // rename changed nothing.
  std::vector<BYTE> after = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterW(user, 2, b, s, n); });
  auto* now = reinterpret_cast<PRINTER_INFO_2W*>(after.data());
  EXPECT_EQ(std::u16string(now->pComment), comment);
  EXPECT_EQ(std::u16string(now->pPrinterName), kPrinter);
  ClosePrinter(admin);
  ClosePrinter(user);
}

// A pause shows in the printer's status until it is resumed; only an
// administrator gives either command, and no other command is taken.
TEST_F(SpoolerTest, APausedPrinterSaysSoUntilResumed) {
  HANDLE user = Open();
  // Reads the record anew at each call and copies the number out before the vector is gone.
  const auto status = [&] {
    std::vector<BYTE> two = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterW(user, 2, b, s, n); });
    return reinterpret_cast<const PRINTER_INFO_2W*>(two.data())->Status;
  };
  // At level 0 there is no record, and the last argument carries the command.
  EXPECT_FALSE(SetPrinterW(user, 0, nullptr, PRINTER_CONTROL_PAUSE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  BecomeAdministrator();
  HANDLE admin = Open(PRINTER_ALL_ACCESS);
  ASSERT_TRUE(SetPrinterW(admin, 0, nullptr, PRINTER_CONTROL_PAUSE)) << GetLastError();
  EXPECT_EQ(status(), DWORD(PRINTER_STATUS_PAUSED));
  // The administrator is refused as well, so the error is about the command. The pause set before
  // it stays in force.
  EXPECT_FALSE(SetPrinterW(admin, 0, nullptr, 9));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(status(), DWORD(PRINTER_STATUS_PAUSED));
  ASSERT_TRUE(SetPrinterW(admin, 0, nullptr, PRINTER_CONTROL_RESUME));
  EXPECT_EQ(status(), 0u);
  ClosePrinter(admin);
  ClosePrinter(user);
}

// There is no directory to publish in: a level-7 request is recorded, with
// administer access only, and read back through level 7.
TEST_F(SpoolerTest, PublishingRequestsAreRecorded) {
  HANDLE user = Open();
  // Also checks on each read that no object GUID is given, since nothing is really published.
  const auto action = [&] {
    std::vector<BYTE> seven = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterW(user, 7, b, s, n); });
    const auto* info = reinterpret_cast<const PRINTER_INFO_7W*>(seven.data());
    EXPECT_EQ(info->pszObjectGUID, nullptr);
    return info->dwAction;
  };
  // Before any request the printer reads as unpublished.
  EXPECT_EQ(action(), DWORD(DSPRINT_UNPUBLISH));
  PRINTER_INFO_7W update{nullptr, DSPRINT_UPDATE};
  EXPECT_FALSE(SetPrinterW(user, 7, reinterpret_cast<LPBYTE>(&update), 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  BecomeAdministrator();
  HANDLE admin = Open(PRINTER_ALL_ACCESS);
  // An action outside the accepted set is refused even for an administrator, so the error differs
  // from the user's access error above.
  PRINTER_INFO_7W unknown{nullptr, 0x40};
  EXPECT_FALSE(SetPrinterW(admin, 7, reinterpret_cast<LPBYTE>(&unknown), 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  ASSERT_TRUE(SetPrinterW(admin, 7, reinterpret_cast<LPBYTE>(&update), 0));
  EXPECT_EQ(action(), DWORD(DSPRINT_UPDATE));
  ClosePrinter(admin);
  ClosePrinter(user);
}

// Tells whether the printer has a key under Printers. On false, port is left as it was; on true,
// it gets the Port value, or an empty text when the key has none, because the buffer starts as
// zeros.
bool HasPrinterKey(const std::u16string& name, std::u16string* port = nullptr) {
  std::u16string path = u"System\\CurrentControlSet\\Control\\Print\\Printers\\" + name;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  WCHAR text[64] = {};
  DWORD size = sizeof(text);
  RegQueryValueExW(key, u"Port", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
  if (port) *port = text;
  RegCloseKey(key);
  return true;
}

TEST_F(SpoolerTest, LocalPrintersKeepTheirRegistryKeyThroughARename) {
  std::u16string port;
  ASSERT_TRUE(HasPrinterKey(kPrinter, &port));
  EXPECT_EQ(port, u"IP_192.0.2.10");

  BecomeAdministrator();
  HANDLE admin = Open(PRINTER_ALL_ACCESS);
  std::vector<BYTE> two = Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterW(admin, 2, b, s, n); });
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(two.data());
  // The record keeps only pointers to these strings, so they have to outlive the SetPrinterW
  // calls.
  std::u16string bad = u"Bad\\Name", renamed = u"Renamed Printer", new_port = u"USB001";
  // The printer's name is also the name of its registry key, where a backslash would separate two
  // levels.
  info->pPrinterName = bad.data();
  EXPECT_FALSE(SetPrinterW(admin, 2, two.data(), 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
  info->pPrinterName = renamed.data();
  info->pPortName = new_port.data();
  // One call changes both the name and the port.
  ASSERT_TRUE(SetPrinterW(admin, 2, two.data(), 0));
  // The key moves with the name: the old one is gone, and the new one already holds the new port.
  EXPECT_FALSE(HasPrinterKey(kPrinter));
  ASSERT_TRUE(HasPrinterKey(renamed, &port));
  EXPECT_EQ(port, u"USB001");
  ClosePrinter(admin);
  ClosePrinter(Open(PRINTER_ACCESS_USE, renamed.c_str()));
}

TEST_F(SpoolerTest, DriverInfoPointsIntoTheDriverDirectory) {
  HANDLE printer = Open();
  std::vector<BYTE> one =
      Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterDriverW(printer, nullptr, 1, b, s, n); });
  EXPECT_EQ(std::u16string(reinterpret_cast<DRIVER_INFO_1W*>(one.data())->pName), u"VORMEX Test Driver");
  std::vector<BYTE> two =
      Query([&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterDriverW(printer, nullptr, 2, b, s, n); });
  auto* info = reinterpret_cast<DRIVER_INFO_2W*>(two.data());
  EXPECT_EQ(std::u16string(info->pDriverPath), u"\\opt\\vormex\\dist\\VORMEX_X.DLL");
  EXPECT_EQ(std::u16string(info->pConfigFile), u"\\opt\\vormex\\dist\\VORMEX_C.DLL");
  EXPECT_EQ(std::u16string(info->pDataFile), u"\\opt\\vormex\\dist\\VORMEX_D.VPD");
  ClosePrinter(printer);

  std::vector<BYTE> dir = Query(
      [&](LPBYTE b, DWORD s, LPDWORD n) { return GetPrinterDriverDirectoryW(nullptr, nullptr, 1, b, s, n); });
  std::u16string text(reinterpret_cast<const char16_t*>(dir.data()));
  // The buffer holds the path and its NUL and nothing else: a path of 30 characters would take 62
  // bytes.
  EXPECT_EQ(dir.size(), (text.size() + 1) * 2);
  EXPECT_NE(text.find(u"\\spool\\drivers\\x64"), std::u16string::npos);
}

}  // namespace

namespace {

// The DEVMODE a printer's level answers; empty for none.
std::vector<BYTE> LevelDevMode(HANDLE printer, DWORD level) {
  // The first call only asks for the size, so its result is not checked.
  DWORD needed = 0;
  GetPrinterW(printer, level, nullptr, 0, &needed);
  // At least 64 bytes are set aside, so the second call has a real buffer even if the size came
  // back as 0.
  std::vector<BYTE> info(std::max<DWORD>(needed, 64));
  EXPECT_TRUE(GetPrinterW(printer, level, info.data(), DWORD(info.size()), &needed)) << level;
  // Levels 8 and 9 have the same layout, a single DEVMODE pointer, so one cast serves both.
  const DEVMODEW* dm = level == 2 ? reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode
                                  : reinterpret_cast<const PRINTER_INFO_9W*>(info.data())->pDevMode;
  if (dm == nullptr) return {};
  const auto* bytes = reinterpret_cast<const BYTE*>(dm);
  // The driver's private bytes follow the public part, so both sizes count. The copy stays valid
  // after info is gone.
  return std::vector<BYTE>(bytes, bytes + dm->dmSize + dm->dmDriverExtra);
}

}  // namespace

TEST_F(SpoolerTest, LevelNineKeepsTheUsersOwnDevModeWithoutAdministerAccess) {
  HANDLE user = Open();
  EXPECT_TRUE(LevelDevMode(user, 9).empty());
  // Taken before the user's own DEVMODE is set, to be compared with level 8 afterwards.
  const std::vector<BYTE> global = LevelDevMode(user, 8);
  DEVMODEW mine{};
  mine.dmSize = sizeof(DEVMODEW);
  mine.dmSpecVersion = DM_SPECVERSION;
  mine.dmFields = DM_COPIES;
  mine.dmCopies = 3;
  PRINTER_INFO_9W nine{&mine};
  ASSERT_TRUE(SetPrinterW(user, 9, reinterpret_cast<LPBYTE>(&nine), 0)) << GetLastError();
  // One past mine is its end, so this takes the whole structure. With dmDriverExtra at 0,
  // LevelDevMode returns the same number of bytes.
  const std::vector<BYTE> expected(reinterpret_cast<const BYTE*>(&mine), reinterpret_cast<const BYTE*>(&mine + 1));
  EXPECT_EQ(LevelDevMode(user, 9), expected);
  EXPECT_EQ(LevelDevMode(user, 2), expected);  // the user's own comes first
  EXPECT_EQ(LevelDevMode(user, 8), global);    // the printer's global default stays
  DEVMODEW broken = mine;
  // Two bytes cannot hold even the device name at the start of the structure. The refusal leaves
  // the stored DEVMODE as it was.
  broken.dmSize = 2;
  nine.pDevMode = &broken;
  EXPECT_FALSE(SetPrinterW(user, 9, reinterpret_cast<LPBYTE>(&nine), 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(LevelDevMode(user, 9), expected);
  nine.pDevMode = nullptr;  // forgets it
  ASSERT_TRUE(SetPrinterW(user, 9, reinterpret_cast<LPBYTE>(&nine), 0));
  EXPECT_TRUE(LevelDevMode(user, 9).empty());
  ClosePrinter(user);
}
