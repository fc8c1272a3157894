// Tokens, SIDs and the user and computer names.
#include <plat/memory.h>
#include <plat/security.h>
#include <plat/text.h>

#include <pwd.h>

#include <cctype>
#include <string>
#include <vector>

#include "temp_root.h"

namespace {

// Checks the identity calls against what the system says about the effective user. The SID is
// reached by separate ways, taken apart from the binary form by TokenSid and composed from the uid
// by ExpectedSid, and the two texts must agree. Failing calls leave their reason in GetLastError,
// which is read before another call can replace it. The values -1 and -2 are the pseudo handles
// for the current process and thread, which need no closing.
const HANDLE kProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
const HANDLE kThread = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

std::u16string ExpectedSid(uid_t uid) {
  // The last part is the uid plus 1000, so uid 4242 gives a SID that ends in -5242.
  std::string text = "S-1-5-21-1762405123-2974033145-918273645-" + std::to_string(uid + 1000);
  return std::u16string(text.begin(), text.end());
}

// The SID text of a token's user, read with the size protocol.
std::u16string TokenSid(HANDLE token) {
  DWORD needed = 0;
  EXPECT_FALSE(GetTokenInformation(token, TokenUser, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  std::vector<BYTE> buffer(needed);
  EXPECT_FALSE(GetTokenInformation(token, TokenUser, buffer.data(), needed - 1, &needed));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_TRUE(GetTokenInformation(token, TokenUser, buffer.data(), needed, &needed));
  // Sid points into the same buffer, so the buffer has to live until the text is built.
  PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
  EXPECT_TRUE(IsValidSid(sid));
  std::u16string text = u"S-1-";
  // Reads just the last of the six authority bytes, which is enough for an authority below 256
  // such as the expected 5.
  text += plat::FromUtf8(std::to_string(GetSidIdentifierAuthority(sid)->Value[5]));
  for (UCHAR i = 0; i < *GetSidSubAuthorityCount(sid); ++i)
    text += u"-" + plat::FromUtf8(std::to_string(*GetSidSubAuthority(sid, i)));
  return text;
}

class SecurityTest : public TempRootTest {};

TEST_F(SecurityTest, ProcessTokenUserHasTheStableSidOfTheUid) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(kProcess, TOKEN_QUERY, &token));
  EXPECT_EQ(TokenSid(token), ExpectedSid(geteuid()));
  EXPECT_EQ(plat::CurrentUserSidText(), ExpectedSid(geteuid()));
  EXPECT_TRUE(CloseHandle(token));
  EXPECT_FALSE(CloseHandle(token));
  DWORD needed = 0;
  EXPECT_FALSE(GetTokenInformation(token, TokenUser, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(SecurityTest, ThreadTokenExistsOnlyWhileImpersonating) {
  HANDLE token = nullptr;
  EXPECT_FALSE(OpenThreadToken(kThread, TOKEN_QUERY, TRUE, &token));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_TOKEN));
  plat::ImpersonateUser(4242);
  ASSERT_TRUE(OpenThreadToken(kThread, TOKEN_QUERY, TRUE, &token));
  EXPECT_EQ(TokenSid(token), ExpectedSid(4242));
  CloseHandle(token);
  RevertToSelf();
  EXPECT_FALSE(OpenThreadToken(kThread, TOKEN_QUERY, TRUE, &token));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_TOKEN));
}

TEST_F(SecurityTest, SidTextComesFromTheSystemAllocator) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(kProcess, TOKEN_QUERY, &token));
  // A SID takes at most 68 bytes, so 256 hold it and the TOKEN_USER without a sizing call.
  std::vector<BYTE> buffer(256);
  DWORD needed = 0;
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, buffer.data(), 256, &needed));
  LPWSTR text = nullptr;
  ASSERT_TRUE(ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text));
  EXPECT_EQ(std::u16string(text), ExpectedSid(geteuid()));
  // The text belongs to the caller and must go back through LocalFree, not delete or free.
  LocalFree(text);
  CloseHandle(token);
}

TEST_F(SecurityTest, UserNameFollowsTheSizeProtocol) {
  DWORD size = 0;
  EXPECT_FALSE(GetUserNameW(nullptr, &size));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  std::vector<WCHAR> name(size);
  ASSERT_TRUE(GetUserNameW(name.data(), &size));
  EXPECT_EQ(size, name.size()) << "the size counts the NUL";
  passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(plat::ToUtf8(name.data()), entry->pw_name);
}

TEST_F(SecurityTest, ComputerNameIsAnUpperCaseNetbiosName) {
  DWORD size = 1;
  WCHAR tiny[1];
  // One character has room for the NUL alone. The code differs from that of GetUserNameW, which
  // reports ERROR_INSUFFICIENT_BUFFER.
  EXPECT_FALSE(GetComputerNameW(tiny, &size));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BUFFER_OVERFLOW));
  ASSERT_GT(size, 1u);
  WCHAR name[MAX_COMPUTERNAME_LENGTH + 1];
  size = MAX_COMPUTERNAME_LENGTH + 1;
  ASSERT_TRUE(GetComputerNameW(name, &size));
  std::string text = plat::ToUtf8(name);
  EXPECT_EQ(size, text.size()) << "the size leaves out the NUL";
  EXPECT_LE(text.size(), size_t(MAX_COMPUTERNAME_LENGTH));
  // The cast matters because islower is undefined for a negative char.
  for (char c : text) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)));
}

}  // namespace
