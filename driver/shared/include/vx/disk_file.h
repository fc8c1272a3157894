// Files the driver reads from a path a user chose (settings files, presets,
// overlay forms): only a regular file is opened, so a named pipe cannot hold
// the caller and a device or folder is refused at once.
#pragma once

#include <plat/types.h>

namespace vx {

// The file opened for reading (GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
// INVALID_HANDLE_VALUE with the open's error, or with ERROR_BAD_FILE_TYPE
// when the path names something other than a regular file.
HANDLE OpenDiskFileForReading(LPCWSTR path);

}  // namespace vx
