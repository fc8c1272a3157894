// A device-access session as VORMEX_U's DLAPI_* exports hand it out: one
// conversation with the device (configuration check, access, authentication
// capability, login). Callers in other modules read its result and error text
// and give it back through DLAPI_Cleanup. Packed, little-endian.
#pragma once

#include <cstddef>

#include <plat/types.h>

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

// The exports of VORMEX_U that open and end sessions.
using DlapiStartupAndGetAuthFn = DeviceAccessSession* (*)(HANDLE printer, LPCSTR host);
using DlapiHiddenStartupAndConnectFn = DeviceAccessSession* (*)(HANDLE printer, const void* oemdev, LPCSTR host,
                                                                 BOOL middle_server);
using DlapiGetAuthTypeFn = WORD (*)(DeviceAccessSession* session);
using DlapiCleanupFn = void (*)(DeviceAccessSession* session);
