// Security of the platform: access tokens of the process and of an
// impersonating thread, the SID of their user, and the user and computer
// names. A Linux user's SID is derived from its uid and is stable:
//   S-1-5-21-1762405123-2974033145-918273645-<uid + 1000>
// (the three middle numbers are this platform's fixed machine part). Tokens
// are kernel handles: CloseHandle closes them.
#pragma once

#include <sys/types.h>

#include <string>

#include <plat/base.h>
#include <plat/kernel.h>

#ifndef ERROR_BUFFER_OVERFLOW
#define ERROR_BUFFER_OVERFLOW 111L
#endif
#ifndef ERROR_INVALID_SID
#define ERROR_INVALID_SID 1337L
#endif

// Standard access rights (the generic ones are in plat/kernel.h).
#define DELETE 0x00010000
#define READ_CONTROL 0x00020000
#define WRITE_DAC 0x00040000
#define WRITE_OWNER 0x00080000
#define SYNCHRONIZE 0x00100000
#define STANDARD_RIGHTS_REQUIRED 0x000F0000
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_EXECUTE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000
#define MAXIMUM_ALLOWED 0x02000000

#pragma pack(push, 1)
struct SID_IDENTIFIER_AUTHORITY {
  BYTE Value[6];
};
struct SID {
  BYTE Revision;
  BYTE SubAuthorityCount;
  SID_IDENTIFIER_AUTHORITY IdentifierAuthority;
  DWORD SubAuthority[1];
};
#pragma pack(pop)
static_assert(sizeof(SID_IDENTIFIER_AUTHORITY) == 6);
static_assert(sizeof(SID) == 12 && offsetof(SID, SubAuthority) == 8);
using PSID = void*;
using PSID_IDENTIFIER_AUTHORITY = SID_IDENTIFIER_AUTHORITY*;
#define SID_REVISION 1
#define SID_MAX_SUB_AUTHORITIES 15
#define SECURITY_MAX_SID_SIZE (8 + SID_MAX_SUB_AUTHORITIES * 4)
#define SECURITY_NT_AUTHORITY {0, 0, 0, 0, 0, 5}

// In-memory records with pointers (not packed).
struct SID_AND_ATTRIBUTES {
  PSID Sid;
  DWORD Attributes;
};
struct TOKEN_USER {
  SID_AND_ATTRIBUTES User;
};
using PTOKEN_USER = TOKEN_USER*;

enum TOKEN_INFORMATION_CLASS { TokenUser = 1, TokenGroups, TokenPrivileges, TokenOwner };

#define TOKEN_ASSIGN_PRIMARY 0x0001
#define TOKEN_DUPLICATE 0x0002
#define TOKEN_IMPERSONATE 0x0004
#define TOKEN_QUERY 0x0008
#define TOKEN_READ 0x00020008
#define TOKEN_ALL_ACCESS 0x000F01FF

#define UNLEN 256
#define MAX_COMPUTERNAME_LENGTH 15

extern "C" {
// The process handle must be the current process's pseudo handle
// (HANDLE)-1, the thread handle the current thread's (HANDLE)-2.
BOOL OpenProcessToken(HANDLE process, DWORD access, PHANDLE token);
// ERROR_NO_TOKEN when the thread does not impersonate.
BOOL OpenThreadToken(HANDLE thread, DWORD access, BOOL open_as_self, PHANDLE token);
BOOL RevertToSelf();
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS info_class, LPVOID info, DWORD size,
                         PDWORD needed);
BOOL IsValidSid(PSID sid);
DWORD GetLengthSid(PSID sid);
BOOL EqualSid(PSID a, PSID b);
PSID_IDENTIFIER_AUTHORITY GetSidIdentifierAuthority(PSID sid);
UCHAR* GetSidSubAuthorityCount(PSID sid);
PDWORD GetSidSubAuthority(PSID sid, DWORD index);
// The text is allocated with LocalAlloc; the caller frees it with LocalFree.
BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text);
BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size);
}

namespace plat {
// The calling thread acts as `uid` until RevertToSelf (the spooler acting for
// a job's owner; tests acting as another user).
void ImpersonateUser(uid_t uid);
// The uid the calling thread acts as: the impersonated user, else the
// process's effective user.
uid_t EffectiveUser();
// The SID text of a uid, and of the user the calling thread acts as.
std::u16string SidTextOfUser(uid_t uid);
std::u16string CurrentUserSidText();
// The login name of the user the calling thread acts as.
std::u16string CurrentUserName();
}  // namespace plat
