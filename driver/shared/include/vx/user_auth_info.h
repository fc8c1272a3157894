// UserAuthInfo: the credentials the user stored for a printer, as the printer
// interface hands them to the renderer at the start of a document
// (ESC_SETUSERAUTH). 410 bytes, packed, little-endian, zero-filled before use;
// the password fields hold the encrypted forms with their byte counts.
#pragma once

#include <cstddef>

#include <plat/types.h>

#pragma pack(push, 1)
struct UserAuthInfo {
  BYTE byUserType;                // low byte of "UserType"
  BYTE reserved1;
  WCHAR szUserName[81];           // "UserName"
  BYTE abyUserPass[81];           // "UserPass", encrypted
  BYTE reserved245;
  WORD wUserPassLen;
  CHAR szDepartmentName[9];       // "DepartmentName", 8-bit
  BYTE abyDepartmentPass[73];     // "DepartmentPass", encrypted
  WORD wDepartmentPassLen;
  WORD wAuthServer;               // "UserServerSetting"; 1 unless stored
  BYTE abySecurePass[73];         // "Pass" of the secure print, encrypted
  BYTE reserved407;
  WORD wSecurePassLen;
};
#pragma pack(pop)

static_assert(sizeof(UserAuthInfo) == 410);
static_assert(offsetof(UserAuthInfo, byUserType) == 0);
static_assert(offsetof(UserAuthInfo, szUserName) == 2);
static_assert(offsetof(UserAuthInfo, abyUserPass) == 164);
static_assert(offsetof(UserAuthInfo, wUserPassLen) == 246);
static_assert(offsetof(UserAuthInfo, szDepartmentName) == 248);
static_assert(offsetof(UserAuthInfo, abyDepartmentPass) == 257);
static_assert(offsetof(UserAuthInfo, wDepartmentPassLen) == 330);
static_assert(offsetof(UserAuthInfo, wAuthServer) == 332);
static_assert(offsetof(UserAuthInfo, abySecurePass) == 334);
static_assert(offsetof(UserAuthInfo, wSecurePassLen) == 408);
