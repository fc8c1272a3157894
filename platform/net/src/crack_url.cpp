// InternetCrackUrlW of "wininet.dll": scheme ":" ["//" [user [":" password]
// "@"] host [":" port]] path ["?" or "#" extra].
#include <plat/error.h>
#include <plat/wininet.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace plat::net {
namespace {

using View = std::u16string_view;

// Views into the caller's URL, so they live no longer than that text and nothing is copied until
// Give. A component the URL lacks stays an empty view.
struct Parts {
  View scheme, user, password, host, port, path, extra;
};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

// Folds ASCII letters only, which is enough for the fixed scheme names it is compared with and
// does not depend on a locale.
bool SameText(View a, View b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return Lower(x) == Lower(y);
         });
}

bool IsSchemeChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' ||
         c == u'-' || c == u'.';
}

// The host and port of an authority; a bracketed IPv6 literal keeps its
// brackets and its colons, and one left open is no host.
bool SplitHostPort(View authority, Parts& parts) {
  // For "[::1]:161" the bracket closes at index 4, so the port colon is the one at 5 and the
  // colons inside the address are passed over. With no port, colon stays npos and substr takes the
  // whole authority as host.
  size_t colon = View::npos;
  if (!authority.empty() && authority.front() == u'[') {
    const size_t close = authority.find(u']');
    if (close == View::npos) return false;
    if (close + 1 < authority.size() && authority[close + 1] == u':') colon = close + 1;
  } else {
    // The first colon splits, so "a:1:2" gives the port text "1:2", which ParsePort then refuses.
    colon = authority.find(u':');
  }
  parts.host = authority.substr(0, colon);
  if (colon != View::npos) parts.port = authority.substr(colon + 1);
  return true;
}

bool Split(View url, Parts& parts) {
  const size_t colon = url.find(u':');
  if (colon == 0 || colon == View::npos) return false;
  parts.scheme = url.substr(0, colon);
  if (!std::all_of(parts.scheme.begin(), parts.scheme.end(), IsSchemeChar)) return false;
  View rest = url.substr(colon + 1);
  if (rest.substr(0, 2) == u"//") {
    rest.remove_prefix(2);
    const size_t end = std::min(rest.find_first_of(u"/?#"), rest.size());
    View authority = rest.substr(0, end);
    rest.remove_prefix(end);
    // The last "@" ends the credentials, so a user name may hold one itself: "me@corp:pw@host" has
    // user "me@corp" and host "host".
    if (const size_t at = authority.rfind(u'@'); at != View::npos) {
      const View credentials = authority.substr(0, at);
      const size_t split = credentials.find(u':');
      parts.user = credentials.substr(0, split);
      if (split != View::npos) parts.password = credentials.substr(split + 1);
      authority.remove_prefix(at + 1);
    }
    if (!SplitHostPort(authority, parts)) return false;
  }
  // The extra part keeps its leading "?" or "#". When neither occurs, npos is clamped to the size
  // and extra is empty.
  const size_t extra = std::min(rest.find_first_of(u"?#"), rest.size());
  parts.path = rest.substr(0, extra);
  parts.extra = rest.substr(extra);
  return true;
}

INTERNET_SCHEME SchemeOf(View scheme) {
  if (SameText(scheme, u"http")) return INTERNET_SCHEME_HTTP;
  if (SameText(scheme, u"https")) return INTERNET_SCHEME_HTTPS;
  if (SameText(scheme, u"ftp")) return INTERNET_SCHEME_FTP;
  if (SameText(scheme, u"gopher")) return INTERNET_SCHEME_GOPHER;
  if (SameText(scheme, u"file")) return INTERNET_SCHEME_FILE;
  return INTERNET_SCHEME_UNKNOWN;
}

INTERNET_PORT DefaultPort(INTERNET_SCHEME scheme) {
  switch (scheme) {
    case INTERNET_SCHEME_HTTP: return INTERNET_DEFAULT_HTTP_PORT;
    case INTERNET_SCHEME_HTTPS: return INTERNET_DEFAULT_HTTPS_PORT;
    case INTERNET_SCHEME_FTP: return INTERNET_DEFAULT_FTP_PORT;
    default: return INTERNET_INVALID_PORT_NUMBER;
  }
}

