// Personal information through escape 10002: INI files written as UTF-16
// and as ANSI, their values checked and stored as the user's credential keys
// of printer A, the stored passwords deciphered with the openssl command
// under the key file's default key text.
#include <sys/stat.h>

#include <cstdint>

#include <plat/registry.h>
#include <vx/credential_key_file.h>
#include <vx/stored_credentials.h>

#include "../../support/openssl_command.h"
#include "sprinst_fixture.h"

namespace {

using namespace sprinst_test;

// Must stay equal to the vendor part of kUserKey: Stored reads by this name, Forget deletes by
// that path.
constexpr char16_t kVendor[] = u"TARVEL QUIMBRA";
// Path below HKEY_CURRENT_USER, made of vendor, driver and printer name; the credential subkeys
// hang under it.
constexpr char16_t kUserKey[] =
    u"Software\\TARVEL QUIMBRA\\VORMEX Color MFP PCL XL\\VORMEX Sample Color MFP";

class PersonalInfoTest : public SprinstTest {
 protected:
  void SetUp() override {
    SprinstTest::SetUp();
    // Deciphered dereferences the loaded keys without a check, so a failed load has to stop the
    // test here.
    ASSERT_TRUE(vx::LoadCredentialKeys(plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX__.KEY").c_str()));
  }
  // The [PersonalInfo] lines as a UTF-16LE file with its mark, or as ANSI
  // (code page 1252: every character below 256).
  fs::path Ini(const std::string& name, const std::u16string& lines, bool utf16) {
    // The [Other] section comes first with a user name of its own, so a reader that ignored
    // sections would store "other" and be noticed.
    const std::u16string text = u"[Other]\r\nZQUserName=other\r\n[PersonalInfo]\r\n" + lines;
    std::string bytes = utf16 ? "\xFF\xFE" : "";
    // UTF-16 is written low byte first, so U+00FC becomes FC 00; as ANSI it is the single byte FC.
    for (char16_t c : text) {
      if (utf16) bytes += {char(c & 0xFF), char(c >> 8)};
      else bytes += char(c);
    }
    return Written(name, bytes);
  }
  // The user's stored credentials, read as the printer interface reads them.
  static UserAuthInfo Stored() {
    HANDLE printer = nullptr;
    std::u16string name = kPrinter;
    EXPECT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    // Zeroed first, so that fields the load leaves alone compare equal between two calls.
    UserAuthInfo info{};
    vx::LoadUserAuthInfo(printer, kVendor, &info);
    ClosePrinter(printer);
    return info;
  }
  // Deletes the three subkeys one by one and ignores the results, since a key that was never
  // stored is no error here.
  static void Forget() {
    for (const char16_t* sub : {u"\\Authentication", u"\\AccountTrack", u"\\SecurePrint"})
      RegDeleteKeyW(HKEY_CURRENT_USER, (std::u16string(kUserKey) + sub).c_str());
  }
  // A stored password deciphered by openssl, its padding cut.
  static std::string Deciphered(const BYTE* stored, WORD length) {
    // An empty password is stored with length 0, and there is nothing to hand to openssl.
    if (length == 0) return "";
    const auto& keys = *vx::CredentialKeys();
    const auto plain = vx_test::OpensslAesDecryptRaw(std::string(keys.default_key_text.data(), 20),
                                                     std::vector<std::uint8_t>(stored, stored + length));
    std::string text(plain.begin(), plain.end());
    // The raw decryption keeps the padding, so the text ends at the first byte below 0x10, which
    // no character of the test passwords is. The cast to BYTE matters where char is signed: a byte
    // such as FC would otherwise count as negative and cut the text.
    return text.substr(0, size_t(std::find_if(text.begin(), text.end(), [](char c) { return BYTE(c) < 0x10; }) -
                                 text.begin()));
  }
};

// Each case goes the whole way: file, escape, registry, then back through LoadUserAuthInfo and
// openssl. Without a ServerSetting the server reads back as 1, and the name "Public" gives user
// type 0 with an empty name.
TEST_F(PersonalInfoTest, EachFileStoresItsCheckedValuesAsTheUsersCredentials) {
  const std::u16string all =
      u"ZQUserName=J\u00fcrgen\r\nZQUserKey=pw-1\r\nZQSectionName=dept01\r\nZQSectionKey=2468\r\n";
  struct Case {
    const char* name;
    std::u16string lines;
    long long code;
    BYTE type;
    std::u16string user;
    std::string password, department, department_password;
    WORD server;
  } cases[] = {
      {"every value", all + u"ServerSetting=3\r\n", 0, 1, u"J\u00fcrgen", "pw-1", "dept01", "2468", 3},
      {"keys in another case, the secure-print and box keys ignored",
       u"zqusername=lena\r\nZQUSERKEY=pw-2\r\nSecurePrintId=7\r\nSecPassword=x\r\nBoxFileName=f\r\nBoxNum=2\r\n", 0, 1,
       u"lena", "pw-2", "", "", 1},
      {"the public user", u"ZQUserName=Public\r\nServerSetting=20\r\n", 0, 0, u"", "", "", "", 20},
      {"empty values are skipped", u"ZQUserName=\r\nServerSetting=\r\n", 0, 0, u"", "", "", "", 1},
  };
  for (bool utf16 : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (utf16 ? " (UTF-16)" : " (ANSI)"));
      // Clears what the previous case stored; otherwise the case of skipped empty values would
      // read back an earlier user and server.
      Forget();
      // Transfer answers -1 when the escape itself fails, so matching the code also shows that the
      // escape was served.
      EXPECT_EQ(Transfer(esc::kSprinstPersonalInfo, Ini("info.ini", c.lines, utf16)), c.code);
      const UserAuthInfo info = Stored();
      EXPECT_EQ(info.byUserType, c.type);
      EXPECT_EQ(std::u16string(info.szUserName), c.user);
      EXPECT_EQ(Deciphered(info.abyUserPass, info.wUserPassLen), c.password);
      // The length is bounded by the field, so a name without a terminator is not read past its
      // end.
      EXPECT_EQ(std::string(info.szDepartmentName, strnlen(info.szDepartmentName, sizeof info.szDepartmentName)),
                c.department);
      EXPECT_EQ(Deciphered(info.abyDepartmentPass, info.wDepartmentPassLen), c.department_password);
      EXPECT_EQ(info.wAuthServer, c.server);
    }
  }
}

// A file refused as a whole (7) or for one of its values (14) stores
// nothing: the credentials stay byte for byte those of the last good file.
TEST_F(PersonalInfoTest, ARefusedFileLeavesTheStoredCredentialsAsTheyWere) {
  Forget();
  const std::u16string all =
      u"ZQUserName=J\u00fcrgen\r\nZQUserKey=pw-1\r\nZQSectionName=dept01\r\nZQSectionKey=2468\r\n";
  ASSERT_EQ(Transfer(esc::kSprinstPersonalInfo, Ini("valid.ini", all + u"ServerSetting=3\r\n", true)), 0);
  const UserAuthInfo before = Stored();
  // Makes sure the baseline holds real values; with nothing stored, "unchanged" would prove
  // little.
  ASSERT_EQ(std::u16string(before.szUserName), u"J\u00fcrgen");

  std::string binary(4096, '\0');
  // A fixed seed gives the same bytes on every run; the unsigned arithmetic wraps by definition,
  // and the top byte of each step is used.
  std::uint32_t seed = 12345;
  for (char& c : binary) c = char((seed = seed * 1103515245u + 12345u) >> 24);
  fs::create_directory(folder_ / "folder.ini");
  // A plain blocking open of a pipe without a writer would wait forever, so this case also shows
  // that the import does not hang.
  ASSERT_EQ(mkfifo((folder_ / "pipe.ini").c_str(), 0600), 0);
  // Code 7 means nothing usable was found in the file, 14 that a known key holds a bad value. Some
  // of the latter pair it with a good one, such as the name "lena" beside server 0, to show that
  // the good value is not stored either.
  const struct Case {
    const char* name;
    fs::path file;
    long long code;
  } cases[] = {
      {"an empty file", Written("empty.ini", ""), 7},
      {"a binary file", Written("binary.ini", binary), 7},
      {"no [PersonalInfo] section", Written("other.ini", "[Other]\r\nZQUserName=other\r\n"), 7},
      {"no known key", Ini("unknown.ini", u"Colour=red\r\n", false), 7},
      {"only keys without an effect", Ini("ignored.ini", u"SecurePrintId=7\r\nBoxNum=2\r\n", false), 7},
      {"a folder", folder_ / "folder.ini", 7},
      {"a named pipe nobody writes", folder_ / "pipe.ini", 7},
      {"server 0, the rest good", Ini("server0.ini", u"ZQUserName=lena\r\nServerSetting=0\r\n", true), 14},
      {"server 21", Ini("server21.ini", u"ServerSetting=21\r\n", true), 14},
      {"server not a number", Ini("server3a.ini", u"ServerSetting=3a\r\n", false), 14},
      {"a name beyond its 80 characters",
       Ini("name81.ini", u"ZQUserName=" + std::u16string(81, u'n') + u"\r\nZQUserKey=pw-3\r\n", true), 14},
      {"a password beyond its 64 characters",
       Ini("key65.ini", u"ZQUserKey=" + std::u16string(65, u'p') + u"\r\n", true), 14},
      {"a department beyond its 8 characters",
       Ini("dept9.ini", u"ZQSectionName=department\r\nZQSectionKey=123456789\r\n", false), 14},
  };
  // There is no Forget between the cases, so whatever one of them stored would also show in those
  // after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Transfer(esc::kSprinstPersonalInfo, c.file), c.code);
    const UserAuthInfo after = Stored();
    // Compares the whole struct, enciphered passwords included, so even storing the same password
    // with different cipher bytes would fail.
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
  }
}

TEST_F(PersonalInfoTest, AMissingPrinterOrFileAnswersItsCode) {
  // The file is a good one, so the 1 comes from the printer name alone.
  EXPECT_EQ(Transfer(esc::kSprinstPersonalInfo, Ini("info.ini", u"ZQUserName=lena\r\n", true), "No Such Printer"), 1);
  // A file that cannot be read stores nothing over what the user has.
  Forget();
  // Stores a known user first, so the missing file has something it could wrongly clear. Written
  // replaces the earlier info.ini of the same name.
  ASSERT_EQ(Transfer(esc::kSprinstPersonalInfo, Ini("info.ini", u"ZQUserName=lena\r\n", false)), 0);
  EXPECT_EQ(Transfer(esc::kSprinstPersonalInfo, folder_ / "missing.ini"), 7);
  EXPECT_EQ(std::u16string(Stored().szUserName), u"lena");
}

}  // namespace
