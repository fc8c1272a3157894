// Integer, handle and record types of the platform, with the sizes and layouts
// the driver's records depend on. LONG is 32 bits (Linux `long` is not), WCHAR
// is UTF-16 (`char16_t`, never Linux `wchar_t`), and every record that crosses
// a module or a file is packed little-endian with its size checked below.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Integers -------------------------------------------------------------
using BYTE = std::uint8_t;
using UCHAR = std::uint8_t;
using CHAR = char;
using WORD = std::uint16_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using BOOLEAN = std::uint8_t;
using FLOAT = float;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORDLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = std::int32_t;
using ATOM = WORD;
using COLORREF = DWORD;
using LCID = DWORD;
using LANGID = WORD;

// ---- Text -----------------------------------------------------------------
using WCHAR = char16_t;
using TCHAR = WCHAR;
using LPSTR = CHAR*;
using LPCSTR = const CHAR*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using PWSTR = WCHAR*;
using PCWSTR = const WCHAR*;
using LPTSTR = LPWSTR;
using LPCTSTR = LPCWSTR;

// ---- Pointers -------------------------------------------------------------
using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using PBYTE = BYTE*;
using LPBYTE = BYTE*;
using PWORD = WORD*;
using LPWORD = WORD*;
using PDWORD = DWORD*;
using LPDWORD = DWORD*;
using PLONG = LONG*;
using LPLONG = LONG*;
using PINT = INT*;
using LPINT = INT*;
using PBOOL = BOOL*;
using LPBOOL = BOOL*;
using PULONG = ULONG*;
using PSHORT = SHORT*;

#ifndef TRUE
// BOOL is a 32-bit integer and any nonzero value counts as true, so test results against FALSE or
// zero rather than for equality with TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
// These words expand to nothing or to plain const, so that declarations written in the Windows
// style compile unchanged.
#define CONST const
#define WINAPI
#define CALLBACK
#define APIENTRY
// Counts characters including the terminating NUL, so a path buffer of this size holds 259
// characters of text.
#define MAX_PATH 260

// ---- Handles --------------------------------------------------------------
// Each handle kind is a distinct pointer type, so that passing a window where a
// font is expected does not compile.
using HANDLE = void*;
using PHANDLE = HANDLE*;
// HWND becomes a pointer to its own struct HWND__. Such a handle converts to the void* HANDLE by
// itself, but coming back takes a cast.
#define VX_DECLARE_HANDLE(name) \
  struct name##__ { int unused; }; \
  using name = name##__*
// HMODULE is an alias of this type, so the compiler does not tell the two apart.
VX_DECLARE_HANDLE(HINSTANCE);
VX_DECLARE_HANDLE(HKEY);
VX_DECLARE_HANDLE(HWND);
VX_DECLARE_HANDLE(HDC);
VX_DECLARE_HANDLE(HBITMAP);
VX_DECLARE_HANDLE(HBRUSH);
VX_DECLARE_HANDLE(HPEN);
VX_DECLARE_HANDLE(HFONT);
VX_DECLARE_HANDLE(HRGN);
VX_DECLARE_HANDLE(HPALETTE);
VX_DECLARE_HANDLE(HICON);
VX_DECLARE_HANDLE(HMENU);
VX_DECLARE_HANDLE(HRSRC);
VX_DECLARE_HANDLE(HPROPSHEETPAGE);
VX_DECLARE_HANDLE(HKL);
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using FARPROC = LONG_PTR (*)();

// All bits set, hence not null: a null test does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

// ---- Geometry -------------------------------------------------------------
#pragma pack(push, 1)
struct POINT { LONG x; LONG y; };
// By convention right and bottom lie just outside, so the width is right - left: 10 to 110 is 100
// wide.
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };
struct SIZE { LONG cx; LONG cy; };
struct POINTS { SHORT x; SHORT y; };
#pragma pack(pop)
using POINTL = POINT;
using RECTL = RECT;
using SIZEL = SIZE;
using PPOINT = POINT*;
using LPPOINT = POINT*;
using PPOINTL = POINTL*;
using PRECT = RECT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using PRECTL = RECTL*;
using PSIZE = SIZE*;
using LPSIZE = SIZE*;
using PSIZEL = SIZEL*;
// Fails the build if LONG ever stops being 32 bits, since these records are all made of it.
static_assert(sizeof(POINT) == 8 && sizeof(RECT) == 16 && sizeof(SIZE) == 8);

// ---- Other records --------------------------------------------------------
#pragma pack(push, 1)
struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  // Bytes in written order, unlike the integers before it, which lie in memory low byte first.
  BYTE Data4[8];
};

// The sign lives in HighPart alone. LowPart 1 with HighPart 1 reads as 4294967297, and -1 has
// every bit set in both halves.
union LARGE_INTEGER {
  struct { DWORD LowPart; LONG HighPart; } u;
  LONGLONG QuadPart;
};
union ULARGE_INTEGER {
  struct { DWORD LowPart; DWORD HighPart; } u;
  ULONGLONG QuadPart;
};

// Combine the halves into 64 bits before comparing or subtracting; the low half alone wraps
// around.
struct FILETIME { DWORD dwLowDateTime; DWORD dwHighDateTime; };

