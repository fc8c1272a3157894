// Capture records: the job frame, page segments, bytes drawn after a page was
// captured, and replays. A failed write into the job store is a failed job:
// the bytes of a page are lost, so its output is stopped and the failure is
// left for the job end to report, instead of printing a job with pages
// missing.
#include <algorithm>

#include <plat/base.h>
#include <plat/error.h>

#include "output/capture.h"
#include "output/spool_writer.h"

namespace {

DWORD JobFileNumber(const PDEV* pdev) { return pdev->dwJobId != 0 ? pdev->dwJobId : pdev->dwLastJobId; }

// Appends `segment` to a segment list, its bytes copied onto the end of the
// job store. False, with the list untouched, when that fails.
bool AppendToList(PDEV* pdev, PageSegment*& list, DWORD& count, const PageSegment& segment) {
  PageSegment* grown = AppendPageSegment(list, count, &segment, pdev->pJobStore);
  if (grown == nullptr) return false;
  list = grown;
  ++count;
  return true;
}

}  // namespace

void StopJobOutput(PDEV* pdev, DWORD error) {
  pdev->Work.dwJobFlags |= PDEV_JOB_STOPPED;
  KeepJobFailure(pdev, error);
}

void KeepJobFailure(PDEV* pdev, DWORD error) {
  if (pdev->Work.dwOutputError == 0) pdev->Work.dwOutputError = error != 0 ? error : DWORD(ERROR_WRITE_FAULT);
  SetLastError(pdev->Work.dwOutputError);
}

BOOL BeginJobCapture(PDEV* pdev) {
  pdev->pCaptureStore = CreateDataStore(JobFileNumber(pdev), PAGE_STORE_MEMORY);
  pdev->pJobStore = CreateDataStore(JobFileNumber(pdev), PAGE_STORE_FILE);
  if (pdev->pCaptureStore == nullptr || pdev->pJobStore == nullptr) {
    EndJobCapture(pdev);
    return FALSE;
  }
  pdev->bCaptureActive = TRUE;
  return TRUE;
}

void EndJobCapture(PDEV* pdev) {
  pdev->bCaptureActive = FALSE;
  DestroyDataStore(pdev->pCaptureStore);
  DestroyDataStore(pdev->pJobStore);
  FreePageSegments(pdev->pFrameSegments);
  FreePageSegments(pdev->pPageSegments);
  pdev->pCaptureStore = nullptr;
  pdev->pJobStore = nullptr;
  pdev->pFrameSegments = nullptr;
  pdev->pPageSegments = nullptr;
  pdev->nFrameSegments = 0;
  pdev->nPageSegments = 0;
  pdev->bPrologueCaptured = 0;
}

void AppendFrameSegment(PDEV* pdev, LONG type) {
  PageSegment segment;
  InitPageSegment(&segment, type, pdev->pCaptureStore, nullptr);
  if (pdev->pCaptureStore != nullptr && pdev->pJobStore != nullptr) {
    if (AppendToList(pdev, pdev->pFrameSegments, pdev->nFrameSegments, segment)) {
      if (type == SEGMENT_PROLOGUE) pdev->bPrologueCaptured = 1;
    } else if (type == SEGMENT_EPILOGUE) {
      // The job's end writes the epilogue afresh; the failure is reported.
      KeepJobFailure(pdev, GetLastError());
    } else {
      StopJobOutput(pdev, GetLastError());
    }
  }
  ResetDataStore(pdev->pCaptureStore, 1);
}

BOOL AppendPageCapture(PDEV* pdev) {
  if (pdev->pCaptureStore == nullptr || pdev->pJobStore == nullptr) return FALSE;
  PageSegment segment;
  InitPageSegment(&segment, LONG(pdev->nPageSegments + 1), pdev->pCaptureStore, &pdev->PageSettings);
  const bool kept = AppendToList(pdev, pdev->pPageSegments, pdev->nPageSegments, segment);
  if (!kept) StopJobOutput(pdev, GetLastError());
  ResetDataStore(pdev->pCaptureStore, 1);
  return kept ? TRUE : FALSE;
}

void AppendCaptureToSegment(PDEV* pdev) {
  PageDataStore* capture = pdev->pCaptureStore;
  PageDataStore* job = pdev->pJobStore;
  if (capture == nullptr || job == nullptr || capture->dwLength == 0 || pdev->nPageSegments == 0) return;
  const DWORD length = capture->dwLength;
  if (CopyDataStore(capture, 0, job, job->dwLength, length)) {
    pdev->pPageSegments[pdev->nPageSegments - 1].dwLength += length;
  } else {
    StopJobOutput(pdev, GetLastError());
  }
  ResetDataStore(capture, 1);
}

int ReplaySegment(PDEV* pdev, const PageSegment* segment, BYTE* buffer, PageDataStore* target) {
  if (segment == nullptr || segment->pStore == nullptr || segment->dwLength == 0) return 0;
  DWORD offset = segment->dwOffset;
  DWORD remaining = segment->dwLength;
  while (remaining > 0) {
    DWORD got = 0;
    if (!ReadDataStore(segment->pStore, offset, buffer, std::min(remaining, PAGE_STORE_BLOCK), &got) || got == 0)
      return 0;
    const BOOL sent = target != nullptr ? WriteDataStore(target, target->dwLength, buffer, got)
                                        : WriteSpoolBuffer(pdev, buffer, got);
    if (!sent) return 0;
    offset += got;
    remaining -= got;
  }
  return 1;
}
