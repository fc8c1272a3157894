// The output sink. A capture store that cannot take the bytes (no memory, or
// the 32-bit offset limit) stops the job's output, as a failed spooler write
// does: a page missing from the composed job must not pass for printed.
#include <plat/error.h>

#include "output/capture.h"
#include "output/page_store.h"
#include "output/spool_writer.h"
#include "output/xl_sink.h"

BOOL WriteXLBytes(PDEV* pdev, const BYTE* bytes, DWORD length) {
  PageDataStore* capture = pdev->pCaptureStore;
  if (!pdev->bCaptureActive || capture == nullptr) return WriteSpoolBuffer(pdev, bytes, length);
  if (length == 0) return TRUE;
  if (pdev->Work.dwJobFlags & PDEV_JOB_STOPPED) return FALSE;
  if (WriteDataStore(capture, capture->dwLength, bytes, length)) return TRUE;
  StopJobOutput(pdev, ERROR_NOT_ENOUGH_MEMORY);
  return FALSE;
}
