// The errno to error-code table.
#include <plat/host_error.h>

#include <cerrno>

#include <plat/error.h>

namespace plat {

// Translates a host errno into the platform's error code; several values share one code, and an
// unlisted one becomes ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int host_errno) {
  switch (host_errno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
    case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBUSY:
    // SetRange tests for EAGAIN before coming here, since a lock conflict must give
    // ERROR_LOCK_VIOLATION instead.
    case EAGAIN: return ERROR_SHARING_VIOLATION;
    case ENOSYS:
    case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
    default: return ERROR_GEN_FAILURE;
  }
}

// Always returns FALSE, so a BOOL function can set the last error and fail in one return
// statement.
BOOL FailWithErrno(int host_errno) {
  SetLastError(ErrorFromErrno(host_errno));
  return FALSE;
}

}  // namespace plat
