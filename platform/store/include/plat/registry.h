// The registry of the platform, kept in the root's store: HKEY_LOCAL_MACHINE,
// HKEY_USERS\<SID text> and HKEY_CURRENT_USER (the HKEY_USERS key of the user
// the calling thread acts as). Key paths and value names compare without
// regard to case and keep the case they were created with. Every change is
// one transaction of the store, visible at once to every process on the root.
// A user's key below HKEY_USERS is changed only by that user (or a thread
// impersonating them) and by the root's administrators; others get
// ERROR_ACCESS_DENIED.
// Limits: a key name (one path component) holds at most 255 characters, a
// value name at most 16,383; longer names give ERROR_INVALID_PARAMETER and
// change nothing.
#pragma once

#include <plat/base.h>
#include <plat/kernel.h>
#include <plat/security.h>

#ifndef ERROR_KEY_DELETED
#define ERROR_KEY_DELETED 1018L
#endif
#ifndef ERROR_NOACCESS
#define ERROR_NOACCESS 998L
#endif

#define VX_PREDEFINED_HKEY(value) (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(value))))
#define HKEY_CLASSES_ROOT VX_PREDEFINED_HKEY(0x80000000)
#define HKEY_CURRENT_USER VX_PREDEFINED_HKEY(0x80000001)
#define HKEY_LOCAL_MACHINE VX_PREDEFINED_HKEY(0x80000002)
#define HKEY_USERS VX_PREDEFINED_HKEY(0x80000003)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0x000F003F

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

#define VX_REG_MAX_KEY_NAME 255
#define VX_REG_MAX_VALUE_NAME 16383

extern "C" {
LONG RegCreateKeyExW(HKEY key, LPCWSTR sub_key, DWORD reserved, LPWSTR key_class, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyExW(HKEY key, LPCWSTR sub_key, DWORD options, REGSAM access, PHKEY result);
LONG RegOpenKeyW(HKEY key, LPCWSTR sub_key, PHKEY result);
LONG RegCloseKey(HKEY key);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some).
LONG RegDeleteKeyW(HKEY key, LPCWSTR sub_key);
// With `data` null the size is reported in *size; a buffer too small gives
// ERROR_MORE_DATA and the size needed.
LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueW(HKEY key, LPCWSTR name);
// Subkeys in name order; values in the order they were first written.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_chars, LPDWORD reserved, LPWSTR key_class,
                   LPDWORD class_chars, LPFILETIME last_write);
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_chars, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD size);
}
