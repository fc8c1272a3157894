// The spool writer. Every failure ends in the job's stopped flag; once set,
// no call reaches the spooler again and every write and flush reports FALSE
// (a buffered append included, so a caller learns of the failure at once).
// A WritePrinter that reports success but takes no bytes makes no progress:
// after a few such calls in a row the job counts as failed, so a stuck
// spooler cannot hold the renderer in the loop for ever.
#include "spool/spool_writer.h"

#include <cstring>

#include <plat/winspool.h>

#include "output/capture.h"

namespace {

// Successful WritePrinter calls in a row that take no bytes before the job's
// output counts as failed.
constexpr DWORD kStalledWriteLimit = 4;

bool OutputStopped(const PDEV* pdev) { return (pdev->Work.dwJobFlags & PDEV_JOB_STOPPED) != 0; }

// The spooler's error is the job's reason.
void StopOutput(PDEV* pdev) { StopJobOutput(pdev, GetLastError()); }

// Hands bytes to the spooler until all are taken or the output stops.
BOOL SendToSpooler(PDEV* pdev, const BYTE* bytes, DWORD length) {
  DWORD stalled = 0;
  while (length > 0 && !OutputStopped(pdev)) {
    DWORD written = 0;
    if (!WritePrinter(pdev->hPrinter, const_cast<BYTE*>(bytes), length, &written)) {
      StopOutput(pdev);
      break;
    }
    if (written == 0) {
      if (++stalled >= kStalledWriteLimit) {
        SetLastError(ERROR_WRITE_FAULT);
        StopOutput(pdev);
      }
      continue;
    }
    if (written > length) written = length;  // a spooler never takes more than it was given
    pdev->Work.dwJobFlags |= PDEV_JOB_WRITTEN;
    stalled = 0;
    bytes += written;
    length -= written;
  }
  return !OutputStopped(pdev);
}

DWORD Capacity(const PDEV* pdev) { return pdev->Work.pOutputBuffer ? pdev->Work.dwOutputCapacity : 0; }

// Output thrown away for a discarded job counts as output of the job.
BOOL Discard(PDEV* pdev) {
  pdev->Work.dwOutputFill = 0;
  pdev->Work.dwJobFlags |= PDEV_JOB_WRITTEN;
  return TRUE;
}

}  // namespace

BOOL FlushSpoolBuffer(PDEV* pdev) {
  const DWORD fill = pdev->Work.dwOutputFill;
  pdev->Work.dwOutputFill = 0;  // empty after this call whatever happens
  if (pdev->dwDiscardJob) return fill ? Discard(pdev) : TRUE;
  if (fill == 0) return !OutputStopped(pdev);
  return SendToSpooler(pdev, pdev->Work.pOutputBuffer, fill);
}

BOOL WriteSpoolBuffer(PDEV* pdev, const void* bytes, DWORD length) {
  if (length == 0) return pdev->dwDiscardJob || !OutputStopped(pdev);
  if (pdev->dwDiscardJob) return Discard(pdev);
  if (OutputStopped(pdev)) return FALSE;
  const DWORD capacity = Capacity(pdev);
  if (length > capacity) {
    FlushSpoolBuffer(pdev);  // a failure here stops the direct write too
    return SendToSpooler(pdev, static_cast<const BYTE*>(bytes), length);
  }
  if (pdev->Work.dwOutputFill + length >= capacity && !FlushSpoolBuffer(pdev)) return FALSE;
  std::memcpy(pdev->Work.pOutputBuffer + pdev->Work.dwOutputFill, bytes, length);
  pdev->Work.dwOutputFill += length;
  return TRUE;
}
