// CreateFileW and the closing of file handles. Share modes are accepted and
// not enforced: the host has no mandatory locks, and the system's processes
// that share files (spool files, the store) coordinate on their own.
// Delete-on-close removes the name when this handle closes, even if another
// handle still has the file open (its data stays readable through that one).
#include <sys/stat.h>
#include <unistd.h>

#include <plat/error.h>
#include <plat/kernel.h>

#include "file_object.h"
#include "file_open.h"

namespace plat {
namespace {

// Delete-on-close removes the name only while it still names this file.
void DeleteIfStillOurs(const FileObject& file) {
  struct stat now {};
  if (lstat(file.host.c_str(), &now) == 0 && now.st_dev == file.device && now.st_ino == file.inode)
    unlink(file.host.c_str());
}

BOOL CloseFile(void* object) {
  auto& file = *static_cast<FileObject*>(object);
  std::lock_guard lock(file.mutex);
  if (file.delete_on_close) DeleteIfStillOurs(file);
  const int fd = file.fd;
  file.fd = -1;
  // The descriptor is released even when close reports an error; a second
  // close could hit a descriptor that another thread has been given since.
  return close(fd) == 0 ? TRUE : FALSE;
}

}  // namespace

const HandleKind kFileHandleKind{"file", &CloseFile};

}  // namespace plat

extern "C" HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                              DWORD disposition, DWORD flags, HANDLE template_file) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  plat::OpenRequest request;
  request.read = (access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA)) != 0;
  request.write = (access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0;
  request.disposition = disposition;
  request.mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  auto file = std::make_shared<plat::FileObject>();
  file->host = plat::HostPath(name);
  bool existed = false;
  struct stat info {};
  file->fd = plat::OpenHostFile(file->host, request, existed, &info);
  if (file->fd < 0) return INVALID_HANDLE_VALUE;
  file->device = info.st_dev;
  file->inode = info.st_ino;
  file->readable = request.read;
  file->writable = request.write;
  file->delete_on_close = (flags & FILE_FLAG_DELETE_ON_CLOSE) != 0;
  HANDLE handle = plat::RegisterHandle(plat::kFileHandleKind, file);
  const bool reports_existing = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  SetLastError(reports_existing && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}
