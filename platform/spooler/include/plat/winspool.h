// The print spooler of the platform, kept in the root's store: printers with
// their driver, port, attributes and default DEVMODE; printer data; the
// print server's forms (sizes in thousandths of a millimetre); jobs, whose
// bytes go to a spool file per job in the root (<root>/spool/PRINTERS) and
// which are complete only after EndDocPrinter. Administer access to a printer
// (PRINTER_ACCESS_ADMINISTER, PRINTER_ALL_ACCESS) is granted only to the
// users the root lists as administrators; changing a printer, its data or the
// forms needs it. Queries follow the platform's size protocol: a buffer too
// small gives ERROR_INSUFFICIENT_BUFFER (printer data: ERROR_MORE_DATA) with
// the size needed. Printer handles are released by ClosePrinter.
#pragma once

#include <plat/base.h>
#include <plat/kernel.h>
#include <plat/security.h>


using PSECURITY_DESCRIPTOR = void*;

// ---- Access rights (the standard and generic rights are in plat/security.h) --
#define SERVER_ACCESS_ADMINISTER 0x00000001
#define SERVER_ACCESS_ENUMERATE 0x00000002
#define PRINTER_ACCESS_ADMINISTER 0x00000004
#define PRINTER_ACCESS_USE 0x00000008
#define JOB_ACCESS_ADMINISTER 0x00000010
#define JOB_ACCESS_READ 0x00000020
#define PRINTER_ACCESS_MANAGE_LIMITED 0x00000040
#define SERVER_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SERVER_ACCESS_ADMINISTER | SERVER_ACCESS_ENUMERATE)
#define SERVER_READ (STANDARD_RIGHTS_READ | SERVER_ACCESS_ENUMERATE)
#define PRINTER_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE)
#define PRINTER_READ (STANDARD_RIGHTS_READ | PRINTER_ACCESS_USE)
#define PRINTER_WRITE (STANDARD_RIGHTS_WRITE | PRINTER_ACCESS_USE)
#define PRINTER_EXECUTE (STANDARD_RIGHTS_EXECUTE | PRINTER_ACCESS_USE)

// ---- Printer attributes and status ------------------------------------------
#define PRINTER_ATTRIBUTE_QUEUED 0x00000001
#define PRINTER_ATTRIBUTE_DIRECT 0x00000002
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_SHARED 0x00000008
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010
#define PRINTER_ATTRIBUTE_HIDDEN 0x00000020
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_ENABLE_DEVQ 0x00000080
#define PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS 0x00000100
#define PRINTER_ATTRIBUTE_DO_COMPLETE_FIRST 0x00000200
#define PRINTER_ATTRIBUTE_WORK_OFFLINE 0x00000400
#define PRINTER_ATTRIBUTE_ENABLE_BIDI 0x00000800
#define PRINTER_ATTRIBUTE_RAW_ONLY 0x00001000
#define PRINTER_ATTRIBUTE_PUBLISHED 0x00002000

#define PRINTER_STATUS_PAUSED 0x00000001
#define PRINTER_STATUS_ERROR 0x00000002
#define PRINTER_STATUS_PENDING_DELETION 0x00000004
#define PRINTER_STATUS_OFFLINE 0x00000080
#define PRINTER_CONTROL_PAUSE 1
#define PRINTER_CONTROL_RESUME 2

#define PRINTER_ENUM_FLAG_LOCAL 0x00000002

// ---- Jobs and forms ---------------------------------------------------------
#define JOB_STATUS_PAUSED 0x00000001
#define JOB_STATUS_ERROR 0x00000002
#define JOB_STATUS_DELETING 0x00000004
#define JOB_STATUS_SPOOLING 0x00000008
#define JOB_STATUS_PRINTING 0x00000010
#define JOB_STATUS_PRINTED 0x00000080
#define JOB_STATUS_DELETED 0x00000100
#define JOB_STATUS_COMPLETE 0x00001000

#define JOB_CONTROL_PAUSE 1
#define JOB_CONTROL_RESUME 2
#define JOB_CONTROL_CANCEL 3
#define JOB_CONTROL_RESTART 4
#define JOB_CONTROL_DELETE 5

