// A device-access session as VORMEX_U's DLAPI_* exports hand it out: one
// conversation with the device (configuration check, access, authentication
// capability, login). Callers in other modules read its result and error text
// and give it back through DLAPI_Cleanup. Packed, little-endian.
#pragma once

#include <cstddef>

#include <plat/device_access.h>
#include <plat/types.h>

struct DevOption;
struct OEMDEV;

#pragma pack(push, 1)
struct DeviceAccessSession {
  HMODULE hLibrary;           // the device-access library
  LONG bLoggedIn;             // set after a successful login
  void* hAccess;              // access handle of the library
  BYTE Configuration[4];      // 16-bit value, byte, stop flag
  BYTE Capability[768];       // authentication capability of the device
  WORD wShortCode;            // 50001 when the configuration check failed
  BYTE byConfiguration;
  DWORD dwLastResult;         // result of the latest library call, 0 success
  LPSTR pszErrorText;         // the library's error detail after a result 4, else ""
};
#pragma pack(pop)

static_assert(offsetof(DeviceAccessSession, hAccess) == 12);
static_assert(offsetof(DeviceAccessSession, Capability) == 24);
static_assert(offsetof(DeviceAccessSession, wShortCode) == 792);
static_assert(offsetof(DeviceAccessSession, dwLastResult) == 795);
static_assert(offsetof(DeviceAccessSession, pszErrorText) == 799);
static_assert(sizeof(DeviceAccessSession) == 807);

// The device's encryption setting as DLAPI_GetEncryption hands it out: the
// library's 64-byte record (kind text, passphrase text).
using EncryptionSettingRecord = DLAPIEncryptionSetting;

// The exports of VORMEX_U that open and end sessions.
using DlapiStartupAndGetAuthFn = DeviceAccessSession* (*)(HANDLE printer, LPCSTR host);
using DlapiStartupAndConnectFn = DeviceAccessSession* (*)(HWND owner, HANDLE printer, const OEMDEV* oemdev,
                                                           LPCSTR host, BOOL middle_server);
using DlapiHiddenStartupAndConnectFn = DeviceAccessSession* (*)(HANDLE printer, const OEMDEV* oemdev, LPCSTR host,
                                                                 BOOL middle_server);
using DlapiGetAuthTypeFn = WORD (*)(DeviceAccessSession* session);
using DlapiCleanupFn = void (*)(DeviceAccessSession* session);

// The exports of VORMEX_U that read the device's settings through a session:
// its authentication and account-track choices into a DevOption block
// (changed set when an option changed), and its encryption setting (ok set
// when the record was read).
using DlapiGetAuthDevOptionFn = BOOL (*)(HANDLE printer, LPCSTR host, DevOption* devoption, BOOL* changed);
using DlapiGetEncryptionFn = BOOL (*)(HWND owner, HANDLE printer, LPCSTR host, DevOption* devoption,
                                      OEMDEV* oemdev, BOOL* ok, EncryptionSettingRecord* record);