// An absent or empty port takes the scheme's default, and an unknown scheme gets
// INTERNET_INVALID_PORT_NUMBER without failing.
bool ParsePort(View text, INTERNET_SCHEME scheme, INTERNET_PORT* port) {
  if (text.empty()) {
    *port = DefaultPort(scheme);
    return true;
  }
  // Five digits cannot overflow the DWORD; the check after the loop then refuses 65536 to 99999.
  // Leading zeros count as digits, so "00080" is 80 but "000080" is refused.
  if (text.size() > 5) return false;
  DWORD value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + DWORD(c - u'0');
  }
  if (value > 0xFFFF) return false;
  *port = INTERNET_PORT(value);
  return true;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// %XX escapes as the characters (bytes 0x00-0xFF) they name.
std::u16string Decode(View text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a "%4" at the end is copied unchanged, as is a "%"
    // before anything but two hex digits.
    const int high = i + 2 < text.size() && text[i] == u'%' ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      out += char16_t(high * 16 + low);
      // Skipping the digits keeps decoded text from being decoded again: "%2541" becomes "%41",
      // not "A".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// One component into the caller's buffer or as a pointer into the URL.
bool Give(View part, LPCWSTR url, bool decode, LPWSTR& buffer, DWORD& length) {
  // A length of 0 on entry means the caller does not want this component.
  if (length == 0) return true;
  // A null buffer with a nonzero length asks for a pointer into the URL. That text is neither
  // zero-terminated nor decoded, even under ICU_DECODE, so the caller must go by the length.
  if (buffer == nullptr) {
    buffer = const_cast<LPWSTR>(part.empty() ? nullptr : url + (part.data() - url));
    length = DWORD(part.size());
    return true;
  }
  const std::u16string text = decode ? Decode(part) : std::u16string(part);
  // The length counts the terminator on entry and on failure, but not on success: "host" with
  // length 4 fails and reports 5, and with length 5 succeeds and reports 4.
  if (text.size() + 1 > length) {
    length = DWORD(text.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  length = DWORD(text.size());
  return true;
}

}  // namespace
}  // namespace plat::net

extern "C" BOOL InternetCrackUrlW(LPCWSTR url, DWORD url_length, DWORD flags, URL_COMPONENTSW* components) {
  using namespace plat::net;
  if (url == nullptr || components == nullptr || components->dwStructSize != sizeof(URL_COMPONENTSW) ||
      (flags & ~ICU_DECODE) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const View text = url_length == 0 ? View(url) : View(url, url_length);
  Parts parts;
  INTERNET_PORT port = 0;
  // The whole URL is checked before any component is written, so an invalid one leaves the
  // caller's record as it was.
  if (!Split(text, parts) || !ParsePort(parts.port, SchemeOf(parts.scheme), &port)) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return FALSE;
  }
  const bool decode = (flags & ICU_DECODE) != 0;
  URL_COMPONENTSW& c = *components;
  // Stops at the first buffer that is too small. Components before it are already written, while
  // those after it, nScheme and nPort are left alone.
  if (!Give(parts.scheme, url, false, c.lpszScheme, c.dwSchemeLength) ||
      !Give(parts.host, url, decode, c.lpszHostName, c.dwHostNameLength) ||
      !Give(parts.user, url, decode, c.lpszUserName, c.dwUserNameLength) ||
      !Give(parts.password, url, decode, c.lpszPassword, c.dwPasswordLength) ||
      !Give(parts.path, url, decode, c.lpszUrlPath, c.dwUrlPathLength) ||
      !Give(parts.extra, url, decode, c.lpszExtraInfo, c.dwExtraInfoLength))
    return FALSE;
  c.nScheme = SchemeOf(parts.scheme);
  c.nPort = port;
  return TRUE;
}