#define FORM_USER 0x00000000
#define FORM_BUILTIN 0x00000001
#define FORM_PRINTER 0x00000002

// ---- Records (in memory, with pointers into the caller's buffer) ------------
struct PRINTER_DEFAULTSW {
  LPWSTR pDatatype;
  LPDEVMODEW pDevMode;
  DWORD DesiredAccess;
};

struct PRINTER_INFO_1W {
  DWORD Flags;
  LPWSTR pDescription;
  LPWSTR pName;
  LPWSTR pComment;
};

struct PRINTER_INFO_2W {
  LPWSTR pServerName;
  LPWSTR pPrinterName;
  LPWSTR pShareName;
  LPWSTR pPortName;
  LPWSTR pDriverName;
  LPWSTR pComment;
  LPWSTR pLocation;
  LPDEVMODEW pDevMode;
  LPWSTR pSepFile;
  LPWSTR pPrintProcessor;
  LPWSTR pDatatype;
  LPWSTR pParameters;
  PSECURITY_DESCRIPTOR pSecurityDescriptor;
  DWORD Attributes;
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;
  DWORD AveragePPM;
};

struct PRINTER_INFO_5W {
  LPWSTR pPrinterName;
  LPWSTR pPortName;
  DWORD Attributes;
  DWORD DeviceNotSelectedTimeout;
  DWORD TransmissionRetryTimeout;
};

// Publishing in the directory (DSPRINT_*); see SetPrinterW.
struct PRINTER_INFO_7W {
  LPWSTR pszObjectGUID;
  DWORD dwAction;
};
#define DSPRINT_PUBLISH 0x00000001
#define DSPRINT_UPDATE 0x00000002
#define DSPRINT_UNPUBLISH 0x00000004
#define DSPRINT_REPUBLISH 0x00000008
#define DSPRINT_PENDING 0x80000000

struct PRINTER_INFO_8W {
  LPDEVMODEW pDevMode;
};

// The acting user's own default DEVMODE of the printer.
struct PRINTER_INFO_9W {
  LPDEVMODEW pDevMode;
};

struct DRIVER_INFO_1W {
  LPWSTR pName;
};

struct DRIVER_INFO_2W {
  DWORD cVersion;
  LPWSTR pName;
  LPWSTR pEnvironment;
  LPWSTR pDriverPath;
  LPWSTR pDataFile;
  LPWSTR pConfigFile;
};

struct FORM_INFO_1W {
  DWORD Flags;
  LPWSTR pName;
  SIZEL Size;
  RECTL ImageableArea;
};

struct JOB_INFO_1W {
  DWORD JobId;
  LPWSTR pPrinterName;
  LPWSTR pMachineName;
  LPWSTR pUserName;
  LPWSTR pDocument;
  LPWSTR pDatatype;
  LPWSTR pStatus;
  DWORD Status;
  DWORD Priority;
  DWORD Position;
  DWORD TotalPages;
  DWORD PagesPrinted;
  SYSTEMTIME Submitted;
};

struct JOB_INFO_2W {
  DWORD JobId;
  LPWSTR pPrinterName;
  LPWSTR pMachineName;
  LPWSTR pUserName;
  LPWSTR pDocument;
  LPWSTR pNotifyName;
  LPWSTR pDatatype;
  LPWSTR pPrintProcessor;
  LPWSTR pParameters;
  LPWSTR pDriverName;
  LPDEVMODEW pDevMode;
  LPWSTR pStatus;
  PSECURITY_DESCRIPTOR pSecurityDescriptor;
  DWORD Status;
  DWORD Priority;
  DWORD Position;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD TotalPages;
  DWORD Size;
  SYSTEMTIME Submitted;
  DWORD Time;
  DWORD PagesPrinted;
};

struct DOC_INFO_1W {
  LPWSTR pDocName;
  LPWSTR pOutputFile;
  LPWSTR pDatatype;
};

