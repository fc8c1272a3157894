// The per-user values that the printer interface stores at the start of each
// document ("UserAuthSet", "UserAuth", "UserAuth_MiddleServer", "DriverJobId"
// under "Software\<vendor>\<driver>\<printer key>" of the job's owner), read
// back just before the job header so that they overwrite the credential
// fields of the job's OEMDEV, and give the driver job identifier to a job
// whose start of document handed over none.
#pragma once

#include <plat/registry.h>
#include <plat/types.h>

struct PDEV;

constexpr DWORD kUserAuthValueSize = 497;
constexpr DWORD kUserAuthMiddleServerSize = 4452;
constexpr DWORD kUserAuthMiddleServerOffset = 6020;  // in OEMDEV

// 0 on success or when the key cannot be opened; 6 (ERROR_INVALID_HANDLE)
// when VORMEX_U (the renderer's kept one, model/settings_core_module.h) or
// its GetCompanyName cannot be had; else the error of the printer key name
// lookup.
LONG LoadUserAuthValues(PDEV* pdev);

// Reads the four values from an open key into the PDEV. A value that is
// missing or of another size leaves its fields as they were. The driver job
// identifier is read only into a PDEV without one (ESC_SETJOBID gives it for
// the document; DrvEndDoc clears it), and is empty when the stored one is
// missing or of another size.
void ReadUserAuthValues(HKEY key, PDEV* pdev);
