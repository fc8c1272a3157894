// The kernel area of the platform: files on backslash paths and locks on
// their byte ranges, temp files, modules, time and system facts. Backslash paths ("C:\dir\file", the drive
// being a folder of the platform root, or "\dir\file", a host path written
// with backslashes) are translated into host paths inside these functions
// only (see plat::HostPath); the rest of the system sees backslash paths, so
// code that cuts a path after its last backslash works unchanged. Handles of
// every kind that CloseHandle closes live in one table (plat/handles.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <plat/base.h>

// ---- Files ------------------------------------------------------------------
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u
#define FILE_READ_DATA 0x00000001
#define FILE_WRITE_DATA 0x00000002
#define FILE_APPEND_DATA 0x00000004
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))
#define INVALID_FILE_SIZE (static_cast<DWORD>(0xFFFFFFFF))
#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003
#define INVALID_SET_FILE_POINTER (static_cast<DWORD>(-1))
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// One entry of a folder listing (FindFirstFileW, FindNextFileW).
struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
static_assert(sizeof(WIN32_FIND_DATAW) == 592);
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

extern "C" {
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE template_file);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER new_position, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD size_high);
BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
// Times of an open file; each pointer may be null. The creation time is the
// host's change time (that of the last change of the file or its entry).
BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME access, LPFILETIME write);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
// Exclusive locks on byte ranges of an open file, held by the handle. A range
// that overlaps one locked through another handle, of this process or
// another, is refused at once with ERROR_LOCK_VIOLATION. Closing the handle,
// or the end of its process however it ends, releases its locks. The locks
// are advisory: reads and writes through other handles go on. The handle
// must be open for writing (ERROR_ACCESS_DENIED); a range of no bytes is
// ERROR_INVALID_PARAMETER. Unlocking a range that is not locked is no error.
BOOL LockFile(HANDLE file, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high);
BOOL UnlockFile(HANDLE file, DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high);
// What an open file handle refers to: FILE_TYPE_DISK for a regular file,
// FILE_TYPE_CHAR for a character device, FILE_TYPE_PIPE for a pipe or a
// socket, FILE_TYPE_UNKNOWN for anything else (the last error NO_ERROR) and
// for what is not an open file handle (ERROR_INVALID_HANDLE).
DWORD GetFileType(HANDLE file);
BOOL CloseHandle(HANDLE handle);
BOOL DeleteFileW(LPCWSTR name);
DWORD GetFileAttributesW(LPCWSTR name);
BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES security);
// A folder's entries whose names match the pattern of `name`'s last part
// ('*' and '?', ASCII case ignored), sorted, "." and ".." included where they
// match. No match: INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND (a missing
// folder ERROR_PATH_NOT_FOUND); past the last entry FindNextFileW fails with
// ERROR_NO_MORE_FILES. FindClose ends the listing.
HANDLE FindFirstFileW(LPCWSTR name, LPWIN32_FIND_DATAW data);
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE find);
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL fail_if_exists);
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);
DWORD GetTempPathW(DWORD capacity, LPWSTR buffer);
// The process's working folder in platform form ("C:\..." inside the root's
// drive folders, "\a\b" for the host's /a/b). Returns its length; when the
// buffer is too small, the size needed with the terminator and the buffer
// untouched; 0 with the last error set when the folder cannot be had.
DWORD GetCurrentDirectoryW(DWORD capacity, LPWSTR buffer);
UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR buffer);
// Profile (INI) files as GetPrivateProfileStringA reads them (plat/
// kernel_ansi.h): the same sections, keys, names list, quotes and cuts, in
// wide characters. A file that begins with the UTF-16LE byte-order mark is
// read as UTF-16, any other in the ANSI code page. Only a regular file is
// read: a named pipe, a device or a folder answers at once as an absent
// file, with the last error ERROR_BAD_FILE_TYPE.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR default_value, LPWSTR out, DWORD size,
                               LPCWSTR file);
}

namespace plat {
// The host path of a platform path: backslashes become slashes; a drive prefix
// "C:" maps to the platform root's folder drive_c, and ".." never climbs above
// a drive's top; a path that is already a host path is kept. Network and
// device paths ("\\server\share") have none: the result is empty.
std::filesystem::path HostPath(LPCWSTR platform_path);
// The platform (backslash) form of a host path: "C:\..." inside a drive
// folder of the platform root, "\a\b" for the host's /a/b.
std::u16string PlatformPath(const std::filesystem::path& host_path);
// The caller's temporary folder (<root>/temp/<uid>, owner only), created and
// checked as GetTempPathW does; empty with the last error set when it cannot
// be had safely.
std::filesystem::path HostTempFolder();
}  // namespace plat

// ---- Modules ----------------------------------------------------------------
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020

extern "C" {
HMODULE LoadLibraryW(LPCWSTR name);
HMODULE LoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD capacity);
HMODULE GetModuleHandleW(LPCWSTR name);
}

namespace plat {
// The host program's path that GetModuleFileNameW(NULL) answers, a platform
// path such as u"C:\\Program Files\\Office\\EXCEL.EXE"; empty restores the
// running program's own path. Only the answer changes: the program's
// resources are still read from its own file.
void SetHostProgramPath(std::u16string platform_path);
// For tests: a system module ("wininet.dll") that this process cannot load,
// as on a system without it; false gives it back.
void WithholdSystemModule(std::string_view name, bool withheld);
// For tests: a function of the system modules ("ColorRGBToHLS") that
// GetProcAddress does not find, as on a system whose module lacks it; false
// gives it back.
void WithholdSystemExport(std::string_view name, bool withheld);
}  // namespace plat

// ---- Time and system --------------------------------------------------------
struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

extern "C" {
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);
BOOL GetVersionExW(LPOSVERSIONINFOW info);
// The system folder, "C:\Windows\System32" of the platform root. Returns
// its length; when the buffer is too small, the size needed with the
// terminator and the buffer untouched.
UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
// The Windows folder, "C:\Windows" of the platform root, by the same rule.
UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);
// The pseudo handles of the calling process (-1) and thread (-2).
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
HRESULT CoCreateGuid(GUID* guid);
}

namespace plat {
// The version GetVersionExW answers (6.1 on the NT platform unless set).
void SetOsVersion(DWORD major, DWORD minor, DWORD build, DWORD platform_id = VER_PLATFORM_WIN32_NT);
// Fills `out` with bytes from the system random source; false when it fails.
bool RandomBytes(void* out, size_t count);
// Tests only: makes the random source fail until called again with false.
void FailRandomSourceForTesting(bool fail);
// Tests only: GetTickCount and GetTickCount64 count `milliseconds` more from
// now on (a time limit reached without waiting for it).
void AdvanceTickCountForTesting(ULONGLONG milliseconds);
}  // namespace plat
