// Counted lists of the settings sections.
#include <plat/error.h>
#include <plat/memory.h>

#include "list_blocks.h"

namespace vx::dproc {

void WriteSettingList(XferRun& run, SettingFile* document, const SettingList& list, LONG count, BYTE* block) {
  run.Take(SettingFile_SetInt(document, list.section, list.countKey, count));
  if (block == nullptr) return;
  for (LONG i = 0; i < count; ++i)
    XferSettingRows(run, TRUE, document, list.section, block + SIZE_T(i) * list.entrySize, list.rows,
                    list.rowCount, DWORD(i + 1));
}

bool ReadSettingList(XferRun& run, SettingFile* document, const SettingList& list, BYTE** block, DWORD* count) {
  LONG stored = 0;
  if (!SettingFile_GetInt(document, list.section, list.countKey, &stored)) {
    run.Fail(GetLastError());
    return false;
  }
  // A count from a text never sizes a block unchecked; a bad one fails as
  // an allocation that cannot be made.
  if (stored < 0 || ULONGLONG(stored) * list.entrySize > kSettingListMaxBytes) {
    run.Fail(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  BYTE* entries = nullptr;
  if (stored != 0) {
    entries = static_cast<BYTE*>(GlobalAlloc(GPTR, SIZE_T(stored) * list.entrySize));
    if (entries == nullptr) {
      run.Fail(GetLastError());
      return false;
    }
  }
  *block = entries;
  *count = DWORD(stored);
  for (LONG i = 0; i < stored; ++i)
    XferSettingRows(run, FALSE, document, list.section, entries + SIZE_T(i) * list.entrySize, list.rows,
                    list.rowCount, DWORD(i + 1));
  return true;
}

void FreeSettingBlock(void* block) {
  if (block != nullptr) GlobalFree(block);
}

}  // namespace vx::dproc
