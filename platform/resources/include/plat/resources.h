// The resources area of the platform: the resources a module carries (dialog
// templates, bitmaps, icons, cursors, string tables, version blocks and raw
// data). A module's resources are authored as .rc scripts, compiled by llvm-rc
// into the classic .res format and embedded in the module file in the section
// ".vxres" (see vx_module_resources). The functions here find that section in
// the file of a loaded module (LoadLibraryW or LoadLibraryExW with
// LOAD_LIBRARY_AS_DATAFILE) and read it in place: a pointer from LockResource
// stays valid for the life of the process.
#pragma once

#include <filesystem>
#include <vector>

#include <plat/base.h>

// ---- Resource types and lookup ----------------------------------------------
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_VERSION MAKEINTRESOURCEW(16)

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_JAPANESE 0x11
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) (static_cast<WORD>((static_cast<WORD>(s) << 10) | static_cast<WORD>(p)))

extern "C" {
// FindResourceW prefers the neutral language, then 1041, then 1033, then any.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

// Calls `proc` once for each name of resources of `type` (an ordinal as
// MAKEINTRESOURCEW(n), a string name in upper case) in the module's order
// until it answers FALSE; FALSE with ERROR_RESOURCE_TYPE_NOT_FOUND when the
// module has no resource of that type.
using ENUMRESNAMEPROCW = BOOL(CALLBACK*)(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param);
BOOL EnumResourceNamesW(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW proc, LONG_PTR param);

// With capacity 0 `buffer` receives a read-only pointer to the (uncounted,
// unterminated) text and the result is its length.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int capacity);
}

// ---- Bitmaps, icons and cursors ---------------------------------------------
#pragma pack(push, 1)
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(RGBQUAD) == 4 && sizeof(BITMAPINFOHEADER) == 40);
#define BI_RGB 0

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_DEFAULTSIZE 0x00000040
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_HAND MAKEINTRESOURCEW(32649)

extern "C" {
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR from a module's resources; for icons
// and cursors cx/cy choose the image of the group (0 with LR_DEFAULTSIZE: 32).
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
// A module's icon group, or with a null module one of the system icons IDI_*.
// Icons and cursors are shared: they live as long as the process.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
}

namespace plat {
// A bitmap made from a resource: a device-independent bitmap kept with its rows
// top-down, `stride` bytes each (DWORD-aligned), palette entries for 1, 4 and 8
// bits. The graphics area adopts these records for its HBITMAP.
struct BitmapRecord {
  LONG width = 0;
  LONG height = 0;
  WORD bitsPerPixel = 0;
  DWORD stride = 0;
  std::vector<RGBQUAD> palette;
  std::vector<BYTE> bits;
  WORD resourceId = 0;  // 0 when loaded by name
};
// The record behind a bitmap handle, or null for a handle that is not one.
const BitmapRecord* BitmapOf(HBITMAP bitmap);
// Frees a bitmap made by LoadBitmapW/LoadImageW; false for an unknown handle.
bool FreeBitmap(HBITMAP bitmap);
// The colour index of pixel (x, y), y counted from the top.
BYTE BitmapPixel(const BitmapRecord& bitmap, LONG x, LONG y);

// An icon or cursor: one image of a group (the classic icon image: header with
// doubled height, colour bits, then the AND mask) or a system icon.
struct IconRecord {
  LONG width = 0;
  LONG height = 0;
  POINT hotspot{};              // cursors only
  WORD bitsPerPixel = 0;
  bool cursor = false;
  WORD groupId = 0;             // the group's (or system icon's) id
  const BYTE* image = nullptr;  // the image resource, null for system ones
  DWORD imageSize = 0;
};
const IconRecord* IconOf(HICON icon);

// Reads the resources embedded in a module file (host path); false when the file
// has none or they are damaged. Used by the tools and tests that inspect a module
// without loading it.
bool ReadModuleResources(const std::filesystem::path& file, std::vector<BYTE>& res);
}  // namespace plat

// ---- Version resources ------------------------------------------------------
#pragma pack(push, 1)
struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
#pragma pack(pop)
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

extern "C" {
DWORD GetFileVersionInfoSizeW(LPCWSTR file, LPDWORD handle);
BOOL GetFileVersionInfoW(LPCWSTR file, DWORD handle, DWORD size, LPVOID data);
// "\\" gives the VS_FIXEDFILEINFO, "\\VarFileInfo\\Translation" the language
// and code page pairs, "\\StringFileInfo\\<lang><cp>\\<name>" a text value.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR sub_block, LPVOID* value, UINT* length);
}

// ---- Resource images for the renderer ---------------------------------------
extern "C" {
// Maps a module file (platform path) for its resources only.
HANDLE EngLoadModule(LPWSTR path);
// The data of resource (type, name) of any language and its size; null when absent.
PVOID EngFindResource(HANDLE module, int name, int type, PULONG size);
void EngFreeModule(HANDLE module);
}