static_assert(sizeof(PRINTER_INFO_2W) == 136 && offsetof(PRINTER_INFO_2W, Attributes) == 104);
static_assert(sizeof(PRINTER_INFO_7W) == 16 && offsetof(PRINTER_INFO_7W, dwAction) == 8);
static_assert(sizeof(FORM_INFO_1W) == 40 && offsetof(FORM_INFO_1W, Size) == 16);

using PRINTER_DEFAULTS = PRINTER_DEFAULTSW;
using PPRINTER_DEFAULTSW = PRINTER_DEFAULTSW*;
using PPRINTER_INFO_1W = PRINTER_INFO_1W*;
using PPRINTER_INFO_5W = PRINTER_INFO_5W*;
using PPRINTER_INFO_7W = PRINTER_INFO_7W*;
using PPRINTER_INFO_8W = PRINTER_INFO_8W*;
using PPRINTER_INFO_9W = PRINTER_INFO_9W*;
using PDRIVER_INFO_1W = DRIVER_INFO_1W*;
using PDRIVER_INFO_2W = DRIVER_INFO_2W*;
using LPFORM_INFO_1W = FORM_INFO_1W*;
using PJOB_INFO_1W = JOB_INFO_1W*;
using PJOB_INFO_2W = JOB_INFO_2W*;
using LPPRINTER_DEFAULTSW = PRINTER_DEFAULTSW*;
using PRINTER_INFO_1 = PRINTER_INFO_1W;
using PRINTER_INFO_2 = PRINTER_INFO_2W;
using PRINTER_INFO_5 = PRINTER_INFO_5W;
using PRINTER_INFO_7 = PRINTER_INFO_7W;
using PRINTER_INFO_8 = PRINTER_INFO_8W;
using PRINTER_INFO_9 = PRINTER_INFO_9W;
using PPRINTER_INFO_2W = PRINTER_INFO_2W*;
using DRIVER_INFO_1 = DRIVER_INFO_1W;
using DRIVER_INFO_2 = DRIVER_INFO_2W;
using FORM_INFO_1 = FORM_INFO_1W;
using PFORM_INFO_1W = FORM_INFO_1W*;
using JOB_INFO_1 = JOB_INFO_1W;
using JOB_INFO_2 = JOB_INFO_2W;
using DOC_INFO_1 = DOC_INFO_1W;
using LPHANDLE = HANDLE*;

