// The two kinds of page store behind the operations of page_store.h.
#pragma once

#include "output/page_store.h"

// Both kinds rely on page_store.cpp for the null checks and, in reads, for an offset below
// dwLength. The write functions leave dwLength alone; WriteDataStore raises it after they succeed.
int WriteMemoryStore(PageDataStore* store, DWORD offset, const BYTE* bytes, DWORD length);
int ReadMemoryStore(PageDataStore* store, DWORD offset, BYTE* buffer, DWORD wanted, DWORD* count);
void FreeMemoryBlocks(PageDataStore* store);

int OpenTempPageFile(PageDataStore* store, DWORD number);
int WriteFileStore(PageDataStore* store, DWORD offset, const BYTE* bytes, DWORD length);
int ReadFileStore(PageDataStore* store, DWORD offset, BYTE* buffer, DWORD wanted, DWORD* count);
void TruncateFileStore(PageDataStore* store);
void CloseFileStore(PageDataStore* store);
