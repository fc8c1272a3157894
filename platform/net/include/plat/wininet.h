// The URL cracker of the system module "wininet.dll": InternetCrackUrlW
// splits a URL into its scheme, host, port, user, password, path and extra
// information. A component is asked for by a non-zero length: with a buffer
// it is copied there (the length is the buffer's capacity in characters on
// the way in and the characters copied on the way out; a buffer too small
// gives ERROR_INSUFFICIENT_BUFFER with the characters needed), without one
// the pointer and length point into the URL. ICU_DECODE turns %XX escapes of
// copied components into their characters.
#pragma once

#include <plat/base.h>

using INTERNET_PORT = WORD;

enum INTERNET_SCHEME : int {
  INTERNET_SCHEME_UNKNOWN = -1,
  INTERNET_SCHEME_DEFAULT = 0,
  INTERNET_SCHEME_FTP = 1,
  INTERNET_SCHEME_GOPHER = 2,
  INTERNET_SCHEME_HTTP = 3,
  INTERNET_SCHEME_HTTPS = 4,
  INTERNET_SCHEME_FILE = 5,
};

#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_DEFAULT_FTP_PORT 21
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443

#define ICU_ESCAPE 0x80000000u
#define ICU_DECODE 0x10000000u

#define ERROR_INTERNET_INVALID_URL 12005L
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006L

struct URL_COMPONENTSW {
  DWORD dwStructSize;
  LPWSTR lpszScheme;
  DWORD dwSchemeLength;
  INTERNET_SCHEME nScheme;
  LPWSTR lpszHostName;
  DWORD dwHostNameLength;
  INTERNET_PORT nPort;
  LPWSTR lpszUserName;
  DWORD dwUserNameLength;
  LPWSTR lpszPassword;
  DWORD dwPasswordLength;
  LPWSTR lpszUrlPath;
  DWORD dwUrlPathLength;
  LPWSTR lpszExtraInfo;
  DWORD dwExtraInfoLength;
};
static_assert(sizeof(URL_COMPONENTSW) == 104);

extern "C" {
// `url_length` 0: the URL is NUL-terminated. Flags other than ICU_DECODE
// give ERROR_INVALID_PARAMETER; a URL without "scheme:" or with a port that
// is no number up to 65535 gives ERROR_INTERNET_INVALID_URL.
BOOL InternetCrackUrlW(LPCWSTR url, DWORD url_length, DWORD flags, URL_COMPONENTSW* components);
using PFN_InternetCrackUrlW = BOOL (*)(LPCWSTR url, DWORD url_length, DWORD flags, URL_COMPONENTSW* components);
}
