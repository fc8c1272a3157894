// Driver data files (VORMEX_D.VPD, VORMEX__.VPD, VORMEX_M.VPD, VORMEX_C.VPD):
// one open file (`VpdFile`) read at byte offsets, either from a whole-file
// memory copy (the normal case: the readers make hundreds of small random
// reads) or, when no copy could be made, from the file itself.
#pragma once

#include <plat/win.h>

// Modes of VpdOpen.
#define VPD_OPEN_FROM_FILE 0   // every read seeks and reads the file
#define VPD_OPEN_WHOLE_FILE 1  // copy the whole file into memory when possible

// Files larger than this are served from the file, never copied.
constexpr DWORD kVpdMaxMemoryCopy = 64u * 1024u * 1024u;
// What VpdRead returns on a read error.
constexpr DWORD kVpdReadError = 0xFFFFFFFFu;

// One open data file; lives inside one call of its user, from VpdOpen to
// VpdClose.
struct VpdFile {
  HANDLE hFile;             // opened for reading, shared read; may be null for a memory file
  WCHAR szPath[MAX_PATH];   // the path given to VpdOpen, cut to 259 characters
  BYTE* pCopy;              // every byte of the file, or null
  DWORD dwSize;             // file size at open, at most 4 GiB - 1 (offsets are 32-bit)
  struct VpdSectionIndex* pSections;  // the section directory by name, built by the first lookup in a copy
  ULONGLONG nRecordsVisited;  // records the walks handed to their visitors; tests measure a walk's work by it
};

// Opens a data file; null when it cannot be opened.
VpdFile* VpdOpen(LPCWSTR path, DWORD mode = VPD_OPEN_WHOLE_FILE);
// Closes the handle and releases the copy and the record. Null does nothing.
void VpdClose(VpdFile* file);
// Copies up to `count` bytes at `offset` into `destination`; returns the
// number delivered (0 at or beyond the end), or kVpdReadError.
DWORD VpdRead(VpdFile* file, void* destination, DWORD count, DWORD offset);

// A VpdFile over a copy of `size` bytes, without a file behind it: for tests
// and the fuzz target, which feed bytes that never were a file.
VpdFile* VpdOpenMemoryCopyForTest(const BYTE* bytes, DWORD size);
