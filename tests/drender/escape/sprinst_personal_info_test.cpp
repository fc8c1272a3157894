// Personal information through escape 10002: INI files written as UTF-16
// and as ANSI, their values checked and stored as the user's credential keys
// of printer A, the stored passwords deciphered with the openssl command
// under the key file's default key text.
#include <plat/registry.h>
#include <vx/credential_key_file.h>
#include <vx/stored_credentials.h>

#include "../../support/openssl_command.h"
#include "sprinst_fixture.h"

namespace {

using namespace sprinst_test;

constexpr char16_t kVendor[] = u"TARVEL QUIMBRA";
constexpr char16_t kUserKey[] =
    u"Software\\TARVEL QUIMBRA\\VORMEX Color MFP PCL XL\\VORMEX Sample Color MFP";

class PersonalInfoTest : public SprinstTest {
 protected:
  void SetUp() override {
    SprinstTest::SetUp();
    ASSERT_TRUE(vx::LoadCredentialKeys(plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX__.KEY").c_str()));
  }
  // The [PersonalInfo] lines as a UTF-16LE file with its mark, or as ANSI
  // (code page 1252: every character below 256).
  fs::path Ini(const std::string& name, const std::u16string& lines, bool utf16) {
    const std::u16string text = u"[Other]\r\nZQUserName=other\r\n[PersonalInfo]\r\n" + lines;
    std::string bytes = utf16 ? "\xFF\xFE" : "";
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
    UserAuthInfo info{};
    vx::LoadUserAuthInfo(printer, kVendor, &info);
    ClosePrinter(printer);
    return info;
  }
  static void Forget() {
    for (const char16_t* sub : {u"\\Authentication", u"\\AccountTrack", u"\\SecurePrint"})
      RegDeleteKeyW(HKEY_CURRENT_USER, (std::u16string(kUserKey) + sub).c_str());
  }
  // A stored password deciphered by openssl, its padding cut.
  static std::string Deciphered(const BYTE* stored, WORD length) {
    if (length == 0) return "";
    const auto& keys = *vx::CredentialKeys();
    const auto plain = vx_test::OpensslAesDecryptRaw(std::string(keys.default_key_text.data(), 20),
                                                     std::vector<std::uint8_t>(stored, stored + length));
    std::string text(plain.begin(), plain.end());
    return text.substr(0, size_t(std::find_if(text.begin(), text.end(), [](char c) { return BYTE(c) < 0x10; }) -
                                 text.begin()));
  }
};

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
      {"server 0 refused, the rest stored", all + u"ServerSetting=0\r\n", 14, 1, u"J\u00fcrgen", "pw-1", "dept01",
       "2468", 1},
      {"server 21 refused", u"ZQUserName=lena\r\nServerSetting=21\r\n", 14, 1, u"lena", "", "", "", 1},
      {"server not a number", u"ServerSetting=3a\r\n", 14, 0, u"", "", "", "", 1},
      {"the public user", u"ZQUserName=Public\r\nServerSetting=20\r\n", 0, 0, u"", "", "", "", 20},
      {"a name beyond its 80 characters", u"ZQUserName=" + std::u16string(81, u'n') + u"\r\nZQUserKey=pw-3\r\n", 14, 0,
       u"", "pw-3", "", "", 1},
      {"a password beyond its 64 characters", u"ZQUserKey=" + std::u16string(65, u'p') + u"\r\n", 14, 0, u"", "", "",
       "", 1},
      {"a department beyond its 8 characters", u"ZQSectionName=department\r\nZQSectionKey=123456789\r\n", 14, 0,
       u"", "", "", "", 1},
      {"empty values are skipped", u"ZQUserName=\r\nServerSetting=\r\n", 0, 0, u"", "", "", "", 1},
  };
  for (bool utf16 : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (utf16 ? " (UTF-16)" : " (ANSI)"));
      Forget();
      EXPECT_EQ(Transfer(esc::kSprinstPersonalInfo, Ini("info.ini", c.lines, utf16)), c.code);
      const UserAuthInfo info = Stored();
      EXPECT_EQ(info.byUserType, c.type);
      EXPECT_EQ(std::u16string(info.szUserName), c.user);
      EXPECT_EQ(Deciphered(info.abyUserPass, info.wUserPassLen), c.password);
      EXPECT_EQ(std::string(info.szDepartmentName, strnlen(info.szDepartmentName, sizeof info.szDepartmentName)),
                c.department);
      EXPECT_EQ(Deciphered(info.abyDepartmentPass, info.wDepartmentPassLen), c.department_password);
      EXPECT_EQ(info.wAuthServer, c.server);
    }
  }
}

TEST_F(PersonalInfoTest, AMissingPrinterOrFileAnswersItsCode) {
  EXPECT_EQ(Transfer(esc::kSprinstPersonalInfo, Ini("info.ini", u"ZQUserName=lena\r\n", true), "No Such Printer"), 1);
  // A file that cannot be read stores nothing over what the user has.
  Forget();
  ASSERT_EQ(Transfer(esc::kSprinstPersonalInfo, Ini("info.ini", u"ZQUserName=lena\r\n", false)), 0);
  EXPECT_EQ(Transfer(esc::kSprinstPersonalInfo, folder_ / "missing.ini"), 7);
  EXPECT_EQ(std::u16string(Stored().szUserName), u"lena");
}

}  // namespace
