// Form creation: the first captured page of the job goes into the form file
// after the version-2 header that the printer interface wrote.
#include <algorithm>
#include <memory>

#include <plat/kernel.h>

#include "overlay/form_file.h"

namespace {

// The file begins with a version-2 header; it is left positioned after it.
bool HasVersion2Header(HANDLE file) {
  BYTE first[8] = {};
  DWORD got = 0;
  return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && ReadFully(file, first, sizeof first, &got) &&
         got == sizeof first && IsKnownFormHeader(first) && first[4] == kFormFileVersion &&
         SetFilePointer(file, kFormFileHeaderSize, nullptr, FILE_BEGIN) == kFormFileHeaderSize;
}

// The file ends after its header: no body, or no stale one.
bool CutBackToHeader(HANDLE file) {
  return SetFilePointer(file, kFormFileHeaderSize, nullptr, FILE_BEGIN) == kFormFileHeaderSize &&
         SetEndOfFile(file);
}

bool WriteSegment(HANDLE file, const PageSegment& page) {
  if (page.pStore == nullptr || page.dwLength == 0) return false;
  std::unique_ptr<BYTE[]> piece(new BYTE[kFormPiece]);
  DWORD offset = page.dwOffset, remaining = page.dwLength;
  while (remaining > 0) {
    DWORD got = 0, put = 0;
    if (!ReadDataStore(page.pStore, offset, piece.get(), std::min(remaining, kFormPiece), &got) || got == 0)
      return false;
    if (!WriteFile(file, piece.get(), got, &put, nullptr) || put != got) return false;
    offset += got;
    remaining -= got;
  }
  return true;
}

}  // namespace

int WriteOverlayFormFile(PDEV* pdev, const PageSegment* segments) {
  HANDLE file = pdev->hFormFile;
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return 0;
  pdev->hFormFile = INVALID_HANDLE_VALUE;
  int result = 0;
  if (HasVersion2Header(file) && CutBackToHeader(file) && segments != nullptr && pdev->nPageSegments > 0) {
    result = WriteSegment(file, segments[0]) ? 1 : 0;
    if (!result) CutBackToHeader(file);
  }
  CloseHandle(file);
  return result;
}
