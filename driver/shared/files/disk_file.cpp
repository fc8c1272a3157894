// Opening a regular file for reading.
#include <plat/error.h>
#include <plat/kernel.h>
#include <vx/disk_file.h>

namespace vx {

HANDLE OpenDiskFileForReading(LPCWSTR path) {
  HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW also opens devices and pipes, which are refused here.
  if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    // Set after CloseHandle, so that closing cannot replace the error code.
    SetLastError(ERROR_BAD_FILE_TYPE);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

}  // namespace vx
