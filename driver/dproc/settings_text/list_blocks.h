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
};

// Writes the count, then each entry's keys when there is a block.
void WriteSettingList(XferRun& run, SettingFile* document, const SettingList& list, LONG count, BYTE* block);

// Reads the count and a zeroed block of that many entries (none for 0) and
// fills it. FALSE, with the run failed, when the count is negative, would
// size a block above kSettingListMaxBytes or cannot be allocated: the
// caller's serializer ends at once. Block and count are stored only then.
bool ReadSettingList(XferRun& run, SettingFile* document, const SettingList& list, BYTE** block, DWORD* count);

// Frees a GlobalAlloc block when there is one.
void FreeSettingBlock(void* block);

}  // namespace vx::dproc
