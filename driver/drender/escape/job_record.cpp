// The per-page job record of ESC_SETJOBRECORD: an 82-byte head and n
// entries of 574 bytes, copied into a block the PDEV owns, whose entry
// pointer is set to the copy's own entries.
#include <cstring>

#include <plat/memory.h>
#include <vx/inter_sheet_list.h>
#include <vx/private_escapes.h>

#include "escape/escapes.h"

void FreeJobRecord(PDEV* pdev) {
  if (pdev->pJobRecord == nullptr) return;
  if (static_cast<void*>(pdev->pPerPageList) == pdev->pJobRecord) pdev->pPerPageList = nullptr;
  GlobalFree(pdev->pJobRecord);
  pdev->pJobRecord = nullptr;
}

BOOL SetJobRecord(PDEV* pdev, const BYTE* record, ULONG size) {
  if (record == nullptr || size < ULONG(vx::escape::kJobRecordHeadBytes)) return FALSE;
  InterSheetListRecord head;
  std::memcpy(&head, record, sizeof head);
  const unsigned long long needed =
      vx::escape::kJobRecordHeadBytes + (unsigned long long)head.nEntryCount * vx::escape::kJobRecordEntryBytes;
  if (needed > size) return FALSE;
  auto* copy = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, SIZE_T(needed)));
  if (copy == nullptr) return FALSE;
  std::memcpy(copy, record, SIZE_T(needed));
  auto* list = reinterpret_cast<InterSheetListRecord*>(copy);
  ISPerPage* entries = head.nEntryCount != 0 ? reinterpret_cast<ISPerPage*>(copy + sizeof head) : nullptr;
  std::memcpy(reinterpret_cast<BYTE*>(list) + offsetof(InterSheetListRecord, pEntries), &entries, sizeof entries);
  FreeJobRecord(pdev);
  pdev->pJobRecord = copy;
  return TRUE;
}
