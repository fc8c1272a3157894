// Values of the PJL job header that do not come straight from the settings
// record: the user name of the job, the host name of the printer settings and
// the chapter page list renumbered for the tab sheets that per-page settings
// insert; and the two wide-to-8-bit conversions the header uses for texts.
// Values go into caller buffers of a given size and never exceed it.
#pragma once

#include <plat/types.h>
#include <vx/isperpage.h>

struct PDEV;

// Kinds of 8-bit text a value source produces.
constexpr int kPjlTextUtf8 = 1;
constexpr int kPjlTextAnsi = 2;
constexpr DWORD kJobUserNameCapacity = 260;  // wide characters
constexpr DWORD kJobHostNameLength = 17;     // wide characters used of the host name

// Converts `wide_length` characters (-1: up to the NUL) into `code_page`.
// The destination is cleared first; the result is cut to `size` bytes at a
// character boundary of the code page and terminated when it is shorter (a
// result that fills it exactly is not).
// FALSE when nothing was produced.
BOOL WideToCodePageText(LPCWSTR text, int wide_length, LPSTR destination, DWORD size, UINT code_page);
BOOL WideToUtf8Text(LPCWSTR text, int wide_length, LPSTR destination, DWORD size);

// The user name of the job: the calling thread's user, or the job's owner
// when that is the system account; kind 1 UTF-8, kind 2 ANSI, other kinds
// leave the destination alone. TRUE when it holds a non-empty text.
BOOL GetJobUserName(HANDLE printer, LPSTR destination, DWORD size, int kind, DWORD job_id);
// The owner of spooler job `job_id` into a buffer of 260 characters (cleared
// first; empty when the job cannot be read).
BOOL GetJobOwnerName(HANDLE printer, DWORD job_id, LPWSTR owner);
// The host name of the printer settings area of the PDEV (17 characters at
// most); FALSE when it is empty or for other kinds than 1 and 2.
BOOL GetJobHostName(const PDEV* pdev, DWORD size, LPSTR destination, int kind);
