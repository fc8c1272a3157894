// Counted lists of the settings sections.
#include <cstring>
#include <string>

#include <plat/error.h>
#include <plat/memory.h>

#include "list_blocks.h"
#include "setting_index.h"

namespace vx::dproc {
namespace {

// Initial-exec: a process that loads the module gives the counter a place in
// its static TLS block, so reading it never calls __tls_get_addr, whose
// sanitizer hook takes a small heap block at a page's 16th byte for a glibc
// header and scans garbage at exit.
thread_local DWORD g_entries_read __attribute__((tls_model("initial-exec"))) = 0;

// The key lines an entry takes: rows that share a key take one line.
ULONGLONG KeyLinesPerEntry(const SettingList& list) {
  ULONGLONG lines = 0;
  for (size_t i = 0; i < list.rowCount; ++i) {
    bool repeated = false;
    for (size_t j = 0; j < i && !repeated; ++j) repeated = std::strcmp(list.rows[i].key, list.rows[j].key) == 0;
    lines += repeated ? 0 : 1;
  }
  return lines;
}

// The key lines of the list's section: a whole entry has one for each key.
ULONGLONG SectionKeyLines(SettingFile* document, const SettingList& list) {
  const SettingSection* section =
      SettingIndex_FindSection(document, list.section, DWORD(std::char_traits<char16_t>::length(list.section)));
  ULONGLONG lines = 0;
  for (const SettingLine* line = section != nullptr ? section->pFirstLine : nullptr; line != nullptr;
       line = line->pNext)
    lines += line->nKind == kSettingKey ? 1 : 0;
  return lines;
}

// A count the list's record and its section can hold: no more entries than
// the capacity, nor than the section has key lines for. Either bound is
// checked before any entry is read, so that a count alone makes no work.
bool Holdable(SettingFile* document, const SettingList& list, LONG count) {
  if (list.capacity != 0 && DWORD(count) > list.capacity) return false;
  return ULONGLONG(count) * KeyLinesPerEntry(list) <= SectionKeyLines(document, list);
}

}  // namespace

DWORD SettingList_EntriesRead() { return g_entries_read; }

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
  if (!Holdable(document, list, stored)) {
    run.Fail(ERROR_INVALID_DATA);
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
  for (LONG i = 0; i < stored; ++i) {
    XferSettingRows(run, FALSE, document, list.section, entries + SIZE_T(i) * list.entrySize, list.rows,
                    list.rowCount, DWORD(i + 1));
    ++g_entries_read;
  }
  return true;
}

void FreeSettingBlock(void* block) {
  if (block != nullptr) GlobalFree(block);
}

}  // namespace vx::dproc
