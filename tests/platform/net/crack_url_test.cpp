// InternetCrackUrlW: components copied into buffers (decoded with
// ICU_DECODE) or pointed at inside the URL, the default ports, and the URLs
// and buffers it refuses.
#include <gtest/gtest.h>

#include <string>

#include <plat/error.h>
#include <plat/wininet.h>

namespace {

struct Cracked {
  std::u16string scheme, host, user, password, path, extra;
  INTERNET_SCHEME kind;
  INTERNET_PORT port;
};

bool Crack(const char16_t* url, Cracked& out, DWORD flags = ICU_DECODE) {
  WCHAR scheme[32], host[64], user[32], password[32], path[128], extra[64];
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.lpszScheme = scheme, c.dwSchemeLength = 32;
  c.lpszHostName = host, c.dwHostNameLength = 64;
  c.lpszUserName = user, c.dwUserNameLength = 32;
  c.lpszPassword = password, c.dwPasswordLength = 32;
  c.lpszUrlPath = path, c.dwUrlPathLength = 128;
  c.lpszExtraInfo = extra, c.dwExtraInfoLength = 64;
  if (!InternetCrackUrlW(url, 0, flags, &c)) return false;
  out = {std::u16string(scheme, c.dwSchemeLength), std::u16string(host, c.dwHostNameLength),
         std::u16string(user, c.dwUserNameLength), std::u16string(password, c.dwPasswordLength),
         std::u16string(path, c.dwUrlPathLength), std::u16string(extra, c.dwExtraInfoLength), c.nScheme, c.nPort};
  return true;
}

TEST(CrackUrl, SplitsTheComponents) {
  struct Case {
    const char16_t* url;
    Cracked want;
  };
  const Case cases[] = {
      {u"http://192.168.5.7:5357/6a1c/x?y=1", {u"http", u"192.168.5.7", u"", u"", u"/6a1c/x", u"?y=1", INTERNET_SCHEME_HTTP, 5357}},
      {u"HTTPS://Printer.example", {u"HTTPS", u"Printer.example", u"", u"", u"", u"", INTERNET_SCHEME_HTTPS, 443}},
      {u"http://ann:se%20cret@host/a%2Fb#top", {u"http", u"host", u"ann", u"se cret", u"/a/b", u"#top", INTERNET_SCHEME_HTTP, 80}},
      {u"http://[fe80::1]:631/ipp", {u"http", u"[fe80::1]", u"", u"", u"/ipp", u"", INTERNET_SCHEME_HTTP, 631}},
      {u"soap.udp://239.255.255.250:3702/", {u"soap.udp", u"239.255.255.250", u"", u"", u"/", u"", INTERNET_SCHEME_UNKNOWN, 3702}},
      {u"ftp://h", {u"ftp", u"h", u"", u"", u"", u"", INTERNET_SCHEME_FTP, 21}},
  };
  for (const Case& c : cases) {
    Cracked got;
    ASSERT_TRUE(Crack(c.url, got)) << GetLastError();
    EXPECT_EQ(got.scheme, c.want.scheme);
    EXPECT_EQ(got.host, c.want.host);
    EXPECT_EQ(got.user, c.want.user);
    EXPECT_EQ(got.password, c.want.password);
    EXPECT_EQ(got.path, c.want.path);
    EXPECT_EQ(got.extra, c.want.extra);
    EXPECT_EQ(got.kind, c.want.kind);
    EXPECT_EQ(got.port, c.want.port);
  }
  Cracked raw;
  ASSERT_TRUE(Crack(u"http://h/a%2Fb", raw, 0));
  EXPECT_EQ(raw.path, u"/a%2Fb") << "without ICU_DECODE the escapes stay";
}

TEST(CrackUrl, PointsIntoTheUrlWithoutBuffers) {
  const char16_t* url = u"http://10.0.0.2:8080/ipp/print";
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.dwHostNameLength = 1;
  c.dwUrlPathLength = 1;
  ASSERT_TRUE(InternetCrackUrlW(url, 0, 0, &c));
  EXPECT_EQ(c.lpszHostName, url + 7);
  EXPECT_EQ(c.dwHostNameLength, 8u);
  EXPECT_EQ(std::u16string(c.lpszUrlPath, c.dwUrlPathLength), u"/ipp/print");
  EXPECT_EQ(c.lpszScheme, nullptr) << "a component not asked for is left";
  EXPECT_EQ(c.nPort, 8080);
}

TEST(CrackUrl, RefusesBadUrlsFlagsAndSmallBuffers) {
  Cracked got;
  for (const char16_t* url : {u"no scheme here", u"://x", u"http://h:99999/", u"http://h:8o/", u"http://[fe80::1/"}) {
    EXPECT_FALSE(Crack(url, got)) << "accepted";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INVALID_URL));
  }
  EXPECT_FALSE(Crack(u"http://h/", got, ICU_ESCAPE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

  WCHAR host[4];
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.lpszHostName = host;
  c.dwHostNameLength = 4;
  EXPECT_FALSE(InternetCrackUrlW(u"http://host/", 0, 0, &c));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(c.dwHostNameLength, 5u) << "the characters needed with the terminator";
  c.dwStructSize = 8;
  EXPECT_FALSE(InternetCrackUrlW(u"http://h/", 0, 0, &c));
}

}  // namespace
