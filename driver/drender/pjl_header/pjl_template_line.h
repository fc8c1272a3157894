// PJL template lines: a quoted template text of VORMEX_M.VPD with backslash
// escapes and placeholders "%s{source(name),maxlen,charset,cipher}" becomes
// one line of job output through the sink (WriteXLBytes). A line whose
// expansion fails is not written at all; a line marked "/OMIT" after its
// closing quote is not written when one of its values is empty.
#pragma once

#include <plat/types.h>

struct PDEV;

constexpr DWORD kPjlContentCapacity = 512;  // unescaped template text
constexpr DWORD kPjlValueCapacity = 512;    // one value
constexpr DWORD kPjlLineCapacity = 1024;    // one expanded line

// Cipher marks of a placeholder.
constexpr int kPjlCipherNone = 0;
constexpr int kPjlCipherDes = 1;
constexpr int kPjlCipherAes = 2;

// Removes the quoting and escapes of `text` into `destination`; the result is
// always terminated within `capacity`. Returns the content length.
DWORD UnescapeTemplateText(LPCSTR text, LPSTR destination, DWORD capacity);

// Expands the first placeholder of `text` into `destination` (`capacity`
// bytes): its value, the value's length and the cipher mark. Non-zero on
// success, 0 when the placeholder is malformed, its source fails, or an
// encrypted value cannot be produced whole.
int ExpandPjlPlaceholder(PDEV* pdev, LPCSTR text, LPSTR destination, DWORD capacity, ULONGLONG* length,
                         int* cipher);

// Writes one template line. 1 when written or nothing to write; the
// expansion's result when an omit line was dropped; 0 when it failed.
int WritePjlTemplateLine(PDEV* pdev, LPCSTR text);

// Copies a text of the data file or a number into a value of at most `n`
// bytes: optionally through UTF-16 into UTF-8, then every "\\" becomes CR LF.
// Always 1.
int CopyPjlValue(LPCSTR source, BOOL use_utf8, LPSTR destination, DWORD n);
