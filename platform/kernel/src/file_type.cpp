// GetFileType: the kind of object behind an open file handle, from the host
// descriptor's status.
#include <sys/stat.h>

#include <cerrno>

#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/kernel.h>

#include "file_object.h"

extern "C" DWORD GetFileType(HANDLE handle) {
  DWORD type = FILE_TYPE_UNKNOWN;
  plat::WithFile(handle, [&](plat::FileObject& file) -> BOOL {
    struct stat info {};
    if (fstat(file.fd, &info) != 0) return plat::FailWithErrno(errno);
    if (S_ISREG(info.st_mode))
      type = FILE_TYPE_DISK;
    else if (S_ISCHR(info.st_mode))
      type = FILE_TYPE_CHAR;
    else if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
      type = FILE_TYPE_PIPE;
    SetLastError(NO_ERROR);
    return TRUE;
  });
  return type;
}
