// Help, shell and process calls as the headless platform answers them: each is
// recorded for the test driver (plat::ui::RecordedCalls) and none is carried
// out. Opening a web address or starting a program never goes through a shell.
#pragma once

#include <plat/winuser.h>

#define SE_ERR_NOASSOC 31
#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_FINDER 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012

struct STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPSTARTUPINFOW = STARTUPINFOW*;
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;
struct SECURITY_ATTRIBUTES;

extern "C" {
// Returns a value above 32 (success) after recording the call.
HINSTANCE ShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int show);
// Records the call; no help window exists, so the result is null.
HWND HtmlHelpW(HWND window, LPCWSTR file, UINT command, DWORD_PTR data);
// Records the call and reports success with no process handles (both null).
BOOL CreateProcessW(LPCWSTR application, LPWSTR command_line, SECURITY_ATTRIBUTES* process_attributes,
                    SECURITY_ATTRIBUTES* thread_attributes, BOOL inherit, DWORD flags, LPVOID environment,
                    LPCWSTR directory, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION info);
void OutputDebugStringW(LPCWSTR text);
void OutputDebugStringA(LPCSTR text);
}
