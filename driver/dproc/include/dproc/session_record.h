// The result of a library call kept in its session.
#pragma once

#include <vx/device_access_session.h>

namespace vx::dproc {

// Sets the last result; the error text is the library's detail after a
// result 4, else an empty text.
void RecordResult(DeviceAccessSession* session, int result);

}  // namespace vx::dproc
