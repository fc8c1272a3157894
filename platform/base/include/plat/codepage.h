// Code pages: MultiByteToWideChar and WideCharToMultiByte for CP_ACP,
// CP_OEMCP, CP_UTF8, 1252, 932 and 437, on glibc iconv. The ANSI code page
// (CP_ACP) is a process setting, 1252 unless changed with plat::SetAnsiCodePage
// (932 is the other choice); the OEM code page follows it (437, or 932).
#pragma once

#include <plat/types.h>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

extern "C" {
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR src, int src_len, LPWSTR dst, int dst_len);
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR src, int src_len, LPSTR dst, int dst_len,
                        LPCSTR default_char, LPBOOL used_default_char);
UINT GetACP();
UINT GetOEMCP();
BOOL IsDBCSLeadByteEx(UINT code_page, BYTE test_char);
// The same over the ANSI code page.
BOOL IsDBCSLeadByte(BYTE test_char);
}

namespace plat {
void SetAnsiCodePage(UINT code_page);
}  // namespace plat
