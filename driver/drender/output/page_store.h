// Page data stores and page segments: where captured PCL XL bytes wait to be
// composed. A store is a random-access byte store, either in memory (64 KB
// blocks that never move once written) or in a temporary file; a segment
// names a stretch of bytes in a store together with the settings of its page.
// Offsets and lengths are unsigned 32-bit byte counts.
#pragma once

#include <vx/page_settings.h>
#include <vx/pdev.h>

inline constexpr WORD PAGE_STORE_MEMORY = 1;
inline constexpr WORD PAGE_STORE_FILE = 2;
inline constexpr DWORD PAGE_STORE_BLOCK = 65536;
inline constexpr DWORD PAGE_STORE_MAX_BLOCKS = 65535;
// The longest temporary folder path that leaves room for the file name.
inline constexpr DWORD PAGE_STORE_MAX_DIR = 246;

struct PageDataStore {
  WORD wKind;                // PAGE_STORE_MEMORY or PAGE_STORE_FILE
  WCHAR szPath[MAX_PATH];    // the temporary file (file store)
  HANDLE hFile;              // its open handle; null once closed
  BYTE** ppBlocks;           // the blocks of a memory store, in offset order
  WORD wBlockCount;
  DWORD dwCapacity;          // wBlockCount * PAGE_STORE_BLOCK
  DWORD dwLength;            // highest end offset ever written
};

// Segment types of the job frame; captured pages use their 1-based number
// and stream captures 0.
inline constexpr LONG SEGMENT_PROLOGUE = 1;
inline constexpr LONG SEGMENT_EPILOGUE = 2;
inline constexpr LONG SEGMENT_STREAM = 0;

struct PageSegment {
  LONG nType;
  PageDataStore* pStore;     // not owned
  DWORD dwOffset;
  DWORD dwLength;
  PageSettingsRecord Settings;
};

// The temporary file name "qz%06x.tmp" of `number` (low 24 bits) in the
// user's temporary folder; 0 when the folder cannot be had or is too long.
int BuildTempPageFileName(DWORD number, WCHAR path[MAX_PATH]);
PageDataStore* CreateDataStore(DWORD number, WORD kind);
void ResetDataStore(PageDataStore* store, int keep);
// Resets without keeping and frees the record; the temporary file is gone.
void DestroyDataStore(PageDataStore* store);
int GrowDataStore(PageDataStore* store, DWORD needed_end);
int WriteDataStore(PageDataStore* store, DWORD offset, const BYTE* bytes, DWORD length);
int ReadDataStore(PageDataStore* store, DWORD offset, BYTE* buffer, DWORD wanted, DWORD* count);
int CopyDataStore(PageDataStore* source, DWORD source_offset, PageDataStore* target, DWORD target_offset,
                  DWORD length);

void InitPageSegment(PageSegment* segment, LONG type, PageDataStore* store, const PageSettingsRecord* settings);
PageSegment* CopyPageSegment(const PageSegment* segment, PageDataStore* target);
PageSegment* AppendPageSegment(PageSegment* array, DWORD count, const PageSegment* segment, PageDataStore* target);
void FreePageSegments(PageSegment* array);