struct SYSTEMTIME {
  WORD wYear;
  // Sits between month and day, which matters to positional initializers.
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
#pragma pack(pop)
static_assert(sizeof(GUID) == 16);
static_assert(sizeof(LARGE_INTEGER) == 8);
static_assert(sizeof(FILETIME) == 8);
static_assert(sizeof(SYSTEMTIME) == 16);
using PLARGE_INTEGER = LARGE_INTEGER*;
using LPSYSTEMTIME = SYSTEMTIME*;
using LPFILETIME = FILETIME*;
using LPGUID = GUID*;
using CLSID = GUID;
using IID = GUID;

// ---- DEVMODEW: the public settings record, 220 bytes ------------------------
#define CCHDEVICENAME 32
#define CCHFORMNAME 32

#pragma pack(push, 1)
// A caller's record may be shorter or longer than this struct: dmSize gives the public bytes and
// dmDriverExtra the private bytes that follow them. Members keep their offsets because stored
// records are read through this layout.
struct DEVMODEW {
  WCHAR dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  // May be as small as 102 under the platform's acceptance rule, in which case dmFormName and
  // everything after it are absent; check it before reading them.
  WORD dmSize;
  // The private bytes begin at dmSize, not at sizeof(DEVMODEW). Sizes 220 and 1000 make 1220 bytes
  // in all.
  WORD dmDriverExtra;
  // Tells which members carry a value; one whose DM_ bit is clear should not be relied on.
  DWORD dmFields;
  // Printer and display settings share these 16 bytes, so writing dmPosition.x overwrites
  // dmOrientation and dmPaperSize.
  union {
    struct {
      SHORT dmOrientation;
      SHORT dmPaperSize;
      SHORT dmPaperLength;
      SHORT dmPaperWidth;
      SHORT dmScale;
      SHORT dmCopies;
      SHORT dmDefaultSource;
      SHORT dmPrintQuality;
    };
    struct {
      POINTL dmPosition;
      DWORD dmDisplayOrientation;
      DWORD dmDisplayFixedOutput;
    };
  };
  SHORT dmColor;
  SHORT dmDuplex;
  SHORT dmYResolution;
  SHORT dmTTOption;
  SHORT dmCollate;
  WCHAR dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  union {
    DWORD dmDisplayFlags;
    DWORD dmNup;
  };
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
#pragma pack(pop)
using PDEVMODEW = DEVMODEW*;
using LPDEVMODEW = DEVMODEW*;
using DEVMODE = DEVMODEW;
using PDEVMODE = DEVMODEW*;
static_assert(sizeof(DEVMODEW) == 220);
static_assert(offsetof(DEVMODEW, dmSize) == 68);
static_assert(offsetof(DEVMODEW, dmDriverExtra) == 70);
static_assert(offsetof(DEVMODEW, dmFields) == 72);
static_assert(offsetof(DEVMODEW, dmOrientation) == 76);
static_assert(offsetof(DEVMODEW, dmPrintQuality) == 90);
static_assert(offsetof(DEVMODEW, dmColor) == 92);
// The smallest accepted DEVMODE ends here, as kMinDevModeSize is taken from this offset.
static_assert(offsetof(DEVMODEW, dmFormName) == 102);
// 102 plus 32 characters of 2 bytes is 166.
static_assert(offsetof(DEVMODEW, dmLogPixels) == 166);
static_assert(offsetof(DEVMODEW, dmNup) == 180);
static_assert(offsetof(DEVMODEW, dmMediaType) == 196);
static_assert(offsetof(DEVMODEW, dmPanningHeight) == 216);

// DEVMODE field bits and values the driver uses.
#define DM_SPECVERSION 0x0401
// One bit each, combined with OR: orientation and paper size together give 0x3.
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_SCALE 0x00000010
#define DM_COPIES 0x00000100
#define DM_DEFAULTSOURCE 0x00000200
#define DM_PRINTQUALITY 0x00000400
#define DM_COLOR 0x00000800
#define DM_DUPLEX 0x00001000
#define DM_YRESOLUTION 0x00002000
#define DM_TTOPTION 0x00004000
#define DM_COLLATE 0x00008000
#define DM_FORMNAME 0x00010000
#define DM_NUP 0x00000040
#define DM_MEDIATYPE 0x02000000
#define DM_DITHERTYPE 0x04000000

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2
#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3
// Zero is a real setting here, so only DM_COLLATE in dmFields separates "off" from "not set".
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1
#define DMTT_BITMAP 1
#define DMTT_DOWNLOAD 2
#define DMTT_SUBDEV 3
#define DMTT_DOWNLOAD_OUTLINE 4

// Little helpers every caller of the classic records uses.
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
// The result is unsigned: a high half of -1 comes back as 65535 and needs a cast to SHORT.
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff))
// The low byte comes first: MAKEWORD(0x34, 0x12) is 0x1234.
#define MAKEWORD(a, b) (static_cast<WORD>((static_cast<BYTE>(a)) | (static_cast<WORD>(static_cast<BYTE>(b)) << 8)))
// The high word is widened to DWORD before the shift, so values from 0x8000 up do not overflow a
// signed int. MAKELONG(1, 2) is 0x00020001.
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
// Red takes the lowest byte: RGB(1, 2, 3) is 0x00030201.
#define RGB(r, g, b) (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
// The WORD cast drops blue before the shift: 0x00030201 becomes 0x0201, then 2.
#define GetGValue(rgb) (LOBYTE(static_cast<WORD>(rgb) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// True for a pointer value below 65536, which is a number made by MAKEINTRESOURCEW and must not be
// dereferenced.
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
// Needs a real array. WCHAR[32] gives 32, but an 8-byte pointer to it gives 4.
#define ARRAYSIZE(a) (sizeof(a) / sizeof((a)[0]))
