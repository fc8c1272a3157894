// The printer key of the per-user paths "Software\<vendor>\<driver>\<printer
// key>": the printer's name as the job's submitting machine knows it. Results
// are Windows error codes; capacities count UTF-16 characters with the NUL.
#pragma once

#include <plat/registry.h>
#include <plat/security.h>
#include <plat/winspool.h>

// The printer name without leading backslashes, prefixed by "<server>\" when
// a server is given and the name does not already begin with it. Names
// "CSR|<server>\<printer>" of the Client Side Rendering provider give
// "<server>\" and the provider's "Printer Driver" value of that printer.
LONG ResolvePrinterKeyName(LPCWSTR printer_name, LPCWSTR server_name, LPWSTR destination, DWORD capacity);

// A job from another machine than this one gets this computer's name as the
// server; a job of this machine, or no machine, gets none.
LONG ResolvePrinterKeyNameForMachine(LPCWSTR printer_name, LPCWSTR machine_name, LPWSTR destination,
                                     DWORD capacity);

// The printer key for a job, from the job's submitting machine (GetJobW).
LONG ResolveJobPrinterKeyName(LPCWSTR printer_name, HANDLE printer, DWORD job_id, LPWSTR destination,
                              DWORD capacity);
