// Device set-up: the devices of the machine, their properties and their
// device keys. The machine's devices are the printers on local ports: every
// port that the root ties to a device file (plat/outside.h) is a device of
// enumerator "USBPRINT" whose device key holds the value "PortName" (REG_SZ)
// with the port's name in its key form (upper case). A device list is a
// snapshot taken when it is made; the device keys live in the machine's
// registry under "SYSTEM\CurrentControlSet\Enum\USBPRINT\<port>\Device
// Parameters" and are brought up to date when a list is made.
#pragma once

#include <plat/registry.h>
#include <plat/types.h>

using HDEVINFO = void*;

struct SP_DEVINFO_DATA {
  DWORD cbSize;
  GUID ClassGuid;
  DWORD DevInst;
  ULONG_PTR Reserved;
};
using PSP_DEVINFO_DATA = SP_DEVINFO_DATA*;

#define DIGCF_DEFAULT 0x00000001
#define DIGCF_PRESENT 0x00000002
#define DIGCF_ALLCLASSES 0x00000004
#define DIGCF_PROFILE 0x00000008
#define DIGCF_DEVICEINTERFACE 0x00000010

#define SPDRP_DEVICEDESC 0x00000000
#define SPDRP_HARDWAREID 0x00000001
#define SPDRP_ENUMERATOR_NAME 0x00000016

#define DICS_FLAG_GLOBAL 0x00000001
#define DICS_FLAG_CONFIGSPECIFIC 0x00000002
#define DIREG_DEV 0x00000001
#define DIREG_DRV 0x00000002

extern "C" {
// A list of the devices of `class_guid`, or of all classes with
// DIGCF_ALLCLASSES; `enumerator` (when given) keeps those of that enumerator.
// INVALID_HANDLE_VALUE with ERROR_INVALID_PARAMETER when neither a class nor
// DIGCF_ALLCLASSES is given, or with ERROR_INVALID_FLAGS for interface lists.
HDEVINFO SetupDiGetClassDevsW(const GUID* class_guid, LPCWSTR enumerator, HWND parent, DWORD flags);
// Device `index` of the list; FALSE with ERROR_NO_MORE_ITEMS past the last,
// ERROR_INVALID_USER_BUFFER when `data` or its cbSize is wrong.
BOOL SetupDiEnumDeviceInfo(HDEVINFO set, DWORD index, PSP_DEVINFO_DATA data);
// A property of a device as REG_SZ text: SPDRP_ENUMERATOR_NAME and
// SPDRP_DEVICEDESC; the size (bytes with the NUL) through `required`; FALSE
// with ERROR_INSUFFICIENT_BUFFER when `buffer` cannot hold it, ERROR_INVALID_DATA
// for a property the device does not have.
BOOL SetupDiGetDeviceRegistryPropertyW(HDEVINFO set, PSP_DEVINFO_DATA data, DWORD property, PDWORD type, PBYTE buffer,
                                       DWORD size, PDWORD required);
// The device key (DIREG_DEV, global scope) opened with `access`; INVALID_HANDLE_VALUE
// with the last error set otherwise. The caller closes it with RegCloseKey.
HKEY SetupDiOpenDevRegKey(HDEVINFO set, PSP_DEVINFO_DATA data, DWORD scope, DWORD profile, DWORD key_type,
                          REGSAM access);
BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set);
}