extern "C" {
// ---- Printers ---------------------------------------------------------------
// A null name opens the local print server (forms). A name may carry the
// local computer's "\\NAME\" prefix. ",XcvPort <port>" opens the transceive
// channel of an installed port (or of a printer's local port) for XcvDataW;
// like a printer, administer access only for the root's administrators.
BOOL OpenPrinterW(LPCWSTR name, LPHANDLE printer, PRINTER_DEFAULTSW* defaults);
// A question to a port's monitor through its transceive handle. TRUE when
// the question was put; its answer is in *status: ERROR_SUCCESS with the
// data, ERROR_INSUFFICIENT_BUFFER with *needed bytes when `output` is null
// or smaller, ERROR_NOT_SUPPORTED (needed 0) when the port's monitor has no
// such datum. "IPAddress": a Standard TCP/IP port's host; "DeviceID": a WSD
// port's device id; both UTF-16 with the terminator.
BOOL XcvDataW(HANDLE xcv, LPCWSTR data_name, LPBYTE input, DWORD input_size, LPBYTE output, DWORD output_size,
              LPDWORD needed, LPDWORD status);
// A document still open is not complete: it is dropped with its spool file.
BOOL ClosePrinter(HANDLE printer);
// Levels 1, 2, 5, 7, 8 and 9. Level 9 answers the acting user's own
// DEVMODE (none when the user stored none); level 2's pDevMode answers it
// too when there is one, else the printer's global default (level 8).
BOOL GetPrinterW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
// Levels 2, 7, 8 and 9; all but 9 need administer access. Level 9 keeps the
// DEVMODE (or, for none, forgets it) for the acting user alone, in the
// user's hive; it must pass the DEVMODE acceptance rule. The platform has no directory:
// a level-7 request (a DSPRINT_ action, ERROR_INVALID_PARAMETER for another)
// is only recorded, and GetPrinterW level 7 answers the action last
// requested (DSPRINT_UNPUBLISH before any) without an object GUID.
// Level 0 takes a command alone: PRINTER_CONTROL_PAUSE and
// PRINTER_CONTROL_RESUME set and clear PRINTER_STATUS_PAUSED (the platform
// keeps spool files and sends no job, so a pause only shows in the status).
BOOL SetPrinterW(HANDLE printer, DWORD level, LPBYTE info, DWORD command);
// Levels 1 and 2. Paths are in the platform's backslash form.
BOOL GetPrinterDriverW(HANDLE printer, LPCWSTR environment, DWORD level, LPBYTE buffer, DWORD size,
                       LPDWORD needed);
BOOL GetPrinterDriverDirectoryW(LPCWSTR server, LPCWSTR environment, DWORD level, LPBYTE buffer, DWORD size,
                                LPDWORD needed);

// ---- Device capabilities -----------------------------------------------------
#define DC_FIELDS 1
#define DC_PAPERS 2
#define DC_PAPERSIZE 3
#define DC_MINEXTENT 4
#define DC_MAXEXTENT 5
#define DC_BINS 6
#define DC_DUPLEX 7
#define DC_SIZE 8
#define DC_EXTRA 9
#define DC_VERSION 10
#define DC_DRIVER 11
#define DC_BINNAMES 12
#define DC_ENUMRESOLUTIONS 13
#define DC_FILEDEPENDENCIES 14
#define DC_TRUETYPE 15
#define DC_PAPERNAMES 16
#define DC_ORIENTATION 17
#define DC_COPIES 18
#define DC_BINADJUST 19
#define DC_EMF_COMPLIANT 20
#define DC_DATATYPE_PRODUCED 21
#define DC_COLLATE 22
#define DC_MANUFACTURER 23
#define DC_MODEL 24
#define DC_PERSONALITY 25
#define DC_PRINTRATE 26
#define DC_PRINTRATEUNIT 27
#define DC_PRINTERMEM 28
#define DC_MEDIAREADY 29
#define DC_STAPLE 30
#define DC_PRINTRATEPPM 31
#define DC_COLORDEVICE 32
#define DC_NUP 33
#define DC_MEDIATYPENAMES 34
#define DC_MEDIATYPES 35
#define DCTT_BITMAP 0x0000001
#define DCTT_DOWNLOAD 0x0000002
#define DCTT_SUBDEV 0x0000004
#define PRINTRATEUNIT_PPM 1
#define PRINTRATEUNIT_CPS 2
#define PRINTRATEUNIT_LPM 3
#define PRINTRATEUNIT_IPM 4

// ---- Document properties -----------------------------------------------------
// fMode of DocumentPropertiesW and of the module's DrvDocumentProperties.
#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_IN_BUFFER DM_MODIFY
#define DM_IN_PROMPT DM_PROMPT
#define DM_OUT_BUFFER DM_COPY
#define DM_OUT_DEFAULT DM_UPDATE

using PFN_DrvDocumentProperties = LONG (*)(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output,
                                           DEVMODEW* input, DWORD mode);
using PFN_DrvAdvancedDocumentProperties = LONG (*)(HWND window, HANDLE printer, LPWSTR device,
                                                   DEVMODEW* output, DEVMODEW* input);

// Hand the request to DrvDocumentProperties (DrvAdvancedDocumentProperties)
// of the printer's configuration module, loaded for the call; the printer is
// the handle given or, without one, the printer named `device`. A caller's
// DEVMODE that fails the platform's acceptance rule is refused with
// ERROR_INVALID_PARAMETER; -1 also when the printer, the module or the export
// is missing. The input counts only with DM_IN_BUFFER.
extern "C" LONG DocumentPropertiesW(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output,
                                    DEVMODEW* input, DWORD mode);
extern "C" LONG AdvancedDocumentPropertiesW(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output,
                                            DEVMODEW* input);

// The printer's property sheet: the spooler loads the printer's configuration
// module for the call and hands the request to its own PrinterProperties
// export (the same name as this function; GetProcAddress finds only the
// module's). FALSE when the module or the export is missing.
using PFN_PrinterProperties = BOOL (*)(HWND window, HANDLE printer);
extern "C" BOOL PrinterProperties(HWND window, HANDLE printer);

// What the printer's configuration module exports to answer a query.
using PFN_DrvDeviceCapabilities = DWORD (*)(HANDLE printer, LPWSTR device, WORD capability, PVOID output,
                                            DEVMODEW* devmode);

// Opens the printer, loads its configuration module (pConfigFile of its
// driver) for the call and passes the query to DrvDeviceCapabilities with a
// copy of the caller's DEVMODE (or null); the port is not used. The module's
// answer, or -1 when the printer, its driver, the module or the export is
// missing.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* devmode);

// ---- Printer data (results are Win32 error codes) ---------------------------
DWORD GetPrinterDataW(HANDLE printer, LPCWSTR name, LPDWORD type, LPBYTE data, DWORD size, LPDWORD needed);
DWORD SetPrinterDataW(HANDLE printer, LPCWSTR name, DWORD type, LPBYTE data, DWORD size);
DWORD DeletePrinterDataW(HANDLE printer, LPCWSTR name);
// Name sizes in bytes with the NUL. With both sizes 0 the sizes of the
// largest name and data over all values are reported.
DWORD EnumPrinterDataW(HANDLE printer, DWORD index, LPWSTR name, DWORD name_size, LPDWORD name_needed,
                       LPDWORD type, LPBYTE data, DWORD data_size, LPDWORD data_needed);

// ---- Forms (level 1) ----------------------------------------------------------
BOOL EnumFormsW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned);
BOOL GetFormW(HANDLE printer, LPCWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
BOOL AddFormW(HANDLE printer, DWORD level, LPBYTE form);
BOOL SetFormW(HANDLE printer, LPCWSTR name, DWORD level, LPBYTE form);
BOOL DeleteFormW(HANDLE printer, LPCWSTR name);

// ---- Jobs -------------------------------------------------------------------
// Level 1. The datatype is RAW unless the document names another known one;
// an output file name is recorded with the job, the bytes still go to the
// job's spool file. Root settings can make WritePrinter fail (see
// plat/spool_setup.h). After a failed WritePrinter the document cannot
// complete: EndDocPrinter marks the job JOB_STATUS_ERROR, keeps its spool
// file and fails with ERROR_WRITE_FAULT.
DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE doc_info);
BOOL StartPagePrinter(HANDLE printer);
BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD size, LPDWORD written);
BOOL EndPagePrinter(HANDLE printer);
BOOL EndDocPrinter(HANDLE printer);
BOOL AbortPrinter(HANDLE printer);
BOOL GetJobW(HANDLE printer, DWORD job_id, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
// Level 0 with a command: JOB_CONTROL_CANCEL / _DELETE remove the job and its
// spool file (its owner or an administrator); _PAUSE and _RESUME.
BOOL SetJobW(HANDLE printer, DWORD job_id, DWORD level, LPBYTE info, DWORD command);
BOOL EnumJobsW(HANDLE printer, DWORD first, DWORD count, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
               LPDWORD returned);
}

// ---- 8-bit forms -------------------------------------------------------------
// The texts of the wide answers in the ANSI code page (characters outside it
// become "?").
struct PRINTER_INFO_1A {
  DWORD Flags;
  LPSTR pDescription;
  LPSTR pName;
  LPSTR pComment;
};
static_assert(sizeof(PRINTER_INFO_1A) == 32);

// The defaults of OpenPrinterA. Printer handles of the platform keep no
// DEVMODE of their own, so pDevMode (an ANSI DEVMODE) is not read.
struct PRINTER_DEFAULTSA {
  LPSTR pDatatype;
  LPVOID pDevMode;
  DWORD DesiredAccess;
};

extern "C" {
// Level 1.
BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
// OpenPrinterW with the name and data type converted from the ANSI code page.
BOOL OpenPrinterA(LPCSTR name, LPHANDLE printer, PRINTER_DEFAULTSA* defaults);
}
