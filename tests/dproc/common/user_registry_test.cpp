// The per-user registry of the settings modules: the SID text and its own
// formatter, the user's key, printer names and the per-page lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <vx/user_hive.h>

#include <vx/colour_lists.h>
#include <dproc/user_registry.h>

#include "../../platform/store/temp_root.h"

using namespace vx;
using namespace vx::dproc;

namespace {

// The value -1 is the pseudo handle of the current process, which needs no closing.
const HANDLE kProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

// A SID built byte by byte: revision 1, the authority, the sub-authorities.
std::vector<BYTE> MakeSid(const BYTE (&authority)[6], std::vector<DWORD> subs) {
  // The layout is a head of eight bytes followed by four bytes for each sub-authority. Their
  // number is in the second byte.
  std::vector<BYTE> sid(8 + subs.size() * 4);
  sid[0] = 1;
  sid[1] = static_cast<BYTE>(subs.size());
  std::memcpy(&sid[2], authority, 6);
  // Without sub-authorities the vector is exactly eight bytes long, so there is no element 8 to
  // take the address of.
  if (!subs.empty()) std::memcpy(&sid[8], subs.data(), subs.size() * 4);
  return sid;
}

TEST(SidText, TheOwnFormatterWritesDecimalOrTwelveHexDigits) {
  const BYTE nt[6] = {0, 0, 0, 0, 0, 5};
  // 4000000000 does not fit a signed 32-bit number, so it would come out negative if the formatter
  // took it as signed.
  auto sid = MakeSid(nt, {21, 4000000000u, 7});
  EXPECT_EQ(FormatSidText(sid.data()), u"S-1-5-21-4000000000-7");
  const BYTE low_four[6] = {0, 0, 0x12, 0x34, 0x56, 0x78};
  sid = MakeSid(low_four, {1});
  EXPECT_EQ(FormatSidText(sid.data()), u"S-1-305419896-1");  // big-endian
  // One of the first two bytes is not zero, so the authority is written in hexadecimal with all
  // twelve digits. The SID has no sub-authorities, so the text ends right there.
  const BYTE high[6] = {0x01, 0x00, 0x0a, 0xbc, 0x00, 0xff};
  sid = MakeSid(high, {});
  EXPECT_EQ(FormatSidText(sid.data()), u"S-1-0x01000abc00ff");
  // The system's conversion agrees with the formatter on an ordinary SID.
  sid = MakeSid(nt, {21, 1, 2, 3, 1001});
  LPWSTR text = nullptr;
  // An old error is planted first, to show that a successful conversion clears it.
  SetLastError(5);
  ASSERT_TRUE(ConvertSidToStringWithSystemLibrary(sid.data(), &text));
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(std::u16string(text), FormatSidText(sid.data()));
  LocalFree(text);
}

TEST(SidText, CapacityZeroAsksForTheSizeAndNoCapacityIsRefused) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(kProcess, TOKEN_QUERY, &token));
  const std::u16string expected = plat::CurrentUserSidText();
  // Capacities count characters and include the NUL. The first call stores the size needed in this
  // variable, and the second passes it on unchanged.
  DWORD capacity = 0;
  WCHAR buffer[200];
  EXPECT_EQ(GetTokenUserSidString(token, buffer, &capacity), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(capacity, expected.size() + 1);
  EXPECT_EQ(GetTokenUserSidString(token, buffer, &capacity), 0u);
  EXPECT_EQ(std::u16string(buffer), expected);
  EXPECT_EQ(GetTokenUserSidString(token, buffer, nullptr), DWORD(ERROR_INVALID_PARAMETER));
  CloseHandle(token);
}

class UserRegistryTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // The vendor name becomes part of the registry path, as ListPath shows. The whole field is
    // cleared first so that no rest of a longer name stays behind. Eight units are the seven
    // letters and the NUL.
    std::memset(ModuleDeviceSettings().vendorName, 0, sizeof ModuleDeviceSettings().vendorName);
    std::memcpy(ModuleDeviceSettings().vendorName, u"ORVANTA", 8 * sizeof(WCHAR));
  }
  // Opens and never creates, so asking for a key cannot bring it into being.
  static bool KeyExists(HKEY root, const std::u16string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  // The number is written as a single digit, so it has to be between 0 and 9.
  static std::u16string ListPath(int number) {
    return plat::CurrentUserSidText() + u"\\Software\\ORVANTA\\VORMEX Driver\\P1\\InterSheetList" +
           std::u16string(1, char16_t(u'0' + number));
  }
  // The characters are copied without their NUL, and the zeroed record ends the text. Zeroing also
  // gives the unused bytes a known value for the memcmp checks.
  static ISPerPage Entry(const char16_t* pages, LONG tray) {
    ISPerPage entry{};
    std::memcpy(entry.szPageNumber, pages, std::char_traits<char16_t>::length(pages) * sizeof(WCHAR));
    entry.nPaperSource = tray;
    entry.TabText.nStyle = 3;
    entry.nIndex = tray;
    return entry;
  }
};

