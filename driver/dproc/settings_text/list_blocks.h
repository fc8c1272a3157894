// The counted lists of the settings sections: a count key, then the keys of
// each entry numbered from 1. Reading sizes a zeroed GlobalAlloc block by
// the count, which comes from a text and is checked first.
#pragma once

#include "field_xfer.h"

namespace vx::dproc {

// A list as the serializers see it.
struct SettingList {
  LPCWSTR section;
  LPCWSTR countKey;
  DWORD entrySize;
  const SettingKeyRow* rows;
  size_t rowCount;
  // The most entries the list's record holds; 0 for a list that only its
  // block size bounds.
  DWORD capacity = 0;
};

// Writes the count, then each entry's keys when there is a block.
void WriteSettingList(XferRun& run, SettingFile* document, const SettingList& list, LONG count, BYTE* block);

// Reads the count and a zeroed block of that many entries (none for 0) and
// fills it. FALSE, with the run failed, before any entry is read: with
// ERROR_NOT_ENOUGH_MEMORY when the count is negative, would size a block
// above kSettingListMaxBytes or cannot be allocated; with ERROR_INVALID_DATA
// when it is above the list's capacity or above the entries the section has
// the key lines for. The caller's serializer then ends at once. Block and
// count are stored only on success.
bool ReadSettingList(XferRun& run, SettingFile* document, const SettingList& list, BYTE** block, DWORD* count);

// Frees a GlobalAlloc block when there is one.
void FreeSettingBlock(void* block);

}  // namespace vx::dproc
