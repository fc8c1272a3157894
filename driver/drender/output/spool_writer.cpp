// The spool output writer, with only what the output sink needs: buffered
// appends, writes larger than the buffer sent directly, the discard flag and
// the stopped bit that silences a failed job. A WritePrinter that reports
// success without taking a byte counts as a failure; retrying it would never
// end.
#include <cstring>

#include <plat/winspool.h>

#include "output/spool_writer.h"

namespace {

bool Stopped(const PDEV* pdev) { return (pdev->Work.dwJobFlags & PDEV_JOB_STOPPED) != 0; }

BOOL SendToSpooler(PDEV* pdev, const BYTE* bytes, DWORD length) {
  while (length > 0 && !Stopped(pdev)) {
    DWORD written = 0;
    if (!WritePrinter(pdev->hPrinter, const_cast<BYTE*>(bytes), length, &written) || written == 0 ||
        written > length) {
      pdev->Work.dwJobFlags |= PDEV_JOB_STOPPED;
      break;
    }
    pdev->Work.dwJobFlags |= PDEV_JOB_WRITTEN;
    bytes += written;
    length -= written;
  }
  return Stopped(pdev) ? FALSE : TRUE;
}

}  // namespace

BOOL FlushSpoolBuffer(PDEV* pdev) {
  const DWORD fill = pdev->Work.dwOutputFill;
  if (fill == 0) return Stopped(pdev) ? FALSE : TRUE;
  pdev->Work.dwOutputFill = 0;
  if (pdev->dwDiscardJob) {
    pdev->Work.dwJobFlags |= PDEV_JOB_WRITTEN;
    return TRUE;
  }
  return SendToSpooler(pdev, pdev->Work.pOutputBuffer, fill);
}

BOOL WriteSpoolBuffer(PDEV* pdev, const BYTE* bytes, DWORD length) {
  if (length == 0) return TRUE;
  PdevWorkArea& work = pdev->Work;
  if (length > work.dwOutputCapacity || work.pOutputBuffer == nullptr) {
    if (work.dwOutputFill > 0) FlushSpoolBuffer(pdev);
    if (pdev->dwDiscardJob) {
      work.dwJobFlags |= PDEV_JOB_WRITTEN;
      return TRUE;
    }
    return SendToSpooler(pdev, bytes, length);
  }
  if (work.dwOutputFill + length >= work.dwOutputCapacity) FlushSpoolBuffer(pdev);
  std::memcpy(work.pOutputBuffer + work.dwOutputFill, bytes, length);
  work.dwOutputFill += length;
  return Stopped(pdev) ? FALSE : TRUE;
}