TEST_F(UserRegistryTest, TheUsersKeyIsCreatedBelowHkeyUsers) {
  HKEY key = nullptr;
  // Without a place for the key the call is refused, even though the empty path itself is valid.
  EXPECT_EQ(OpenUserRegistryKey(u"", nullptr), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(OpenUserRegistryKey(u"", &key), ERROR_SUCCESS);
  // The key is the user's root: a value set through it lies at HKU\<SID>.
  const DWORD one = 1;
  ASSERT_EQ(RegSetValueExW(key, u"Probe", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
  RegCloseKey(key);
  HKEY root = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_USERS, plat::CurrentUserSidText().c_str(), 0, KEY_READ, &root), ERROR_SUCCESS);
  DWORD value = 0, size = 4, type = 0;
  EXPECT_EQ(RegQueryValueExW(root, u"Probe", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
  RegCloseKey(root);
  // A missing key is created, even by a reader.
  ASSERT_EQ(OpenUserRegistryKey(u"Software\\ORVANTA\\New", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(KeyExists(HKEY_USERS, plat::CurrentUserSidText() + u"\\Software\\ORVANTA\\New"));
}

TEST_F(UserRegistryTest, PrinterNamesTakeTheServerOrTheProvidersValue) {
  struct Case {
    const char16_t* printer;
    const char16_t* server;
    LONG result;
    const char16_t* expected;
  };
  // Only P1 on SRV has this key. A name in the CSR form takes its printer part from the driver
  // value stored there, so P1 becomes Office Colour, and P9 is not found.
  const std::u16string csr_key =
      u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\Client Side Rendering Print "
      u"Provider\\Servers\\SRV\\Printers\\P1";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, csr_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  const std::u16string driver = u"Office Colour";
  ASSERT_EQ(RegSetValueExW(key, u"Printer Driver", 0, REG_SZ, reinterpret_cast<const BYTE*>(driver.c_str()),
                           DWORD((driver.size() + 1) * 2)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // 259 characters pass and 260 fail, because the NUL needs a unit too.
  const std::u16string long_name(259, u'n');
  const std::u16string too_long(260, u'n');
  // No such server is in the registry either, yet the expected error is the one for the length.
  const std::u16string long_server = u"CSR|" + std::u16string(259, u's') + u"\\P1";
  // Leading backslashes are dropped and a server already in the name is not added twice. In the
  // CSR form the server inside the name wins, so OTHER has no effect. That form needs a printer
  // part, so CSR|SRV alone is invalid.
  const Case cases[] = {
      {u"\\\\SRV\\P1", u"SRV", ERROR_SUCCESS, u"SRV\\P1"},
      {u"P1", u"SRV", ERROR_SUCCESS, u"SRV\\P1"},
      {u"\\\\P1", nullptr, ERROR_SUCCESS, u"P1"},
      {u"CSR|SRV\\P1", nullptr, ERROR_SUCCESS, u"SRV\\Office Colour"},
      {u"\\\\CSR|SRV\\P1", u"OTHER", ERROR_SUCCESS, u"SRV\\Office Colour"},
      {u"CSR|SRV", nullptr, ERROR_INVALID_PARAMETER, nullptr},
      {u"CSR|SRV\\P9", nullptr, ERROR_FILE_NOT_FOUND, nullptr},
      {long_server.c_str(), nullptr, ERROR_INSUFFICIENT_BUFFER, nullptr},
      {long_name.c_str(), nullptr, ERROR_SUCCESS, long_name.c_str()},
      {too_long.c_str(), nullptr, ERROR_INSUFFICIENT_BUFFER, nullptr},
      {nullptr, nullptr, ERROR_INVALID_PARAMETER, nullptr},
  };
  for (const Case& c : cases) {
    WCHAR name[kPrinterNameUnits] = {};
    EXPECT_EQ(ResolvePrinterName(c.printer, c.server, name), c.result) << (c.printer ? c.printer[0] : 0);
    // After a failure the contents of the buffer are left open, so they are compared only where a
    // name is expected.
    if (c.expected != nullptr) {
      EXPECT_EQ(std::u16string(name), c.expected);
    }
  }
}

TEST_F(UserRegistryTest, APerPageListRoundTrips) {
  std::vector<ISPerPage> entries = {Entry(u"1,3-5", 2), Entry(u"7", 0x7FFF), Entry(u"9-", 4)};
  InterSheetListRecord list{};
  std::memcpy(list.szListName, u"Chapters", 9 * sizeof(WCHAR));
  list.nEntryCount = 3;
  list.pEntries = entries.data();
  // The values 1 to 36 are all different and none is zero, so a lost or shifted byte would show.
  for (int i = 0; i < 36; ++i) list.TabSetting[i] = BYTE(i + 1);
  // Written with leading backslashes and read without them, so both spellings must lead to the
  // same key.
  ASSERT_TRUE(WriteInterSheetList(u"\\\\P1", u"VORMEX Driver", 2, &list));
  ASSERT_TRUE(KeyExists(HKEY_USERS, ListPath(2)));

  InterSheetListRecord* read = ReadInterSheetList(u"P1", u"VORMEX Driver", 2);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::u16string(read->szListName), u"Chapters");
  ASSERT_EQ(DWORD(read->nEntryCount), 3u);
  // Whole records are compared, including fields the test never set, so each entry has to be
  // stored byte for byte.
  EXPECT_EQ(std::memcmp(read->pEntries, entries.data(), 3 * sizeof(ISPerPage)), 0);
  EXPECT_EQ(std::memcmp(read->TabSetting, list.TabSetting, 36), 0);
  FreeInterSheetList(read);
  // Freeing null is allowed, so callers need no check of their own.
  FreeInterSheetList(nullptr);

  // A list never written reads empty.
  read = ReadInterSheetList(u"P1", u"VORMEX Driver", 5);
  // An empty list is still an allocated record, with a count of 0 and no entries, and has to be
  // freed like a full one.
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(DWORD(read->nEntryCount), 0u);
  EXPECT_EQ(static_cast<ISPerPage*>(read->pEntries), nullptr);
  FreeInterSheetList(read);
}

TEST_F(UserRegistryTest, AStoredListReadsOnlyTheEntriesPresent) {
  std::vector<ISPerPage> entries = {Entry(u"1", 1), Entry(u"2", 2), Entry(u"3", 3)};
  InterSheetListRecord list{};
  // A name of 16 characters and no NUL in the record is stored ended.
  std::fill(std::begin(list.szListName), std::end(list.szListName), u'x');
  list.nEntryCount = 3;
  list.pEntries = entries.data();
  ASSERT_TRUE(WriteInterSheetList(u"P1", u"VORMEX Driver", 1, &list));

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_USERS, ListPath(1).c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  // Removes the second of three entries. Reading stops at the gap, so the third is not returned
  // although it is still stored, and the count drops to 1.
  ASSERT_EQ(RegDeleteValueW(key, u"ISPageListData2"), ERROR_SUCCESS);
  InterSheetListRecord* read = ReadInterSheetList(u"P1", u"VORMEX Driver", 1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::u16string(read->szListName), std::u16string(16, u'x'));
  ASSERT_EQ(DWORD(read->nEntryCount), 1u);
  // The memory is sized by the entries found, one here, and not by the stored count of three.
  EXPECT_EQ(GlobalSize(read->pEntries), sizeof(ISPerPage));
  EXPECT_EQ(std::memcmp(read->pEntries, &entries[0], sizeof(ISPerPage)), 0);
  FreeInterSheetList(read);

  // A count of a million with one entry allocates one entry.
  const DWORD million = 1000000;
  // The key was left open for this second change. Only the stored count is altered, and the gap
  // after the first entry is still there.
  ASSERT_EQ(RegSetValueExW(key, u"ISPageListNum", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&million), 4),
            ERROR_SUCCESS);
  RegCloseKey(key);
  read = ReadInterSheetList(u"P1", u"VORMEX Driver", 1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(DWORD(read->nEntryCount), 1u);
  EXPECT_EQ(GlobalSize(read->pEntries), sizeof(ISPerPage));
  FreeInterSheetList(read);
}

}  // namespace
