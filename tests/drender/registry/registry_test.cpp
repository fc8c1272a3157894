// The renderer's per-user hive and printer key names: the hive of the
// thread's or the process's token user, and the key a job's user knows the
// printer by, plain or through the Client Side Rendering provider.
#include <unistd.h>

#include <string>

#include "../../platform/spooler/spooler_fixture.h"
#include <vx/printer_key_name.h>
#include <vx/user_hive.h>

namespace {

// Exercises the two lookups that lead to a printer's per-user settings: opening a key in the right
// user's hive, and building the printer's key name. The hive tests create keys through the
// functions under test and then look them up under HKEY_USERS by SID, so the result is confirmed
// by a separate path. The name tests compare returned strings for plain names, names sent from
// another machine, names resolved through a provider value in the registry, and names taken from a
// spooled job. Destination sizes in the name tests count characters, including the final NUL.
const HANDLE kProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

class UserHiveTest : public TempRootTest {
 protected:
  // An ASSERT that fails while the thread impersonates leaves the test early, so impersonation is
  // ended here too, before the base cleanup runs.
  void TearDown() override {
    RevertToSelf();
    TempRootTest::TearDown();
  }
  static bool KeyExists(HKEY root, const std::u16string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

TEST_F(UserHiveTest, TokenSidStringFollowsTheSizeProtocol) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(kProcess, TOKEN_QUERY, &token));
  DWORD chars = 0;
  EXPECT_EQ(GetTokenSidString(token, nullptr, &chars), DWORD(ERROR_INSUFFICIENT_BUFFER));
  const std::u16string expected = plat::CurrentUserSidText();
  EXPECT_EQ(chars, expected.size() + 1);
  std::u16string text(chars, u'?');
  // A separate variable takes the short size, so chars still holds the full count for the
  // successful call below.
  DWORD short_by_one = chars - 1;
  EXPECT_EQ(GetTokenSidString(token, text.data(), &short_by_one), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(GetTokenSidString(token, text.data(), &chars), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(std::u16string(text.c_str()), expected);
  CloseHandle(token);
}

TEST_F(UserHiveTest, KeysLieInTheHiveOfTheThreadsOrElseTheProcesssUser) {
  HKEY key = nullptr;
  EXPECT_EQ(OpenUserRegKey(nullptr, FALSE, u"Software\\Vormex", nullptr), ERROR_INVALID_PARAMETER);
  // With FALSE the key is not created, which also proves P1 absent before the TRUE call makes it.
  EXPECT_EQ(OpenUserRegKey(nullptr, FALSE, u"Software\\Vormex\\Driver\\P1", &key), ERROR_FILE_NOT_FOUND);

  // No thread token: the process user.
  ASSERT_EQ(OpenUserRegKey(nullptr, TRUE, u"Software\\Vormex\\Driver\\P1", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::u16string own = plat::CurrentUserSidText();
  EXPECT_TRUE(KeyExists(HKEY_USERS, own + u"\\Software\\Vormex\\Driver\\P1"));
  // Job 7 on a null printer still reaches the process user's hive: FALSE can only open the P1 made
  // above.
  ASSERT_EQ(OpenJobUserRegKey(nullptr, 7, FALSE, u"Software\\Vormex\\Driver\\P1", &key), ERROR_SUCCESS);
  RegCloseKey(key);

  // An impersonating thread: its own user's hive.
  const uid_t other = geteuid() + 1;
  plat::ImpersonateUser(other);
  ASSERT_EQ(OpenJobUserRegKey(nullptr, 7, TRUE, u"Software\\Vormex\\Driver\\P2", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // P1 was made just in the process user's hive, so not finding it shows that the lookup has moved
  // to the other user.
  EXPECT_EQ(OpenUserRegKey(nullptr, FALSE, u"Software\\Vormex\\Driver\\P1", &key), ERROR_FILE_NOT_FOUND);
  RevertToSelf();
  EXPECT_TRUE(KeyExists(HKEY_USERS, plat::SidTextOfUser(other) + u"\\Software\\Vormex\\Driver\\P2"));
  EXPECT_FALSE(KeyExists(HKEY_USERS, own + u"\\Software\\Vormex\\Driver\\P2"));

  // A null path is the hive's root.
  ASSERT_EQ(OpenUserRegKey(nullptr, FALSE, nullptr, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

std::u16string LocalComputer() {
  WCHAR name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  EXPECT_TRUE(GetComputerNameW(name, &size));
  return name;
}

struct KeyCase {
  const char16_t* printer;
  const char16_t* server;
  const char16_t* expected;
};

TEST(PrinterKeyName, PlainNamesTakeTheServerOnlyWhenTheyLackIt) {
  const KeyCase cases[] = {
      {u"\\\\SRV\\P1", u"SRV", u"SRV\\P1"},
      {u"P1", u"SRV", u"SRV\\P1"},
      {u"P1", nullptr, u"P1"},
      {u"\\\\P1", nullptr, u"P1"},
      {u"SRVX\\P1", u"SRV", u"SRV\\SRVX\\P1"},
      {u"srv\\P1", u"SRV", u"SRV\\srv\\P1"},  // the server prefix is matched with its case
  };
  for (const auto& c : cases) {
    WCHAR key[260] = {};
    EXPECT_EQ(ResolvePrinterKeyName(c.printer, c.server, key, 260), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(key), c.expected);
  }
  WCHAR key[260] = {};
  EXPECT_EQ(ResolvePrinterKeyName(nullptr, nullptr, key, 260), ERROR_INVALID_PARAMETER);
}

TEST(PrinterKeyName, ADestinationOneCharacterShortGetsNothing) {
  const KeyCase cases[] = {{u"P1", nullptr, u"P1"}, {u"P1", u"SRV", u"SRV\\P1"}};
  for (const auto& c : cases) {
    // Room for the text and its NUL: 3 for P1, 7 for SRV\P1. One less must leave the destination
    // untouched, hence the check for the fill character.
    const DWORD exact = static_cast<DWORD>(std::u16string(c.expected).size() + 1);
    WCHAR key[16];
    std::fill(std::begin(key), std::end(key), u'#');
    EXPECT_EQ(ResolvePrinterKeyName(c.printer, c.server, key, exact - 1), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(key[0], u'#');
    EXPECT_EQ(ResolvePrinterKeyName(c.printer, c.server, key, exact), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(key), c.expected);
  }
}

TEST(PrinterKeyName, AJobFromAnotherMachineGetsThisComputersName) {
  const std::u16string local = LocalComputer();
  WCHAR key[260] = {};
  // PC7 stands for a machine other than this one, so the local name goes in front; a matching or
  // null machine adds nothing, and a name that already carries the local name is not prefixed
  // twice.
  ASSERT_EQ(ResolvePrinterKeyNameForMachine(u"P1", u"PC7", key, 260), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(key), local + u"\\P1");
  ASSERT_EQ(ResolvePrinterKeyNameForMachine(u"P1", local.c_str(), key, 260), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(key), u"P1");
  ASSERT_EQ(ResolvePrinterKeyNameForMachine(u"P1", nullptr, key, 260), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(key), u"P1");
  const std::u16string full = u"\\\\" + local + u"\\P1";
  ASSERT_EQ(ResolvePrinterKeyNameForMachine(full.c_str(), u"PC7", key, 260), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(key), local + u"\\P1");
}

class CsrKeyTest : public TempRootTest {
 protected:
  // ASSERT macros return from the function they stand in, so a failure here ends the helper but
  // not the calling test.
  static void SetProviderDriver(const char16_t* server, const char16_t* printer, const std::u16string& value) {
    std::u16string path =
        std::u16string(u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\Client Side "
                       u"Rendering Print Provider\\Servers\\") +
        server + u"\\Printers\\" + printer;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // The byte count includes the terminating NUL, as REG_SZ data should.
    ASSERT_EQ(RegSetValueExW(key, u"Printer Driver", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
};

TEST_F(CsrKeyTest, ClientSideRenderingNamesTakeTheProvidersDriverValue) {
  SetProviderDriver(u"SRV", u"P1", u"Office Colour");
  WCHAR key[260] = {};
  ASSERT_EQ(ResolvePrinterKeyName(u"CSR|SRV\\P1", nullptr, key, 260), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(key), u"SRV\\Office Colour");
  // The part after CSR| needs both server and printer; with both given but no provider key, the
  // registry's not-found error comes back.
  EXPECT_EQ(ResolvePrinterKeyName(u"CSR|SRV", nullptr, key, 260), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(ResolvePrinterKeyName(u"CSR|SRV\\P9", nullptr, key, 260), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ResolvePrinterKeyName(u"CSR|SRV\\P1", nullptr, key, 4), ERROR_INSUFFICIENT_BUFFER);
  // Room for "SRV\" but not for the whole value: an error and no half key.
  std::fill(std::begin(key), std::end(key), u'#');
  EXPECT_NE(ResolvePrinterKeyName(u"CSR|SRV\\P1", nullptr, key, 10), ERROR_SUCCESS);
  EXPECT_EQ(key[0], 0);
  ASSERT_EQ(ResolvePrinterKeyName(u"CSR|SRV\\P1", nullptr, key, 18), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(key), u"SRV\\Office Colour");
}

class JobKeyTest : public SpoolerTest {};

TEST_F(JobKeyTest, AJobSubmittedHereKeepsThePrinterName) {
  HANDLE printer = Open();
  std::u16string doc = u"Doc";
  DOC_INFO_1W info{doc.data(), nullptr, nullptr};
  // The job stays open while its key name is resolved, and is discarded by AbortPrinter at the
  // end.
  DWORD job = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
  ASSERT_NE(job, 0u);
  WCHAR key[260] = {};
  ASSERT_EQ(ResolveJobPrinterKeyName(kPrinter, printer, job, key, 260), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(key), kPrinter);
  // A job that cannot be read has no machine: the name as given.
  ASSERT_EQ(ResolveJobPrinterKeyName(u"P1", printer, job + 100, key, 260), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(key), u"P1");
  AbortPrinter(printer);
  ClosePrinter(printer);
}

}  // namespace
